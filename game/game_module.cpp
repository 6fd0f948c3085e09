/*
 * Registers the types of the game's libraries and watches each event the queue delivers. One
 * observer does two jobs: it counts finished levels and tracks whether the transition after the
 * last one is over, and it writes events as JSON lines when a stream is set. The counting works
 * without a stream.
 */
#include "game/game_module.h"

#include <ostream>

#include "engine/time/time.h"
#include "game/audio/audio_module.h"
#include "game/camera/camera_module.h"
#include "game/collection/collection_module.h"
#include "game/core/core_module.h"
#include "game/core/event_fields.h"
#include "game/core/event_queue.h"
#include "game/core/events/level_events.h"
#include "game/core/game_time_line.h"
#include "game/demo/demo_module.h"
#include "game/flow/flow_module.h"
#include "game/gameplay/gameplay_module.h"
#include "game/input/input_module.h"
#include "game/localization/localization_module.h"
#include "game/rendering/rendering_module.h"
#include "game/screens/screens_module.h"
#include "game/services/services_module.h"
#include "game/ui/kit/ui_kit_module.h"

namespace game {
namespace {

std::ostream* eventOutput = nullptr;

struct LevelCount {
    int finished = 0;
    // True at first, so a run that has finished no level does not wait for a transition.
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
    // Events are matched by class name, so renaming either class would stop the counting without a
    // compile error.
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
    // One list per library, in the order of the layers.
    RegisterCoreTypes();
    RegisterLocalizationTypes();
    RegisterFlowTypes();
    RegisterCollectionTypes();
    RegisterGameAudioTypes();
    RegisterUiKitTypes();
    RegisterInputTypes();
    RegisterRenderingTypes();
    RegisterServicesTypes();
    RegisterGameplayTypes();
    RegisterCameraTypes();
    RegisterScreenTypes();
    RegisterDemoTypes();
    Cindrel::Internal::EventQueue::SetDeliveryObserver(&Observe);
}

// Only the pointer is kept: the stream must outlive the printing, and null turns it off.
void PrintEvents(std::ostream* out) { eventOutput = out; }

int FinishedLevels() { return Count().finished; }

bool LastLevelSettled() {
    const LevelCount& count = Count();
    // A level finished at 20.0 without a transition counts as settled from 28.0 on.
    return count.settled || engine::Time::GameTimeAsDouble() - count.finishedAt >= SettleSeconds;
}

void ResetLevelCounting() { Count() = LevelCount{}; }

}  // namespace game
