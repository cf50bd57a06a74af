#include <gtest/gtest.h>

#include <string>

#include "base/platform/crash/PendingCrashReport.h"

namespace {

struct PendingReportCase {
    const char* name;
    std::string text;
    bool accepted;
};

const std::string kWholeReport = "Q7CrashReport 1\nsignal 11\ncode 1\naddress 0\npid 4711\ntime 1765766810\n";

class PendingReportParse : public ::testing::TestWithParam<PendingReportCase> {};

TEST_P(PendingReportParse, AcceptsOnlyWholeReports) {
    EXPECT_EQ(PendingCrashReport::parse(GetParam().text).has_value(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PendingReportParse,
    ::testing::Values(PendingReportCase{"whole", kWholeReport, true},
                      PendingReportCase{"onlyRequiredKeys", "Q7CrashReport 1\nsignal 6\npid 1\ntime 0\n", true},
                      PendingReportCase{"unknownKey", "Q7CrashReport 1\nsignal 6\npid 1\ntime 0\nthread 3\n", true},
                      PendingReportCase{"empty", "", false},
                      PendingReportCase{"otherVersion", "Q7CrashReport 2\nsignal 6\npid 1\ntime 0\n", false},
                      PendingReportCase{"headerOnly", "Q7CrashReport 1\n", false},
                      PendingReportCase{"noPid", "Q7CrashReport 1\nsignal 6\ntime 0\n", false},
                      PendingReportCase{"unfinishedLine", "Q7CrashReport 1\nsignal 6\npid 1\ntime 0", false},
                      PendingReportCase{"signalZero", "Q7CrashReport 1\nsignal 0\npid 1\ntime 0\n", false},
                      PendingReportCase{"signal65", "Q7CrashReport 1\nsignal 65\npid 1\ntime 0\n", false},
                      PendingReportCase{"negativeTime", "Q7CrashReport 1\nsignal 6\npid 1\ntime -1\n", false},
                      PendingReportCase{"pidOverflow", "Q7CrashReport 1\nsignal 6\npid 99999999999\ntime 0\n", false},
                      PendingReportCase{"repeatedSignal", "Q7CrashReport 1\nsignal 6\nsignal 11\npid 1\ntime 0\n", false},
                      PendingReportCase{"signedAddress", "Q7CrashReport 1\nsignal 6\naddress -1\npid 1\ntime 0\n", false},
                      PendingReportCase{"valueWithSpace", "Q7CrashReport 1\nsignal 6 \npid 1\ntime 0\n", false},
                      PendingReportCase{"tooLong", kWholeReport + "x " + std::string(1100, '1') + "\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PendingCrashReport, ReadsEveryFieldAndNamesTheSignal) {
    const std::optional<PendingCrashReport> report = PendingCrashReport::parse(kWholeReport);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signal, 11);
    EXPECT_EQ(report->code, 1);
    EXPECT_EQ(report->pid, 4711);
    EXPECT_EQ(report->time, 1765766810);
    EXPECT_EQ(report->signalName(), "SIGSEGV");
    EXPECT_EQ(report->crashLog(), "Signal: SIGSEGV (11)\nCode: 1\nAddress: 0x0\nProcess: 4711\nTime: 1765766810\n");
}

}  // namespace
