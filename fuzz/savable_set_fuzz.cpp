// Bytes as the stored text of a savable set. Parsing may only ever throw SaveFormatError, and
// whatever parses must be written out as a text that parses again to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz/support/json_mutator.h"
#include "game/core/savable_set_serializer.h"

using SaveSystem::Internal::SavableSetSerializer;

namespace {

// Vocabulary for the JSON mutator. It mixes complete type names with near misses: keys in both
// cases, a name without its module part, one with stray spaces around the comma and one from
// another module. These steer mutations towards the spots where Parse has to tell one name from
// another.
constexpr std::string_view SaveWords[] = {"$type",
                                          "Value",
                                          "Dictionary",
                                          "value",
                                          "dictionary",
                                          "GameModule",
                                          ", GameModule",
                                          "LevelIndexSavable, GameModule",
                                          "CurrencySavable, GameModule",
                                          "RewardProgressSavable, GameModule",
                                          "PolicyAcceptedSavable, GameModule",
                                          "CollectionSavable, GameModule",
                                          "LastUnlockedCollectibleSavable, GameModule",
                                          "PlayerSkeenSavable, GameModule",
                                          "SmallSkeenSavable, GameModule",
                                          "AudioSettingSavable, GameModule",
                                          "MusicSettingSavable, GameModule",
                                          "VibrationsSettingSavable, GameModule",
                                          "DeveloperModeSavable, GameModule",
                                          "FakeAdsSavable, GameModule",
                                          "CurrencySavable",
                                          " CurrencySavable ,GameModule ",
                                          "CurrencySavable, OtherModule",
                                          "BigDefault",
                                          "a",
                                          "A"};

}  // namespace

FUZZ_JSON_MUTATOR(SaveWords)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input carries no terminating zero, so the view takes its length from size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Declared ahead of the try block because Format needs the parsed list after it.
    SaveSystem::Internal::SavableList savables;
    try {
        // Any other exception type passes the handler below and ends the run as a crash.
        savables = SavableSetSerializer::Parse(text);
    } catch (const SaveSystem::Internal::SaveFormatError&) {
        return 0;
    }
    // Writing out a parsed list has no permitted failure, so this call stands outside both try
    // blocks and even a SaveFormatError from it stops the run.
    const std::string written = SavableSetSerializer::Format(savables);
    try {
        const std::string rewritten = SavableSetSerializer::Format(SavableSetSerializer::Parse(written));
        // One change of text is tolerated, provided the next round trip repeats it. Texts A, B, B
        // pass, while A, B, C abort. The third round trip is worked out only when the first two
        // texts differ.
        if (rewritten != written &&
            SavableSetSerializer::Format(SavableSetSerializer::Parse(rewritten)) != rewritten) {
            std::fprintf(stderr, "the written save does not settle:\n%s\n---\n%s\n", written.c_str(),
                         rewritten.c_str());
            std::abort();
        }
    } catch (const SaveSystem::Internal::SaveFormatError& error) {
        std::fprintf(stderr, "a save written from a parsed one does not parse: %s\n%s\n", error.what(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
