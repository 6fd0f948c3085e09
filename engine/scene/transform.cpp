/*
 * Keeps each scene node's local position, rotation and scale, and derives its world placement from
 * the chain of parents. World setters convert their input into the parent's space and hand it to
 * the local setters, which store it and call MarkDirty. Nothing is recomputed at that point: the
 * next LocalToWorldMatrix call rebuilds the cached matrix, cleaning the ancestors first. Parent
 * pointers and children lists mirror each other, so links are changed on both sides together.
 * Reparenting also tells the scene when the move changes whether the object is active in the
 * hierarchy.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"

namespace engine {

// Children are not destroyed with their parent; they are only unlinked, so they don't keep a
// pointer to freed memory.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* child : children) {
        child->parent = nullptr;
    }
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (dirty) {
        const Matrix4 local = math::TRS(localPosition, localRotation, localScale);
        // The recursion cleans every ancestor before this node, and MarkDirty's early exit depends
        // on that order.
        localToWorld = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
        dirty = false;
    }
    return localToWorld;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& position) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition = position;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the parent's inverse has to be multiplied on the left.
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing here keeps rounding errors from building up when Rotate is applied repeatedly.
    localRotation = glm::normalize(rotation);
    MarkDirty();
}

Vector3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return math::EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    localScale = scale;
    MarkDirty();
}

// Multiplies scales per axis and ignores rotation, so under a rotated parent with uneven scale it
// only approximates the real shape.
Vector3 Transform::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(world, 1.0f));
}

// Uses rotation only, so the vector's length is unaffected by scale, unlike TransformPoint.
Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // Self turns the offset along the object's own axes but does not scale it: moving by 3 covers
    // 3 world units even at scale 2.
    const Vector3 worldDelta = relativeTo == Space::Self ? TransformDirection(translation) : translation;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying delta on the right turns about the object's own axes; on the left, as below,
        // about the world's axes.
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion delta = math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(math::LookRotation(worldPoint - Position(), worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

// Leaves the cached matrix alone, so a caller that keeps using the transform must mark it dirty,
// as SetParent does.
void Transform::DetachFromParent() {
    if (parent != nullptr) {
        std::erase(parent->children, this);
        parent = nullptr;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    for (Transform* at = newParent; at != nullptr; at = at->parent) {
        if (at == this) {
            return;  // a transform cannot become its own descendant
        }
    }
    // World values and the active state are read while the old parent is still linked, as they
    // depend on it. Position() also cleans this node's matrix, so the MarkDirty call below does
    // reach the children.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    GameObject& object = GetGameObject();
    const bool wasActive = object.ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
    // Otherwise the local values stay as they are and the object moves along with its new parent.
    if (worldPositionStays) {
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation = parent != nullptr ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 keeps the world value, which avoids dividing by zero.
        localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                             parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                             parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    MarkDirty();
    // Moving under an inactive parent hides the subtree, and the reverse shows it.
    if (Scene* scene = object.GetScene()) {
        const bool parentActive = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
        const bool nowActive = parentActive && object.ActiveSelf();
        // The scene is told only of a real change, and not while the object is still under
        // construction.
        if (nowActive != wasActive && !object.UnderConstruction()) {
            if (nowActive) {
                scene->OnActivated(object);
            } else {
                scene->OnDeactivated(object);
            }
        }
    }
}

// A transform without a parent reports 0, whatever other roots exist.
int Transform::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    auto at = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(at - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // The index counts positions after this transform is taken out: in A, B, C, moving A to 1
    // gives B, A, C, and 10 is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Resolves one path segment per call: "Body/Leg" looks for a child "Body", then asks it for "Leg".
// The empty path ends the recursion by returning the transform itself. Returns null when nothing
// matches.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return const_cast<Transform*>(this);
    }
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* child : children) {
        if (child->GetGameObject().GetName() == head) {
            // Siblings may share a name, so a failed search below one match goes on to the next.
            if (Transform* found = child->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A transform counts as a child of itself, since the walk starts at this node.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::MarkDirty() {
    // Grows even when the node is already dirty, so each local change gives this node a new
    // version.
    ++version;
    // A dirty transform has dirty descendants (cleaning one needs its ancestors clean first), and
    // none of them has been read since their versions last grew.
    if (dirty) {
        return;
    }
    dirty = true;
    for (Transform* child : children) {
        child->MarkDirty();
    }
}

void Transform::Reflect(TypeBuilder<Transform>& type) { (void)type; }

}  // namespace engine
