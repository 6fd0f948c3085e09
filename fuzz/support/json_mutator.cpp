/*
 * Parses a fuzz input as JSON, changes one randomly chosen value and writes the document back into
 * the same buffer. Mutator first walks the whole document to gather pointers to its values and
 * copies of its keys and strings, then edits one value using those and the caller's word list.
 * Inputs that do not parse, results that do not fit and a share of the valid inputs go to
 * libFuzzer's byte mutation instead. The random choices made here derive from the seed that
 * libFuzzer passes in.
 */
#include "fuzz/support/json_mutator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Supplied by the libFuzzer runtime, which has no header for it. It changes data in place and
// returns the new size, at most maxSize.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzing {
namespace {

using Json = nlohmann::ordered_json;

// Good for a single mutation: an edit can move or destroy values that the collected pointers refer
// to, so a second MutateOnce on the same object could follow a dangling one.
class Mutator {
public:
    Mutator(Json& document, unsigned seed, std::span<const std::string_view> known) : random(seed) {
        Collect(document);
        words.assign(known.begin(), known.end());
    }

    void MutateOnce() {
        // The root is collected too, so there is at least one node, and a deeply nested value is
        // as likely to be drawn as a shallow one.
        Json& target = *nodes[Pick(nodes.size())];
        // Five draws in eight reach the default branch and edit according to the value's kind; the
        // first three ignore the kind.
        switch (Pick(8)) {
            case 0:
                target = Scalar();
                break;
            case 1:
                target = Json(*nodes[Pick(nodes.size())]);  // copied first: the source may sit inside target
                break;
            case 2:
                // Wraps the value in an array of one, so 5 becomes [5].
                target = Json::array({Json(target)});
                break;
            default:
                if (target.is_object()) {
                    MutateObject(target);
                } else if (target.is_array()) {
                    MutateArray(target);
                } else {
                    target = Scalar();
                }
        }
    }

private:
    // Depth-first walk. The pointers hold because nothing is inserted or erased while collecting.
    // Repeated texts are kept, which makes a frequent key a more likely draw in Word.
    void Collect(Json& node) {
        nodes.push_back(&node);
        if (node.is_object()) {
            for (auto& [key, value] : node.items()) {
                texts.push_back(key);
                Collect(value);
            }
        } else if (node.is_array()) {
            for (Json& element : node) {
                Collect(element);
            }
        } else if (node.is_string()) {
            texts.push_back(node.get<std::string>());
        }
    }

    // Gives an index below count, or 0 for a count of 0, where count - 1 would wrap around.
    // Callers that index with the result must rule out an empty container first.
    size_t Pick(size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<size_t>(0, count - 1)(random);
    }

    // Draws evenly between the document's own texts and the known words when both exist. With
    // neither, as for the document 5 and an empty word list, it falls back to "x".
    std::string Word() {
        if (!texts.empty() && (words.empty() || Pick(2) == 0)) {
            return texts[Pick(texts.size())];
        }
        return words.empty() ? std::string("x") : std::string(words[Pick(words.size())]);
    }

    Json Scalar() {
        // Values at and just past the limits of integer types: 255 and 256 for eight bits,
        // 2147483647 and 2147483648 for a signed 32-bit integer.
        static const long long integers[] = {
            0, 1, -1, 2, 255, 256, 65536, 2147483647, 2147483648LL, -2147483649LL, 9223372036854775807LL};
        // 3.5e38 is a finite double but exceeds the largest float, and 1e-45 is near the smallest
        // float above zero.
        static const double reals[] = {0.5, -0.0, 1e-45, 3.5e38, 1e300, -1e300, 2147483648.0};
        switch (Pick(9)) {
            case 0:
                return nullptr;
            case 1:
                return Pick(2) == 0;
            case 2:
                return integers[Pick(std::size(integers))];
            case 3:
                // The largest unsigned 64-bit value, which does not fit a long long.
                return 18446744073709551615ULL;
            case 4:
                return reals[Pick(std::size(reals))];
            case 5:
                return Json::array();
            case 6:
                return Json::object();
            case 7: {
                std::string text = Word();
                // The size plus one lets the separator land at the end too: "Arm" has four slots,
                // from "/Arm" to "Arm/". Slots count bytes, so one may split a multi-byte
                // character; the dump in MutateJson has to cope with that.
                text.insert(Pick(text.size() + 1), Pick(2) == 0 ? "/" : "#");
                return text;
            }
            default:
                return Word();
        }
    }

    void MutateObject(Json& object) {
        if (!object.empty() && Pick(3) == 0) {
            auto at = object.begin();
            std::advance(at, static_cast<long>(Pick(object.size())));
            object.erase(at.key());
            return;
        }
        // The value is complete before the key is added, so a copy of this very object holds its
        // state from before the insertion.
        Json value = Pick(2) == 0 ? Scalar() : Json(*nodes[Pick(nodes.size())]);
        // An existing key has its value replaced; a new one goes to the end, since ordered_json
        // keeps insertion order.
        object[Word()] = std::move(value);
    }

