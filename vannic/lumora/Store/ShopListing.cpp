#include "vannic/lumora/Store/ShopListing.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace shop_listing {

namespace {
int32_t boardVersionOf(const ItemBase& item) {
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    return genre ? genre->boardVersion() : 0;
}

bool hasType(const ItemBase& item, const String& type) {
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (!genre || !genre->types() || type.isEmpty()) return false;
    for (const Value& listed : *genre->types())
        if (listed.isString() && listed.string() == type) return true;
    return false;
}

bool holdsMaximum(const ItemBase& item) {
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (!genre) return false;
    const String key = genre->limitKey();
    const String selector = genre->itemSelector();
    return !key.isEmpty() && !selector.isEmpty() && CreatureBoardManager::instance().userHasMaximumItems(selector, key);
}

// Costs below 1 sort after every real price.
int64_t priceRank(int64_t cost) { return cost < 1 ? std::numeric_limits<int64_t>::max() : cost; }

auto orderKey(const OrderFacts& f, const OrderRules& rules) {
    return std::make_tuple(!f.available, !f.featured, !f.creatureOnSale, f.creatureOnSale ? -f.favorCost : 0,
                           f.featured ? -static_cast<int64_t>(f.releaseDate) : 0, f.available ? 0 : f.availableLevel,
                           f.available && f.keptCreature, f.available && !f.pack, rules.currentLevelFirst && !f.moveToFront,
                           priceRank(f.coinCost), priceRank(f.gemCost), f.minLevel, f.id);
}
}  // namespace

View View::current() {
    View view;
    GameContextBase& context = GameContextBase::instance();
    if (Ref<BoardBase> board = cast<BoardBase>(context.board())) {
        view.boardVersion = board->boardVersion();
        view.boardWidth = board->width();
        view.boardHeight = board->height();
        const auto* creatureBoard = dynamic_cast<const CreatureBoard*>(board.get());
        view.secondBoardCreatureShown = board->boardVersion() == 2 || (creatureBoard && !creatureBoard->didUserUnlockedVuriraWorld());
    }
    if (const UserInfoBase* player = context.userInfo().get()) view.playerLevel = player->level();
    view.starterPackId = context.appConstantForKey("currentStarterPackItemId").intValue();
    return view;
}

bool isItemVisible(const ItemBase& item, const View& view) {
    if (item.isLoot()) return false;
    if (item.id() == kSecondBoardCreature && view.secondBoardCreatureShown) return true;
    const int32_t version = boardVersionOf(item);
    if (version >= 1 && version != view.boardVersion) return false;
    if (item.rewardType() == 1)
        return item.rewardValue() > view.boardWidth || (item.rewardValue() == view.boardWidth && item.rewardValue2() > view.boardHeight);
    if (item.rewardType() == 2) return view.playerLevel >= item.minLevel();
    if (item.group() != 0) return item.id() == item.group();
    return true;
}

bool isListed(const ItemBase& item, int32_t category, int32_t subcategory, const String& creatureType, const View& view) {
    const bool banner = item.isPack() && view.starterPackId != 0 && item.id() == view.starterPackId;
    const bool member = (category == kFeatured && item.featured()) ||
                        (item.category() == category && category != kHabitats && item.subcategory() == subcategory) ||
                        (category == kFeatured && banner) || (item.category() == category && subcategory == 0) ||
                        (item.category() == category && hasType(item, creatureType));
    return member && (banner || isItemVisible(item, view));
}

bool isItemLocked(const ItemBase& item) {
    if (!item.isUnlocked()) return true;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (manager.hasMaxItems(&item)) return true;
    if (holdsMaximum(item)) return true;
    if (item.isRewardAnimal()) return !manager.isItemOnBoard(item.id()) && !manager.hasStoredItemId(item.id());
    return false;
}

OrderRules OrderRules::current() {
    const ItemBase::DisplayOrderRules rules = ItemBase::DisplayOrderRules::current();
    return {rules.level, rules.currentLevelFirst};
}

int64_t availableLevel(const ItemBase& item, int64_t playerLevel) {
    if (item.minLevel() > playerLevel) return item.minLevel();
    if (holdsMaximum(item)) return CreatureBoardManager::instance().nextLevelIncrease(item.limitKey());
    return playerLevel;
}

