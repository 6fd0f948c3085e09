#include "game/game_module.h"

#include <ostream>

#include "engine/engine_module.h"
#include "engine/time/time.h"
#include "game/audio/feedback_types.h"
#include "game/audio/sound_types.h"
#include "game/core/core_types.h"
#include "game/core/event_fields.h"
#include "game/core/event_queue.h"
#include "game/core/game_time_line.h"
#include "game/camera/camera_types.h"
#include "game/screens/collection/collection_panel_types.h"
#include "game/collection/collection_types.h"
#include "game/core/events/level_events.h"
#include "game/demo/demo_types.h"
#include "game/flow/flow_types.h"
#include "game/gameplay/giant/giant_types.h"
#include "game/gameplay/crowd/crowd_types.h"
#include "game/gameplay/obstacles/obstacle_types.h"
#include "game/input/input_types.h"
#include "game/localization/localization_types.h"
#include "game/rendering/rendering_types.h"
#include "game/services/analytics_types.h"
#include "game/services/services_types.h"
#include "game/ui/kit/effects/effects_types.h"
#include "game/screens/level_summary_types.h"
#include "game/screens/screen_types.h"
#include "game/screens/settings_types.h"
#include "game/ui/kit/ui_framework_types.h"

namespace game {
namespace {

std::ostream* eventOutput = nullptr;

struct LevelCount {
    int finished = 0;
    bool settled = true;
    double finishedAt = 0.0;
};

LevelCount& Count() {
    static LevelCount count;
    return count;
}

constexpr double SettleSeconds = 8.0;

void Observe(const Cindrel::Internal::AbstractEvent& event) {
    const std::string_view name = event.ClassName();
    if (name == "LevelFinished") {
        ++Count().finished;
        Count().settled = false;
        Count().finishedAt = engine::Time::GameTimeAsDouble();
    } else if (name == "LevelTransitionFinished") {
        Count().settled = true;
    }
    if (eventOutput != nullptr && name != "EventProcessed") {
        Cindrel::WriteGameTimeLine(*eventOutput, Cindrel::EventToJson(event));
    }
}

}  // namespace

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterFlowTypes();
    RegisterLocalizationTypes();
    RegisterUiFrameworkTypes();
    RegisterDemoTypes();
    RegisterScreenTypes();
    RegisterLevelSummaryTypes();
    RegisterSettingsScreenTypes();
    RegisterUiEffectsTypes();
    RegisterCollectionTypes();
    RegisterCollectionScreenTypes();
    RegisterCameraTypes();
    RegisterInputTypes();
    RegisterFeedbackTypes();
    RegisterGiantTypes();
    RegisterObstacleTypes();
    RegisterCrowdTypes();
    RegisterRenderingTypes();
    RegisterAnalyticsTypes();
    RegisterSoundTypes();
    RegisterServicesTypes();
    Cindrel::Internal::EventQueue::SetDeliveryObserver(&Observe);
}

void RegisterEveryType() {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
}

void PrintEvents(std::ostream* out) { eventOutput = out; }

int FinishedLevels() { return Count().finished; }

bool LastLevelSettled() {
    const LevelCount& count = Count();
    return count.settled || engine::Time::GameTimeAsDouble() - count.finishedAt >= SettleSeconds;
}

void ResetLevelCounting() { Count() = LevelCount{}; }

}  // namespace game
