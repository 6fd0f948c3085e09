#include "app/input_script.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/rect_transform.h"

namespace sizeshift {
namespace {

using Kind = ScriptCommand::Kind;

bool ParseNumber(const std::string& word, float& value, bool* percent) {
    std::string text = word;
    if (percent != nullptr) {
        *percent = !text.empty() && text.back() == '%';
        if (*percent) {
            text.pop_back();
        }
    }
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && value == value;
}

struct Player {
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    double waitUntil = -1.0;
    int framesLeft = 0;
    bool releasePending = false;
    bool quit = false;
    std::function<void()> showScreens;
    // A drag in progress.
    bool dragging = false;
    double dragStart = 0.0;
    engine::Vector2 dragFrom{0.0f};
    engine::Vector2 dragTo{0.0f};
    float dragSeconds = 0.0f;
};

Player& P() {
    static Player player;
    return player;
}

engine::Vector2 Point(const ScriptCommand& command, int first) {
    float x = command.values[first];
    float y = command.values[first + 1];
    if (command.percent[first]) {
        x = x / 100.0f * static_cast<float>(engine::Screen::Width());
    }
    if (command.percent[first + 1]) {
        y = y / 100.0f * static_cast<float>(engine::Screen::Height());
    }
    return {x, y};
}

engine::GameObject* FindActive(const std::string& path) {
    engine::GameObject* object = engine::SceneManager::Active().Find(path);
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

void Press(engine::Vector2 at) {
    engine::Input::FeedPointerPosition(at);
    engine::Input::FeedPointerButton(0, true);
}

void Release() { engine::Input::FeedPointerButton(0, false); }

// Runs commands until one has to wait for a later frame.
void Step() {
    Player& p = P();
    if (p.releasePending) {
        Release();
        p.releasePending = false;
        return;
    }
    if (p.dragging) {
        const double t = (engine::Time::GameTimeAsDouble() - p.dragStart) / std::max(0.001f, p.dragSeconds);
        const float k = static_cast<float>(std::min(1.0, t));
        engine::Input::FeedPointerPosition(p.dragFrom + (p.dragTo - p.dragFrom) * k);
        if (k >= 1.0f) {
            p.dragging = false;
            p.releasePending = true;
        }
        return;
    }
    while (p.next < p.commands.size() && !p.quit) {
        const ScriptCommand& command = p.commands[p.next];
        switch (command.kind) {
            case Kind::Wait:
                if (p.waitUntil < 0.0) {
                    p.waitUntil = engine::Time::GameTimeAsDouble() + command.values[0];
                }
                if (engine::Time::GameTimeAsDouble() + 1e-6 < p.waitUntil) {
                    return;
                }
                p.waitUntil = -1.0;
                break;
            case Kind::Frames:
                if (p.framesLeft == 0) {
                    p.framesLeft = static_cast<int>(command.values[0]) + 1;
                }
                if (--p.framesLeft > 0) {
                    return;
                }
                break;
            case Kind::Until:
                if (p.waitUntil < 0.0) {
                    p.waitUntil = engine::Time::GameTimeAsDouble() + (command.values[0] > 0 ? command.values[0] : 30.0);
                }
                if (FindActive(command.path) == nullptr) {
                    if (engine::Time::GameTimeAsDouble() < p.waitUntil) {
                        return;
                    }
                    engine::Log::Warning("script line " + std::to_string(command.line) + ": '" + command.path +
                                         "' did not become active in time");
                }
                p.waitUntil = -1.0;
                break;
            case Kind::Click: {
                engine::GameObject* object = FindActive(command.path);
                auto* rect = object != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform()) : nullptr;
                ++p.next;
                if (rect == nullptr) {
                    engine::Log::Error("script line " + std::to_string(command.line) + ": no active UI object '" +
                                       command.path + "' to click");
                    continue;
                }
                Press(engine::ui::ScreenCenter(*rect));
                p.releasePending = true;
                return;
            }
            case Kind::Tap:
                ++p.next;
                Press(Point(command, 0));
                p.releasePending = true;
                return;
            case Kind::Drag:
                ++p.next;
                p.dragFrom = Point(command, 0);
                p.dragTo = Point(command, 2);
                p.dragSeconds = command.values[4];
                p.dragStart = engine::Time::GameTimeAsDouble();
                p.dragging = true;
                Press(p.dragFrom);
                return;
            case Kind::Press:
                ++p.next;
                Press(Point(command, 0));
                return;
            case Kind::Move:
                ++p.next;
                engine::Input::FeedPointerPosition(Point(command, 0));
                return;
            case Kind::Release:
                ++p.next;
                Release();
                return;
            case Kind::Screens:
                if (p.showScreens) {
                    p.showScreens();
                }
                break;
            case Kind::Quit:
                p.quit = true;
                return;
        }
        ++p.next;
    }
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        auto fail = [&](const std::string& reason) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        };
        auto numbers = [&](size_t count, bool points) {
            if (w.size() != count + 1) {
                return false;
            }
            for (size_t i = 0; i < count; ++i) {
                bool* percent = points && i < 4 ? &command.percent[i] : nullptr;
                if (!ParseNumber(w[i + 1], command.values[i], percent)) {
                    return false;
                }
            }
            return true;
        };
        const std::string& verb = w[0];
        if (verb == "wait") {
            command.kind = Kind::Wait;
            if (!numbers(1, false) || command.values[0] < 0) {
                return fail("wait takes a number of seconds");
            }
        } else if (verb == "frames") {
            command.kind = Kind::Frames;
            if (!numbers(1, false) || command.values[0] < 1) {
                return fail("frames takes a whole number of frames");
            }
        } else if (verb == "until") {
            command.kind = Kind::Until;
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !ParseNumber(w[2], command.values[0], nullptr))) {
                return fail("until takes an object path and an optional timeout in seconds");
            }
            command.path = w[1];
        } else if (verb == "click") {
            command.kind = Kind::Click;
            if (w.size() != 2) {
                return fail("click takes the path of a UI object (Canvas/Panel/Button)");
            }
            command.path = w[1];
        } else if (verb == "tap" || verb == "press" || verb == "move") {
            command.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
            if (!numbers(2, true)) {
                return fail(verb + " takes a point: x y (pixels or NN%)");
            }
        } else if (verb == "drag") {
            command.kind = Kind::Drag;
            if (!numbers(5, true) || command.values[4] < 0) {
                return fail("drag takes x1 y1 x2 y2 seconds");
            }
        } else if (verb == "release" && w.size() == 1) {
            command.kind = Kind::Release;
        } else if (verb == "screens" && w.size() == 1) {
            command.kind = Kind::Screens;
        } else if (verb == "quit" && w.size() == 1) {
            command.kind = Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

void StartInputScript(std::vector<ScriptCommand> commands, std::function<void()> showScreens) {
    P() = Player{};
    P().commands = std::move(commands);
    P().showScreens = std::move(showScreens);
    engine::Frame::AddSystem(engine::FramePhase::BeforeFrame, "input script", &Step);
}

bool InputScriptQuit() { return P().quit; }

}  // namespace sizeshift