OrderFacts factsFor(const ItemBase& item, const OrderRules& rules, const Dictionary* kept) {
    OrderFacts facts;
    facts.id = item.id();
    facts.minLevel = item.minLevel();
    facts.availableLevel = availableLevel(item, rules.level);
    facts.available = !(facts.availableLevel < 1 || CreatureBoardManager::instance().hasMaxItems(&item) ||
                        (facts.availableLevel > rules.level && !item.isUnlocked()));
    facts.featured = item.featured();
    facts.creatureOnSale = item.isAnimal() && item.preSaleCost() != 0 && item.preSaleCost() != item.itemCost();
    facts.favorCost = item.favorCost();
    facts.releaseDate = item.releaseDate();
    facts.keptCreature = item.isAnimal() && kept && kept->containsKey(item.idString());
    facts.pack = item.isPack();
    facts.moveToFront = item.moveToFront();
    facts.coinCost = item.cost();
    facts.gemCost = item.favorCost();
    return facts;
}

int compare(const OrderFacts& a, const OrderFacts& b, const OrderRules& rules) {
    const auto left = orderKey(a, rules);
    const auto right = orderKey(b, rules);
    return left < right ? -1 : right < left ? 1 : 0;
}

void sortForDisplay(std::vector<Ref<ItemBase>>& items, const Dictionary* kept) {
    const OrderRules rules = OrderRules::current();
    std::vector<std::pair<OrderFacts, Ref<ItemBase>>> keyed;
    keyed.reserve(items.size());
    for (Ref<ItemBase>& item : items) keyed.emplace_back(factsFor(*item, rules, kept), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return compare(a.first, b.first, rules) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(keyed[i].second);
}

int64_t bannerIndex(const std::vector<Ref<ItemBase>>& sorted, int32_t category, int32_t subcategory, int32_t starterPackId) {
    if (!((category == kCreatures && subcategory == 0) || category == kFeatured)) return -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const ItemBase& item = *sorted[i];
        const bool starterPack = item.isPack() && starterPackId != 0 && item.id() == starterPackId;
        if ((starterPack || item.featured()) && !isItemLocked(item)) return static_cast<int64_t>(i);
    }
    return -1;
}

int64_t packContentCount(const ItemBase& item) {
    const Ref<Dictionary> info = item.info();
    const Ref<Dictionary> pack = info ? info->objectForKey("pack").as<Dictionary>() : Ref<Dictionary>();
    if (!pack) return 0;
    int64_t count = static_cast<int64_t>(pack->count());
    const Value ids = pack->objectForKey("itemIds");
    if (Ref<Dictionary> byId = ids.as<Dictionary>()) count += static_cast<int64_t>(byId->count()) - 1;
    else if (Ref<Array> list = ids.as<Array>()) count += static_cast<int64_t>(list->count()) - 1;
    return count;
}

String bannerClassForItem(const ItemBase& item) {
    switch (packContentCount(item)) {
        case 3: return String("ThreeItemShopBannerView");
        case 2: return String("TwoItemShopBannerView");
        default: return String("ShopBannerView");
    }
}

// ---- the album's order ----

namespace {
size_t typeCount(const ItemBase& item) {
    const auto* creature = dynamic_cast<const CreatureItem*>(&item);
    return creature && creature->types() ? creature->types()->count() : 0;
}

int32_t creatureWeight(const ItemBase& item) {
    const auto* creature = dynamic_cast<const CreatureItem*>(&item);
    return creature ? creature->creatureValue("weight") : 0;
}
}  // namespace

int compareCatalogueDisplayOrder(const ItemBase& self, const ItemBase& other) {
    if (typeCount(self) != typeCount(other)) return typeCount(self) < typeCount(other) ? -1 : 1;
    if (self.minLevel() != other.minLevel()) return self.minLevel() < other.minLevel() ? -1 : 1;
    if (creatureWeight(self) != creatureWeight(other)) return creatureWeight(self) > creatureWeight(other) ? -1 : 1;
    return self.id() < other.id() ? -1 : 1;
}

bool isLocked(const ItemBase& item, int64_t playerLevel) { return playerLevel < item.minLevel() && !item.isUnlocked(); }

}  // namespace shop_listing
