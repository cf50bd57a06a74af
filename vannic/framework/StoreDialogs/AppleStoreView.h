#pragma once
// The in-app store dialog: up to six real-money products (lowest price tiers first) with
// the end of a running sale; a tile's buy asks the store manager for one unit with the
// dialog told the outcome. While the store has no products it looks again once a second.
// Outside production with the test store on, catalogue keys the store does not sell stand
// in as test products. Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Store/IAPProduct.h"
#include "vannic/framework/StoreDialogs/ExpressStore.h"

#define APPLE_STORE_VIEW_FIELDS(F)                                      \
    F(Ref<AppleStoreItemView>, itemView1, setItemView1)                 \
    F(Ref<AppleStoreItemView>, itemView2, setItemView2)                 \
    F(Ref<AppleStoreItemView>, itemView3, setItemView3)                 \
    F(Ref<AppleStoreItemView>, itemView4, setItemView4)                 \
    F(Ref<AppleStoreItemView>, itemView5, setItemView5)                 \
    F(Ref<AppleStoreItemView>, itemView6, setItemView6)                 \
    F(Ref<Q7ImageView>, saleTagImageView, setSaleTagImageView)          \
    F(Ref<UIImageView>, earnFavorPointsImageView, setEarnFavorPointsImageView) \
    F(Ref<TimerView>, timerView, setTimerView)

class AppleStoreView : public XibPurchaseDialogView, public StoreManagerDelegate {
    DECLARE_MODEL(AppleStoreView, XibPurchaseDialogView, APPLE_STORE_VIEW_FIELDS)
public:
    static constexpr const char* kPurchaseCompletedNotification = "APPLE_STORE_PURCHASE_COMPLETED";
    static constexpr size_t kTiles = 6;

    ~AppleStoreView() override;
    // Opens the dialog when a store dialog may open by itself.
    static void showView();

    void refresh() override;
    void refreshByTimer();
    void startTimer();
    void doTimer(Object* timer = nullptr);
    void reset();
    const Ref<Timer>& timer() const { return timer_; }

    // The products the dialog lists, in their order (values holding StoreProducts).
    static Ref<Array> productList();
    void buyAppleStoreProduct(const Ref<Object>& product);
    void processTransactionResponse(const Ref<Dictionary>& result) override;
    void earnFavorPoints() { dismissed(nullptr); }
    void dismissed(Object* sender) override;
    bool allowIPadScaling() const override { return false; }

private:
    AppleStoreItemView* tile(size_t index) const;

    Ref<Timer> timer_;
};
