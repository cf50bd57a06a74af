#include "vannic/framework/Promotions/PromotionManager.h"

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ModelObject.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Promotions/OfferViewController.h"
#include "vannic/framework/Promotions/PromoterAvatar.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/SurveyDialog.h"

BEGIN_METHODS(PromotionManager)
METHOD("dialogDidClose:", &PromotionManager::dialogDidClose)
METHOD("showAdDialogs", &PromotionManager::showAdDialogs)
END_METHODS

void registerPromotionClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<PromotionAdBarItem>();
    models.registerClass<PromotionAdDialog>();
    models.registerClass<PromotionAdMenuItem>();
    models.registerClass<PromotionAdNewsIcon>();
    models.registerClass<PromotionAdSocialRow>();
    models.registerClass<PromotionAdAvatar>();
    models.registerClass<PromotionAdBillboard>();
    models.registerClass<OfferItem>();
    // "crossPromotions" entries name it in their "type", so it is made by name too.
    models.registerClass<CrossPromotionItem>();
    registerClass<ExecutablePromotionAd>();
    registerClass<PromotionManager>();
    registerClass<PromotionAdDialogView>();
    registerClass<PromotionBarView>();
    registerClass<PromotionNewsIconView>();
    registerClass<SurveyDialogView>();
    registerClass<PromotionAdSocialRowViewBase>();
    registerClass<PromotionAdSocialRowView>();
    registerClass<PromotionAdBillboardModelBase>();
    registerClass<PromotionAdBillboardModel>();
    registerClass<PromoterAvatar>();
    registerClass<PromoterAvatarDriveStarBase>();
    registerClass<PromoterAvatarDriveStar>();
    registerClass<OfferViewController>();
    registerClass<Q7PromotionLabel>();
    registerClass<PromotionButtonView>();
    registerClass<PromotionMenuView>();
    registerClass<PromotionMenuItemView>();
}

// ---- the dialog queue ----

Ref<Array> PromotionManager::adDialogs() {
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->dictionaryForKey("dialog") : nullptr;
    Ref<Array> list = section ? section->arrayForKey("ads") : nullptr;
    if (list) cachedAdDialogs_ = list;
    return cachedAdDialogs_;
}

bool PromotionManager::showAdDialogs() {
    if (currentlyShowingDialog_) return false;
    if (Ref<Array> ads = adDialogs()) {
        for (size_t i = 0; i < ads->count(); ++i) {
            Ref<PromotionAdDialog> ad = ads->objectAtIndex(i).as<PromotionAdDialog>();
            if (!ad || !ad->isReady() || !showAdDialog(ad.get())) continue;
            ads->removeObjectAtIndex(i);
            return true;
        }
    }
    Ref<Array> surveys = GameContextBase::instance().surveyIds();
    if (!surveys || surveys->isEmpty()) return false;
    const Value surveyId = surveys->objectAtIndex(0);
    showSurveyDialog(surveyId);
    // Used up whether or not its dialog could be made.
    surveys->removeObjectAtIndex(0);
    return true;
}

bool PromotionManager::showAdDialog(PromotionAdDialog* ad) {
    if (currentlyShowingDialog_ || !ad) return false;
    Ref<XibDialogView> view = cast<XibDialogView>(ReflectionUtilPal::instanceForClassName(adDialogViewClass));
    if (!view) return false;
    performSelector(view.get(), "initWithAdModel:", {Value(Ref<Object>(ad))});
    performSelector(view.get(), "setTrackingType:", {Value(3)});
    view->setDelegate(this);
    currentlyShowingDialog_ = view;
    view->show();
    return true;
}

bool PromotionManager::showSurveyDialog(const Value& surveyId) {
    if (currentlyShowingDialog_) return false;
    Ref<XibDialogView> view = cast<XibDialogView>(ReflectionUtilPal::instanceForClassName(ConfigManager::instance().C_SURVEY_DIALOG_VIEW()));
    if (!view) return false;
    const Ref<Dictionary> session = GameContextBase::instance().session();
    if (!session || session->stringForKey("token").isEmpty()) return false;
    performSelector(view.get(), "setup:", {surveyId});
    currentlyShowingDialog_ = view;
    view->setDelegate(this);
    view->show();
    return true;
}

void PromotionManager::dialogDidClose(Object* dialog) {
    if (dialog && dialog == currentlyShowingDialog_.get()) currentlyShowingDialog_ = nullptr;
}

void PromotionManager::dialogMayBeHidden() {
    UIView* container = currentlyShowingDialog_ ? currentlyShowingDialog_->superview() : nullptr;
    if (container && container->superview()) container->superview()->bringSubviewToFront(container);
}

// ---- install page and tracking ----

void PromotionManager::goToAppleAppId(int32_t appId, const String& installUrl, const String& fallbackInstallUrl) {
    PromotionManagerPal::goToAppleAppId(appId, installUrl, fallbackInstallUrl);
}

void PromotionManager::trackXpromoImpressionType(int32_t type, int32_t value) {
    GameControllerBase::instance().trackKey("xi", format("%d|%d", type, value));
}

void PromotionManager::trackInstallClicked(int32_t appId) {
    GameControllerBase::instance().trackKey("PromotionAdInstallClicked", format("%d", appId));
}

// ---- the cross-promotion button ----

PromotionButtonView& PromotionManager::tavrelButton() {
    if (!tavrelButton_) {
        tavrelButton_ = make<PromotionButtonView>();
        tavrelButton_->init();
    }
    return *tavrelButton_;
}

