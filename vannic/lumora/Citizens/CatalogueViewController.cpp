#include "vannic/lumora/Citizens/CatalogueViewController.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureScreenText.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Citizens/BuyCreatureDialogView.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Store/ShopListing.h"

BEGIN_METHODS(CatalogueItemView)
METHOD("itemButtonPressed:", &CatalogueItemView::itemButtonPressed)
METHOD("expansionLockPressed:", &CatalogueItemView::expansionLockPressed)
END_METHODS

BEGIN_METHODS(CatalogueRowView)
METHOD("setWithItems:", &CatalogueRowView::setWithItems)
METHOD("playTapSound", &CatalogueRowView::playTapSound)
END_METHODS

DEFINE_CLASS(CatalogueListView)

BEGIN_METHODS(CatalogueViewController)
METHOD("refresh", &CatalogueViewController::refresh)
METHOD("refreshHeader", &CatalogueViewController::refreshHeader)
METHOD("collectReward", &CatalogueViewController::collectReward)
METHOD("goBack", &CatalogueViewController::goBack)
METHOD("backPressed", &CatalogueViewController::backPressed)
METHOD("dismiss", &CatalogueViewController::dismiss)
METHOD("playTapSound:", &CatalogueViewController::playTapSound)
END_METHODS

DEFINE_CLASS(CreatureCitizenAlbumItemView)

namespace album_ui {
constexpr const char* kCellIdentifier = "CatalogueTableViewCell";
constexpr int32_t kAlbumQuest = 8;
constexpr int32_t kSpecialCreature = 2090;

int32_t boardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}

int32_t itemBoardVersion(const ItemBase& item) {
    const auto* creature = dynamic_cast<const CreatureItem*>(&item);
    return creature ? creature->boardVersion() : 0;
}

bool isSpecialCreature(const ItemBase& item) { return item.id() == kSpecialCreature; }
}  // namespace

// ---------------------------------------------------------------- decisions

namespace catalogue {

int itemsPerRow(double tableWidth, double itemWidth) {
    if (!(itemWidth > 0) || !(tableWidth > itemWidth)) return 1;
    return std::max(1, static_cast<int>(tableWidth / itemWidth));
}

double itemViewMargin(double tableWidth, double itemWidth) {
    const int n = itemsPerRow(tableWidth, itemWidth);
    return std::max(0.0, (tableWidth - n * itemWidth) / (n + 1));
}

long rowCount(size_t items, int perRow) {
    const size_t n = static_cast<size_t>(std::max(1, perRow));
    return static_cast<long>((items + n - 1) / n);
}

int filledStars(int32_t level, const Array* formChangeLevels) {
    int stars = 0;
    if (!formChangeLevels) return 0;
    for (const Value& changeLevel : *formChangeLevels) {
        if (stars >= 3 || level <= changeLevel.intValue()) break;
        ++stars;
    }
    return stars;
}

String lockText(int32_t minLevel) {
    if (minLevel == 1000) return creature_screens::localized("S_LOCKED_BY_QUEST");
    if (minLevel == 10000) return creature_screens::localized("S_LOCKED_BY_SEASON");
    return format(creature_screens::localized("S_LEVEL_SHORT").c_str(), format("%d", minLevel));
}

const char* statusFor(const TapFacts& facts) {
    if (facts.atLimit) return kLimit;
    if (facts.owned) return kOwned;
    if (facts.locked) return kLocked;
    if (facts.onBoard) return kBuilding;
    return kUnowned;
}

const Dictionary* ownedKinds() {
    auto* board = dynamic_cast<Board*>(BoardBase::currentBoard().get());
    return board ? board->boardItemCounts().get() : nullptr;
}

bool countsInAlbum(const ItemBase& item, int32_t version, const Dictionary* owned) {
    if (!item.isAnimal() || album_ui::itemBoardVersion(item) != version) return false;
    return !item.isLoot() || (owned && owned->containsKey(item.idString()));
}

std::vector<Ref<ItemBase>> catalogueItems(const Dictionary* items, int32_t version, const Dictionary* owned) {
    std::vector<Ref<ItemBase>> shown;
    if (!items) return shown;
    for (const Dictionary::Entry& entry : *items) {
        Ref<ItemBase> item = entry.value.as<ItemBase>();
        if (item && countsInAlbum(*item, version, owned) && !album_ui::isSpecialCreature(*item)) shown.push_back(item);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return shop_listing::compareCatalogueDisplayOrder(*a, *b) < 0; });
    return shown;
}

