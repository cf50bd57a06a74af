#include "vannic/framework/StoreDialogs/ValuePackDialogView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/PackContents.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(ValuePackDialogView)
CLASS_METHOD("viewWithItem:", &ValuePackDialogView::viewWithItem)
CLASS_METHOD("viewWithItem:withTime:", &ValuePackDialogView::viewWithItemWithTime)
METHOD("initWithItem:", &ValuePackDialogView::initWithItem)
METHOD("setupWithEndTime:", &ValuePackDialogView::setupWithEndTime)
METHOD("updateTimer:", &ValuePackDialogView::updateTimer)
METHOD("setupHighEnd", &ValuePackDialogView::setupHighEnd)
METHOD("mainButtonClicked:", &ValuePackDialogView::mainButtonClicked)
METHOD("toggleMysteryBoxTab", &ValuePackDialogView::toggleMysteryBoxTab)
METHOD("reset", &ValuePackDialogView::reset)
END_METHODS

namespace {
constexpr const char* kTestStorePrice = "QA$999.99";
constexpr const char* kSpinKey = "spin";

String localized(const char* key) { return StringFormats::localizedString(key); }

void showText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void hideIfAny(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

String xAmount(int64_t amount) { return format("x%lld", static_cast<long long>(amount)); }


String productPrice(const String& productId, bool discounted) {
    if (ConfigManager::instance().C_USE_QA_IAP()) return kTestStorePrice;
    StoreManager& store = StoreManager::instance();
    Ref<StoreProduct> product =
        discounted ? store.getDiscountedProduct(productId) : store.products()->objectForKey(productId).as<StoreProduct>();
    return product ? product->localizedPrice() : String("");
}

// The integer value of a slot key ("1" to "3"); 0 for anything else.
int slotNumber(const Value& key) {
    if (!key.isString()) return 0;
    const long long n = key.longLongValue();
    return n >= 1 && n <= 3 ? static_cast<int>(n) : 0;
}
}  // namespace

ValuePackDialogView::~ValuePackDialogView() {
    if (timer_) timer_->invalidate();
}

Ref<ValuePackDialogView> ValuePackDialogView::viewWithItem(const Ref<ItemBase>& item) {
    if (!item) return nullptr;
    Ref<ValuePackDialogView> view = make<ValuePackDialogView>();
    view->initWithItem(item);
    return view;
}

Ref<ValuePackDialogView> ValuePackDialogView::viewWithItemWithTime(const Ref<ItemBase>& item, int32_t endTime) {
    Ref<ValuePackDialogView> view = viewWithItem(item);
    if (view) view->setupWithEndTime(endTime);
    return view;
}

void ValuePackDialogView::initWithItem(const Ref<ItemBase>& item) {
    init();
    // An offer without an end shows no countdown; setupWithEndTime: shows it.
    hideIfAny(timerLabel_.get(), true);
    hideIfAny(timerView_.get(), true);
    if (!item) return;
    setupWithItem(*item);
    if (item->expiryTime() >= 1) setupWithEndTime(item->expiryTime());
    if (AppDelegateBase::isHighEndDevice()) setupHighEnd();
}

ValuePackDialogView::SlotViews ValuePackDialogView::slot(size_t index) const {
    switch (index) {
        case 0: return {item1View_.get(), item1Image_.get(), item1NameLabel_.get(), item1QuantityLabel_.get()};
        case 1: return {item2View_.get(), item2Image_.get(), item2NameLabel_.get(), item2QuantityLabel_.get()};
        default: return {item3View_.get(), item3Image_.get(), item3NameLabel_.get(), item3QuantityLabel_.get()};
    }
}

void ValuePackDialogView::fillSlot(size_t index, const ItemBase* definition, int64_t quantity, bool groupedAmount) {
    const SlotViews s = slot(index);
    if (s.image && definition) s.image->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(definition->imagePath()));
    if (item1QuantityLabel_) {
        showText(s.name, definition ? definition->name() : String(""));
        showText(s.quantity, groupedAmount ? format("x%@", StringFormats::stringWithAmount(quantity)) : xAmount(quantity));
    } else {
        showText(s.name, xAmount(quantity));
    }
}

