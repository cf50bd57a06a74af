#include "vannic/lumora/Items/CraftViewController.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/GameContext.h"

BEGIN_METHODS(CraftItemView)
METHOD("buyItem", &CraftItemView::buyItem)
METHOD("requestItem", &CraftItemView::requestItem)
METHOD("goToBackView", &CraftItemView::goToBackView)
METHOD("goToFrontView", &CraftItemView::goToFrontView)
END_METHODS

BEGIN_METHODS(CraftRowView)
METHOD("onStart", &CraftRowView::onStart)
METHOD("requestParts", &CraftRowView::requestParts)
END_METHODS

DEFINE_CLASS(CraftListView)

BEGIN_METHODS(CraftViewController)
METHOD("refreshForItemId:atX:atZ:", &CraftViewController::refreshForItemId)
METHOD("startCraft:", &CraftViewController::startCraft)
METHOD("goToRowForCraftId:", &CraftViewController::goToRowForCraftId)
METHOD("upgrade", &CraftViewController::upgrade)
METHOD("goBack", &CraftViewController::goBack)
METHOD("dismissed", &CraftViewController::closedWithoutChoosing)
END_METHODS

namespace {

UserInfoBase* craftPlayer() { return items_detail::player(); }

void show(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

Ref<Object> craftScreen() { return CallCenter::getInstanceOfViewController("CraftViewController"); }

int32_t leadingNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

// Whether one of the recipe's "activeQuests" is a current quest.
bool questsAllow(const Dictionary* recipe) {
    Ref<Array> quests = recipe ? recipe->arrayForKey("activeQuests") : Ref<Array>();
    if (!quests || quests->count() == 0) return true;
    const Ref<Set>& current = QuestManagerBase::instance().currentQuests();
    if (!current) return false;
    for (const Value& id : *quests) {
        Ref<QuestBase> quest = QuestBase::loadById(leadingNumber(format("%@", id).view()));
        if (quest && current->containsObject(Value(quest))) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- the list builder

namespace crafting {

std::pair<int32_t, int32_t> categoryOfEntry(const String& entry) {
    const std::string_view text = entry.view();
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {leadingNumber(text), 0};
    return {leadingNumber(text.substr(0, dash)), leadingNumber(text.substr(dash + 1))};
}

std::vector<Ref<Craft>> craftsForWorkshop(int32_t workshopId, int32_t category, int32_t subcategory) {
    std::vector<Ref<Craft>> kept;
    const ItemBase* workshop = ItemBase::definitionById(workshopId);
    Ref<ItemBase> level = workshop ? ItemBase::loadById(workshop->unrotatedItemId()) : Ref<ItemBase>();
    // A chain that loops in the data is walked once round.
    std::unordered_set<int32_t> met;
    ItemUpgradeHelper& upgrades = ItemUpgradeHelper::instance();
    for (; level && met.insert(level->id()).second; level = upgrades.baseItem(level->id())) {
        Ref<Dictionary> info = level->info();
        Ref<Array> ids = info ? info->arrayForKey("craft") : Ref<Array>();
        if (!ids) continue;
        for (const Value& id : *ids) {
            Ref<Craft> craft = Craft::loadById(id.intValue());
            if (!craft) continue;
            const Dictionary* recipe = craft->recipe().get();
            if (!questsAllow(recipe)) continue;
            if (category != 0) {
                const ItemBase* product = ItemBase::definitionById(craft->productItemId());
                int32_t craftCategory = recipe ? recipe->intForKey("productCategory") : 0;
                if (craftCategory == 0 && product) craftCategory = product->category();
                if (category != craftCategory) continue;
                int32_t craftSubcategory = recipe ? recipe->intForKey("productSubCategory") : 0;
                if (craftSubcategory == 0 && product) craftSubcategory = product->subcategory();
                if (subcategory != 0 && subcategory != craftSubcategory) continue;
            }
            kept.push_back(std::move(craft));
        }
    }
    // The order's keys made once per recipe; the player's unlocked recipes read once.
    std::unordered_set<int32_t> unlocked;
    UserInfoBase* player = craftPlayer();
    if (Ref<Array> ids = player ? player->unlockedItemIds() : Ref<Array>()) {
        constexpr std::string_view kPrefix = "craft";
        for (const Value& id : *ids) {
            const String text = id.stringValue();
            if (text.view().substr(0, kPrefix.size()) == kPrefix) unlocked.insert(leadingNumber(text.view().substr(kPrefix.size())));
        }
    }
    const int64_t playerLevel = items_detail::playerLevel();
    struct Key {
        bool locked;
        int32_t minLevel;
        int32_t id;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const Craft& craft = *kept[i];
        keys.push_back({playerLevel < craft.minLevel() && !unlocked.contains(craft.id()), craft.minLevel(), craft.id(), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.locked != b.locked) return !a.locked;
        if (a.minLevel != b.minLevel) return a.minLevel < b.minLevel;
        return a.id < b.id;
    });
    std::vector<Ref<Craft>> sorted;
    sorted.reserve(kept.size());
    for (const Key& key : keys) sorted.push_back(std::move(kept[key.index]));
    kept = std::move(sorted);
    return kept;
}

}  // namespace crafting

// ---------------------------------------------------------------- requirement view

void CraftItemView::init() {
    XibView::init();
    if (nameLabel_) nameLabelFrameSize_ = nameLabel_->frame();
}

void CraftItemView::setupWithCraftId(int32_t craftId, int32_t workshopId, const String& nameText) {
    craftId_ = craftId;
    workshopId_ = workshopId;
    isCoinValue_ = isGemValue_ = isFood_ = false;
    if (nameLabel_) {
        nameLabel_->setFrame(nameLabelFrameSize_);
        nameLabel_->setText(nameText);
        ViewArrangement::verticalAlignTop(*nameLabel_);
    }
    show(frontView_.get(), true);
    for (UIView* hidden : {static_cast<UIView*>(backView_.get()), static_cast<UIView*>(descriptionView_.get()),
                           static_cast<UIView*>(checkImageView_.get()), static_cast<UIView*>(completedImageView_.get()),
                           static_cast<UIView*>(buyView_.get()), static_cast<UIView*>(buyFromMarketButton_.get()),
                           static_cast<UIView*>(goToBackButton_.get())})
        show(hidden, false);
    show(infoButton_.get(), true);
}

void CraftItemView::showCompleted() {
    show(checkImageView_.get(), true);
    show(completedImageView_.get(), true);
}

void CraftItemView::setupWithPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId) {
    if (!part) return;
    Ref<ItemBase> item = ItemBase::loadById(part->intForKey("itemId"));
    if (!item) return;
    itemId_ = item->id();
    quantity_ = part->intForKey("quantity");
    setupWithCraftId(craftId, workshopId, item->namePlural());
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    const int64_t stored = item->numInStorage();
    setText(inventoryLabel_.get(), format("%ld/%d", stored, quantity_));
    show(goToBackButton_.get(), true);
    show(askButton_.get(), true);
    show(infoButton_.get(), true);
    Ref<Dictionary> info = item->info();
    const String partInfo = info ? info->stringForKey("partInfo") : String();
    if (!partInfo.isEmpty()) {
        setText(descriptionLabel_.get(), partInfo);
        show(descriptionView_.get(), true);
    }
    if (stored < quantity_) {
        const int64_t price = MathUtil::saturatingMultiply(item->favorCost(), MathUtil::saturatingSubtract(quantity_, stored));
        if (price < 1) {
            show(buyView_.get(), false);
        } else {
            show(buyView_.get(), true);
            if (costLabel_) costLabel_->setText(format("%ld", price));
            else if (buyButton_) buyButton_->setTitle(format("%ld", price), UIControl::StateNormal);
        }
    } else {
        showCompleted();
        show(descriptionView_.get(), false);
        show(askButton_.get(), false);
    }
    if (part->intForKey("cannotAsk") != 0) show(askButton_.get(), false);
}

void CraftItemView::setupWithUnconsumedPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId) {
    if (!part) return;
    Ref<Item> item = Item::loadById(part->intForKey("itemId"));
    itemId_ = part->intForKey("itemId");
    quantity_ = 1;
    String name = item ? item->name() : String();
    if (name.isEmpty()) name = part->stringForKey("partName");
    setupWithCraftId(craftId, workshopId, name);
    Ref<Dictionary> info = item ? item->info() : Ref<Dictionary>();
    String description = info ? info->stringForKey("partInfo") : String();
    if (description.isEmpty()) description = part->stringForKey("partDescription");
    setText(descriptionLabel_.get(), description);
    const String image = part->stringForKey("partImage");
    if (itemImageView_) {
        if (!image.isEmpty()) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(image));
        else if (item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    }
    String type = part->stringForKey("citizenType");
    const bool byType = !type.isEmpty();
    if (!byType && item && item->types() && item->types()->count() > 0) type = format("%@", item->types()->objectAtIndex(0));
    Ref<Dictionary> byTypes = CreatureBoardManager::instance().typeToCitizensMap();
    Ref<Array> citizens = byTypes && !type.isNil() ? byTypes->arrayForKey(type) : Ref<Array>();
    int64_t have = 0;
    if (citizens) {
        if (byType) have = static_cast<int64_t>(citizens->count());
        else
            for (const Value& citizen : *citizens)
                if (Ref<Object> object = citizen.as<Object>(); object && valueForKey(*object, "itemId").intValue() == itemId_) ++have;
    }
    if (!name.isEmpty()) setText(inventoryLabel_.get(), name);
    else {
        std::string capitalised = format(items_detail::localized("S_ADVENTURE_DRAGON_TYPE").c_str(), type).str();
        if (!capitalised.empty()) capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        setText(inventoryLabel_.get(), String(capitalised));
    }
    show(goToBackButton_.get(), false);
    show(askButton_.get(), true);
    show(descriptionView_.get(), true);
    if (have >= quantity_) {
        showCompleted();
        show(descriptionView_.get(), false);
        show(askButton_.get(), false);
    }
}

void CraftItemView::setupWithAmount(int64_t amount, int64_t held, const char* thumbnail) {
    quantity_ = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(thumbnail));
    setText(inventoryLabel_.get(), StringFormats::stringWithAmount(amount));
    if (held < amount) show(buyFromMarketButton_.get(), true);
    else showCompleted();
}

void CraftItemView::setupWithCost(int64_t cost, int32_t craftId, int32_t workshopId) {
    setupWithCraftId(craftId, workshopId, items_detail::localized("S_CASH"));
    isCoinValue_ = true;
    UserInfoBase* player = craftPlayer();
    setupWithAmount(cost, player ? player->cash() : 0, "thumb21070.png");
}

void CraftItemView::setupWithFavorCost(int64_t cost, int32_t craftId, int32_t workshopId) {
    setupWithCraftId(craftId, workshopId, items_detail::localized("S_FAVOR_POINTS"));
    isGemValue_ = true;
    UserInfoBase* player = craftPlayer();
    setupWithAmount(cost, player ? player->favorAmount() : 0, "thumb21071.png");
}

void CraftItemView::setupWithFoodCost(int64_t cost, int32_t craftId, int32_t workshopId) {
    setupWithCraftId(craftId, workshopId, items_detail::localized("S_FOOD"));
    isFood_ = true;
    UserInfoBase* player = craftPlayer();
    setupWithAmount(cost, player ? player->food() : 0, "thumb21072.png");
}

void CraftItemView::buyItem() {
    playTapSound();
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    if (isCoinValue_) return (void)performSelector(game.get(), "goToCashStore");
    if (isGemValue_) return (void)performSelector(game.get(), "goToFPStore");
    if (isFood_) return (void)performSelector(game.get(), "goToFoodStore");
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    if (!item) return;
    const int64_t stored = item->numInStorage();
    if (stored >= quantity_) return;
    if (CreatureBoardManager::instance().buyCraftPart(item.get(), quantity_ - stored, craftId_))
        performSelector(craftScreen().get(), "refresh");
}

void CraftItemView::requestItem() {
    playTapSound();
    if (!ItemBase::loadById(itemId_)) return;
    Ref<Object> request = CallCenter::getInstanceOfViewController("PartRequestViewController");
    performSelector(request.get(), "setUpWithItemId:onClosePageName:onCloseAnimation:onBackPageName:",
                    {Value(itemId_), Value("CraftViewController"), Value(6), Value("CraftViewController")});
    PageSupport::switchTo("PartRequestViewController", 5);
}

void CraftItemView::goToBackView() {
    if (items_detail::isUserInTutorial()) return;
    playTapSound();
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    Ref<Dictionary> info = item ? item->info() : Ref<Dictionary>();
    const String text = info ? info->stringForKey("info") : String();
    setText(backInfoLabel_.get(), text.isNil() ? String("") : text);
    Ref<CraftItemView> self(this);
    UIView::animateWithDuration(0.3, [self] {
        show(self->frontView_.get(), false);
        show(self->backView_.get(), true);
    });
}

void CraftItemView::goToFrontView() {
    playTapSound();
    Ref<CraftItemView> self(this);
    UIView::animateWithDuration(0.3, [self] {
        show(self->backView_.get(), false);
        show(self->frontView_.get(), true);
    });
}

bool CraftItemView::hasItemsLeftToRequest() const {
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    return item && item->numInStorage() < quantity_ && askButton_ && !askButton_->isHidden();
}

// ---------------------------------------------------------------- recipe row

void CraftRowView::setWithCraft(Craft* craft, int32_t workshopId) {
    craft_ = Ref<Craft>(craft);
    workshopId_ = workshopId;
    hasUnconsumedPart_ = false;
    const ItemBase* product = craft ? ItemBase::definitionById(craft->productItemId()) : nullptr;
    const bool limited = product && product->expiryTime() != 0;
    show(limitedTimeBanner_.get(), limited);
    show(limitedTimeLabel_.get(), limited);
    refresh();
}

CraftItemView* CraftRowView::nextItemView(size_t index, double offset) {
    if (index >= craftItemViews_.size()) {
        Ref<CraftItemView> view = make<CraftItemView>();
        view->init();
        addItemView(view);
    }
    CraftItemView* view = craftItemViews_[index].get();
    placeItemView(*view, offset);
    return view;
}

void CraftRowView::placeItemView(CraftItemView& view, double offset) {
    view.setHidden(false);
    Rect frame = view.frame();
    frame.origin.x = offset;
    view.setFrame(frame);
}

void CraftRowView::addItemView(const Ref<CraftItemView>& view) {
    if (itemsView_) itemsView_->addSubview(view.get());
    craftItemViews_.push_back(view);
}

std::vector<CraftItemView*> CraftRowView::shownItemViews() const {
    std::vector<CraftItemView*> shown;
    for (const Ref<CraftItemView>& view : craftItemViews_)
        if (!view->isHidden()) shown.push_back(view.get());
    return shown;
}

void CraftRowView::refresh() {
    show(lockedOverlay_.get(), false);
    if (!craft_) return;
    Ref<Item> product = Item::loadById(craft_->productItemId());
    const bool creature = product && product->isAnimal();
    show(detailLabel_.get(), !creature);
    Ref<Array> images = creature ? product->typeImages() : Ref<Array>();
    if (typeGemViews_) {
        for (size_t i = 0; i < typeGemViews_->count(); ++i) {
            Ref<Q7ImageView> gem = typeGemViews_->objectAtIndex(i).as<Q7ImageView>();
            if (!gem) continue;
            const bool shown = images && i < images->count();
            if (shown) gem->setImageUrl(images->objectAtIndex(i).stringValue());
            gem->setHidden(!shown);
        }
    }
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (items_detail::playerLevel() < craft_->minLevel() && !craft_->isUnlocked()) {
        show(lockedOverlay_.get(), true);
        setText(lockedLabel_.get(), craft_->minLevel() < 1000
                                        ? format(items_detail::localized("S_LOCKED_BY_LEVEL").c_str(), craft_->minLevel())
                                        : items_detail::localized("S_LOCKED_QUEST"));
    } else if (product && manager.quantityWithMaterialLimit(1, product.get()) < 1) {
        show(lockedOverlay_.get(), true);
        setText(lockedLabel_.get(), items_detail::localized("S_CRAFT_LOCKED_BY_INVENTORY"));
    }
    setText(nameLabel_.get(), craft_->name());
    setText(detailLabel_.get(), craft_->detail());
    setText(durationLabel_.get(), StringFormats::maturityStringWithFormat(craft_->maturity()));
    UserInfoBase* player = craftPlayer();
    if (startButton_)
        startButton_->setEnabled(player && manager.hasAllPartsForCraft(craft_->id()) && player->cash() >= craft_->cost() &&
                                 player->food() >= craft_->foodCost() && player->favorAmount() >= craft_->favorCost());
    const String thumbnail = craft_->thumbnailUrl();
    if (imageView_) {
        const bool hasImage = !thumbnail.isEmpty();
        imageView_->setHidden(!hasImage);
        if (hasImage) imageView_->setImageUrl(thumbnail);
    }

    for (const Ref<CraftItemView>& view : craftItemViews_) view->setHidden(true);
    size_t index = 0;
    double offset = 0;
    auto next = [&]() -> CraftItemView* {
        CraftItemView* view = nextItemView(index++, offset);
        return view;
    };
    auto advance = [&](CraftItemView* view) { offset += view->frame().size.width; };
    Ref<Array> parts = craft_->parts();
    bool askable = false;
    if (parts) {
        for (const Value& entry : *parts) {
            Ref<Dictionary> part = entry.as<Dictionary>();
            if (!part) continue;
            CraftItemView* view = next();
            if (part->objectForKey("unconsumed").isNil()) {
                view->setupWithPart(part, craft_->id(), workshopId_);
            } else {
                view->setupWithUnconsumedPart(part, craft_->id(), workshopId_);
                hasUnconsumedPart_ = true;
            }
            if (!hasUnconsumedPart_ && view->hasItemsLeftToRequest()) askable = true;
            advance(view);
        }
    }
    if (craft_->cost() > 0) {
        CraftItemView* view = next();
        view->setupWithCost(craft_->cost(), craft_->id(), workshopId_);
        advance(view);
    }
    if (craft_->favorCost() > 0) {
        CraftItemView* view = next();
        view->setupWithFavorCost(craft_->favorCost(), craft_->id(), workshopId_);
        advance(view);
    }
    if (craft_->foodCost() >= 1) {
        CraftItemView* view = next();
        view->setupWithFoodCost(craft_->foodCost(), craft_->id(), workshopId_);
        advance(view);
    }
    show(askButton_.get(), parts && askable);
}

void CraftRowView::onStart() {
    playTapSound();
    if (craft_) performSelector(craftScreen().get(), "startCraft:", {Value(craft_->id())});
}

void CraftRowView::requestParts() {
    playTapSound();
    if (!craft_) return;
    Ref<Object> parts = CallCenter::getInstanceOfViewController("PartsViewController");
    performSelector(parts.get(), "setupWithItems:onBackPageName:onBackAnimation:onClosePageName:onCloseAnimation:",
                    {Value(craft_->parts()), Value("CraftViewController"), Value(10), Value("GameViewController"), Value(10)});
    PageSupport::switchTo("PartsViewController", 9);
}

// ---------------------------------------------------------------- list

namespace {
constexpr const char* kEmptyRowIdentifier = "EmptyRowView";
}  // namespace

const ClassInfo& CraftListView::rowClass() const { return CraftRowView::staticClassInfo(); }

void CraftListView::init() {
    XibView::init();
    Ref<CraftRowView> row = make<CraftRowView>();
    row->init();
    craftRowHeight_ = row->frame().size.height;
    Ref<EmptyRowView> empty = make<EmptyRowView>();
    empty->init();
    emptyRowHeight_ = empty->frame().size.height;
    if (craftsListTable_) {
        craftsListTable_->setDataSource(this);
        craftsListTable_->setDelegate(this);
    }
}

void CraftListView::refresh() {
    crafts_ = crafting::craftsForWorkshop(workshopId_, currentCategory_, currentSubCategory_);
    if (craftsListTable_) craftsListTable_->reloadData();
}

void CraftListView::goToRowForCraftId(int32_t craftId) {
    if (!craftsListTable_) return;
    for (size_t i = crafts_.size(); i-- > 0;) {
        if (crafts_[i]->id() != craftId) continue;
        const Rect row = craftsListTable_->rectForRowAtIndexPath({0, static_cast<long>(i)});
        const double middle = row.origin.y + row.size.height / 2 - craftsListTable_->frame().size.height / 2;
        craftsListTable_->setContentOffset({0, std::max(0.0, middle)}, false);
        return;
    }
}

long CraftListView::tableViewNumberOfRowsInSection(UITableView&, long) {
    return crafts_.empty() ? 1 : static_cast<long>(crafts_.size());
}

Ref<UITableViewCell> CraftListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (crafts_.empty()) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kEmptyRowIdentifier));
        if (!cell) cell = make<XibViewTableCell>(1, EmptyRowView::staticClassInfo(), String(kEmptyRowIdentifier));
        if (auto* empty = dynamic_cast<EmptyRowView*>(cell->xibView())) empty->setMessage(items_detail::localized(emptyMessageKey().c_str()));
        return cell;
    }
    const String identifier = rowIdentifier();
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = make<XibViewTableCell>(1, rowClass(), identifier);
    if (auto* row = dynamic_cast<CraftRowView*>(cell->xibView()); row && static_cast<size_t>(indexPath.row) < crafts_.size())
        row->setWithCraft(crafts_[indexPath.row].get(), workshopId_);
    return cell;
}

double CraftListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return crafts_.empty() ? emptyRowHeight_ : craftRowHeight_;
}

// ---------------------------------------------------------------- screen

CraftViewController::CraftViewController() : CraftViewController("CraftViewController") {}

CraftViewController::CraftViewController(const String& nibName) : MarketViewController(nibName, nullptr) {}

void CraftViewController::viewDidLoad() {
    MarketViewController::viewDidLoad();
    loadCraftListView();
}

void CraftViewController::loadCraftListView() {
    craftListView_ = make<CraftListView>();
    craftListView_->init();
    craftListView_->setWorkshopId(cellItemId_);
    putIntoContainer(*craftListView_);
    craftListView_->refresh();
}

void CraftViewController::putIntoContainer(CraftListView& list) {
    if (!xibContainer_) return;
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(xibContainer_->subviews())) old->removeFromSuperview();
    list.setFrame(xibContainer_->bounds());
    xibContainer_->addSubview(&list);
}

Ref<Dictionary> CraftViewController::getCategoryDictionary() const {
    const AppConstants* constants = GameContext::gameConstants();
    return constants ? Ref<Dictionary>(constants->craftCategories()) : Ref<Dictionary>();
}

void CraftViewController::refreshForItemId(int32_t itemId, int32_t x, int32_t z) {
    cellItemId_ = itemId;
    cellx_ = x;
    cellz_ = z;
    if (CraftListView* list = getListView()) list->setWorkshopId(itemId);
}

