// The capsule mover: lift by the step offset, slide sideways, settle down again.

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::Motion;
using physics_detail::MoverRecord;
using physics_detail::Record;
using physics_detail::ShapeRecord;
using physics_detail::ToBt;
using physics_detail::ToVector;

namespace {

// Caps the surfaces one slide can turn along; motion left after the last round is dropped.
constexpr int SlideIterations = 4;
constexpr int RecoverIterations = 4;
constexpr float Tiny = 1e-6f;

// The defaults describe a clear path: no hit, and the full fraction of the sweep travelled.
struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Carries out one Move call for one mover. It borrows the world and the record by reference, so it
// must not outlive the call. Attempt, Cast, Sweep and Slide are const and work on positions passed
// to them, which lets Run try a move twice; Recover and Place are the steps that shift the real
// collision object.
class MoverMotion {
public:
    // Bullet's capsule half height leaves out the round caps, so the radius is added to reach from
    // centre to foot: 0.5 + 0.5 = 1.0 for a capsule of radius 0.5 and height 2. The slope limit
    // becomes the smallest upward part a normal may have and still count as ground, about 0.707
    // for 45 degrees.
    MoverMotion(PhysicsWorld::Impl& world, MoverRecord& mover)
        : world(world),
          mover(mover),
          self(mover.shape->object.get()),
          capsule(static_cast<const btConvexShape*>(mover.shape->shape.get())),
          skin(std::max(mover.settings.skinWidth, 1e-4f)),
          radius(static_cast<const btCapsuleShape*>(capsule)->getRadius()),
          halfHeight(static_cast<const btCapsuleShape*>(capsule)->getHalfHeight() + radius),
          minGroundDot(std::cos(std::clamp(mover.settings.slopeLimit, 0.0f, 90.0f) * math::Deg2Rad)) {}

    MoveCollisions Run(const Vector3& displacement) {
        // Overlaps are cleared first, because the sweeps that follow need a start that is not
        // inside a wall.
        const btVector3 start = Recover(ToBt(mover.position));
        const bool sideways = displacement.x * displacement.x + displacement.z * displacement.z > Tiny * Tiny;
        // Stepping needs ground from the previous move and some sideways motion, so a mover in the
        // air cannot climb ledges.
        const float step = mover.grounded && sideways ? std::max(mover.settings.stepOffset, 0.0f) : 0.0f;
        Outcome outcome = Attempt(start, displacement, step);
        if (outcome.failedStep) {
            // Lifted over something it cannot stand on: walk at floor level instead.
            outcome = Attempt(start, displacement, 0.0f);
        }
        // The grounded result is stored for the next call, where it decides whether a step is
        // allowed.
        mover.grounded = outcome.grounded;
        mover.position = ToVector(outcome.position);
        Place(outcome.position);
        return outcome.collisions;
    }

private:
    struct Outcome {
        btVector3 position;
        MoveCollisions collisions;
        bool grounded = false;
        bool failedStep = false;
    };

    // Goes up by the rise plus the step, then sideways, then down by whatever the step added plus
    // any requested fall. For displacement (1, -0.1, 0) and step 0.3 in the open, it lifts 0.3,
    // moves 1 along x and sweeps down 0.4. Grounded can be set only in that last sweep, so a move
    // with neither lift nor fall ends ungrounded.
    Outcome Attempt(const btVector3& start, const Vector3& displacement, float step) const {
        Outcome outcome;
        btVector3 position = start;
        const btVector3 up(0, 1, 0);
        const float rise = std::max(displacement.y, 0.0f);
        float lifted = 0.0f;
        if (rise + step > 0.0f) {
            float travel = 0.0f;
            const SweepHit hit = Cast(position, up * (rise + step), travel);
            position += up * travel;
            // A ceiling that merely cuts the step lift short is not reported, since the caller did
            // not ask to go up.
            outcome.collisions.above = hit.hit && rise > 0.0f;
            // Only the part above the requested rise is given back later. With rise 0.2, step 0.3
            // and a ceiling that stops travel at 0.4, lifted is 0.2 and the mover keeps its 0.2
            // rise.
            lifted = std::max(0.0f, travel - rise);
        }

        const btVector3 horizontal(displacement.x, 0.0f, displacement.z);
        if (horizontal.length2() > Tiny * Tiny) {
            outcome.collisions.sides = Slide(position, horizontal, true);
        }

        const float drop = lifted + std::max(-displacement.y, 0.0f);
        if (drop > 0.0f) {
            float travel = 0.0f;
            const SweepHit hit = Cast(position, -up * drop, travel);
            position -= up * travel;
            if (hit.hit) {
                // The edge of a ledge it stepped onto holds it like ground, though the round
                // bottom meets that edge at a slant.
                const float foot = start.y() - halfHeight;
                // Height of the centre of the lower cap. A contact below it is on the round
                // bottom; one above it is against the capsule's side and cannot hold the mover up.
                const float lowerCap = position.y() - halfHeight + radius;
                // With the foot at 0, step 0.3 and skin 0.02, edges up to 0.32 count as a ledge.
                const bool ledge =
                    step > 0.0f && hit.point.y() <= foot + step + skin && hit.point.y() < lowerCap;
                if (hit.normal.y() >= minGroundDot || ledge) {
                    outcome.grounded = true;
                    outcome.collisions.below = true;
                } else if (lifted > 0.0f) {
                    // The lift ended on something too steep, so Run discards this outcome and
                    // tries again without a step.
                    outcome.failedStep = true;
                    return outcome;
                } else {
                    // Too steep to stand on: the rest of the fall slides down along it.
                    const btVector3 rest = -up * (drop - travel);
                    // Removing the part that points into the slope leaves motion along it. A rest
                    // of (0, -1, 0) on normal (0.8, 0.6, 0) becomes (0.48, -0.64, 0). Normals are
                    // not flattened here, because the slide has to follow the steep surface
                    // downwards.
                    Slide(position, rest - hit.normal * rest.dot(hit.normal), false);
                }
            }
        }
        outcome.position = position;
        return outcome;
    }

