// The game screen's ways to other screens (stores, shop, album, adventures, arena), the rules
// of its active notices and collection quests, its hints and gifts, the catalogue quest's
// reports, the item toaster and the blocks run after a drawn frame.

#include <cmath>
#include <utility>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"
#include "vannic/lumora/GameScreen/CreatureToasterView.h"

namespace {
GameContextBase& routesGame() { return GameContextBase::instance(); }

int64_t routesPlayerLevel() {
    Ref<UserInfoBase> player = routesGame().userInfo();
    return player ? player->level() : 0;
}

int64_t routesConstant(const char* key) { return routesGame().appConstantForKey(key).longLongValue(); }

bool routesInTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

String routesLocalized(const char* key) { return StringFormats::localizedString(key); }

ViewControllerBase* routesCurrentPage() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return root ? root->currentViewController() : nullptr;
}

bool routesCurrentPageIs(const char* className) {
    ViewControllerBase* page = routesCurrentPage();
    return page && page->classInfo().name() == className;
}

// The in-app store page opened from the board on one of its tabs, closing back to the board.
void routesOpenStoreFromGame(CreatureGameViewController& screen, const char* tab) {
    if (routesPlayerLevel() < routesConstant("homeFavorButtonMinLevel") || routesInTutorial()) return;
    screen.exitMode();
    const String page(routesGame().appConstantForKey("useNewStore").boolValue() ? "ExpressStoreViewController" : "StoreViewController");
    PageSupport::switchTo(page, 3);
    Ref<Object> store = CallCenter::getInstanceOfViewController(page);
    if (!store) return;
    performSelector(store.get(), tab);
    if (auto* screenPage = dynamic_cast<VannicViewController*>(store.get())) {
        screenPage->setOnBackPageName(String());
        screenPage->setOnClosePageName(String("GameViewController"));
    }
}

// The catalogue's header again on the next game-loop update, while the catalogue is shown.
void routesRefreshCatalogueHeaderSoon() {
    ViewControllerBase* catalogue = routesCurrentPage();
    if (!catalogue || catalogue->classInfo().name() != "CatalogueViewController") return;
    GameControllerBase::instance().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(catalogue, "refreshHeader", 0, Ref<Array>(), 0), true);
}

// A block handed through by-name calls.
class RenderBlock : public Object {
    DECLARE_CLASS(RenderBlock, Object)
public:
    explicit RenderBlock(std::function<void()> block = {}) : block_(std::move(block)) {}
    void run() const {
        if (block_) block_();
    }

private:
    std::function<void()> block_;
};
}  // namespace

DEFINE_CLASS(RenderBlock)

// ---------------------------------------------------------------- stores and screens

void CreatureGameViewController::goToFoodStore() { routesOpenStoreFromGame(*this, "loadAppleFoodStoreView"); }

void CreatureGameViewController::goToCashStore() { routesOpenStoreFromGame(*this, "loadAppleCashStoreView"); }

void CreatureGameViewController::goToFPStore() { routesOpenStoreFromGame(*this, "loadAppleStoreView"); }

void CreatureGameViewController::showAlbum() {
    if (hasLoaded()) PageSupport::switchTo("CatalogueViewController", 1);
}

void CreatureGameViewController::showAdventureMarket() {
    Ref<CellBase> cell = GameControllerBase::instance().selectedCell();
    if (!cell) return;
    const int64_t unlockLevel = routesConstant("adventureUnlockLevel");
    if (routesPlayerLevel() < unlockLevel) {
        MessageFailureDialogView::viewWithDescription(format(routesLocalized("S_ADVENTURE_LEVEL_LOCKED").c_str(), unlockLevel))->display();
        return;
    }
    Ref<Object> page = CallCenter::getInstanceOfViewController("AdventureViewController");
    if (!page) return;
    performSelector(page.get(), "refreshForItemId:atX:atZ:", {Value(cell->itemId()), Value(cell->x()), Value(cell->z())});
    PageSupport::switchTo("AdventureViewController", 3);
    const ItemBase* building = cell->itemPointer();
    Ref<Dictionary> info = building ? building->info() : Ref<Dictionary>();
    const String sound = info ? info->stringForKey("openInactiveShopSound") : String();
    if (!sound.isEmpty()) SoundEffect::play(sound);
}

void CreatureGameViewController::showArena() {
    if (Ref<CellBase> cell = GameControllerBase::instance().selectedCell()) showArenaWithCell(cell);
}

// ---------------------------------------------------------------- notices and collection quests

bool CreatureGameViewController::checkActiveNoticeCondition(const Ref<Array>& conditions) {
    if (!conditions) return true;
    for (const Value& condition : *conditions) {
        const String name = condition.stringValue();
        if (name == "isTournamentEnabled") {
            Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard());
            if (!board || !board->isTournamentOn()) return false;
        } else if (name == "isCollectionQuestEnabled" && !isCollectionQuestEnabled()) {
            return false;
        }
    }
    return true;
}

