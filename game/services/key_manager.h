#pragma once
// The key store: every identifier of an outside service (SDK keys, ad units, the store product,
// the app-store id) in one design asset, per platform where they differ, each held scrambled and
// unscrambled only when read. An empty value switches its service off. Keys are never logged.
//
//   KeyManager::Keys().AppLovinSDK().Key()   // "" when the store or the value is absent

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/asset_singleton.h"
#include "game/services/secure_asset_string.h"

namespace KeyManagement {

namespace Internal {

// One value for every platform.
class UniversalKey {
public:
    SecureAssetString key;

    [[nodiscard]] std::string Key() const { return key.GetValue(); }
};

// One value per mobile platform: Android's on Android, the iPhone's on other mobile platforms,
// and the empty string off mobile.
class MobileKeyPair {
public:
    SecureAssetString androidKey;
    SecureAssetString iOSKey;

    [[nodiscard]] std::string Key() const;
};

}  // namespace Internal

class KeyManager : public AssetSingleton<KeyManager> {
    ENGINE_ASSET(KeyManager)
public:
    // Where the asset is kept; the lookup searches the whole content folder.
    static constexpr const char* ResourcesFolder = "KeyManagement";

    // The one key-store asset, or an empty store when the content has none. Throws
    // std::logic_error while there are two.
    [[nodiscard]] static const KeyManager& Keys();
    // Tests only: Keys() returns this store until it is called again with null.
    static void OverrideForTesting(const KeyManager* store);

    [[nodiscard]] const Internal::UniversalKey& LocalizationGameSheet() const {
        return localizationGameSheet;
    }
    [[nodiscard]] const Internal::MobileKeyPair& Flurry() const { return flurry; }
    [[nodiscard]] const Internal::MobileKeyPair& NoAds() const { return noAds; }
    [[nodiscard]] const Internal::UniversalKey& AppLovinSDK() const { return appLovinSDK; }
    [[nodiscard]] const Internal::MobileKeyPair& AppLovinInterstitial() const { return appLovinInterstitial; }
    [[nodiscard]] const Internal::MobileKeyPair& AppLovinRewarded() const { return appLovinRewarded; }
    [[nodiscard]] const Internal::UniversalKey& AppsFlyer() const { return appsFlyer; }
    [[nodiscard]] const Internal::UniversalKey& AppStoreAppId() const { return appStoreAppId; }

    // The stored values by name, for the tool that fills the asset: a universal key by its field
    // ("appLovinSDK"), one side of a pair as "<field>.android" or "<field>.iOS". Null for an
    // unknown name.
    [[nodiscard]] static std::vector<std::string> SlotNames();
    [[nodiscard]] Internal::SecureAssetString* Slot(std::string_view name);
    [[nodiscard]] const Internal::SecureAssetString* Slot(std::string_view name) const;

private:
    Internal::UniversalKey localizationGameSheet;
    Internal::MobileKeyPair flurry;
    Internal::MobileKeyPair noAds;
    Internal::UniversalKey appLovinSDK;
    Internal::MobileKeyPair appLovinInterstitial;
    Internal::MobileKeyPair appLovinRewarded;
    Internal::UniversalKey appsFlyer;
    Internal::UniversalKey appStoreAppId;
};

// Reads the text of a key-store asset. Bad text throws engine::ContentError naming the file and
// the field; nothing of it is ever shown as a value.
[[nodiscard]] std::unique_ptr<KeyManager> ParseKeyStore(std::string_view text, const std::string& file);
// The asset's text for a store, as the tool writes it.
[[nodiscard]] std::string KeyStoreToText(const KeyManager& store);

// Registers KeyManager with the engine's registry (also done by RegisterServicesTypes).
void RegisterKeyStoreTypes();

}  // namespace KeyManagement