int32_t totalKinds(const Dictionary* items, int32_t version, const Dictionary* owned) {
    int32_t total = 0;
    if (!items) return 0;
    for (const Dictionary::Entry& entry : *items)
        if (Ref<ItemBase> item = entry.value.as<ItemBase>(); item && countsInAlbum(*item, version, owned)) ++total;
    return total;
}

Ref<Object> collectionTask(const QuestBase& quest) {
    if (!quest.tasks()) return {};
    for (const Dictionary::Entry& entry : *quest.tasks()) {
        auto task = entry.value.as<QuestTaskBase>();
        if (task && (task->taskType() == 17 || task->taskType() == 198)) return task;
    }
    return {};
}

}  // namespace catalogue

// ---------------------------------------------------------------- item view

bool CatalogueItemView::isLocked() const { return item_ && !item_->isUnlocked() && !item_->isLoot(); }

bool CatalogueItemView::shouldIDisplayThisItemNormally() const {
    const Dictionary* owned = catalogue::ownedKinds();
    if (!item_ || !owned) return false;
    Ref<Array> citizens = owned->objectForKey(item_->idString()).as<Array>();
    return citizens && citizens->count() >= 1;
}

int CatalogueItemView::filledStarCount() const {
    int stars = 0;
    for (UIImageView* star : {star1Filled_.get(), star2Filled_.get(), star3Filled_.get()})
        if (star && !star->isHidden()) ++stars;
    return stars;
}

void CatalogueItemView::setupWithObject(const Ref<ItemBase>& item) {
    for (UIView* view : std::initializer_list<UIView*>{star1Filled_.get(), star2Filled_.get(), star3Filled_.get(), starsView_.get(),
                                                       lockedOverlay_.get(), lockedLock_.get(), lockedInfo_.get(), itemButton_.get(),
                                                       animalImageView_.get(), saleOverlay_.get(), saleOverlayContainer_.get(),
                                                       expansionLockedView_.get(), limitedOverlay_.get(), limitedOverlayContainer_.get()})
        creature_screens::setHidden(view, true);
    item_ = item;
    if (!item_) return;
    String imagePath = item_->imagePath();
    imageUrl_ = ImageUtil::itemThumbnailImageUrlWithFileName(imagePath.stringByReplacingOccurrencesOfString(".png", format("-%d.png", 0).view()));
    const auto* genreItem = dynamic_cast<const Item*>(item_.get());
    if (isLocked()) {
        creature_screens::setHidden(lockedOverlay_.get(), false);
        if (genreItem && genreItem->expansionLockedType()) {
            creature_screens::setHidden(expansionLockedView_.get(), false);
        } else {
            creature_screens::setHidden(lockedInfo_.get(), false);
            creature_screens::setHidden(lockedLock_.get(), false);
            creature_screens::setText(lockedInfo_.get(), catalogue::lockText(item_->minLevel()));
        }
    } else {
        creature_screens::setHidden(itemButton_.get(), false);
        // The tile shows only the creature's picture: its button answers to the creature's name.
        if (itemButton_) itemButton_->setAccessibilityLabel(item_->name());
        if (shouldIDisplayThisItemNormally()) {
            creature_screens::setHidden(starsView_.get(), false);
            Ref<CreatureCitizen> best = CatalogueViewController::getHighestLevelCitizen(static_cast<int32_t>(item_->id()));
            const Ref<Array> changes = genreItem ? genreItem->getFormChangeLevels() : Ref<Array>();
            const int stars = catalogue::filledStars(best ? best->level() : 0, changes.get());
            UIImageView* filled[] = {star1Filled_.get(), star2Filled_.get(), star3Filled_.get()};
            for (int i = 0; i < stars; ++i) creature_screens::setHidden(filled[i], false);
            if (best) imageUrl_ = ImageUtil::itemThumbnailImageUrlWithFileName(best->getThumbNailImagePath());
        }
        if (item_->preSaleCost() > 0) {
            creature_screens::setHidden(saleOverlay_.get(), false);
            creature_screens::setHidden(saleOverlayContainer_.get(), false);
        }
    }
    creature_screens::setHidden(animalImageView_.get(), false);
    if (animalImageView_) animalImageView_->setImageUrl(imageUrl_);
}

