#pragma once
// The colour choice of an item of a colour group: up to nine colour buttons, the shown
// variation's picture, experience and price, and a buy button that hands the chosen
// variation back to the market. Buying acts once per dialog. Main thread only.

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CUSTOMIZE_DIALOG_VIEW_FIELDS(F)                   \
    F(Ref<Q7Button>, colorButton1, setColorButton1)       \
    F(Ref<Q7Button>, colorButton2, setColorButton2)       \
    F(Ref<Q7Button>, colorButton3, setColorButton3)       \
    F(Ref<Q7Button>, colorButton4, setColorButton4)       \
    F(Ref<Q7Button>, colorButton5, setColorButton5)       \
    F(Ref<Q7Button>, colorButton6, setColorButton6)       \
    F(Ref<Q7Button>, colorButton7, setColorButton7)       \
    F(Ref<Q7Button>, colorButton8, setColorButton8)       \
    F(Ref<Q7Button>, colorButton9, setColorButton9)       \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)  \
    F(Ref<UILabel>, itemLabel, setItemLabel)              \
    F(Ref<UILabel>, expLabel, setExpLabel)                \
    F(Ref<UILabel>, coinsLabel, setCoinsLabel)            \
    F(Ref<UIImageView>, costImageView, setCostImageView)  \
    F(Ref<UIButton>, buyButton, setBuyButton)             \
    F(Ref<ItemBase>, item, setItem)

class CustomizeDialogView : public XibDialogView {
    DECLARE_MODEL(CustomizeDialogView, XibDialogView, CUSTOMIZE_DIALOG_VIEW_FIELDS)
public:
    CustomizeDialogView() = default;
    static Ref<CustomizeDialogView> dialogWithItem(ItemBase* item);
    void initWithItem(ItemBase* item);

    // Colour button i for the i-th variation (text order of ids), hidden past the last.
    void refresh() override;
    void refreshItem();
    // The first definition, in text order of the keys, of the item's group with the
    // button's colour.
    void colorButtonTapped(Object* sender);
    void buyButtonTapped();
    void closeButtonClicked(Object* sender);

    // Button i, 1 to 9; nil outside.
    Q7Button* colorButton(int index) const;

private:
    bool bought_ = false;
};
