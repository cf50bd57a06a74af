#include "vannic/framework/Promotions/PromotionButton.h"

#include <algorithm>
#include <cstdint>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(Q7PromotionLabel)

BEGIN_METHODS(PromotionButtonView)
METHOD("refresh", &PromotionButtonView::refresh)
METHOD("showPromotionButton:", &PromotionButtonView::showPromotionButton)
METHOD("promotionButtonTapped:", &PromotionButtonView::promotionButtonTapped)
METHOD("promotionMenuAnimationComplete", &PromotionButtonView::promotionMenuAnimationComplete)
END_METHODS

BEGIN_METHODS(PromotionMenuView)
METHOD("refresh", &PromotionMenuView::refresh)
METHOD("closeButtonPressed", &PromotionMenuView::closeButtonPressed)
METHOD("activateDebugMode", &PromotionMenuView::activateDebugMode)
END_METHODS

BEGIN_METHODS(PromotionMenuItemView)
METHOD("actionButtonPressed", &PromotionMenuItemView::actionButtonPressed)
END_METHODS

// ---- PromotionButtonView ----

Ref<Dictionary> PromotionButtonView::menuSection() {
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    return ads ? ads->dictionaryForKey("menu") : nullptr;
}

Ref<Array> PromotionButtonView::menuAds() {
    const Ref<Dictionary> section = menuSection();
    return section ? section->arrayForKey("ads") : nullptr;
}

Ref<Array> PromotionButtonView::frames() const {
    const Ref<Dictionary> section = menuSection();
    return section ? section->arrayForKey("animationFrames") : nullptr;
}

PromotionButtonView::~PromotionButtonView() {
    if (animationTimer_) animationTimer_->invalidate();
}

void PromotionButtonView::init() {
    XibView::init();
    setupButton();
}

void PromotionButtonView::setupButton() {
    if (promotionNotificationButton_ && promotionNotificationButton_->titleLabel())
        promotionNotificationButton_->titleLabel()->setTextAlignment(1);
    const Ref<Dictionary> section = menuSection();
    const double repeatDelay = section ? section->objectForKey("animationRepeatDelay").doubleValue() : 0;
    if (animationTimer_) animationTimer_->invalidate();
    animationTimer_ = nullptr;
    if (repeatDelay > 0) {
        WeakRef<PromotionButtonView> weak(this);
        animationTimer_ = RunLoop::main().scheduleTimer(repeatDelay, repeatDelay, [weak] {
            if (Ref<PromotionButtonView> button = weak.lock()) button->animate(0);
        });
    } else if (const Ref<Array> list = frames(); list && !list->isEmpty() && promotionImageView_) {
        promotionImageView_->setImageUrl(list->objectAtIndex(0).string());
    }
    promotionMenuShown_ = false;
    animationInProgress_ = false;
}

void PromotionButtonView::animate(size_t frame) {
    if (!ConfigManager::instance().C_IS_HIGH_END_DEVICE() || !promotionImageView_) return;
    const Ref<Array> list = frames();
    if (!list || frame >= list->count()) {
        promotionImageView_->setImage(UIImage::imageNamed("crosspromo_tavrel_button.png"));
        return;
    }
    promotionImageView_->setImageUrl(list->objectAtIndex(frame).string());
    const Ref<Dictionary> section = menuSection();
    const double interval = section ? section->objectForKey("nextFrameInterval").doubleValue() : 0;
    if (interval <= 0) return;
    WeakRef<PromotionButtonView> weak(this);
    RunLoop::main().scheduleTimer(interval, 0, [weak, frame] {
        if (Ref<PromotionButtonView> button = weak.lock()) button->animate(frame + 1);
    });
}

