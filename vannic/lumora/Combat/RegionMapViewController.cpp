#include "vannic/lumora/Combat/RegionMapViewController.h"

#include <algorithm>
#include <utility>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIEvent.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Market/StorePages.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/AnimalSelectDialogView.h"
#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"
#include "vannic/lumora/Combat/RegionMap.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/lumora/Tutorial/MiniTutorialManager.h"

BEGIN_METHODS(RegionMapViewController)
METHOD("goToEnergyStore", &RegionMapViewController::goToEnergyStore)
METHOD("goToCashStore", &RegionMapViewController::goToCashStore)
METHOD("goToFPStore", &RegionMapViewController::goToFPStore)
METHOD("goToFoodStore", &RegionMapViewController::goToFoodStore)
METHOD("helpButtonPressed", &RegionMapViewController::helpButtonPressed)
METHOD("dismissed", &RegionMapViewController::dismissed)
METHOD("updateResources", &RegionMapViewController::updateResources)
METHOD("showMiniTutorial", &RegionMapViewController::showMiniTutorial)
METHOD("enterCombatWithCitizen:", &RegionMapViewController::enterCombatWithCitizen)
METHOD("showStartBattleDialogWithLevel:", &RegionMapViewController::showStartBattleDialogWithLevel)
METHOD("setButtonsEnabled:", &RegionMapViewController::setButtonsEnabled)
METHOD("reopenLevelDialogOnEntry", &RegionMapViewController::reopenLevelDialogOnEntry)
END_METHODS
BEGIN_METHODS(InsufficientEnergyRefillDialogView)
METHOD("updateEnergy", &InsufficientEnergyRefillDialogView::updateEnergy)
METHOD("closeButtonClicked:", &InsufficientEnergyRefillDialogView::closeButtonClicked)
METHOD("acceptRefillButtonClicked:", &InsufficientEnergyRefillDialogView::acceptRefillButtonClicked)
END_METHODS

namespace {
constexpr const char* kMapMusic = "battle_map_music.m4a";
constexpr const char* kDoorTransition = "BattleTransitionDoor.json";
constexpr double kCombatDelay = 0.6;

Ref<UserInfo> mapPlayer() { return cast<UserInfo>(GameContextBase::instance().userInfo()); }
BoardManager* mapBoardManager() { return dynamic_cast<BoardManager*>(&BoardManagerBase::instance()); }

RegionMapViewController* regionMapPage() {
    return dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get());
}

String energyTimerText(const char* key) {
    Ref<UserInfo> user = mapPlayer();
    return format(combat_screens::localized(key).c_str(), combat_screens::constant("energyIncrement").intValue(),
                  RegionMapViewController::timerFromSeconds(user ? user->energyNextUpdateInSeconds() : 0));
}

void setMapTextIfChanged(UILabel* label, const String& text) {
    if (label && label->text() != text) label->setText(text);
}

Ref<GameLoopTimerSelector> everySecondOnTheLoop(Object* target, const char* selector) {
    Ref<GameLoopTimerSelector> timer = GameLoopTimerSelector::timerSelectorWithTarget(target, selector, 0, nullptr, 1.0);
    timer->letGoOfTarget();
    GameLoopTimerSelector::addToGameLoop(timer);
    return timer;
}

void stopLoopTimer(Ref<GameLoopTimerSelector>& timer) {
    if (!timer) return;
    GameLoopTimerSelector::removeFromGameLoop(timer);
    timer->setIsValid(false);
    timer = nullptr;
}
}  // namespace

// ---------------------------------------------------------------- page

RegionMapViewController::RegionMapViewController() : VannicViewController(kPageName, nullptr) {}

RegionMapViewController::~RegionMapViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
    stopLoopTimer(resourcesTimer_);
}

void RegionMapViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    // The bar shrinks from its right: its full frame is kept.
    if (energyBar_) energyBarFrame_ = energyBar_->frame();
}

namespace {
std::vector<RawTouch> rawTouches(const TouchSet& touches) {
    std::vector<RawTouch> raw;
    for (const Ref<UITouch>& touch : touches)
        raw.push_back(RawTouch{touch->locationInView(nullptr), touch->previousLocationInView(nullptr), touch->tapCount()});
    return raw;
}
}  // namespace

