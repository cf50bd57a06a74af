#include "vannic/framework/Logging/PerformanceMonitor.h"

#include "base/PAL/AppConstantsBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(PerformanceMonitor)

void PerformanceMonitor::recordFPS(float rate) {
    if (samples_ == 0) tracker_ = make<PerformanceTracker>(fpsAmountPerChangeEvent());
    tracker_->addSample(rate);
    if (++samples_ != fpsAmountPerChangeEvent()) return;
    samples_ = 0;

    GameContextBase& context = GameContextBase::instance();
    Ref<DevicePerformanceMonitorChangeEvent> event = make<DevicePerformanceMonitorChangeEvent>();
    event->time = context.now();
    const Ref<AppConstantsBase> constants = cast<AppConstantsBase>(context.appConstants());
    const Ref<DeviceLevel> deviceLevel = constants ? constants->deviceLevel() : nullptr;
    event->deviceLevel = deviceLevel ? deviceLevel->level() : 0;
    event->averageFrameRate = static_cast<int32_t>(tracker_->average() * 100);
    event->frameRateDeviation = static_cast<int32_t>(tracker_->standardDeviation() * 100);
    event->isBenchmarkUser = isBenchmarkUser();
    event->minFrameRate = static_cast<int32_t>(tracker_->lowest() * 100);
    context.addChangeEvent(*event);

    if (++reports_ == maxChangeEventAmount()) setIsUserSelected(false);
}
