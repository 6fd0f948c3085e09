#pragma once
// Component and design-asset classes for the content fuzzers. Between them their fields use every
// field codec content can configure, so fuzzed templates, scenes and assets reach all of them.

#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace fuzzing {

enum class ProbeSize { Big, Average, Small };
enum class ProbeMode : unsigned char { Off, On };  // no names: content gives the integer

class ProbeAsset : public engine::Asset {
    ENGINE_ASSET(ProbeAsset)
public:
    float number = 0.0f;
    int count = 0;
    std::string label;
    ProbeSize size = ProbeSize::Average;
    engine::Color tint;
    engine::AnimationCurve curve;
    ProbeAsset* other = nullptr;
    engine::Template* prefab = nullptr;
    engine::Ref<engine::GameObject> target;  // an object of a template's prototype ("file#Path")
    std::vector<ProbeAsset*> assets;
};

class DerivedProbeAsset : public ProbeAsset {
    ENGINE_ASSET(DerivedProbeAsset)
public:
    std::vector<float> extra;
};

class ProbeMark : public engine::Component {
    ENGINE_COMPONENT(ProbeMark)
public:
    std::string note;
};

class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    void Awake() override;

    float number = 0.0f;
    double precise = 0.0;
    int count = 0;
    unsigned char small = 0;
    long long big = 0;
    bool flag = false;
    std::string label;
    ProbeSize size = ProbeSize::Average;
    ProbeMode mode = ProbeMode::Off;
    engine::Vector2 flat{0.0f};
    engine::Vector3 offset{0.0f};
    engine::Vector4 corners{0.0f};
    engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    engine::AnimationCurve curve;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> target;
    engine::Ref<Probe> partner;
    engine::Ref<ProbeMark> mark;
    ProbeAsset* asset = nullptr;
    engine::Template* prefab = nullptr;
    std::vector<float> numbers;
    std::vector<std::string> labels;
    std::vector<ProbeSize> sizes;
    std::vector<engine::Vector3> points;
    std::vector<engine::Color> colours;
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<Probe>> partners;
    std::vector<ProbeAsset*> assets;
    std::vector<std::vector<int>> grid;
    float clamped = 0.0f;  // set through a property that clamps
};

class DerivedProbe : public Probe {
    ENGINE_COMPONENT(DerivedProbe)
public:
    std::vector<engine::Ref<engine::Transform>> path;
};

// Registers the probe classes (and the scene's own types) once per process.
void RegisterProbeTypes();

// Reads back everything a successful load produced: every registered field of every component
// and of every probe asset reachable from them, curves evaluated, references followed, so that a
// dangling or half-set value shows up under the sanitizers.
void Exercise(engine::GameObject& root);
void Exercise(const ProbeAsset& asset);
// Reads every registered field of any object through its codec.
void ExerciseFields(const engine::Object& object);

}  // namespace fuzzing
