#include "base/Q7Log/Q7Log.h"

#include "base/Q7Log/LogCoreServices.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"

DEFINE_CLASS(LogCoreServices)

void registerQ7LogClasses() {
    registerClass<LogCoreServices>();
    registerClass<Q7LogCore>();
    registerClass<Q7CrashReporter>();
    registerClass<Q7LogTrackData>();
    registerClass<Q7LogTracker>();
    registerClass<Q7LogIAPTrackData>();
    registerClass<Q7LogIAPTracker>();
    registerClass<Q7LogVannicTrackData>();
    registerClass<Q7LogVannicTracker>();
    registerClass<Q7LogStageEventTrackData>();
    registerClass<Q7LogStageEventTracker>();
    registerClass<Q7LogSocialTrackData>();
    registerClass<Q7LogSocialTracker>();
    registerClass<Q7LogGachaTrackData>();
    registerClass<Q7LogGachaTracker>();
}
