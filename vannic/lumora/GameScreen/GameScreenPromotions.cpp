// The promotions' news icon and cross-promotion button on the game screen.

#include "vannic/lumora/GameScreen/GameViewController.h"

#include "vannic/framework/GameController/InputRoad.h"

namespace {
// Below the header, at the screen's edges.
constexpr double kPromotionTop = 64;
constexpr double kPromotionMargin = 8;
}  // namespace

void GameViewController::addPromotionViews() {
    UIView* screen = view();
    newsIconView_ = make<PromotionNewsIconView>();
    newsIconView_->init();
    newsIconView_->setDelegate(this);
    const Size icon = newsIconView_->frame().size;
    newsIconView_->setFrame(makeRect(kPromotionMargin, kPromotionTop, icon.width, icon.height));
    newsIconView_->setHidden(true);
    screen->addSubview(newsIconView_.get());

    promotionButtonView_ = make<PromotionButtonView>();
    promotionButtonView_->init();
    const Size button = promotionButtonView_->frame().size;
    promotionButtonView_->setFrame(
        makeRect(screen->bounds().size.width - button.width - kPromotionMargin, kPromotionTop, button.width, button.height));
    promotionButtonView_->setAutoresizingMask(UIView::FlexibleLeftMargin);
    promotionButtonView_->setHidden(true);
    screen->addSubview(promotionButtonView_.get());
}

void GameViewController::updateNoticeButton() {
    if (!newsIconView_) return;
    newsIconView_->setHidden(true);
    if (InputRoad::isUserInTutorial()) return;
    newsIconView_->refresh();
    newsIconView_->setHidden(!newsIconView_->isShown());
}

void GameViewController::showYarrowbyButton(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionButton(show);
}

void GameViewController::showPromotionMenu(bool show) {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(show, true);
}

void GameViewController::immediatelyHidePromotionMenu() {
    if (promotionButtonView_) promotionButtonView_->showPromotionMenu(false, false);
}
