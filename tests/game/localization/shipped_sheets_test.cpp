/*
 * Parses the sheets in the source tree's content folder and checks them as data, without
 * LocalizationManager. The first test compares the languages with each other, taking English as
 * the measure. The other two check that the English texts hold the keys listed here and those of
 * the fail reasons. Together they show that a listed key has a text in the other languages too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.h"
#include "game/core/events/fail_reason.h"
#include "game/localization/localization_parser.h"

namespace {

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

// Collects the distinct {…} parts of a text, braces included. In "Version {0}" the braces are at 8
// and 10, so substr(8, 3) gives "{0}". As a set it ignores order and repeats, so a translation may
// move a placeholder or use it twice.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // An opening brace that is never closed adds nothing.
        if (close != std::string::npos) {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

class ShippedSheets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        languages = LocalizationParser::ParseLanguages();
    }
    std::vector<Language> languages;
};

TEST_F(ShippedSheets, EveryLanguageGivesEveryKeyANaturalTextWithTheSamePlaceholders) {
    // Fatal, because the next lines index the first two languages.
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages[0].Name(), "English");
    EXPECT_EQ(languages[1].Name(), "German");
    const Language& english = languages[0];
    // The loop runs over the English keys, so a key that only another language has goes unnoticed
    // here.
    for (const auto& [key, text] : english.Terms()) {
        // Only the capital first letter and the lack of spaces are checked. The cast is needed
        // because isupper is undefined for negative char values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(key[0])) && key.find(' ') == std::string::npos)
            << "keys are UpperCamelCase: " << key;
        for (const Language& language : languages) {
            const auto found = language.Terms().find(key);
            // Fatal, because the iterator is dereferenced right after.
            ASSERT_NE(found, language.Terms().end()) << language.Name() << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << language.Name() << " has no text for " << key;
            EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << language.Name() << " " << key;
            // The English text decides whether a key holds an array; its translations must then be
            // arrays as well, though their lengths may differ.
            if (text.front() == '[') {
                // With exceptions off, broken JSON gives a discarded value. That is not an array,
                // so the expectation below fails with the language and key named.
                const nlohmann::json parsed = nlohmann::json::parse(found->second, nullptr, false);
                EXPECT_TRUE(parsed.is_array() && !parsed.empty()) << language.Name() << " " << key;
            }
        }
    }
}

TEST_F(ShippedSheets, CoverTheTextsTheScreensAsk) {
    const char* keys[] = {"Play",
                          "LevelFormat",
                          "Collection",
                          "ScoreFormat",
                          "CompletedPctFormat",
                          "LevelComplete",
                          "ClaimX2",
                          "NoThanks",
                          "Continue",
                          "ReviveTitle",
                          "WatchAd",
                          "RevivePayFormat",
                          "RewardTitle",
                          "Claim",
                          "RewardSubtitleLocked",
                          "RewardSubtitleUnlocked",
                          "Settings",
                          "Music",
                          "Sound",
                          "Vibration",
                          "PrivacyPolicy",
                          "TermsOfUse",
                          "PolicyTitle",
                          "PolicyBody",
                          "Accept",
                          "ClearData",
                          "DeveloperLevel",
                          "FakeAds",
                          "VersionFormat",
                          "CollectionSectionCurrency",
                          "CollectionSectionRewardProgress",
                          "UnlockRandomFormat",
                          "UnlockWithAd",
                          "NewSkinUnlocked",
                          "AdNoConnection",
                          "AdNotReady",
                          "RateUsTitle",
                          "RatingStarsFormat",
                          "Later",
                          "FeedbackEmailSubjectFormat",
                          "FeedbackEmailBody",
                          "PraiseMessages"};
    // Only English is searched for these keys; the test above carries each English key over to the
    // other languages.
    ASSERT_FALSE(languages.empty());
    for (const char* key : keys) {
        EXPECT_TRUE(languages[0].Terms().contains(key)) << key;
    }
    EXPECT_EQ(languages[0].Terms().at("CompletedPctFormat"), "{0}%");
    EXPECT_EQ(languages[0].Terms().at("VersionFormat"), "Version {0}");
}

TEST_F(ShippedSheets, NameEveryReasonOfAFailure) {
    ASSERT_FALSE(languages.empty());
    const std::map<FailReason, std::string> english = {{FailReason::TooSmall, "Too small!"},
                                                       {FailReason::TooBig, "Too big!"},
                                                       {FailReason::Fell, "Fell!"},
                                                       {FailReason::CrowdLost, "Crowd lost!"}};
    for (const auto& [reason, text] : english) {
        // The key comes from FailReasonKey, the enum's own mapping, so a reason mapped to a key
        // the sheet lacks fails here.
        const std::string key(FailReasonKey(reason));
        // Fatal, because at() would throw for a missing key and hide which one it was.
        ASSERT_TRUE(languages[0].Terms().contains(key)) << key;
        EXPECT_EQ(languages[0].Terms().at(key), text);
        for (const Language& language : languages) {
            EXPECT_TRUE(language.Terms().contains(key)) << language.Name() << " lacks " << key;
        }
    }
}

}  // namespace
