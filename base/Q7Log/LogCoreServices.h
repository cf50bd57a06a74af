#pragma once
// What the log core and its trackers read from the game above them: the player record,
// the server's constants and the device's advertising identifiers. The game installs its
// own object (SingletonSlot<LogCoreServices>::install or useClass); until then every
// answer is nil, NO or 0.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"


class LogCoreServices : public Object {
    DECLARE_CLASS(LogCoreServices, Object)
    DECLARE_SINGLETON(LogCoreServices)
public:
    LogCoreServices() = default;

    // ---- the player record ----
    virtual int32_t playerId() const { return 0; }
    virtual int64_t playerLevel() const { return 0; }
    virtual bool playerIsPayer() const { return false; }
    virtual int32_t playerSource() const { return 0; }
    // The premium-currency balance.
    virtual int64_t favorAmount() const { return 0; }

    // ---- the server's constants ----
    virtual Ref<Dictionary> trackingPreference() const { return {}; }
    virtual bool disableLogOfflineCache() const { return false; }
    // 0 or less: no limit.
    virtual int32_t maxOfflineLogFiles() const { return 0; }

    // ---- the device ----
    virtual String advertisingIdentifier() const { return {}; }
    // The empty text when the device cannot give one.
    virtual String identifierForVendor() const { return String(""); }
};
