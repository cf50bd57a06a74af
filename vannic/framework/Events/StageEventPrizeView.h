#pragma once
// The small prize tile of the stage event's reward dialog: the prize's picture and, from 2
// up, its quantity in a badge. Main thread only.

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define STAGE_EVENT_PRIZE_VIEW_FIELDS(F)                            \
    F(Ref<Q7ImageView>, prizeImageView, setPrizeImageView)          \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)                \
    F(Ref<UIView>, quantityContainerView, setQuantityContainerView) \
    F(bool, typeCurrency, setTypeCurrency)

class StageEventPrizeView : public XibView {
    DECLARE_MODEL(StageEventPrizeView, XibView, STAGE_EVENT_PRIZE_VIEW_FIELDS)
public:
    StageEventPrizeView() = default;
    static Ref<StageEventPrizeView> view();
    // The first key that names an item or a currency decides the tile. NO when the tile
    // shows nothing: no such key, or an item id that names no item.
    bool setupWithPrizeData(const Dictionary* prize);
    bool isTypeCurrency() const { return typeCurrency_; }
    int64_t quantity() const { return quantity_; }

private:
    int64_t quantity_ = 0;
};
