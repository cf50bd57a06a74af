#include "vannic/lumora/Store/ShopCards.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Store/StoreProduct.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/lumora/GameScreen/CreatureTimerView.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Store/ShopViewController.h"

BEGIN_METHODS(CitizenShopItemView)
    METHOD("infoButtonTapped:", &CitizenShopItemView::infoButtonTapped)
END_METHODS
BEGIN_METHODS(ShopLockedItemView)
    METHOD("expansionLockPressed:", &ShopLockedItemView::expansionLockPressed)
END_METHODS
DEFINE_CLASS(CitizenShopItemInfoDialogView)
BEGIN_METHODS(ShopBannerView)
    METHOD("itemButtonTapped:", &ShopBannerView::itemButtonTapped)
    METHOD("buyButtonTapped:", &ShopBannerView::buyButtonTapped)
END_METHODS
DEFINE_CLASS(TwoItemShopBannerView)
DEFINE_CLASS(ThreeItemShopBannerView)

namespace {
int64_t playerLevel() {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    return player ? player->level() : 0;
}

String withoutCreatureWord(const ItemBase& item) {
    return item.name().stringByReplacingOccurrencesOfString(StringFormats::localizedString("S_DRAGON").view(), "");
}

void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

Ref<Dictionary> packOf(const ItemBase& item) {
    const Ref<Dictionary> info = item.info();
    return info ? info->objectForKey("pack").as<Dictionary>() : Ref<Dictionary>();
}

String thumbOf(int32_t itemId) { return ImageUtil::itemThumbnailImageUrlWithFileName(format("thumb%d.png", itemId)); }
}  // namespace

// ---------------------------------------------------------------- creature card

void CitizenShopItemView::setupWithItem(const Ref<ItemBase>& item) {
    ShopItemView::setupWithItem(item);
    if (!item) return;
    if (nameLabel()) nameLabel()->setText(withoutCreatureWord(*item));
}

// ---------------------------------------------------------------- locked card

int64_t ShopLockedItemView::unlockLevel(const ItemBase& item, int64_t level) {
    if (item.minLevel() > level) return item.minLevel();
    if (!item.limitKey().isEmpty()) return CreatureBoardManager::instance().nextLevelIncrease(item.limitKey());
    return 0;
}

ShopLockedItemView::Reason ShopLockedItemView::lockReason(int64_t unlock, int64_t level, bool atMaximum, int64_t lockedByQuestLevel,
                                                         const char* questKey) {
    if (unlock <= level || atMaximum) return {true, StringFormats::localizedString("S_LIMIT_REACHED")};
    if (unlock < lockedByQuestLevel) return {false, format(StringFormats::localizedString("S_LEVEL").c_str(), static_cast<int>(unlock))};
    return {false, StringFormats::localizedString(questKey)};
}

void ShopLockedItemView::setupWithItem(const Ref<ItemBase>& item) {
    ShopItemView::setupWithItem(item);
    for (UIView* view : {lockCenterView_.get(), limitReachedView_.get(), lockByExpansionView_.get()}) hide(view, true);
    if (!item) return;
    const auto* game = dynamic_cast<const Item*>(item.get());
    if (game && game->expansionLockedType()) {
        hide(lockByExpansionView_.get(), false);
        return;
    }
    const int64_t level = playerLevel();
    const Reason reason = lockReason(unlockLevel(*item, level), level, CreatureBoardManager::instance().hasMaxItems(item.get()),
                                     GameContextBase::instance().appConstantForKey("lockedByQuestLevel").longLongValue());
    if (reason.limitReached) {
        hide(limitReachedView_.get(), false);
        setText(limitReachedLabel_.get(), reason.text);
        return;
    }
    hide(lockCenterView_.get(), false);
    setText(lockReasonLabel_.get(), reason.text);
}

void ShopLockedItemView::expansionLockPressed(Object*) {
    const auto* game = dynamic_cast<const Item*>(item().get());
    if (!game || !(game->isAnimal() || game->isHabitat()) || !game->types()) return;
    for (const Value& name : *game->types()) {
        Ref<CreatureType> type = name.isString() ? CreatureType::loadByName(name.string()) : Ref<CreatureType>();
        if (!type || type->isUnlocked()) continue;
        const int64_t expansion = type->info() ? type->info()->objectForKey("unlockExpansion").longLongValue() : 0;
        if (expansion == 0) continue;
        Ref<Dictionary> description = CreatureBoardManager::instance().expansionInfo(expansion);
        if (Ref<MessageDialogView> dialog = description ? MessageDialogView::viewWithDictionary(description.get()) : Ref<MessageDialogView>())
            dialog->show();
        return;
    }
}

// ---------------------------------------------------------------- creature details

void CitizenShopItemInfoDialogView::setupWithItem(const Ref<ItemBase>& item) {
    ShopItemInfoDialogView::setupWithItem(item);
    if (item) populateRarityAndCoinsEarned(*item);
}

