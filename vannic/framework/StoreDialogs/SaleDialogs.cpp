#include "vannic/framework/StoreDialogs/SaleDialogs.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/StoreDialogs/OfferDialogText.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(IAPSaleTimerView)

BEGIN_METHODS(SaleDialogView)
METHOD("initWithSaleNotice:", &SaleDialogView::initWithSaleNotice)
METHOD("buyGemsOffer1:", &SaleDialogView::buyGemsOffer1)
METHOD("buyGemsOffer2:", &SaleDialogView::buyGemsOffer2)
METHOD("buyGemsOffer3:", &SaleDialogView::buyGemsOffer3)
METHOD("processTransactionResponse:", &SaleDialogView::processTransactionResponse)
END_METHODS

BEGIN_METHODS(GiftSaleDialogView)
METHOD("initWithGiftSaleNotice:", &GiftSaleDialogView::initWithGiftSaleNotice)
END_METHODS

using namespace OfferDialogText;

namespace {

constexpr const char* kOwnDiscount = "[empty]";

bool storeReady() {
    StoreManager* store = &StoreManager::instance();
    return store->readyForTransaction();
}

}  // namespace

// ---------------------------------------------------------------- countdown

void IAPSaleTimerView::init() {
    TimerView::init();
    setTimeFormat("%d%d");
    setDelegate(nullptr);
}

bool IAPSaleTimerView::initWithCoder(NibDecoder& coder) {
    if (!TimerView::initWithCoder(coder)) return false;
    setTimeFormat("%d%d");
    setDelegate(nullptr);
    return true;
}

// ---------------------------------------------------------------- sale

String SaleDialogView::localizedPrice(const IAPProduct* product) { return product ? StoreManager::localizedPrice(*product) : String(""); }

String SaleDialogView::productTitle(const StoreProduct& product) {
    Ref<SKProduct> platform = product.product();
    return platform ? platform->localizedTitle() : String("");
}

void SaleDialogView::pairSlots(const Array* productIds, bool regularStandsIn, const SlotPairing& slot) {
    if (!productIds || productIds->count() < 3) return;
    Ref<Dictionary> sales = GameContextBase::instance().appleStoreProductInfo();
    const Ref<Dictionary>& products = StoreManager::instance().products();
    if (!sales || !products) return;
    for (const Dictionary::Entry& entry : *sales) {
        if (!entry.key.isString()) continue;
        const String regularId = entry.key.string();
        const String value = entry.value.isString() ? entry.value.string() : String("");
        const String discountedId = value == kOwnDiscount ? regularId : value;
        Ref<StoreProduct> regular = products->objectForKey(regularId).as<StoreProduct>();
        Ref<StoreProduct> discounted = products->objectForKey(discountedId).as<StoreProduct>();
        if (!discounted && regularStandsIn) discounted = regular;
        if (!regular || !discounted) continue;
        for (int n = 0; n < 3; ++n) {
            const Value id = productIds->objectAtIndex(static_cast<size_t>(n));
            if (id.isString() && id.string() == regular->productIdentifier()) slot(n, regular, discounted);
        }
    }
}

void SaleDialogView::startCountdown(int32_t endTime) {
    if (timerView_) timerView_->setupWithEndTime(endTime);
}

void SaleDialogView::applyBoardArt(bool seasonal) {
    DialogServices& services = DialogServices::instance();
    if (dynamicCloseButton())
        dynamicCloseButton()->setBackgroundImage(UIImage::imageNamed(services.stringWithBoardPrefix("close_button.png")), UIControl::StateNormal);
    if (dynamicBgImageView())
        dynamicBgImageView()->setImage(UIImage::nonCachedImageNamed(services.stringWithBoardPrefix("dialog_backgr_large.png")));
    if (seasonal && seasonalOverlay_) seasonalOverlay_->setHidden(services.boardVersion() != 1);
}