void RegionMapViewController::handleTouchesBegan(const TouchSet& touches, UIEvent*) {
    const std::vector<RawTouch> raw = rawTouches(touches);
    RawInputHandler::instance().touchesBegan(raw, raw);
}

void RegionMapViewController::handleTouchesMoved(const TouchSet& touches, UIEvent*) {
    const std::vector<RawTouch> raw = rawTouches(touches);
    RawInputHandler::instance().touchesMoved(raw, raw);
}

void RegionMapViewController::handleTouchesEnded(const TouchSet& touches, UIEvent*) {
    const std::vector<RawTouch> raw = rawTouches(touches);
    RawInputHandler::instance().touchesEnded(raw, raw);
}

String RegionMapViewController::timerFromSeconds(int seconds) {
    // No refill under way reads as none due.
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60, rest = seconds % 60;
    return format("%s%d:%s%d", seconds < 600 ? "0" : "", minutes, rest < 10 ? "0" : "", rest);
}

Ref<CellBase> RegionMapViewController::arenaCell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->exactCellAtPoint(point_, itemId_) : Ref<CellBase>();
}

void RegionMapViewController::setupWithCell(CellBase* cell) {
    if (cell) {
        point_ = cell->point();
        itemId_ = cell->itemPointer() ? static_cast<int32_t>(cell->itemPointer()->id()) : 0;
    }
    Ref<UserInfo> user = mapPlayer();
    currentLevelId_ = user ? user->currentMapLevel() : 0;
    currentRegionId_ = user ? user->currentRegionId() : 0;
    levelButtonsEnabled_ = true;
    destructMapOnExit_ = true;
    view();
    if (mapImage_) mapImage_->setHidden(true);
}

void RegionMapViewController::refresh() {
    Ref<UserInfo> user = mapPlayer();
    if (user) {
        currentLevelId_ = user->currentMapLevel();
        currentRegionId_ = user->currentRegionId();
    }
    int32_t shown = currentRegionId_;
    // The level's own region wins over the saved one, when it exists.
    if (Ref<Level> level = Level::loadById(currentLevelId_); level && level->regionId() != shown && RegionBase::loadById(level->regionId()))
        shown = level->regionId();
    if (!regionMap_) {
        regionMap_ = make<RegionMap>();
        regionMap_->initWithRegion(RegionBase::loadById(shown));
    }
    regionMap_->startLevelPulses();
    updateResources();
}

void RegionMapViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    NotificationCenter::defaultCenter().removeObserver(this, kStartBattleNotification);
    NotificationCenter::defaultCenter().addObserver(this, [this](const Notification& n) { beginBattle(n); }, kStartBattleNotification);
    setButtonsEnabled(true);
    stopLoopTimer(resourcesTimer_);
    resourcesTimer_ = everySecondOnTheLoop(this, "updateResources");
    if (regionMap_) regionMap_->showRegionLayer();
    if (destructMapOnExit_ && tutorialArrowImage_) {
        if (currentLevelId_ == 1) {
            showMiniTutorial();
            tutorialArrowImage_->setHidden(false);
            const Point at = regionMap_ ? regionMap_->firstLevelPosition() : Point{};
            const Rect frame = tutorialArrowImage_->frame();
            tutorialArrowImage_->setCenter(Point{at.x + frame.size.width, at.y});
            TutorialArrows::bounceAnimation(tutorialArrowImage_.get(), 0.1f, 1);
        } else {
            tutorialArrowImage_->setHidden(true);
        }
    }
    destructMapOnExit_ = true;
    if (std::exchange(reopenLevelDialog_, false)) showStartBattleDialogWithLevel(currentLevelId_);
    MusicController& music = MusicController::instance();
    if (music.playState() == 1) return;
    if (music.secondaryFilename() == kMapMusic) music.setPlayState(1);
    else music.playBGMusic(kMapMusic, -1);
}

void RegionMapViewController::reopenLevelDialogOnEntry() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (root && root->currentViewController() == this) showStartBattleDialogWithLevel(currentLevelId_);
    else reopenLevelDialog_ = true;
}

void RegionMapViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    MusicController::instance().setPlayState(0);
    if (destructMapOnExit_ && regionMap_) {
        regionMap_->hideRegionLayer();
        regionMap_->destructMap();
        regionMap_ = nullptr;
    }
}

void RegionMapViewController::didJumpOutOfPage() {
    NotificationCenter::defaultCenter().removeObserver(this);
    if (currentNodeButton_ && currentNodeButton_->layer()) currentNodeButton_->layer()->removeAllAnimations();
    stopLoopTimer(resourcesTimer_);
}

void RegionMapViewController::setButtonsEnabled(bool enabled) {
    for (UIButton* button : {energyButton_.get(), cashButton_.get(), favorButton_.get(), foodButton_.get(), closeButton_.get()})
        if (button) button->setEnabled(enabled);
    // The dialogs over the map leave its corner in view: a Close that cannot be used would show
    // half its title beside theirs.
    if (closeButton_) closeButton_->setHidden(!enabled);
    levelButtonsEnabled_ = enabled;
}

void RegionMapViewController::updateResources() {
    Ref<UserInfo> user = mapPlayer();
    if (!user) return;
    if (cashButton_) cashButton_->setTitle(StringFormats::stringWithAmount(user->displayCash()), UIControl::StateNormal);
    if (favorButton_) {
        const String favor = StringFormats::stringWithAmount(user->displayFavor());
        favorButton_->setTitle(favor, UIControl::StateNormal);
        favorButton_->setTitle(favor, UIControl::StateDisabled);
    }
    if (foodButton_) foodButton_->setTitle(StringFormats::stringWithAmount(user->food()), UIControl::StateNormal);
    // Reading the energy regenerates it, raising the displayed copy by what came back: nothing
    // else reads it while the map is open.
    user->energy();
    const long energy = static_cast<long>(user->displayEnergy()), most = static_cast<long>(user->maxEnergy());
    const String title = format("%ld/%ld", energy, most);
    if (energyButton_ && energyButton_->titleForState(UIControl::StateNormal) != title) {
        energyButton_->setTitle(title, UIControl::StateNormal);
        energyButton_->setTitle(title, UIControl::StateHighlighted);
        const double fraction = most < 1 ? 0 : static_cast<double>(std::min(energy, most)) / static_cast<double>(most);
        if (energyBar_) {
            Rect bar = energyBarFrame_;
            bar.size.width *= fraction;
            energyBar_->setFrame(bar);
        }
    }
    if (energy >= most) {
        setMapTextIfChanged(energyLabel_.get(), "");
        if (energyButton_) energyButton_->setEnabled(false);
        return;
    }
    setMapTextIfChanged(energyLabel_.get(), energyTimerText("S_ENERGY_PLIS_IN"));
    if (energyButton_ && !selectionView_) energyButton_->setEnabled(true);
}

void RegionMapViewController::levelIconTapped(int32_t levelId) { showStartBattleDialogWithLevel(levelId); }

void RegionMapViewController::showStartBattleDialogWithLevel(int32_t levelId) {
    if (!levelButtonsEnabled_) return;
    if (tutorialArrowImage_) tutorialArrowImage_->setHidden(true);
    selectionView_ = AnimalSelectDialogView::dialogWithCitizens(combat_screens::sortedBoardCitizens(), levelId);
    Ref<Level> level = Level::loadById(levelId);
    if (level && level->isMiniBossLevel()) {
        BoardManager* manager = mapBoardManager();
        Ref<CreatureCitizen> enemy = manager ? manager->enemyCitizenForLevelId(levelId) : Ref<CreatureCitizen>();
        selectionView_->showBossHeaderView(true, enemy ? CreatureCombatViewController::healthFraction(enemy.get()) : 1.0);
    } else {
        selectionView_->showBossHeaderView(false, 0);
    }
    selectionView_->showNoFade();
    setButtonsEnabled(false);
}

