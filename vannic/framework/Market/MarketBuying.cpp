// The market's purchases: through the server (the answer's game data has reached the game
// context before the answer's handler runs), locally with a change event, and by choosing
// a board object for the game screen to place; and the board-wide tools it sells.

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

namespace {
constexpr int32_t kBuyCheck = 16;
constexpr int32_t kBuyCoins = 12;
constexpr int32_t kCoins = 0;
constexpr int32_t kPremium = 1;
constexpr int32_t kPlaceBoughtItem = 6;

Ref<Object> buyingGameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

void tellGameScreen(std::string_view selector, std::initializer_list<Value> args = {}) {
    performSelector(buyingGameScreen().get(), selector, args);
}

void gameInfoMessage(const char* key) {
    tellGameScreen("showInfoMessage:animateFrom:fadeOutIn:", {Value(StringFormats::localizedString(key)), Value(1), Value(3)});
}

void showInsufficientFP() { DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientFP"); }

// Storage has no capacity: an item it refuses can never be kept, and the player is told so
// rather than left with a purchase that did nothing.
void tellNotStorable(const ItemBase& item) {
    MessageFailureDialogView::viewWithDescription(format(StringFormats::localizedString("S_ITEM_NOT_STORABLE").c_str(), item.name()))->display();
}

template <class Event>
void recordPurchase(int32_t itemId) {
    GameContextBase& context = GameContextBase::instance();
    Ref<Event> event = make<Event>();
    event->time = context.now();
    event->itemId = itemId;
    event->quantity = 1;
    context.addChangeEvent(*event);
}
}  // namespace

// ---- affordability ----

bool MarketViewControllerBase::checkIfUserCanBuyItem(const ItemBase& item, int64_t count, bool showDialogIfNeeded) const {
    UserInfoBase* player = items_detail::player();
    if (!player) return false;
    if (player->groupSize() < item.minGroupSize()) {
        if (showDialogIfNeeded) DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientNeighbors");
        return false;
    }
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(kBuyCheck, PurchaseManagerRoot::totalCost(buyCheckCost(item, kCoins), count), kCoins, item.id(), count))
        return false;
    return purchases.checkIfUserCanAfford(kBuyCheck, PurchaseManagerRoot::totalCost(buyCheckCost(item, kPremium), count), kPremium, item.id(), count);
}

int64_t MarketViewControllerBase::buyCheckCost(const ItemBase& item, int32_t currency) const {
    return currency == kPremium ? item.favorCost() : item.cost();
}

void MarketViewControllerBase::updateUserCurrencies(const ItemBase& item) {
    UserInfoBase* player = items_detail::player();
    if (!player) return;
    player->setFavorAmount(player->favorAmount() - item.favorCost());
    player->setTotalSpentFavorPoints(player->totalSpentFavorPoints() + item.favorCost());
    player->setCash(player->cash() - item.cost());
    player->setTotalSpentCash(player->totalSpentCash() + item.cost());
}

// ---- through the server ----

void MarketViewControllerBase::buyItem(int64_t itemId, int64_t count) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyItem(itemId, count, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyItemResponse:"));
}

void MarketViewControllerBase::buyCash(int32_t favor) {
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(kBuyCoins, favor, kPremium, 0)) return;
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyCash(favor, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyItemResponse:"));
    Ref<Object> game = buyingGameScreen();
    if (game && performSelector(game.get(), "marketTabMode").boolValue()) performSelector(game.get(), "refreshMarketTabMode");
}

void MarketViewControllerBase::buyCrate(int32_t itemId) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyCrate(itemId, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyItemResponse:"));
}

void MarketViewControllerBase::buyBundle(int32_t itemId) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyBundle(itemId, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyBundleItemResponse:"));
}

void MarketViewControllerBase::receiveBuyItemResponse(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    if (!result || !result->objectForKey("success").boolValue()) return;
    for (const char* screen : {"MarketViewController", "ProductionViewController"})
        performSelector(CallCenter::getInstanceOfViewController(screen).get(), "refresh");
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
    performSelector(GameContextBase::instance().userAchievements().get(), "checkForServerUpdate:", {Value(true)});
}

