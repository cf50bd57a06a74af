#include <gtest/gtest.h>

#include <algorithm>

#include "tests/test_support/LogCapture.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"

namespace {

using Calls = std::vector<std::string>;

struct ActionCase {
    const char* action;
    bool handled;
    Calls calls;
};

class DialogActionsTest : public DialogManagerTest {
protected:
    // Item 120 upgrades 110, which upgrades 100.
    void addUpgradeChain() {
        for (auto [id, from] : {std::pair{100, 0}, {110, 100}, {120, 110}}) addItem(id)->setRequirementItemId(from);
    }
};

TEST_F(DialogActionsTest, ActionStringsOnTheHomeBoard) {
    addUpgradeChain();
    addItem(12);
    const ActionCase cases[] = {
        {"TavrelApi:buyItem:0", true, {}},
        {"TavrelApi:buyItem:12", true, {"market buyItemDirect:12"}},
        {"TavrelApi:buyCrate:abc", true, {}},
        {"TavrelApi:buyCrate: 7", true, {"market buyItemDirect:7"}},
        {"TavrelApi:buyPack:12", true, {"purchases buyPack:12"}},
        {"TavrelApi:buyPack:0", true, {}},
        {"showOffers", true, {}},            // the store has no products
        {"TavrelApi:buyCash:3", true, {"market buyCash:3"}},
        {"showMarket:3", true, {"game market:3,0,item 0"}},
        {"showMarket:", true, {"game market:0,0,item 0"}},
        {"buyUpgrade:showMarket:3,2,i,120", true, {"game market:3,2,item 100"}},
        {"showMarket:3,2,i,120", true, {"game market:3,2,item 120"}},
        {"buyUpgrade:showMarket:3,2,r,5", true, {"game market:3,2,reward 5"}},
        {"addBaby:showMarket:4,1,x,5", true, {"game market:4,1,item 0"}},
        {"buyAnimal:showMarket:1,2,i,120", true, {"game market:1,2,item 120"}},
        {"spendCash:1:2", true, {}},
        {"spendCash:1:2:3", true, {"quests spendCash:1:2:3"}},
        {"spendItem:999:4:0", true, {"quests spendItem:nil:4:0"}},
        {"spendItem:12:4:0", true, {"quests spendItem:item:4:0"}},
        {"showStageEvent", false, {"log source:hud"}},  // no stage-event service
        {"showWorldEvent", false, {}},
        {"highLightItem:0,5,7", true, {"controller onBoard:5", "controller onBoard:7", "controller offBoard:5,base", "controller offBoard:7,base"}},
        {"highLightItem:-3,x", true, {}},
        {"navigateToValuePack:44", true, {"game valuePack:44"}},
        {"navigateToMainMenuController", true, {"root jump:MainMenuController,6"}},
        {"setPlowMode", true, {"root jump:GameViewController,0", "game setPlowMode"}},
        {"showExpansionDialog", true, {"root jump:GameViewController,0", "board expansions"}},
        {"highLightExpansion:-2", true, {"root jump:GameViewController,4"}},
        {"donateFood:25", true, {"board donateFood:25"}},
        {"goToAppleAppId:55", true, {"promotions app:55,nil,nil"}},
        {"goToAppleAppId:55,https://a.example/x,https://b.example/y", true, {"promotions app:55,https://a.example/x,https://b.example/y"}},
        {"navigateToFacebookConnect", true, {"social login"}},
        {"visitNeighbor", true, {"social jump:neighborList,11"}},
        {"visitCommunity", true, {"social jump:karmaBoard,11"}},
        {"cancelQuitDialog", true, {}},
        {"confirmQuitDialog", true, {}},
        {"confirmQuitDialogs", false, {}},
        {"checkPushNotificationSettingX", false, {}},
        {"checkPushNotificationSetting", true, {}},  // no surfacing times
        {"navigateToViewController:NoSuchPage", true, {}},
        {"navigateToViewController:GameViewController", true, {"root jump:GameViewController,7"}},
        {"showmarket:3", false, {}},
        {"", false, {}},
    };
    LogCapture quiet;
    for (const ActionCase& c : cases) {
        EXPECT_EQ(manager_->handleAction(c.action), c.handled) << c.action;
        EXPECT_EQ(calls(), c.calls) << c.action;
    }
}

// Actions that only hand on to a screen are not reported as done when nothing answers.
TEST_F(DialogActionsTest, AnActionNoScreenAnswersIsNotReportedAsHandled) {
    // Screens that answer nothing under the names asked for.
    for (const char* page : {"GameViewController", "MarketViewController"})
        CallCenter::instance().viewControllers()->setObject(Value(make<Object>()), Value(page));
    LogCapture quiet;
    for (const char* action : {"showMarket:2", "buyUpgrade:showMarket:3,2,r,5", "setPlowMode", "navigateToValuePack:44", "TavrelApi:buyCash:3"})
        EXPECT_FALSE(manager_->handleAction(action)) << action;
}

TEST_F(DialogActionsTest, TheDelegateHasTheFirstSay) {
    Ref<DialogTestDelegate> delegate = make<DialogTestDelegate>();
    manager_->setDelegate(delegate.get());
    delegate->takes = "showMarket:3";
    EXPECT_TRUE(manager_->handleAction("showMarket:3"));
    EXPECT_EQ(calls(), (Calls{"delegate showMarket:3"}));
    EXPECT_TRUE(manager_->handleAction("showMarket:4"));
    EXPECT_EQ(calls(), (Calls{"delegate showMarket:4", "game market:4,0,item 0"}));
    EXPECT_FALSE(manager_->handleAction("nothing"));
    EXPECT_EQ(calls(), (Calls{"delegate nothing"}));

    // Not retained: once gone, nobody is asked.
    delegate = nullptr;
    EXPECT_FALSE(manager_->handleAction("nothing"));
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(DialogActionsTest, AFullHabitatOffersBreedingInsteadOfTheMarket) {
    manager_->fullCells = {5};
    EXPECT_TRUE(manager_->handleAction("buyAnimal:showMarket:1,2,i,5"));
    EXPECT_EQ(calls(), (Calls{"root jump:BreedingViewController,3"}));

    Ref<DialogTestDelegate> delegate = make<DialogTestDelegate>();
    delegate->takes = "showBreedingViewForAnimal:5";
    manager_->setDelegate(delegate.get());
    EXPECT_TRUE(manager_->handleAction("buyAnimal:showMarket:1,2,i,5"));
    EXPECT_EQ(calls(), (Calls{"delegate buyAnimal:showMarket:1,2,i,5", "delegate showBreedingViewForAnimal:5"}));
}

TEST_F(DialogActionsTest, ANeighboursBoardReturnsHomeFirst) {
    context().setBoardType(1);  // a neighbour's board
    EXPECT_TRUE(manager_->handleAction("TavrelApi:buyItem:12"));
    EXPECT_EQ(calls(), (Calls{"game gotoMyFarm", "game gotoMyFarm", "market buyItemDirect:12"}));
    EXPECT_TRUE(manager_->handleAction("showMarket:2"));
    EXPECT_EQ(calls(), (Calls{"game gotoMyFarm", "game market:2,0,item 0"}));

    // A buy-item delegate takes the purchase from the market screen.
    Ref<DialogTestMarketScreen> buyer = make<DialogTestMarketScreen>();
    manager_->setBuyItemDelegate(buyer.get());
    context().setBoardType(0);
    manager_->buyItem(9);
    EXPECT_EQ(calls(), (Calls{"market buyItemDirect:9"}));
}

TEST_F(DialogActionsTest, StageAndWorldEventsAnswerWhatTheirServiceAnswers) {
    Ref<DialogTestEventService> stage = make<DialogTestEventService>();
    Ref<DialogTestWorldEventService> world = make<DialogTestWorldEventService>();
    registerServiceStandIn(stage, "StageEventProtocol", "LumoraStageEventManager");
    registerServiceStandIn(world, "WorldEventProtocol", "WorldEventManager");
    EXPECT_TRUE(manager_->handleAction("showStageEvent"));
    EXPECT_EQ(calls(), (Calls{"log source:hud", "stage show"}));
    EXPECT_TRUE(manager_->handleAction("showStageEvent:x"));
    EXPECT_EQ(calls(), (Calls{"log source:x", "stage show"}));
    stage->answer = false;
    world->answer = false;
    EXPECT_FALSE(manager_->handleAction("activateStageEvent"));
    EXPECT_EQ(calls(), (Calls{"stage activate"}));
    EXPECT_FALSE(manager_->handleAction("showWorldEventNow"));
    EXPECT_EQ(calls(), (Calls{"world show"}));
}

TEST_F(DialogActionsTest, OffersOpenTheStoreOnlyWithProducts) {
    store_->products = 2;
    ViewUtilOverlays::showOverlay(make<UIView>().get());
    ASSERT_EQ(ViewUtilOverlays::instance().overlays().size(), 1u);
    EXPECT_TRUE(manager_->handleAction("showOffers:anything"));
    EXPECT_EQ(calls(), (Calls{"market goToFPStore"}));
    EXPECT_TRUE(ViewUtilOverlays::instance().overlays().empty());
}

TEST_F(DialogActionsTest, OnlyWebAddressesAreOpened) {
    LogCapture log;
    for (const char* url : {"https://example.org/a", "HTTP://example.org/b", "file:///etc/passwd", "javascript:alert(1)", ""})
        EXPECT_TRUE(manager_->handleAction(String(std::string("goToUrl:") + url))) << url;
    EXPECT_EQ(Application::sharedApplication().openedURLs(), (std::vector<String>{"https://example.org/a", "HTTP://example.org/b"}));
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) { return line.find("not opening") != std::string::npos; }), 3);
}

