// Deliveries per second of the event bus, side by side with a plain queue of std::function.
// A delivery is one event handed to its class's listener list; every raise also delivers its
// EventProcessed, which counts as a delivery of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "game/core/event.h"

// Every heap allocation of the program is counted, so a benchmark can report its allocations per raise.
namespace {
// Times raising an event through the bus and through a plain queue in three matching shapes: one
// listener, a chain in which one delivery causes the next, and many listeners. Each bus benchmark
// resets the bus, registers listeners that live in its locals, raises in the timed loop and resets
// again before those locals die. The plain versions hand closures to PlainQueue instead. The
// replaced operator new bumps this count, and the one-listener bus benchmark reads it as a
// difference.
long long heapAllocations = 0;
}  // namespace

// The replaced operators pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++heapAllocations;
    // malloc(0) may return null, which would look like a failed allocation here, so a size of zero
    // asks for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
// The sized form must be replaced too, so that blocks from malloc reach free whichever form the
// compiler calls; free needs no size.
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

class Ping final : public Cindrel::Event<Ping> {
public:
    static constexpr std::string_view TypeName = "Ping";
    explicit Ping(int value) : Value(value) {}
    const int Value;
    static void ListFields(const Ping& e, Cindrel::EventFields& fields) { fields.Add("Value", e.Value); }
};

struct Sink {
    long long total = 0;
    void OnPing(const Ping& e) { total += e.Value; }
};

// Raises the next Ping from inside the delivery until the chain is as long as asked.
struct Relay {
    // At 0 a Ping with value 1 raises nothing further.
    int length = 0;
    long long total = 0;
    void OnPing(const Ping& e) {
        total += e.Value;
        // With length 8, Raise(1) leads to values 2 to 8 and stops there, so one iteration makes 8
        // Pings and adds 36 to total.
        if (e.Value < length) {
            Ping::Raise(e.Value + 1);
        }
    }
};

