#pragma once
// Dialogs of server-configured notices: one layout per class with a header, subtitle,
// body, picture, item, cost, countdown and two actions; the notice says which appear and
// may move or restyle single views. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Notices/DynamicNotice.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define DYNAMIC_DIALOG_VIEW_FIELDS(F)                                           \
    F(Ref<UIButton>, closeButton, setCloseButton)                               \
    F(Ref<Q7Button>, mainButton, setMainButton)                                 \
    F(Ref<Q7HeaderLabel>, headerTextLabel, setHeaderTextLabel)                  \
    F(Ref<UILabel>, subTitle, setSubTitle)                                      \
    F(Ref<UILabel>, bodyTextLabel, setBodyTextLabel)                            \
    F(Ref<UILabel>, itemCostLabel, setItemCostLabel)                            \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)            \
    F(Ref<Q7ImageView>, sideImageView, setSideImageView)                        \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                        \
    F(Ref<UIImageView>, itemCostImageView, setItemCostImageView)                \
    F(Ref<UIImageView>, itemBackgroundImageView, setItemBackgroundImageView)    \
    F(Ref<UIImageView>, itemCostBackgroundImageView, setItemCostBackgroundImageView) \
    F(Ref<TimerView>, timerView, setTimerView)                                  \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class DynamicDialogViewBase : public XibDialogView {
    DECLARE_MODEL(DynamicDialogViewBase, XibDialogView, DYNAMIC_DIALOG_VIEW_FIELDS)
public:
    DynamicDialogViewBase() = default;
    // The dialog itself; nil for a notice it cannot show (an item dialog's missing item).
    virtual Ref<Object> initWithNotice(const Ref<DynamicNoticeBase>& notice);
    void refresh() override;
    virtual void setupSideImage();
    virtual void setupTimer();

    void closeButtonTapped(Object* sender) { dismissed(sender); }
    void mainButtonClicked(Object* sender);
    void secondButtonClicked(Object* sender);
    void playTapSound(Object* sender) { XibView::playTapSound(); }

    const Ref<DynamicNoticeBase>& notice() const { return notice_; }
    // The view a customization key names; nil for a name the layout does not have.
    UIView* customizableView(const String& name) const;

    // The dialog class for the notice's class; nil for a notice no dialog shows.
    static const ClassInfo* dialogClassForNotice(const DisplayNotice& notice);
    // A shown-ready dialog for the notice, or nil.
    static Ref<DynamicDialogViewBase> dialogForNotice(const Ref<DisplayNotice>& notice);

protected:
    Ref<DynamicNoticeBase> notice_;
};

class DynamicItemDialogViewBase : public DynamicDialogViewBase {
    DECLARE_CLASS(DynamicItemDialogViewBase, DynamicDialogViewBase)
public:
    Ref<Object> initWithNotice(const Ref<DynamicNoticeBase>& notice) override;
    void setupSideImage() override;

protected:
    // The item of the notice, looked up now.
    Ref<ItemBase> noticeItem() const;
};

#define CREATURE_DYNAMIC_ITEM_DIALOG_VIEW_FIELDS(F)  \
    F(Ref<Q7ImageView>, traitIcon1, setTraitIcon1)   \
    F(Ref<Q7ImageView>, traitIcon2, setTraitIcon2)   \
    F(Ref<Q7ImageView>, traitIcon3, setTraitIcon3)   \
    F(Ref<Q7ImageView>, traitIcon4, setTraitIcon4)

class CreatureDynamicItemDialogView : public DynamicItemDialogViewBase {
    DECLARE_MODEL(CreatureDynamicItemDialogView, DynamicItemDialogViewBase, CREATURE_DYNAMIC_ITEM_DIALOG_VIEW_FIELDS)
public:
    CreatureDynamicItemDialogView() = default;
    void setupSideImage() override;
    void setupTimer() override;
};

#define DYNAMIC_ITEM_DIALOG_VIEW_FIELDS(F) \
    F(Ref<UIView>, tagView, setTagView)    \
    F(Ref<Q7Label>, tagLabel, setTagLabel)

class DynamicItemDialogView : public CreatureDynamicItemDialogView {
    DECLARE_MODEL(DynamicItemDialogView, CreatureDynamicItemDialogView, DYNAMIC_ITEM_DIALOG_VIEW_FIELDS)
public:
    DynamicItemDialogView() = default;
    void refresh() override;
};

class CongratsDialogView : public CreatureDynamicItemDialogView {
    DECLARE_CLASS(CongratsDialogView, CreatureDynamicItemDialogView)
public:
    void refresh() override;
};

#define NEW_PROMO_DIALOG_VIEW_FIELDS(F) F(Ref<UILabel>, promoLabel, setPromoLabel)

class NewPromoDialogView : public CreatureDynamicItemDialogView {
    DECLARE_MODEL(NewPromoDialogView, CreatureDynamicItemDialogView, NEW_PROMO_DIALOG_VIEW_FIELDS)
public:
    NewPromoDialogView() = default;
    void refresh() override;
};

#define CREATURE_SALE_DIALOG_VIEW_FIELDS(F)                 \
    F(Ref<UILabel>, promoLabel, setPromoLabel)              \
    F(Ref<Q7ForcedCustomFontLabel>, saleLabel, setSaleLabel) \
    F(Ref<Q7Label>, salePrice, setSalePrice)                \
    F(Ref<Q7ImageView>, saleBackground, setSaleBackground)  \
    F(Ref<Q7ImageView>, saleFlag, setSaleFlag)              \
    F(Ref<Q7ImageView>, priceSlash, setPriceSlash)

class CreatureSaleDialogView : public CreatureDynamicItemDialogView {
    DECLARE_MODEL(CreatureSaleDialogView, CreatureDynamicItemDialogView, CREATURE_SALE_DIALOG_VIEW_FIELDS)
public:
    CreatureSaleDialogView() = default;
    void refresh() override;
};

class CreatureDynamicDialogView : public DynamicDialogViewBase {
    DECLARE_CLASS(CreatureDynamicDialogView, DynamicDialogViewBase)
public:
    void setupTimer() override;
};

class DynamicDialogView : public CreatureDynamicDialogView {
    DECLARE_CLASS(DynamicDialogView, CreatureDynamicDialogView)
};
