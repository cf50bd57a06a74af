#include "vannic/lumora/Store/ShopViewController.h"

#include <algorithm>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/lumora/Market/CreatureRoostPurchase.h"
#include "vannic/lumora/Store/ShopCards.h"
#include "vannic/lumora/Store/ShopListing.h"

BEGIN_METHODS(ShopViewController)
    METHOD("categorySelected:", &ShopViewController::categorySelected)
    METHOD("backPressed", &ShopViewController::backPressed)
    METHOD("onQ7ScalingViewLayoutComplete", &ShopViewController::onQ7ScalingViewLayoutComplete)
    METHOD("checkIfUserCanBuyItem:count:showDialogIfNeeded:", &ShopViewController::checkIfUserCanBuyItem)
    METHOD("scrollToItemId:andOpenInfoDialog:", &ShopViewController::scrollToItemIdAndOpenInfoDialog)
    METHOD("showShopItemInfoDialog:", &ShopViewController::showShopItemInfoDialog)
END_METHODS

namespace {
constexpr uint32_t kExpansionsAnimation = 4;
constexpr double kInfoDialogDelay = 0.2;

void jump(const String& page, int32_t animation) {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance())
        root->jumpToPageNamed(page, static_cast<uint32_t>(animation));
}

Ref<CreatureGameViewController> shopGameScreen() {
    return cast<CreatureGameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
}

String creatureTypeOfSubcategory(int32_t subcategory) {
    Ref<Dictionary> types = GameContextBase::instance().appConstantForKey("subcategoryToTypeMap").as<Dictionary>();
    if (!types) return {};
    const Value type = types->objectForKey(format("%ld", static_cast<long>(subcategory)));
    return type.isString() ? type.string() : String();
}
}  // namespace

ShopViewController::ShopViewController() : ShopViewControllerBase(String("ShopViewController")) {}

void ShopViewController::viewDidLoad() {
    ShopViewControllerBase::viewDidLoad();
    if (UITableView* table = itemTableView().get()) table->setAccessibilityLabel(String("Item Table"));
    if (Ref<Board> board = cast<Board>(GameContextBase::instance().board())) board->refreshBoardItemCount();
    viewIsReady_ = true;
    refresh();
}

void ShopViewController::onQ7ScalingViewLayoutComplete() { refresh(); }

void ShopViewController::refresh() {
    ShopViewControllerBase::refresh();
    if (!viewIsReady_) return;
    if (currentItem() == 0 && TutorialHelper::service()->isUserInTutorial() && TutorialHelper::service()->isMarketInSingleItemMode() &&
        !TutorialHelper::service()->onlyCategory()) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        const char* key = board && board->nextAvailableCitizenId() == 1 ? "tutorialAnimal1" : "tutorialAnimal2";
        setCurrentItem(GameContextBase::instance().appConstantForKey(key).intValue());
    }
    if (currentItem() != 0) scrollToItemId(currentItem());
}

void ShopViewController::didJumpIntoPage() {
    ShopViewControllerBase::didJumpIntoPage();
    triggerExpansions_ = false;
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { refresh(); }, String("ProcessedTransactionResponseNotification"));
}

void ShopViewController::willJumpOutOfPage() {
    NotificationCenter::defaultCenter().removeObserver(this, String("ProcessedTransactionResponseNotification"));
    setCurrentItem(0);
    if (triggerExpansions_) {
        triggerExpansions_ = false;
        if (Ref<BoardBase> board = BoardBase::currentBoard()) board->completeOrExpandOnBoardExpansions();
    }
    ShopViewControllerBase::willJumpOutOfPage();
}

// ---------------------------------------------------------------- list

bool ShopViewController::isItemVisible(const ItemBase& item) const {
    return shop_listing::isItemVisible(item, shop_listing::View::current());
}

bool ShopViewController::isItemLocked(const ItemBase& item) const { return shop_listing::isItemLocked(item); }

String ShopViewController::classForItem(const Value& entry) const {
    const ItemBase* item = entry.ptr<ItemBase>();
    if (item && isItemLocked(*item)) return String("ShopLockedItemView");
    if (item && item->isAnimal()) return String("CitizenShopItemView");
    return String("ShopItemView");
}

