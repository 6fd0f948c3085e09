// Subscriptions kept by a component end with it: once destroyed (or, for those kept while
// enabled, disabled) it hears no bus event, hub signal or UI event any more.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_event.h"
#include "game/core/event.h"
#include "game/core/signal.h"
#include "tests/support/headless_scene.h"

namespace {

// Pairs a source that owns a signal and a UI event with a hearer that counts what reaches it,
// raises the bus event, the signal and the click together, and compares the three counts. One
// Listen template makes the subscriptions for both ways of keeping them, from Awake or from
// OnEnable. The bus is reached through static calls and outlives a scene, so the fixture resets it
// before and after a test. The last test needs no scene: it counts how often the ending callback
// of a bare subscription runs.
class Pinged final : public Cindrel::Event<Pinged> {
public:
    static constexpr std::string_view TypeName = "Pinged";
    static void ListFields(const Pinged&, Cindrel::EventFields&) {}
};

// Stands for the hub and a widget: the signal and the UI event live on another object.
class Source : public engine::Component {
    ENGINE_COMPONENT(Source)
public:
    Cindrel::Signal<> Signalled;
    engine::ui::UiEvent<> Clicked;
};

class Hearer : public engine::Component {
    ENGINE_COMPONENT(Hearer)
public:
    Source* source = nullptr;
    // Read by both Awake and OnEnable so that exactly one of them subscribes. It has to be set
    // before the object first becomes active.
    bool whileEnabled = false;
    int events = 0;
    int signals = 0;
    int clicks = 0;

    void Awake() override {
        if (!whileEnabled) {
            Listen([this](engine::Subscription s) { Keep(std::move(s)); });
        }
    }
    void OnEnable() override {
        if (whileEnabled) {
            Listen([this](engine::Subscription s) { KeepWhileEnabled(std::move(s)); });
        }
    }
    void OnPinged(const Pinged&) { ++events; }
    void OnSignalled() { ++signals; }

private:
    // Takes the keeper as a callable, so both ways of keeping get the same three subscriptions. It
    // reads source, which must be set by the time Awake or OnEnable runs.
    template <class K>
    void Listen(K keep) {
        keep(Pinged::Subscribe<&Hearer::OnPinged>(this));
        keep(source->Signalled.Subscribe<&Hearer::OnSignalled>(this));
        // The lambda holds a bare this, so the subscription must not outlast the hearer.
        keep(source->Clicked.Subscribe([this] { ++clicks; }));
    }
};

class SubscriptionTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        Cindrel::ResetEventBusForTests();
    }
    void TearDown() override {
        Cindrel::ResetEventBusForTests();
        HeadlessScene::TearDown();
    }

    struct Pair {
        Source* source;
        Hearer* hearer;
    };
    // The object is inactive while the component is added, which holds Awake and OnEnable back
    // until source and whileEnabled are set. Added to an active object, the hearer would reach
    // Listen with a null source.
    Pair Make(bool whileEnabled) {
        Source* source = Create("Source").AddComponent<Source>();
        engine::GameObject& object = Create("Hearer");
        object.SetActive(false);
        Hearer* hearer = object.AddComponent<Hearer>();
        hearer->source = source;
        hearer->whileEnabled = whileEnabled;
        object.SetActive(true);
        return {source, hearer};
    }
    static void RaiseAll(Source& source) {
        Pinged::Raise();
        source.Signalled();
        source.Clicked.Invoke();
    }
};

struct Counts {
    int events;
    int signals;
    int clicks;
};
void ExpectCounts(const Hearer& hearer, Counts expected) {
    EXPECT_EQ(hearer.events, expected.events);
    EXPECT_EQ(hearer.signals, expected.signals);
    EXPECT_EQ(hearer.clicks, expected.clicks);
}

TEST_F(SubscriptionTest, ADestroyedComponentHearsNoLaterEventSignalOrClick) {
    for (bool whileEnabled : {false, true}) {
        SCOPED_TRACE(whileEnabled ? "kept while enabled" : "kept until destroyed");
        auto [source, hearer] = Make(whileEnabled);
        RaiseAll(*source);
        ExpectCounts(*hearer, {1, 1, 1});

        // The Ref turns null once the component is gone, while the plain pointer below still reads
        // the counts between Destroy and the end of the frame.
        engine::Ref<Hearer> watched = hearer;
        const Hearer* const before = hearer;
        engine::Destroy(hearer->GetGameObject());
        RaiseAll(*source);  // destroyed at the end of the frame: it still hears this once
        ExpectCounts(*before, {2, 2, 2});
        Frames(1);
        ASSERT_EQ(watched.Get(), nullptr);
        // Zero listeners also matters for the loop: the second round starts on the same bus, and a
        // leftover from the first would be heard there.
        EXPECT_EQ(Pinged::ListenerCount(), 0u);
        EXPECT_EQ(source->Signalled.Count(), 0u);
        EXPECT_EQ(source->Clicked.ListenerCount(), 0);
        RaiseAll(*source);  // a listener left behind would touch freed memory here (asan)
    }
}

TEST_F(SubscriptionTest, KeptWhileEnabledEndsAtDisableAndReturnsAtEnable) {
    auto [source, hearer] = Make(true);
    hearer->SetEnabled(false);
    RaiseAll(*source);
    ExpectCounts(*hearer, {0, 0, 0});
    // Enabling subscribes afresh. Counts of exactly 1 show that the raise made while disabled was
    // not delivered late and that nothing is subscribed twice.
    hearer->SetEnabled(true);
    RaiseAll(*source);
    ExpectCounts(*hearer, {1, 1, 1});
}

TEST_F(SubscriptionTest, EndingAfterTheSourceIsGoneDoesNothing) {
    auto [source, hearer] = Make(false);
    // The source goes a whole frame before the hearer, so the hearer still holds two subscriptions
    // whose signal and UI event no longer exist.
    engine::Destroy(source->GetGameObject());
    Frames(1);
    engine::Destroy(hearer->GetGameObject());
    Frames(1);  // ends the signal's and the click's subscriptions of a destroyed source
    Pinged::Raise();
    EXPECT_EQ(Pinged::ListenerCount(), 0u);
}

TEST(SubscriptionValueTest, EndsOnceWhetherResetMovedOrDestroyed) {
    int ended = 0;
    {
        engine::Subscription first([&ended] { ++ended; });
        engine::Subscription second = std::move(first);
        EXPECT_FALSE(first.Active());
        second.Reset();
        second.Reset();
        EXPECT_EQ(ended, 1);
        // Assigning to an empty subscription ends nothing, so ended stays 1. The next assignment
        // replaces a live one and ends it, adding 10 for 11. Leaving the scope ends the last,
        // adding 100 for 111, while the moved-from first adds nothing. The different step sizes
        // tell which callback ran.
        second = engine::Subscription([&ended] { ended += 10; });
        second = engine::Subscription([&ended] { ended += 100; });
        EXPECT_EQ(ended, 11);
    }
    EXPECT_EQ(ended, 111);
}

}  // namespace