void CreatureGameViewController::updateActiveNoticeButtons() {
    const auto* board = dynamic_cast<const BoardBase*>(GameContextBase::instance().heldBoard());
    if (!board || board->boardVersion() != 1 || selectExpansionMode_ || placingCitizen_) {
        if (activeNoticeView_) activeNoticeView_->setHidden(true);
        return;
    }
    GameViewControllerBase::updateActiveNoticeButtons();
}

bool CreatureGameViewController::isCollectionQuestEnabled() const {
    Ref<Array> ids = routesGame().appConstantForKey("collectionQuests").as<Array>();
    const Ref<Set>& current = QuestManagerBase::instance().currentQuests();
    if (!ids || !current) return false;
    for (const Value& id : *ids)
        if (Ref<QuestBase> quest = QuestBase::loadById(id.longLongValue()); quest && current->containsObject(Value(quest))) return true;
    return false;
}

bool CreatureGameViewController::goToCollectionDialogView() {
    Ref<Array> ids = routesGame().appConstantForKey("collectionQuests").as<Array>();
    if (!ids || ids->count() == 0) return false;
    // The collection dialog comes with the creature screens; until then nothing opens.
    if (!ClassRegistry::hasClassNamed("CreatureCollectionDialogView")) return false;
    Ref<QuestBase> first = QuestBase::loadById(ids->objectAtIndex(0).longLongValue());
    Ref<QuestBase> last = QuestBase::loadById(ids->objectAtIndex(ids->count() - 1).longLongValue());
    Value dialog = ClassRegistry::classNamed("CreatureCollectionDialogView")->invokeClassMethod("dialogWithQuest1:Quest2:", {Value(first), Value(last)});
    if (!dialog.object()) return false;
    performSelector(dialog.object(), "show");
    return true;
}

// ---------------------------------------------------------------- the item toaster

void CreatureGameViewController::toggleRewardView(int32_t itemId, int64_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    Ref<CreatureToasterView> toaster = cast<CreatureToasterView>(toasterView_);
    if (toaster) {
        toaster->setupWithItem(item, quantity);
    } else {
        toaster = CreatureToasterView::viewWithItem(item, quantity);
        toasterView_ = toaster;
        if (UIView* screen = view()) screen->addSubview(toaster.get());
        if (toasterViewXibContainer_) toaster->setFrame(toasterViewXibContainer_->frame());
    }
    // The banner rests where the file's container does: above the bottom bar's items, whose
    // titles and levels it would otherwise hide.
    if (toasterViewXibContainer_) {
        const Rect container = toasterViewXibContainer_->frame();
        toaster->setRestingBottom(container.origin.y + container.size.height);
    }
    toaster->performToasterPopAnimation();
}

// ---------------------------------------------------------------- blocks after a frame

void CreatureGameViewController::callBlockAfterRender(std::function<void()> block) {
    Ref<Object> boxed = make<RenderBlock>(std::move(block));
    GameControllerBase::instance().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(this, "performBlockForGameLoop:", 0, Array::with({Value(boxed)}), 0), true);
}

void CreatureGameViewController::performBlockForGameLoop(const Ref<Object>& block) {
    if (Ref<RenderBlock> boxed = cast<RenderBlock>(block)) RunLoop::main().perform(this, [boxed] { boxed->run(); }, 0);
    GameControllerBase::instance().removeGameLoopTimedSelectorWithTarget(Ref<Object>(this), String("performBlockForGameLoop:"));
}

// ---------------------------------------------------------------- hints

String CreatureGameViewController::getFirstComponentOfHint(const String& hint) {
    const std::string_view text = hint.view();
    return String(text.substr(0, text.find(';')));
}

String CreatureGameViewController::removeFirstComponentOfHint(const String& hint) {
    const std::string_view text = hint.view();
    const size_t split = text.find(';');
    return split == std::string_view::npos ? String("") : String(text.substr(split + 1));
}

void CreatureGameViewController::setCurrentHint(const String& hint) {
    const struct {
        const char* name;
        UIImageView* arrow;
    } arrows[] = {{"market", marketArrowImageView_.get()}, {"crossbreed", crossbreedArrowImageView_.get()}, {"rating", ratingArrowImageView_.get()}};
    if (gameHintView_) gameHintView_->setHidden(true);
    for (const auto& arrow : arrows)
        if (arrow.arrow) arrow.arrow->setHidden(true);
    const String first = getFirstComponentOfHint(hint);
    if (routesGame().isCurrentBoardHome()) {
        for (const auto& arrow : arrows) {
            if (first != arrow.name || !arrow.arrow) continue;
            if (gameHintView_) gameHintView_->setHidden(false);
            arrow.arrow->setHidden(false);
            TutorialHelper::service()->flashArrow(Ref<Object>(arrow.arrow), 10.5f);
            GameViewControllerBase::setCurrentHint(hint);
            hintSetTime_ = AppDelegateBase::absoluteTimeGetCurrent();
            return;
        }
    }
    // A hint for a visit or for nothing on the HUD is not kept.
    hintSetTime_ = 0;
    GameViewControllerBase::setCurrentHint(String(""));
}