void ShopViewController::reloadItemViewsForCategory() {
    if (tutorialArrow()) tutorialArrow()->setHidden(true);
    // The dimming hole pointed at a card of the list being replaced.
    if (tutorialOverlay()) tutorialOverlay()->removeFromSuperview();
    bannerViewIsPresent_ = false;
    const shop_listing::View view = shop_listing::View::current();
    const String creatureType = creatureTypeOfSubcategory(currentSubcategory());
    std::vector<Ref<ItemBase>> listed;
    if (const Ref<Dictionary>& items = GameContextBase::instance().items())
        for (const Dictionary::Entry& entry : *items)
            if (Ref<ItemBase> item = entry.value.as<ItemBase>();
                item && shop_listing::isListed(*item, currentCategory(), currentSubcategory(), creatureType, view))
                listed.push_back(item);
    Ref<Board> board = cast<Board>(GameContextBase::instance().board());
    shop_listing::sortForDisplay(listed, board ? board->boardItemCounts().get() : nullptr);
    const int64_t banner = shop_listing::bannerIndex(listed, currentCategory(), currentSubcategory(), view.starterPackId);
    if (banner >= 0) {
        bannerViewIsPresent_ = true;
        std::rotate(listed.begin(), listed.begin() + banner, listed.begin() + banner + 1);
    }
    std::vector<Value>& current = mutableCurrentItems();
    current.clear();
    for (const Ref<ItemBase>& item : listed) current.emplace_back(item);
    updateTableViewWidth();
    updateTableViewContentInsets();
    reloadItemTable();
}

Ref<ShopItemView> ShopViewController::bannerViewForItem(const Ref<ItemBase>& item) const {
    const ClassInfo* kind = ClassRegistry::classNamed(shop_listing::bannerClassForItem(*item).view());
    Ref<ShopItemView> banner = kind ? cast<ShopItemView>(kind->createInstance()) : Ref<ShopItemView>();
    if (banner) banner->init();
    return banner;
}

void ShopViewController::categorySelected(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    if (button && button->tag() == shop_listing::kExpansions) {
        jump(String("GameViewController"), kExpansionsAnimation);
        triggerExpansions_ = true;
        return;
    }
    ShopViewControllerBase::categorySelected(sender);
}

// ---------------------------------------------------------------- table

long ShopViewController::numberOfSectionsInTableView(UITableView&) { return bannerViewIsPresent_ ? 2 : 1; }

long ShopViewController::tableViewNumberOfRowsInSection(UITableView&, long section) {
    if (bannerViewIsPresent_ && section == 0) return 1;
    return static_cast<long>(itemGrid().rowsFor(static_cast<int64_t>(currentItems().size())));
}

double ShopViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return cardSizeForClassName(defaultCardClassName()).height + itemGrid().margin;
}

Ref<UITableViewCell> ShopViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(kTableCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(UITableViewCell::StyleDefault, String(kTableCellIdentifier));
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(cell->contentView()->subviews())) {
        if (auto* card = dynamic_cast<ShopItemView*>(old.get())) card->setRow(ShopItemView::kNoRow);
        old->removeFromSuperview();
    }
    cell->setBackgroundColor(UIColor::clearColor());
    const std::vector<Value>& items = currentItems();
    const ShopItemGrid layout = itemGrid();
    if (bannerViewIsPresent_ && indexPath.section == 0) {
        Ref<ItemBase> item = items.empty() ? Ref<ItemBase>() : items.front().as<ItemBase>();
        if (Ref<ShopItemView> banner = item ? bannerViewForItem(item) : Ref<ShopItemView>()) {
            Rect frame = banner->frame();
            frame.origin.x = layout.margin;
            frame.size.width = tableView.bounds().size.width - 2 * layout.margin;
            banner->setFrame(frame);
            banner->setupWithItem(item);
            cell->contentView()->addSubview(banner.get());
        }
        return cell;
    }
    for (const char* kind : {"CitizenShopItemView", "ShopItemView", "ShopLockedItemView"}) unuseNonVisibleCellsForClassName(String(kind));
    const int64_t first = bannerViewIsPresent_ ? 1 : 0;
    const Size size = cardSizeForClassName(defaultCardClassName());
    for (int64_t column = 0; column < layout.itemsPerRow; ++column) {
        const int64_t index = first + column + layout.itemsPerRow * indexPath.row;
        if (index < 0 || index >= static_cast<int64_t>(items.size())) break;
        const Value& entry = items[static_cast<size_t>(index)];
        Ref<ShopItemView> card = cast<ShopItemView>(itemViewForClassName(classForItem(entry)));
        if (!card) continue;
        card->setRow(indexPath.row);
        card->setFrame(Rect{Point{layout.xForColumn(column), card->frame().origin.y}, size});
        card->setupWithItem(entry.as<ItemBase>());
        cell->contentView()->addSubview(card.get());
    }
    return cell;
}

void ShopViewController::updateTableViewWidth() {
    UITableView* table = itemTableView().get();
    // Only a page on screen is laid out against the screen's width.
    if (!table || !isViewLoaded()) return;
    const UIView* beside = shouldShowSubcategories() ? subcategoryScrollViewContainer().get() : categoryScrollView().get();
    Rect frame = table->frame();
    if (beside) frame.origin.x = beside->frame().origin.x + beside->frame().size.width;
    const double right = ScreenMetrics::orientedWidth();
    if (right > frame.origin.x) frame.size.width = right - frame.origin.x;
    table->setFrame(frame);
}

