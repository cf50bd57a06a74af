#pragma once
// The framework's trackers and their records: purchases, the framework's feature records
// (base of the stage-event records), social and gacha. Every one carries the extended
// track id. Fields start absent (strings, arrays), 0 or NO.

#include "base/Q7Log/Q7LogTracker.h"
#include "base/platform/foundation/Array.h"

// ---- purchases ("com.tavrel.prod.iapv2") ----

#define Q7LOG_IAP_TRACK_DATA_FIELDS(F)              \
    F(String, channel, setChannel)                  \
    F(String, channelContext, setChannelContext)    \
    F(String, viewName, setViewName)                \
    F(String, action, setAction)                    \
    F(String, status, setStatus)                    \
    F(String, viewDetail, setViewDetail)            \
    F(Ref<Array>, packagesSurfaced, setPackagesSurfaced) \
    F(int64_t, itemId, setItemId)                   \
    F(String, packageName, setPackageName)          \
    F(int64_t, currencyCost, setCurrencyCost)       \
    F(String, errorInfo, setErrorInfo)              \
    F(bool, isFunnelStart, setIsFunnelStart)

class Q7LogIAPTrackData : public Q7LogTrackData {
    DECLARE_MODEL(Q7LogIAPTrackData, Q7LogTrackData, Q7LOG_IAP_TRACK_DATA_FIELDS)
    Q7LogIAPTrackData() = default;
};

// Channel and channel context carry over from one record to the next.
class Q7LogIAPTracker : public Q7LogTracker {
    DECLARE_CLASS(Q7LogIAPTracker, Q7LogTracker)
public:
    Q7LogIAPTracker() = default;
    const ClassInfo& trackDataClass() const override { return Q7LogIAPTrackData::staticClassInfo(); }
    std::vector<String> schemaKeyArray() const override;
    bool useExtendedTrackId() const override { return true; }
    std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) override;

    const String& channel() const { return channel_; }
    const String& channelContext() const { return channelContext_; }

private:
    String channel_;
    String channelContext_;
};

// ---- the framework's feature records ----

#define Q7LOG_VANNIC_TRACK_DATA_FIELDS(F) \
    F(String, feature, setFeature)        \
    F(String, location, setLocation)      \
    F(String, focus, setFocus)            \
    F(String, action, setAction)          \
    F(int64_t, targetId, setTargetId)     \
    F(int64_t, amount, setAmount)         \
    F(bool, isFunnelStart, setIsFunnelStart) \
    F(String, source, setSource)

class Q7LogVannicTrackData : public Q7LogTrackData {
    DECLARE_MODEL(Q7LogVannicTrackData, Q7LogTrackData, Q7LOG_VANNIC_TRACK_DATA_FIELDS)
    Q7LogVannicTrackData() = default;
};

class Q7LogVannicTracker : public Q7LogTracker {
    DECLARE_CLASS(Q7LogVannicTracker, Q7LogTracker)
public:
    Q7LogVannicTracker() = default;
    const ClassInfo& trackDataClass() const override { return Q7LogVannicTrackData::staticClassInfo(); }
    std::vector<String> schemaKeyArray() const override;
    bool useExtendedTrackId() const override { return true; }
    std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) override;
};

// ---- stage events ----

#define Q7LOG_STAGE_EVENT_TRACK_DATA_FIELDS(F) \
    F(int64_t, eventId, setEventId)            \
    F(int64_t, stageId, setStageId)            \
    F(int64_t, daysRemaining, setDaysRemaining) \
    F(bool, autoActivated, setAutoActivated)

class Q7LogStageEventTrackData : public Q7LogVannicTrackData {
    DECLARE_MODEL(Q7LogStageEventTrackData, Q7LogVannicTrackData, Q7LOG_STAGE_EVENT_TRACK_DATA_FIELDS)
    Q7LogStageEventTrackData() = default;
};

class Q7LogStageEventTracker : public Q7LogVannicTracker {
    DECLARE_CLASS(Q7LogStageEventTracker, Q7LogVannicTracker)
public:
    Q7LogStageEventTracker() = default;
    const ClassInfo& trackDataClass() const override { return Q7LogStageEventTrackData::staticClassInfo(); }
    std::vector<String> schemaKeyArray() const override;
    std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) override;
};

// ---- social ("com.tavrel.prod.social") ----

#define Q7LOG_SOCIAL_TRACK_DATA_FIELDS(F)            \
    F(String, funnel, setFunnel)                     \
    F(String, channel, setChannel)                   \
    F(String, channelContext, setChannelContext)     \
    F(String, viewName, setViewName)                 \
    F(String, action, setAction)                     \
    F(String, status, setStatus)                     \
    F(String, viewDetail, setViewDetail)             \
    F(int64_t, daysToCollect, setDaysToCollect)      \
    F(int64_t, numberOfRequests, setNumberOfRequests) \
    F(int64_t, itemAmount, setItemAmount)            \
    F(int64_t, itemBalance, setItemBalance)          \
    F(String, itemName, setItemName)                 \
    F(String, errorInfo, setErrorInfo)               \
    F(bool, isFunnelStart, setIsFunnelStart)

class Q7LogSocialTrackData : public Q7LogTrackData {
    DECLARE_MODEL(Q7LogSocialTrackData, Q7LogTrackData, Q7LOG_SOCIAL_TRACK_DATA_FIELDS)
    Q7LogSocialTrackData() = default;
};

// The view detail carries over from one record to the next.
class Q7LogSocialTracker : public Q7LogTracker {
    DECLARE_CLASS(Q7LogSocialTracker, Q7LogTracker)
public:
    Q7LogSocialTracker() = default;
    const ClassInfo& trackDataClass() const override { return Q7LogSocialTrackData::staticClassInfo(); }
    std::vector<String> schemaKeyArray() const override;
    bool useExtendedTrackId() const override { return true; }
    std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) override;

    const String& viewDetail() const { return viewDetail_; }
    void setViewDetail(const String& viewDetail) { viewDetail_ = viewDetail; }

private:
    String viewDetail_;
};

// ---- gacha ("com.tavrel.prod.gacha") ----

#define Q7LOG_GACHA_TRACK_DATA_FIELDS(F)      \
    F(String, funnel, setFunnel)              \
    F(String, channel, setChannel)            \
    F(String, viewName, setViewName)          \
    F(String, action, setAction)              \
    F(int32_t, itemId, setItemId)             \
    F(int32_t, currencyCost, setCurrencyCost) \
    F(bool, isFunnelStart, setIsFunnelStart)

class Q7LogGachaTrackData : public Q7LogTrackData {
    DECLARE_MODEL(Q7LogGachaTrackData, Q7LogTrackData, Q7LOG_GACHA_TRACK_DATA_FIELDS)
    Q7LogGachaTrackData() = default;
};

class Q7LogGachaTracker : public Q7LogTracker {
    DECLARE_CLASS(Q7LogGachaTracker, Q7LogTracker)
public:
    Q7LogGachaTracker() = default;
    const ClassInfo& trackDataClass() const override { return Q7LogGachaTrackData::staticClassInfo(); }
    std::vector<String> schemaKeyArray() const override;
    bool useExtendedTrackId() const override { return true; }
    std::vector<String> constructArrayWithTrackData(Q7LogTrackData& data) override;
};