void CatalogueItemView::itemButtonPressed(Object*) {
    if (!item_ || TutorialHelper::service()->isUserInTutorial()) return;
    playTapSound();
    CreatureBoardManager& board = CreatureBoardManager::instance();
    catalogue::TapFacts facts;
    facts.atLimit = board.hasMaxItems(item_.get());
    facts.owned = shouldIDisplayThisItemNormally();
    facts.locked = isLocked();
    facts.onBoard = board.isItemOnBoard(static_cast<int32_t>(item_->id()));
    auto page = cast<CatalogueViewController>(CallCenter::getInstanceOfViewController(CatalogueViewController::kPageName));
    if (page) page->itemSelected(item_, String(catalogue::statusFor(facts)));
}

void CatalogueItemView::expansionLockPressed(Object*) {
    const auto* genreItem = dynamic_cast<const Item*>(item_.get());
    Ref<Object> type = genreItem ? genreItem->expansionLockedType() : Ref<Object>();
    auto* creatureType = dynamic_cast<CreatureType*>(type.get());
    if (!creatureType) return;
    const Ref<Dictionary> info = creatureType->info() ? creatureType->info() : Dictionary::dictionary();
    Ref<Dictionary> message = Dictionary::mutableDictionary();
    message->setObject(Value(info->stringForKey("unlockText")), Value("description"));
    message->setObject(Value(info->stringForKey("actionButtonText")), Value("buttonText"));
    message->setObject(Value(info->stringForKey("actionImage")), Value("contentImage"));
    message->setObject(Value(info->stringForKey("action")), Value("action"));
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(message.get())) dialog->show();
}

// ---------------------------------------------------------------- row view

void CatalogueRowView::setWithItems(const Ref<Array>& items) {
    catalogueItems_ = items;
    refresh();
}

void CatalogueRowView::refresh() {
    CatalogueItemView* views[] = {item1View_.get(), item2View_.get(), item3View_.get(), item4View_.get(), item5View_.get()};
    const size_t count = catalogueItems_ ? catalogueItems_->count() : 0;
    for (size_t i = 0; i < std::size(views); ++i) {
        if (!views[i]) continue;
        if (i < count) {
            views[i]->setupWithObject(catalogueItems_->objectAtIndex(i).as<ItemBase>());
            views[i]->setHidden(false);
        } else {
            views[i]->setHidden(true);
        }
    }
}

void CatalogueRowView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- list

void CatalogueListView::init() {
    XibView::init();
    connectTable();
}

bool CatalogueListView::initWithCoder(NibDecoder& coder) {
    if (!XibView::initWithCoder(coder)) return false;
    connectTable();
    return true;
}

void CatalogueListView::connectTable() {
    if (!ensemblesListTable_) return;
    ensemblesListTable_->setDataSource(this);
    ensemblesListTable_->setDelegate(this);
}

double CatalogueListView::tableWidth() const { return ensemblesListTable_ ? ensemblesListTable_->bounds().size.width : bounds().size.width; }

void CatalogueListView::initializeCachedCatalogueItemView() {
    Ref<CatalogueItemView> probe = make<CatalogueItemView>();
    probe->init();
    cachedCatalogueItemFrameSize_ = probe->frame().size;
}

int CatalogueListView::itemsPerRow() const { return catalogue::itemsPerRow(tableWidth(), cachedCatalogueItemFrameSize_.width); }

double CatalogueListView::itemViewMargin() const { return catalogue::itemViewMargin(tableWidth(), cachedCatalogueItemFrameSize_.width); }

void CatalogueListView::fetchCatalogueData() {
    catalogueItems_ = catalogue::catalogueItems(GameContextBase::instance().items().get(), album_ui::boardVersion(), catalogue::ownedKinds());
}

void CatalogueListView::refresh() {
    catalogueItems_.clear();
    if (cachedCatalogueItemFrameSize_.width == 0 && cachedCatalogueItemFrameSize_.height == 0) initializeCachedCatalogueItemView();
    fetchCatalogueData();
    LOG_DIAG("catalogue: %zu kinds shown, %d a row", catalogueItems_.size(), itemsPerRow());
    if (ensemblesListTable_) ensemblesListTable_->reloadData();
}