void ValuePackDialogView::setupWithItem(const ItemBase& pack) {
    packId_ = static_cast<int32_t>(pack.id());
    Ref<Dictionary> info = pack.info();
    ExtraItems extras;

    // A pack the store does not sell is bought for its gems: that price, not a store's.
    if (pack.productId().isEmpty() && pack.favorCost() > 0)
        showText(salePriceLabel_.get(), format("%@ %@", StringFormats::stringWithAmount(pack.favorCost()), localized("S_FAVOR_POINTS")));
    else showText(salePriceLabel_.get(), productPrice(pack.productId(), true));
    const String oldProduct = info ? info->stringForKey("oldProduct") : String();
    if (!oldProduct.isNil()) {
        showText(originalPriceLabel_.get(), productPrice(oldProduct, false));
    } else {
        hideIfAny(originalPriceLabel_.get(), true);
        hideIfAny(priceSlash_.get(), true);
        hideIfAny(discountContainerView_.get(), true);
    }
    if (info && info->containsKey("discount")) showText(salePercentLabel_.get(), format("%d%%", info->intForKey("discount")));
    else hideIfAny(percentOffView_.get(), true);
    if (pricingContainerView_) ViewArrangement::verticallyCenterSubviewsWithSpacing(*pricingContainerView_, 0);
    const String subtitle = info ? info->stringForKey("subTitle") : String();
    showText(subtitleLabel_.get(), subtitle.isNil() ? localized("S_XIB_VALUE_PACK_SUBTITLE") : subtitle);

    Ref<Dictionary> contentsInfo = info ? info->dictionaryForKey("pack") : nullptr;
    const PackContents contents = packContents(contentsInfo.get());
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    size_t filled = 0;
    const std::pair<int64_t, int32_t> currencies[] = {
        {contents.cash, constants ? constants->valuePackCashItemId() : 0},
        {contents.favorAmount, constants ? constants->valuePackFavorItemId() : 0},
        {contents.food, constants ? constants->valuePackFoodItemId() : 0}};
    for (size_t i = 0; i < 3; ++i) {
        if (currencies[i].first == 0) continue;
        Ref<ItemBase> definition = ItemBase::loadById(currencies[i].second);
        fillSlot(filled++, definition.get(), currencies[i].first, i == 2);
    }

    // Items by ascending quantity; when they do not all fit, the last slot stays free.
    std::vector<PackItemGrant> items;
    for (const PackItemGrant& grant : contents.items) {
        auto same = std::find_if(items.begin(), items.end(), [&](const PackItemGrant& g) { return g.itemId == grant.itemId; });
        if (same == items.end()) items.push_back(grant);
        else same->quantity = std::min<int64_t>(std::numeric_limits<int64_t>::max() - grant.quantity, same->quantity) + grant.quantity;
    }
    std::stable_sort(items.begin(), items.end(), [](const PackItemGrant& a, const PackItemGrant& b) { return a.quantity < b.quantity; });
    const size_t limit = items.size() + filled > 3 ? 2 : 3;
    for (const PackItemGrant& grant : items) {
        if (filled < limit) {
            Ref<ItemBase> definition = ItemBase::loadById(grant.itemId);
            const SlotViews s = slot(filled);
            if (s.image && definition) s.image->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(definition->imagePath()));
            if (item1QuantityLabel_) {
                showText(s.quantity, xAmount(grant.quantity));
                showText(s.name, definition ? definition->name() : String(""));
            } else {
                const int32_t count = static_cast<int32_t>(std::min<int64_t>(grant.quantity, INT32_MAX));
                showText(s.name, definition ? definition->getPackString(count) : xAmount(grant.quantity));
            }
            ++filled;
        } else {
            extras.emplace_back(grant.itemId, grant.quantity);
        }
    }
    shownSlots_ = filled;
    applyImageViews(contentsInfo ? contentsInfo->dictionaryForKey("imageViews").get() : nullptr);
    for (size_t i = shownSlots_; i < 3; ++i) {
        hideIfAny(slot(i).view, true);
        if (i >= 1) hideIfAny(i == 1 ? plus1View_.get() : plus2View_.get(), true);
    }

    showText(mysteryBoxLabel_.get(), localized("S_BASE_VALUE_PACK_EXTRA_ITEMS"));
    Ref<Array> lootIds = contentsInfo ? contentsInfo->arrayForKey("lootIds") : nullptr;
    if (extras.empty() && lootIds) {
        showText(mysteryBoxLabel_.get(), localized("S_BASE_VALUE_PACK_LOOT_ITEMS"));
        extras = lootExtras(lootIds.get());
    }
    const String mysteryText = contentsInfo ? contentsInfo->stringForKey("mysteryText") : String();
    if (!mysteryText.isNil()) showText(mysteryBoxLabel_.get(), StringFormats::localizedString(mysteryText));
    populateExtraItemTab(extras);
}

