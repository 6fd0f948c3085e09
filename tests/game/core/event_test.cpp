/*
 * Pins down the delivery rules of the event bus. The first raise delivers its event and then
 * whatever its listeners raise, while a raise from inside a delivery only queues its event and
 * returns. Each delivery sets Last, calls the listeners in the order they were added and is
 * followed by an EventProcessed that carries the event. The bus is shared by the whole process and
 * keeps listeners and Last between raises, so the fixture resets it around each test.
 */
#include "game/core/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// Carries a value so that several events of one class can be told apart in a log.
class TestA final : public Cindrel::Event<TestA> {
public:
    // ClassName returns this text, and DeliveryLog relies on its form: "Test" and then the letter.
    static constexpr std::string_view TypeName = "TestA";
    explicit TestA(int value = 0) : Value(value) {}
    const int Value;
    static void ListFields(const TestA& e, Cindrel::EventFields& fields) { fields.Add("Value", e.Value); }
};

class TestB final : public Cindrel::Event<TestB> {
public:
    static constexpr std::string_view TypeName = "TestB";
    static void ListFields(const TestB&, Cindrel::EventFields&) {}
};

class TestC final : public Cindrel::Event<TestC> {
public:
    static constexpr std::string_view TypeName = "TestC";
    static void ListFields(const TestC&, Cindrel::EventFields&) {}
};

// Records every delivery of every class, EventProcessed included, as "A", "B", "EP(A)", ...
class DeliveryLog {
public:
    DeliveryLog() {
        // A log created before a test's other listeners stands first in each list, so it notes a
        // delivery before they act on it.
        TestA::AddListener<&DeliveryLog::OnA>(this);
        TestB::AddListener<&DeliveryLog::OnB>(this);
        TestC::AddListener<&DeliveryLog::OnC>(this);
        Cindrel::EventProcessed::AddListener<&DeliveryLog::OnProcessed>(this);
    }
    // The bus outlives the log, so each binding is removed, with the same method and target it was
    // added with, before the object is gone.
    ~DeliveryLog() {
        TestA::RemoveListener<&DeliveryLog::OnA>(this);
        TestB::RemoveListener<&DeliveryLog::OnB>(this);
        TestC::RemoveListener<&DeliveryLog::OnC>(this);
        Cindrel::EventProcessed::RemoveListener<&DeliveryLog::OnProcessed>(this);
    }
    std::vector<std::string> entries;

private:
    // The default value 0 is left out: TestA(0) is logged as "A", TestA(2) as "A2".
    void OnA(const TestA& e) { entries.push_back("A" + (e.Value != 0 ? std::to_string(e.Value) : "")); }
    // A listener may leave out the event parameter.
    void OnB() { entries.push_back("B"); }
    void OnC() { entries.push_back("C"); }
    void OnProcessed(const Cindrel::EventProcessed& e) {
        // Cuts off the four letters of "Test", so "TestB" becomes "EP(B)".
        const std::string inner(e.InnerEvent->ClassName());
        entries.push_back("EP(" + inner.substr(4) + ")");
    }
};

// A target whose calls are told apart by its name.
struct Recorder {
    std::string name;
    // Not owned. Several recorders write to one list, which shows the order among them.
    std::vector<std::string>* calls;
    void OnA(const TestA&) { calls->push_back(name); }
    void OnOther(const TestA&) { calls->push_back(name + ".other"); }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { Cindrel::ResetEventBusForTests(); }
    // Many tests leave listeners behind that refer to their local variables; the reset drops them
    // before anything is raised again.
    void TearDown() override { Cindrel::ResetEventBusForTests(); }
};

TEST_F(EventBusTest, ChainOfRaisesIsDeliveredInQueueOrder) {
    DeliveryLog log;
    std::vector<std::string> seenWhileRaising;
    auto raiseB = [&](const TestA&) {
        TestB::Raise();
        // A raise from inside a delivery returns before its event is delivered.
        seenWhileRaising = log.entries;
    };
    auto raiseC = [](const TestB&) { TestC::Raise(); };
    TestA::AddListener(raiseB);
    TestB::AddListener(raiseC);

    TestA::Raise();

    // EP(B) comes before C although C was raised during B's delivery, and the outermost event A is
    // reported as processed only when the whole chain is through.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A", "B", "EP(B)", "C", "EP(C)", "EP(A)"}));
    EXPECT_EQ(seenWhileRaising, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Cindrel::Internal::EventQueue::Count(), 0u);
}

