#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "sdk/ad_mediation/stand_in.h"

namespace {

using sdk::AdMediationStandIn;

// The fault switches a soak run sets in the environment, and what the stand-in makes of them.
struct EnvironmentCase {
    const char* name;
    const char* fill;                   // null: unset
    const char* offline;                // null: unset
    std::optional<float> expectedFill;  // empty: the default
    bool expectedOffline;
    bool warns;
};

class StandInEnvironment : public testing::TestWithParam<EnvironmentCase> {
protected:
    // The variables go before Reset, which would otherwise read them again and carry this case's
    // settings into the next test.
    void TearDown() override {
        unsetenv("SIZESHIFT_ADS_FILL");
        unsetenv("SIZESHIFT_OFFLINE");
        AdMediationStandIn::Reset();
    }

    static void Set(const char* name, const char* value) {
        // setenv needs a real string, and a variable set to zero is a different case from an unset
        // one, so null has its own path.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
};

TEST_P(StandInEnvironment, ResetTakesFillAndOfflineFromTheEnvironmentAndWarnsOfBadValues) {
    const EnvironmentCase& c = GetParam();
    // A first Reset supplies the default to compare with, so the table need not repeat it; the log
    // capture starts later and sees the second Reset alone.
    AdMediationStandIn::Reset();
    const float defaultFill = AdMediationStandIn::FillRate();
    Set("SIZESHIFT_ADS_FILL", c.fill);
    Set("SIZESHIFT_OFFLINE", c.offline);
    engine::LogCapture log;
    AdMediationStandIn::Reset();
    EXPECT_FLOAT_EQ(AdMediationStandIn::FillRate(), c.expectedFill.value_or(defaultFill));
    EXPECT_EQ(AdMediationStandIn::Offline(), c.expectedOffline);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Ad mediation: ignoring SIZESHIFT_"), c.warns);
}

// The name of each case becomes part of its test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandInEnvironment,
    testing::Values(EnvironmentCase{"Unset", nullptr, nullptr, std::nullopt, false, false},
                    EnvironmentCase{"LowFill", "0.3", nullptr, 0.3f, false, false},
                    EnvironmentCase{"NoFill", "0", nullptr, 0.0f, false, false},
                    EnvironmentCase{"FullFill", "1", "0", 1.0f, false, false},
                    EnvironmentCase{"Offline", nullptr, "1", std::nullopt, true, false},
                    EnvironmentCase{"FillAboveOne", "1.5", nullptr, std::nullopt, false, true},
                    EnvironmentCase{"FillNotANumber", "low", nullptr, std::nullopt, false, true},
                    EnvironmentCase{"FillWithTrailingText", "0.3x", nullptr, std::nullopt, false, true},
                    EnvironmentCase{"OfflineWord", nullptr, "yes", std::nullopt, false, true}),
    [](const testing::TestParamInfo<EnvironmentCase>& param) { return std::string(param.param.name); });

}  // namespace
