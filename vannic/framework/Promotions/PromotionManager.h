#pragma once
// Shows the server's queued ad dialogs and pending surveys one at a time, opens the
// install page of a promoted app, reports impressions and clicks, and picks the
// cross-promotion item. It is the dialog manager's promotions port once installed.

#include <cstdint>
#include <string>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/UIToolkit/DialogActionServices.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"


class PromotionManager : public PromotionServices {
    DECLARE_CLASS(PromotionManager, PromotionServices)
    DECLARE_SINGLETON_SUBCLASS(PromotionManager, PromotionServices)
public:
    // The class that makes the ad dialogs; it answers "initWithAdModel:" and "setTrackingType:".
    static constexpr const char* kAdDialogViewClass = "PromotionAdDialogView";
    // The class the queue makes; a test stands its own in.
    static inline std::string adDialogViewClass = kAdDialogViewClass;

    PromotionManager() = default;

    // ---- the dialog queue ----
    // At most one ad dialog or survey; YES when one showed or a survey id was used up.
    bool showAdDialogs();
    bool showAdDialog(PromotionAdDialog* ad);
    bool showSurveyDialog(const Value& surveyId);
    // The game data's dialog ads; the last list read stays when the data drop it.
    Ref<Array> adDialogs();
    bool hasAdDialogs() { return adDialogs() && !adDialogs()->isEmpty(); }
    XibDialogView* currentlyShowingDialog() const { return currentlyShowingDialog_.get(); }
    void dialogDidClose(Object* dialog);
    void dialogMayBeHidden();

    // ---- install page and tracking ----
    void goToAppleAppId(int32_t appId, const String& installUrl, const String& fallbackInstallUrl) override;
    void trackXpromoImpressionType(int32_t type, int32_t value);
    void trackInstallClicked(int32_t appId);
    // One impression per install-app task of the quest on screen.
    void trackXpromoInstallQuestImpression(const QuestBase& quest);

    // ---- the cross-promotion button ----
    // Made on first use, then kept.
    PromotionButtonView& tavrelButton();
    // Along the top right of the view.
    void addTavrelButton(UIView& view) { addTavrelButton(view, 0); }
    void addTavrelButton(UIView& view, int32_t y);
    void addTavrelButton(UIView& view, int32_t x, int32_t y);
    void refreshTavrelButton() { tavrelButton().refresh(); }
    void showTavrelButton();
    void hideTavrelButton() { tavrelButton().setHidden(true); }
    bool isAlreadyShowingQ7Button() const { return tavrelButton_ && tavrelButton_->superview() && !tavrelButton_->isHidden(); }

    // ---- the promotion bar ----
    // Made and refreshed on first use, then kept.
    PromotionBarView& promotionBar();
    // Along the bottom of the view, over its whole width.
    void addPromotionBarUnder(UIView& view);
    // Where it is, as wide as the view leaves beside the button.
    void addPromotionBarUpToMenu(UIView& view);
    void addPromotionBar(UIView& view, double x = 0, double y = 0);
    bool shouldShowPromotionBar() { return promotionBar().ads() && !promotionBar().ads()->isEmpty(); }
    bool isPromotionBarShowing() const { return promotionBar_ && !promotionBar_->isHidden(); }
    void setPromotionBarVisible(bool visible) { promotionBar().setHidden(!(visible && shouldShowPromotionBar())); }
    int32_t promotionBarHeight() { return static_cast<int32_t>(promotionBar().frame().size.height); }

    // ---- cross promotion ----
    // The first item not installed and not expired; nil offline.
    Ref<CrossPromotionItem> nextAvailableCrossPromotionItem();
    // Flow 1 pays stars, flow 2 energy, each behind its server switch and level gate.
    bool hasValidCrossPromotionItemForFlow(int32_t flow) { return isValidCrossPromotionItem(nextAvailableCrossPromotionItem().get(), flow); }
    // Online, past the flow's gate, and a current cross-promotion quest names the item's app.
    bool isValidCrossPromotionItem(const CrossPromotionItem* item, int32_t flow);
    // The quest or its single parent is a cross-promotion quest.
    static bool isSpecialRewardCrossPromotionQuest(const QuestBase& quest);
    void updateCurrentPromotionState(int32_t state, const CrossPromotionItem& item);
    static int32_t promotionFlowStateForQuestId(int32_t questId);
    // The parent's stored state, else the quest's own.
    static int32_t flowStateForCrossPromotionQuest(const QuestBase& quest);
    // Paid only for the state the quest's flow stored.
    static int32_t rewardForQuest(const QuestBase& quest, int32_t flowState);

private:
    Ref<XibDialogView> currentlyShowingDialog_;
    Ref<PromotionBarView> promotionBar_;
    Ref<PromotionButtonView> tavrelButton_;
    Ref<Array> cachedAdDialogs_;
};

// The platform's install page: this platform has no store page, so the install URL goes
// to the application, which records it.
class PromotionManagerPal {
public:
    static void goToAppleAppId(int32_t appId, const String& installUrl, const String& fallbackInstallUrl);
};

// The promotion records the game data's "type" may name.
void registerPromotionClasses();