void CitizenShopItemInfoDialogView::populateRarityAndCoinsEarned(const ItemBase& item) {
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    const Ref<Dictionary> info = genre ? genre->creatureField("info").as<Dictionary>() : Ref<Dictionary>();
    const Ref<Dictionary> stage = info ? info->objectForKey(format("stage%d", 1)).as<Dictionary>() : Ref<Dictionary>();
    hide(rarityLabel_.get(), !stage);
    if (stage) setText(rarityLabel_.get(), stage->objectForKey("rarity").stringValue());
    const int64_t period = item.maturity() != 0 ? item.maturity() : GameContextBase::instance().appConstantForKey("defaultMaturityTime").longLongValue();
    if (Ref<Array> strings = ItemBase::maturityStrings(period); strings && strings->count() >= 2)
        setText(earnLabel_.get(), format("/%@ %@", strings->objectAtIndex(0).stringValue(), strings->objectAtIndex(1).stringValue()));
    String icon("coins_xsmall.png");
    String perHour;
    if (item.isFavorProducingItem()) {
        icon = String("gem_xsmall.png");
        const Ref<Dictionary> own = item.info();
        const int64_t income = own ? static_cast<int64_t>(own->objectForKey("favor_income").doubleValue()) : 0;
        perHour = format(StringFormats::localizedString("S_GEMS_PER_HOUR").c_str(), StringFormats::stringWithAmount(income).c_str());
    } else if (const String part = genre ? genre->typeOfPartProducingItem() : String(); !part.isEmpty()) {
        icon = format("%@hud_button_collect_%@.png", (BoardBase::currentBoard() ? BoardBase::currentBoard()->imagePrefixForBoard() : String()), part);
        perHour = format(StringFormats::localizedString("S_PARTS_PER_HOUR").c_str(), StringFormats::stringWithAmount(item.incomePerUnit()).c_str());
    } else {
        perHour = format(StringFormats::localizedString("S_COINS_PER_HOUR").c_str(), StringFormats::stringWithAmount(item.incomePerUnit()).c_str());
    }
    if (earnImage_) earnImage_->setImage(UIImage::imageNamed(icon));
    const size_t slash = perHour.view().find('/');
    setText(earnNum_.get(), slash == std::string_view::npos ? perHour : String(perHour.view().substr(0, slash)));
}

// ---------------------------------------------------------------- banners

std::vector<ShopBannerView::Slot> ShopBannerView::contentSlots(const ItemBase& item, size_t slots) {
    std::vector<Slot> filled;
    const Ref<Dictionary> pack = packOf(item);
    const GameContextBase& context = GameContextBase::instance();
    auto add = [&](const char* constant, const char* key) {
        const int64_t amount = pack ? pack->objectForKey(key).longLongValue() : 0;
        if (amount == 0 || filled.size() >= slots) return;
        filled.push_back({thumbOf(context.appConstantForKey(constant).intValue()), format("x%lld", static_cast<long long>(amount))});
    };
    add("valuePackCashItemId", "cash");
    add("valuePackFavorItemId", "favorAmount");
    if (Ref<Dictionary> ids = pack ? pack->objectForKey("itemIds").as<Dictionary>() : Ref<Dictionary>()) {
        for (const Dictionary::Entry& entry : *ids) {
            if (filled.size() >= slots) break;
            const int64_t id = entry.key.isString() ? entry.key.string().longLongValue() : entry.key.longLongValue();
            Ref<ItemBase> content = ItemBase::loadById(id);
            if (!content) {
                LOG_DIAG("shop: pack %d holds no item %lld", item.id(), static_cast<long long>(id));
                continue;
            }
            filled.push_back({ImageUtil::itemThumbnailImageUrlWithFileName(content->imagePath()),
                              content->isAnimal() ? withoutCreatureWord(*content) : format("x%lld", entry.value.longLongValue()),
                              content->id()});
        }
    }
    if (filled.size() < slots) {
        if (pack && pack->objectForKey("food").longLongValue() != 0)
            add("valuePackFoodItemId", "food");
        else
            filled.push_back({ImageUtil::itemThumbnailImageUrlWithFileName(item.imagePath()), item.name(), item.id()});
    }
    return filled;
}

ShopBannerView::Stamp ShopBannerView::stampForItem(const ItemBase& item) {
    const Ref<Dictionary> info = item.info();
    if (item.expiryTime() != 0) return Stamp::Limited;
    if (item.preSaleCost() >= 1 || (info && info->containsKey("discount"))) return Stamp::Sale;
    if (item.featured()) return Stamp::New;
    return Stamp::None;
}

