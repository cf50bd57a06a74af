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

#define SHOP_ITEM_VIEW_FIELDS(F)                          \
    F(Ref<UILabel>, nameLabel, setNameLabel)              \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)  \
    F(Ref<UIButton>, itemButton, setItemButton)           \
    F(Ref<UIButton>, infoButton, setInfoButton)

class ShopItemView : public XibView {
    DECLARE_MODEL(ShopItemView, XibView, SHOP_ITEM_VIEW_FIELDS)
public:
    // The row of a card that sits in no table cell.
    static constexpr int64_t kNoRow = INT64_MIN;

    ShopItemView() = default;
    // Name and thumbnail of the definition; whatever an earlier item changed is reset.
    virtual void setupWithItem(const Ref<ItemBase>& item);
    virtual void setupBackground() {}
    virtual void itemButtonTapped(Object* sender) {}
    virtual void infoButtonTapped(Object* sender);

    const Ref<ItemBase>& item() const { return item_; }
    int64_t row() const { return row_; }
    void setRow(int64_t row) { row_ = row; }

private:
    Ref<ItemBase> item_;
    int64_t row_ = kNoRow;
};

#define SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS(F)                   \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)           \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)       \
    F(Ref<UIScrollView>, detailsScrollView, setDetailsScrollView) \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)     \
    F(Ref<UIButton>, buyButton, setBuyButton)                  \
    F(Ref<UIButton>, closeButton, setCloseButton)

class ShopItemInfoDialogView : public XibDialogView {
    DECLARE_MODEL(ShopItemInfoDialogView, XibDialogView, SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS)
public:
    ShopItemInfoDialogView() = default;
    // Loads the interface file and sets up with the card's item.
    virtual void initWithItemView(const Ref<ShopItemView>& itemView);
    // Name, thumbnail and the item's own info text ("info").
    virtual void setupWithItem(const Ref<ItemBase>& item);

    const Ref<ItemBase>& item() const { return item_; }
    const Ref<ShopItemView>& itemView() const { return itemView_; }

private:
    Ref<ItemBase> item_;
    Ref<ShopItemView> itemView_;
};
