/*
 * Checks how keys are held scrambled, chosen by platform and kept in a store file.
 * SecureAssetString turns UTF-8 into 16-bit units and stores them scrambled, together with the
 * number needed to read them back. MobileKeyPair picks one of two such strings by the current
 * platform, and KeyManager groups them into named slots that can be written as JSON text and
 * parsed again. The tests go up through these layers, from single strings to the shipped store and
 * to stores that must be rejected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "game/services/key_manager.h"
#include "game/services/secure_asset_string.h"

namespace {

using KeyManagement::KeyManager;
using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::SecureAssetString;

class KeyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        KeyManagement::RegisterKeyStoreTypes();
    }
    // The platform is global state and some tests change it, so it is put back after each one.
    void TearDown() override { engine::Application::Reset(); }
};

struct TextCase {
    const char* name;
    std::string text;
    size_t units;
};

class ScramblingTest : public KeyStoreTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ScramblingTest, ScramblingThenReadingGivesTheTextBackUnitForUnit) {
    const TextCase& c = GetParam();
    const SecureAssetString secure(c.text);
    EXPECT_EQ(secure.GetValue(), c.text);
    EXPECT_EQ(std::string(secure), c.text);
    EXPECT_EQ(secure.ToString(), c.text);
    EXPECT_EQ(secure.SavedValue().size(), c.units) << "one stored unit per 16-bit unit of the text";
    // The key lies in the half-open range from 0 up to, but not including, KeyBound.
    EXPECT_GE(secure.SavedKey(), 0);
    EXPECT_LT(secure.SavedKey(), SecureAssetString::KeyBound);

    // Adopting the stored form as it is reads the same text.
    const SecureAssetString adopted(secure.SavedValue(), secure.SavedKey());
    // Units and key together are enough to recover the text, and this constructor must not
    // scramble them a second time.
    EXPECT_EQ(adopted.GetValue(), c.text);
    EXPECT_EQ(adopted.SavedValue(), secure.SavedValue());
}

// The Latin text is seven bytes but five units, the Cjk text six bytes but two units, and the text
// with two characters outside the plane gives 2 + 5 + 2 = 9. The last case passes its length of 5,
// because a plain literal would be cut at the zero byte. The Latin literal is split before its
// final e, which would otherwise be read as part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScramblingTest,
    ::testing::Values(TextCase{"Empty", "", 0}, TextCase{"Ascii", "test-sdk-key-0123456789", 23},
                      TextCase{"Latin",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e",
                               5},
                      TextCase{"Cjk", "\xE5\xB7\xA8\xE4\xBA\xBA", 2},
                      // U+1F996 and U+1F600 lie outside the basic multilingual plane: two units each.
                      TextCase{"OutsideThePlane", "\xF0\x9F\xA6\x96 big \xF0\x9F\x98\x80", 9},
                      TextCase{"ControlAndNul", std::string("a\0b\n\t", 5), 5}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST_F(KeyStoreTest, TheSameTextScramblesDifferentlyInDifferentInstancesAndNeverAsItself) {
    const std::string text = "com.sizeshift.game.noads";
    const std::u16string plain = SecureAssetString::ToUnits(text);
    std::vector<std::u16string> stored;
    int storedInClear = 0;
    for (int i = 0; i < 8; ++i) {
        const SecureAssetString secure(text);
        stored.push_back(secure.SavedValue());
        storedInClear += secure.SavedValue() == plain ? 1 : 0;
    }
    // The key is picked anew for each instance, so single repeats may happen; only eight equal
    // results fail. In the same way, one of the eight may match the plain text.
    EXPECT_NE(std::count(stored.begin(), stored.end(), stored.front()), 8);
    EXPECT_LE(storedInClear, 1);
}

TEST_F(KeyStoreTest, AppendValueExtendsThePlainTextAndScramblesItAfresh) {
    SecureAssetString secure("ab");
    secure.AppendValue("c");
    EXPECT_EQ(secure.GetValue(), "abc");
    EXPECT_EQ(secure.SavedValue().size(), 3u);
    secure.AppendValue("\xF0\x9F\xA6\x96");
    EXPECT_EQ(secure.GetValue(), "abc\xF0\x9F\xA6\x96");
    // The added character is four bytes but two units, so three units become five.
    EXPECT_EQ(secure.SavedValue().size(), 5u);
}

struct BrokenTextCase {
    const char* name;
    std::string utf8;
    std::string read;
};

class BrokenTextTest : public KeyStoreTest, public ::testing::WithParamInterface<BrokenTextCase> {};

TEST_P(BrokenTextTest, MalformedTextBecomesReplacementCharactersInsteadOfFailing) {
    EXPECT_EQ(SecureAssetString(GetParam().utf8).GetValue(), GetParam().read);
}

// Each byte that cannot be decoded becomes one U+FFFD, which is EF BF BD in UTF-8: the stray byte
// gives one, the cut sequence of two bytes two, the overlong form two and the encoded surrogate
// three. Valid letters around them are kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenTextTest,
    ::testing::Values(BrokenTextCase{"StrayByte",
                                     "a\xFF"
                                     "b",
                                     "a\xEF\xBF\xBD"
                                     "b"},
                      BrokenTextCase{"CutSequence", "a\xE5\xB7", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                      BrokenTextCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      BrokenTextCase{"EncodedSurrogate", "\xED\xA0\x80",
                                     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<BrokenTextCase>& param) { return std::string(param.param.name); });

TEST_F(KeyStoreTest, AStoredLoneSurrogateReadsAsAReplacementCharacter) {
    // 0xD83D is the first half of a surrogate pair, and b cannot be its second half. The units are
    // scrambled directly, since malformed UTF-8 would already have been replaced on the way in.
    const std::u16string lone{u'a', static_cast<char16_t>(0xD83D), u'b'};
    // The same key goes to Scramble and to the constructor, because the stored units can be read
    // only with the key that scrambled them.
    const SecureAssetString secure(SecureAssetString::Scramble(lone, 77), 77);
    EXPECT_EQ(secure.GetValue(),
              "a\xEF\xBF\xBD"
              "b");
}

struct PlatformCase {
    engine::RuntimePlatform platform;
    const char* key;
};

class MobileKeyPairTest : public KeyStoreTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(MobileKeyPairTest, APairGivesThePlatformsValueOnMobileAndNothingElsewhere) {
    engine::Application::SetPlatform(GetParam().platform);
    MobileKeyPair pair;
    pair.androidKey = "android-value";
    pair.iOSKey = "iphone-value";
    EXPECT_EQ(pair.Key(), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Platforms, MobileKeyPairTest,
                         ::testing::Values(PlatformCase{engine::RuntimePlatform::LinuxDesktop, ""},
                                           PlatformCase{engine::RuntimePlatform::Android, "android-value"},
                                           PlatformCase{engine::RuntimePlatform::IPhone, "iphone-value"}));

TEST_F(KeyStoreTest, TheShippedStoreHoldsScrambledTestValuesOnlyForMobileAdUnits) {
    // Taken once and used across the platform changes below: a pair looks at the platform when
    // Key() is called, so nothing has to be loaded again.
    const KeyManager& keys = KeyManager::Keys();
    ASSERT_NE(KeyManager::Instance(), nullptr) << "content/KeyManagement holds the key store";
    // Universal keys everywhere; every pair is empty off mobile, so ads end as watched at once.
    EXPECT_FALSE(keys.AppLovinSDK().Key().empty());
    EXPECT_FALSE(keys.AppsFlyer().Key().empty());
    for (const MobileKeyPair* pair :
         {&keys.Flurry(), &keys.NoAds(), &keys.AppLovinInterstitial(), &keys.AppLovinRewarded()}) {
        EXPECT_EQ(pair->Key(), "");
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(keys.AppLovinInterstitial().Key(), "test-interstitial-android");
    EXPECT_EQ(keys.AppLovinRewarded().Key(), "test-rewarded-android");
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    EXPECT_EQ(keys.AppLovinInterstitial().Key(), "test-interstitial-iphone");
    EXPECT_EQ(keys.AppLovinRewarded().Key(), "test-rewarded-iphone");
    EXPECT_FALSE(keys.AppStoreAppId().Key().empty());

    // Nothing in the file reads in clear.
    const std::string file = *engine::AssetDatabase::ReadText(KeyManager::Instance()->Path());
    // Goes through the slots by name, so both sides of a pair are checked whatever the platform
    // is.
    for (const std::string& name : KeyManager::SlotNames()) {
        const std::string value = keys.Slot(name)->GetValue();
        // Has to stop here: an empty value is found in any text, so the next check would fail with
        // a misleading message.
        ASSERT_FALSE(value.empty()) << name;
        EXPECT_EQ(file.find(value), std::string::npos) << name;
        // Test values only: each says so, or is the all-zero app-store id.
        EXPECT_TRUE(value.find("test") != std::string::npos || value.find("TEST") != std::string::npos ||
                    value == "id0000000000")
            << name;
    }
}

TEST_F(KeyStoreTest, AStoreWrittenAsTextReadsBackWithTheSameValues) {
    KeyManager store;
    store.Slot("appLovinSDK")->SetValue("sdk \xF0\x9F\xA6\x96 key");
    store.Slot("appLovinRewarded.iOS")->SetValue("rewarded-iphone");
    store.Slot("appStoreAppId")->SetValue("id123");
    const std::string text = KeyManagement::KeyStoreToText(store);
    EXPECT_EQ(text.find("rewarded-iphone"), std::string::npos);
    const auto read = KeyManagement::ParseKeyStore(text, "KeyManagement/KeyManager.asset.json");
    // Covers the slots left unset as well as the three filled ones. The saved key must survive
    // too, so reading has to adopt the stored form and not scramble the text again.
    for (const std::string& name : KeyManager::SlotNames()) {
        EXPECT_EQ(read->Slot(name)->GetValue(), store.Slot(name)->GetValue()) << name;
        EXPECT_EQ(read->Slot(name)->SavedKey(), store.Slot(name)->SavedKey()) << name;
    }
    // A name outside the known slots gives null. A pair has the sides android and iOS, not phone,
    // and appLovinSDK is a single universal key without sides.
    EXPECT_EQ(read->Slot("flurry.phone"), nullptr);
    EXPECT_EQ(read->Slot("appLovinSDK.android"), nullptr);
}

struct BadStoreCase {
    const char* name;
    std::string text;
    std::string field;    // the field the error names
    std::string problem;  // a fragment of the explanation
};

class BadStoreTest : public KeyStoreTest, public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(BadStoreTest, ABrokenStoreFailsWithAnErrorNamingTheFileAndTheField) {
    const BadStoreCase& c = GetParam();
    try {
        (void)KeyManagement::ParseKeyStore(c.text, "KeyManagement/KeyManager.asset.json");
        // Reached only when parsing accepted the text. An exception of another type is not caught
        // here and fails the test too.
        FAIL() << "no error for " << c.text;
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("KeyManagement/KeyManager.asset.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // This number starts the stored text in the OddDigits and NotHex cases, so those are the
        // two rows where an echoed value would be noticed.
        EXPECT_EQ(message.find("00410042"), std::string::npos) << "stored text is never echoed: " << message;
    }
}

// OddDigits has nine digits, two full units of four and one left over. NotHex has twelve, so its
// length is right and only the letters z can be at fault. 99999999999 is above 2147483647, the
// largest 32-bit int, and the quoted 7 is refused rather than converted. Fields inside a group are
// reported by their dotted path.
INSTANTIATE_TEST_SUITE_P(
    Stores, BadStoreTest,
    ::testing::Values(
        BadStoreCase{"BrokenJson", R"({"$class": "KeyManager", )", "", "broken JSON"},
        BadStoreCase{"WrongClass", R"({"$class": "DesignSetup"})", "$class", "KeyManager"},
        BadStoreCase{"UnknownField", R"({"$class": "KeyManager", "adMob": {}})", "adMob", "has no field"},
        BadStoreCase{"UnknownPairSide", R"({"$class": "KeyManager", "flurry": {"windowsKey": {}}})",
                     "flurry.windowsKey", "no field"},
        BadStoreCase{"OddDigits",
                     R"({"$class": "KeyManager", "appsFlyer": {"key": {"savedValue": "00410042f"}}})",
                     "appsFlyer.key.savedValue", "four hexadecimal digits per unit"},
        BadStoreCase{"NotHex",
                     R"({"$class": "KeyManager", "appsFlyer": {"key": {"savedValue": "00410042zz00"}}})",
                     "appsFlyer.key.savedValue", "only hexadecimal digits"},
        BadStoreCase{"KeyNotANumber", R"({"$class": "KeyManager", "appsFlyer": {"key": {"savedKey": "7"}}})",
                     "appsFlyer.key.savedKey", "whole number"},
        BadStoreCase{"KeyTooLarge",
                     R"({"$class": "KeyManager", "appsFlyer": {"key": {"savedKey": 99999999999}}})",
                     "appsFlyer.key.savedKey", "whole number"},
        BadStoreCase{"ValueNotText",
                     R"({"$class": "KeyManager", "appLovinSDK": {"key": {"savedValue": 12}}})",
                     "appLovinSDK.key.savedValue", "hexadecimal"},
        BadStoreCase{"KeyNotAnObject", R"({"$class": "KeyManager", "appLovinSDK": "plain-key"})",
                     "appLovinSDK", "universal key"}),
    [](const ::testing::TestParamInfo<BadStoreCase>& param) { return std::string(param.param.name); });

}  // namespace