void CreatureGameViewController::hideHint() {
    if (AppDelegateBase::absoluteTimeGetCurrent() - hintSetTime_ > 5.0 && removeFirstComponentOfHint(currentHint_).isEmpty())
        setCurrentHint(String(""));
}

bool CreatureGameViewController::isHintHidden() const { return !gameHintView_ || gameHintView_->isHidden(); }

// ---------------------------------------------------------------- gifts and the market

bool CreatureGameViewController::canUseGift(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && item->rewardType() == 14) return false;
    return GameViewControllerBase::canUseGift(itemId);
}

void CreatureGameViewController::giftingButtonTapped() {
    Ref<Dictionary> gifts = routesGame().giftItems();
    if (!cachedCanGiftNeighbor_ || !gifts || gifts->count() != 1) {
        GameViewControllerBase::giftingButtonTapped();
        return;
    }
    Ref<ItemBase> item = ItemBase::loadById(gifts->allKeys()->objectAtIndex(0).intValue());
    Ref<GiftRecipientViewController> recipient =
        cast<GiftRecipientViewController>(CallCenter::getInstanceOfViewController("GiftRecipientViewController"));
    if (!item || !recipient) return;
    recipient->setUpWithItemId(static_cast<int32_t>(item->id()), cachedForeignProfileInfo_ ? cachedForeignProfileInfo_->accountId() : 0,
                               String("GameViewController"), 2);
    recipient->setOnBackPageName(String("GameViewController"));
    PageSupport::switchTo("GiftRecipientViewController", 5);
}

void CreatureGameViewController::showCategory() {
    const Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (hasLoaded() && routesInTutorial() && tutorial->isMarketInSingleItemMode() && !tutorial->onlyCategory()) {
        goToMarketWithCategory(4, 0);
        Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
        const char* habitat = board && board->nextAvailableCitizenId() == 1 ? "tutorialHabitat1" : "tutorialHabitat2";
        if (Ref<ShopViewControllerBase> shop = cast<ShopViewControllerBase>(CallCenter::getInstanceOfViewController("ShopViewController")))
            shop->scrollToItemId(static_cast<int32_t>(routesConstant(habitat)));
        return;
    }
    if (routesInTutorial()) setCurrentHint(String("market;animal"));
    if (!hasLoaded()) return;
    SelectionHelper::instance().cancelMarketReplay();
    goToMarketWithCategory(0, 0);
}

void CreatureGameViewController::showShop() {
    PageSupport::switchTo("ShopViewController", 3);
    if (auto* shop = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController("ShopViewController").get())) {
        shop->setOnClosePageName(String("GameViewController"));
        shop->setOnCloseAnimation(4);
    }
}

// ---------------------------------------------------------------- quests of custom types

namespace {
constexpr int32_t kAnnouncedQuest = 1;
constexpr int32_t kCatalogueQuest = 8;
}  // namespace

void CreatureGameViewController::customQuestProgressUpdate(const Ref<Object>& record) {
    Ref<QuestTaskBase> task = cast<QuestTaskBase>(record);
    Ref<QuestBase> quest = task ? task->quest() : Ref<QuestBase>();
    if (!quest || quest->customType() != kCatalogueQuest) return;
    canCollectCatalogue_ = QuestManagerBase::instance().progressForTask(*task) >= task->value();
}

void CreatureGameViewController::customQuestStartedUpdate(const Ref<QuestBase>& quest) {
    if (quest && quest->customType() == kCatalogueQuest) routesRefreshCatalogueHeaderSoon();
}

void CreatureGameViewController::customQuestCompleteUpdate(const Ref<QuestBase>& quest) {
    if (!quest) return;
    if (quest->customType() == kAnnouncedQuest) {
        QuestCompletionNotice::queueForQuest(quest);
        return;
    }
    if (quest->customType() != kCatalogueQuest) return;
    canCollectCatalogue_ = false;
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) creatures->refreshContextualMenu();
    Ref<ItemBase> reward = quest->rewardItemId() != 0 ? ItemBase::loadById(quest->rewardItemId()) : Ref<ItemBase>();
    Value dialog;
    if (reward && reward->isAnimal() && ClassRegistry::hasClassNamed("CollectDragonDialogView"))
        dialog = ClassRegistry::classNamed("CollectDragonDialogView")->invokeClassMethod("dialogWithItem:", {Value(reward)});
    if (dialog.object()) performSelector(dialog.object(), "show");
    else QuestCompletionNotice::queueForQuest(quest);
    if (!quest->childIds() || quest->childIds()->count() == 0) routesRefreshCatalogueHeaderSoon();
}