    // Removes, duplicates or inserts an element. On an empty array the first two cases do nothing
    // and the document stays as it was.
    void MutateArray(Json& array) {
        switch (Pick(4)) {
            case 0:
                if (!array.empty()) {
                    array.erase(array.begin() + static_cast<long>(Pick(array.size())));
                }
                break;
            case 1:
                if (!array.empty()) {
                    // Copied into a temporary first, as push_back may reallocate the storage that
                    // the source element sits in.
                    array.push_back(Json(array[Pick(array.size())]));
                }
                break;
            case 2:
                array.insert(array.begin() + static_cast<long>(Pick(array.size() + 1)),
                             Json(*nodes[Pick(nodes.size())]));
                break;
            default:
                array.insert(array.begin() + static_cast<long>(Pick(array.size() + 1)), Scalar());
        }
    }

    std::minstd_rand random;
    std::vector<Json*> nodes;
    std::vector<std::string> texts;
    std::vector<std::string_view> words;
};

}  // namespace

size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                  std::span<const std::string_view> words) {
    std::minstd_rand choice(seed);
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    Json document = Json::parse(data, data + size, nullptr, false);
    // A quarter of the valid documents still get byte mutations, so the parser's own error paths
    // keep being tried.
    if (document.is_discarded() || choice() % 4 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    Mutator(document, seed, words).MutateOnce();
    // Either compact or indented by one space. The replace handler substitutes invalid UTF-8,
    // where the default would throw.
    const std::string text =
        document.dump(choice() % 2 == 0 ? -1 : 1, ' ', false, Json::error_handler_t::replace);
    // The buffer still holds the original input here, because the dump went to a separate string.
    if (text.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

std::span<const std::string_view> ContentWords() {
    // Static storage keeps the returned span valid after the call. Field names and fixture paths
    // are repeated here by hand, so a renamed probe field or fixture needs its word changed as
    // well.
    static constexpr std::string_view words[] = {
        // Object, instance, override and scene keys.
        "name", "tag", "layer", "active", "position", "rotation", "scale", "rect", "components", "children",
        "comment", "template", "overrides", "path", "component", "fields", "enabled", "type", "objects",
        // Classes and their fields.
        "$class", "Probe", "DerivedProbe", "ProbeMark", "ProbeAsset", "DerivedProbeAsset", "Transform",
        "RectTransform", "Template", "Probe#1", "number", "precise", "count", "small", "big", "flag", "label",
        "size", "mode", "flat", "offset", "corners", "turn", "tint", "curve", "other", "target", "partner",
        "mark", "asset", "prefab", "numbers", "labels", "sizes", "points", "colours", "items", "partners",
        "assets", "grid", "clamped", "note", "extra", "time", "value", "inTangent", "outTangent", "Big",
        "Average", "Small", "#FF8000", "#FF800080", "#12345", "", ".", "/", "anchorMin", "anchorMax", "pivot",
        "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax",
        // The engine's and the game's own asset classes.
        "AnimatorController", "states", "transitions", "defaultState", "clip", "speed", "amplitude", "loop",
        "from", "to", "trigger", "flagValue", "exitTime", "duration", "canTransitionToSelf", "Any", "Run",
        "Idle", "Dance", "Material", "shader", "color", "colors", "floats", "vectors", "textures", "keywords",
        "queue", "Lit", "_Color", "_MainTex", "SpriteAsset", "image", "border", "FeedbackPlacementData",
        "feedbacks", "feedbackEventType", "vibrationType", "audioClip", "WallHit", "HeavyImpact",
        "FloatVariable", "IntVariable", "StringVariable", "CurveVariable", "DesignSetup", "Value",
        "sprites/button.png", "sprites/back.png", "sounds/coin.wav", "materials/Blue.asset.json",
        // Objects and files of the scratch content.
        "Child", "Arm", "Leaf", "Inner", "Child/Grandchild", "fuzz/input.template.json",
        "fuzz/input.scene.json", "fuzz/input.asset.json", "templates/leaf.template.json",
        "templates/leaf.template.json#Arm", "templates/wrap.template.json", "templates/loop.template.json",
        "templates/broken.template.json", "templates/scene_like.template.json",
        "templates/uses_input_asset.template.json", "templates/uses_input_asset.template.json#Child",
        "fuzz/input.template.json#Child", "assets/plain.asset.json", "assets/derived.asset.json",
        "assets/leaf_part.asset.json", "loops/input_part.asset.json", "assets/to_input.asset.json",
        "assets/broken.asset.json", "assets/nameless.asset.json", "loops/self.asset.json",
        "../outside.asset.json", "/absolute.asset.json"};
    return words;
}

}  // namespace fuzzing