void RegionMapViewController::beginBattle(const Notification& notification) {
    Ref<CreatureCitizen> citizen = notification.object().as<CreatureCitizen>();
    Ref<CreatureCell> cell = cast<CreatureCell>(arenaCell());
    BoardManager* manager = mapBoardManager();
    if (!citizen || !manager) return;
    Ref<CreatureCitizen> enemy = manager->getEnemyForLevel(currentLevelId_, itemId_);
    if (!enemy || !manager->startArenaCooldown(cell.get(), citizen.get(), enemy.get())) {
        battleRefused(citizen.get());
        return;
    }
    Ref<RegionMapViewController> self(this);
    RunLoop::main().perform(this, [self, citizen] { self->goToCombatView(citizen.get()); }, kCombatDelay);
}

void RegionMapViewController::battleRefused(const CreatureCitizen* citizen) {
    // The level dialog stays open for another choice, with its buttons back.
    if (selectionView_) selectionView_->battleRefused();
    Ref<UserInfo> user = mapPlayer();
    if (user && user->energy() < combat_screens::constant("arenaEnergyCost").intValue()) {
        // The refill dialog names the battle's price.
        InsufficientEnergyRefillDialogView::view()->display();
        return;
    }
    // The campaign's fights cost no cash, so no purchase check refuses them: what is left is
    // a creature that may not fight yet, or a level or arena without its enemy.
    const String why = citizen && !citizen->canBattleInArena()
                           ? format(combat_screens::localized("S_ARENA_STILL_NOT_READY").c_str(), citizen->name())
                           : combat_screens::localized("S_BATTLE_CANNOT_START");
    if (Ref<MessageDialogView> message = MessageDialogView::viewWithFailureMessage(why)) message->display();
}

void RegionMapViewController::levelDialogClosed(AnimalSelectDialogView* dialog) {
    setButtonsEnabled(true);
    if (selectionView_.get() == dialog) selectionView_ = nullptr;
}

void RegionMapViewController::enterCombatWithCitizen(Object* citizen) { goToCombatView(dynamic_cast<CreatureCitizen*>(citizen)); }

void RegionMapViewController::goToCombatView(CreatureCitizen* citizen) {
    Ref<CreatureCell> cell = cast<CreatureCell>(arenaCell());
    BoardManager* manager = mapBoardManager();
    Ref<CreatureCitizen> enemy = manager ? manager->getEnemyForLevel(currentLevelId_, itemId_) : Ref<CreatureCitizen>();
    auto* combat = dynamic_cast<CreatureCombatViewController*>(
        CallCenter::getInstanceOfViewController(CreatureCombatViewController::kPageName).get());
    if (!combat || !citizen || !enemy) return;
    combat->setupWithCitizen(citizen, enemy.get(), cell.get());
    if (auto* model = dynamic_cast<CombatModel*>(combat->model())) model->updateLevelId(currentLevelId_);
    combat->setOnClosePageName(kPageName);
    PageSupport::switchTo(CreatureCombatViewController::kPageName, 2);
    if (selectionView_) selectionView_->dismissed(nullptr);
    selectionView_ = nullptr;
}

void RegionMapViewController::goToEnergyStore() {
    setButtonsEnabled(false);
    InsufficientEnergyRefillDialogView::view()->display();
}

void RegionMapViewController::goToCashStore() {
    destructMapOnExit_ = false;
    if (!StorePages::openCoins(kPageName)) destructMapOnExit_ = true;
}

void RegionMapViewController::goToFPStore() {
    destructMapOnExit_ = false;
    if (!StorePages::openPremium(kPageName)) destructMapOnExit_ = true;
}

void RegionMapViewController::goToFoodStore() {
    destructMapOnExit_ = false;
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "goToFoodStore", {});
    if (auto* store = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController("ExpressStoreViewController").get()))
        store->setOnClosePageName(kPageName);
}

void RegionMapViewController::helpButtonPressed() { showMiniTutorial(); }

void RegionMapViewController::showMiniTutorial() {
    if (ViewUtilOverlays::showingOverlay()) {
        Ref<RegionMapViewController> self(this);
        RunLoop::main().perform(this, [self] { self->showMiniTutorial(); }, 0.2);
        return;
    }
    Ref<CellBase> cell = arenaCell();
    if (!cell) return;
    Ref<BattleMiniTutorialDialogView> tutorial = make<BattleMiniTutorialDialogView>();
    if (tutorial->initWithCell(cell)) ViewUtilOverlays::showOverlay(tutorial.get());
}

