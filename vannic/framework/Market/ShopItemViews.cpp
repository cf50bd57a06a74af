#include "vannic/framework/Market/ShopItemViews.h"

#include <cmath>

#include "base/PAL/ReflectionUtilPal.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Store/StoreProduct.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(ShopItemView)
    METHOD("itemButtonTapped:", &ShopItemView::itemButtonTapped)
    METHOD("infoButtonTapped:", &ShopItemView::infoButtonTapped)
    METHOD("purchaseItem", &ShopItemView::purchaseItem)
END_METHODS
BEGIN_METHODS(ShopItemInfoDialogView)
    METHOD("buyButtonPressed:", &ShopItemInfoDialogView::buyButtonPressed)
END_METHODS

namespace {
constexpr int32_t kAffordAction = 13;

// Captured from the first card set up, so that every later setup undoes a sale's colour or
// a shrunk name.
double gInitialNamePointSize = -1;
Ref<UIColor>& initialCostColor() {
    static Ref<UIColor> color;
    return color;
}

void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A price group centres on what its label shows, not on the label's frame in the file.
void centerPriceGroup(UIView* group, UILabel* label) {
    if (!group) return;
    if (label) {
        Rect frame = label->frame();
        frame.size.width = label->sizeThatFits(frame.size).width;
        label->setFrame(frame);
    }
    ViewArrangement::horizontallyCenterSubviewsWithSpacing(*group, 3);
}

void setImage(UIImageView* view, const String& name) {
    if (view) view->setImage(UIImage::imageNamed(name));
}

String productPrice(const String& productId) {
    StoreManager* store = StoreManager::existing();
    if (!store || productId.isEmpty()) return {};
    Ref<StoreProduct> product = store->getDiscountedProduct(productId);
    return product ? product->localizedPrice() : String();
}

String oldProductPrice(const String& productId) {
    StoreManager* store = StoreManager::existing();
    if (!store || !store->products() || productId.isEmpty()) return {};
    Ref<StoreProduct> product = store->products()->objectForKey(productId).as<StoreProduct>();
    return product ? product->localizedPrice() : String();
}

ShopViewControllerBase* shopPage() {
    return dynamic_cast<ShopViewControllerBase*>(CallCenter::getInstanceOfViewController("ShopViewController").get());
}

// The game's items answer their types' icons; a framework item has none.
Ref<Array> typeImagesOf(ItemBase* item) {
    std::optional<Value> images = item ? performOptionalSelector(item, "typeImages") : std::nullopt;
    Ref<Array> array = images ? images->as<Array>() : Ref<Array>();
    return array ? array : Array::array();
}

void showValuePack(int32_t itemId) {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "showValuePackView:", {Value(itemId)});
}
}  // namespace

// ---------------------------------------------------------------- card

String ShopItemView::cardImageForItem(const ItemBase& item) {
    if (item.expiryTime() != 0 || item.preSaleCost() > 0) return String("shop_sale_card.png");
    if (item.featured()) return String("shop_feature_card.png");
    return String("shop_item_card.png");
}

void ShopItemView::setupWithItem(const Ref<ItemBase>& item) {
    item_ = item;
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {traitIcon1_, traitIcon2_, traitIcon3_, traitIcon4_})
        if (icon) icons->addObject(Value(icon));
    if (icons->count() > 0) NoticeServices::instance().populateTraitViewSequence(icons, typeImagesOf(item.get()));
    if (nameLabel_) {
        if (gInitialNamePointSize < 0 && nameLabel_->font()) gInitialNamePointSize = nameLabel_->font()->pointSize();
        if (Ref<UIFont> font = nameLabel_->font(); font && gInitialNamePointSize > 0)
            nameLabel_->setFont(UIFont::fontWithName(font->fontName(), gInitialNamePointSize));
        String name = item ? item->name() : String();
        if (item && item->isAnimal()) name = name.stringByReplacingOccurrencesOfString(StringFormats::localizedString("S_DRAGON").view(), "");
        nameLabel_->setText(name);
    }
    if (itemImageView_ && !(item && item->isPack()))
        itemImageView_->setImageUrl(item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String());
    for (UIView* tag : {saleTagView_.get(), newTagView_.get(), limitedTimeView_.get(), priceSlashView_.get()}) hide(tag, true);
    if (costLabel_) {
        if (!initialCostColor()) initialCostColor() = costLabel_->textColor();
        costLabel_->setTextColor(initialCostColor());
    }
    if (!item) return;
    setupTags(*item);
    setupPrice(*item);
    centerPriceGroup(costCenterView_.get(), costLabel_.get());
    if (itemButton_) itemButton_->setExclusiveTouch(true);
    if (infoButton_) infoButton_->setExclusiveTouch(true);
}