void ValuePackDialogView::applyImageViews(const Dictionary* imageViews) {
    if (!imageViews) return;
    for (const auto& entry : *imageViews) {
        const int n = slotNumber(entry.key);
        Ref<Dictionary> look = entry.value.as<Dictionary>();
        // Slots outside 1 to 3 and entries that are no dictionary are not the layout's.
        if (n == 0 || !look) continue;
        const SlotViews s = slot(static_cast<size_t>(n - 1));
        const String imagePath = look->stringForKey("imagePath");
        if (s.image && !imagePath.isNil()) s.image->setImageUrl(ImageUtil::uiKitImageUrlWithFileName(imagePath));
        const String name = look->stringForKey("name");
        if (!name.isNil()) showText(s.name, name);
        const long long quantity = look->longLongForKey("quantity");
        if (item1QuantityLabel_ && quantity > 0) showText(s.quantity, StringFormats::stringWithAmount(quantity));
        shownSlots_ = std::max(shownSlots_, static_cast<size_t>(n));
    }
}

ValuePackDialogView::ExtraItems ValuePackDialogView::lootExtras(const Array* lootIds) {
    ExtraItems extras;
    Ref<Dictionary> loots = GameContextBase::instance().loots();
    if (!lootIds || !loots) return extras;
    for (const Value& id : *lootIds) {
        Ref<Loot> loot = loots->objectForKey(id.isString() ? id : Value(format("%@", id))).as<Loot>();
        Ref<Array> entries = loot ? loot->info() : nullptr;
        if (!entries) continue;
        for (const Value& value : *entries) {
            Ref<Dictionary> entry = value.as<Dictionary>();
            if (!entry) continue;
            const int32_t itemId = entry->intForKey("itemId");
            const int64_t quantity = entry->longLongForKey("quantity");
            auto same = std::find_if(extras.begin(), extras.end(), [&](const auto& e) { return e.first == itemId; });
            if (same == extras.end()) extras.emplace_back(itemId, quantity);
            else same->second = std::max(same->second, quantity);
        }
    }
    return extras;
}

void ValuePackDialogView::populateExtraItemTab(const ExtraItems& extras) {
    hideIfAny(mysteryBoxInfoButton_.get(), true);
    hideIfAny(mysteryBoxInfoView_.get(), true);
    mysteryInfoBoxVisible_ = false;
    if (extras.empty()) return;
    hideIfAny(mysteryBoxInfoButton_.get(), false);
    if (!mysteryBoxContentsContainer_) return;
    for (const Ref<UIView>& child : std::vector<Ref<UIView>>(mysteryBoxContentsContainer_->subviews())) child->removeFromSuperview();
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    for (size_t k = 0; k < extras.size(); ++k) {
        const Rect frame = makeRect(static_cast<double>(k % 3) * 50 * s, static_cast<double>(k / 3) * 40 * s, 40 * s, 40 * s);
        Ref<UIView> cell = make<UIView>(frame);
        Ref<Q7ImageView> picture = make<Q7ImageView>(makeRect(0, 0, 40 * s, 40 * s));
        if (Ref<ItemBase> item = ItemBase::loadById(extras[k].first))
            picture->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        cell->addSubview(picture.get());
        Ref<Q7TitleLabel> label = make<Q7TitleLabel>();
        label->setFrame(makeRect(0, 40 * s - 20 * s, 40 * s, 20 * s));
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextAlignment(2);
        label->setText(xAmount(extras[k].second));
        label->setTextColor(UIColor::blackColor());
        label->setStrokeColor(UIColor::whiteColor());
        label->setStrokeWidth(0.7 * s);
        if (label->font()) label->setFont(label->font()->fontWithSize(12 * s));
        cell->addSubview(label.get());
        mysteryBoxContentsContainer_->addSubview(cell.get());
    }
    if (mysteryBoxContentsContainer_->subviews().size() <= 3 && mysteryBoxBackgroundViewSmall_) {
        hideIfAny(mysteryBoxBackgroundViewLarge_.get(), true);
        mysteryBoxBackgroundViewSmall_->setHidden(false);
        if (mysteryBoxLabel_) {
            Rect labelFrame = mysteryBoxLabel_->frame();
            labelFrame.origin.y = mysteryBoxBackgroundViewSmall_->frame().origin.y;
            mysteryBoxLabel_->setFrame(labelFrame);
            Rect containerFrame = mysteryBoxContentsContainer_->frame();
            containerFrame.origin.y = labelFrame.origin.y + labelFrame.size.height;
            mysteryBoxContentsContainer_->setFrame(containerFrame);
        }
    }
}

