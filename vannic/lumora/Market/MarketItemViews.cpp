#include "vannic/lumora/Market/MarketItemViews.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Market/CreatureRoostPurchase.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/lumora/Store/ShopCards.h"

BEGIN_METHODS(CreatureMarketItemView)
METHOD("goToBackView", &CreatureMarketItemView::goToBackView)
METHOD("goToFrontView", &CreatureMarketItemView::goToFrontView)
END_METHODS

DEFINE_CLASS(MarketItemView)
DEFINE_CLASS(CreatureCitizenMarketItemView)
DEFINE_CLASS(CreatureLockedItemView)

namespace {
constexpr int32_t kMarketItemAction = 13;
constexpr int32_t kCreatureAction = 5;

void showTile(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

void setTileText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

String tileAmount(int64_t value) { return StringFormats::stringWithAmount(value); }

int64_t limitAtCurrentLevel(const String& key) {
    auto* player = dynamic_cast<UserInfo*>(GameContextBase::instance().userInfo().get());
    return player ? player->limitAtCurrentLevel(key) : 0;
}
}  // namespace

// ---- genre tile ----

void CreatureMarketItemView::setupWithObject(ItemBase* object) {
    MarketItemViewBase::setupWithObject(object);
    if (!object) return;
    const ItemBase& item = *object;
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {traitIcon1_, traitIcon2_, traitIcon3_, traitIcon4_})
        if (icon) icons->addObject(Value(icon));
    const auto* game = dynamic_cast<const Item*>(&item);
    NoticeServices::instance().populateTraitViewSequence(icons, game ? game->typeImages() : Array::array());

    const int64_t limit = item.limitKey().isEmpty() ? 0 : limitAtCurrentLevel(item.limitKey());
    const int64_t owned = item.itemSelector().isEmpty() ? 0 : BoardManagerBase::instance().numItems(item.itemSelector().view());
    showTile(quantityOverAllowedLabel_.get(), limit >= 1);
    showTile(quantityInfoLabel_.get(), limit >= 1);
    if (limit >= 1) setTileText(quantityOverAllowedLabel_.get(), format("%ld / %ld", static_cast<long>(owned), static_cast<long>(limit)));

    const String text = backPageText(item);
    if (infoText_) {
        infoText_->setText(text);
        infoText_->setContentInset({-4, -8, 0, 0});
    }
    showTile(goToBackViewButton_.get(), !text.isEmpty());
    showTile(frontView_.get(), true);
    showTile(backView_.get(), false);
    if (backPageScrollView_ && infoText_)
        backPageScrollView_->setContentSize({backPageScrollView_->frame().size.width, infoText_->contentSize().height + infoText_->frame().origin.y});
    if (saleImageView() && !saleImageView()->isHidden()) {
        showTile(newImageView().get(), false);
        showTile(newImageContainer().get(), false);
    }
}

String CreatureMarketItemView::backPageText(const ItemBase& item) {
    String text("");
    if (item.isHabitat()) {
        text = format("%@: %@\n", items_detail::localized("S_POPULATION_CAPACITY"), tileAmount(item.population()));
        text = String(text.str() + format("\n%@: %@\n", items_detail::localized(item.isFavorProducingItem() ? "S_GOLD_CAPACITY" : "S_COIN_CAPACITY"),
                                          tileAmount(item.income()))
                                       .str());
    }
    const Ref<Dictionary> info = item.info();
    const Value description = info ? info->objectForKey("info") : Value();
    if (description.isString() && !description.string().isEmpty())
        text = String(text.str() + format(text.isEmpty() ? "%@" : "\n%@", description.string()).str());
    return text;
}

String CreatureMarketItemView::experienceText(int64_t total) const { return format("Bonus +%@ XP", tileAmount(total)); }

String CreatureMarketItemView::groupText(int32_t neighbours) const { return format("%d neighbors required", neighbours); }

void CreatureMarketItemView::updateIncomeInfo() {
    const ItemBase* item = this->item();
    if (!item) return;
    if (item->income() < 1 && item->food() < 1) {
        showTile(incomeLabel().get(), false);
        showTile(incomeImage().get(), false);
        return;
    }
    showTile(incomeLabel().get(), true);
    showTile(incomeImage().get(), true);
    if (item->isDecoration()) {
        for (UIView* view : {static_cast<UIView*>(incomeLabel().get()), static_cast<UIView*>(incomeImage().get()),
                             static_cast<UIView*>(harvestTimeLabel().get()), static_cast<UIView*>(harvestTime().get()),
                             static_cast<UIView*>(harvestTimeClock().get()), static_cast<UIView*>(extraInfoLabel().get()),
                             static_cast<UIView*>(experienceLabel().get())})
            showTile(view, false);
        return;
    }
    if (item->isCrop() || item->isTree()) {
        // No item-mastery service here: the multiplier stays 1.
        setTileText(incomeLabel().get(), format("+%@", tileAmount(item->food())));
        if (incomeImage()) incomeImage()->setImage(UIImage::imageNamed("food_xsmall.png"));
        return;
    }
    setTileText(incomeLabel().get(), format("+%@", tileAmount(static_cast<int64_t>(item->adjustedIncome()))));
    if (incomeImage()) incomeImage()->setImage(UIImage::imageNamed("coins_xsmall.png"));
}

bool CreatureMarketItemView::canAffordItem() {
    const ItemBase* item = this->item();
    if (!item) return false;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    return purchases.checkIfUserCanAfford(kMarketItemAction, item->itemFavorCost(), 1, item->id()) &&
           purchases.checkIfUserCanAfford(kMarketItemAction, item->itemCoinCost(), 0, item->id()) && item->isUnlocked();
}