void MarketViewControllerBase::receiveBuyBundleItemResponse(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    if (result && result->objectForKey("success").boolValue()) tellGameScreen("refreshMarketTabView");
}

// ---- locally ----

bool MarketViewControllerBase::buyAndStoreItem(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !checkIfUserCanBuyItem(*item, 1, true)) return false;
    BoardManagerBase& board = BoardManagerBase::instance();
    if (!board.canStoreItem(itemId, 1, true)) {
        tellNotStorable(*item);
        return false;
    }
    recordPurchase<BuyAndStoreItemChangeEvent>(itemId);
    updateUserCurrencies(*item);
    VannicQuestManager::shared().gainItem(item.get(), 1);
    VannicQuestManager::shared().spendCashOnItem(item->cost(), item.get());
    board.storeItem(itemId, 1);
    return true;
}

void MarketViewControllerBase::buyItemDirect(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !checkIfUserCanBuyItem(*item, 1, true)) return;
    switch (item->rewardType()) {
        case 3: fertilizerSelected(item->favorCost()); return;
        case 4: fertilizeAll(); return;
        case 5: buyCrate(itemId); return;
        default: break;
    }
    if (item->width() != 0) {
        itemSelected(itemId);
        return;
    }
    BoardManagerBase& board = BoardManagerBase::instance();
    if (!board.canStoreItem(itemId, 1, true)) {
        tellNotStorable(*item);
        return;
    }
    if (item->rewardType() == 2) {
        UserInfoBase* player = items_detail::player();
        const int64_t coins = player ? player->cashRedemptionBasisAtCurrentLevel() * item->favorCost() : 0;
        if (player) player->setCash(player->cash() + coins, true);
        const String amount = format("%lld %@", static_cast<long long>(coins), StringFormats::localizedString("S_CASH").lowercaseString());
        const String message = format(StringFormats::localizedString("S_BOUGHT_ITEM_SUCCESS").c_str(), amount);
        ViewUtilOverlays::showOverlay(MessageDialogView::viewWithSuccessMessage(message).get());
    }
    recordPurchase<BuyItemChangeEvent>(itemId);
    updateUserCurrencies(*item);
    VannicQuestManager::shared().gainItem(item.get(), 1);
    VannicQuestManager::shared().spendCashOnItem(item->cost(), item.get());
    board.storeItem(itemId, 1);
}

// ---- choosing a board object ----

void MarketViewControllerBase::itemSelected(int32_t itemId, bool fromCustomizeDialog) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    if (item->color() != 0 && !fromCustomizeDialog) {
        // The colour dialog lives above the market; it is reached by its class name.
        const ClassInfo* dialogClass = ClassRegistry::classNamed("CustomizeDialogView");
        Ref<XibDialogView> dialog =
            dialogClass ? dialogClass->invokeClassMethod("dialogWithItem:", {Value(item)}).as<XibDialogView>() : Ref<XibDialogView>();
        if (!dialog) return;
        dialog->setFrame(ScreenMetrics::rect());
        if (UIView* root = ViewUtilOverlays::topLevelView()) dialog->setCenter(root->center());
        ViewUtilOverlays::showNoFadeOverlay(dialog.get());
        dialog->refresh();
        return;
    }
    if (!checkIfUserCanBuyItem(*item, 1, true)) return;
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial())
        tutorial->marketSelectedItem(itemId, Ref<Object>(SelectionHelper::instance().cachedCellForMarket()));
    PageSupport::switchTo(onClosePageName(), static_cast<uint32_t>(onCloseAnimation()));
    setFromActionMenu(true);
    updateViewsForSelectedItemId(itemId);
    tellGameScreen("marketViewDidClose");
    rememberSelection();
}

