#include <gtest/gtest.h>

#include "base/PAL/StringExtensionsPal.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"

namespace {

// The English texts shipped with the library.
class Texts : public ::testing::Test {
protected:
    void SetUp() override { Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources"); }
    void TearDown() override { Bundle::setMainBundlePath(""); }
};

std::string joined(const Ref<Array>& strings) {
    return strings->stringAtIndex(0).str() + "|" + strings->stringAtIndex(1).str();
}

}  // namespace

TEST_F(Texts, Amounts) {
    EXPECT_EQ(StringFormats::stringWithAmount(0), "0");
    EXPECT_EQ(StringFormats::stringWithAmount(999), "999");
    EXPECT_EQ(StringFormats::stringWithAmount(1234567), "1,234,567");
    EXPECT_EQ(StringFormats::stringWithAmount(-1234), "-1,234");
    EXPECT_EQ(StringFormats::stringWithAmount(9223372036854775807LL), "9,223,372,036,854,775,807");

    EXPECT_EQ(StringFormats::stringWithFractionalAmount(1234.5, 2), "1,234.50");
    EXPECT_EQ(StringFormats::stringWithFractionalAmount(0.25, 1), "0.2");  // halves to even
    EXPECT_EQ(StringFormats::stringWithFractionalAmount(7, 0), "7.");      // the separator always shows
    EXPECT_EQ(StringFormats::stringWithFractionalAmount(0.5, 3), "0.500");
}

TEST_F(Texts, ThousandsForms) {
    struct Case {
        int n;
        const char* text;
        const char* noDecimal;
    } cases[] = {
        {-5, "-5", "-5"},
        {999, "999", "999"},
        {1000, "1K", "1K"},
        {1050, "1K", "1K"},        // "%0.0fK" of 1.05: the fraction is below a tenth
        {1100, "1.1K", "1K"},
        {1150, "1.1K", "1K"},      // 1.15 in single precision is just below 1.15
        {1500, "1.5K", "2K"},
        {2500, "2.5K", "2K"},      // printf rounds the exact half to even
        {999999, "1000.0K", "1000K"},
        {1000000, "1M", "1M"},
        {1050000, "1M", "1M"},
        {1500000, "1.5M", "2M"},
        {2147483647, "2147.5M", "2147M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringFormats::stringWithThousandsFormat(c.n), c.text) << c.n;
        EXPECT_EQ(StringFormats::stringWithThousandsFormatAndNoDecimal(c.n), c.noDecimal) << c.n;
    }

    EXPECT_EQ(StringFormats::stringWithThousandsFormat(999, 2), "999");
    EXPECT_EQ(StringFormats::stringWithThousandsFormat(1234, 2), "1.2K");
    EXPECT_EQ(StringFormats::stringWithThousandsFormat(1250, 2), "1.2K");
    EXPECT_EQ(StringFormats::stringWithThousandsFormat(1234, 4), "1.234K");
    EXPECT_EQ(StringFormats::stringWithThousandsFormat(1500000, 2), "1.5M");
    EXPECT_EQ(StringFormats::stringWithThousandsFormat(12345678, 3), "12.3M");
}

TEST_F(Texts, CashAndRanks) {
    EXPECT_EQ(StringFormats::friendlyStringForCash(999), "999");
    EXPECT_EQ(StringFormats::friendlyStringForCash(1500), "1.5 thousand");
    EXPECT_EQ(StringFormats::friendlyStringForCash(2500000), "2.5 million");
    EXPECT_EQ(StringFormats::friendlyStringForCash(3000000000LL), "3.0 billion");

    const std::pair<int, const char*> ranks[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                 {10, "10th"}, {11, "11th"}, {12, "12th"},   {13, "13th"},
                                                 {20, "20th"}, {21, "21st"}, {22, "22nd"},   {23, "23rd"},
                                                 {101, "101st"}, {0, "0th"}, {-1, "-1th"}};
    for (const auto& [n, text] : ranks) EXPECT_EQ(StringFormats::stringWithRankFormat(n), text);
}

TEST_F(Texts, MaturityNumberAndUnit) {
    struct Case {
        long long seconds;
        long long threshold;
        const char* strings;
    } cases[] = {
        {-5, 1, "-5|secs"},      {0, 1, "0|secs"},        {1, 1, "1|sec"},        {59, 1, "59|secs"},
        {60, 1, "1|min"},        {61, 1, "2|mins"},       {3599, 1, "60|mins"},   {3600, 1, "1|hour"},
        {79199, 1, "22|hours"},  {79200, 1, "1|day"},     {86401, 1, "2|days"},   {7200, 3, "120|mins"},
        {10800, 3, "3|hours"},   {237600, 3, "3|days"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(StringFormats::maturityStrings(c.seconds, c.threshold)), c.strings) << c.seconds;
    EXPECT_EQ(StringFormats::maturityStringWithFormat(3600), "1 hour");
    EXPECT_EQ(StringFormats::maturityStringWithFormat(7200, 3), "120 mins");

    EXPECT_EQ(StringFormats::returnUnitString(Array::array().get()), "");
    EXPECT_EQ(StringFormats::returnUnitString(StringFormats::maturityStrings(3600).get()), "/hour");
    EXPECT_EQ(StringFormats::returnUnitString(StringFormats::maturityStrings(7200).get()), "/2 hours");
}

TEST_F(Texts, ShortMaturity) {
    const std::pair<long long, const char*> cases[] = {
        {59, "59|s"}, {60, "1|m"}, {3599, "60|m"}, {3600, "1|h"}, {5400, "1.5|h"},
        {3959, "1|h"}, {3960, "1.1|h"}, {79199, "21.9|h"}, {79200, "1|d"}, {172801, "3|d"},
    };
    for (const auto& [seconds, strings] : cases)
        EXPECT_EQ(joined(StringFormats::shortMaturityStrings(seconds)), strings) << seconds;
    EXPECT_EQ(StringFormats::shortMaturityStringWithFormat(5400), "1.5h");
}

TEST_F(Texts, ClockStyleDurations) {
    EXPECT_EQ(StringFormats::stringWithTimeFormatInHours(3725), "01:02:05");
    // Past two digits of hours the days are counted.
    EXPECT_EQ(StringFormats::stringWithTimeFormatInHours(359999), "99:59:59");
    EXPECT_EQ(StringFormats::stringWithTimeFormatInHours(360000), "4d 4h 0m");
    EXPECT_EQ(StringFormats::stringWithTimeFormatInHours(363661), "4d 5h 1m");
    EXPECT_EQ(StringFormats::stringWithTimeFormatInHours(201605842), "2333d 9h 37m");

    EXPECT_EQ(StringFormats::stringWithTimeFormat(-1), "");
    EXPECT_EQ(StringFormats::stringWithTimeFormat(0), "00:00:00");
    EXPECT_EQ(StringFormats::stringWithTimeFormat(86399), "23:59:59");
    EXPECT_EQ(StringFormats::stringWithTimeFormat(86400), "1 day");
    EXPECT_EQ(StringFormats::stringWithTimeFormat(90000), "2 days");

    EXPECT_EQ(StringFormats::stringWithTimeFormatWithDays(-1), "");
    EXPECT_EQ(StringFormats::stringWithTimeFormatWithDays(3725), "01:02:05");
    EXPECT_EQ(StringFormats::stringWithTimeFormatWithDays(90061), "01:01:01:01");
    EXPECT_EQ(StringFormats::stringWithTimeFormatWithDays(12 * 86400 + 59), "12:00:00:59");

    EXPECT_EQ(StringFormats::localizedStringWithTimeFormat(-1), "");
    EXPECT_EQ(StringFormats::localizedStringWithTimeFormat(5), "5s");
    EXPECT_EQ(StringFormats::localizedStringWithTimeFormat(125), "2m 5s");
    EXPECT_EQ(StringFormats::localizedStringWithTimeFormat(3725), "1h 2m 5s");
    EXPECT_EQ(StringFormats::localizedStringWithTimeFormat(90061), "1d 1h 1m");
}

TEST_F(Texts, TimeLeft) {
    const std::pair<double, const char*> cases[] = {
        {216000, "3 days left"},         // 2.5 days: halves round away from zero
        {129600, "2 days left"},         // 1.5 days
        {86400, "1 day left"},
        {7320, "2 hours 2 mins left"},
        {7260, "2 hours 1 min left"},
        {7200, "2 hours left"},
        {3720, "1 hour 2 mins left"},
        {3660, "1 hour 1 min left"},
        {3600, "1 hour left"},
        {125, "2 mins 5 secs left"},
        {121.9, "2 mins 1 sec left"},    // seconds are floored after the minutes
        {120, "2 mins left"},
        {62, "1 min 2 secs left"},
        {61, "1 min 1 sec left"},
        {60, "1 min left"},
        {59.2, "60 secs left"},          // the last minute counts seconds up
        {0.5, "1 sec left"},
        {0, "0 sec left"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StringFormats::shortTimeRemainingStringByInterval(seconds), text) << seconds;
}

TEST_F(Texts, CompactDurations) {
    const std::pair<int, const char*> cases[] = {
        {-5, "-5s"},      {59, "59s"},      {60, "1m"},         {125, "2m 5s"},    {3600, "1h"},
        {3601, "1h 1m"},  {7190, "2h"},     {7260, "2h 1m"},    {86399, "24h"},    {86400, "1d"},
        {90000, "1d 1h"}, {90001, "1d 2h"}, {172799, "2d"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StringFormats::singleCharacterMaturityStringWithFormat(seconds), text) << seconds;
}

TEST_F(Texts, TimeSince) {
    const std::pair<double, const char*> cases[] = {
        {0, "a moment ago"},        {-3, "-3 seconds ago"},    {0.5, "1 second ago"},  {30, "30 seconds ago"},
        {60, "1 minute ago"},       {61, "2 minutes ago"},     {3600, "1 hour ago"},   {3601, "2 hours ago"},
        {86400, "1 day ago"},       {86401, "2 days ago"},     {604799, "7 days ago"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StringFormats::friendlyStringForTimeInterval(seconds), text) << seconds;

    // From a week on: the date of that moment. 2024-07-15 12:00 UTC, thirty days back.
    auto clock = make<ManualClock>(1721044800.0 - 978307200.0);
    Clock::setCurrent(clock);
    const String date = StringFormats::friendlyStringForTimeInterval(30 * 86400.0);
    Clock::setCurrent(nullptr);
    EXPECT_TRUE(date.contains("2024")) << date.str();
    EXPECT_FALSE(date.contains("ago")) << date.str();
}

TEST_F(Texts, MissingKeysShowTheKey) {
    EXPECT_EQ(StringFormats::localizedString("S_BASE_NOT_A_TEXT"), "S_BASE_NOT_A_TEXT");
    Ref<Bundle> empty = Bundle::bundleWithPath(LUMORA_SOURCE_DIR "/base/PAL");
    setCurrentBundleProvider([empty] { return empty; });
    EXPECT_EQ(StringFormats::shortTimeRemainingStringByInterval(7200), "S_BASE_HOURS_LEFT");
    setCurrentBundleProvider(nullptr);
    EXPECT_EQ(StringFormats::shortTimeRemainingStringByInterval(7200), "2 hours left");
}
