#include "base/Q7Log/Q7LogTracker.h"

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include "base/PAL/SharedPreferencesPal.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS(Q7LogTrackData)
DEFINE_CLASS(Q7LogTracker)

void Q7LogTrackData::send() {
    if (tracker_) tracker_->logWithTrackData(*this);
}

Q7LogTracker::Q7LogTracker() {
    backgroundObserver_ = NotificationCenter::defaultCenter().observe(Application::kDidEnterBackgroundNotification, nullptr,
                                                                      [](const Notification&) { SharedPreferencesPal::synchronize(); });
}

String Q7LogTracker::text(int64_t value) { return format("%lld", static_cast<long long>(value)); }

Ref<Q7LogTrackData> Q7LogTracker::createTrackData() {
    Ref<Q7LogTrackData> data = cast<Q7LogTrackData>(trackDataClass().createInstance());
    if (data) data->setTracker(this);
    return data;
}

bool Q7LogTracker::trackingEnabled() const { return catRef_ && catRef_->isPriorityEnabled(log4cpp::Priority::INFO); }

void Q7LogTracker::logWithTrackData(Q7LogTrackData& data) {
    if (!trackingEnabled()) return;
    sendLog(constructArrayWithTrackData(data));
}

void Q7LogTracker::sendLog(const std::vector<String>& values) {
    if (!catRef_) return;
    const String category(catRef_->getName());
    Q7LogCore& core = Q7LogCore::instance();
    const std::string message =
        Q7LogCore::serializedMessage(values, core.schemaMd5ForCategory(category), core.usesExtendedTrackIdForCategory(category));
    catRef_->log(log4cpp::Priority::INFO, message);
}
