/*
 * Parses a text script into a list of pointer, wait and print commands and plays it back as an
 * engine frame system. ParseInputScript splits each line into words and checks them up front, so
 * playback works from complete commands. StartInputScript stores the list in one static player,
 * and Step, run before each frame, first finishes a release or drag left from an earlier frame and
 * then runs commands until one needs a later frame. Since Step is a plain function, all progress
 * between frames lives in that shared player.
 */
#include "app/input_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/rect_transform.h"

namespace sizeshift {
namespace {

using Kind = ScriptCommand::Kind;

// Reads the whole word as a float, so "12px" fails because strtof stops before the end. With
// percent given, one trailing '%' is cut off and reported there: "50%" gives 50 and true, and "50"
// gives 50 and false. Without it the '%' stays in the text and the word is refused.
bool ParseNumber(const std::string& word, float& value, bool* percent) {
    std::string text = word;
    if (percent != nullptr) {
        *percent = !text.empty() && text.back() == '%';
        if (*percent) {
            text.pop_back();
        }
    }
    // A lone "%" is empty by now and is refused here; strtof would stop at the end of the empty
    // text and pass for a full read.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // The comparison of value with itself is false only for NaN, which strtof accepts as a word
    // and which would slip through the range checks of ReadCommand.
    return end == text.c_str() + text.size() && value == value;
}

// Blanks separate the words of a line; double quotes keep blanks (and "#") inside a word, as in
// click "Canvas/Template Example/Content/Buttons/Add Score", with \" and \\ for a quote and a
// backslash inside them. "#" outside quotes starts a comment. The reason when a quote stays open.
std::optional<std::string> SplitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    // Kept apart from word being empty, so that "" in quotes still counts as a word; ReadCommand
    // can then refuse an empty path by name instead of miscounting the words.
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // A quote may open in the middle of a word and joins what surrounds it: My" "Panel
            // becomes the one word My Panel.
            quoted = true;
            inWord = true;
        } else if (c == '#') {
            break;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word is collected.
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        return "a quote is not closed (write names with blanks as \"Canvas/My Panel/Button\")";
    }
    // The last word has no blank after it when the line or a comment ends it, so it is added here.
    if (inWord) {
        words.push_back(std::move(word));
    }
    return std::nullopt;
}

// For a path command with more words than it takes: a path with blanks that was not quoted.
std::string QuoteHint(const std::vector<std::string>& words) {
    return words.size() > 2 ? "; quote a path whose names have blanks: \"Canvas/My Panel/Button\"" : "";
}

// The playback state that has to survive from one Step to the next. At most one command is in
// progress, so wait and until can share a deadline.
struct Player {
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    // Game time at which the current wait or until ends; negative means that the command has not
    // started its clock yet.
    double waitUntil = -1.0;
    // Calls left for the current frames command; 0 means that it has not started.
    int framesLeft = 0;
    // The button went down, or a drag reached its end, on an earlier step, and the next step lets
    // go.
    bool releasePending = false;
    bool quit = false;
    std::function<void()> showScreens;
    // A drag in progress.
    bool dragging = false;
    // Game time of the press; the pointer's place is worked out from it on each step, so the path
    // does not depend on the frame rate.
    double dragStart = 0.0;
    engine::Vector2 dragFrom{0.0f};
    engine::Vector2 dragTo{0.0f};
    float dragSeconds = 0.0f;
};

// Built on first use and kept for the whole run; StartInputScript resets it by assigning a fresh
// Player.
Player& P() {
    static Player player;
    return player;
}

// Turns the values at first and first + 1 into pixels. Percentages are resolved when the command
// plays, against the screen size of that moment: on a screen 1080 wide, "50%" gives x = 540.
// Callers pass 0 or 2, which keeps both indexes inside the four percent flags.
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

