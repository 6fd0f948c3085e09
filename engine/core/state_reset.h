#pragma once
// Process-wide state (registries, queues, clocks) outlives scenes by design. Each module that
// keeps some registers how to reset it; test fixtures reset everything between tests.

#include <functional>
#include <string>

namespace engine {

class StateReset {
public:
    static void Add(const std::string& name, std::function<void()> reset);
    static void RunAll();
};

}  // namespace engine