UILabel* SaleDialogView::pointsLabel(int slot) const {
    return slot == 0 ? pointsLabel1_.get() : slot == 1 ? pointsLabel2_.get() : pointsLabel3_.get();
}
UILabel* SaleDialogView::normalPriceLabel(int slot) const {
    return slot == 0 ? normalPriceLabel1_.get() : slot == 1 ? normalPriceLabel2_.get() : normalPriceLabel3_.get();
}
UILabel* SaleDialogView::priceLabel(int slot) const {
    return slot == 0 ? priceLabel1_.get() : slot == 1 ? priceLabel2_.get() : priceLabel3_.get();
}

void SaleDialogView::setProductOfSlot(int slot, const Ref<StoreProduct>& product) {
    if (slot == 0) product1_ = product;
    else if (slot == 1) product2_ = product;
    else product3_ = product;
}

Ref<Object> SaleDialogView::initWithSaleNotice(const Ref<SaleNotice>& notice) {
    if (!storeReady()) return nullptr;
    XibPurchaseDialogView::init();
    saleNotice_ = notice;
    if (!notice) return Ref<Object>(this);
    startCountdown(notice->expiredTime());
    if (saleTagLabel_) {
        if (saleTagImageViewContainer_) saleTagImageViewContainer_->setAlpha(1.0);
        saleTagLabel_->setText(format(StringFormats::localizedString("S_BASE_DIALOG_SALE_OFF").c_str(), notice->discount()));
    } else if (saleTagImageView_) {
        saleTagImageView_->setImage(UIImage::nonCachedImageNamed(format("dialog_sale_tag_%d.png", notice->discount())));
    }
    pairSlots(notice->productIds().get(), false, [this](int n, const Ref<StoreProduct>& regular, const Ref<StoreProduct>& discounted) {
        setProductOfSlot(n, discounted);
        setLabelText(normalPriceLabel(n), localizedPrice(regular.get()));
        setLabelText(priceLabel(n), localizedPrice(discounted.get()));
        setLabelText(pointsLabel(n), productTitle(*discounted));
    });
    applyBoardArt(true);
    return Ref<Object>(this);
}

void SaleDialogView::buyProduct(const Ref<StoreProduct>& product) {
    if (!canBuy()) return;
    const bool testStore = StoreManager::testStoreEnabled();
    // A test product is sold only by the test store; the real store would charge for it.
    if (product && product->qaProduct() && !testStore) {
        LOG_DIAG("SaleDialogView: test product %@ refused outside the test store", product->productIdentifier());
        ViewUtilOverlays::setProcessing(false);
        return;
    }
    ViewUtilOverlays::setProcessing(true);
    const String id = product ? product->productIdentifier() : String("");
    StoreManager& store = StoreManager::instance();
    if (testStore) store.buyQAItem(id, 1, Ref<Object>(this));
    else store.buyItem(id, 1, Ref<Object>(this));
}

void SaleDialogView::processTransactionResponse(const Ref<Dictionary>& result) {
    Ref<SaleDialogView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    if (result) DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
}

void SaleDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    // No tick may reach a dialog that has gone.
    if (timerView_) timerView_->reset();
    XibPurchaseDialogView::dismissedWithInfo(info, sender);
}

// ---------------------------------------------------------------- gift sale

Ref<Object> GiftSaleDialogView::initWithGiftSaleNotice(const Ref<GiftSaleNotice>& notice) {
    if (!storeReady()) return nullptr;
    XibPurchaseDialogView::init();
    giftSaleNotice_ = notice;
    if (!notice) return Ref<Object>(this);
    Ref<ItemBase> item = ItemBase::loadById(notice->itemId());
    setLabelText(itemLabel_.get(), item ? item->name() : String(""));
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    if (noticeLabel_) {
        const bool hasText = !notice->notice().isEmpty();
        noticeLabel_->setHidden(!hasText);
        if (hasText) noticeLabel_->setText(notice->notice());
    }
    startCountdown(notice->expiredTime());
    pairSlots(notice->productIds().get(), true, [this](int n, const Ref<StoreProduct>&, const Ref<StoreProduct>& shown) {
        setProductOfSlot(n, shown);
        setLabelText(priceLabel(n), localizedPrice(shown.get()));
        setLabelText(pointsLabel(n), productTitle(*shown));
    });
    applyBoardArt(false);
    return Ref<Object>(this);
}
