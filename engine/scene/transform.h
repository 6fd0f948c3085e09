#pragma once
// Position, rotation and scale of an object, local to its parent, with the world values derived
// and cached. Rotations are quaternions; Euler helpers use degrees in the engine's convention.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    ENGINE_COMPONENT(Transform)

public:
    Transform() = default;
    ~Transform() override;

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& position);
    [[nodiscard]] const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& position);

    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    [[nodiscard]] const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    [[nodiscard]] Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    [[nodiscard]] Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    [[nodiscard]] const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& scale);
    // The world scale, ignoring any shear.
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Vector3 Forward() const;
    [[nodiscard]] Vector3 Right() const;
    [[nodiscard]] Vector3 Up() const;

    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& world) const;
    [[nodiscard]] const Matrix4& LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4 WorldToLocalMatrix() const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    [[nodiscard]] Transform* Parent() const { return parent; }
    [[nodiscard]] Transform& Root();
    // Keeps the world position, rotation and scale by default, like common engines.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform& GetChild(int index) const { return *children.at(static_cast<size_t>(index)); }
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a path of names ("Body/Leg"); null when there is none.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    // Grows whenever the world matrix of this transform changes (by itself or an ancestor).
    [[nodiscard]] uint64_t Version() const { return version; }

private:
    void MarkDirty();
    void DetachFromParent();

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4 localToWorld{1.0f};
    mutable bool dirty = true;
    uint64_t version = 1;
};

}  // namespace engine

#include "engine/scene/scene_templates.h"
