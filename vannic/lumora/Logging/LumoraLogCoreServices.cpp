#include "vannic/lumora/Logging/LumoraLogCoreServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(LumoraLogCoreServices)

namespace {
Ref<UserInfoBase> loggedPlayer() { return GameContextBase::instance().userInfo(); }
Value constant(std::string_view name) { return GameContextBase::instance().appConstantForKey(name); }
}  // namespace

int32_t LumoraLogCoreServices::playerId() const { return loggedPlayer() ? loggedPlayer()->id() : 0; }

int64_t LumoraLogCoreServices::playerLevel() const { return loggedPlayer() ? loggedPlayer()->level() : 0; }

bool LumoraLogCoreServices::playerIsPayer() const { return loggedPlayer() && loggedPlayer()->isPayer(); }

int32_t LumoraLogCoreServices::playerSource() const { return loggedPlayer() ? loggedPlayer()->source() : 0; }

int64_t LumoraLogCoreServices::favorAmount() const { return loggedPlayer() ? loggedPlayer()->favorAmount() : 0; }

Ref<Dictionary> LumoraLogCoreServices::trackingPreference() const { return constant("trackingPreference").as<Dictionary>(); }

bool LumoraLogCoreServices::disableLogOfflineCache() const { return constant("disableLogOfflineCache").boolValue(); }

int32_t LumoraLogCoreServices::maxOfflineLogFiles() const { return constant("maxOfflineLogFiles").intValue(); }

String LumoraLogCoreServices::advertisingIdentifier() const { return TavrelApi::instance().idfa(); }

String LumoraLogCoreServices::identifierForVendor() const { return TavrelApi::instance().idfv(); }