void PromotionManager::addTavrelButton(UIView& view, int32_t y) {
    const double x = view.frame().size.width - tavrelButton().frame().size.width;
    addTavrelButton(view, static_cast<int32_t>(x), y);
}

void PromotionManager::addTavrelButton(UIView& view, int32_t x, int32_t y) {
    PromotionButtonView& button = tavrelButton();
    button.setFrame(makeRect(x, y, button.frame().size.width, button.frame().size.height));
    view.addSubview(&button);
    button.showPromotionButton(true);
}

void PromotionManager::showTavrelButton() {
    PromotionButtonView& button = tavrelButton();
    if (button.isHidden()) button.showPromotionButton(true);
    else button.refresh();
}

// ---- the promotion bar ----

PromotionBarView& PromotionManager::promotionBar() {
    if (!promotionBar_) {
        promotionBar_ = make<PromotionBarView>();
        promotionBar_->init();
        promotionBar_->refresh();
    }
    return *promotionBar_;
}

void PromotionManager::addPromotionBarUnder(UIView& view) {
    PromotionBarView& bar = promotionBar();
    const Rect f = view.frame();
    const double height = bar.frame().size.height;
    bar.setFrame(makeRect(f.origin.x, f.origin.y + f.size.height - height, f.size.width, height));
    view.addSubview(&bar);
}

void PromotionManager::addPromotionBarUpToMenu(UIView& view) {
    PromotionBarView& bar = promotionBar();
    const Rect f = bar.frame();
    bar.setFrame(makeRect(f.origin.x, f.origin.y, view.frame().size.width - tavrelButton().frame().size.width, f.size.height));
    view.addSubview(&bar);
}

void PromotionManager::addPromotionBar(UIView& view, double x, double y) {
    PromotionBarView& bar = promotionBar();
    bar.setFrame(makeRect(x, y, view.frame().size.width, bar.frame().size.height));
    view.addSubview(&bar);
}

void PromotionManager::trackXpromoInstallQuestImpression(const QuestBase& quest) {
    constexpr int32_t kInstallAppTask = 150;
    for (const QuestTaskBase* task : quest.taskList())
        if (task->taskType() == kInstallAppTask) trackXpromoImpressionType(1, task->value());
}

// ---- cross promotion ----

Ref<CrossPromotionItem> PromotionManager::nextAvailableCrossPromotionItem() {
    if (!TavrelApi::instance().isOnline()) return nullptr;
    GameContextBase& context = GameContextBase::instance();
    const Ref<Dictionary> ads = context.ads();
    const Ref<Array> items = ads ? ads->arrayForKey("crossPromotions") : nullptr;
    if (!items) return nullptr;
    const int32_t now = context.now();
    for (const Value& entry : *items) {
        Ref<CrossPromotionItem> item = entry.as<CrossPromotionItem>();
        if (item && !context.hasBinaryInstalled(item->appId()) && item->expirationTime() > now) return item;
    }
    return nullptr;
}

bool PromotionManager::isValidCrossPromotionItem(const CrossPromotionItem* item, int32_t flow) {
    if (!item || !TavrelApi::instance().isOnline()) return false;
    const Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const int64_t level = player ? player->level() : 0;
    if (flow == 1 && !(constants && constants->xpromoStarEnabled() && level >= constants->xpromoStarGateMinLevel())) return false;
    if (flow == 2 && !(constants && constants->energyCrossPromotionEnabled() && level >= constants->energyCrossPromotionMinLevel()))
        return false;
    return static_cast<bool>(QuestManagerBase::instance().currentCrossPromotionQuestForAppId(item->appId()));
}

bool PromotionManager::isSpecialRewardCrossPromotionQuest(const QuestBase& quest) {
    if (quest.isCrossPromoQuest()) return true;
    const Ref<QuestBase> parent = QuestBase::loadById(quest.getSingleParentId());
    return parent && parent->isCrossPromoQuest();
}

void PromotionManager::updateCurrentPromotionState(int32_t state, const CrossPromotionItem& item) {
    const Ref<QuestBase> quest = QuestManagerBase::instance().currentCrossPromotionQuestForAppId(item.appId());
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (quest && player && isSpecialRewardCrossPromotionQuest(*quest)) player->setPromotionFlowState(state, quest->questId());
}

int32_t PromotionManager::promotionFlowStateForQuestId(int32_t questId) {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player ? player->promotionFlowStateForQuestId(questId) : 0;
}

int32_t PromotionManager::flowStateForCrossPromotionQuest(const QuestBase& quest) {
    const int32_t parentState = promotionFlowStateForQuestId(quest.getSingleParentId());
    return parentState != 0 ? parentState : promotionFlowStateForQuestId(static_cast<int32_t>(quest.questId()));
}

int32_t PromotionManager::rewardForQuest(const QuestBase& quest, int32_t flowState) {
    if (flowState != flowStateForCrossPromotionQuest(quest)) return 0;
    return flowState == 1 ? quest.rewardStars() : flowState == 2 ? quest.rewardEnergy() : 0;
}

// ---- the platform's install page ----

void PromotionManagerPal::goToAppleAppId(int32_t, const String& installUrl, const String&) {
    // The server names the address: only a web page is handed to the platform.
    if (!ExecutablePromotionAd::isWebUrl(installUrl.str())) return;
    Application::sharedApplication().openURL(installUrl);
}
