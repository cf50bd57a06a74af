#pragma once
// The shop's card for one item definition and the item's details dialog. A card sits in a
// row of the shop's grid; its info button opens the details. Main thread only.

#include <climits>
#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define SHOP_ITEM_VIEW_FIELDS(F)                              \
    F(Ref<UILabel>, nameLabel, setNameLabel)                  \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)      \
    F(Ref<UIButton>, itemButton, setItemButton)               \
    F(Ref<UIButton>, infoButton, setInfoButton)               \
    F(Ref<UIView>, costCenterView, setCostCenterView)         \
    F(Ref<UIImageView>, costImage, setCostImage)              \
    F(Ref<UILabel>, costLabel, setCostLabel)                  \
    F(Ref<UIView>, priceSlashView, setPriceSlashView)         \
    F(Ref<UILabel>, priceSlashLabel, setPriceSlashLabel)      \
    F(Ref<UIView>, saleTagView, setSaleTagView)               \
    F(Ref<UIView>, newTagView, setNewTagView)                 \
    F(Ref<UIView>, limitedTimeView, setLimitedTimeView)       \
    F(Ref<Q7ImageView>, traitIcon1, setTraitIcon1)            \
    F(Ref<Q7ImageView>, traitIcon2, setTraitIcon2)            \
    F(Ref<Q7ImageView>, traitIcon3, setTraitIcon3)            \
    F(Ref<Q7ImageView>, traitIcon4, setTraitIcon4)

class ShopItemView : public XibView {
    DECLARE_MODEL(ShopItemView, XibView, SHOP_ITEM_VIEW_FIELDS)
public:
    // The row of a card that sits in no table cell.
    static constexpr int64_t kNoRow = INT64_MIN;

    ShopItemView() = default;
    // Name, thumbnail, card, tags and price of the definition; whatever an earlier item
    // changed (sale colour, tags) is reset first.
    virtual void setupWithItem(const Ref<ItemBase>& item);
    // The card picture and tags alone.
    virtual void setupBackground();
    // A pack opens its offer; with two-tap buying the details first; else the purchase.
    virtual void itemButtonTapped(Object* sender);
    virtual void infoButtonTapped(Object* sender);
    // Through the shop page: creatures into a roost, anything else into placement.
    void purchaseItem();
    // The spending check of both prices (premium first, one message at most), and unlocked.
    bool canAffordItem() const;
    // "1.5 K", "2.0 M", "3.0 B"; below 1000 the localised long number.
    static String friendlyStringForCash(int64_t amount);
    // The card and tag of an item: "shop_sale_card.png" with an end time or a sale price,
    // else "shop_feature_card.png" for a featured item, else "shop_item_card.png".
    static String cardImageForItem(const ItemBase& item);

    const Ref<ItemBase>& item() const { return item_; }
    int64_t row() const { return row_; }
    void setRow(int64_t row) { row_ = row; }

protected:
    void showDetails();

private:
    void setupTags(const ItemBase& item);
    void setupPrice(const ItemBase& item);

    Ref<ItemBase> item_;
    int64_t row_ = kNoRow;
};

#define SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS(F)                   \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)           \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)       \
    F(Ref<UIScrollView>, detailsScrollView, setDetailsScrollView) \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)     \
    F(Ref<UIButton>, buyButton, setBuyButton)                  \
    F(Ref<UIButton>, closeButton, setCloseButton)              \
    F(Ref<UIView>, costCenterView, setCostCenterView)          \
    F(Ref<UIImageView>, costImage, setCostImage)               \
    F(Ref<UILabel>, costLabel, setCostLabel)                   \
    F(Ref<UIView>, priceSlashView, setPriceSlashView)          \
    F(Ref<UILabel>, priceSlashLabel, setPriceSlashLabel)       \
    F(Ref<UIView>, saleTagView, setSaleTagView)                \
    F(Ref<UIView>, newTagView, setNewTagView)                  \
    F(Ref<UIView>, limitedTimeView, setLimitedTimeView)        \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)       \
    F(Ref<UIImageView>, itemContainerBorder, setItemContainerBorder) \
    F(Ref<Array>, traitIcons, setTraitIcons)                   \
    F(Ref<UIImageView>, traitIconsBackground, setTraitIconsBackground) \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)       \
    F(Ref<UIView>, emitterLayer, setEmitterLayer)

class ShopItemInfoDialogView : public XibDialogView {
    DECLARE_MODEL(ShopItemInfoDialogView, XibDialogView, SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS)
public:
    ShopItemInfoDialogView() = default;
    // Loads the interface file and sets up with the card's item.
    virtual void initWithItemView(const Ref<ShopItemView>& itemView);
    // An item explained only: no price, no buy button.
    void initWithItem(const Ref<ItemBase>& item);
    // An item's details shown from outside the shop: a pack's value offer on the game screen,
    // else this dialog explaining it (the creatures' own dialog for a creature).
    static void showDetailsOfItem(const Ref<ItemBase>& item);
    // Name, thumbnail, tags, price and the description lines; in the tutorial the dialog
    // closes only by buying.
    virtual void setupWithItem(const Ref<ItemBase>& item);
    // The card's purchase, then the dialog closes whatever came of it.
    void buyButtonPressed(Object* sender);
    // The quantity line ("<S_XIB_MARKET_QTY_MAX> held / limit", only with a limit), the
    // habitat's lines and the item's own "info" text.
    static String descriptionForItem(const ItemBase& item, int64_t limit, int64_t held);
    // The price of an item that must be powered again every `repowerSpan` seconds, with that
    // span; the price alone without one.
    static String priceWithRepowerSpan(const ItemBase& item, const String& price);
    // The picture's frame: "shop_popup_frame_new.png" with an end time or a sale price, else
    // "shop_popup_frame_feature.png" for a featured item; "" keeps the interface file's.
    static String pictureFrameForItem(const ItemBase& item);
    // Wide and tall enough for the description label, in whole points.
    Size calculateContentSizeForScrollView() const;

    const Ref<ItemBase>& item() const { return item_; }
    const Ref<ShopItemView>& itemView() const { return itemView_; }

private:
    Ref<ItemBase> item_;
    Ref<ShopItemView> itemView_;
};
