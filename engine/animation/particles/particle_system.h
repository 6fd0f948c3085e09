#pragma once
// Bursts and streams of camera-facing particles: confetti, puffs, sparkles, blood, fireworks, dust.
//
// A system emits for `duration` seconds (again and again when looping): `rateOverTime`
// particles per second and the `bursts` at their times. Each particle starts at a point of the
// shape (a point, inside a sphere or inside a box) and flies along `direction` spread over a
// cone of `coneAngle` degrees (180 and more: every direction), with a start lifetime, speed,
// size and rotation drawn from their [min, max] ranges and a colour drawn from `startColors`.
// Gravity and drag act on it; its colour and size follow the over-lifetime keys. In local space
// particles move with the emitter; in world space they stay where they were emitted.
// Random draws come from the engine's Random, so a seeded run repeats exactly.
//
// The particle systems of the scene advance after LateUpdate; a disabled one holds its particles
// and shows none.

#include <cstdint>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct BillboardItem;

enum class ParticleShape { Point, Sphere, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
// Puff: a soft round disc (smoke, sparks, blood); Square: a flat square (confetti).
enum class ParticleLook { Puff, Square };

struct ParticleBurst {
    float time = 0.0f;            // seconds into each cycle of the duration
    Vector2 count{10.0f, 10.0f};  // [min, max] particles
    int cycles = 1;               // how many times it repeats
    float interval = 0.1f;        // seconds between repeats
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees
    float angularVelocity = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)

public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Starts emitting from the beginning of the duration; a system still emitting goes on as it is.
    void Play();
    // Stops emitting; live particles fly on to the end of their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits count particles now, whether playing or not.
    void Emit(int count);

    // Emitting, or stopped by the end of a one-shot duration while particles still live.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsEmitting() const { return emitting; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current cycle of the duration.
    [[nodiscard]] float PlaybackTime() const { return cycleTime; }

    // One step of emission and simulation; the particle system update calls it for every enabled system.
    void Simulate(float deltaTime);
    static void SimulateAll(float deltaTime);
    // The live particles as billboards in world space.
    void AppendBillboards(std::vector<BillboardItem>& out) const;
    static void AppendAllBillboards(std::vector<BillboardItem>& out);

    void OnEnable() override;
    void OnDisable() override;

    // Configuration, public like the fields of a designer-edited component.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{5.0f, 5.0f};
    Vector2 startSize{0.3f, 0.3f};
    Vector2 startRotation{0.0f, 0.0f};    // degrees
    Vector2 angularVelocity{0.0f, 0.0f};  // degrees per second
    std::vector<Color> startColors;       // one is drawn per particle; empty: white
    bool blendStartColors = false;        // draw a blend between the first two colours instead
    float gravity = 0.0f;                 // times the world's 9.81 downwards
    float drag = 0.0f;                    // share of the speed lost per second
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.5f;
    Vector3 boxSize{1.0f};
    Vector3 direction{0.0f, 1.0f, 0.0f};  // in the emitter's axes
    float coneAngle = 25.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    std::vector<Color> colorOverLifetime;  // evenly spaced keys over the life; empty: white
    AnimationCurve sizeOverLifetime;       // size factor over the life from 0 to 1; no keys: 1
    ParticleLook look = ParticleLook::Puff;
    bool additive = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

private:
    void Step(float deltaTime);
    void RunStopAction();
    void EmitOne(const Vector3& offset, float age);
    void EmitBursts(float from, float to);
    [[nodiscard]] Color ColorAt(float life) const;
    void Unlist();

    std::vector<Particle> particles;
    bool emitting = false;
    bool played = false;
    float delayLeft = 0.0f;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
    Vector3 lastEmitterPosition{0.0f};
    bool hasLastEmitterPosition = false;
    bool stopActionDue = false;
    int listIndex = -1;
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::ParticleShape, Point, Sphere, Box);
ENGINE_REFLECT_ENUM(engine::ParticleSpace, Local, World);
ENGINE_REFLECT_ENUM(engine::ParticleStopAction, None, Disable, Destroy);
ENGINE_REFLECT_ENUM(engine::ParticleLook, Puff, Square);