TEST_F(EventBusTest, ListenerRaisingItsOwnClassDoesNotRecurse) {
    DeliveryLog log;
    int depth = 0;
    int deepest = 0;
    // Counts how many of its own calls are open at once. The event with value 1 raises one with
    // value 2, which raises none; nested delivery would bring the depth to 2.
    auto again = [&](const TestA& e) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (e.Value < 2) {
            TestA::Raise(e.Value + 1);
        }
        --depth;
    };
    TestA::AddListener(again);

    TestA::Raise(1);

    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A1", "A2", "EP(A)", "EP(A)"}));
}

TEST_F(EventBusTest, LastIsNullUntilDeliveredAndSetBeforeEveryListener) {
    EXPECT_EQ(TestA::Last(), nullptr);

    std::vector<const TestA*> lastSeen;
    auto check = [&](const TestA& e) {
        lastSeen.push_back(TestA::Last().get());
        EXPECT_EQ(TestA::Last().get(), &e);
        if (e.Value == 1) {
            TestA::Raise(2);
            // Raised but not delivered yet: Last still holds the running event.
            EXPECT_EQ(TestA::Last()->Value, 1);
        }
    };
    TestA::AddListener(check);

    TestA::Raise(1);

    ASSERT_EQ(lastSeen.size(), 2u);
    ASSERT_NE(TestA::Last(), nullptr);
    EXPECT_EQ(TestA::Last()->Value, 2);
    EXPECT_EQ(TestB::Last(), nullptr);
}

TEST_F(EventBusTest, ClassWithoutListenersStillRecordsLastAndIsProcessed) {
    std::vector<std::string> processed;
    auto onProcessed = [&](const Cindrel::EventProcessed& e) {
        processed.emplace_back(e.InnerEvent->ClassName());
    };
    Cindrel::EventProcessed::AddListener(onProcessed);

    TestC::Raise();

    EXPECT_NE(TestC::Last(), nullptr);
    EXPECT_EQ(processed, (std::vector<std::string>{"TestC"}));
}

TEST_F(EventBusTest, EventProcessedIsNeverRaisedForEventProcessed) {
    int processedDeliveries = 0;
    bool innerWasProcessed = false;
    auto onProcessed = [&](const Cindrel::EventProcessed& e) {
        ++processedDeliveries;
        innerWasProcessed |= e.InnerEvent->ClassName() == Cindrel::EventProcessed::TypeName;
    };
    Cindrel::EventProcessed::AddListener(onProcessed);
    auto raiseB = [](const TestA&) { TestB::Raise(); };
    TestA::AddListener(raiseB);

    TestA::Raise();

    // One for A and one for B. If the bus reported EventProcessed as well, each report would call
    // for another and the chain would never end.
    EXPECT_EQ(processedDeliveries, 2);
    EXPECT_FALSE(innerWasProcessed);
}

TEST_F(EventBusTest, OneEventInstanceIsSharedByListenersLastAndEventProcessed) {
    auto event = std::make_shared<const TestA>(7);
    const TestA* received = nullptr;
    const Cindrel::Internal::AbstractEvent* carried = nullptr;
    auto onA = [&](const TestA& e) { received = &e; };
    auto onProcessed = [&](const Cindrel::EventProcessed& e) { carried = e.InnerEvent.get(); };
    TestA::AddListener(onA);
    Cindrel::EventProcessed::AddListener(onProcessed);

    // Sends an event that already exists instead of building one as Raise does, so its address can
    // be compared with what each receiver saw.
    event->Invoke();

    EXPECT_EQ(received, event.get());
    EXPECT_EQ(carried, event.get());
    EXPECT_EQ(TestA::Last(), event);
    EXPECT_EQ(event->Shared(), event);
}