TEST_F(DialogActionsTest, GiftsAndPartRequestsInviteFriendsWhenAlone) {
    EXPECT_TRUE(manager_->handleAction("sendGift:12"));
    EXPECT_EQ(calls(), (Calls{"social jump:inviteFriend,11", "root jump:GiftRecipientViewController,5"}));
    context().setGroupMembers(Array::mutableWith({Value("friend")}));
    EXPECT_TRUE(manager_->handleAction("sendGift:0"));
    EXPECT_EQ(calls(), (Calls{"root jump:GiftViewController,7"}));
    EXPECT_TRUE(manager_->handleAction("requestItem:12"));
    EXPECT_EQ(calls(), (Calls{"root jump:PartRequestViewController,3"}));
}

TEST_F(DialogActionsTest, PushPermissionIsAskedOnceThenExplained) {
    setValueForKey(*constants_, Value(Dictionary::with({{"levelUp", true}})), "flexiblePNSurfacingTimes");
    EXPECT_TRUE(manager_->handleAction("checkPushNotificationSetting"));
    EXPECT_EQ(calls(), (Calls{"controller askPush:force"}));

    player_->setSavedState(Dictionary::mutableWith({{"hasRequestedPushNotification", true}}));
    EXPECT_TRUE(manager_->handleAction("checkPushNotificationSetting"));
    EXPECT_EQ(calls(), Calls{});  // the platform alert explains where to turn them on

    manager_->notificationTypes = 1;
    EXPECT_TRUE(manager_->handleAction("checkPushNotificationSetting"));
    EXPECT_EQ(calls(), (Calls{"quests enabledPushNotification"}));
}

}  // namespace