void ShopBannerView::setupWithItem(const Ref<ItemBase>& item) {
    ShopItemView::setupWithItem(item);
    if (!item) return;
    const Ref<Dictionary> info = item->info();
    setupTimerViewWithEndTime(info ? info->objectForKey("endTime").longLongValue() : 0);
    std::vector<std::pair<Q7ImageView*, UILabel*>> views = slotViews();
    const std::vector<Slot> slots = contentSlots(*item, views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        const bool used = i < slots.size();
        if (views[i].first) {
            views[i].first->setHidden(!used);
            if (used) views[i].first->setImageUrl(slots[i].image);
        }
        if (views[i].second) {
            views[i].second->setHidden(!used);
            if (used) views[i].second->setText(slots[i].label);
        }
    }
    setupPriceViews(*item);
    const char* title = item->isPack() ? "S_XIB_VALUE_PACK" : item->preSaleCost() >= 1 ? "S_XIB_LIMITED_TIME" : "S_FEATURED_ITEM";
    setText(titleBannerNameLabel_.get(), StringFormats::localizedString(title));
}

void ShopBannerView::setupTimerViewWithEndTime(int64_t endTime) {
    hide(timerViewXibContainer_.get(), endTime < 1);
    if (endTime < 1 || !timerViewXibContainer_) return;
    // A reused banner drops the previous item's countdown with its view.
    if (timerView_) timerView_->reset();
    timerView_ = make<CreatureTimerView>();
    timerView_->init();
    timerView_->setupWithEndTime(static_cast<int>(endTime));
    ViewArrangement::removeAllSubviews(*timerViewXibContainer_);
    timerView_->setFrame(timerViewXibContainer_->bounds());
    timerView_->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
    timerViewXibContainer_->addSubview(timerView_.get());
}

void ShopBannerView::setupPriceViews(const ItemBase& item) {
    StoreManager* store = StoreManager::existing();
    Ref<StoreProduct> product = store && !item.productId().isEmpty() ? store->getDiscountedProduct(item.productId()) : Ref<StoreProduct>();
    setText(saleCostLabel_.get(), product ? product->localizedPrice() : String());
    const Ref<Dictionary> info = item.info();
    const bool pack = info && info->containsKey("pack");
    hide(nonPackSaleCostLabel_.get(), pack);
    hide(saleCostImageView_.get(), pack);
    if (!pack) {
        const bool gems = item.favorCost() >= 1;
        if (saleCostImageView_) saleCostImageView_->setImage(UIImage::imageNamed(gems ? "gem_xsmall.png" : "coins_xsmall.png"));
        setText(nonPackSaleCostLabel_.get(), StringFormats::stringWithAmount(gems ? item.itemFavorCost() : item.itemCost()));
    }
    const bool oldProduct = info && info->containsKey("oldProduct");
    hide(costSlashView_.get(), !oldProduct);
    if (oldProduct && store && store->products()) {
        Ref<StoreProduct> old = store->products()->objectForKey(info->objectForKey("oldProduct").stringValue()).as<StoreProduct>();
        setText(costLabel().get(), old ? old->localizedPrice() : String());
    }
    const bool discount = info && info->containsKey("discount");
    hide(discountView_.get(), !discount);
    if (discount) setText(discountLabel_.get(), format("%d%%", info->objectForKey("discount").intValue()));
    setupFeaturedStampImageView(item);
}

void ShopBannerView::setupFeaturedStampImageView(const ItemBase& item) {
    for (UIView* view : {limitedView_.get(), newView_.get(), discountView_.get()}) hide(view, true);
    hide(featuredStampImageView_.get(), false);
    const char* stamp = nullptr;
    switch (stampForItem(item)) {
        case Stamp::Limited:
            stamp = "offer_valuepack_limited_tag.png";
            hide(limitedView_.get(), false);
            break;
        case Stamp::Sale: {
            const auto* genre = dynamic_cast<const CreatureItem*>(&item);
            setText(discountLabel_.get(), format("%d%%", genre ? genre->discountPercentage() : 0));
            stamp = "offer_valuepack_sale_tag.png";
            hide(discountView_.get(), false);
            break;
        }
        case Stamp::New:
            stamp = "offer_valuepack_new_tag.png";
            hide(newView_.get(), false);
            break;
        case Stamp::None: hide(featuredStampImageView_.get(), true); break;
    }
    if (stamp && featuredStampImageView_) featuredStampImageView_->setImage(UIImage::imageNamed(stamp));
}

void ShopBannerView::itemButtonTapped(Object*) {
    const Ref<ItemBase>& shown = item();
    if (!shown) return;
    if (shown->isPack() && !shown->productId().isEmpty()) {
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "showValuePackView:", {Value(shown->id())});
        return;
    }
    showDetails();
}

void ShopBannerView::buyButtonTapped(Object* sender) { ShopItemView::itemButtonTapped(sender); }

// ---------------------------------------------------------------- registration

void registerShopClasses() {
    registerClass<CitizenShopItemView>();
    registerClass<ShopLockedItemView>();
    registerClass<CitizenShopItemInfoDialogView>();
    registerClass<ShopBannerView>();
    registerClass<TwoItemShopBannerView>();
    registerClass<ThreeItemShopBannerView>();
    registerClass<ShopViewController>();
    CallCenter::registerViewControllerClass(ShopViewController::staticClassInfo());
}