// kIsRate divides the product by the elapsed time. A chain of 64 passes 128 per iteration, so 1000
// iterations count as 128000 deliveries.
void SetRate(benchmark::State& state, double deliveriesPerIteration) {
    state.counters["deliveries_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * deliveriesPerIteration, benchmark::Counter::kIsRate);
}

void BM_BusRaiseFromOutsideOneListener(benchmark::State& state) {
    Cindrel::ResetEventBusForTests();
    Sink sink;
    Ping::AddListener<&Sink::OnPing>(&sink);
    Ping::Raise(1);  // the steady state: the class's state made, Last holding an event
    // Read after the first raise, so that setup and first-use allocations stay out of the
    // difference.
    const long long allocationsBefore = heapAllocations;
    for (auto _ : state) {
        Ping::Raise(1);
    }
    // Taken before the counters are filled in, since storing those may allocate as well.
    const long long allocations = heapAllocations - allocationsBefore;
    benchmark::DoNotOptimize(sink.total);
    SetRate(state, 2.0);
    state.counters["heap_allocations_per_raise"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Must run while sink is still alive, because the bus was given its address.
    Cindrel::ResetEventBusForTests();
}
BENCHMARK(BM_BusRaiseFromOutsideOneListener);

void BM_BusChainOfRaises(benchmark::State& state) {
    Cindrel::ResetEventBusForTests();
    Relay relay;
    relay.length = static_cast<int>(state.range(0));
    Ping::AddListener<&Relay::OnPing>(&relay);
    for (auto _ : state) {
        Ping::Raise(1);
    }
    benchmark::DoNotOptimize(relay.total);
    SetRate(state, 2.0 * static_cast<double>(relay.length));
    Cindrel::ResetEventBusForTests();
}
BENCHMARK(BM_BusChainOfRaises)->Arg(8)->Arg(64);

void BM_BusManyListeners(benchmark::State& state) {
    Cindrel::ResetEventBusForTests();
    // Sized once before any address is handed out; growing the vector later would move the sinks
    // away from the registered pointers.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& sink : sinks) {
        Ping::AddListener<&Sink::OnPing>(&sink);
    }
    for (auto _ : state) {
        Ping::Raise(1);
    }
    benchmark::DoNotOptimize(sinks.front().total);
    // Still 2 with 256 listeners, since a delivery is one event for the whole list; the calls
    // themselves go into the counter below.
    SetRate(state, 2.0);
    state.counters["listener_calls_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(sinks.size()),
                           benchmark::Counter::kIsRate);
    Cindrel::ResetEventBusForTests();
}
BENCHMARK(BM_BusManyListeners)->Arg(16)->Arg(256);

// The baseline: the same shared event, queued as a std::function and called from a plain deque.
struct PlainEvent {
    int value;
};

class PlainQueue {
public:
    void Queue(std::function<void()> delivery) {
        pending.push_back(std::move(delivery));
        // A size of 1 means the queue was empty, so this call drains it. A Queue call made from
        // inside a delivery finds the running entry still at the front, sees at least 2 and
        // returns after appending; the outer loop gets to it later. Chains thus run in order
        // without deepening the stack.
        if (pending.size() == 1) {
            while (!pending.empty()) {
                pending.front()();
                // Popped only after the call, which keeps the running closure alive and marks the
                // queue as busy. Appending to a deque leaves references to its elements valid, so
                // nested calls do not disturb it.
                pending.pop_front();
            }
        }
    }

private:
    std::deque<std::function<void()>> pending;
};

void BM_PlainQueueRaiseFromOutsideOneListener(benchmark::State& state) {
    PlainQueue queue;
    long long total = 0;
    std::function<void(const PlainEvent&)> listener = [&total](const PlainEvent& e) { total += e.value; };
    for (auto _ : state) {
        auto event = std::make_shared<const PlainEvent>(PlainEvent{1});
        // The closure shares ownership of the event until it is popped. The listener can be
        // captured by reference because Queue drains before it returns.
        queue.Queue([&listener, event] { listener(*event); });
    }
    benchmark::DoNotOptimize(total);
    SetRate(state, 1.0);
}
BENCHMARK(BM_PlainQueueRaiseFromOutsideOneListener);

void BM_PlainQueueChainOfRaises(benchmark::State& state) {
    PlainQueue queue;
    const int length = static_cast<int>(state.range(0));
    long long total = 0;
    // Declared before it is assigned, because the lambda passes a reference to this same variable
    // on to the next delivery.
    std::function<void(const PlainEvent&)> listener;
    listener = [&](const PlainEvent& e) {
        total += e.value;
        if (e.value < length) {
            auto next = std::make_shared<const PlainEvent>(PlainEvent{e.value + 1});
            queue.Queue([&listener, next] { listener(*next); });
        }
    };
    for (auto _ : state) {
        auto event = std::make_shared<const PlainEvent>(PlainEvent{1});
        queue.Queue([&listener, event] { listener(*event); });
    }
    benchmark::DoNotOptimize(total);
    // One delivery per link, without the doubling of the bus version, as nothing here follows an
    // event with a second one.
    SetRate(state, static_cast<double>(length));
}
BENCHMARK(BM_PlainQueueChainOfRaises)->Arg(8)->Arg(64);

void BM_PlainQueueManyListeners(benchmark::State& state) {
    PlainQueue queue;
    long long total = 0;
    // Fills the vector with copies of one lambda, which all add to the same total.
    std::vector<std::function<void(const PlainEvent&)>> listeners(
        static_cast<size_t>(state.range(0)), [&total](const PlainEvent& e) { total += e.value; });
    for (auto _ : state) {
        auto event = std::make_shared<const PlainEvent>(PlainEvent{1});
        queue.Queue([&listeners, event] {
            for (const auto& listener : listeners) {
                listener(*event);
            }
        });
    }
    benchmark::DoNotOptimize(total);
    SetRate(state, 1.0);
    state.counters["listener_calls_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(listeners.size()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainQueueManyListeners)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
