#pragma once
// The set-up the view fuzz targets share, done once per process: the foundation, UI and PAL
// classes, a scaling factor, a manual clock on the main run loop, silent logs, and a view
// to put things on.

#include "base/PAL/ConfigManager.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"

struct UIFuzzStage {
    Ref<ManualClock> clock;
    Ref<UIView> view;

    UIFuzzStage(double scalingFactor, const Rect& frame) {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(scalingFactor);
        clock = make<ManualClock>(1000);
        Clock::setCurrent(clock);
        RunLoop::setMainThread();
        Log::setSink([](std::string_view) {});
        view = make<UIView>(frame);
    }
};

// A broken promise of the code under test: stop the fuzzer here.
inline void fuzzCheck(bool condition) {
    if (!condition) __builtin_trap();
}