void ShopItemView::setupTags(const ItemBase& item) {
    hide(limitedTimeView_.get(), item.expiryTime() == 0);
    if (item.preSaleCost() >= 1) {
        hide(saleTagView_.get(), false);
        if (costLabel_) costLabel_->setTextColor(UIColor::colorWithRed(82 / 255.0f, 73 / 255.0f, 171 / 255.0f, 1));
    } else if (item.featured() && item.expiryTime() == 0) {
        hide(newTagView_.get(), false);
    }
    if (itemButton_)
        itemButton_->setBackgroundImage(UIImage::imageNamed(DialogServices::instance().stringWithBoardPrefix(cardImageForItem(item))),
                                        UIControl::StateNormal);
}

void ShopItemView::setupPrice(const ItemBase& item) {
    if (item.isPack()) {
        hide(costImage_.get(), true);
        if (costLabel_) costLabel_->setText(productPrice(item.productId()));
        const Ref<Dictionary> info = item.info();
        if (info && info->containsKey("oldProduct")) {
            if (priceSlashLabel_) priceSlashLabel_->setText(oldProductPrice(info->objectForKey("oldProduct").stringValue()).stringByAppendingString("  "));
            hide(priceSlashView_.get(), false);
        }
        return;
    }
    hide(costImage_.get(), false);
    const bool gems = item.itemFavorCost() >= 1;
    setImage(costImage_.get(), String(gems ? "gem_xsmall.png" : "coins_xsmall.png"));
    if (costLabel_) costLabel_->setText(StringFormats::stringWithAmount(gems ? item.itemFavorCost() : item.itemCoinCost()));
}

void ShopItemView::setupBackground() {
    if (!item_) return;
    const ItemBase& item = *item_;
    String card("shop_item_card.png");
    if (item.expiryTime() != 0) {
        hide(limitedTimeView_.get(), false);
        card = String("shop_sale_card.png");
    } else if (item.preSaleCost() < 1 && (item.featured() || item.isPack())) {
        hide(newTagView_.get(), false);
        card = String("shop_feature_card.png");
    } else if (item.preSaleCost() >= 1) {
        hide(saleTagView_.get(), false);
        if (costLabel_) costLabel_->setTextColor(UIColor::colorWithRed(1, 0, 0, 1));
        card = String("shop_sale_card.png");
    }
    if (itemButton_)
        itemButton_->setBackgroundImage(UIImage::imageNamed(DialogServices::instance().stringWithBoardPrefix(card)), UIControl::StateNormal);
}

void ShopItemView::itemButtonTapped(Object*) {
    if (!item_) return;
    if (item_->isPack()) {
        showValuePack(item_->id());
        return;
    }
    if (GameContextBase::instance().appConstantForKey("shopTwoTapPurchaseEnabled").boolValue()) {
        showDetails();
        return;
    }
    purchaseItem();
}

void ShopItemView::infoButtonTapped(Object*) {
    if (item_ && item_->isPack()) {
        showValuePack(item_->id());
        return;
    }
    showDetails();
}

void ShopItemView::showDetails() {
    ShopViewControllerBase* page = shopPage();
    if (page && item_) {
        page->showInfoDialogForCard(Ref<ShopItemView>(this));
        return;
    }
    Ref<ShopItemInfoDialogView> dialog = make<ShopItemInfoDialogView>();
    dialog->initWithItemView(Ref<ShopItemView>(this));
    dialog->show();
}

