#pragma once
// A fresh notification world per test: a manual clock, a temporary data folder (user
// defaults and the platform's scheduled list), a game context with server constants, and
// a recording presenter in place of the desktop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/PAL/AppConstantsBase.h"
#include "base/platform/app/Application.h"
#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

class LocalNotificationTest : public ::testing::Test {
protected:
    // 2001-01-01 plus whole days: 00:00 UTC (the tests run with TZ=UTC).
    static constexpr double kMidnight = 86400.0 * 16620;

    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        Clock::setCurrent(clock_);
        Files::setUserDataDirectory(folder_.path());
        UserDefaults::resetStandardUserDefaults();
        SingletonSlot<Application>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        SingletonSlot<LocalNotificationCenter>::reset();
        SingletonSlot<LocalNotificationManager>::reset();
        constants_ = make<AppConstantsBase>();
        constants_->setLocalNotificationTracking(true);
        GameContextBase::instance().setAppConstants(constants_);
        LocalNotificationCenter::instance().setPresenter([this](const LocalNotification& n) { shown_.push_back(n.alertBody().str()); });
    }
    void TearDown() override {
        SingletonSlot<LocalNotificationManager>::reset();
        SingletonSlot<LocalNotificationCenter>::reset();
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<Application>::reset();
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        Clock::setCurrent(nullptr);
    }

    static Ref<Array> scheduled() { return LocalNotificationCenter::instance().scheduledLocalNotifications(); }
    static std::vector<std::string> records() {
        std::vector<std::string> out;
        if (Ref<Array> events = GameContextBase::instance().changeEvents())
            for (const Value& e : *events) out.push_back(e.ptr<ChangeEvent>()->csv().str());
        return out;
    }

    TempDirectory folder_;
    Ref<ManualClock> clock_ = make<ManualClock>(kMidnight);
    Ref<AppConstantsBase> constants_;
    std::vector<std::string> shown_;
};
