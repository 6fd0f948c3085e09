/*
 * Passes each vibration request on to the haptics library, unless the vibration setting is off at
 * that moment.
 */
#include "game/audio/vibrations_manager.h"

#include "engine/scene/reflection.h"
#include "game/core/events/vibration_requested.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "sdk/haptics/haptics.h"

// The handler casts one enum to the other by value, so both must number their types alike. Three
// values are compared here; any others have to be kept in step by hand.
static_assert(static_cast<int>(VibrationType::Selection) == static_cast<int>(sdk::HapticType::Selection) &&
                  static_cast<int>(VibrationType::HeavyImpact) ==
                      static_cast<int>(sdk::HapticType::HeavyImpact) &&
                  static_cast<int>(VibrationType::None) == static_cast<int>(sdk::HapticType::None),
              "vibration types are handed to the haptics library unchanged");

void VibrationsManager::Awake() {
    Keep(VibrationRequested::Subscribe<&VibrationsManager::OnVibrationRequested>(this));
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& request) {
    if (!GameSettings::Default().Get<VibrationsSettingSavable>()->Value()) {
        return;
    }
    sdk::Haptics::Play(static_cast<sdk::HapticType>(request.VibrationType), false);
}

void VibrationsManager::Reflect(engine::TypeBuilder<VibrationsManager>& type) {
    (void)type;
}