void MarketViewControllerBase::updateViewsForSelectedItemId(int32_t itemId) {
    if (!ConfigManager::instance().C_NEW_ITEM_MOVE_MODE()) return;
    tellGameScreen("setCurrentItemId:", {Value(itemId)});
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (const Ref<CellBase>& cell = SelectionHelper::instance().cachedCellForMarket())
        tellGameScreen("placeItemInWorldWithGameMode:atPoint:", {Value(kPlaceBoughtItem), InputRoad::boxed(cell->point())});
    else if (tutorial->isUserInTutorial() && tutorial->hasItemCoordinates())
        tellGameScreen("placeItemInWorldWithGameMode:atPoint:", {Value(kPlaceBoughtItem), tutorial->itemCoordinates()});
    else
        tellGameScreen("placeItemInWorldWithGameMode:", {Value(kPlaceBoughtItem)});
}

// ---- tools ----

void MarketViewControllerBase::fertilizerSelected(int64_t favorCost) {
    UserInfoBase* player = items_detail::player();
    if (!player || player->favorAmount() < favorCost) {
        showInsufficientFP();
        return;
    }
    if (BoardManagerBase::instance().existsSomethingToFertilize()) {
        dismissed();
        tellGameScreen("setFertilizeMode");
        return;
    }
    gameInfoMessage("S_BASE_NOTHING_TO_FERTILIZE");
}

bool MarketViewControllerBase::fertilizeAll() {
    const int32_t answer = BoardManagerBase::instance().fertilizeAll();
    dismissed();
    switch (answer) {
        case 1:
            SoundEffect::playForAction("fertilizeAllMarket");
            gameInfoMessage("S_BASE_FERTILIZE_ALL_MESSAGE");
            return true;
        case 2: showInsufficientFP(); return false;
        case 3: gameInfoMessage("S_BASE_FERTILIZE_NOTHING_TO_REVITALIZE"); return true;
        default: return true;
    }
}

void MarketViewControllerBase::gatherAllAnimalsTrees() {
    dismissed();
    WeakRef<MarketViewControllerBase> weak(this);
    RunLoop::main().scheduleTimer(0.1, 0, [weak] {
        if (Ref<MarketViewControllerBase> self = weak.lock()) self->timedGatherAllAnimalsTrees();
    });
}

void MarketViewControllerBase::gatherAllWateredBuildings() {
    dismissed();
    WeakRef<MarketViewControllerBase> weak(this);
    RunLoop::main().scheduleTimer(0.1, 0, [weak] {
        if (Ref<MarketViewControllerBase> self = weak.lock()) self->timedGatherAllWateredBuildings();
    });
}

void MarketViewControllerBase::afterGather(int32_t answer, const char* sound, const char* done, const char* nothing) {
    switch (answer) {
        case 1:
            SoundEffect::playForAction(sound);
            gameInfoMessage(done);
            break;
        case 2: showInsufficientFP(); break;
        case 3:
            dismissed();
            gameInfoMessage(nothing);
            break;
        default: break;
    }
}

void MarketViewControllerBase::timedGatherAllAnimalsTrees() {
    afterGather(BoardManagerBase::instance().gatherAllAnimalsTrees(), "timedGatherAllAnimalsTrees", "S_BASE_ALL_ANIMALS_GATHERED",
                "S_BASE_NO_ANIMALS_TO_GATHER");
}

void MarketViewControllerBase::timedGatherAllWateredBuildings() {
    afterGather(BoardManagerBase::instance().gatherAllWateredBuildings(), "timedGatherAllWateredBuildings",
                "S_BASE_GATHER_SUCCESS_MESSAGE", "S_BASE_GATHER_ERROR_MESSAGE");
}

// ---- an item unlocked early ----

void MarketViewControllerBase::itemWasUnlocked(ItemBase*) {
    const float page = currentVirtualPage();
    refreshForCategory(currentCategory(), currentSubcategory());
    if (UserInfoBase* player = items_detail::player(); player && favorCashLabel())
        favorCashLabel()->setText(StringFormats::stringWithAmount(player->favorAmount()));
    scrollToVirtualPage(static_cast<int64_t>(page), false);
    updateScrollArrowsForVirtualPage(static_cast<float>(static_cast<int64_t>(page)));
}
