#include "vannic/lumora/Store/OfferViews.h"

#include <numbers>

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(DragonIAPSaleDialogView)
METHOD("initWithSaleNotice:", &DragonIAPSaleDialogView::initWithSaleNotice)
METHOD("setUpWithProduct:discountedProduct:atIndex:", &DragonIAPSaleDialogView::setUpWithProduct)
END_METHODS

BEGIN_METHODS(PackItemView)
METHOD("showPackInfo", &PackItemView::showPackInfo)
END_METHODS

namespace {

template <class T>
Ref<T> collectionElement(const Array* list, int index) {
    return list && index >= 0 && static_cast<size_t>(index) < list->count() ? list->objectAtIndex(static_cast<size_t>(index)).as<T>() : nullptr;
}

size_t collectionSize(const Array* list) { return list ? list->count() : 0; }

// The display dictionary of the catalogue's sale table under that key.
Ref<Dictionary> saleDisplayFor(const String& key) {
    Ref<Dictionary> displays = GameContextBase::instance().appleStoreProductSaleDisplay();
    return displays ? displays->dictionaryForKey(key) : nullptr;
}

String lastIdentifierPart(const String& identifier) {
    const std::string id = identifier.isNil() ? std::string() : identifier.str();
    const size_t cut = id.rfind('.');
    return String(cut == std::string::npos ? id : id.substr(cut + 1));
}

}  // namespace

// ---------------------------------------------------------------- card sale

Ref<Object> DragonIAPSaleDialogView::initWithSaleNotice(const Ref<SaleNotice>& notice) {
    if (!SaleDialogView::initWithSaleNotice(notice)) return nullptr;
    if (!notice) return Ref<Object>(this);
    pairSlots(notice->productIds().get(), false, [this](int n, const Ref<StoreProduct>& regular, const Ref<StoreProduct>& discounted) {
        setUpWithProduct(regular, discounted, n);
    });
    return Ref<Object>(this);
}

void DragonIAPSaleDialogView::setUpWithProduct(const Ref<StoreProduct>& regular, const Ref<StoreProduct>& discounted, int i) {
    if (!regular || !discounted || i < 0 || static_cast<size_t>(i) >= collectionSize(buyButtons_.get())) return;
    if (Ref<UIButton> buy = collectionElement<UIButton>(buyButtons_.get(), i)) buy->setTitle(localizedPrice(discounted.get()), UIControl::StateNormal);
    if (Ref<UILabel> quantity = collectionElement<UILabel>(qtyLabels_.get(), i))
        quantity->setText(format("%d", SKProductQ7Extension::favorValueOfIdentifier(regular->productIdentifier())));
    const size_t i_ = static_cast<size_t>(i);
    if (i_ < collectionSize(detailsImages_.get()) && i_ < collectionSize(detailsLabels_.get()) && i_ < collectionSize(detailsViews_.get())) {
        Ref<UIView> view = collectionElement<UIView>(detailsViews_.get(), i);
        Ref<Q7Label> label = collectionElement<Q7Label>(detailsLabels_.get(), i);
        Ref<Q7ImageView> image = collectionElement<Q7ImageView>(detailsImages_.get(), i);
        Ref<Dictionary> display = saleDisplayFor(regular->productIdentifier());
        const String text = display ? display->stringForKey("displayKey") : String();
        const bool shown = !text.isNil();
        for (UIView* part : {view.get(), static_cast<UIView*>(label.get()), static_cast<UIView*>(image.get())})
            if (part) part->setHidden(!shown);
        if (shown) {
            if (label) {
                label->setText(text);
                // Turned a little later, once the label has its laid-out frame.
                WeakRef<Q7Label> weak(label.get());
                RunLoop::main().scheduleTimer(0.01, 0, [weak] {
                    if (Ref<Q7Label> turned = weak.lock()) turned->setTransform(AffineTransform::makeRotation(-std::numbers::pi / 6));
                });
                label->applyMultiLineMinimumFontSize();
            }
            if (image) image->setImageUrl(ImageUtil::uiKitImageUrlWithFileName(display->stringForKey("badgeImage")));
        }
    }
    Ref<Dictionary> card = saleDisplayFor(lastIdentifierPart(regular->productIdentifier()));
    Ref<Q7ImageView> cardImage = collectionElement<Q7ImageView>(cardItems_.get(), i);
    if (card && cardImage) cardImage->setImageUrl(ImageUtil::uiKitImageUrlWithFileName(card->stringForKey("productImage")));
}

// ---------------------------------------------------------------- pack cell

void PackItemView::setupWithObject(ItemBase* item) {
    if (infoButton_) infoButton_->setFrame({8, 132, 58, 59});
    MarketItemView::setupWithObject(item);
}

void PackItemView::showPackInfo() {
    if (!item()) return;
    Ref<PackInfoView> info = PackInfoView::viewWithItemId(static_cast<int32_t>(item()->id()));
    if (info) ViewUtilOverlays::showOverlay(info.get());
}

void PackItemView::itemButtonPressed() {
    if (!item() || !canAffordItem()) return;
    PurchaseManagerRoot::instance().buyPack(static_cast<int32_t>(item()->id()));
}
