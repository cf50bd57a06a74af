// The HUD the game screen shares with every layer: the info message, the promotions' news icon
// and cross-promotion button, the quest view and the quest dialogs it queues.

#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/QuestScreens/QuestMenu.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Quests/VannicQuestManager.h"

namespace {
constexpr double kInfoMessageWidth = 200;
constexpr double kInfoMessageHeight = 65;
// Below the header, at the screen's edges.
constexpr double kPromotionTop = 64;
constexpr double kPromotionMargin = 8;
}  // namespace

void GameViewControllerBase::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    // A newer message cancels the pending fade of the older one.
    const int32_t token = ++infoMessageFadeToken_;
    if (!infoMessageLabel_) {
        infoMessageLabel_ = make<UILabel>(Rect{0, 0, kInfoMessageWidth, kInfoMessageHeight});
        infoMessageLabel_->setBackgroundColor(make<UIColor>(1.0f, 1.0f, 1.0f, 0.9f));
        infoMessageLabel_->setTextAlignment(1);
        infoMessageLabel_->setNumberOfLines(0);
    }
    if (isViewLoaded() && !infoMessageLabel_->superview()) view()->addSubview(infoMessageLabel_.get());
    if (animateFrom == 0)
        infoMessageLabel_->setFrame(Rect{ScreenMetrics::orientedWidth() - (kInfoMessageWidth - 10), 55, kInfoMessageWidth, kInfoMessageHeight});
    else if (animateFrom == 1)
        infoMessageLabel_->setFrame(Rect{(ScreenMetrics::orientedWidth() - kInfoMessageWidth) / 2,
                                         (ScreenMetrics::orientedHeight() - kInfoMessageHeight) / 2 - 25, kInfoMessageWidth, kInfoMessageHeight});
    infoMessageLabel_->setText(text);
    infoMessageLabel_->setHidden(false);
    infoMessageLabel_->setAlpha(1);
    if (fadeOutIn > 0)
        RunLoop::main().perform(this, [this, token] {
            if (token == infoMessageFadeToken_) fadeInfoMessage();
        }, fadeOutIn);
}

void GameViewControllerBase::fadeInfoMessage() {
    if (!infoMessageLabel_) return;
    UIView::beginAnimations("fadeInfoMessage", Value());
    UIView::setAnimationDuration(0.5);
    infoMessageLabel_->setAlpha(0);
    UIView::commitAnimations();
}

void GameViewControllerBase::addPromotionViews() {
    UIView* screen = view();
    if (!promotionNewsIconView_) {
        promotionNewsIconView_ = make<PromotionNewsIconView>();
        promotionNewsIconView_->init();
        const Size icon = promotionNewsIconView_->frame().size;
        promotionNewsIconView_->setFrame(makeRect(kPromotionMargin, kPromotionTop, icon.width, icon.height));
        promotionNewsIconView_->setHidden(true);
        screen->addSubview(promotionNewsIconView_.get());
    }
    promotionNewsIconView_->setDelegate(this);
    if (!promotionButtonView_) {
        promotionButtonView_ = make<PromotionButtonView>();
        promotionButtonView_->init();
        const Size button = promotionButtonView_->frame().size;
        promotionButtonView_->setFrame(
            makeRect(screen->bounds().size.width - button.width - kPromotionMargin, kPromotionTop, button.width, button.height));
        promotionButtonView_->setAutoresizingMask(UIView::FlexibleLeftMargin);
        promotionButtonView_->setHidden(true);
        screen->addSubview(promotionButtonView_.get());
    }
}

void GameViewControllerBase::updateNoticeButton() {
    if (!promotionNewsIconView_) return;
    promotionNewsIconView_->setHidden(true);
    if (InputRoad::isUserInTutorial()) return;
    promotionNewsIconView_->refresh();
    promotionNewsIconView_->setHidden(!promotionNewsIconView_->isShown());
}

void GameViewControllerBase::showYarrowbyButton(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionButton(show);
}

void GameViewControllerBase::showPromotionMenu(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(show, true);
}

void GameViewControllerBase::immediatelyHidePromotionMenu() {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(false, false);
}

void GameViewControllerBase::showQuestView(bool show) {
    forceQuestViewHidden_ = !show;
    if (!questView_) return;
    if (!show) questView_->setHidden(true);
    else if (questView_->isHidden()) questView_->setHidden(false);
}

void GameViewControllerBase::questManagerNotification(NotificationObject* note) {
    if (!note) return;
    const Notification& notification = note->notification();
    const String name = notification.name();
    const bool completed = name == QuestManagerBase::keyForCompletedQuests();
    if (!completed && name != QuestManagerBase::keyForUnstartedQuests()) return;
    const Array* quests = notification.userInfo() ? notification.userInfo()->objectForKey(name).ptr<Array>() : nullptr;
    if (!quests) return;
    const auto* manager = dynamic_cast<const VannicQuestManager*>(&QuestManagerBase::instance());
    for (const Value& element : *quests) {
        Ref<QuestBase> quest(element.ptr<QuestBase>());
        if (!quest || !QuestMenuViewController::isShownQuest(*quest)) continue;
        if (completed) {
            QuestCompletionNotice::queueForQuest(quest);
            continue;
        }
        const Dictionary* intro = quest->introView().get();
        const bool mandatory = (intro && intro->boolForKey("mandatory")) || quest->hasMandatoryIllustrationView();
        if (!mandatory || !quest->isNew() || quest->isHidden()) continue;
        if (quest->isExpired() && !(manager && manager->canBuyRewardsForExpiredQuest(*quest))) continue;
        QuestIntroNotice::queueForQuest(quest);
    }
}

void GameViewControllerBase::tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest) {
    GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(quest);
}

UIView* GameViewControllerBase::questIllustrationDialogUnderView() { return isViewLoaded() ? view() : nullptr; }
