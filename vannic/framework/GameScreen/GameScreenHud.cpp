// The promotions' news icon and cross-promotion button of the game screen, and the quest
// illustration it lays over itself.

#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"

namespace {
// Below the header, at the screen's edges.
constexpr double kPromotionTop = 64;
constexpr double kPromotionMargin = 8;
}  // namespace

void GameViewControllerBase::addPromotionViews() {
    UIView* screen = view();
    if (!promotionNewsIconView_) {
        promotionNewsIconView_ = make<PromotionNewsIconView>();
        promotionNewsIconView_->init();
        const Size icon = promotionNewsIconView_->frame().size;
        promotionNewsIconView_->setFrame(makeRect(kPromotionMargin, kPromotionTop, icon.width, icon.height));
        // The icon takes the notice button's place, clear of the quests column.
        if (noticeButton_) {
            const UIView* holder = noticeButton_->superview();
            promotionNewsIconView_->setCenter(holder ? holder->convertPointToView(noticeButton_->center(), screen) : noticeButton_->center());
            promotionNewsIconView_->setAutoresizingMask(noticeButton_->autoresizingMask());
        }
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

void GameViewControllerBase::showYarrowbyButton(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionButton(show);
}

void GameViewControllerBase::showPromotionMenu(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(show, true);
}

void GameViewControllerBase::immediatelyHidePromotionMenu() {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(false, false);
}

void GameViewControllerBase::tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest) {
    GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(quest);
}

UIView* GameViewControllerBase::questIllustrationDialogUnderView() { return isViewLoaded() ? view() : nullptr; }