    // The one filter for both sweeps and overlap recovery, so the mover is pushed out of exactly
    // the kinds of object that can stop it. Triggers and dynamic bodies let it through. Group 0
    // means no group, so two ungrouped objects are not treated as related.
    bool Blocks(const btCollisionObject* object) const {
        if (object == self) {
            return false;
        }
        const auto* record = static_cast<const Record*>(object->getUserPointer());
        if (record == nullptr || record->trigger || record->motion == Motion::Dynamic ||
            (record->group != 0 && record->group == mover.settings.group)) {
            return false;
        }
        return world.LayersCollide(mover.shape->layer, record->layer);
    }

    void Place(const btVector3& position) {
        mover.shape->pose.setOrigin(position);
        self->setWorldTransform(mover.shape->pose);
        // Broadphase bounds do not follow the transform by themselves here; without this update,
        // queries would look for the capsule at its old place.
        world.world.updateSingleAabb(self);
    }

    // How far it can go along motion, keeping the skin gap to whatever it would meet.
    SweepHit Cast(const btVector3& from, const btVector3& motion, float& travel) const {
        const float length = motion.length();
        travel = length;
        // Too short to normalise: the motion counts as fully travelled with no hit, which also
        // avoids dividing by zero.
        if (length < Tiny) {
            return {};
        }
        const btVector3 direction = motion / length;
        // The sweep reaches one skin width past the goal, so a wall just beyond the end still
        // keeps its gap.
        const SweepHit hit = Sweep(from, from + direction * (length + skin));
        if (hit.hit) {
            // With length 1, skin 0.02 and a hit at fraction 0.5, travel is 0.51 - 0.02 = 0.49. A
            // wall already inside the skin would give a negative value, so the clamp stops the
            // mover there instead of backing it off.
            travel = std::clamp(hit.fraction * (length + skin) - skin, 0.0f, length);
        }
        return hit;
    }

    SweepHit Sweep(const btVector3& from, const btVector3& to) const {
        struct Callback : btCollisionWorld::ClosestConvexResultCallback {
            Callback(const MoverMotion& motion, const btVector3& from, const btVector3& to)
                : ClosestConvexResultCallback(from, to), motion(motion), direction(to - from) {}
            // This replaces Bullet's own group and mask test, so Blocks alone decides what the
            // sweep sees.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return motion.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                     bool normalInWorldSpace) override {
                // Bullet may hand over the normal in the hit object's space; it has to be in world
                // space to compare with the sweep direction.
                const btVector3 normal = normalInWorldSpace
                                             ? result.m_hitNormalLocal
                                             : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                   result.m_hitNormalLocal;
                // A surface we are already leaving or sliding along does not stop us.
                if (normal.dot(direction) > -0.01f * direction.length()) {
                    // Returning without calling the base leaves the closest hit as it was, so this
                    // surface is passed over and others can still be found.
                    return 1.0f;
                }
                return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
            }
            const MoverMotion& motion;
            btVector3 direction;
        };
        SweepHit result;
        if ((to - from).length2() < Tiny * Tiny) {
            return result;
        }
        // Both ends use the identity rotation, so the capsule stays upright whatever the object's
        // rotation.
        const btQuaternion identity = btQuaternion::getIdentity();
        Callback callback(*this, from, to);
        world.world.convexSweepTest(capsule, btTransform(identity, from), btTransform(identity, to),
                                    callback);
        if (callback.hasHit()) {
            result.hit = true;
            result.fraction = callback.m_closestHitFraction;
            result.point = callback.m_hitPointWorld;
            // A zero normal cannot be normalised, so up stands in for it.
            result.normal = callback.m_hitNormalWorld.length2() > 0 ? callback.m_hitNormalWorld.normalized()
                                                                    : btVector3(0, 1, 0);
        }
        return result;
    }