void PromotionButtonView::showPromotionButton(bool show) {
    const Ref<Array> apps = menuAds();
    const bool visible = show && apps && !apps->isEmpty();
    wasTavrelButtonShown_ = visible;
    // Counted once per list the game data deliver.
    if (visible && apps != cachedApps_) {
        cachedApps_ = apps;
        // The server's bubbles: negative ones add nothing and the sum stops at the int range.
        int64_t count = 0;
        for (const Value& entry : *apps)
            if (const auto* ad = entry.ptr<PromotionAdMenuItem>(); ad && ad->launchable())
                count = std::min<int64_t>(count + std::max(0, ad->notificationBubble()), INT32_MAX);
        notificationCount_ = static_cast<int32_t>(count);
    }
    if (promotionNotificationButton_) {
        const bool bubble = visible && notificationCount_ >= 1;
        if (bubble) promotionNotificationButton_->setTitle(format("%d", notificationCount_), UIControl::StateNormal);
        promotionNotificationButton_->setHidden(!bubble);
    }
    setHidden(!visible);
    if (!visible && promotionMenuView_) promotionMenuView_->setHidden(true);
}

void PromotionButtonView::refresh() { showPromotionButton(wasTavrelButtonShown_); }

UIView* PromotionButtonView::rootView() const {
    // Before the root screen exists (and in tools without one) the overlays' view serves.
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return root ? root->view() : ViewUtilOverlays::topLevelView();
}

void PromotionButtonView::showPromotionMenu(bool show, bool animate) {
    if (animationInProgress_) return;
    animationInProgress_ = true;
    UIView* root = rootView();
    if (show && root) {
        const Rect screen = ScreenMetrics::orientedRect();
        if (!faderView_) {
            faderView_ = make<UIView>(screen);
            faderView_->setBackgroundColor(UIColor::blackColor());
            faderView_->setAlpha(kFaderOpacity);
            root->addSubview(faderView_.get());
        } else {
            root->bringSubviewToFront(faderView_.get());
        }
        if (!touchEatingView_) {
            touchEatingView_ = make<TouchEatingView>(screen);
            root->addSubview(touchEatingView_.get());
        } else {
            root->bringSubviewToFront(touchEatingView_.get());
        }
        if (!promotionMenuView_) {
            promotionMenuView_ = make<PromotionMenuView>();
            promotionMenuView_->init();
            promotionMenuView_->setViewDelegate(this);
            promotionMenuView_->refresh();
            root->addSubview(promotionMenuView_.get());
            promotionMenuView_->setup();
        } else {
            promotionMenuView_->refresh();
            root->bringSubviewToFront(promotionMenuView_.get());
        }
        promotionMenuView_->setHidden(false);
        promotionMenuView_->trackXpromoImpressions();
    }
    const double h = promotionMenuView_ ? promotionMenuView_->frame().size.height : 0;
    if (touchEatingView_) touchEatingView_->setHidden(!show);
    if (animate) {
        const double t = kMenuSlideSeconds;
        if (faderView_) {
            faderView_->setHidden(false);
            Animator::animator()->durate(t).fade(show ? 0.03 : kFaderOpacity, show ? kFaderOpacity : 0).animateOn(faderView_.get());
        }
        Animator::animator()->durate(t).translateY(show ? 0 : h, show ? h : 0).fade(show ? 1 : 0, show ? 0 : 1).animateOn(this);
        if (promotionMenuView_) {
            Ref<Animator> slide = Animator::animator();
            slide->durate(t).translateY(show ? -h : 0, show ? 0 : -h);
            if (!show) slide->then(this);
            slide->animateOn(promotionMenuView_.get());
        }
    } else {
        if (faderView_) faderView_->setHidden(!show);
        Animator::animator()->durate(0).translateY(show ? h : 0).fade(show ? 0 : 1).applyTo(this);
        if (promotionMenuView_) Animator::animator()->durate(0).translateY(show ? 0 : -h).applyTo(promotionMenuView_.get());
    }
    promotionMenuShown_ = show;
    if (!animate) animatorEnd(nullptr);
    NotificationCenter::defaultCenter().post(kMenuShownNotification, Value(promotionMenuShown_));
    WeakRef<PromotionButtonView> weak(this);
    RunLoop::main().scheduleTimer(animate ? kTransitionGuardSeconds : 0, 0, [weak] {
        if (Ref<PromotionButtonView> button = weak.lock()) button->promotionMenuAnimationComplete();
    });
}