long CatalogueListView::tableViewNumberOfRowsInSection(UITableView&, long) {
    return catalogue::rowCount(catalogueItems_.size(), itemsPerRow());
}

double CatalogueListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return cachedCatalogueItemFrameSize_.height; }

Ref<UITableViewCell> CatalogueListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(album_ui::kCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(0, String(album_ui::kCellIdentifier));
    UIView* content = cell->contentView();
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(content->subviews())) old->removeFromSuperview();
    const int n = itemsPerRow();
    const double margin = itemViewMargin();
    const Size size = cachedCatalogueItemFrameSize_;
    for (int i = 0; i < n; ++i) {
        const size_t index = static_cast<size_t>(i) + static_cast<size_t>(n) * static_cast<size_t>(std::max<long>(0, indexPath.row));
        if (index >= catalogueItems_.size()) break;
        Ref<CatalogueItemView> itemView = make<CatalogueItemView>();
        itemView->init();
        itemView->setFrame(Rect{{margin * (i + 1) + i * size.width, itemView->frame().origin.y}, size});
        itemView->setupWithObject(catalogueItems_[index]);
        content->addSubview(itemView.get());
    }
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

// ---------------------------------------------------------------- page

CatalogueViewController::CatalogueViewController() : VannicViewController(kPageName, nullptr) {}

void CatalogueViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (catalogueItemsList_ && catalogueContainerView_)
        catalogueItemsList_->setFrame(Rect{catalogueItemsList_->frame().origin, catalogueContainerView_->bounds().size});
    refresh();
}

void CatalogueViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    refresh();
}

void CatalogueViewController::refresh() {
    refreshHeader();
    if (catalogueItemsList_) catalogueItemsList_->refresh();
}

void CatalogueViewController::refreshHeader() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (auto* genreBoard = dynamic_cast<Board*>(board.get())) genreBoard->refreshBoardItemCount();
    const int32_t version = board ? board->boardVersion() : 0;
    QuestManagerBase& quests = QuestManagerBase::instance();
    quests.refreshTasks();
    Ref<QuestBase> quest;
    if (Ref<Set> current = quests.currentQuestsWithCustomType(album_ui::kAlbumQuest))
        for (const Set::Entry& entry : *current)
            if (auto candidate = entry.key.as<QuestBase>(); candidate && candidate->boardVersion() == version) {
                quest = candidate;
                break;
            }
    creature_screens::setHidden(collectButton_.get(), true);
    creature_screens::setHidden(collectLabel_.get(), true);
    currentRewardQuestId_ = 0;
    creature_screens::setHidden(disabledButton_.get(), false);
    if (quest) {
        currentRewardQuestId_ = quest->questId();
        if (auto task = cast<QuestTaskBase>(catalogue::collectionTask(*quest))) {
            creature_screens::setHidden(requirementsLabel_.get(), false);
            creature_screens::setHidden(collectButton_.get(), false);
            creature_screens::setHidden(collectLabel_.get(), false);
            if (task->displayComplete()) {
                String text;
                if (version == 2) {
                    const std::vector<const Dictionary*> criteria = task->criteriaEntries();
                    Ref<ItemBase> special = ItemBase::loadById(album_ui::kSpecialCreature);
                    text = format(creature_screens::localized("S_CATALOGUE_COLLECT_NEW_WORLD_REWARD").c_str(), task->value(),
                                  criteria.empty() ? 0 : criteria.front()->intForKey("level"), special ? special->name() : String(""));
                } else if (version == 1) {
                    text = creature_screens::localized("S_CATALOGUE_COLLECT_REWARD");
                }
                creature_screens::setText(collectLabel_.get(), text);
                if (collectButton_) collectButton_->setEnabled(true);
                creature_screens::setHidden(disabledButton_.get(), true);
            } else {
                Ref<ItemBase> reward = ItemBase::loadById(quest->rewardItemId());
                const long long missing = static_cast<long long>(task->displayTarget()) - task->displayProgress();
                creature_screens::setText(requirementsLabel_.get(),
                        format(creature_screens::localized("S_CATALOGUE_NEED_X_DRAGONS").c_str(), missing, reward ? reward->name() : String("")));
                if (collectButton_) collectButton_->setEnabled(false);
            }
        }
    } else {
        creature_screens::setText(requirementsLabel_.get(), format(creature_screens::localized("S_CATALOGUE_COLLECTION_COMPLETE").c_str()));
    }
    const Dictionary* owned = catalogue::ownedKinds();
    const int32_t total = catalogue::totalKinds(GameContextBase::instance().items().get(), version, owned);
    const long ownedCount = owned ? static_cast<long>(owned->count()) : 0;
    creature_screens::setText(completionLabel_.get(), format("%ld/%d", ownedCount, total));
    LOG_DIAG("catalogue: %ld/%d kinds owned", ownedCount, total);
}

