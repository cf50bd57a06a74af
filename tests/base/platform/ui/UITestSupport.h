#pragma once
// Shared by the view tests: a manual clock, a window to put views in, and clean-up of
// what the platform keeps between tests (run-loop work, shown alerts).

#include <gtest/gtest.h>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIWindow.h"

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = make<ManualClock>(1000);
        Clock::setCurrent(clock_);
        window_ = make<UIWindow>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
    }
    void TearDown() override {
        for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        window_ = nullptr;
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
    }

    Ref<ManualClock> clock_;
    Ref<UIWindow> window_;
};

// Adds a new view of the class with the frame to the parent.
template <class V = UIView>
Ref<V> addView(UIView* parent, const Rect& frame) {
    auto view = make<V>(frame);
    if (parent) parent->addSubview(view.get());
    return view;
}
