/*
 * Checks the call order, the removal rule and the raising of Cindrel::Signal. A subscriber is
 * either a target with a member function or a callable object. Subscribers append a text to a
 * vector local to the test, so comparing that vector shows both who ran and in what order.
 */
#include "game/core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name and the argument, so "a" raised with 3 leaves "a3". The vector is not owned and
// has to outlive the counter.
struct Counter {
    std::string name;
    std::vector<std::string>* calls;
    void OnCount(int count) { calls->push_back(name + std::to_string(count)); }
    void OnOther(int count) { calls->push_back(name + ".other" + std::to_string(count)); }
};

TEST(SignalTest, SignalWithoutSubscribersDoesNothing) {
    Cindrel::Signal<> empty;
    empty();
    EXPECT_FALSE(empty.HasSubscribers());
}

TEST(SignalTest, SubscribersRunAtOnceInSubscriptionOrder) {
    std::vector<std::string> calls;
    Counter a{"a", &calls};
    Counter b{"b", &calls};
    Cindrel::Signal<int> changed;
    // b goes in before a, so the result cannot be mistaken for alphabetical or declaration order.
    changed.Add<&Counter::OnCount>(&b);
    changed.Add<&Counter::OnCount>(&a);

    changed(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "a3"}));
}

TEST(SignalTest, RemoveTakesTheLastEntryWithTheSameTargetAndMethod) {
    std::vector<std::string> calls;
    Counter a{"a", &calls};
    Counter b{"b", &calls};
    Cindrel::Signal<int> changed;
    changed.Add<&Counter::OnCount>(&a);
    changed.Add<&Counter::OnOther>(&a);
    changed.Add<&Counter::OnCount>(&b);
    changed.Add<&Counter::OnCount>(&a);

    // The list is a, a.other, b, a, and the last a goes. Taking the first instead would give
    // a.other1, b1, a1.
    changed.Remove<&Counter::OnCount>(&a);
    // Target and method must match together: a has OnOther and b has OnCount, but this pair is not
    // in the list, so nothing is removed.
    changed.Remove<&Counter::OnOther>(&b);  // never added
    changed(1);

    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a.other1", "b1"}));
}

TEST(SignalTest, SubscriberRemovedDuringARaiseStillRunsInIt) {
    std::vector<std::string> calls;
    Counter late{"late", &calls};
    Cindrel::Signal<int> changed;
    auto remover = [&](int) { changed.Remove<&Counter::OnCount>(&late); };
    changed.Add(remover);
    changed.Add<&Counter::OnCount>(&late);

    // The raise works on the subscribers present when it began, so late still gets 1 although
    // remover has just taken it out. With 2 it is gone, and the repeated Remove has no effect.
    changed(1);
    changed(2);

    EXPECT_EQ(calls, (std::vector<std::string>{"late1"}));
}

TEST(SignalTest, NestedRaisesRunOnTheRaisersStack) {
    std::vector<std::string> calls;
    Cindrel::Signal<> outer;
    Cindrel::Signal<> inner;
    auto onInner = [&] { calls.push_back("inner"); };
    auto onOuter = [&] {
        calls.push_back("outer begins");
        inner();
        calls.push_back("outer ends");
    };
    inner.Add(onInner);
    outer.Add(onOuter);

    // The inner raise finishes inside the outer subscriber instead of being queued, so its text
    // lands between the other two.
    outer();

    EXPECT_EQ(calls, (std::vector<std::string>{"outer begins", "inner", "outer ends"}));
}

}  // namespace