void ShopViewController::updateTableViewContentInsets() {}

// ---------------------------------------------------------------- buying

bool ShopViewController::checkIfUserCanBuyItem(const Ref<ItemBase>& item, int32_t count, bool showDialogIfNeeded) {
    if (!item) return false;
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (item->minGroupSize() > (player ? player->groupSize() : 0)) {
        if (showDialogIfNeeded) StoreServices::instance().showDialogWithResourceKey(String("dialogInsufficientNeighbors"), Ref<Dictionary>());
        return false;
    }
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    return purchases.checkIfUserCanAfford(kBuyAction, PurchaseManagerRoot::totalCost(item->itemCoinCost(), count), 0, item->id(), count) &&
           purchases.checkIfUserCanAfford(kBuyAction, PurchaseManagerRoot::totalCost(item->itemFavorCost(), count), 1, item->id(), count);
}

void ShopViewController::leave() { jump(onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName(), onCloseAnimation()); }

void ShopViewController::purchaseItem(const Ref<ItemBase>& item) {
    if (!item || !checkIfUserCanBuyItem(item, 1, true)) return;
    leave();
    Ref<CreatureGameViewController> game = shopGameScreen();
    if (!game) return;
    game->setCurrentItemId(item->id());
    if (const Ref<CellBase>& cell = SelectionHelper::instance().cachedCellForMarket())
        game->placeItemInWorldWithGameModeAtPoint(kPlaceMode, cell->point());
    else
        game->placeItemInWorldWithGameMode(kPlaceMode);
    ContextMenu::menu().hideMenu();
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
}

void ShopViewController::purchaseAnimalItem(const Ref<ItemBase>& item) {
    if (!item) return;
    if (TutorialHelper::service()->isUserInTutorial()) {
        TutorialHelper::service()->tappedOnAcceptButton();
        CreatureBoardServices::instance().refreshContextualMenu();
    }
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (!item->isUnlocked() || !root || root->currentViewController() != this) return;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(kCreatureAction, item->favorCost(), 1, item->id()) ||
        !purchases.checkIfUserCanAfford(kCreatureAction, item->cost(), 0, item->id()))
        return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<BoardBase> board = BoardBase::currentBoard();
    const int32_t boardVersion = board ? board->boardVersion() : 0;
    if (item->id() == shop_listing::kSecondBoardCreature && boardVersion == 1) {
        manager.addUnlockedBoard(2);
        if (auto* market = dynamic_cast<MarketViewControllerBase*>(CallCenter::getInstanceOfViewController("MarketViewController").get()))
            market->buyAndStoreItem(item->id());
        dismissed();
        if (Ref<CreatureGameViewController> game = shopGameScreen()) game->selectCellAndFocus(manager.firstFinishedCellForItemSelector("isPortal"));
        return;
    }
    // A new world's creature in its one roost shows that world's roost page.
    if (buyCreatureIntoRoost(item->id()) == RoostPurchase::OnlyRoost && boardVersion != 1)
        jump(String("NewWorldRoostViewController"), onCloseAnimation());
    else
        leave();
}

// ---------------------------------------------------------------- details

void ShopViewController::showInfoDialogForCard(const Ref<XibView>& card) {
    Ref<ShopItemView> itemView = cast<ShopItemView>(card);
    if (!itemView || !itemView->item()) return;
    Ref<ShopItemInfoDialogView> dialog =
        itemView->item()->isAnimal() ? Ref<ShopItemInfoDialogView>(make<CitizenShopItemInfoDialogView>()) : make<ShopItemInfoDialogView>();
    dialog->initWithItemView(itemView);
    dialog->show();
}

void ShopViewController::showShopItemInfoDialog(const Ref<ItemBase>& item) {
    if (!item) return;
    for (const char* kind : {"CitizenShopItemView", "ShopItemView", "ShopLockedItemView"})
        for (const Ref<XibView>& card : usedCardsOfClass(String(kind)))
            if (auto* itemView = dynamic_cast<ShopItemView*>(card.get()); itemView && itemView->item() && itemView->item()->id() == item->id()) {
                showInfoDialogForCard(card);
                return;
            }
}

void ShopViewController::scrollToItemIdAndOpenInfoDialog(int32_t itemId, bool openInfoDialog) {
    scrollToItemId(itemId);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || isItemLocked(*item) || !openInfoDialog) return;
    RunLoop::main().perform(this, [this, item] { showShopItemInfoDialog(item); }, kInfoDialogDelay);
    if (tutorialArrow()) tutorialArrow()->setHidden(true);
    if (tutorialOverlay()) tutorialOverlay()->removeFromSuperview();
}
