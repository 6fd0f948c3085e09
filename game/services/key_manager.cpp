/*
 * Reads and writes the key store as JSON and looks up its values. ParseKeyStore checks the text
 * and its class name, then lets the engine fill the reflected fields; the codecs here take each
 * field down to its scrambled text, and KeyStoreToText goes the same way back. Both work on
 * scrambled units and never unscramble a value. Keys chooses the store that callers read, while
 * Slot reaches one stored value by name.
 */
#include "game/services/key_manager.h"

#include <utility>

#include "engine/animation/record_codec.h"
#include "engine/core/content_error.h"
#include "engine/platform/application.h"
#include "engine/scene/reflection.h"

using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::SecureAssetString;
using KeyManagement::Internal::UniversalKey;

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Gives 0 to 15 for a digit in either case, so 'b' is 'b' - 'a' + 10 = 11. Any other character
// gives -1, which ReadUnits reports as an error.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes the highest digit first: 0x00e9 is shifted by 12, 8, 4 and 0 and becomes "00e9". The
// fixed width lets ReadUnits split the text without separators.
std::string UnitsToHex(const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * 4);
    for (const char16_t unit : units) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += HexDigits[(unit >> shift) & 0xF];
        }
    }
    return out;
}

}  // namespace

// A scrambled text in an asset: { "savedValue": "<four hexadecimal digits per unit>", "savedKey": n }.
template <>
struct engine::FieldCodec<SecureAssetString> {
    static std::string Name() { return "scrambled text"; }
    static void Read(const nlohmann::json& j, SecureAssetString& value, ReadContext& c) {
        // Fail is relied on not to return, here and below: the code after a check assumes that the
        // check held.
        if (!j.is_object()) {
            c.Fail("expected a scrambled text as { \"savedValue\": ..., \"savedKey\": ... }, found " +
                   std::string(JsonTypeName(j)));
        }
        // Neither member is required. A missing savedValue leaves no units and a missing savedKey
        // leaves 0, so an empty object reads as an empty text.
        std::u16string units;
        int32_t key = 0;
        // The path in the context grows by the member's name while that member is read, so an
        // error points at it, and is put back for the caller afterwards.
        const std::string outer = c.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.field = outer + "." + it.key();
            if (it.key() == "savedValue") {
                units = ReadUnits(it.value(), c);
            } else if (it.key() == "savedKey") {
                FieldCodec<int32_t>::Read(it.value(), key, c);
            } else {
                c.Fail("a scrambled text has no field '" + it.key() + "' (fields: savedValue, savedKey)");
            }
        }
        c.field = outer;
        // This constructor adopts the units as they are; the one for plain text would scramble
        // them a second time.
        value = SecureAssetString(std::move(units), key);
    }
    static void Write(const SecureAssetString& value, nlohmann::json& out) {
        out = nlohmann::json::object();
        out["savedValue"] = UnitsToHex(value.SavedValue());
        out["savedKey"] = value.SavedKey();
    }

private:
    static std::u16string ReadUnits(const nlohmann::json& j, ReadContext& c) {
        if (!j.is_string()) {
            c.Fail("expected the scrambled units as a text of hexadecimal digits, found " +
                   std::string(JsonTypeName(j)));
        }
        const std::string& hex = j.get_ref<const std::string&>();
        // Eight digits make two units and six are refused. An empty text passes and gives no
        // units.
        if (hex.size() % 4 != 0) {
            c.Fail("expected four hexadecimal digits per unit, found " + std::to_string(hex.size()) +
                   " digits");
        }
        std::u16string units;
        units.reserve(hex.size() / 4);
        for (size_t i = 0; i < hex.size(); i += 4) {
            uint32_t unit = 0;
            for (size_t k = 0; k < 4; ++k) {
                const int digit = HexValue(hex[i + k]);
                if (digit < 0) {
                    c.Fail(
                        "expected only hexadecimal digits (0-9, a-f), found another character at position " +
                        std::to_string(i + k));
                }
                // Moves the earlier digits up by four bits: "00e9" runs through 0, 0, 0xe and
                // 0xe9. Four digits fill 16 bits, so the cast to char16_t loses nothing.
                unit = (unit << 4) | static_cast<uint32_t>(digit);
            }
            units += static_cast<char16_t>(unit);
        }
        return units;
    }
};

// A record with one member, whose scrambled text goes through the codec above. Reading and writing
// share the Members list, so the names in the asset cannot drift apart between them.
template <>
struct engine::FieldCodec<UniversalKey> {
    static std::string Name() { return "universal key"; }
    static const std::vector<RecordMember<UniversalKey>>& Members() {
        static const std::vector<RecordMember<UniversalKey>> members = {Member("key", &UniversalKey::key)};
        return members;
    }
    static void Read(const nlohmann::json& j, UniversalKey& value, ReadContext& c) {
        ReadRecord(j, value, c, Members(), "a universal key");
    }
    static void Write(const UniversalKey& value, nlohmann::json& out) { WriteRecord(value, out, Members()); }
};

// The asset calls the two sides androidKey and iOSKey, unlike Slot, which takes "android" and
// "iOS".
template <>
struct engine::FieldCodec<MobileKeyPair> {
    static std::string Name() { return "mobile key pair"; }
    static const std::vector<RecordMember<MobileKeyPair>>& Members() {
        static const std::vector<RecordMember<MobileKeyPair>> members = {
            Member("androidKey", &MobileKeyPair::androidKey), Member("iOSKey", &MobileKeyPair::iOSKey)};
        return members;
    }
    static void Read(const nlohmann::json& j, MobileKeyPair& value, ReadContext& c) {
        ReadRecord(j, value, c, Members(), "a mobile key pair");
    }
    static void Write(const MobileKeyPair& value, nlohmann::json& out) { WriteRecord(value, out, Members()); }
};

