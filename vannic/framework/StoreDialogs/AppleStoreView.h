#pragma once
// The in-app store dialog: up to six real-money products (lowest price tiers first) with
// the end of a running sale; a tile's buy asks the store manager for one unit with the
// dialog told the outcome. While the store has no products it looks again once a second.
// Outside production with the test store on, catalogue keys the store does not sell stand
// in as test products. Main thread only.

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

class AppleStoreView : public ProductStoreDialogView {
    DECLARE_MODEL(AppleStoreView, ProductStoreDialogView, APPLE_STORE_VIEW_FIELDS)
public:
    static constexpr size_t kTiles = 6;

    // Opens the dialog when a store dialog may open by itself.
    static void showView();
    void refreshByTimer() override;
    // The products the dialog lists, in their order (values holding StoreProducts).
    static Ref<Array> productList();
    void earnFavorPoints() { dismissed(nullptr); }

private:
    AppleStoreItemView* tile(size_t index) const;
};
