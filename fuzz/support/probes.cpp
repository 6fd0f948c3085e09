/*
 * Registers the probe classes with their fields and walks loaded objects and assets so that their
 * values are read. Exercise on an object visits its hierarchy, reads each component through its
 * registered fields and then reads a Probe again through its typed members, which follows the
 * references themselves. One set of visited assets goes through a whole walk, because assets may
 * refer to each other in cycles. RegisterProbeTypes has to run first: ExerciseFields returns
 * without reading anything for a type the registry does not know.
 */
#include "fuzz/support/probes.h"

#include <algorithm>
#include <set>

#include "engine/core/enum_info.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_module.h"
#include "engine/scene/transform.h"
#if defined(SIZESHIFT_FUZZ_WITH_UI)
#include "engine/ui/rect_transform.h"
#endif

ENGINE_REFLECT_ENUM(fuzzing::ProbeSize, Big, Average, Small);

namespace fuzzing {
namespace {

// Touches a value so that reading it cannot be optimised away.
template <class T>
void Use(const T& value) {
    // The empty assembly emits no instruction, but it takes the value's address and declares that
    // it may touch memory, so the compiler has to finish the stores that make up the value before
    // this point.
    asm volatile("" : : "r"(&value) : "memory");
}

}  // namespace

void ExerciseFields(const engine::Object& object) {
    // The lookup goes by the run-time type, so a DerivedProbe passed as an Object is read with its
    // own fields and not just those of a base.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(object));
    if (type == nullptr) {
        return;
    }
    for (const engine::FieldInfo& field : type->fields) {
        // A field may come without a describe function; such a field is skipped, since there is
        // nothing to call.
        if (field.describe) {
            Use(field.describe(object));
        }
    }
}

namespace {

void ExerciseCurve(const engine::AnimationCurve& curve) {
    // The times lie before, at, inside and beyond the range 0 to 1, so a curve with keys there is
    // also evaluated outside them. No caller checks the curve first, so one without keys is
    // evaluated too.
    for (float time : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 100.0f}) {
        Use(curve.Evaluate(time));
    }
}

void ExerciseAsset(const ProbeAsset* asset, std::set<const ProbeAsset*>& seen) {
    // Marking the asset before the recursion is what ends a cycle. For an asset whose other is
    // itself, the first call inserts it and recurses with the same pointer; there the insert
    // reports a duplicate and the call returns.
    if (asset == nullptr || !seen.insert(asset).second) {
        return;
    }
    ExerciseFields(*asset);
    ExerciseCurve(asset->curve);
    if (asset->target) {
        Use(asset->target->GetName());
    }
    if (asset->prefab != nullptr) {
        Use(asset->prefab->RootName());
    }
    ExerciseAsset(asset->other, seen);
    for (const ProbeAsset* listed : asset->assets) {
        ExerciseAsset(listed, seen);
    }
}

// Each reference is tested before it is followed, because content may leave it unset. Of a partner
// only plain members are read, without recursion, so two probes that name each other need no
// visited set; only assets do.
void ExerciseProbe(const Probe& probe, std::set<const ProbeAsset*>& seen) {
    ExerciseCurve(probe.curve);
    if (probe.other) {
        Use(probe.other->GetName());
    }
    if (probe.target) {
        Use(probe.target->Position());
    }
    if (probe.partner) {
        Use(probe.partner->label);
    }
    if (probe.mark) {
        Use(probe.mark->note);
    }
    for (const auto& item : probe.items) {
        if (item) {
            Use(item->GetName());
        }
    }
    for (const auto& partner : probe.partners) {
        if (partner) {
            Use(partner->number);
        }
    }
    if (probe.prefab != nullptr) {
        Use(probe.prefab->RootName());
    }
    ExerciseAsset(probe.asset, seen);
    for (const ProbeAsset* listed : probe.assets) {
        ExerciseAsset(listed, seen);
    }
    // The caller passes a Probe reference, so the cast is needed to reach path, the one member the
    // base class lacks.
    if (const auto* derived = dynamic_cast<const DerivedProbe*>(&probe)) {
        for (const auto& step : derived->path) {
            if (step) {
                Use(step->LocalPosition());
            }
        }
    }
}

}  // namespace

