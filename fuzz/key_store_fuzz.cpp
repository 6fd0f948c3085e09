// Bytes as the key-store asset, read twice: by the key tool's parser, and as the game loads it (the
// content database's search for the one KeyManager asset, then every key asked for). Bad text fails
// with a ContentError only; a store that reads must write out as a text that reads back to the same
// scrambled values, and every value must come out as UTF-8 that survives the trip through 16-bit
// units unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/scratch_content.h"
#include "game/services/key_manager.h"

namespace {

using KeyManagement::Internal::SecureAssetString;

// Words for the JSON mutator. Random bytes would seldom spell names such as savedValue, so most
// inputs would be unlikely to get as far as the values behind them.
constexpr std::string_view KeyStoreWords[] = {"$class",
                                              "KeyManager",
                                              "localizationGameSheet",
                                              "flurry",
                                              "noAds",
                                              "appLovinSDK",
                                              "appLovinInterstitial",
                                              "appLovinRewarded",
                                              "appsFlyer",
                                              "appStoreAppId",
                                              "key",
                                              "androidKey",
                                              "iOSKey",
                                              "savedValue",
                                              "savedKey",
                                              "b7c5",
                                              "d800",
                                              "dc00",
                                              "ffff",
                                              "0000",
                                              "48a1b7c5",
                                              "16777215",
                                              "-1"};

// Aborting makes libFuzzer report the current input as a failure. Since this never returns, code
// after a failed check can rely on the condition, as the uses of first and second below do.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

FUZZ_JSON_MUTATOR(KeyStoreWords)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    KeyManagement::RegisterKeyStoreTypes();
    return 0;
}

namespace {

constexpr const char* GameKeyStore = "KeyManagement/KeyManager.asset.json";

// What the game's services ask of the store: each key, after finding the store by its class.
void LoadAsTheGameDoes(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(GameKeyStore, data, size);
    const KeyManagement::KeyManager* store = nullptr;
    try {
        store = KeyManagement::KeyManager::Instance();
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
        return;
    }
    if (store == nullptr) {
        return;
    }
    for (const std::string& name : KeyManagement::KeyManager::SlotNames()) {
        const SecureAssetString* slot = store->Slot(name);
        if (slot == nullptr) {
            Fail("the loaded key store has no slot '" + name + "'");
        }
        (void)slot->GetValue();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadAsTheGameDoes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<KeyManagement::KeyManager> store;
    try {
        store = KeyManagement::ParseKeyStore(text, "fuzz.asset.json");
    } catch (const engine::ContentError&) {
        return 0;
    }
    std::unique_ptr<KeyManagement::KeyManager> again;
    try {
        again = KeyManagement::ParseKeyStore(KeyManagement::KeyStoreToText(*store), "again.asset.json");
    } catch (const engine::ContentError& error) {
        Fail(std::string("a written key store does not read: ") + error.what());
    }
    for (const std::string& name : KeyManagement::KeyManager::SlotNames()) {
        const SecureAssetString* first = store->Slot(name);
        const SecureAssetString* second = again->Slot(name);
        if (first == nullptr || second == nullptr) {
            Fail("the key store has no slot '" + name + "'");
        }
        if (first->SavedValue() != second->SavedValue() || first->SavedKey() != second->SavedKey()) {
            Fail("the slot '" + name + "' does not read back as written");
        }
        const std::string value = first->GetValue();
        if (SecureAssetString::FromUnits(SecureAssetString::ToUnits(value)) != value) {
            Fail("the value of '" + name + "' changes on a trip through 16-bit units");
        }
    }
    return 0;
}
