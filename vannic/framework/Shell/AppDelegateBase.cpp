#include "vannic/framework/Shell/AppDelegateBase.h"

#include <atomic>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(AppDelegateBase)

namespace {
constexpr int64_t kUnknownRating = -1;
constexpr int64_t kUnlistedRating = 99;
std::atomic<int64_t> cachedRating{kUnknownRating};
// Delegates whose time counts from 1970, shared or not.
std::atomic<int32_t> delegatesCountingFrom1970{0};
}  // namespace

AppDelegateBase::~AppDelegateBase() { setCfAbsoluteTimeRefDateInvalid(false); }

void AppDelegateBase::setCfAbsoluteTimeRefDateInvalid(bool invalid) {
    if (invalid == cfAbsoluteTimeRefDateInvalid_) return;
    cfAbsoluteTimeRefDateInvalid_ = invalid;
    delegatesCountingFrom1970.fetch_add(invalid ? 1 : -1, std::memory_order_relaxed);
}

Ref<AppDelegateBase> AppDelegateBase::instance() {
    return cast<AppDelegateBase>(Application::sharedApplication().delegate());
}

double AppDelegateBase::absoluteTimeGetCurrent() {
    const double now = Clock::current()->now();
    // Read many times a frame: while no delegate counts from 1970 the shared one is not looked up.
    if (delegatesCountingFrom1970.load(std::memory_order_relaxed) == 0) return now;
    Ref<AppDelegateBase> delegate = instance();
    return delegate && delegate->cfAbsoluteTimeRefDateInvalid_ ? now + kAbsoluteTimeIntervalSince1970 : now;
}

int64_t AppDelegateBase::devicePerformanceRating() {
    const int64_t cached = cachedRating.load(std::memory_order_acquire);
    if (cached != kUnknownRating) return cached;
    Ref<Dictionary> ratings = GameContextBase::instance().appConstantForKey("devicePerformanceRatings").as<Dictionary>();
    if (!ratings) return kUnknownRating;
    bool listed = false;
    const Value rating = ratings->objectForKey(ScreenMetrics::platform(), &listed);
    const int64_t result = listed ? rating.longLongValue() : kUnlistedRating;
    cachedRating.store(result, std::memory_order_release);
    return result;
}

void AppDelegateBase::resetDevicePerformanceRating() { cachedRating.store(kUnknownRating, std::memory_order_release); }

bool AppDelegateBase::isHighEndDevice() {
    const int64_t rating = devicePerformanceRating();
    if (rating == kUnknownRating) return true;
    return rating >= GameContextBase::instance().appConstantForKey("minHighEndDevicePerformanceRating").intValue();
}

bool AppDelegateBase::isInBackground() {
    return Application::sharedApplication().applicationState() == Application::State::Background;
}

bool AppDelegateBase::isApplicationActive() const {
    return Application::sharedApplication().applicationState() != Application::State::Background;
}

void AppDelegateBase::setUpDefaultScreenOrientation() { ScreenMetrics::setBaseOrientationLandscape(false); }

void AppDelegateBase::setUpDefaultConfig() { ConfigManager::instance().setUpDefaultConfig(isHighEndDevice()); }

void AppDelegateBase::setUpQ7LogTrackers() { AppServices::instance().registerLogTracker("com.tavrel.prod.iapv2"); }

void AppDelegateBase::applicationDidBecomeActive(Application&) { AppServices::instance().socialHandleDidBecomeActive(); }

bool AppDelegateBase::applicationOpenURL(Application&, const String& url, const String& sourceApplication, const Value&) {
    return AppServices::instance().socialHandleOpenURL(url, sourceApplication);
}