void ShopItemView::purchaseItem() {
    if (!item_) return;
    ShopViewControllerBase* page = shopPage();
    if (item_->isAnimal()) {
        if (page) page->purchaseAnimalItem(item_);
        return;
    }
    TutorialHelper::service()->tappedOnAcceptButton();
    if (!canAffordItem()) return;
    if (page) page->purchaseItem(item_);
}

bool ShopItemView::canAffordItem() const {
    if (!item_) return false;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    return purchases.checkIfUserCanAfford(kAffordAction, item_->itemFavorCost(), 1, item_->id()) &&
           purchases.checkIfUserCanAfford(kAffordAction, item_->itemCoinCost(), 0, item_->id()) && item_->isUnlocked();
}

String ShopItemView::friendlyStringForCash(int64_t amount) {
    const double value = static_cast<double>(amount);
    if (amount >= 1000000000) return format("%.1f B", value / 1000000000.0);
    if (amount >= 1000000) return format("%.1f M", value / 1000000.0);
    if (amount >= 1000) return format("%.1f K", value / 1000.0);
    return format(StringFormats::localizedString("S_BASE_NUMBER_LONG").c_str(), static_cast<long long>(amount));
}

// ---------------------------------------------------------------- details

void ShopItemInfoDialogView::initWithItemView(const Ref<ShopItemView>& itemView) {
    init();
    itemView_ = itemView;
    setupWithItem(itemView ? itemView->item() : Ref<ItemBase>());
}

void ShopItemInfoDialogView::showDetailsOfItem(const Ref<ItemBase>& item) {
    if (!item) return;
    if (item->isPack()) {
        showValuePack(item->id());
        return;
    }
    Ref<Object> made = ReflectionUtilPal::instanceForClassName(item->isAnimal() ? "CitizenShopItemInfoDialogView" : "ShopItemInfoDialogView");
    Ref<ShopItemInfoDialogView> dialog(dynamic_cast<ShopItemInfoDialogView*>(made.get()));
    if (!dialog) dialog = make<ShopItemInfoDialogView>();
    dialog->initWithItem(item);
    dialog->show();
}

void ShopItemInfoDialogView::initWithItem(const Ref<ItemBase>& item) {
    init();
    setupWithItem(item);
    hide(buyButton_.get(), true);
    hide(costCenterView_.get(), true);
}

String ShopItemInfoDialogView::descriptionForItem(const ItemBase& item, int64_t limit, int64_t held) {
    String text;
    if (limit >= 1) text = format("%@ %ld / %ld", StringFormats::localizedString("S_XIB_MARKET_QTY_MAX"), static_cast<long>(held), static_cast<long>(limit));
    if (item.isHabitat()) {
        text = text.stringByAppendingString(format("\n%@: %@", StringFormats::localizedString("S_POPULATION_CAPACITY"), StringFormats::stringWithAmount(item.population())).view());
        if (item.isFavorProducingItem())
            text = text.stringByAppendingString(format("\n%@: %@", StringFormats::localizedString("S_GOLD_CAPACITY"), StringFormats::stringWithAmount(item.incomePerUnit())).view());
        else
            text = text.stringByAppendingString(format("\n%@: %@\n", StringFormats::localizedString(item.getPartForHabitat() >= 1 ? "S_PART_CAPACITY" : "S_COIN_CAPACITY"),
                                 StringFormats::stringWithAmount(item.incomePerUnit())).view());
    }
    const Ref<Dictionary> info = item.info();
    if (info && info->objectForKey("info").isString()) text = text.stringByAppendingString(format("\n%@", info->objectForKey("info").string()).view());
    return text;
}

String ShopItemInfoDialogView::priceWithRepowerSpan(const ItemBase& item, const String& price) {
    const Ref<Dictionary> info = item.info();
    const long long span = info ? info->objectForKey("repowerSpan").longLongValue() : 0;
    if (span == 0) return price;
    return format(StringFormats::localizedString("S_REPOWER_COST_ADJECTIVE").c_str(), price.c_str(), StringFormats::maturityStringWithFormat(span).c_str());
}

