#pragma once
// The whole game headless, as the executable runs it: the real main scene, a preference store on
// disk in a folder of the test's own, fixed frames of 1/60 s, the delivered bus events recorded as
// the JSON lines --print-events writes, and the autoplay bot when a test wants it.

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameplay/autoplay/autoplay.h"

namespace scenario {

struct Launch {
    // Sets the saved level index before the scene loads, like --level.
    std::optional<int> level;
    std::optional<autoplay::Settings> bot;
};

class Session {
public:
    // The store and the log live in dataDir; nothing else is written.
    explicit Session(std::filesystem::path dataDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Loads the main scene as a launch of the game does; false (with the reason) on bad content.
    [[nodiscard]] bool Start(const Launch& launch, std::string* error = nullptr);
    // Ends the run as the executable does: the bot stops, the scene goes and the store is saved.
    void Stop();

    void Frames(int count);
    // Runs until done() holds or the game seconds pass; false when they passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    // Every delivered event of the class, in order; and how many events of the class came before
    // the given one in the delivery order (its position), or -1 when none was delivered.
    [[nodiscard]] std::vector<nlohmann::json> Delivered(std::string_view name) const;
    [[nodiscard]] int PositionOf(std::string_view name, int occurrence = 0) const;
    [[nodiscard]] const std::vector<nlohmann::json>& All() const;

private:
    void Parse() const;

    std::filesystem::path dataDir;
    bool running = false;
    std::ostringstream printed;
    mutable std::vector<nlohmann::json> events;
    mutable size_t parsedUpTo = 0;
};

// A fresh folder under the system's temporary folder, removed again by the caller's fixture.
[[nodiscard]] std::filesystem::path FreshDataDir(const std::string& name);

}  // namespace scenario