// A missing object and an inactive one both come back as null, so until keeps waiting for either
// and click refuses either.
engine::GameObject* FindActive(const std::string& path) {
    engine::GameObject* object = engine::SceneManager::Active().Find(path);
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

// The position is fed before the button, so the press belongs to the new point and not to where
// the pointer was last.
void Press(engine::Vector2 at) {
    engine::Input::FeedPointerPosition(at);
    engine::Input::FeedPointerButton(0, true);
}

void Release() {
    engine::Input::FeedPointerButton(0, false);
}

// One JSON line on standard output, ending with the frame and the game time as the printed events do.
void PrintPosition(const ScriptCommand& command) {
    engine::GameObject* object = engine::SceneManager::Active().Find(command.path);
    if (object == nullptr) {
        engine::Log::Error("script line " + std::to_string(command.line) + ": no object '" + command.path +
                           "' to print the position of");
        return;
    }
    const engine::Vector3 at = object->GetTransform().Position();
    nlohmann::ordered_json line;
    line["position"] = command.path;
    line["line"] = command.line;
    line["x"] = at.x;
    line["y"] = at.y;
    line["z"] = at.z;
    line["frame"] = engine::Time::FrameCount();
    // Rounded to thousandths, so 1.23456 prints as 1.235.
    line["time"] = std::round(engine::Time::GameTimeAsDouble() * 1000.0) / 1000.0;
    // The replace handler substitutes bytes of the path that are not valid UTF-8; the default
    // handler would throw out of the frame. The flush makes the line available to a reader at
    // once.
    std::cout << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

// A release or a drag begun on an earlier frame; whether it takes this frame.
bool ContinueGesture(Player& p) {
    // The release takes a step of its own, so press and release fall on different frames and the
    // next command starts a frame later still.
    if (p.releasePending) {
        Release();
        p.releasePending = false;
        return true;
    }
    if (p.dragging) {
        // The floor of 0.001 seconds keeps a drag of 0 seconds from dividing by zero; it then
        // reaches its end as soon as a millisecond has passed.
        const double t = (engine::Time::GameTimeAsDouble() - p.dragStart) / std::max(0.001f, p.dragSeconds);
        const float k = static_cast<float>(std::min(1.0, t));
        // For a drag from x 270 to 810 over 0.5 seconds, a step 0.25 seconds after the press has k
        // = 0.5 and feeds x = 540. k is capped at 1, so a long frame still ends exactly on dragTo.
        engine::Input::FeedPointerPosition(p.dragFrom + (p.dragTo - p.dragFrom) * k);
        if (k >= 1.0f) {
            p.dragging = false;
            // The button stays down at the end point for this frame and is let go on the next
            // step.
            p.releasePending = true;
        }
        return true;
    }
    return false;
}

// wait, frames and until: whether the command still holds the script on this frame.
bool StillWaiting(Player& p, const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            // The clock starts when the command is first reached, not when the script starts. With
            // wait 1.5 reached at 10.0, the deadline is 11.5.
            if (p.waitUntil < 0.0) {
                p.waitUntil = engine::Time::GameTimeAsDouble() + command.values[0];
            }
            // The small tolerance lets a game time that rounding left just short of the deadline
            // count as reached, instead of costing one more frame.
            if (engine::Time::GameTimeAsDouble() + 1e-6 < p.waitUntil) {
                return true;
            }
            break;
        case Kind::Frames:
            if (p.framesLeft == 0) {
                // One more than asked, because this same call already counts down. For frames 3
                // the counter goes from 4 to 3, 2 and 1, holding three steps, and at 0 on the
                // fourth the next command runs.
                p.framesLeft = static_cast<int>(command.values[0]) + 1;
            }
            return --p.framesLeft > 0;
        case Kind::Until:
            if (p.waitUntil < 0.0) {
                // No timeout, or one of 0 or less, means 30 seconds of game time.
                p.waitUntil =
                    engine::Time::GameTimeAsDouble() + (command.values[0] > 0 ? command.values[0] : 30.0);
            }
            // The object is looked up before the clock, so one that is already active costs no
            // frame, and one that appears just at the deadline still counts.
            if (FindActive(command.path) == nullptr) {
                if (engine::Time::GameTimeAsDouble() < p.waitUntil) {
                    return true;
                }
                // A timeout is only a warning, and the script goes on with its next command.
                engine::Log::Warning("script line " + std::to_string(command.line) + ": '" + command.path +
                                     "' did not become active in time");
            }
            break;
        default:
            return false;
    }
    // Marks the deadline as unused again; otherwise the next wait or until would take this one's
    // time for its own and end at once.
    p.waitUntil = -1.0;
    return false;
}

// click, tap, drag, press, move and release: feeds this frame's pointer; false when there was
// nothing to click.
bool FeedPointer(Player& p, const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Click: {
            engine::GameObject* object = FindActive(command.path);
            // Only an object laid out by a RectTransform has a screen centre to press, so other
            // objects are refused like missing ones.
            auto* rect = object != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform())
                                           : nullptr;
            if (rect == nullptr) {
                engine::Log::Error("script line " + std::to_string(command.line) + ": no active UI object '" +
                                   command.path + "' to click");
                return false;
            }
            Press(engine::ui::ScreenCenter(*rect));
            // A click or tap only presses now; ContinueGesture lets go on the following step.
            p.releasePending = true;
            return true;
        }
        case Kind::Tap:
            Press(Point(command, 0));
            p.releasePending = true;
            return true;
        case Kind::Drag:
            p.dragFrom = Point(command, 0);
            p.dragTo = Point(command, 2);
            p.dragSeconds = command.values[4];
            p.dragStart = engine::Time::GameTimeAsDouble();
            p.dragging = true;
            // The button goes down at the start point on this frame, and movement begins with the
            // next step.
            Press(p.dragFrom);
            return true;
        case Kind::Press:
            // Leaves the button down with no release pending, so the script holds it across later
            // commands until its own release.
            Press(Point(command, 0));
            return true;
        case Kind::Move:
            engine::Input::FeedPointerPosition(Point(command, 0));
            return true;
        case Kind::Release:
            Release();
            return true;
        default:
            return false;
    }
}

