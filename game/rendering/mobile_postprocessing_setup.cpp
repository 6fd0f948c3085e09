/*
 * Lends one render feature to the active renderer when the component wakes and takes it back when
 * the component is destroyed. Awake notes which renderer took the feature, by address and serial,
 * and OnDestroy asks for removal only if both still match. In between, SetEnabled flips the
 * feature's own isActive flag, so the renderer's feature list stays as it is.
 */
#include "game/rendering/mobile_postprocessing_setup.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

// An unset variable counts as permission. The comparison is exact and case-sensitive, so "off"
// blocks the feature while "OFF" does not.
bool MobilePostprocessingSetup::AllowedByEnvironment() {
    const char* value = std::getenv(EnvironmentSwitch);
    if (value == nullptr) {
        return true;
    }
    const std::string_view text(value);
    return text != "off" && text != "0" && text != "false";
}

void MobilePostprocessingSetup::Awake() {
    if (feature == nullptr) {
        engine::Log::Warning("MobilePostprocessingSetup on '" + GetGameObject().Path() +
                             "' names no feature; frames are drawn without post-processing.");
        return;
    }
    if (!AllowedByEnvironment()) {
        engine::Log::Info(std::string("Post-processing is off (") + EnvironmentSwitch + ")");
        return;
    }
    engine::Renderer& renderer = engine::Renderer::Active();
    const auto& features = renderer.Features();
    // Compares addresses, so a second component naming the same asset does not add it to the list
    // twice.
    const bool present = std::any_of(features.begin(), features.end(),
                                     [this](const auto& added) { return added.get() == feature; });
    feature->Create();
    // The aliasing constructor pairs an empty owner with the feature's address: get() returns the
    // feature, yet dropping the pointer deletes nothing.
    if (!present) {
        // The asset lives for the process: the renderer borrows it without owning it.
        renderer.AddFeature(
            std::shared_ptr<engine::RendererFeature>(std::shared_ptr<engine::RendererFeature>(), feature));
    }
    feature->isActive = true;
    installedOn = &renderer;
    installedSerial = renderer.Serial();
}

void MobilePostprocessingSetup::OnDestroy() {
    if (installedOn == nullptr) {
        return;
    }
    // The renderer may have been replaced meanwhile; only the one that took the feature gives it back.
    engine::Renderer& active = engine::Renderer::Active();
    // A new renderer may be built at the old one's address, so the address alone cannot prove it
    // is the same one.
    if (&active == installedOn && active.Serial() == installedSerial) {
        active.RemoveFeature(feature);
    }
    installedOn = nullptr;
}

void MobilePostprocessingSetup::SetEnabled(bool enabled) {
    if (feature != nullptr) {
        feature->isActive = enabled;
    }
}

bool MobilePostprocessingSetup::IsEnabled() const {
    // Awake sets installedOn only past its null check, so a component that woke without a feature
    // stops here before the dereference.
    return IsInstalled() && feature->isActive;
}

void MobilePostprocessingSetup::Reflect(engine::TypeBuilder<MobilePostprocessingSetup>& type) {
    type.Field("feature", &MobilePostprocessingSetup::feature);
}
