#pragma once
// A manual clock for layer and view animations, a window to hold views, and stepping to a
// moment with everything then due run.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "tests/base/platform/ui/UITestSupport.h"

class ViewAnimationTest : public UITest {
protected:
    static constexpr double kStart = 1000;
    // Moves the clock to t seconds after the start, from timer to timer, running what is
    // due on the way.
    void at(double t) {
        if (kStart + t > clock_->now()) RunLoop::main().runUntilDate(kStart + t);
        clock_->set(kStart + t);
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    Ref<UIView> view(const Rect& frame = makeRect(10, 10, 100, 40)) { return addView(window_.get(), frame); }
    static double shown(UIView* v, const char* keyPath) { return v->layer()->presentationValueForKeyPath(keyPath).doubleValue(); }
    static double own(UIView* v, const char* keyPath) { return v->layer()->valueForKeyPath(keyPath).doubleValue(); }
};