TEST_F(EventBusTest, EventsKeptByListenersStayIntactWhileLaterRaisesReuseStorage) {
    // Raised events and their EventProcessed are made in reused storage: what a listener keeps
    // must never be handed out again.
    std::vector<std::shared_ptr<const TestA>> kept;
    std::vector<std::shared_ptr<const Cindrel::Internal::AbstractEvent>> carried;
    auto keepEvery = [&](const TestA& e) {
        // Keeps every third event, 20 of the 60, and lets the others go, so that their storage is
        // free for later raises.
        if (e.Value % 3 == 0) {
            kept.push_back(e.Shared());
        }
    };
    auto keepCarried = [&](const Cindrel::EventProcessed& e) {
        // The first comparison makes sure that Last is the event carried here before its value is
        // used to choose.
        if (e.InnerEvent.get() == TestA::Last().get() && TestA::Last()->Value % 5 == 0) {
            // Only the EventProcessed is kept; the TestA inside has to stay intact through it.
            carried.push_back(e.Shared());
        }
    };
    TestA::AddListener(keepEvery);
    Cindrel::EventProcessed::AddListener(keepCarried);
    for (int i = 0; i < 60; ++i) {
        TestA::Raise(i);
    }
    ASSERT_EQ(kept.size(), 20u);
    for (size_t i = 0; i < kept.size(); ++i) {
        // The values 0, 3, 6 and so on up to 57; storage handed out again would show the value of
        // a later event.
        EXPECT_EQ(kept[i]->Value, static_cast<int>(i) * 3);
    }
    ASSERT_EQ(carried.size(), 12u);
    for (size_t i = 0; i < carried.size(); ++i) {
        // The casts hold because keepCarried stores nothing but EventProcessed whose inner event
        // is a TestA.
        const auto& processed = static_cast<const Cindrel::EventProcessed&>(*carried[i]);
        EXPECT_EQ(static_cast<const TestA&>(*processed.InnerEvent).Value, static_cast<int>(i) * 5);
    }
    EXPECT_EQ(TestA::Last()->Value, 59);
}

TEST_F(EventBusTest, ListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    std::vector<std::string> calls;
    Recorder r{"r", &calls};
    TestA::AddListener<&Recorder::OnA>(&r);
    TestA::AddListener<&Recorder::OnA>(&r);

    TestA::Raise();
    EXPECT_EQ(calls.size(), 2u);

    TestA::RemoveListener<&Recorder::OnA>(&r);
    calls.clear();
    TestA::Raise();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, RemoveTakesTheLastEqualEntry) {
    std::vector<std::string> calls;
    Recorder first{"first", &calls};
    Recorder second{"second", &calls};
    TestA::AddListener<&Recorder::OnA>(&first);
    TestA::AddListener<&Recorder::OnA>(&second);
    TestA::AddListener<&Recorder::OnA>(&first);

    TestA::RemoveListener<&Recorder::OnA>(&first);
    TestA::Raise();

    // The list was first, second, first. Taking the last match leaves first, second; taking the
    // first match would leave them the other way round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventBusTest, ListenersAreEqualOnlyWithSameTargetAndSameMethod) {
    std::vector<std::string> calls;
    Recorder first{"first", &calls};
    Recorder second{"second", &calls};
    TestA::AddListener<&Recorder::OnA>(&first);
    TestA::AddListener<&Recorder::OnOther>(&first);
    TestA::AddListener<&Recorder::OnA>(&second);

    TestA::RemoveListener<&Recorder::OnOther>(&second);  // never added: changes nothing
    TestA::Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first.other", "second"}));

    TestA::RemoveListener<&Recorder::OnA>(&first);
    calls.clear();
    TestA::Raise();
    // Only the OnA binding of this target is gone; its other method and the other target's OnA
    // still run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first.other", "second"}));
}

TEST_F(EventBusTest, BindingThroughADerivedPointerEqualsTheBaseBinding) {
    struct Derived : Recorder {};
    std::vector<std::string> calls;
    Derived derived;
    derived.name = "d";
    derived.calls = &calls;
    TestA::AddListener<&Recorder::OnA>(&derived);
    // Added through a Derived pointer, removed through a Recorder pointer: both have to come down
    // to the same target, or the entry would stay and run.
    TestA::RemoveListener<&Recorder::OnA>(static_cast<Recorder*>(&derived));

    TestA::Raise();

    EXPECT_TRUE(calls.empty());
}

// A free function has no target to keep its count in, so it lives here and the test sets it back
// to 0 first.
int freeCalls = 0;
void FreeListener(const TestA&) {
    ++freeCalls;
}

TEST_F(EventBusTest, FreeFunctionListenersAddAndRemove) {
    freeCalls = 0;
    TestA::AddListener<&FreeListener>();
    TestA::Raise();
    TestA::RemoveListener<&FreeListener>();
    TestA::Raise();

    EXPECT_EQ(freeCalls, 1);
}