namespace KeyManagement {

std::string Internal::MobileKeyPair::Key() const {
    if (!engine::Application::IsMobilePlatform()) {
        return {};
    }
    return engine::Application::Platform() == engine::RuntimePlatform::Android ? androidKey.GetValue()
                                                                               : iOSKey.GetValue();
}

// These names are the members of the asset's JSON, so renaming one changes the format, and
// existing assets have to follow.
void KeyManager::Reflect(engine::TypeBuilder<KeyManager>& type) {
    type.Field("localizationGameSheet", &KeyManager::localizationGameSheet)
        .Field("flurry", &KeyManager::flurry)
        .Field("noAds", &KeyManager::noAds)
        .Field("appLovinSDK", &KeyManager::appLovinSDK)
        .Field("appLovinInterstitial", &KeyManager::appLovinInterstitial)
        .Field("appLovinRewarded", &KeyManager::appLovinRewarded)
        .Field("appsFlyer", &KeyManager::appsFlyer)
        .Field("appStoreAppId", &KeyManager::appStoreAppId);
}

namespace {
// Not owned: a test keeps its store alive until it passes null to OverrideForTesting.
const KeyManager* testStore = nullptr;
}  // namespace

void KeyManager::OverrideForTesting(const KeyManager* store) {
    testStore = store;
}

// A test's store comes before the asset. With neither, callers still get a valid reference, to a
// static store whose values are empty.
const KeyManager& KeyManager::Keys() {
    if (testStore != nullptr) {
        return *testStore;
    }
    if (const KeyManager* store = Instance()) {
        return *store;
    }
    static const KeyManager empty;
    return empty;
}

// These names have to agree with the ones Slot accepts. A new key needs its field in Reflect, its
// names here and a branch in Slot.
std::vector<std::string> KeyManager::SlotNames() {
    return {"localizationGameSheet",
            "flurry.android",
            "flurry.iOS",
            "noAds.android",
            "noAds.iOS",
            "appLovinSDK",
            "appLovinInterstitial.android",
            "appLovinInterstitial.iOS",
            "appLovinRewarded.android",
            "appLovinRewarded.iOS",
            "appsFlyer",
            "appStoreAppId"};
}

SecureAssetString* KeyManager::Slot(std::string_view name) {
    const auto pair = [&](std::string_view field, MobileKeyPair& keys) -> SecureAssetString* {
        // The length is compared first, so that name[field.size()] is in range. For "noAds.iOS"
        // the field takes 5 characters, name[5] is the dot and the side is "iOS". A bare "noAds"
        // or an unknown side gives null.
        if (name.size() > field.size() && name.substr(0, field.size()) == field &&
            name[field.size()] == '.') {
            const std::string_view side = name.substr(field.size() + 1);
            if (side == "android") {
                return &keys.androidKey;
            }
            if (side == "iOS") {
                return &keys.iOSKey;
            }
        }
        return nullptr;
    };
    if (name == "localizationGameSheet") {
        return &localizationGameSheet.key;
    }
    if (name == "appLovinSDK") {
        return &appLovinSDK.key;
    }
    if (name == "appsFlyer") {
        return &appsFlyer.key;
    }
    if (name == "appStoreAppId") {
        return &appStoreAppId.key;
    }
    for (auto [field, keys] : {std::pair<std::string_view, MobileKeyPair*>{"flurry", &flurry},
                               {"noAds", &noAds},
                               {"appLovinInterstitial", &appLovinInterstitial},
                               {"appLovinRewarded", &appLovinRewarded}}) {
        if (SecureAssetString* found = pair(field, *keys)) {
            return found;
        }
    }
    return nullptr;
}

const SecureAssetString* KeyManager::Slot(std::string_view name) const {
    // The other overload finds an address and writes nothing, so casting const away changes
    // nothing, and the result is const again.
    return const_cast<KeyManager*>(this)->Slot(name);
}

std::unique_ptr<KeyManager> ParseKeyStore(std::string_view text, const std::string& file) {
    // Has to come before the registry lookup below, whose result is dereferenced without a check.
    RegisterKeyStoreTypes();
    // The false turns off the parser's exceptions: broken text comes back as a discarded value and
    // is reported as a ContentError with the file's name.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        throw engine::ContentError(file, "", "", "broken JSON");
    }
    // The order matters: contains runs before the indexing, which would insert a missing member
    // into this non-const object.
    if (!data.is_object() || !data.contains("$class") || data["$class"] != KeyManager::StaticClassName) {
        throw engine::ContentError(file, "", "$class",
                                   "a key store names its class: \"$class\": \"KeyManager\"");
    }
    auto store = std::make_unique<KeyManager>();
    engine::ReadContext context;
    context.file = file;
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(KeyManager));
    // "$class" is passed along because it stands in the object but is no reflected field.
    engine::ReadFields(*store, *type, data, context, {"$class"});
    return store;
}

std::string KeyStoreToText(const KeyManager& store) {
    RegisterKeyStoreTypes();
    // The ordered type keeps "$class" first and the fields in registry order; plain json sorts its
    // members by name, as happens inside each value.
    nlohmann::ordered_json out;
    out["$class"] = KeyManager::StaticClassName;
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(KeyManager));
    for (const engine::FieldInfo& field : type->fields) {
        nlohmann::json value;
        field.write(store, value);
        out[field.name] = value;
    }
    return out.dump(2) + "\n";
}

void RegisterKeyStoreTypes() {
    engine::RegisterType<KeyManager>();
}

}  // namespace KeyManagement
