/*
 * Simulates particle emitters on the CPU and turns their live particles into billboards for the
 * renderer. Enabled systems sit in one global list, which SimulateAll steps and
 * AppendAllBillboards draws from. Step moves and removes the existing particles first, then emits
 * new ones for the part of the time step in which the emitter was active. Particles are stored
 * either in world space or in the emitter's local space, and emission, gravity and drawing each
 * convert accordingly. Stop actions are only marked during a step and run afterwards, because they
 * can change the global list.
 */
#include "engine/animation/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/record_codec.h"
#include "engine/core/random.h"
#include "engine/render/frame.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

template <>
struct FieldCodec<ParticleBurst> {
    static const std::vector<RecordMember<ParticleBurst>>& Members() {
        static const std::vector<RecordMember<ParticleBurst>> members = {
            Member("time", &ParticleBurst::time),
            // A count is a number or a [min, max] range.
            {"count",
             [](const nlohmann::json& j, ParticleBurst& burst, ReadContext& c) {
                 // A single number fills both ends of the range, so 5 becomes (5, 5) and Draw then
                 // gives exactly 5.
                 if (j.is_number()) {
                     burst.count = Vector2(j.get<float>());
                 } else {
                     FieldCodec<Vector2>::Read(j, burst.count, c);
                 }
             },
             [](const ParticleBurst& burst, nlohmann::json& out) {
                 FieldCodec<Vector2>::Write(burst.count, out);
             }},
            Member("cycles", &ParticleBurst::cycles),
            Member("interval", &ParticleBurst::interval),
        };
        return members;
    }
    static std::string Name() { return "particle burst"; }
    static void Read(const nlohmann::json& j, ParticleBurst& burst, ReadContext& c) {
        // A plain number is a burst of that many particles at the start.
        if (j.is_number()) {
            // Resetting first drops anything the burst held before, so apart from the count it has
            // the default values.
            burst = ParticleBurst();
            burst.count = Vector2(j.get<float>());
            return;
        }
        ReadRecord(j, burst, c, Members(), "a particle burst");
        if (burst.cycles < 1 || burst.interval < 0.0f) {
            c.Fail("a burst repeats at least once (cycles >= 1) with an interval of zero or more seconds");
        }
    }
    static void Write(const ParticleBurst& burst, nlohmann::json& out) { WriteRecord(burst, out, Members()); }
};

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    using P = ParticleSystem;
    type.Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startDelay", &P::startDelay)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("startRotation", &P::startRotation)
        .Field("angularVelocity", &P::angularVelocity)
        .Field("startColors", &P::startColors)
        .Field("blendStartColors", &P::blendStartColors)
        .Field("gravity", &P::gravity)
        .Field("drag", &P::drag)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("shape", &P::shape)
        .Field("radius", &P::radius)
        .Field("boxSize", &P::boxSize)
        .Field("direction", &P::direction)
        .Field("coneAngle", &P::coneAngle)
        .Field("simulationSpace", &P::simulationSpace)
        .Field("maxParticles", &P::maxParticles)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("look", &P::look)
        .Field("additive", &P::additive)
        .Field("stopAction", &P::stopAction);
}

