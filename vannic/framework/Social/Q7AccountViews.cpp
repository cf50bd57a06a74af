#include "vannic/framework/Social/Q7AccountViews.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(Q7AccountSharedView)
METHOD("backPressed", &Q7AccountSharedView::backPressed)
METHOD("hideView", &Q7AccountSharedView::hideView)
END_METHODS

BEGIN_METHODS(Q7AccountGameItemView)
END_METHODS

BEGIN_METHODS(Q7AccountSelectionItemView)
METHOD("selectAccountPressed", &Q7AccountSelectionItemView::selectAccountPressed)
END_METHODS

BEGIN_METHODS(Q7AccountSettingItemView)
METHOD("refreshAccountInfo", &Q7AccountSettingItemView::refreshAccountInfo)
METHOD("accountSettingPressed", &Q7AccountSettingItemView::accountSettingPressed)
END_METHODS

namespace {

using account_views::portraitLayout;
using account_views::setButtonTitle;

// Only web addresses are fetched; anything else (a file, another scheme) is left alone.
bool isWebAddress(const String& url) {
    const std::string lower = url.lowercaseString().str();
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

namespace account_views {

bool portraitLayout() { return ConfigManager::instance().C_PORTRAIT_MODE(); }

void setButtonTitle(UIButton* button, const String& title) {
    if (button) button->setTitle(title, UIControl::StateNormal);
}

void setShown(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

Ref<Dictionary> resultOf(const Notification& note) { return note.userInfo() ? note.userInfo() : Dictionary::dictionary(); }

bool unreached(const Dictionary& result) { return result.objectForKey("requestErrorCode").longLongValue() < 0; }

}  // namespace account_views

// ---- Q7AccountSharedView ----

Q7AccountSharedView::~Q7AccountSharedView() { NotificationCenter::defaultCenter().removeObserver(this); }

void Q7AccountSharedView::init() {
    XibView::init();
    q7AccountScalingFactor_ = 1.2f;
    setupScreenSize();
}

void Q7AccountSharedView::setupScreenSize() {
    const double screenWidth = ScreenMetrics::orientedRect().size.width;
    double width = portraitLayout() ? 320 : 480;
    double height = portraitLayout() ? 480 : 320;
    double border = 1;
    if (ViewUtil::isTablet()) {
        // Rounded up, past the single-precision factor's own error (1.2f x 480 is not 576).
        const double f = q7AccountScalingFactor_;
        width = std::ceil(f * width - 1e-3);
        height = std::ceil(f * height - 1e-3);
        border = 2;
    }
    setFrame(makeRect(screenWidth - width, 0, width, height));
    if (bgView_) bgView_->setFrame(makeRect(border, kTitleHeight, width - 2 * border, height - (border + kTitleHeight)));
}

namespace {
// The root screen's view, so the account screens come over the promotion menu they are
// opened from; the overlays' own view before the root screen exists.
UIView* overlayHolder() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return root && root->isViewLoaded() ? root->view() : nullptr;
}
}  // namespace

void Q7AccountSharedView::showAsOverlay(bool scalePopIn) {
    if (scalePopIn) {
        ViewUtilOverlays::showOverlayCentred(this, true, nullptr, overlayHolder());
        AnimUtils::fadeIn(superview(), 0.2);
        AnimUtils::scalePopIn(this, 0.3, 0.2);
    } else {
        ViewUtilOverlays::showOverlay(this, overlayHolder());
    }
    noteShown();
}

void Q7AccountSharedView::dismissAsOverlay() {
    NotificationCenter::defaultCenter().removeObserver(this);
    ViewUtilOverlays::dismissOverlay(this);
    noteClosed();
}

void Q7AccountSharedView::slideInView() {
    const Rect screen = ScreenMetrics::orientedRect();
    const double W = screen.size.width, H = screen.size.height;
    const Rect start = frame();
    const double w = std::floor(start.size.width);
    setFrame(makeRect(W, start.origin.y, w, std::floor(start.size.height)));
    setCenter(Point{std::floor(W / 2), std::floor(H / 2)});
    ViewUtilOverlays::showOverlayCentred(this, true, nullptr, overlayHolder());
    if (UIView* holder = superview()) setCenter(Point{holder->bounds().size.width / 2, holder->bounds().size.height / 2});
    setTransform(AffineTransform::makeTranslation(std::floor(w * 0.5 + W * 0.5), 0));
    UIView::animateWithDuration(kSlideSeconds, [this] { setTransform(AffineTransform::identity()); });
    noteShown();
}

void Q7AccountSharedView::slideOutView() {
    NotificationCenter::defaultCenter().removeObserver(this);
    const double W = ScreenMetrics::orientedRect().size.width;
    WeakRef<Q7AccountSharedView> weak(this);
    UIView::animateWithDuration(
        kSlideSeconds,
        [this, W] {
            const Rect now = frame();
            setFrame(makeRect(W, now.origin.y, now.size.width, now.size.height));
        },
        [weak](bool finished) {
            if (Ref<Q7AccountSharedView> self = weak.lock()) self->dismissedSlideAnimationDidStop(finished);
        });
}

void Q7AccountSharedView::dismissedSlideAnimationDidStop(bool finished) {
    setTransform(AffineTransform::identity());
    // An interrupted slide reports nothing; the next one that ends does.
    if (!finished || slideOutReported_) return;
    slideOutReported_ = true;
    Ref<Q7AccountSharedView> keep(this);
    noteClosed();
    NotificationCenter::defaultCenter().post(ViewUtilOverlays::kDismissedNotification, Value(this));
    ViewUtilOverlays::overlayDismissed(this);
}

void Q7AccountSharedView::observe(const char* name, std::function<void(const Notification&)> handler) {
    NotificationCenter::defaultCenter().addObserver(this, std::move(handler), name);
}

void Q7AccountSharedView::stopObserving(const char* name) { NotificationCenter::defaultCenter().removeObserver(this, name); }

void Q7AccountSharedView::setTitleKey(const char* key) {
    if (dialogTitleLabel_) dialogTitleLabel_->setText(account_texts::text(key));
}

void Q7AccountSharedView::noteShown() {
    if (!std::exchange(onScreen_, true)) LOG_DIAG("dialog: %s shown", className());
}

void Q7AccountSharedView::noteClosed() {
    if (std::exchange(onScreen_, false)) LOG_DIAG("dialog: %s closed", className());
}

// ---- Q7AccountGameItemView ----

void Q7AccountGameItemView::setupWithGameInfo(const Ref<Dictionary>& game) {
    const String level = game ? game->objectForKey("level").stringValue() : String("");
    if (gameLevelLabel_) gameLevelLabel_->setText(String("Lv " + level.str()));
    const String url = game ? game->stringForKey("appIcon") : String();
    if (appIconImage_ && isWebAddress(url)) appIconImage_->setImageUrl(url);
    setHidden(false);
}

// ---- Q7AccountSelectionItemView ----

void Q7AccountSelectionItemView::setupWithAccountDetails(const Ref<Dictionary>& account, bool confirmation) {
    UIScrollView* icons = gameIconScrollView_.get();
    if (icons)
        for (const Ref<UIView>& old : std::vector<Ref<UIView>>(icons->subviews()))
            if (dynamic_cast<Q7AccountGameItemView*>(old.get())) old->removeFromSuperview();

    UIView* shape = confirmation ? (portraitLayout() ? portraitLongScrollView_ : longScrollView_).get()
                                 : (portraitLayout() ? portraitShortScrollView_ : shortScrollView_).get();
    if (gameContainerView_ && shape) {
        Rect frame = shape->frame();
        if (ViewUtil::isTablet() && portraitLayout()) frame.size.width *= confirmation ? 1.1 : 1.3;
        gameContainerView_->setFrame(frame);
    }
    if (actionButton_) {
        actionButton_->setHidden(confirmation);
        if (!confirmation) setButtonTitle(actionButton_.get(), StringFormats::localizedString("S_BASE_SELECT_BUTTON"));
    }

    accountInfo_ = account;
    if (accountNameLabel_) accountNameLabel_->setText(account ? account->stringForKey("accountName") : String(""));
    const Ref<Array> games = account ? account->objectForKey("gamesPlayed").as<Array>() : nullptr;
    const long long count = games ? static_cast<long long>(games->count()) : 0;
    if (accountGameCount_) accountGameCount_->setText(account_texts::withCount(account_texts::text("accountGameCount"), count));

    if (icons) {
        const double side = icons->frame().size.height;
        double x = 0;
        if (games)
            for (const Value& entry : *games) {
                Ref<Q7AccountGameItemView> item = make<Q7AccountGameItemView>();
                item->init();
                item->setupWithGameInfo(entry.as<Dictionary>());
                item->setFrame(makeRect(x, 0, side, side));
                icons->addSubview(item.get());
                x += std::floor(item->frame().size.width);
            }
        const double shown = icons->frame().size.width;
        icons->setContentSize(x > shown ? Size{x, side} : Size{shown + kSpareWidth, side});
    }
    setHidden(false);
}

void Q7AccountSelectionItemView::selectAccountPressed() {
    Q7AccountConfirmationView::showAccountConfirmationView(accountInfo_);
}

// ---- Q7AccountSettingItemView ----

Q7AccountSettingItemView::~Q7AccountSettingItemView() { NotificationCenter::defaultCenter().removeObserver(this); }

void Q7AccountSettingItemView::init() {
    XibView::init();
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { refreshAccountInfo(); }, "Q7AccountNameChangedNotification");
}

void Q7AccountSettingItemView::refreshAccountInfo() {
    if (accountSettingDescription_) {
        accountSettingDescription_->setText(account_texts::text("accountSettingDescription"));
        if (ViewUtil::isTablet())
            if (Ref<UIFont> font = accountSettingDescription_->font())
                accountSettingDescription_->setFont(UIFont::fontWithName(font->fontName(), 14));
    }
    setButtonTitle(accountSettingButton_.get(), account_texts::text("accountSettingButton"));
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const String welcome = player && player->hasAccountName() ? account_texts::withText("%@!", player->accountName())
                                                              : account_texts::text("accountGCConnectDefaultAccountName");
    if (welcomeLabel_) welcomeLabel_->setText(welcome);
    // Scripted players read the entry by this line.
    LOG_DIAG("account entry: %@", welcome);
    if (greetingLabel_) greetingLabel_->setText(account_texts::text("accountGCConnectWelcome"));
}

void Q7AccountSettingItemView::accountSettingPressed() {
    Q7AccountSettingDialogView::showQ7AccountSettingView();
}