void PromotionButtonView::animatorEnd(Animator*) {
    if (!promotionMenuShown_ && promotionMenuView_) promotionMenuView_->setHidden(true);
}

// ---- PromotionMenuView ----

Size PromotionMenuView::cellSize() {
    static const Size measured = [] {
        Ref<PromotionMenuItemView> row = make<PromotionMenuItemView>();
        row->init();
        return row->frame().size;
    }();
    return measured;
}

void PromotionMenuView::setup() {
    const Rect screen = ScreenMetrics::orientedRect();
    const double W = screen.size.width, H = screen.size.height;
    const bool tablet = ViewUtil::isTablet();
    const bool landscape = ScreenMetrics::orientationIsLandscape();
    double width = W, height = H;
    if (tablet) {
        // The aspect of the screen held sideways, whichever way it is held now.
        const double aspect = ScreenMetrics::landscapeAspect();
        if (landscape) {
            width = H * aspect * 0.75;
        } else {
            width = W * 0.75;
            if (H >= width / aspect) height = width / aspect;
        }
    }
    setFrame(makeRect(W - width, 0, width, height));
    setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleBottomMargin);
    if (loadedView()) loadedView()->setFrame(makeRect(0, 0, width, height));
    if (headerLabel_) {
        const bool header = landscape || tablet;
        headerLabel_->setHidden(!header);
        if (header && headerLabel_->text() == "S_BASE_MORE_FREE_GAMES") headerLabel_->setText("More FREE Games!");
    }
    if (backgroundImageView_ && backgroundImageView_->image())
        backgroundImageView_->setImage(backgroundImageView_->image()->stretchableImageWithLeftCapWidth(50, 50));
    if (closeButton_) closeButton_->addTarget(this, "activateDebugMode", UIControl::TouchDragOutside);
}

void PromotionMenuView::refresh() {
    cellSize();
    const Ref<Array> list = PromotionButtonView::menuAds();
    ads_ = list ? list->copy() : Array::array();
    if (!tableView_) return;
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->reloadData();
    tableView_->setContentOffset(Point{0, 0});
}

void PromotionMenuView::trackXpromoImpressions() {
    const Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    const int32_t limit = constants ? constants->tavrelMenuImpressionsTrackingCount() : 0;
    if (limit < 1 || !ads_) return;
    int32_t walked = 0;
    for (const Value& entry : *ads_) {
        if (walked++ >= limit) break;
        const auto* ad = entry.ptr<PromotionAdMenuItem>();
        if (ad && !ad->launchable() && ad->appId() > 0) PromotionManager::instance().trackXpromoImpressionType(4, ad->appId());
    }
}

void PromotionMenuView::closeButtonPressed() {
    if (viewDelegate_) viewDelegate_->closeWithAnimation(true);
}

void PromotionMenuView::activateDebugMode() {
    NotificationCenter::defaultCenter().post("activateDebugMode", Value(),
                                             Dictionary::mutableWith({{"tableView", Value(tableView_)}}));
}

void PromotionMenuView::actionButtonPressed(UIView*) {
    if (viewDelegate_) viewDelegate_->closeWithAnimation(false);
}

bool PromotionMenuView::hasAccountRow() const {
    if (!ConfigManager::instance().C_MULTI_DEVICE_LOGIN()) return false;
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player && player->isMultiDeviceEnabled() && ClassRegistry::hasClassNamed(kAccountRowIdentifier);
}

long PromotionMenuView::tableViewNumberOfRowsInSection(UITableView&, long) {
    return static_cast<long>(ads_ ? ads_->count() : 0) + (hasAccountRow() ? 1 : 0);
}

