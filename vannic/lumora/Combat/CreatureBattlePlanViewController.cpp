#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(CreatureBattlePlanViewController)
METHOD("selectCitizen", &CreatureBattlePlanViewController::selectCitizen)
METHOD("infoButtonTapped:", &CreatureBattlePlanViewController::infoButtonTapped)
METHOD("backPressed", &CreatureBattlePlanViewController::backPressed)
METHOD("dismissed", &CreatureBattlePlanViewController::dismissed)
METHOD("enterCombat", &CreatureBattlePlanViewController::enterCombat)
END_METHODS


namespace {
BoardManager* boardManager() { return dynamic_cast<BoardManager*>(&BoardManagerBase::instance()); }
CreatureBoard* creatureBoard() { return dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get()); }
}  // namespace

CreatureBattlePlanViewController::CreatureBattlePlanViewController() : VannicViewController(kPageName, nullptr) {}

void CreatureBattlePlanViewController::refreshForItemId(int32_t itemId, int32_t x, int32_t z, const Vertex& point) {
    cellItemId_ = itemId;
    cellx_ = x;
    cellz_ = z;
    point_ = point;
}

Ref<CreatureCell> CreatureBattlePlanViewController::arenaCell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? cast<CreatureCell>(board->exactCellAtPoint(point_, cellItemId_)) : Ref<CreatureCell>();
}

void CreatureBattlePlanViewController::willJumpIntoPage() {
    VannicViewController::willJumpIntoPage();
    view();
    left_ = false;
    initTimer();
    displayBattlePlanView();
}

void CreatureBattlePlanViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    // A countdown left running would leave whatever page is up when it ends.
    clearTimer();
    if (creatureSelectListView_) creatureSelectListView_->stopCountdowns();
}

void CreatureBattlePlanViewController::displayBattlePlanView() {
    CreatureBoard* board = creatureBoard();
    if (board && board->isTournamentOn()) initializeTournamentData();
    else initializeNonTournamentData();
    initializeBattleCost();
    refreshCreatureSelectListView();
}

void CreatureBattlePlanViewController::initializeTournamentData() {
    if (tournamentViewContainer_) tournamentViewContainer_->setHidden(false);
    if (nonTournamentViewContainer_) nonTournamentViewContainer_->setHidden(true);
    if (CreatureBoard* board = creatureBoard()) board->updateTournament(false);
    populateTournamentLabels();
    populateTournamentPrizeImageAndLabel();
    updateTournamentProgressBar();
    initializeEnemyData();
}

void CreatureBattlePlanViewController::initializeNonTournamentData() {
    if (nonTournamentViewContainer_) nonTournamentViewContainer_->setHidden(false);
    if (tournamentViewContainer_) tournamentViewContainer_->setHidden(true);
    initializeEnemyData();
}

void CreatureBattlePlanViewController::initializeEnemyData() {
    BoardManager* manager = boardManager();
    Ref<CreatureCitizen> enemy = manager ? manager->getNextEnemy(cellItemId_) : Ref<CreatureCitizen>();
    Ref<Item> item = enemy ? cast<Item>(enemy->item()) : Ref<Item>();
    if (nameLabel_) nameLabel_->setText(enemy ? enemy->name() : String());
    if (levelLabel_) levelLabel_->setText(enemy ? format("%d", enemy->level()) : String());
    if (typeLabel_) typeLabel_->setText(item ? item->name() : String());
    if (rarityLabel_) {
        const auto* info = item ? item->creature().ptr<Dictionary>() : nullptr;
        const auto* stage = info ? info->objectForKey(format("stage%d", 1)).ptr<Dictionary>() : nullptr;
        rarityLabel_->setHidden(!stage);
        rarityLabel_->setText(stage ? stage->stringForKey("rarity") : String());
    }
    if (enemyDragonImageView_ && enemy)
        enemyDragonImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(enemy->getThumbNailImagePath()));
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {elementIcon1_, elementIcon2_, elementIcon3_, elementIcon4_})
        if (icon) icons->addObject(Value(icon));
    NoticeServices::instance().populateTraitViewSequence(icons, item ? item->typeImages() : Array::array());
}

void CreatureBattlePlanViewController::initializeBattleCost() {
    BoardManager* manager = boardManager();
    Ref<CreatureCell> cell = arenaCell();
    if (battleCostLabel_) battleCostLabel_->setText(format("%ld", static_cast<long>(manager && cell ? manager->arenaCost(cell.get()) : 0)));
}

void CreatureBattlePlanViewController::populateTournamentLabels() {
    setTimerLabel();
    CreatureBoard* board = creatureBoard();
    const long total = board ? board->totalTournamentRounds() : 0;
    if (tournamentGoalLabel_) tournamentGoalLabel_->setText(format(combat_screens::localized("S_ARENA_WIN_X_ROUNDS").c_str(), total));
    if (tournamentCurrentRoundLabel_)
        tournamentCurrentRoundLabel_->setText(
            format(combat_screens::localized("S_ARENA_ROUND_X_OUT_OF_ROUNDS_Y").c_str(), board ? board->getCurrentTournamentRoundIndex() + 1 : 1, total));
}

