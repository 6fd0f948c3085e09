/*
 * Checks the typed reads and writes of Prefs and the PrefsChanged event. Values are written
 * through Prefs and read back, with defaults chosen so that a stored value can be told from an
 * absent one. Deletions raise the event, while writes and Save do not.
 */
#include "game/core/prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine/platform/preference_store.h"
#include "game/core/events/save_events.h"

namespace {

using PrefsTest = CoreFixture;

TEST_F(PrefsTest, GetBoolIsTrueOnlyForAStoredOne) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // The default applies to an absent key alone: a stored 2 or -1 reads as false even when the
    // default is true.
    const Case cases[] = {
        {"one", 1, false, true},
        {"zero", 0, true, false},
        {"two", 2, true, false},
        {"minus one", -1, true, false},
        {"absent, default true", std::nullopt, true, true},
        {"absent, default false", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the value of the previous row, without which the absent cases would find a stored
        // number.
        engine::PreferenceStore::DeleteAll();
        if (c.stored) {
            Prefs::SetInt("Flag", *c.stored);
        }
        EXPECT_EQ(Prefs::GetBool("Flag", c.defaultValue), c.expected);
    }
}

TEST_F(PrefsTest, SetBoolStoresOneOrZero) {
    Prefs::SetBool("On", true);
    Prefs::SetBool("Off", false);

    EXPECT_EQ(Prefs::GetInt("On"), 1);
    // The default of 7 proves that false was stored as 0 and not left out.
    EXPECT_EQ(Prefs::GetInt("Off", 7), 0);
}

TEST_F(PrefsTest, AbsentKeysReadAsTheirDefaults) {
    EXPECT_EQ(Prefs::GetInt("Missing"), 0);
    EXPECT_EQ(Prefs::GetInt("Missing", 4), 4);
    EXPECT_EQ(Prefs::GetFloat("Missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("Missing"), "");
    EXPECT_EQ(Prefs::GetString("Missing", "x"), "x");
}

TEST_F(PrefsTest, OnlyDeletionsAnnounceAChange) {
    int announced = 0;
    auto count = [&](const PrefsChanged&) { ++announced; };
    PrefsChanged::AddListener(count);

    Prefs::SetInt("Rated", 1);
    Prefs::SetString("LastSession", "12/17/2026 18:26:00");
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::Save();
    EXPECT_EQ(announced, 0);

    Prefs::Delete("Rated");
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(Prefs::HasKey("Rated"));

    // Deleting a key that does not exist is announced too, so listeners cannot take the event as
    // proof that a value changed.
    Prefs::Delete("NeverStored");
    EXPECT_EQ(announced, 2);

    Prefs::DeleteAll();
    EXPECT_EQ(announced, 3);
    EXPECT_FALSE(Prefs::HasKey("LastSession"));
    // The lambda refers to a local counter, so it has to leave the bus before the test returns.
    PrefsChanged::RemoveListener(count);
}

}  // namespace
