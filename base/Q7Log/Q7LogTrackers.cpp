#include "base/Q7Log/Q7LogTrackers.h"

#include "base/Q7Log/LogCoreServices.h"

DEFINE_CLASS(Q7LogIAPTrackData)
DEFINE_CLASS(Q7LogIAPTracker)
DEFINE_CLASS(Q7LogVannicTrackData)
DEFINE_CLASS(Q7LogVannicTracker)
DEFINE_CLASS(Q7LogStageEventTrackData)
DEFINE_CLASS(Q7LogStageEventTracker)
DEFINE_CLASS(Q7LogSocialTrackData)
DEFINE_CLASS(Q7LogSocialTracker)
DEFINE_CLASS(Q7LogGachaTrackData)
DEFINE_CLASS(Q7LogGachaTracker)

// ---- purchases ----

std::vector<String> Q7LogIAPTracker::schemaKeyArray() const {
    return {"Channel",          "ChannelContext", "ViewName",     "Action",          "Status",       "ViewDetail", "PackagesSurfaced",
            "ItemId",           "PackageName",    "CurrencyCost", "CurrencyBalance", "CurrencyType", "ErrorInfo",  "IsFunnelStart"};
}

std::vector<String> Q7LogIAPTracker::constructArrayWithTrackData(Q7LogTrackData& data) {
    auto* record = dynamic_cast<Q7LogIAPTrackData*>(&data);
    if (!record) return {};
    if (!record->channel().isNil()) channel_ = record->channel();
    if (!record->channelContext().isNil()) channelContext_ = record->channelContext();
    const Ref<Array> packages = record->packagesSurfaced();
    return {text(channel_),
            text(channelContext_),
            text(record->viewName()),
            text(record->action()),
            text(record->status()),
            text(record->viewDetail()),
            packages ? text(packages->componentsJoinedByString(",")) : String(""),
            text(record->itemId()),
            text(record->packageName()),
            text(record->currencyCost()),
            text(LogCoreServices::instance().favorAmount()),
            String("Gem"),
            text(record->errorInfo()),
            text(record->isFunnelStart())};
}

// ---- the framework's feature records and stage events ----

std::vector<String> Q7LogVannicTracker::schemaKeyArray() const {
    return {"feature", "location", "focus", "action", "targetId", "amount", "isFunnelStart", "source"};
}

std::vector<String> Q7LogVannicTracker::constructArrayWithTrackData(Q7LogTrackData& data) {
    auto* record = dynamic_cast<Q7LogVannicTrackData*>(&data);
    if (!record) return {};
    return {text(record->feature()),  text(record->location()), text(record->focus()),         text(record->action()),
            text(record->targetId()), text(record->amount()),   text(record->isFunnelStart()), text(record->source())};
}

std::vector<String> Q7LogStageEventTracker::schemaKeyArray() const {
    std::vector<String> keys = Q7LogVannicTracker::schemaKeyArray();
    keys.insert(keys.end(), {"eventId", "stageId", "daysRemaining", "autoActivated"});
    return keys;
}

std::vector<String> Q7LogStageEventTracker::constructArrayWithTrackData(Q7LogTrackData& data) {
    auto* record = dynamic_cast<Q7LogStageEventTrackData*>(&data);
    if (!record) return {};
    std::vector<String> values = Q7LogVannicTracker::constructArrayWithTrackData(data);
    values.insert(values.end(),
                  {text(record->eventId()), text(record->stageId()), text(record->daysRemaining()), text(record->autoActivated())});
    return values;
}

// ---- social ----

std::vector<String> Q7LogSocialTracker::schemaKeyArray() const {
    return {"Funnel",     "Channel",       "ChannelContext",  "ViewName",   "Action",   "Status",    "ViewDetail",
            "DaysToCollect", "NumberOfRequest", "ItemAmount", "ItemBalance", "ItemName", "ErrorInfo", "IsFunnelStart"};
}

std::vector<String> Q7LogSocialTracker::constructArrayWithTrackData(Q7LogTrackData& data) {
    auto* record = dynamic_cast<Q7LogSocialTrackData*>(&data);
    if (!record) return {};
    if (!record->viewDetail().isNil()) viewDetail_ = record->viewDetail();
    return {text(record->funnel()),        text(record->channel()),          text(record->channelContext()),
            text(record->viewName()),      text(record->action()),           text(record->status()),
            text(viewDetail_),             text(record->daysToCollect()),    text(record->numberOfRequests()),
            text(record->itemAmount()),    text(record->itemBalance()),      text(record->itemName()),
            text(record->errorInfo()),     text(record->isFunnelStart())};
}

// ---- gacha ----

std::vector<String> Q7LogGachaTracker::schemaKeyArray() const {
    return {"Funnel", "Channel", "ViewName", "Action", "ItemId", "CurrencyCost", "IsFunnelStart"};
}

std::vector<String> Q7LogGachaTracker::constructArrayWithTrackData(Q7LogTrackData& data) {
    auto* record = dynamic_cast<Q7LogGachaTrackData*>(&data);
    if (!record) return {};
    return {text(record->funnel()), text(record->channel()),
            text(record->viewName()), text(record->action()),
            text(static_cast<int64_t>(record->itemId())), text(static_cast<int64_t>(record->currencyCost())),
            text(record->isFunnelStart())};
}