void CreatureBattlePlanViewController::populateTournamentPrizeImageAndLabel() {
    Ref<Item> prize = Item::loadById(combat_screens::constant("tournamentFinalPrizeItemId").intValue());
    if (tournamentPrizeLabel_) tournamentPrizeLabel_->setText(prize ? prize->name() : String());
    if (tournamentPrizeImageView_ && prize)
        tournamentPrizeImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(prize->getAdultImagePath()));
}

double CreatureBattlePlanViewController::tournamentFillWidth(int32_t roundIndex, int32_t totalRounds, double trackWidth, double scale) {
    if (totalRounds <= 0) return -1;
    const double fraction = static_cast<double>(roundIndex + 1) / totalRounds;
    if (fraction < 0 || fraction > 1) return -1;
    const double least = 7 * scale;
    const double width = fraction * trackWidth;
    return width > least ? width : least;
}

void CreatureBattlePlanViewController::updateTournamentProgressBar() {
    CreatureBoard* board = creatureBoard();
    if (!board || !tournamentProgressBarBG_ || !tournamentProgressBarFill_) return;
    const Rect track = tournamentProgressBarBG_->frame();
    const double width = tournamentFillWidth(board->getCurrentTournamentRoundIndex(), board->totalTournamentRounds(), track.size.width,
                                             ConfigManager::instance().C_SCALING_FACTOR());
    if (width < 0) return;
    tournamentProgressBarFill_->setFrame(Rect{{0, 0}, {width, track.size.height}});
}

void CreatureBattlePlanViewController::refreshCreatureSelectListView() {
    Ref<Item> item = Item::loadById(cellItemId_);
    creatureSelectListView_ = make<CreatureSelectListView>();
    creatureSelectListView_->initWithCellItem(item);
    creatureSelectListView_->setDelegate(this);
    creatureSelectListView_->setCitizenArray(combat_screens::sortedBoardCitizens());
    creatureSelectListView_->setRowSelection(-1);
    creatureSelectListView_->fillContainer(selectDragonListViewXibContainer_.get());
    creatureSelectListView_->refresh();
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
}

void CreatureBattlePlanViewController::initTimer() {
    if (timer_) return;
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [this] { setTimerLabel(); }, this);
}

void CreatureBattlePlanViewController::clearTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void CreatureBattlePlanViewController::setTimerLabel() {
    const int64_t end = combat_screens::constant("tournamentEndTime").longLongValue();
    const int64_t now = GameContextBase::instance().now();
    if (tournamentTimerLabel_)
        tournamentTimerLabel_->setText(
            format(combat_screens::localized("S_ARENA_ENDS_IN").c_str(), StringFormats::stringWithTimeFormat(std::max<int64_t>(0, end - now))));
    // Past the end as well as at it: a skipped second must still end the page, once.
    if (end > 0 && now >= end && !left_) {
        left_ = true;
        clearTimer();
        dismissed();
    }
}

Ref<CreatureCitizen> CreatureBattlePlanViewController::selectedCitizen() const {
    return creatureSelectListView_ ? creatureSelectListView_->currentSelectedCitizen() : Ref<CreatureCitizen>();
}

void CreatureBattlePlanViewController::selectCitizen() {
    BoardManager* manager = boardManager();
    Ref<CreatureCell> cell = arenaCell();
    Ref<CreatureCitizen> citizen = selectedCitizen();
    if (!manager || !cell || !citizen) return;
    Ref<CreatureCitizen> enemy = manager->getNextEnemy(cellItemId_);
    if (!manager->startArenaCooldown(cell.get(), citizen.get(), enemy.get())) return;
    auto combat = cast<CreatureCombatViewController>(CallCenter::getInstanceOfViewController(CreatureCombatViewController::kPageName));
    if (!combat) return;
    combat->setupWithCitizen(citizen.get(), cell.get());
    if (combat->model()) combat->model()->showBattleLayer();
    GameControllerBase::instance().addGameLoopWithTimedSelector(
        GameLoopTimerSelector::timerSelectorWithTarget(this, "enterCombat", 0, nullptr, 0));
}

void CreatureBattlePlanViewController::enterCombat() { PageSupport::switchTo(CreatureCombatViewController::kPageName, 2); }

void CreatureBattlePlanViewController::infoButtonTapped(Object*) {
    ShopItemInfoDialogView::showDetailsOfItem(Item::loadById(combat_screens::constant("tournamentFinalPrizeItemId").intValue()));
}

void CreatureBattlePlanViewController::backPressed() { dismissed(); }

void CreatureBattlePlanViewController::dismissed() {
    PageSupport::switchTo("GameViewController", 2);
    ContextMenu::menu().showMenu();
}

void CreatureBattlePlanViewController::didSelectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(true);
}

void CreatureBattlePlanViewController::didDeselectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
}