namespace {

constexpr float Gravity = 9.81f;

// Never destroyed: scenes torn down at process exit still unlist their components here.
std::vector<ParticleSystem*>& EnabledSystems() {
    // A union does not destroy its members by itself, and the empty destructor leaves it so; the
    // vector therefore stays usable during static destruction.
    union Storage {
        std::vector<ParticleSystem*> list;
        Storage() : list() {}
        ~Storage() {}
    };
    static Storage storage;
    return storage.list;
}

// Equal ends return the value directly, without drawing a random number.
float Draw(const Vector2& range) {
    return range.x == range.y ? range.x : Random::Range(range.x, range.y);
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A direction within angle degrees of axis, spread evenly over the cap of the sphere.
Vector3 DirectionInCone(const Vector3& axis, float angle) {
    // On a sphere, equal steps in the cosine cover equal areas, so the cosine is drawn evenly
    // rather than the angle, which would crowd directions around the axis. For 60 degrees it lies
    // between 0.5 and 1; for 180 degrees or more it spans -1 to 1, the whole sphere.
    const float cosMax = angle >= 180.0f ? -1.0f : std::cos(std::max(angle, 0.0f) * math::Deg2Rad);
    const float cosTheta = Random::Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 2.0f * math::Pi);
    const Vector3 w = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(0, 1, 0);
    // u and v complete a frame around w. The helper must not be parallel to w, or the cross
    // product would vanish and normalising it would give NaN, so a nearly vertical w uses the x
    // axis instead.
    const Vector3 helper = std::abs(w.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 u = glm::normalize(glm::cross(helper, w));
    const Vector3 v = glm::cross(w, u);
    return w * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

Vector3 PointInSphere(float radius) {
    const Vector3 direction = DirectionInCone(Vector3(0, 1, 0), 180.0f);
    // Volume grows with the cube of the radius, so the cube root keeps the density even: a draw of
    // 0.5 lands at about 0.79 of the radius. Without it points would cluster at the centre.
    return direction * (radius * std::cbrt(Random::Value()));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    Unlist();
}

void ParticleSystem::OnEnable() {
    // The index is taken before the push, when the list's size is still the slot this system is
    // about to get.
    listIndex = static_cast<int>(EnabledSystems().size());
    EnabledSystems().push_back(this);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Unlist();
}

// Removes in constant time by moving the last entry into the freed slot: taking A out of A, B, C
// leaves C, B, with C's index now 0. List order is therefore not stable. A negative index means
// not listed, so the destructor may call this again after OnDisable.
void ParticleSystem::Unlist() {
    if (listIndex < 0) {
        return;
    }
    auto& list = EnabledSystems();
    list[static_cast<size_t>(listIndex)] = list.back();
    list[static_cast<size_t>(listIndex)]->listIndex = listIndex;
    list.pop_back();
    // Must come last: when this system is itself the last entry, the lines above write its old
    // index back.
    listIndex = -1;
}

// Calling this while already emitting does not restart the cycle or the delay. It does cancel a
// stop action that is marked but has not run yet.
void ParticleSystem::Play() {
    played = true;
    stopActionDue = false;
    if (emitting) {
        return;
    }
    emitting = true;
    cycleTime = 0.0f;
    delayLeft = std::max(startDelay, 0.0f);
    emitDebt = 0.0f;
    hasLastEmitterPosition = false;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    played = false;
    if (clear) {
        particles.clear();
    }
}

bool ParticleSystem::IsPlaying() const {
    // After a one-shot cycle ends, the system still counts as playing until its last particle has
    // died.
    return emitting || (played && !particles.empty());
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne(Vector3(0.0f), 0.0f);
    }
}

void ParticleSystem::EmitOne(const Vector3& offset, float age) {
    // At the limit new particles are dropped, not queued, and the live ones are kept.
    if (static_cast<int>(particles.size()) >= maxParticles) {
        return;
    }
    Vector3 position(0.0f);
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
            position = PointInSphere(radius);
            break;
        case ParticleShape::Box:
            position =
                Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) *
                boxSize;
            break;
    }
    Vector3 velocity = DirectionInCone(direction, coneAngle) * Draw(startSpeed);
    Particle p;
    // The lower bound keeps the division by lifetime in AppendBillboards away from zero.
    p.lifetime = std::max(Draw(startLifetime), 1e-3f);
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.angularVelocity = Draw(angularVelocity);
    if (startColors.empty()) {
        p.color = Color::White();
    } else if (blendStartColors && startColors.size() >= 2) {
        p.color = LerpColor(startColors[0], startColors[1], Random::Value());
    } else {
        p.color = startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(startColors.size())))];
    }
    // World particles are placed once and for all at birth, so later movement of the emitter does
    // not carry them along. Local ones are transformed only when drawn.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& transform = GetTransform();
        position = transform.TransformPoint(position) + offset;
        velocity = transform.TransformDirection(velocity);
    }
    // A particle born earlier in the step has already flown for part of it.
    p.position = position + velocity * age;
    p.velocity = velocity;
    p.age = age;
    particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // The interval includes its start but not its end, so a burst that falls on the border
            // of two steps fires in just one of them. With time 0, interval 0.5 and 3 cycles, the
            // bursts fall at 0, 0.5 and 1.
            if (at >= from && at < to) {
                const int count = static_cast<int>(std::lround(Draw(burst.count)));
                Emit(count);
            }
        }
    }
}

