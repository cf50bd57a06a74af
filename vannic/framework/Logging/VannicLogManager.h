#pragma once
// Class-level facade over the framework's social and gacha trackers: their set-up, the
// process-wide source text, and the Facebook authorization records. Until a game calls a
// set-up operation, the records of that tracker's category are not made.

#include <cstdint>

#include "base/PAL/ModelObject.h"

class Q7LogSocialTrackData;
class Q7LogSocialTracker;
class Q7LogGachaTracker;

class VannicLogManager : public ModelObject {
    DECLARE_CLASS(VannicLogManager, ModelObject)
public:
    static constexpr const char* kSocialCategory = "com.tavrel.prod.social";
    static constexpr const char* kGachaCategory = "com.tavrel.prod.gacha";

    VannicLogManager() = delete;

    static void setSource(const String& source);
    static String getSource();

    static void setupQ7LogSocialTrackers();
    static void setupQ7LogGachaTrackers();
    static Q7LogSocialTracker* socialTracker();
    static Q7LogGachaTracker* gachaTracker();
    static void setSocialViewDetail(const String& viewDetail);

    // Incentivized when the player record says the first Facebook log-in earns a bonus.
    static void sendFBAuthorization(Q7LogSocialTrackData* record);
    static void sendFBAuthorization(Q7LogSocialTrackData* record, bool incentivized);
    static void logFBAuthorizationSource(const String& source, const String& action, const String& viewName, bool isFunnelStart);
    static void logFBAuthorizationReturnIncentivized(bool incentivized, const String& action, const String& status,
                                                     const String& viewName);
    static void logFBLogoutSource(const String& source, const String& action, const String& status, const String& viewName);
    static void logFBNewSession();
};