TEST_F(EventBusTest, DeliveryUsesTheListAsItStoodWhenItStarted) {
    std::vector<std::string> calls;
    Recorder late{"late", &calls};
    Recorder removed{"removed", &calls};
    auto editor = [&](const TestA&) {
        calls.push_back("editor");
        TestA::RemoveListener<&Recorder::OnA>(&removed);
        TestA::AddListener<&Recorder::OnA>(&late);
    };
    TestA::AddListener(editor);
    TestA::AddListener<&Recorder::OnA>(&removed);

    TestA::Raise();
    // The delivery under way still reaches "removed" and doesn't reach "late" yet; both edits
    // count from the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "removed"}));

    // Taken out first, or the next raise would run it again and edit the list once more.
    TestA::RemoveListener(editor);
    calls.clear();
    TestA::Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(EventBusTest, ListenerAddedAndRemovedInOneDeliveryNeverRuns) {
    std::vector<std::string> calls;
    Recorder passing{"passing", &calls};
    auto editor = [&](const TestA&) {
        TestA::AddListener<&Recorder::OnA>(&passing);
        TestA::RemoveListener<&Recorder::OnA>(&passing);
    };
    TestA::AddListener(editor);

    TestA::Raise();
    TestA::RemoveListener(editor);
    // A second raise, without the editor, shows that no binding was left for later either.
    TestA::Raise();

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TestA::ListenerCount(), 0u);
}

TEST_F(EventBusTest, FailingListenerReachesTheOutermostRaiserAndLaterRaisesAreDelivered) {
    engine::LogCapture capture;
    DeliveryLog log;
    std::vector<std::string> calls;
    Recorder behind{"behind", &calls};
    bool fail = true;
    auto thrower = [&](const TestB&) {
        if (fail) {
            // Queued before the throw, so that there is an event for the failure to drop.
            TestC::Raise();
            throw std::runtime_error("listener failed");
        }
    };
    auto raiseB = [](const TestA&) { TestB::Raise(); };
    TestA::AddListener(raiseB);
    TestB::AddListener(thrower);
    // Listens to A, not to B. B is delivered only after all of A's listeners have run, so this one
    // is called in both raises, the failing one included.
    TestA::AddListener<&Recorder::OnA>(&behind);

    EXPECT_THROW(TestA::Raise(), std::runtime_error);
    // An event left in the queue would make the next raise look like one from inside a delivery.
    EXPECT_EQ(Cindrel::Internal::EventQueue::Count(), 0u);
    // The chain ends with the failure: what was queued behind it is dropped.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "dropped"));

    fail = false;
    log.entries.clear();
    TestA::Raise();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A", "B", "EP(B)", "EP(A)"}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventBusTest, FailingListenerStopsTheListenersBehindIt) {
    std::vector<std::string> calls;
    Recorder before{"before", &calls};
    Recorder after{"after", &calls};
    auto thrower = [](const TestA&) { throw std::logic_error("broken"); };
    TestA::AddListener<&Recorder::OnA>(&before);
    TestA::AddListener(thrower);
    TestA::AddListener<&Recorder::OnA>(&after);

    EXPECT_THROW(TestA::Raise(), std::logic_error);

    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    // The failure ends the delivery but removes no listener, not even the one that threw.
    EXPECT_EQ(TestA::ListenerCount(), 3u);
}

TEST_F(EventBusTest, RaisingANullEventIsRefused) {
    EXPECT_THROW(TestA::Invoke(nullptr), std::invalid_argument);
    // The null is refused before anything is queued, so the bus stays idle.
    EXPECT_EQ(Cindrel::Internal::EventQueue::Count(), 0u);
}

TEST_F(EventBusTest, ResetClearsListenersAndLast) {
    std::vector<std::string> calls;
    Recorder r{"r", &calls};
    TestA::AddListener<&Recorder::OnA>(&r);
    TestA::Raise();

    Cindrel::ResetEventBusForTests();

    // Last is checked before the next raise, which would set it again.
    EXPECT_EQ(TestA::Last(), nullptr);
    EXPECT_EQ(Cindrel::EventProcessed::Last(), nullptr);
    TestA::Raise();
    // Still the one call from before the reset: the second raise reached no listener.
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