Ref<UITableViewCell> PromotionMenuView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const long row = indexPath.row;
    const bool account = hasAccountRow();
    if (account && row == 0) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kAccountRowIdentifier));
        if (!cell) cell = make<XibViewTableCell>(1, *ClassRegistry::classNamed(kAccountRowIdentifier), kAccountRowIdentifier);
        performSelector(cell->xibView(), "refreshAccountInfo");
        return cell;
    }
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) cell = make<XibViewTableCell>(1, PromotionMenuItemView::staticClassInfo(), kRowIdentifier);
    auto* item = dynamic_cast<PromotionMenuItemView*>(cell->xibView());
    if (!item || !ads_ || ads_->isEmpty()) return cell;
    const long last = static_cast<long>(ads_->count()) - 1;
    const long index = std::min(account ? row - 1 : row, last);
    item->setActionDelegate(this);
    if (!ConfigManager::instance().C_PORTRAIT_MODE()) {
        const double width = table.frame().size.width;
        cell->setFrame(makeRect(cell->frame().origin.x, cell->frame().origin.y, width, cell->frame().size.height));
        item->setFrame(makeRect(item->frame().origin.x, item->frame().origin.y, width, item->frame().size.height));
    }
    item->setupWithObject(ads_->objectAtIndex(static_cast<size_t>(std::max(index, 0L))).as<PromotionAdMenuItem>(), row);
    return cell;
}

// ---- PromotionMenuItemView ----

void PromotionMenuItemView::showUIElements(bool show) {
    for (UIView* view : std::initializer_list<UIView*>{gameAppImageView_.get(), gameAppNameLabel_.get(), actionButton_.get(),
                                                       notificationButton_.get(), descriptionLabel_.get()})
        if (view) view->setHidden(!show);
}

void PromotionMenuItemView::setupWithObject(const Ref<PromotionAdMenuItem>& ad, long row) {
    const double grey = row % 2 != 0 ? 245.0 / 255.0 : 1.0;
    setBackgroundColor(UIColor::colorWithRed(grey, grey, grey, 1));
    setupWithObject(ad);
}

void PromotionMenuItemView::setupWithObject(const Ref<PromotionAdMenuItem>& ad) {
    ad_ = ad;
    if (!ad_) return;
    if (!ad_->bannerUrl().isEmpty()) {
        showUIElements(false);
        if (backgroundView_) backgroundView_->setImageUrl(ad_->bannerUrl());
    } else {
        showUIElements(true);
        if (gameAppNameLabel_) gameAppNameLabel_->setText(ad_->title());
        if (gameAppImageView_) gameAppImageView_->setImageUrl(ad_->iconImageUrl());
        if (notificationButton_) notificationButton_->setHidden(true);
        if (backgroundView_) backgroundView_->setImage(UIImage::imageNamed("crosspromo_row.png"));
        if (descriptionLabel_) descriptionLabel_->setText(ad_->description());
        if (ad_->launchable()) {
            if (actionButton_) actionButton_->setTitle(ad_->playButtonText(), UIControl::StateNormal);
            if (notificationButton_ && ad_->notificationBubble() > 0) {
                notificationButton_->setTitle(format("%d", ad_->notificationBubble()), UIControl::StateNormal);
                if (notificationButton_->titleLabel()) notificationButton_->titleLabel()->setTextAlignment(1);
                notificationButton_->setHidden(false);
            }
        } else if (actionButton_) {
            actionButton_->setTitle(ad_->installButtonText(), UIControl::StateNormal);
        }
    }
    if (rowViewButton_) {
        rowViewButton_->removeTarget(this, "actionButtonPressed", UIControl::TouchUpInside);
        if (ad_->isBackgroundTappable()) rowViewButton_->addTarget(this, "actionButtonPressed", UIControl::TouchUpInside);
        rowViewButton_->setUserInteractionEnabled(ad_->isBackgroundTappable());
    }
}

void PromotionMenuItemView::actionButtonPressed() {
    Ref<PromotionMenuItemView> keep(this);
    if (ad_) ad_->executeTouchAction();
    if (actionDelegate_) actionDelegate_->actionButtonPressed(this);
}
