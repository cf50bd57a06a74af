#pragma once
// The game's answers to what the log core reads: the game context's player record and
// server constants, and the API client's advertising identifiers.

#include "base/Q7Log/LogCoreServices.h"

class LumoraLogCoreServices : public LogCoreServices {
    DECLARE_CLASS(LumoraLogCoreServices, LogCoreServices)
public:
    LumoraLogCoreServices() = default;

    int32_t playerId() const override;
    int64_t playerLevel() const override;
    bool playerIsPayer() const override;
    int32_t playerSource() const override;
    int64_t favorAmount() const override;

    Ref<Dictionary> trackingPreference() const override;
    bool disableLogOfflineCache() const override;
    int32_t maxOfflineLogFiles() const override;

    String advertisingIdentifier() const override;
    String identifierForVendor() const override;
};