    // Moves along motion, sliding along what it meets; returns whether a wall was met.
    bool Slide(btVector3& position, const btVector3& motion, bool flattenWalls) const {
        bool wall = false;
        btVector3 remaining = motion;
        for (int i = 0; i < SlideIterations && remaining.length2() > Tiny * Tiny; ++i) {
            float travel = 0.0f;
            const SweepHit hit = Cast(position, remaining, travel);
            const float length = remaining.length();
            const btVector3 direction = remaining / length;
            position += direction * travel;
            if (!hit.hit) {
                break;
            }
            btVector3 normal = hit.normal;
            // Walkable slopes keep their full normal and so carry the mover uphill: (1, 0, 0) left
            // over against normal (-0.6, 0.8, 0) becomes (0.64, 0.48, 0).
            if (normal.y() < minGroundDot) {
                wall = true;
                // Walls push back sideways only, so the mover does not climb them.
                if (flattenWalls) {
                    // A steep normal (-0.8, 0.6, 0) turns into (-1, 0, 0), so pushing into it
                    // gains no height.
                    normal.setY(0.0f);
                    // A normal pointing almost straight down, as from an overhang, has no sideways
                    // part left to slide along.
                    if (normal.length2() < Tiny) {
                        break;
                    }
                    normal.normalize();
                }
            }
            const btVector3 left = direction * (length - travel);
            remaining = left - normal * left.dot(normal);
            // In a corner the second wall can turn the slide back against the original motion;
            // stopping here avoids jitter between the two.
            if (remaining.dot(motion) <= 0.0f) {
                break;
            }
        }
        return wall;
    }

    // Pushes the capsule out of solid shapes it overlaps, for example after scenery moved into it.
    btVector3 Recover(btVector3 position) {
        // Keeps the deepest contact of one test. Bullet reports overlap as a negative distance, so
        // starting from 0 ignores shapes that are merely near.
        struct Callback : btCollisionWorld::ContactResultCallback {
            explicit Callback(const MoverMotion& motion) : motion(motion) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return motion.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                const float distance = point.getDistance();
                if (distance < deepest) {
                    deepest = distance;
                    // The normal points from the second object toward the first.
                    push = first->getCollisionObject() == motion.self ? point.m_normalWorldOnB
                                                                      : -point.m_normalWorldOnB;
                }
                return 0.0f;
            }
            const MoverMotion& motion;
            float deepest = 0.0f;
            btVector3 push{0, 0, 0};
        };
        for (int i = 0; i < RecoverIterations; ++i) {
            // The contact test reads the object's own transform, so each round has to place it
            // before testing.
            Place(position);
            Callback callback(*this);
            world.world.contactTest(self, callback);
            // Overlap up to 0.0001 counts as touching, which ends the loop without chasing
            // rounding errors.
            if (callback.deepest > -1e-4f) {
                break;
            }
            // Half a skin is added to leave a small gap: depth 0.05 with skin 0.02 pushes by 0.06.
            // Each round resolves one contact, and the next round sees what that push caused.
            position += callback.push * (-callback.deepest + skin * 0.5f);
        }
        return position;
    }

    PhysicsWorld::Impl& world;
    MoverRecord& mover;
    btCollisionObject* self;
    const btConvexShape* capsule;
    // Members are initialised in declaration order, and halfHeight reads radius, so radius has to
    // stay declared before it.
    float skin;
    float radius;
    float halfHeight;
    float minGroundDot;
};

}  // namespace

MoveCollisions PhysicsWorld::Move(PhysicsMoverId id, const Vector3& displacement) {
    MoverRecord& mover = impl->Mover(id);
    ShapeRecord& shape = *mover.shape;
    // One NaN or infinite component would spread into the stored position and all later moves, so
    // the mover stays where it is.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        return {};
    }
    // A shape outside the world is shifted by the full displacement with no collision test and
    // reports no contacts.
    if (!shape.inWorld) {
        SetMoverPosition(id, mover.position + displacement);
        return {};
    }
    return MoverMotion(*impl, mover).Run(displacement);
}

}  // namespace engine
