#include "vannic/framework/Market/StorePages.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

namespace {
constexpr uint32_t kStoreAnimation = 5;

int64_t storeLevel() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player ? player->level() : 0;
}

int64_t minimumLevel() { return GameContextBase::instance().appConstantForKey("homeFavorButtonMinLevel").longLongValue(); }

String storePage() {
    return GameContextBase::instance().appConstantForKey("useNewStore").boolValue() ? String("ExpressStoreViewController")
                                                                                     : String("StoreViewController");
}

Ref<Object> openStore(const char* tab) {
    const String page = storePage();
    PageSupport::switchTo(page, kStoreAnimation);
    Ref<Object> store = CallCenter::getInstanceOfViewController(page);
    if (store) performSelector(store.get(), tab);
    if (auto* screen = dynamic_cast<VannicViewController*>(store.get())) screen->setOnClosePageName(String("GameViewController"));
    return store;
}
}  // namespace

namespace StorePages {

bool openCoins(const String& backPage) {
    GameContextBase& context = GameContextBase::instance();
    if (TutorialHelper::service()->isUserInTutorial()) return false;
    if (!context.appConstantForKey("unlockedMode").boolValue() && storeLevel() < minimumLevel()) return false;
    if (context.appConstantForKey("cashStoreCategory").intValue() == 0) return false;
    Ref<Object> store = openStore("loadAppleCashStoreView");
    if (auto* screen = dynamic_cast<VannicViewController*>(store.get())) screen->setOnBackPageName(backPage);
    return true;
}

bool openPremium(const String& backPage) {
    if (TutorialHelper::service()->isUserInTutorial() || storeLevel() < minimumLevel()) return false;
    for (const char* name : {"StoreViewController", "ExpressStoreViewController"})
        if (auto* store = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController(name).get()))
            store->setOnBackPageName(backPage);
    openStore("loadAppleStoreView");
    return true;
}

}  // namespace StorePages