String ShopItemInfoDialogView::pictureFrameForItem(const ItemBase& item) {
    if (item.expiryTime() != 0 || item.preSaleCost() >= 1) return String("shop_popup_frame_new.png");
    if (item.featured()) return String("shop_popup_frame_feature.png");
    return {};
}

Size ShopItemInfoDialogView::calculateContentSizeForScrollView() const {
    if (!descriptionLabel_) return {};
    const Rect f = descriptionLabel_->frame();
    return {std::ceil(f.size.width), std::ceil(f.origin.y + f.size.height)};
}

void ShopItemInfoDialogView::setupWithItem(const Ref<ItemBase>& item) {
    item_ = item;
    if (itemNameLabel_) itemNameLabel_->setText(item ? item->name() : String());
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    if (traitIcons_) NoticeServices::instance().populateTraitViewSequence(traitIcons_, typeImagesOf(item.get()));
    for (UIView* tag : {saleTagView_.get(), newTagView_.get(), limitedTimeView_.get(), priceSlashView_.get()}) hide(tag, true);
    if (dialogBackgroundImageView_)
        dialogBackgroundImageView_->setImage(UIImage::imageNamed(DialogServices::instance().stringWithBoardPrefix(String("dialog_backgr_medium.png"))));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
    if (!item) return;
    if (!pictureFrameForItem(*item).isEmpty()) setImage(itemContainerBorder_.get(), pictureFrameForItem(*item));
    hide(limitedTimeView_.get(), item->expiryTime() == 0);
    if (item->preSaleCost() >= 1) {
        if (priceSlashLabel_) priceSlashLabel_->setText(format("%lli", static_cast<long long>(item->preSaleCost())));
        hide(priceSlashView_.get(), false);
        hide(saleTagView_.get(), false);
        if (costLabel_) costLabel_->setTextColor(UIColor::whiteColor());
    } else if (item->featured() && item->expiryTime() == 0) {
        hide(newTagView_.get(), false);
    }
    const bool gems = item->itemFavorCost() >= 1;
    setImage(costImage_.get(), String(gems ? "gem_xsmall.png" : "coins_xsmall.png"));
    const String price = StringFormats::stringWithAmount(gems ? item->itemFavorCost() : item->itemCoinCost());
    if (buyButton_)
        buyButton_->setBackgroundImage(UIImage::imageNamed(gems ? "dialog_button_currency_large.png" : "dialog_button_large.png"),
                                       UIControl::StateNormal);
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const String key = item->limitKey();
    const int64_t limit = player && !key.isEmpty() ? player->limitAtLevel(key, player->level()) : 0;
    const String selector = item->itemSelector();
    const int64_t held = selector.isEmpty() ? 0 : BoardManagerBase::instance().numItems(selector.view());
    hide(traitIconsBackground_.get(), !item->isHabitat());
    if (costLabel_) costLabel_->setText(priceWithRepowerSpan(*item, price));
    if (descriptionLabel_) {
        descriptionLabel_->setText(descriptionForItem(*item, limit, held));
        // As tall as the wrapped text in the file's width, which an empty text must not shrink.
        Rect frame = descriptionLabel_->frame();
        frame.size.height = descriptionLabel_->sizeThatFits(frame.size).height;
        descriptionLabel_->setFrame(frame);
        ViewArrangement::verticalAlignTop(*descriptionLabel_);
    }
    if (detailsScrollView_) detailsScrollView_->setContentSize(calculateContentSizeForScrollView());
    centerPriceGroup(costCenterView_.get(), costLabel_.get());
    const bool tutorial = TutorialHelper::service()->isUserInTutorial();
    hide(closeButton_.get(), tutorial);
    hide(tutorialArrow_.get(), !tutorial);
    if (tutorial && tutorialArrow_) TutorialHelper::service()->flashArrow(tutorialArrow_, 100);
    if (emitterLayer_) CAEmitterLayerHelper::instance().emitterWithBundleJSON("particleFairyDustEmitter.json", emitterLayer_.get());
}

void ShopItemInfoDialogView::buyButtonPressed(Object*) {
    Ref<ShopItemInfoDialogView> keep(this);
    if (itemView_) itemView_->purchaseItem();
    dismissed(nullptr);
}