void CraftViewController::refresh() {
    // The rows of creature parts count the creatures of each type.
    CreatureBoardManager::instance().refreshTypeToCitizensMap();
    if (CraftListView* list = getListView()) {
        list->setWorkshopId(cellItemId_);
        list->refresh();
    }
    MarketViewController::refresh();
    setupCategories();
}

void CraftViewController::willJumpIntoPage() {
    MarketViewController::willJumpIntoPage();
    categoryButtonPressed(categoryAllButton_.get());
}

void CraftViewController::categoryButtonPressed(Object* sender) {
    const long tag = sender ? (dynamic_cast<UIView*>(sender) ? dynamic_cast<UIView*>(sender)->tag() : 0) : 0;
    Ref<Dictionary> categories = getCategoryDictionary();
    const String entry = categories ? categories->stringForKey(format("%ld", tag)) : String();
    const auto [category, subcategory] = crafting::categoryOfEntry(entry);
    CraftListView* list = getListView();
    if (list) {
        list->setCurrentCategory(category);
        list->setCurrentSubCategory(subcategory);
    }
    if (Ref<UIButton> all = subcategoryFlexibleAllButton()) all->setSelected(tag == 0);
    if (subcategoryButtons())
        for (const Value& value : *subcategoryButtons())
            if (Ref<UIButton> button = value.as<UIButton>()) button->setSelected(button->tag() == tag);
    if (list) list->refresh();
    for (UIButton* button : {categoryAllButton_.get(), category1Button_.get(), category2Button_.get(), category3Button_.get(),
                             category4Button_.get()})
        if (button) button->setSelected(button == sender);
    PageSupport::playTapSound();
}

