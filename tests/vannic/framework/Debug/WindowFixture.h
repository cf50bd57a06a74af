#pragma once
// A 1024 x 768 window on a manual clock, with the developers' aids switched on (C_SHOW_FPS)
// at a scaling of 1.

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UIWindow.h"

class DebugWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = make<ManualClock>(1000);
        Clock::setCurrent(clock_);
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_SHOW_FPS(true);
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        window_ = make<UIWindow>(makeRect(0, 0, 1024, 768));
        window_->makeKeyAndVisible();
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        window_ = nullptr;
        Clock::setCurrent(nullptr);
        SingletonSlot<ConfigManager>::reset();
    }

    Ref<ManualClock> clock_;
    Ref<UIWindow> window_;
};
