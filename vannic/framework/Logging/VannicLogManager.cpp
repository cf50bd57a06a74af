#include "vannic/framework/Logging/VannicLogManager.h"

#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
struct Kept {
    String source;
    Ref<Q7LogSocialTracker> social;
    Ref<Q7LogGachaTracker> gacha;
};
Kept& kept() {
    static Kept k;
    return k;
}

Ref<Q7LogSocialTrackData> newSocialRecord() {
    return Q7LogCore::trackDatawithCategory<Q7LogSocialTrackData>(VannicLogManager::kSocialCategory);
}
}  // namespace

DEFINE_CLASS(VannicLogManager)

void VannicLogManager::setSource(const String& source) { kept().source = source; }

String VannicLogManager::getSource() { return kept().source; }

void VannicLogManager::setupQ7LogSocialTrackers() {
    kept().social = make<Q7LogSocialTracker>();
    Q7LogCore::registerTracker(kept().social, kSocialCategory);
}

void VannicLogManager::setupQ7LogGachaTrackers() {
    kept().gacha = make<Q7LogGachaTracker>();
    Q7LogCore::registerTracker(kept().gacha, kGachaCategory);
}

Q7LogSocialTracker* VannicLogManager::socialTracker() { return kept().social.get(); }

Q7LogGachaTracker* VannicLogManager::gachaTracker() { return kept().gacha.get(); }

void VannicLogManager::setSocialViewDetail(const String& viewDetail) {
    if (kept().social) kept().social->setViewDetail(viewDetail);
}

void VannicLogManager::sendFBAuthorization(Q7LogSocialTrackData* record) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    sendFBAuthorization(record, player && player->incentivizeFBLogin());
}

void VannicLogManager::sendFBAuthorization(Q7LogSocialTrackData* record, bool incentivized) {
    if (!record) return;
    record->setFunnel(incentivized ? "FBAuthIncentivized" : "FBAuthNonIncentivized");
    record->setChannelContext(incentivized ? "Incentivized" : "NotIncentivized");
    if (incentivized) {
        record->setItemAmount(GameContextBase::instance().appConstantForKey("facebookInitialLoginBonusFavor").intValue());
        record->setItemName("Gems");
    }
    record->setChannel("Authorization");
    record->send();
}

void VannicLogManager::logFBAuthorizationSource(const String& source, const String& action, const String& viewName,
                                                bool isFunnelStart) {
    Ref<Q7LogSocialTrackData> record = newSocialRecord();
    if (!record) return;
    record->setViewName(viewName);
    record->setAction(action);
    record->setViewDetail(source);
    record->setIsFunnelStart(isFunnelStart);
    sendFBAuthorization(record.get());
}

void VannicLogManager::logFBAuthorizationReturnIncentivized(bool incentivized, const String& action, const String& status,
                                                            const String& viewName) {
    Ref<Q7LogSocialTrackData> record = newSocialRecord();
    if (!record) return;
    record->setViewName(viewName);
    record->setAction(action);
    record->setStatus(status);
    sendFBAuthorization(record.get(), incentivized);
}

void VannicLogManager::logFBLogoutSource(const String& source, const String& action, const String& status, const String& viewName) {
    Ref<Q7LogSocialTrackData> record = newSocialRecord();
    if (!record) return;
    record->setChannel("Authorization");
    record->setViewName(viewName);
    record->setAction(action);
    record->setStatus(status);
    record->setViewDetail(source);
    record->send();
}

void VannicLogManager::logFBNewSession() {
    Ref<Q7LogSocialTrackData> record = newSocialRecord();
    if (!record) return;
    record->setChannel("Authorization");
    record->setChannelContext("NewSession");
    record->send();
}
