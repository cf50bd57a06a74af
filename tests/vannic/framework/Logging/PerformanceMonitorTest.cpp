// The frame-rate monitor: one "dpm" report per full batch, and the device stops being
// selected after the last report.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Logging/PerformanceMonitor.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

class PerformanceMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(make<ManualClock>(1436000000));
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        // As the server sends it: the monitor inside the device level of the constants.
        const Value constants = JsonParser::parseWithString(
            R"({"type":"AppConstants","deviceLevel":{"type":"DeviceLevel","monitorLevel":2,"suggestedLevel":1,
                "perfMonitor":{"type":"PerformanceMonitor","isUserSelected":true,"fpsAmountPerChangeEvent":3,
                               "maxChangeEventAmount":2,"isBenchmarkUser":false}}})");
        constants_ = constants.as<AppConstantsBase>();
        ASSERT_TRUE(constants_ && constants_->deviceLevel());
        GameContextBase::instance().setAppConstants(constants_);
        monitor_ = cast<PerformanceMonitor>(Ref<ModelObject>(constants_->deviceLevel()->perfMonitor()));
        ASSERT_TRUE(monitor_);
    }
    void TearDown() override {
        SingletonSlot<RootGameContext>::reset();
        Clock::setCurrent(nullptr);
    }
    static std::vector<std::string> records() {
        std::vector<std::string> out;
        if (Ref<Array> events = GameContextBase::instance().changeEvents())
            for (const Value& e : *events) out.push_back(e.ptr<ChangeEvent>()->csv().str());
        return out;
    }

    Ref<AppConstantsBase> constants_;
    Ref<PerformanceMonitor> monitor_;
};

TEST_F(PerformanceMonitorTest, EachFullBatchIsOneReportAndTheSecondEndsTheSelection) {
    for (float rate : {59.5f, 60.0f}) monitor_->recordFPS(rate);
    EXPECT_TRUE(records().empty());
    monitor_->recordFPS(60.5f);
    auto out = records();
    ASSERT_EQ(out.size(), 1u);
    // Deviation of 59.5, 60, 60.5: sqrt(1/6) = 0.408..., so 40.
    EXPECT_EQ(out[0].substr(out[0].find(",dpm")), ",dpm,2,6000,40,0,5950");
    EXPECT_EQ(constants_->deviceLevel()->level(), 2);

    monitor_->recordFPS(30.0f);  // a new batch: the old samples are gone
    EXPECT_EQ(monitor_->tracker()->lowest(), 30.0f);
    monitor_->recordFPS(30.0f);
    monitor_->recordFPS(30.0f);
    EXPECT_FALSE(monitor_->isUserSelected());
    EXPECT_EQ(constants_->deviceLevel()->level(), 1);
    for (int i = 0; i < 3; ++i) monitor_->recordFPS(20.0f);
    out = records();
    ASSERT_EQ(out.size(), 3u);  // reports go on after the selection ended
    EXPECT_NE(out[2].find(",dpm,1,2000,0,0,2000"), std::string::npos) << out[2];
}

TEST_F(PerformanceMonitorTest, ABatchOfNoneOrFewerNeverReports) {
    for (int32_t amount : {0, -1}) {
        monitor_->setFpsAmountPerChangeEvent(amount);
        for (int i = 0; i < 10; ++i) monitor_->recordFPS(60.0f);
    }
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(monitor_->isUserSelected());
}

}  // namespace