Ref<Dictionary> CraftViewController::createSubcategories() const {
    Ref<Dictionary> tabs = Dictionary::mutableDictionary();
    Ref<Dictionary> categories = getCategoryDictionary();
    if (!categories) return tabs;
    for (size_t i = 1; i <= categories->count(); ++i) {
        const String key = format("%d", static_cast<int>(i));
        const String entry = categories->stringForKey(key);
        if (entry.isNil()) continue;
        const String base = subcategoryButtonBaseName(entry);
        tabs->setObject(Value(Dictionary::with({{"id", Value(key)},
                                                {"imagePath", Value(format("%@.png", base))},
                                                {"imagePathSelected", Value(format("%@_selected.png", base))}})),
                        Value(key));
    }
    return tabs;
}

String CraftViewController::subcategoryButtonBaseName(const String& entry) const {
    const auto [category, subcategory] = crafting::categoryOfEntry(entry);
    return format("craft_category_%d_%d_button", category, subcategory);
}

void CraftViewController::setupCategories() {
    Ref<Array> buttons = subcategoryButtons();
    if (!buttons) return;
    const bool tabSwitch = ConfigManager::instance().C_MARKET_TAB_SWITCH();
    Ref<Dictionary> categories = getCategoryDictionary();
    Ref<Dictionary> tabs = createSubcategories();
    size_t next = 0;
    for (int i = 1; i <= 10 && next < buttons->count(); ++i) {
        const String key = format("%d", i);
        Ref<Dictionary> tab = tabs->dictionaryForKey(key);
        if (!tab) continue;
        const auto [category, subcategory] = crafting::categoryOfEntry(categories->stringForKey(key));
        if (!isSubcategoryVisible(category, subcategory)) continue;
        Ref<UIButton> button = buttons->objectAtIndex(next++).as<UIButton>();
        if (!button) continue;
        button->setTag(tab->intForKey("id"));
        button->setHidden(false);
        auto* pictures = dynamic_cast<Q7Button*>(button.get());
        if (categoryFlexibleTabView() || !pictures) continue;
        const String normal = ImageUtil::itemCategoryImageUrlWithFileName(tab->stringForKey("imagePath"));
        if (tabSwitch) {
            pictures->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(tab->stringForKey("imagePathSelected")),
                                            UIControl::StateSelected);
            pictures->setBackgroundImageUrl(normal, UIControl::StateNormal);
        } else {
            pictures->setImageUrl(normal, UIControl::StateNormal);
        }
    }
    // A button without a tab would filter by nothing it names.
    for (; next < buttons->count(); ++next)
        if (Ref<UIView> button = buttons->objectAtIndex(next).as<UIView>()) button->setHidden(true);
    if (Ref<UIButton> all = subcategoryFlexibleAllButton(); all && tabSwitch) {
        if (auto* pictures = dynamic_cast<Q7Button*>(all.get())) {
            pictures->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(subcategoryButtonImagePath()), UIControl::StateNormal);
            pictures->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(subcategorySelectedButtonImagePath()),
                                            UIControl::StateSelected);
        }
    }
}

