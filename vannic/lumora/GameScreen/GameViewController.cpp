#include "vannic/lumora/GameScreen/GameViewController.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Shell/Screens/MasterViewControllerBase.h"

BEGIN_METHODS(GameViewController)
METHOD("fertilizeBuilding:", &GameViewController::fertilizeBuilding)
METHOD("fertilizeContract:", &GameViewController::fertilizeContract)
METHOD("fertilizeCraft:", &GameViewController::fertilizeCraft)
METHOD("fertilizeTrade:", &GameViewController::fertilizeTrade)
METHOD("fertilizeMetamorphosisCave:", &GameViewController::fertilizeMetamorphosisCave)
METHOD("fertilizeHospital:", &GameViewController::fertilizeHospital)
METHOD("fertilizeArena:", &GameViewController::fertilizeArena)
METHOD("menuClickFoliageFertilizeRemoval:", &GameViewController::menuClickFoliageFertilizeRemoval)
METHOD("showFertilizeViewWithCell:", &GameViewController::showFertilizeViewWithCell)
METHOD("completeFertilizationForCell:", &GameViewController::completeFertilizationForCell)
METHOD("showRepowerViewWithCell:", &GameViewController::showRepowerViewWithCell)
METHOD("showGemTreeProgress:", &GameViewController::showGemTreeProgress)
METHOD("showBuildActionsIfNeeded:", &GameViewController::showBuildActionsIfNeeded)
METHOD("upgradeMenuSelected:", &GameViewController::upgradeMenuSelected)
METHOD("showItemUpgrade:", &GameViewController::showItemUpgrade)
METHOD("readyUpgradeAndMoveCell:", &GameViewController::readyUpgradeAndMoveCell)
METHOD("enterScreenShotMode", &GameViewController::enterScreenShotMode)
METHOD("exitScreenShotMode", &GameViewController::exitScreenShotMode)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", &GameViewController::showInfoMessage)
METHOD("fadeInfoMessage", &GameViewController::fadeInfoMessage)
METHOD("updateNoticeButton", &GameViewController::updateNoticeButton)
METHOD("showYarrowbyButton:", &GameViewController::showYarrowbyButton)
METHOD("showPromotionMenu:", &GameViewController::showPromotionMenu)
METHOD("immediatelyHidePromotionMenu", &GameViewController::immediatelyHidePromotionMenu)
END_METHODS

namespace {
constexpr double kInfoMessageWidth = 200;
constexpr double kInfoMessageHeight = 65;

void redrawBoardForCamera() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) {
        board->refreshAllCells();
        board->refreshOnBoardExpansionsView();
    }
}
}  // namespace

void GameViewController::enterScreenShotMode() { redrawBoardForCamera(); }

void GameViewController::exitScreenShotMode() { redrawBoardForCamera(); }

bool GameViewController::isInScreenShotMode() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    UIViewController* current = root ? root->currentViewController() : nullptr;
    return current && String(current->className()) == "ScreenShotViewController";
}

void GameViewController::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    RunLoop::main().cancelPerforms(this);
    if (!infoMessageLabel_) {
        infoMessageLabel_ = make<UILabel>(Rect{0, 0, kInfoMessageWidth, kInfoMessageHeight});
        infoMessageLabel_->setBackgroundColor(make<UIColor>(1.0f, 1.0f, 1.0f, 0.9f));
        infoMessageLabel_->setTextAlignment(1);
        infoMessageLabel_->setNumberOfLines(0);
    }
    if (isViewLoaded() && infoMessageLabel_->superview() != view()) view()->addSubview(infoMessageLabel_.get());
    if (animateFrom == 0)
        infoMessageLabel_->setFrame(Rect{ScreenMetrics::orientedWidth() - (kInfoMessageWidth - 10), 55, kInfoMessageWidth, kInfoMessageHeight});
    else if (animateFrom == 1)
        infoMessageLabel_->setFrame(Rect{(ScreenMetrics::orientedWidth() - kInfoMessageWidth) / 2,
                                         (ScreenMetrics::orientedHeight() - kInfoMessageHeight) / 2 - 25, kInfoMessageWidth, kInfoMessageHeight});
    infoMessageLabel_->setText(text);
    infoMessageLabel_->setHidden(false);
    infoMessageLabel_->setAlpha(1);
    if (fadeOutIn > 0) RunLoop::main().perform(this, [this] { fadeInfoMessage(); }, fadeOutIn);
}

void GameViewController::fadeInfoMessage() {
    if (!infoMessageLabel_) return;
    UIView::beginAnimations("fadeInfoMessage", Value());
    UIView::setAnimationDuration(0.5);
    infoMessageLabel_->setAlpha(0);
    UIView::commitAnimations();
}

namespace {
// Below the header, at the screen's edges.
constexpr double kPromotionTop = 64;
constexpr double kPromotionMargin = 8;
}  // namespace

void GameViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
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

void GameViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    updateNoticeButton();
    showYarrowbyButton(true);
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
