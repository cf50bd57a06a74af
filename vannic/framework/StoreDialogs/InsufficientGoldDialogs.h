#pragma once
// The premium-currency shortage dialogs: the dialog manager asks the base's maker for the
// variant a message's "dialogType" names; each offers products that give at least the
// amount needed and buys the tapped one through the store manager. The single variant
// offers one product, the mini variant up to three to select and buy, the column variant
// up to three with a buy button each. A successful purchase closes the dialog; any other
// answer leaves it open. Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Store/IAPProduct.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define INSUFFICIENT_GOLD_DIALOG_VIEW_FIELDS(F) \
    F(Ref<UIButton>, closeButton, setCloseButton)  \
    F(Ref<Q7Label>, descriptionLabel, setDescriptionLabel)

class InsufficientGoldDialogView : public XibDialogView, public StoreManagerDelegate {
    DECLARE_MODEL(InsufficientGoldDialogView, XibDialogView, INSUFFICIENT_GOLD_DIALOG_VIEW_FIELDS)
public:
    static constexpr const char* kProcessedNotification = "ProcessedTransactionResponseNotification";

    // The variant "dialogType" names, filled for the amount needed; nil while the store
    // is not ready for a purchase.
    static Ref<XibDialogView> viewWithDictionary(const Ref<Dictionary>& dictionary, int32_t favorNeeded);
    void closeButtonPressed();
    // The game data's product table (product identifier -> record).
    static Ref<Dictionary> productInfo();
    void processTransactionResponse(const Ref<Dictionary>& result) override;

protected:
    // Loads the interface file, shows the text and sets the board's close picture.
    void setUpCommon(const String& description);
    // Indicator on and the product bought through the store manager (the test store when
    // it is on); a missing product buys nothing.
    void buy(const IAPProduct* product);
};

#define INSUFFICIENT_GOLD_DEFAULT_DIALOG_VIEW_FIELDS(F)                  \
    F(Ref<UIView>, nonSaleView, setNonSaleView)                          \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)                     \
    F(Ref<UILabel>, priceLabel, setPriceLabel)                           \
    F(Ref<UIView>, saleView, setSaleView)                                \
    F(Ref<UILabel>, saleQuantityLabel, setSaleQuantityLabel)             \
    F(Ref<UILabel>, salePriceLabel, setSalePriceLabel)                   \
    F(Ref<UILabel>, saleOriginalPriceLabel, setSaleOriginalPriceLabel)   \
    F(Ref<Q7Button>, immediatePurchaseButton, setImmediatePurchaseButton) \
    F(Ref<Object>, product, setProduct)

class InsufficientGoldDefaultDialogView : public InsufficientGoldDialogView {
    DECLARE_MODEL(InsufficientGoldDefaultDialogView, InsufficientGoldDialogView, INSUFFICIENT_GOLD_DEFAULT_DIALOG_VIEW_FIELDS)
public:
    void initWithdescriptionLabel(const String& description, int32_t favorNeeded);
    void immediatePurchasePressed();
    bool showsSale() const { return saleView_ && !saleView_->isHidden(); }
};

