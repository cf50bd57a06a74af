#pragma once
// The dialog manager amid recording neighbours: screens registered under the page names the
// manager asks CallCenter for, the store's real dialogs under the dialog types it builds
// (with their interface files), and ports that write each request into one shared log
// ("who what:args").

#include <algorithm>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/app/Application.h"
#include "base/platform/ui/UIView.h"
#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/test_support/GameScreenFields.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogActionServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

std::vector<std::string>& dialogTestCalls();
void dialogTestRecord(const std::string& line);

// Page "GameViewController".
class DialogTestGameScreen : public Object {
    DECLARE_MODEL(DialogTestGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    void gotoMyFarm() { dialogTestRecord("game gotoMyFarm"); }
    void setPlowMode() { dialogTestRecord("game setPlowMode"); }
    void goToMarketWithItem(int32_t category, int32_t subcategory, int32_t itemId) {
        dialogTestRecord("game market:" + std::to_string(category) + "," + std::to_string(subcategory) + ",item " + std::to_string(itemId));
    }
    void goToMarketWithReward(int32_t category, int32_t subcategory, int32_t rewardType) {
        dialogTestRecord("game market:" + std::to_string(category) + "," + std::to_string(subcategory) + ",reward " +
                         std::to_string(rewardType));
    }
    void showValuePackView(int32_t itemId) { dialogTestRecord("game valuePack:" + std::to_string(itemId)); }
    void selectAvailableFarm() { dialogTestRecord("game selectAvailableFarm"); }
};

// Page "MarketViewController".
class DialogTestMarketScreen : public Object {
    DECLARE_CLASS(DialogTestMarketScreen, Object)
public:
    void buyItemDirect(int32_t itemId) { dialogTestRecord("market buyItemDirect:" + std::to_string(itemId)); }
    void goToFPStore() { dialogTestRecord("market goToFPStore"); }
    void buyCash(int32_t favors) { dialogTestRecord("market buyCash:" + std::to_string(favors)); }
};

// The root controller "MasterViewController": records page jumps.
class DialogTestRootScreen : public Object {
    DECLARE_CLASS(DialogTestRootScreen, Object)
public:
    void jumpToPageNamed(const String& name, int32_t animation) {
        dialogTestRecord("root jump:" + name.str() + "," + std::to_string(animation));
    }
    Ref<Object> currentViewController() const { return current; }
    bool hasRequestedPushNotification() const { return false; }  // as the real root answers before asking
    Ref<Object> current;
};

// A delegate that takes the strings it is told to.
class DialogTestDelegate : public Object {
    DECLARE_CLASS(DialogTestDelegate, Object)
public:
    bool handleAction(const String& action) {
        dialogTestRecord("delegate " + action.str());
        return action.str() == takes;
    }
    std::string takes;
};

// A stage- or world-event service answering as told.
class DialogTestEventService : public Object {
    DECLARE_CLASS(DialogTestEventService, Object)
public:
    bool handleShowStageEventAction() { dialogTestRecord("stage show"); return answer; }
    bool handleActivateStageEventAction() { dialogTestRecord("stage activate"); return answer; }
    bool answer = true;
};

class DialogTestWorldEventService : public Object {
    DECLARE_CLASS(DialogTestWorldEventService, Object)
public:
    bool handleShowWorldEventAction() { dialogTestRecord("world show"); return answer; }
    bool answer = true;
};

class DialogTestStore : public StoreServices {
public:
    size_t storeProductCount() const override { return products; }
    size_t products = 0;
};

class DialogTestPurchases : public PurchaseManagerRoot {
public:
    void buyPack(int32_t packId) override { dialogTestRecord("purchases buyPack:" + std::to_string(packId)); }
};

class DialogTestQuests : public QuestServices {
public:
    void spendCash(int32_t amount, int32_t questId, int32_t taskIndex) override {
        dialogTestRecord("quests spendCash:" + std::to_string(amount) + ":" + std::to_string(questId) + ":" + std::to_string(taskIndex));
    }
    void spendItem(const Ref<Object>& item, int32_t questId, int32_t taskIndex) override {
        dialogTestRecord(std::string("quests spendItem:") + (item ? "item" : "nil") + ":" + std::to_string(questId) + ":" +
                         std::to_string(taskIndex));
    }
    void enabledPushNotification() override { dialogTestRecord("quests enabledPushNotification"); }
};

class DialogTestPromotions : public PromotionServices {
public:
    void goToAppleAppId(int32_t appId, const String& url, const String& fallback) override {
        dialogTestRecord("promotions app:" + std::to_string(appId) + "," + (url.isNil() ? "nil" : url.str()) + "," +
                         (fallback.isNil() ? "nil" : fallback.str()));
    }
};

class DialogTestSocial : public SocialServices {
public:
    void loginIfNeededWithErrorDialog() override { dialogTestRecord("social login"); }
    void jumpToSocialViewController(const Ref<Dictionary>& arguments) override {
        dialogTestRecord("social jump:" + arguments->stringForKey("socialManagerJumpToSocialVCSectionArg").str() + "," +
                         std::to_string(arguments->intForKey("socialManagerJumpToSocialVCAnimationArg")));
    }
};

// The board and controller steps, recorded; the board finds the ids in `onBoard`.
class RecordingDialogManager : public DialogManagerBase {
public:
    std::vector<int32_t> onBoard;
    std::vector<int32_t> offBoard;
    std::vector<int32_t> fullCells;  // cells holding their most animals, by item id
    uint32_t notificationTypes = 0;

protected:
    bool boardCellWithItemHasMaxAnimals(int32_t itemId) const override {
        return std::find(fullCells.begin(), fullCells.end(), itemId) != fullCells.end();
    }
    bool highLightItemOnBoard(int32_t itemId) override {
        dialogTestRecord("controller onBoard:" + std::to_string(itemId));
        return std::find(onBoard.begin(), onBoard.end(), itemId) != onBoard.end();
    }
    bool highLightItemOffBoard(int32_t itemId, bool showBaseItem) override {
        dialogTestRecord("controller offBoard:" + std::to_string(itemId) + (showBaseItem ? ",base" : ""));
        return std::find(offBoard.begin(), offBoard.end(), itemId) != offBoard.end();
    }
    void completeOrExpandOnBoardExpansions() override { dialogTestRecord("board expansions"); }
    void donateFood(int32_t amount) override { dialogTestRecord("board donateFood:" + std::to_string(amount)); }
    void checkPushNotificationSettings(bool force) override { dialogTestRecord(force ? "controller askPush:force" : "controller askPush"); }
    void setTrackingSource(const String& source) override { dialogTestRecord("log source:" + source.str()); }
    uint32_t enabledRemoteNotificationTypes() const override { return notificationTypes; }
};

class DialogManagerTest : public ItemsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The log since the last call.
    std::vector<std::string> calls();
    // A cash package: coins it gives and premium points it costs.
    void addCashPackage(int32_t id, int32_t reward, int64_t favorCost);
    void setInsufficientCashResource(int cashPerBundle, int favorsPerBundle);
    // The view of the newest overlay, and the same as a dialog of that class.
    UIView* shownView() const;
    template <class T>
    T* shown() const {
        return dynamic_cast<T*>(shownView());
    }

    Ref<RecordingDialogManager> manager_ = make<RecordingDialogManager>();
    Ref<DialogTestRootScreen> root_ = make<DialogTestRootScreen>();
    Ref<DialogTestStore> store_ = make<DialogTestStore>();
    Ref<RecordingSoundEffect> sounds_ = make<RecordingSoundEffect>();
    Ref<UIView> top_ = make<UIView>();
};
