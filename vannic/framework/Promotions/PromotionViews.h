#pragma once
// The views that put promotion ads on screen. Impressions and clicks of tracked dialogs
// are reported through the promotion manager. Main thread only.

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/OutlineLabels.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define PROMOTION_AD_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<Q7Button>, closeButton, setCloseButton)               \
    F(Ref<UIView>, dynamicPositionView, setDynamicPositionView) \
    F(Ref<UIButton>, fullDialogButton, setFullDialogButton)     \
    F(Ref<Q7ImageView>, imageView, setImageView)                \
    F(Ref<GlazeLabel>, labelView, setLabelView)                 \
    F(Ref<Q7Button>, mainButton, setMainButton)                 \
    F(Ref<PromotionAdDialog>, model, setModel)                  \
    F(int32_t, trackingType, setTrackingType)

class PromotionAdDialogView : public XibDialogView {
    DECLARE_MODEL(PromotionAdDialogView, XibDialogView, PROMOTION_AD_DIALOG_VIEW_FIELDS)
public:
    PromotionAdDialogView() = default;
    // Loads the dialog for the ad, untracked; trackers set the type afterwards.
    Ref<Object> initWithAdModel(const Ref<PromotionAdDialog>& ad);
    void refresh() override;
    void viewWillAppear() override;
    void mainButtonClicked(Object* sender);
    void closeButtonTapped(Object* sender) { dismissed(sender); }
    // How a dialog deck shows its dialog, by name.
    void showWithDeckDelegate(Object* deck) { showWithDelegate(deck); }
    bool allowIPadScaling() const override { return false; }
};

#define PROMOTION_BAR_VIEW_FIELDS(F)                  \
    F(Ref<UIScrollView>, scrollView, setScrollView)   \
    F(double, lastRefresh, setLastRefresh)            \
    F(Ref<Array>, ads, setAds)                        \
    F(String, location, setLocation)

// A scrolling strip of ad buttons, one per "bar" ad, with a count bubble on those whose app
// is on the device. A bar tagged 1 stays empty.
class PromotionBarView : public XibView {
    DECLARE_MODEL(PromotionBarView, XibView, PROMOTION_BAR_VIEW_FIELDS)
public:
    static constexpr double kButtonHeight = 50;
    PromotionBarView() = default;
    void refresh();
    // Taps within a second of a refresh hit buttons just rebuilt, and are dropped.
    void actionButtonPressed(Object* sender);
    bool allowIPadScaling() const override { return false; }
};

class PromotionNewsIconViewDelegate {
public:
    virtual ~PromotionNewsIconViewDelegate() = default;
    virtual void promotionNewsIconViewIsReady() = 0;
};

#define PROMOTION_NEWS_ICON_VIEW_FIELDS(F)                                       \
    F(Ref<UIButton>, promotionNotificationButton, setPromotionNotificationButton) \
    F(Ref<UIButton>, promotionButton, setPromotionButton)                        \
    F(Ref<Q7ImageView>, promotionImageView, setPromotionImageView)               \
    F(Ref<Array>, ads, setAds)                                                   \
    F(Ref<PromotionAdNewsIcon>, ad, setAd)

// One ad icon beside the main screen's notice button. It takes the game data's "newsIcon"
// list into itself and shows the ads one per tap.
class PromotionNewsIconView : public XibView, public PromotionAdNewsIconDelegate {
    DECLARE_MODEL(PromotionNewsIconView, XibView, PROMOTION_NEWS_ICON_VIEW_FIELDS)
public:
    PromotionNewsIconView() = default;
    ~PromotionNewsIconView() override;
    void init() override;
    void refresh();
    void promotionButtonTapped(Object* sender);
    // An ad is held and its dialog's pictures are cached.
    bool isShown();
    void promotionAdNewsIconIsReady() override;
    PromotionNewsIconViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PromotionNewsIconViewDelegate* delegate) { delegate_ = delegate; }
    bool allowIPadScaling() const override { return false; }

private:
    static void dropGameDataList();
    PromotionNewsIconViewDelegate* delegate_ = nullptr;
};

#define PROMOTION_AD_SOCIAL_ROW_VIEW_FIELDS(F)                       \
    F(Ref<UIButton>, actionButton, setActionButton)                  \
    F(Ref<PromotionAdSocialRow>, promotionRow, setPromotionRow)      \
    F(Ref<Q7OutlineLabel3>, descriptionLabel, setDescriptionLabel)   \
    F(Ref<Q7ImageView>, iconImageView, setIconImageView)             \
    F(Ref<UIImageView>, backgroundImageView, setBackgroundImageView) \
    F(Ref<UIImageView>, separatorImageView, setSeparatorImageView)

// An ad shown as a row of a social list, laid out like the list's own rows: the template
// row (modelRow) lends its background, button and avatar frames. Without one it stays blank.
class PromotionAdSocialRowViewBase : public XibView {
    DECLARE_MODEL(PromotionAdSocialRowViewBase, XibView, PROMOTION_AD_SOCIAL_ROW_VIEW_FIELDS)
public:
    PromotionAdSocialRowViewBase() = default;
    void init() override;
    void setupWithObject(const Ref<PromotionAdSocialRow>& row);
    void refresh();
    virtual UIView* modelRow() { return nullptr; }
    void actionButtonPressed();
    bool allowIPadScaling() const override { return false; }

private:
    void layOutLikeModelRow(UIView& model);
};

// The karma list's promotion row: its template is one karma row, made on first use and kept
// (none while this build has no karma rows).
class PromotionAdSocialRowView : public PromotionAdSocialRowViewBase {
    DECLARE_CLASS(PromotionAdSocialRowView, PromotionAdSocialRowViewBase)
public:
    PromotionAdSocialRowView() = default;
    static constexpr const char* kModelRowClass = "KarmaRowView";
    UIView* modelRow() override;
};