void CraftViewController::startCraft(int32_t craftId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> cell = board ? board->cellAtServerPoint(cellx_, cellz_) : Ref<CellBase>();
    bool started = false;
    if (cell) {
        started = CreatureBoardManager::instance().startCraftCell(cell.get(), craftId);
        const ItemBase* workshop = cell->itemPointer();
        Ref<Dictionary> info = workshop ? workshop->info() : Ref<Dictionary>();
        const String sound = info ? info->stringForKey("startCraftSound") : String();
        if (!sound.isEmpty()) SoundEffect::play(sound);
    }
    GameControllerBase::instance().setSelectedCell(cell);
    dismissedPage();
    if (started) TutorialHelper::service()->craftSelectedId(craftId);
}

void CraftViewController::goToRowForCraftId(int32_t craftId) {
    if (CraftListView* list = getListView()) list->goToRowForCraftId(craftId);
}

void CraftViewController::upgrade() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> cell = board ? board->cellAtServerPoint(cellx_, cellz_) : Ref<CellBase>();
    if (cell) performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "showItemUpgrade:", {Value(cell)});
}

void CraftViewController::goBack() {
    PageSupport::switchTo("MainMenuController", 6);
    TutorialHelper::service()->craftClosedNoSelection();
}

void CraftViewController::closedWithoutChoosing() {
    dismissedPage();
    TutorialHelper::service()->craftClosedNoSelection();
}

void CraftViewController::dismissedPage() { PageSupport::switchTo("GameViewController", 2); }