void RegionMapViewController::dismissed() {
    if (selectionView_) selectionView_->dismissed(nullptr);
    selectionView_ = nullptr;
    SoundEffect::playForAction("battleGroundDoor");
    const Vertex point = point_;
    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->initWithJsonFileName(kDoorTransition);
    doors->showWithTransitionBlock([point] {
        PageSupport::switchTo("GameViewController", 17);
        GameControllerBase& controller = GameControllerBase::instance();
        controller.switchToNewBoard(BoardBase::currentBoard(), true);
        DriveScene::instance().focusCameraOnPoint(point);
    });
}

// ---------------------------------------------------------------- energy refill

InsufficientEnergyRefillDialogView::~InsufficientEnergyRefillDialogView() { removeTimer(); }

Ref<InsufficientEnergyRefillDialogView> InsufficientEnergyRefillDialogView::view() {
    Ref<InsufficientEnergyRefillDialogView> dialog = make<InsufficientEnergyRefillDialogView>();
    dialog->init();
    return dialog;
}

long InsufficientEnergyRefillDialogView::refillPrice(long maxEnergy, long energy, long unitCost) { return (maxEnergy - energy) * unitCost; }

void InsufficientEnergyRefillDialogView::init() {
    XibDialogView::init();
    Ref<UserInfo> user = mapPlayer();
    Ref<Item> unit = Item::loadById(combat_screens::constant("energyPurchaseItemId").intValue());
    const long cost = unit ? static_cast<long>(unit->favorCost()) : 0;
    const long most = user ? static_cast<long>(user->maxEnergy()) : 0, energy = user ? static_cast<long>(user->energy()) : 0;
    missingEnergy_ = most - energy;
    if (energyCostLabel_)
        energyCostLabel_->setText(format(combat_screens::localized("S_ENERGY_COST").c_str(), combat_screens::constant("arenaEnergyCost").intValue()));
    if (energyTimerLabel_) energyTimerLabel_->setText("");
    if (energyCountLabel_) energyCountLabel_->setText(format(combat_screens::localized("S_ENERGY_BUY_FOR").c_str(), missingEnergy_));
    if (energyAmountLabel_) energyAmountLabel_->setText(format("%ld", refillPrice(most, energy, cost)));
    if (refillButton_)
        ViewArrangement::centerAroundButtonWithView(*refillButton_, currencyIconImageView_.get(), energyCountLabel_.get(), energyAmountLabel_.get(), 4);
    timer_ = everySecondOnTheLoop(this, "updateEnergy");
}

void InsufficientEnergyRefillDialogView::updateEnergy() {
    Ref<UserInfo> user = mapPlayer();
    const bool below = user && user->displayEnergy() < user->maxEnergy();
    setMapTextIfChanged(energyTimerLabel_.get(), below ? energyTimerText("S_ENERGY_RECHARGES_OVER_TIME") : String(""));
    for (UIView* v : {static_cast<UIView*>(energyCountLabel_.get()), static_cast<UIView*>(currencyIconImageView_.get()),
                      static_cast<UIView*>(energyAmountLabel_.get()), static_cast<UIView*>(refillButton_.get())})
        if (v) v->setHidden(!below);
}

void InsufficientEnergyRefillDialogView::removeTimer() { stopLoopTimer(timer_); }

void InsufficientEnergyRefillDialogView::closeButtonClicked(Object*) {
    removeTimer();
    if (RegionMapViewController* page = regionMapPage()) page->setButtonsEnabled(true);
    dismissDialogView();
}

void InsufficientEnergyRefillDialogView::acceptRefillButtonClicked(Object* sender) {
    removeTimer();
    if (RegionMapViewController* page = regionMapPage()) page->setButtonsEnabled(true);
    Ref<UserInfo> user = mapPlayer();
    if (auto* market = dynamic_cast<MarketViewControllerBase*>(CallCenter::getInstanceOfViewController("MarketViewController").get()); market && user)
        market->buyItem(combat_screens::constant("energyPurchaseItemId").intValue(), user->maxEnergy() - user->energy());
    dismissed(sender);
}

void InsufficientEnergyRefillDialogView::dismissDialogView() {
    removeTimer();
    XibDialogView::dismissDialogView();
}
