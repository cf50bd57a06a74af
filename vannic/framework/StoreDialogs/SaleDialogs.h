#pragma once
// The timed premium-currency sales the server announces by notice: three slots, each the
// discounted product of one of the notice's products beside its regular price, a sale tag
// and a countdown; the gift variant adds the item that goes with the sale. A buy starts
// one real-money purchase of the slot's product; the server's answer brings the dialog it
// names, and the sale stays open. The card variant of the game fills its slots from
// collections of the same order. Main thread only.

#include <functional>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Store/IAPProduct.h"
#include "vannic/framework/Store/StoreProduct.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// A countdown whose digit pairs stand without a space, and that tells no delegate.
class IAPSaleTimerView : public TimerView {
    DECLARE_CLASS(IAPSaleTimerView, TimerView)
public:
    void init() override;
    bool initWithCoder(NibDecoder& coder) override;
};

#define SALE_DIALOG_VIEW_FIELDS(F)                                             \
    F(Ref<SaleNotice>, saleNotice, setSaleNotice)                              \
    F(Ref<StoreProduct>, product1, setProduct1)                                \
    F(Ref<StoreProduct>, product2, setProduct2)                                \
    F(Ref<StoreProduct>, product3, setProduct3)                                \
    F(Ref<UIView>, saleTagImageViewContainer, setSaleTagImageViewContainer)    \
    F(Ref<Q7Label>, saleTagLabel, setSaleTagLabel)                             \
    F(Ref<UIImageView>, saleTagImageView, setSaleTagImageView)                 \
    F(Ref<TimerView>, timerView, setTimerView)                                 \
    F(Ref<UILabel>, pointsLabel1, setPointsLabel1)                             \
    F(Ref<UILabel>, pointsLabel2, setPointsLabel2)                             \
    F(Ref<UILabel>, pointsLabel3, setPointsLabel3)                             \
    F(Ref<UILabel>, normalPriceLabel1, setNormalPriceLabel1)                   \
    F(Ref<UILabel>, normalPriceLabel2, setNormalPriceLabel2)                   \
    F(Ref<UILabel>, normalPriceLabel3, setNormalPriceLabel3)                   \
    F(Ref<UILabel>, priceLabel1, setPriceLabel1)                               \
    F(Ref<UILabel>, priceLabel2, setPriceLabel2)                               \
    F(Ref<UILabel>, priceLabel3, setPriceLabel3)                               \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class SaleDialogView : public XibPurchaseDialogView, public StoreManagerDelegate {
    DECLARE_MODEL(SaleDialogView, XibPurchaseDialogView, SALE_DIALOG_VIEW_FIELDS)
public:
    // The sale's slots pair a regular product E with its discounted product F.
    using SlotPairing = std::function<void(int slot, const Ref<StoreProduct>& regular, const Ref<StoreProduct>& discounted)>;

    // Itself, or nil when the store takes no purchase now (no dialog at all then).
    virtual Ref<Object> initWithSaleNotice(const Ref<SaleNotice>& notice);
    static String localizedPrice(const IAPProduct* product);
    // The product's title in the store, empty before the store has it.
    static String productTitle(const StoreProduct& product);

    void buyGemsOffer1(Object* sender = nullptr) { buyProduct(product1_); }
    void buyGemsOffer2(Object* sender = nullptr) { buyProduct(product2_); }
    void buyGemsOffer3(Object* sender = nullptr) { buyProduct(product3_); }
    void processTransactionResponse(const Ref<Dictionary>& result) override;
    void dismissedWithInfo(const Value& info, Object* sender) override;

    // Calls back for each of the first three identifiers that is a key of the catalogue's
    // sale table with both products in the store; with `regularStandsIn` a missing
    // discounted product is replaced by the regular one. Fewer than three identifiers
    // pair nothing.
    static void pairSlots(const Array* productIds, bool regularStandsIn, const SlotPairing& slot);

protected:
    // Records the creation time, keeps the notice's end time on the countdown.
    void startCountdown(int32_t endTime);
    // The board's close button and background (large or small) and the seasonal overlay.
    void applyBoardArt(bool seasonal);
    void setProductOfSlot(int slot, const Ref<StoreProduct>& product);
    UILabel* pointsLabel(int slot) const;
    UILabel* normalPriceLabel(int slot) const;
    UILabel* priceLabel(int slot) const;

private:
    void buyProduct(const Ref<StoreProduct>& product);
};

#define GIFT_SALE_DIALOG_VIEW_FIELDS(F)                        \
    F(Ref<GiftSaleNotice>, giftSaleNotice, setGiftSaleNotice)  \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)       \
    F(Ref<UILabel>, itemLabel, setItemLabel)                   \
    F(Ref<UILabel>, noticeLabel, setNoticeLabel)

class GiftSaleDialogView : public SaleDialogView {
    DECLARE_MODEL(GiftSaleDialogView, SaleDialogView, GIFT_SALE_DIALOG_VIEW_FIELDS)
public:
    Ref<Object> initWithGiftSaleNotice(const Ref<GiftSaleNotice>& notice);
};
