#include "vannic/framework/StoreDialogs/StoreScreens.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"

BEGIN_METHODS(StorePage)
METHOD("goBack", &StorePage::goBack)
METHOD("dismissed", &StorePage::dismissed)
END_METHODS

BEGIN_METHODS(StoreViewController)
METHOD("reset", &StoreViewController::reset)
METHOD("loadAppleStoreView", &StoreViewController::loadAppleStoreView)
METHOD("loadAppleCashStoreView", &StoreViewController::loadAppleCashStoreView)
METHOD("loadAppleFoodStoreView", &StoreViewController::loadAppleFoodStoreView)
METHOD("refresh", &StoreViewController::refresh)
END_METHODS

BEGIN_METHODS(ExpressStoreViewController)
METHOD("loadAppleStoreView", &ExpressStoreViewController::loadAppleStoreView)
METHOD("loadAppleCashStoreView", &ExpressStoreViewController::loadAppleCashStoreView)
METHOD("loadAppleFoodStoreView", &ExpressStoreViewController::loadAppleFoodStoreView)
METHOD("refreshCurrencyHeader", &ExpressStoreViewController::refreshCurrencyHeader)
END_METHODS

namespace {
constexpr uint32_t kBackAnimation = 6;
constexpr uint32_t kCloseAnimation = 2;
constexpr const char* kTransactionsProcessed = "ProcessedTransactionResponseNotification";

void leave(const String& page, uint32_t animation) {
    PageSupport::switchTo(page, animation);
    SoundEffect::play("main_menu_clicked");
}

template <typename Tab>
Ref<Tab> makeTab() {
    Ref<Tab> tab = make<Tab>();
    tab->init();
    // A tab lives in the page, which closes it: its own close button has nothing to do.
    if (tab->dynamicCloseButton()) tab->dynamicCloseButton()->setHidden(true);
    return tab;
}
}  // namespace

// ---------------------------------------------------------------- both pages

void StorePage::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    PageSupport::setBoardBackground(backButton_.get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
}

void StorePage::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    if (backButton_) backButton_->setHidden(onBackPageName().isEmpty());
}

void StorePage::selectTab(UIButton* chosen) {
    for (UIButton* tab : {appleStoreButton_.get(), appleCashStoreButton_.get(), appleFoodStoreButton_.get()})
        if (tab) tab->setSelected(tab == chosen);
}

void StorePage::goBack() { leave(onBackPageName(), kBackAnimation); }

void StorePage::dismissed() {
    leave(onClosePageName(), kCloseAnimation);
    GameControllerBase::instance().showMainContextMenu();
}

// ---------------------------------------------------------------- the store screen

StoreViewController::StoreViewController() : StorePage("StoreViewController", nullptr) {}

void StoreViewController::viewDidLoad() {
    viewWasLoaded_ = true;
    StorePage::viewDidLoad();
    reset();
}

void StoreViewController::viewWillAppear(bool animated) {
    StorePage::viewWillAppear(animated);
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardImage(dialogBackgroundTopImageView_.get(), "dialog_backgr_top_foliage.png");
    PageSupport::setBoardImage(dialogBackgroundBorderImageView_.get(), "bg_large_border.png");
    PageSupport::setBoardImage(dialogBackgroundBevelImageView_.get(), "dialog_bevel_inside_tabbed.png");
}

void StoreViewController::reset() {
    if (!viewWasLoaded_) return;
    appleStoreView_ = makeTab<AppleStoreView>();
    appleCashStoreView_ = makeTab<AppleCashStoreView>();
    appleFoodStoreView_ = makeTab<AppleFoodStoreView>();
    loadAppleStoreView();
}

void StoreViewController::loadView(const Ref<XibDialogView>& view, UIButton* button) {
    currentView_ = view;
    if (xibContainer_) {
        for (const Ref<UIView>& old : std::vector<Ref<UIView>>(xibContainer_->subviews())) old->removeFromSuperview();
        if (view) xibContainer_->addSubview(view.get());
    }
    if (view) view->refresh();
    selectTab(button);
}

void StoreViewController::loadAppleStoreView() { loadView(appleStoreView_, appleStoreButton_.get()); }
void StoreViewController::loadAppleCashStoreView() { loadView(appleCashStoreView_, appleCashStoreButton_.get()); }
void StoreViewController::loadAppleFoodStoreView() { loadView(appleFoodStoreView_, appleFoodStoreButton_.get()); }

void StoreViewController::refresh() {
    if (currentView_) currentView_->refresh();
}

// ---------------------------------------------------------------- the express store

ExpressStoreViewController::ExpressStoreViewController() : StorePage("ExpressStoreViewController", nullptr) {}

void ExpressStoreViewController::viewDidLoad() {
    StorePage::viewDidLoad();
    // The page closes the panel: the panel's own close button has nothing to do here.
    if (expressStoreView_ && expressStoreView_->dynamicCloseButton()) expressStoreView_->dynamicCloseButton()->setHidden(true);
}

void ExpressStoreViewController::viewWillAppear(bool animated) {
    StorePage::viewWillAppear(animated);
    refreshCurrencyHeader();
    Ref<BoardBase> board = BoardBase::currentBoard();
    const bool secondBoard = board && board->boardVersion() == 2;
    if (dialogBackgroundImageView_)
        dialogBackgroundImageView_->setImage(
            UIImage::imageNamed(secondBoard ? String("vurira_dialog_backgr_large_9sliced.png") : String("dialog_backgr_large_no_header.png")));
    const std::pair<UIButton*, const char*> tabs[] = {
        {appleStoreButton_.get(), "header_money"}, {appleCashStoreButton_.get(), "header_coins"}, {appleFoodStoreButton_.get(), "header_food"}};
    for (const auto& [button, name] : tabs) {
        if (!button) continue;
        button->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName(format("%s.png", name).c_str())), UIControl::StateNormal);
        button->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName(format("%s_selected.png", name).c_str())),
                                   UIControl::StateSelected);
    }
}

void ExpressStoreViewController::didJumpIntoPage() {
    StorePage::didJumpIntoPage();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, kTransactionsProcessed);
    center.addObserver(this, [this](const Notification&) { refreshCurrencyHeader(); }, kTransactionsProcessed);
}

void ExpressStoreViewController::loadAppleStoreView() {
    if (expressStoreView_) expressStoreView_->refresh();
    selectTab(appleStoreButton_.get());
}

void ExpressStoreViewController::loadAppleCashStoreView() {
    if (expressStoreView_) expressStoreView_->refreshCashStore();
    selectTab(appleCashStoreButton_.get());
}

void ExpressStoreViewController::loadAppleFoodStoreView() {
    if (expressStoreView_) expressStoreView_->refreshFoodStore();
    selectTab(appleFoodStoreButton_.get());
}

void ExpressStoreViewController::refreshCurrencyHeader() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const int64_t amounts[] = {player ? player->displayFavor() : 0, player ? player->cash() : 0, BoardManagerBase::instance().getFoodCount()};
    UIButton* tabs[] = {appleStoreButton_.get(), appleCashStoreButton_.get(), appleFoodStoreButton_.get()};
    for (size_t i = 0; i < 3; ++i) {
        if (!tabs[i]) continue;
        const String text = StringFormats::stringWithAmount(amounts[i]);
        tabs[i]->setTitle(text, UIControl::StateNormal);
        tabs[i]->setTitle(text, UIControl::StateSelected);
    }
}

void ExpressStoreViewController::dismissed() {
    StorePage::dismissed();
    NotificationCenter::defaultCenter().removeObserver(this);
}