#define GOLD_SLOT_FIELDS(F, N)                                             \
    F(Ref<UIView>, product##N##View, setProduct##N##View)                  \
    F(Ref<UILabel>, quantity##N##Label, setQuantity##N##Label)             \
    F(Ref<UIView>, saleProduct##N##View, setSaleProduct##N##View)          \
    F(Ref<UILabel>, saleQuantity##N##Label, setSaleQuantity##N##Label)     \
    F(Ref<UILabel>, saleOriginalPrice##N##Label, setSaleOriginalPrice##N##Label)

#define INSUFFICIENT_GOLD_MINI_DIALOG_VIEW_FIELDS(F)                       \
    GOLD_SLOT_FIELDS(F, 1)                                                 \
    GOLD_SLOT_FIELDS(F, 2)                                                 \
    GOLD_SLOT_FIELDS(F, 3)                                                 \
    F(Ref<UILabel>, price1Label, setPrice1Label)                           \
    F(Ref<UILabel>, price2Label, setPrice2Label)                           \
    F(Ref<UILabel>, price3Label, setPrice3Label)                           \
    F(Ref<UILabel>, salePrice1Label, setSalePrice1Label)                   \
    F(Ref<UILabel>, salePrice2Label, setSalePrice2Label)                   \
    F(Ref<UILabel>, salePrice3Label, setSalePrice3Label)                   \
    F(Ref<UIButton>, item1Button, setItem1Button)                          \
    F(Ref<UIButton>, item2Button, setItem2Button)                          \
    F(Ref<UIButton>, item3Button, setItem3Button)                          \
    F(Ref<UIButton>, saleItem1Button, setSaleItem1Button)                  \
    F(Ref<UIButton>, saleItem2Button, setSaleItem2Button)                  \
    F(Ref<UIButton>, saleItem3Button, setSaleItem3Button)                  \
    F(Ref<UIView>, productsView, setProductsView)                          \
    F(Ref<UIView>, saleProductsView, setSaleProductsView)                  \
    F(Ref<Q7Button>, immediatePurchaseButton, setImmediatePurchaseButton)  \
    F(Ref<Array>, products, setProducts)                                   \
    F(int64_t, selectedIndex, setSelectedIndex)

class InsufficientGoldMiniIAPDialogView : public InsufficientGoldDialogView {
    DECLARE_MODEL(InsufficientGoldMiniIAPDialogView, InsufficientGoldDialogView, INSUFFICIENT_GOLD_MINI_DIALOG_VIEW_FIELDS)
public:
    void initWithdescriptionLabel(const String& description, int32_t favorNeeded);
    void setUpSaleView();
    void productSelected(Object* sender);
    void updateSelectedStatus();
    void immediatePurchasePressed();

private:
    struct Slot {
        UIView* regular;
        UILabel* quantity;
        UILabel* price;
        UIButton* button;
        UIView* sale;
        UILabel* saleQuantity;
        UILabel* salePrice;
        UILabel* saleOriginalPrice;
        UIButton* saleButton;
    };
    Slot slot(int index) const;
    void placeSlots(size_t count);
};

#define INSUFFICIENT_GOLD_COLUMN_DIALOG_VIEW_FIELDS(F)                     \
    GOLD_SLOT_FIELDS(F, 1)                                                 \
    GOLD_SLOT_FIELDS(F, 2)                                                 \
    GOLD_SLOT_FIELDS(F, 3)                                                 \
    F(Ref<Q7Button>, price1Button, setPrice1Button)                        \
    F(Ref<Q7Button>, price2Button, setPrice2Button)                        \
    F(Ref<Q7Button>, price3Button, setPrice3Button)                        \
    F(Ref<Q7Button>, salePrice1Button, setSalePrice1Button)                \
    F(Ref<Q7Button>, salePrice2Button, setSalePrice2Button)                \
    F(Ref<Q7Button>, salePrice3Button, setSalePrice3Button)                \
    F(Ref<UIView>, productsView, setProductsView)                          \
    F(Ref<UIView>, saleProductsView, setSaleProductsView)                  \
    F(Ref<Array>, results, setResults)                                     \
    F(Ref<Array>, nonSaleResults, setNonSaleResults)

class InsufficientGoldColumnDialogView : public InsufficientGoldDialogView {
    DECLARE_MODEL(InsufficientGoldColumnDialogView, InsufficientGoldDialogView, INSUFFICIENT_GOLD_COLUMN_DIALOG_VIEW_FIELDS)
public:
    void initWithdescriptionLabel(const String& description, int32_t favorNeeded);
    void setUpNonSaleViewWithItemCount(int32_t count);
    void setUpSaleViewWithItemCount(int32_t count);
    void product1Purchased() { purchase(0); }
    void product2Purchased() { purchase(1); }
    void product3Purchased() { purchase(2); }

private:
    // Shows one product a column; the original price labels are null in the plain layout.
    void fillColumns(UIView* const (&views)[3], UILabel* const (&quantities)[3], UILabel* const (&originals)[3], Q7Button* const (&prices)[3]);
    void purchase(size_t index);
};
