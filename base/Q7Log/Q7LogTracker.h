#pragma once
// A tracker defines one kind of analytics record: the category it writes to, its schema
// keys, whether its records carry the extended track id, and how a record becomes the
// list of value texts. A record (track data) is obtained from the log core for a category,
// filled and sent at once, on the main thread.

#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/NotificationCenter.h"

namespace log4cpp {
class Category;
}

class Q7LogTracker;

class Q7LogTrackData : public Object {
    DECLARE_CLASS(Q7LogTrackData, Object)
public:
    Q7LogTrackData() = default;
    // The tracker that made the record (not owned: trackers live as long as the process).
    Q7LogTracker* tracker() const { return tracker_; }
    void setTracker(Q7LogTracker* tracker) { tracker_ = tracker; }
    // Hands the record to its tracker.
    void send();

private:
    Q7LogTracker* tracker_ = nullptr;
};

class Q7LogTracker : public Object {
    DECLARE_CLASS(Q7LogTracker, Object)
public:
    Q7LogTracker();

    // The class of the tracker's records.
    virtual const ClassInfo& trackDataClass() const { return Q7LogTrackData::staticClassInfo(); }
    virtual std::vector<String> schemaKeyArray() const { return {}; }
    virtual bool useExtendedTrackId() const { return false; }
    virtual std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) { return {}; }

    // Set by the log core at registration.
    void setCatRef(log4cpp::Category* category) { catRef_ = category; }
    log4cpp::Category* catRef() const { return catRef_; }
    Ref<Q7LogTrackData> createTrackData();
    // YES when the category is enabled for INFO records.
    bool trackingEnabled() const;
    // Builds and logs the record's values when tracking is enabled; nothing otherwise.
    void logWithTrackData(Q7LogTrackData& data);
    void sendLog(const std::vector<String>& values);

protected:
    // The conventions every tracker's values follow.
    static String text(const String& value) { return value.isNil() ? String("") : value; }
    static String text(int64_t value);
    static String text(bool value) { return String(value ? "1" : "0"); }

private:
    log4cpp::Category* catRef_ = nullptr;
    ObserverToken backgroundObserver_;
};