void ParticleSystem::Step(float deltaTime) {
    deltaTime = std::max(deltaTime, 0.0f);
    Vector3 gravityStep(0.0f, -Gravity * gravity * deltaTime, 0.0f);
    if (simulationSpace == ParticleSpace::Local) {
        // Local particles turn with the emitter, so world-down gravity is rotated into its frame
        // to keep them falling downwards in the world.
        gravityStep = GetTransform().InverseTransformDirection(gravityStep);
    }
    // Drag of 2 over 0.1 seconds keeps 0.8 of the velocity. The clamp stops a large drag or a long
    // step from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
    for (Particle& p : particles) {
        p.age += deltaTime;
        p.velocity = (p.velocity + gravityStep) * keep;
        p.position += p.velocity * deltaTime;
        p.rotation += p.angularVelocity * deltaTime;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const Vector3 emitterPosition = GetTransform().Position();
    // In the first step after Play there is no earlier position, so the distance travelled is zero
    // and no trail stretches from where the emitter stood before.
    if (!hasLastEmitterPosition) {
        lastEmitterPosition = emitterPosition;
        hasLastEmitterPosition = true;
    }
    const Vector3 travelled = emitterPosition - lastEmitterPosition;
    lastEmitterPosition = emitterPosition;
    float remaining = deltaTime;
    if (emitting && delayLeft > 0.0f) {
        // The delay may end inside a step: with 0.03 left and a step of 0.05, emission covers the
        // last 0.02 and done starts at 0.03.
        const float used = std::min(delayLeft, remaining);
        delayLeft -= used;
        remaining -= used;
        if (delayLeft > 0.0f) {
            return;
        }
    }
    // The minimum makes the loop below end: a looping cycle of length zero would never use up the
    // remaining time.
    const float cycleLength = std::max(duration, 0.01f);
    float done = deltaTime - remaining;
    while (emitting && remaining > 0.0f) {
        // Each pass stops at the end of the cycle, so a long step can run through several cycles
        // and fire the bursts of each.
        const float step = std::clamp(cycleLength - cycleTime, 0.0f, remaining);
        EmitBursts(cycleTime, cycleTime + step);
        emitDebt += std::max(rateOverTime, 0.0f) * step;
        // Only whole particles are emitted and the fraction is carried over: a rate of 10 over
        // 0.25 seconds gives 2.5, so 2 now and 0.5 towards the next pass.
        const int count = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // Spread over the step, and along the emitter's path, so that trails come out even.
            const float at = done + step * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const float fraction = deltaTime > 0.0f ? at / deltaTime : 1.0f;
            const Vector3 offset =
                simulationSpace == ParticleSpace::World ? travelled * (fraction - 1.0f) : Vector3(0.0f);
            // Two particles in a full step of 0.1 are born at 0.025 and 0.075, so they start with
            // ages 0.075 and 0.025. The transform already holds the end-of-step position, so the
            // offset reaches back along the path, by three quarters of it for the first one.
            EmitOne(offset, deltaTime - at);
        }
        cycleTime += step;
        remaining -= step;
        done += step;
        // The tolerance absorbs rounding, so a tiny remainder does not count as unfinished cycle
        // time.
        if (cycleTime >= cycleLength - 1e-6f) {
            if (looping) {
                cycleTime = 0.0f;
            } else {
                cycleTime = cycleLength;
                emitting = false;
            }
        }
    }
    // Clearing played makes this happen once per run. The action is only marked here, since
    // SimulateAll is still walking the list.
    if (played && !emitting && particles.empty()) {
        played = false;
        stopActionDue = stopAction != ParticleStopAction::None;
    }
}

void ParticleSystem::RunStopAction() {
    if (!stopActionDue) {
        return;
    }
    // Cleared before acting, so the action cannot run twice for one mark.
    stopActionDue = false;
    if (stopAction == ParticleStopAction::Destroy) {
        Destroy(GetGameObject());
    } else if (stopAction == ParticleStopAction::Disable) {
        GetGameObject().SetActive(false);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    Step(deltaTime);
    RunStopAction();
}

void ParticleSystem::SimulateAll(float deltaTime) {
    auto& list = EnabledSystems();
    for (ParticleSystem* system : list) {
        system->Step(deltaTime);
    }
    // Stop actions change the list, so they wait until every system has stepped.
    static std::vector<Ref<ParticleSystem>> finished;
    for (ParticleSystem* system : list) {
        if (system->stopActionDue) {
            finished.emplace_back(system);
        }
    }
    for (const Ref<ParticleSystem>& system : finished) {
        if (ParticleSystem* alive = system.Get()) {
            alive->RunStopAction();
        }
    }
    finished.clear();
}

Color ParticleSystem::ColorAt(float life) const {
    const size_t n = colorOverLifetime.size();
    if (n == 0) {
        return Color::White();
    }
    if (n == 1) {
        return colorOverLifetime[0];
    }
    // With 3 colors a life of 0.75 gives 1.5, halfway between the second and third. At life 1 the
    // index is held to n - 2, so index + 1 stays in range and the last color comes out.
    const float at = std::clamp(life, 0.0f, 1.0f) * static_cast<float>(n - 1);
    const size_t index = std::min(static_cast<size_t>(at), n - 2);
    return LerpColor(colorOverLifetime[index], colorOverLifetime[index + 1], at - static_cast<float>(index));
}

void ParticleSystem::AppendBillboards(std::vector<BillboardItem>& out) const {
    const Transform& transform = GetTransform();
    const bool local = simulationSpace == ParticleSpace::Local;
    float scale = 1.0f;
    // A billboard has one size for both axes, so an unevenly scaled emitter uses its largest axis.
    // World particles ignore the emitter's scale.
    if (local) {
        const Vector3 lossy = glm::abs(transform.LossyScale());
        scale = std::max(lossy.x, std::max(lossy.y, lossy.z));
    }
    const bool sized = !sizeOverLifetime.Keys().empty();
    const TextureBase* texture = look == ParticleLook::Square ? Texture::White().get() : nullptr;
    for (const Particle& p : particles) {
        const float life = p.age / p.lifetime;
        BillboardItem item;
        item.position = local ? transform.TransformPoint(p.position) : p.position;
        const float size = p.size * scale * (sized ? sizeOverLifetime.Evaluate(life) : 1.0f);
        item.size = Vector2(size);
        item.rotation = p.rotation;
        item.color = Multiply(p.color, ColorAt(life));
        item.texture = texture;
        item.additive = additive;
        out.push_back(item);
    }
}

void ParticleSystem::AppendAllBillboards(std::vector<BillboardItem>& out) {
    for (const ParticleSystem* system : EnabledSystems()) {
        system->AppendBillboards(out);
    }
}

}  // namespace engine