void CatalogueViewController::collectReward() {
    if (currentRewardQuestId_ != 0) {
        Ref<QuestBase> quest = QuestBase::loadById(currentRewardQuestId_);
        auto task = quest ? cast<QuestTaskBase>(catalogue::collectionTask(*quest)) : Ref<QuestTaskBase>();
        if (task && task->displayComplete()) {
            for (const Dictionary::Entry& entry : *quest->tasks())
                if (auto rewardTask = entry.value.as<QuestTaskBase>(); rewardTask && rewardTask->taskType() == 100)
                    DialogManagerBase::instance().handleAction(rewardTask->action());
        } else {
            Ref<MessageAlertDialogView> alert = make<MessageAlertDialogView>();
            alert->initWithHeaderLabel(creature_screens::localized("S_HEADER_NOT_ENOUGH_DRAGONS"), "dialog_header_not_enough_dragons.png",
                                       creature_screens::localized("S_CATALOGUE_NEED_DRAGONS_POPUP"), creature_screens::localized("S_CATALOGUE_OKAY_BUTTON").uppercaseString(),
                                       nullptr, String(), nullptr);
            alert->show();
        }
    }
    CreatureBoardServices::instance().refreshContextualMenu();
}

void CatalogueViewController::itemSelected(const Ref<ItemBase>& item, const String& status) {
    if (!item || (status != catalogue::kUnowned && status != catalogue::kOwned && status != catalogue::kLimit)) return;
    Ref<Array> citizens;
    if (const Dictionary* owned = catalogue::ownedKinds()) citizens = owned->objectForKey(item->idString()).as<Array>();
    Ref<BuyCreatureDialogView> dialog = make<BuyCreatureDialogView>();
    dialog->initWithItem(item, citizens ? citizens : Array::array());
    dialog->setBuyButtons(status == catalogue::kLimit);
    dialog->show();
}

Ref<CreatureCitizen> CatalogueViewController::getHighestLevelCitizen(int32_t itemId) {
    const Dictionary* owned = catalogue::ownedKinds();
    Ref<Array> citizens = owned ? owned->objectForKey(std::to_string(itemId)).as<Array>() : Ref<Array>();
    Ref<CreatureCitizen> best;
    int32_t bestLevel = 0;
    if (!citizens) return best;
    for (const Value& value : *citizens)
        if (auto citizen = value.as<CreatureCitizen>(); citizen && citizen->level() > bestLevel) {
            best = citizen;
            bestLevel = citizen->level();
        }
    return best;
}

void CatalogueViewController::goBack() {
    PageSupport::switchTo("MainMenuController", 6);
    TutorialHelper::service()->albumClosedNoSelection();
}

void CatalogueViewController::backPressed() { goBack(); }

void CatalogueViewController::dismiss() {
    PageSupport::switchTo("GameViewController", 2);
    TutorialHelper::service()->albumClosedNoSelection();
}

void CatalogueViewController::playTapSound(Object*) { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- album card

void CreatureCitizenAlbumItemView::setupWithObject(ItemBase* item) {
    CreatureCitizenMarketItemView::setupWithObject(item);
    if (!item) return;
    PageSupport::setBoardBackground(itemButton().get(), "thumbnail_backgr.png");
    Ref<CreatureCitizen> best = CatalogueViewController::getHighestLevelCitizen(static_cast<int32_t>(item->id()));
    // The bare file name loads nothing: the thumbnail's address does.
    if (best && itemImageView()) itemImageView()->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(best->getThumbNailImagePath()));
}
