/*
 * Registers the game's sound, music, feedback and vibration components in one call, and adds a
 * reset for the feedback state they share.
 */
#include "game/audio/audio_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/audio/ambient_sound.h"
#include "game/audio/audio.h"
#include "game/audio/event_sounds.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/feedback_placement_data.h"
#include "game/audio/level_end_audio.h"
#include "game/audio/music.h"
#include "game/audio/sfx.h"
#include "game/audio/vibrations_manager.h"
#include "sdk/haptics/haptics.h"

void RegisterGameAudioTypes() {
    engine::RegisterType<FeedbackPlacementData>();
    engine::RegisterType<FeedbackEventManager>();
    engine::RegisterType<VibrationsManager>();
    // The feedback manager's instance and the haptics are static state that does not belong to one
    // object, so they need a reset of their own. The lambda captures nothing and can run long
    // after this function has returned.
    engine::StateReset::Add("game feedback", [] {
        FeedbackEventManager::instance.Reset();
        sdk::Haptics::Reset();
    });
    // Audio comes before the event sounds that name it as their base in Reflect.
    engine::RegisterType<Audio>();
    engine::RegisterType<CollectibleUnlockedAudio>();
    engine::RegisterType<CollectionElementFeaturedAudio>();
    engine::RegisterType<CurrencyChangedAudio>();
    engine::RegisterType<LevelCompletedAudio>();
    engine::RegisterType<LevelWinAudio>();
    engine::RegisterType<LevelFailAudio>();
    engine::RegisterType<LevelSummaryStartedAudio>();
    engine::RegisterType<RewardPanelRequestedAudio>();
    engine::RegisterType<Music>();
    engine::RegisterType<AmbientSound>();
    engine::RegisterType<SFX>();
}
