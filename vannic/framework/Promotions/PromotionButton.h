#pragma once
// The cross-promotion button of the main game screen and the menu it slides in: a table
// of the maker's other apps over a dark fader, each row with an install or play button.
// Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/XibView.h"

class UIButton;
class UILabel;
class PromotionMenuView;

// Kept at its own size on every device.
class Q7PromotionLabel : public Q7Label {
    DECLARE_CLASS(Q7PromotionLabel, Q7Label)
public:
    Q7PromotionLabel() = default;
    float scaleFactor() const override { return 1; }
};

class PromotionMenuViewDelegate {
public:
    virtual void closeWithAnimation(bool animate) = 0;

protected:
    ~PromotionMenuViewDelegate() = default;
};

class PromotionMenuItemViewActionDelegate {
public:
    virtual void actionButtonPressed(UIView* row) = 0;

protected:
    ~PromotionMenuItemViewActionDelegate() = default;
};

#define PROMOTION_BUTTON_VIEW_FIELDS(F)                                           \
    F(Ref<UIButton>, promotionNotificationButton, setPromotionNotificationButton) \
    F(Ref<Q7ImageView>, promotionImageView, setPromotionImageView)               \
    F(Ref<UIButton>, promotionButton, setPromotionButton)                        \
    F(Ref<PromotionMenuView>, promotionMenuView, setPromotionMenuView)           \
    F(Ref<TouchEatingView>, touchEatingView, setTouchEatingView)                 \
    F(Ref<UIView>, faderView, setFaderView)                                      \
    F(Ref<Array>, cachedApps, setCachedApps)                                     \
    F(Ref<Timer>, animationTimer, setAnimationTimer)                             \
    F(bool, wasTavrelButtonShown, setWasTavrelButtonShown)                       \
    F(int32_t, notificationCount, setNotificationCount)                          \
    F(bool, animationInProgress, setAnimationInProgress)                         \
    F(bool, promotionMenuShown, setPromotionMenuShown)

// Shows a count of the installed promoted apps' notifications and opens the menu. Visible
// only while the game data hold menu entries.
class PromotionButtonView : public XibView, public PromotionMenuViewDelegate, public AnimatorEndDelegate {
    DECLARE_MODEL(PromotionButtonView, XibView, PROMOTION_BUTTON_VIEW_FIELDS)
public:
    static constexpr double kMenuSlideSeconds = 0.5;
    // Longer than the slide, so a request racing its end is still dropped.
    static constexpr double kTransitionGuardSeconds = 0.6;
    static constexpr double kFaderOpacity = 0.7;
    static constexpr const char* kMenuShownNotification = "PROMOTION_MENU_SHOWN_NOTIFICATION";

    PromotionButtonView() = default;
    ~PromotionButtonView() override;
    void init() override;
    void setupButton();
    // One run through the menu section's frames, from the frame index on.
    void animate(size_t frame);
    void refresh();
    void showPromotionButton(bool show);
    // Dropped while an open or close is under way.
    void showPromotionMenu(bool show, bool animate);
    void closeWithAnimation(bool animate) override { showPromotionMenu(false, animate); }
    void promotionButtonTapped(Object*) { showPromotionMenu(true, true); }
    void animatorEnd(Animator* animator) override;
    void promotionMenuAnimationComplete() { animationInProgress_ = false; }
    bool allowIPadScaling() const override { return false; }

    // The game data's "menu" section, or nil.
    static Ref<Dictionary> menuSection();
    static Ref<Array> menuAds();

private:
    UIView* rootView() const;
    Ref<Array> frames() const;
};

#define PROMOTION_MENU_VIEW_FIELDS(F)                             \
    F(Ref<UITableView>, tableView, setTableView)                  \
    F(Ref<UIImageView>, backgroundImageView, setBackgroundImageView) \
    F(Ref<UIImageView>, spacer, setSpacer)                        \
    F(Ref<UIButton>, closeButton, setCloseButton)                 \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                  \
    F(Ref<Array>, ads, setAds)

class PromotionMenuView : public XibView,
                          public UITableViewDataSource,
                          public UITableViewDelegate,
                          public PromotionMenuItemViewActionDelegate {
    DECLARE_MODEL(PromotionMenuView, XibView, PROMOTION_MENU_VIEW_FIELDS)
public:
    static constexpr const char* kRowIdentifier = "PromotionMenuItemView";
    static constexpr const char* kAccountRowIdentifier = "Q7AccountSettingItemView";

    PromotionMenuView() = default;
    // Sizes and places the menu for the screen; once, after creation.
    void setup();
    void refresh();
    // Type 4 for the first apps not on the device, as many as the server constant says.
    void trackXpromoImpressions();
    void closeButtonPressed();
    void activateDebugMode();
    void actionButtonPressed(UIView* row) override;
    bool allowIPadScaling() const override { return false; }

    // The account row leads when multi-device log-in is on for the player.
    bool hasAccountRow() const;
    long tableViewNumberOfRowsInSection(UITableView& table, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) override { return cellSize().height; }

    // One row's size as laid out in its interface file; measured at the first refresh.
    static Size cellSize();
    // Not held: the button holds the menu.
    PromotionMenuViewDelegate* viewDelegate() const { return viewDelegate_; }
    void setViewDelegate(PromotionMenuViewDelegate* delegate) { viewDelegate_ = delegate; }

private:
    PromotionMenuViewDelegate* viewDelegate_ = nullptr;
};

#define PROMOTION_MENU_ITEM_VIEW_FIELDS(F)                       \
    F(Ref<Q7ImageView>, backgroundView, setBackgroundView)       \
    F(Ref<UILabel>, gameAppNameLabel, setGameAppNameLabel)       \
    F(Ref<PromotionAdMenuItem>, ad, setAd)                       \
    F(Ref<Q7ImageView>, gameAppImageView, setGameAppImageView)   \
    F(Ref<UIButton>, notificationButton, setNotificationButton)  \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)       \
    F(Ref<UIButton>, actionButton, setActionButton)              \
    F(Ref<UIButton>, rowViewButton, setRowViewButton)

class PromotionMenuItemView : public XibView {
    DECLARE_MODEL(PromotionMenuItemView, XibView, PROMOTION_MENU_ITEM_VIEW_FIELDS)
public:
    PromotionMenuItemView() = default;
    void setupWithObject(const Ref<PromotionAdMenuItem>& ad);
    // Odd rows grey, even rows white.
    void setupWithObject(const Ref<PromotionAdMenuItem>& ad, long row);
    void showUIElements(bool show);
    void actionButtonPressed();
    bool allowIPadScaling() const override { return false; }
    PromotionMenuItemViewActionDelegate* actionDelegate() const { return actionDelegate_; }
    void setActionDelegate(PromotionMenuItemViewActionDelegate* delegate) { actionDelegate_ = delegate; }

private:
    PromotionMenuItemViewActionDelegate* actionDelegate_ = nullptr;
};
