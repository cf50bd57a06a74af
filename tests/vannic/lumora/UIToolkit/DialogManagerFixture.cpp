#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"

#include <algorithm>
#include <utility>

#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"


std::vector<std::string>& dialogTestCalls() {
    static std::vector<std::string> calls;
    return calls;
}
void dialogTestRecord(const std::string& line) { dialogTestCalls().push_back(line); }

BEGIN_METHODS(DialogTestGameScreen)
METHOD("gotoMyFarm", &DialogTestGameScreen::gotoMyFarm)
METHOD("setPlowMode", &DialogTestGameScreen::setPlowMode)
METHOD("goToMarketWithCategory:subcategory:itemId:", &DialogTestGameScreen::goToMarketWithItem)
METHOD("goToMarketWithCategory:subcategory:itemRewardType:", &DialogTestGameScreen::goToMarketWithReward)
METHOD("showValuePackView:", &DialogTestGameScreen::showValuePackView)
METHOD("selectAvailableFarm", &DialogTestGameScreen::selectAvailableFarm)
END_METHODS

BEGIN_METHODS(DialogTestMarketScreen)
METHOD("buyItemDirect:", &DialogTestMarketScreen::buyItemDirect)
METHOD("goToFPStore", &DialogTestMarketScreen::goToFPStore)
METHOD("buyCash:", &DialogTestMarketScreen::buyCash)
END_METHODS

BEGIN_METHODS(DialogTestRootScreen)
METHOD("jumpToPageNamed:withAnimation:", &DialogTestRootScreen::jumpToPageNamed)
METHOD("currentViewController", &DialogTestRootScreen::currentViewController)
METHOD("hasRequestedPushNotification", &DialogTestRootScreen::hasRequestedPushNotification)
END_METHODS

BEGIN_METHODS(DialogTestDelegate)
METHOD("handleAction:", &DialogTestDelegate::handleAction)
END_METHODS

BEGIN_METHODS(DialogTestEventService)
METHOD("handleShowStageEventAction", &DialogTestEventService::handleShowStageEventAction)
METHOD("handleActivateStageEventAction", &DialogTestEventService::handleActivateStageEventAction)
END_METHODS

BEGIN_METHODS(DialogTestWorldEventService)
METHOD("handleShowWorldEventAction", &DialogTestWorldEventService::handleShowWorldEventAction)
END_METHODS

namespace {
class DialogTestCashPackage : public ItemBase {
public:
    bool isCashPackage() const override { return true; }
};
}  // namespace

void DialogManagerTest::SetUp() {
    ItemsTest::SetUp();
    dialogTestCalls().clear();
    ViewUtilOverlays::resetInstance();
    ViewUtilOverlays::setTopLevelView(top_.get());
    SingletonSlot<StoreServices>::install(store_);
    SingletonSlot<PurchaseManagerRoot>::install(make<DialogTestPurchases>());
    SingletonSlot<QuestServices>::install(make<DialogTestQuests>());
    SingletonSlot<PromotionServices>::install(make<DialogTestPromotions>());
    SingletonSlot<SocialServices>::install(make<DialogTestSocial>());
    SingletonSlot<SoundEffect>::install(sounds_);
    CallCenter::registerViewController(make<DialogTestGameScreen>(), "GameViewController");
    CallCenter::registerViewController(make<DialogTestMarketScreen>(), "MarketViewController");
    CallCenter::registerViewController(root_, "MasterViewController");
    // The dialogs the manager builds by type are the store's own, from their interface files.
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/StoreDialogs/resources");
    registerStoreDialogsWithDialogManager(*manager_);
    setValueForKey(*constants_, Value(Dictionary::with({{"crateResult", "crate_open"}, {"energyRefill", "energy_up"}})),
                   "soundEffectNames");
    context().setAppResources(Dictionary::mutableDictionary());
}

void DialogManagerTest::TearDown() {
    Bundle::setMainBundlePath("");
    SingletonSlot<SoundEffect>::reset();
    SingletonSlot<SocialServices>::reset();
    SingletonSlot<PromotionServices>::reset();
    SingletonSlot<QuestServices>::reset();
    SingletonSlot<PurchaseManagerRoot>::reset();
    SingletonSlot<StoreServices>::reset();
    ViewUtilOverlays::resetInstance();
    ItemsTest::TearDown();
}

std::vector<std::string> DialogManagerTest::calls() {
    std::vector<std::string> out;
    out.swap(dialogTestCalls());
    return out;
}

void DialogManagerTest::addCashPackage(int32_t id, int32_t reward, int64_t favorCost) {
    Ref<ItemBase> package = make<DialogTestCashPackage>();
    package->setId(id);
    package->setRewardValue(reward);
    package->setFavorCost(favorCost);
    context().items()->setObject(Value(package), Value(std::to_string(id)));
}

void DialogManagerTest::setInsufficientCashResource(int cashPerBundle, int favorsPerBundle) {
    Ref<Dictionary> message = Dictionary::mutableWith(
        {{"dialogType", "RedeemDialogView"}, {"cashPerFavorsBundle", cashPerBundle}, {"favorsPerBundle", favorsPerBundle}});
    context().appResources()->setObject(Value(Dictionary::with({{"dialogMessageDictionary", Value(message)}})),
                                        Value("dialogInsufficientCash"));
}

UIView* DialogManagerTest::shownView() const {
    const auto& overlays = ViewUtilOverlays::instance().overlays();
    if (overlays.empty() || overlays.back()->subviews().empty()) return nullptr;
    return overlays.back()->subviews().back().get();
}