void ValuePackDialogView::toggleMysteryBoxTab() {
    if (!mysteryBoxInfoView_) return;
    if (mysteryInfoBoxVisible_) {
        AnimUtils::fadeOut(mysteryBoxInfoView_.get(), 0.1);
    } else {
        mysteryBoxInfoView_->layer()->setOpacity(1);
        mysteryBoxInfoView_->setHidden(false);
        AnimUtils::fadeIn(mysteryBoxInfoView_.get());
    }
    mysteryInfoBoxVisible_ = !mysteryInfoBoxVisible_;
}

void ValuePackDialogView::setupWithEndTime(int32_t endTime) {
    endTime_ = endTime;
    hideIfAny(timerLabel_.get(), false);
    hideIfAny(timerView_.get(), false);
    if (timerView_) timerView_->setupWithEndTime(endTime);
    // One tick at a time: a second set-up replaces the first; the view is held weakly.
    if (timer_) timer_->invalidate();
    WeakRef<ValuePackDialogView> weak(this);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
        if (Ref<ValuePackDialogView> view = weak.lock()) view->updateTimer();
    });
    updateTimer();
}

void ValuePackDialogView::updateTimer(Object*) {
    const int64_t remaining = std::max<int64_t>(0, static_cast<int64_t>(endTime_) - GameContextBase::instance().now());
    showText(timerLabel_.get(), format(localized("S_BASE_VALUE_PACK_TIMER_LABEL").c_str(), getTimeInStringFormat(remaining)));
}

String ValuePackDialogView::getTimeInStringFormat(int64_t r) {
    return format("%.2lld:%.2lld:%.2lld:%.2lld", static_cast<long long>(r / 86400), static_cast<long long>((r / 3600) % 24),
                  static_cast<long long>((r / 60) % 60), static_cast<long long>(r % 60));
}

void ValuePackDialogView::setupHighEnd() {
    if (!saleTagImage_) return;
    saleTagImage_->layer()->removeAnimationForKey(kSpinKey);
    spin(saleTagImage_.get());
}

void ValuePackDialogView::spin(UIView* view) {
    if (!view || !AppDelegateBase::isHighEndDevice()) return;
    Ref<CABasicAnimation> rotation = CABasicAnimation::animationWithKeyPath("transform.rotation");
    rotation->setFromValue(Value(0.0));
    rotation->setToValue(Value(static_cast<double>(6.2831855f)));
    rotation->setDuration(10);
    rotation->setRepeatCount(std::numeric_limits<double>::infinity());
    view->layer()->addAnimation(rotation.get(), kSpinKey);
}

void ValuePackDialogView::mainButtonClicked(Object*) {
    // A second tap before the dialog is gone buys nothing more.
    if (alreadyDismissed()) return;
    Ref<ValuePackDialogView> keep(this);
    dismissed(nullptr);
    PurchaseManagerRoot::instance().buyPack(packId_);
}

void ValuePackDialogView::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    if (timerView_) timerView_->reset();
}

void ValuePackDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    reset();
    XibDialogView::dismissedWithInfo(info, sender);
}