// Runs commands until one has to wait for a later frame.
void Step() {
    Player& p = P();
    // A gesture under way has the frame to itself, so no command is read until the pointer is up
    // again.
    if (ContinueGesture(p)) {
        return;
    }
    // Commands that need no frame run one after another within a single step. Once the commands
    // run out or quit has run, later calls do nothing here.
    while (p.next < p.commands.size() && !p.quit) {
        const ScriptCommand& command = p.commands[p.next];
        switch (command.kind) {
            case Kind::Wait:
            case Kind::Frames:
            case Kind::Until:
                if (StillWaiting(p, command)) {
                    return;
                }
                break;
            case Kind::Click:
            case Kind::Tap:
            case Kind::Drag:
            case Kind::Press:
            case Kind::Move:
            case Kind::Release:
                // Advanced before feeding, because a fed pointer ends the step with a return. A
                // click that found nothing goes straight on to the next command in the same frame.
                ++p.next;
                if (FeedPointer(p, command)) {
                    return;
                }
                continue;
            case Kind::Position:
                PrintPosition(command);
                break;
            case Kind::Screens:
                if (p.showScreens) {
                    p.showScreens();
                }
                break;
            case Kind::Quit:
                p.quit = true;
                // Leaves next where it is, since the quit flag alone stops the loop; whoever runs
                // the game learns of it through InputScriptQuit.
                return;
        }
        ++p.next;
    }
}

}  // namespace

namespace {

// The numbers after the verb, exactly count of them; the first four may be percentages of the
// screen when they are points.
bool ReadNumbers(const std::vector<std::string>& w, size_t count, bool points, ScriptCommand& command) {
    // The count is exact, so a missing number and one too many are both refused; w[0] is the verb.
    if (w.size() != count + 1) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // The fifth number of drag is its seconds and gets no percent flag, so "0.5%" there is an
        // error.
        bool* percent = points && i < 4 ? &command.percent[i] : nullptr;
        if (!ParseNumber(w[i + 1], command.values[i], percent)) {
            return false;
        }
    }
    return true;
}

// One line's words (a verb first) into the command; the reason when they do not make one.
std::optional<std::string> ReadCommand(const std::vector<std::string>& w, ScriptCommand& command) {
    // Needs at least one word, which ParseInputScript ensures by skipping lines without any.
    const std::string& verb = w[0];
    if (verb == "wait") {
        command.kind = Kind::Wait;
        if (!ReadNumbers(w, 1, false, command) || command.values[0] < 0) {
            return "wait takes a number of seconds";
        }
    } else if (verb == "frames") {
        command.kind = Kind::Frames;
        if (!ReadNumbers(w, 1, false, command) || command.values[0] < 1) {
            return "frames takes a whole number of frames";
        }
    } else if (verb == "until") {
        command.kind = Kind::Until;
        // An unquoted path with blanks shows up as extra words: until Canvas/My Panel/Button 5 has
        // four, which is refused with the quoting hint.
        if (w.size() < 2 || w.size() > 3 || w[1].empty() ||
            (w.size() == 3 && !ParseNumber(w[2], command.values[0], nullptr))) {
            return "until takes an object path and an optional timeout in seconds" + QuoteHint(w);
        }
        command.path = w[1];
    } else if (verb == "click") {
        command.kind = Kind::Click;
        if (w.size() != 2 || w[1].empty()) {
            return "click takes the path of a UI object (Canvas/Panel/Button)" + QuoteHint(w);
        }
        command.path = w[1];
    } else if (verb == "tap" || verb == "press" || verb == "move") {
        command.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
        if (!ReadNumbers(w, 2, true, command)) {
            return verb + " takes a point: x y (pixels or NN%)";
        }
    } else if (verb == "drag") {
        command.kind = Kind::Drag;
        if (!ReadNumbers(w, 5, true, command) || command.values[4] < 0) {
            return "drag takes x1 y1 x2 y2 seconds";
        }
    } else if (verb == "position") {
        command.kind = Kind::Position;
        if (w.size() != 2) {
            return "position takes the path of an object";
        }
        command.path = w[1];
    } else if (verb == "release" && w.size() == 1) {
        command.kind = Kind::Release;
    } else if (verb == "screens" && w.size() == 1) {
        command.kind = Kind::Screens;
    } else if (verb == "quit" && w.size() == 1) {
        command.kind = Kind::Quit;
    } else {
        return "unknown command '" + verb + "'";
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first bad line and drops the commands read so far, so a script either plays whole
// or not at all.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text,
                                                           const std::string& fileName, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        std::vector<std::string> w;
        std::optional<std::string> bad = SplitWords(line, w);
        if (!bad && w.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        if (!bad) {
            bad = ReadCommand(w, command);
        }
        if (bad) {
            error = fileName + ":" + std::to_string(number) + ": " + *bad;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

// Replacing the whole player clears a leftover deadline, drag or quit from an earlier script
// before the new commands go in. showScreens may be empty; the screens command then does nothing.
void StartInputScript(std::vector<ScriptCommand> commands, std::function<void()> showScreens) {
    P() = Player{};
    P().commands = std::move(commands);
    P().showScreens = std::move(showScreens);
    engine::Frame::AddSystem(engine::FramePhase::BeforeFrame, "input script", &Step);
}

// Stays true after the quit command until another script is started.
bool InputScriptQuit() {
    return P().quit;
}

}  // namespace sizeshift