void CreatureMarketItemView::itemButtonPressed() {
    TutorialHelper::service()->tappedOnAcceptButton();
    MarketItemViewBase::itemButtonPressed();
    ContextMenu::menu().hideMenu();
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
}

void CreatureMarketItemView::goToBackView() {
    if (TutorialHelper::service()->isUserInTutorial()) return;
    UIView::animateWithDuration(0.3, [this] {
        showTile(frontView_.get(), false);
        showTile(backView_.get(), true);
    });
}

void CreatureMarketItemView::goToFrontView() {
    UIView::animateWithDuration(0.3, [this] {
        showTile(backView_.get(), false);
        showTile(frontView_.get(), true);
    });
}

// ---- creature tile ----

String CreatureCitizenMarketItemView::earnText(const ItemBase& item) {
    return earnText(item, items_detail::localized("S_GEMS_PER_HOUR"));
}

String CreatureCitizenMarketItemView::earnText(const ItemBase& item, const String& gemsPerHour) {
    if (!item.isFavorProducingItem())
        return format(items_detail::localized("S_COINS_PER_HOUR").c_str(), tileAmount(item.income()));
    const int64_t period = item.maturity() != 0 ? item.maturity() : items_detail::appConstant("defaultMaturityTime").longLongValue();
    const Ref<Array> strings = ItemBase::maturityStrings(period);
    const String unit = strings && strings->count() >= 2 ? strings->objectAtIndex(1).stringValue() : String("");
    const Ref<Dictionary> info = item.info();
    const int64_t income = info ? static_cast<int64_t>(info->objectForKey("favor_income").doubleValue()) : 0;
    const String perHour = format(gemsPerHour.c_str(), tileAmount(income));
    const size_t slash = perHour.view().find('/');
    const String head = slash == std::string_view::npos ? perHour : String(perHour.view().substr(0, slash));
    return format("%@%@", head, format("/ %@", unit));
}

void CreatureCitizenMarketItemView::setupWithObject(ItemBase* object) {
    MarketItemView::setupWithObject(object);
    if (!object) return;
    const ItemBase& item = *object;
    if (itemButton()) itemButton()->setEnabled(true);
    setTileText(experienceLabel().get(), format(items_detail::localized("S_BASE_LABEL_PLUS_INT").c_str(), item.experience()));
    const bool premium = item.favorCost() >= 1;
    if (costImageView()) costImageView()->setImage(UIImage::imageNamed(premium ? "gem_xsmall.png" : "coins_xsmall.png"));
    setTileText(costLabel().get(), tileAmount(premium ? item.favorCost() : item.cost()));
    setTileText(earnLabel_.get(), earnText(item));
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (!genre || genre->creature().isNull()) return;
    const Ref<Dictionary> info = genre->creatureField("info").as<Dictionary>();
    const Ref<Dictionary> stage = info ? info->objectForKey(format("stage%d", 1)).as<Dictionary>() : Ref<Dictionary>();
    if (stage) setTileText(RarityLabel_.get(), stage->objectForKey("rarity").stringValue());
}

void CreatureCitizenMarketItemView::adaptButtonEnabledState() {
    if (item() && itemButton()) itemButton()->setEnabled(TutorialHelper::service()->categoryAllowed(item()->id()));
}

void CreatureCitizenMarketItemView::itemButtonPressed() {
    playTapSound();
    const Ref<ItemBase> item(this->item());
    if (!item) return;
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) {
        tutorial->tappedOnAcceptButton();
        CreatureBoardServices::instance().refreshContextualMenu();
    }
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    auto* screen = root ? dynamic_cast<MarketViewControllerBase*>(root->currentViewController()) : nullptr;
    if (!item->isUnlocked() || !screen) return;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(kCreatureAction, item->favorCost(), 1, item->id()) ||
        !purchases.checkIfUserCanAfford(kCreatureAction, item->cost(), 0, item->id()))
        return;
    if (buyCreatureIntoRoost(item->id()) == RoostPurchase::NoRoost) return;
    PageSupport::switchTo(screen->onClosePageName().isEmpty() ? String("GameViewController") : screen->onClosePageName(),
                          static_cast<uint32_t>(screen->onCloseAnimation()));
}

// ---- locked tile ----

void CreatureLockedItemView::setupWithItem(ItemBase* object, bool) {
    setItem(object);
    if (!object) return;
    const ItemBase& item = *object;
    setTileText(itemNameLabel().get(), item.name());
    if (lockedOverlayImageView_) lockedOverlayImageView_->setImage(UIImage::imageNamed("locked_market_item_overlay.png"));
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    const int64_t level = items_detail::playerLevel();
    const ShopLockedItemView::Reason reason =
        ShopLockedItemView::lockReason(ShopLockedItemView::unlockLevel(item, level), level, manager.hasMaxItems(&item),
                                       items_detail::appConstant("lockedByQuestLevel").longLongValue(), "S_LOCKED_QUEST");
    setTileText(unlockedLevelLabel().get(), reason.text);
    if (reason.limitReached && lockedOverlayImageView_)
        lockedOverlayImageView_->setImage(UIImage::imageNamed("limit_reached_market_item_overlay.png"));
    const bool premium = item.favorCost() >= 1;
    setupEarlyUnlock(item, premium ? "gem_xsmall.png" : "coins_xsmall.png", premium ? item.favorCost() : item.cost(), false);
    if (itemImageView()) itemImageView()->setImageUrl(item.marketThumbnailImageUrl());
    showTile(crossbreedableImageView_.get(), manager.isCrossBreedParentAnimal(item.id()));
}
