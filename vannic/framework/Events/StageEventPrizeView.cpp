#include "vannic/framework/Events/StageEventPrizeView.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(StageEventPrizeView)

namespace {
struct CurrencyPicture {
    const char* key;
    const char* picture;
};
constexpr CurrencyPicture kCurrencies[] = {
    {"cash", "coins_small.png"}, {"favorPoints", "gem_small.png"}, {"experience", "exp_small.png"}, {"food", "food_small.png"}};
}  // namespace

Ref<StageEventPrizeView> StageEventPrizeView::view() {
    Ref<StageEventPrizeView> tile = make<StageEventPrizeView>();
    tile->init();
    return tile;
}

bool StageEventPrizeView::setupWithPrizeData(const Dictionary* prize) {
    quantity_ = 0;
    bool shown = false;
    if (prize) {
        for (const auto& entry : *prize) {
            const String key = entry.key.isString() ? entry.key.string() : String();
            if (key == "itemId") {
                typeCurrency_ = false;
                const Ref<ItemBase> item = ItemBase::loadById(entry.value.longLongValue());
                // A picture address with no file behind it would show a broken tile.
                if (!item) {
                    LOG_DIAG("StageEventPrizeView: prize item %lld is unknown", entry.value.longLongValue());
                    break;
                }
                quantity_ = prize->longLongForKey("itemQuantity");
                if (prizeImageView_) prizeImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
                shown = true;
                break;
            }
            const CurrencyPicture* currency = nullptr;
            for (const CurrencyPicture& c : kCurrencies)
                if (key == c.key) currency = &c;
            if (!currency) continue;
            typeCurrency_ = true;
            quantity_ = entry.value.longLongValue();
            if (prizeImageView_) prizeImageView_->setImage(nonCachedPngImageNamed(currency->picture));
            shown = true;
            break;
        }
    }
    if (quantityContainerView_) quantityContainerView_->setHidden(quantity_ < 2);
    if (quantityLabel_ && quantity_ >= 2) quantityLabel_->setText(format("%d", static_cast<int>(quantity_)));
    return shown;
}