// These strings are the keys that content files use, as the fixtures in scratch_content.cpp do, so
// a renamed field needs its fixtures changed with it.
void ProbeAsset::Reflect(engine::TypeBuilder<ProbeAsset>& type) {
    type.Field("number", &ProbeAsset::number)
        .Field("count", &ProbeAsset::count)
        .Field("label", &ProbeAsset::label)
        .Field("size", &ProbeAsset::size)
        .Field("tint", &ProbeAsset::tint)
        .Field("curve", &ProbeAsset::curve)
        .Field("other", &ProbeAsset::other)
        .Field("prefab", &ProbeAsset::prefab)
        .Field("target", &ProbeAsset::target)
        .Field("assets", &ProbeAsset::assets);
}

void DerivedProbeAsset::Reflect(engine::TypeBuilder<DerivedProbeAsset>& type) {
    type.Base<ProbeAsset>().Field("extra", &DerivedProbeAsset::extra);
}

void ProbeMark::Reflect(engine::TypeBuilder<ProbeMark>& type) {
    type.Field("note", &ProbeMark::note);
}

// Follows two references already while the object wakes, not only in the later walk by Exercise,
// so a reference that is set must be usable by this time.
void Probe::Awake() {
    if (target) {
        Use(target->GetGameObject().GetName());
    }
    if (partner) {
        Use(partner->count);
    }
}

// The last entry, clamped, goes through a getter and a setter instead of a member pointer: content
// that gives 3.5 stores 1, and -2 stores 0.
void Probe::Reflect(engine::TypeBuilder<Probe>& type) {
    type.Field("number", &Probe::number)
        .Field("precise", &Probe::precise)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("big", &Probe::big)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("size", &Probe::size)
        .Field("mode", &Probe::mode)
        .Field("flat", &Probe::flat)
        .Field("offset", &Probe::offset)
        .Field("corners", &Probe::corners)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("curve", &Probe::curve)
        .Field("other", &Probe::other)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("mark", &Probe::mark)
        .Field("asset", &Probe::asset)
        .Field("prefab", &Probe::prefab)
        .Field("numbers", &Probe::numbers)
        .Field("labels", &Probe::labels)
        .Field("sizes", &Probe::sizes)
        .Field("points", &Probe::points)
        .Field("colours", &Probe::colours)
        .Field("items", &Probe::items)
        .Field("partners", &Probe::partners)
        .Field("assets", &Probe::assets)
        .Field("grid", &Probe::grid)
        .Property<float>(
            "clamped", [](const Probe& probe) { return probe.clamped; },
            [](Probe& probe, const float& value) { probe.clamped = std::clamp(value, 0.0f, 1.0f); });
}

void DerivedProbe::Reflect(engine::TypeBuilder<DerivedProbe>& type) {
    type.Base<Probe>().Field("path", &DerivedProbe::path);
}

void RegisterProbeTypes() {
    engine::RegisterSceneTypes();
    engine::RegisterType<ProbeAsset>();
    engine::RegisterType<DerivedProbeAsset>();
    engine::RegisterType<ProbeMark>();
    engine::RegisterType<Probe>();
    engine::RegisterType<DerivedProbe>();
#if defined(SIZESHIFT_FUZZ_WITH_UI)
    engine::RegisterType<engine::ui::RectTransform>();  // objects with "rect" values
#endif
}

void Exercise(engine::GameObject& root) {
    // The set spans the whole hierarchy, so an asset shared by several components is walked once
    // per call.
    std::set<const ProbeAsset*> seen;
    root.ForEachInHierarchy([&seen](engine::GameObject& object) {
        Use(object.Path());
        Use(object.GetTransform().Position());
        for (const auto& component : object.Components()) {
            ExerciseFields(*component);
            if (const auto* probe = dynamic_cast<const Probe*>(component.get())) {
                ExerciseProbe(*probe, seen);
            }
        }
    });
}

void Exercise(const ProbeAsset& asset) {
    std::set<const ProbeAsset*> seen;
    ExerciseAsset(&asset, seen);
}

}  // namespace fuzzing
