#include "vannic/lumora/GameScreen/GameViewController.h"

#include "vannic/framework/Shell/TutorialHelper.h"

#include <functional>
#include <string_view>

#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ItemScreens/ConstructableViewController.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/PerformanceTracker.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"

BEGIN_METHODS(GameViewController)
METHOD("eventHandler", &GameViewController::eventHandler)
METHOD("fertilizeBuilding:", &GameViewController::fertilizeBuilding)
METHOD("fertilizeContract:", &GameViewController::fertilizeContract)
METHOD("fertilizeCraft:", &GameViewController::fertilizeCraft)
METHOD("fertilizeTrade:", &GameViewController::fertilizeTrade)
METHOD("fertilizeMetamorphosisCave:", &GameViewController::fertilizeMetamorphosisCave)
METHOD("fertilizeHospital:", &GameViewController::fertilizeHospital)
METHOD("fertilizeArena:", &GameViewController::fertilizeArena)
METHOD("menuClickFoliageFertilizeRemoval:", &GameViewController::menuClickFoliageFertilizeRemoval)
METHOD("showFertilizeViewWithCell:", &GameViewController::showFertilizeViewWithCell)
METHOD("completeFertilizationForCell:", &GameViewController::completeFertilizationForCell)
METHOD("showRepowerViewWithCell:", &GameViewController::showRepowerViewWithCell)
METHOD("showGemTreeProgress:", &GameViewController::showGemTreeProgress)
METHOD("showBuildActionsIfNeeded:", &GameViewController::showBuildActionsIfNeeded)
METHOD("upgradeMenuSelected:", &GameViewController::upgradeMenuSelected)
METHOD("showItemUpgrade:", &GameViewController::showItemUpgrade)
METHOD("readyUpgradeAndMoveCell:", &GameViewController::readyUpgradeAndMoveCell)
METHOD("enterScreenShotMode", &GameViewController::enterScreenShotMode)
METHOD("exitScreenShotMode", &GameViewController::exitScreenShotMode)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", &GameViewController::showInfoMessage)
METHOD("fadeInfoMessage", &GameViewController::fadeInfoMessage)
METHOD("showStorage", &GameViewController::showStorage)
METHOD("showConstructableActionsIfNeeded:", &GameViewController::showConstructableActionsIfNeeded)
METHOD("handleAction:", &GameViewController::handleAction)
METHOD("isCollectionQuestEnabled", &GameViewController::isCollectionQuestEnabled)
METHOD("setPlacingItemFromStorage:", &GameViewController::setPlacingItemFromStorage)
METHOD("currentItemId", &GameViewController::currentItemId)
METHOD("setCurrentItemId:", &GameViewController::setCurrentItemId)
METHOD("sellCell:", &GameViewController::sellCell)
METHOD("confirmedSellCell:", &GameViewController::confirmedSellCell)
METHOD("showMarketFromPlowed", &GameViewController::showMarketFromPlowed)
METHOD("showCraftMarket", &GameViewController::showCraftMarket)
METHOD("startContract:", &GameViewController::startContract)
METHOD("showContractMarket", &GameViewController::showContractMarket)
METHOD("mode", &GameViewController::mode)
METHOD("setMode:", &GameViewController::setMode)
METHOD("selectExpansionMode", &GameViewController::selectExpansionMode)
METHOD("enterSelectExpansionMode", &GameViewController::enterSelectExpansionMode)
METHOD("exitSelectExpansionMode", &GameViewController::exitSelectExpansionMode)
METHOD("questManagerNotification:", &GameViewController::questManagerNotification)
METHOD("tryToShowQuestIllustrationDialogViewWithQuest:", &GameViewController::tryToShowQuestIllustrationDialogViewWithQuest)
METHOD("getCameraTarget", &GameViewController::cameraTargetBoxed)
METHOD("moveCameraToItem:", &GameViewController::moveCameraToItem)
METHOD("moveCameraToExpansion:", &GameViewController::moveCameraToExpansion)
METHOD("moveCameraToPosition:", &GameViewController::moveCameraToBoxedPosition)
METHOD("questIllustrationDialogUnderView", &GameViewController::questIllustrationDialogUnderView)
METHOD("enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:", &GameViewController::enterPlaceCitizenMode)
METHOD("exitPlaceCitizenMode", &GameViewController::exitPlaceCitizenMode)
METHOD("placeCitizenToCell:", &GameViewController::placeCitizenToCell)
METHOD("placingCitizen", &GameViewController::placingCitizen)
METHOD("placeCitizenMode", &GameViewController::placeCitizenMode)
METHOD("showNoRoostDialog", &GameViewController::showNoRoostDialog)
METHOD("selectAndSpeedUpEgg:", &GameViewController::selectAndSpeedUpEgg)
METHOD("selectAndViewEgg:", &GameViewController::selectAndViewEgg)
METHOD("updateNoticeButton", &GameViewController::updateNoticeButton)
METHOD("showYarrowbyButton:", &GameViewController::showYarrowbyButton)
METHOD("showPromotionMenu:", &GameViewController::showPromotionMenu)
METHOD("immediatelyHidePromotionMenu", &GameViewController::immediatelyHidePromotionMenu)
METHOD("inModeThatSupportsNotices:", &GameViewController::inModeThatSupportsNotices)
METHOD("getDynamicDialogView:", &GameViewController::getDynamicDialogView)
METHOD("gotoMyFarm", &GameViewController::gotoMyFarm)
METHOD("setPlowMode", &GameViewController::setPlowMode)
METHOD("selectCellAndFocus:", &GameViewController::selectCellAndFocus)
METHOD("firstAvailableFarm", &GameViewController::firstAvailableFarm)
METHOD("selectAvailableFarm", &GameViewController::selectAvailableFarm)
END_METHODS

namespace {
constexpr double kInfoMessageWidth = 200;
constexpr double kInfoMessageHeight = 65;

void redrawBoardForCamera() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) {
        board->refreshAllCells();
        board->refreshOnBoardExpansionsView();
    }
}
}  // namespace

void GameViewController::viewDidLoad() {
    GameScreenHud::viewDidLoad();
    eventHandler_ = make<GameInputEventHandler>();
    DialogManagerBase::instance().setDelegate(this);
    addPromotionViews();
    startObservingQuests();
    TutorialHelper::service()->gameViewControllerDidLoad();
}

void GameViewController::didJumpIntoPage() {
    GameScreenHud::didJumpIntoPage();
    if (eventHandler_) eventHandler_->addInputObservers();
    updateNoticeButton();
    showYarrowbyButton(true);
}

void GameViewController::didJumpOutOfPage() {
    if (eventHandler_) eventHandler_->removeInputObservers();
    GameScreenHud::didJumpOutOfPage();
}

void GameViewController::enterScreenShotMode() { redrawBoardForCamera(); }

void GameViewController::exitScreenShotMode() { redrawBoardForCamera(); }

bool GameViewController::isInScreenShotMode() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    UIViewController* current = root ? root->currentViewController() : nullptr;
    return current && String(current->className()) == "ScreenShotViewController";
}

void GameViewController::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    RunLoop::main().cancelPerforms(this);
    if (!infoMessageLabel_) {
        infoMessageLabel_ = make<UILabel>(Rect{0, 0, kInfoMessageWidth, kInfoMessageHeight});
        infoMessageLabel_->setBackgroundColor(make<UIColor>(1.0f, 1.0f, 1.0f, 0.9f));
        infoMessageLabel_->setTextAlignment(1);
        infoMessageLabel_->setNumberOfLines(0);
    }
    if (isViewLoaded() && infoMessageLabel_->superview() != view()) view()->addSubview(infoMessageLabel_.get());
    if (animateFrom == 0)
        infoMessageLabel_->setFrame(Rect{ScreenMetrics::orientedWidth() - (kInfoMessageWidth - 10), 55, kInfoMessageWidth, kInfoMessageHeight});
    else if (animateFrom == 1)
        infoMessageLabel_->setFrame(Rect{(ScreenMetrics::orientedWidth() - kInfoMessageWidth) / 2,
                                         (ScreenMetrics::orientedHeight() - kInfoMessageHeight) / 2 - 25, kInfoMessageWidth, kInfoMessageHeight});
    infoMessageLabel_->setText(text);
    infoMessageLabel_->setHidden(false);
    infoMessageLabel_->setAlpha(1);
    if (fadeOutIn > 0) RunLoop::main().perform(this, [this] { fadeInfoMessage(); }, fadeOutIn);
}

void GameViewController::fadeInfoMessage() {
    if (!infoMessageLabel_) return;
    UIView::beginAnimations("fadeInfoMessage", Value());
    UIView::setAnimationDuration(0.5);
    infoMessageLabel_->setAlpha(0);
    UIView::commitAnimations();
}


namespace {
// The action texts the game screen knows: a prefix and what it does with the rest.
struct KnownAction {
    std::string_view prefix;
    std::function<bool(std::string_view argument)> run;
};

int32_t actionNumber(std::string_view argument) { return String(argument).intValue(); }

const KnownAction kKnownActions[] = {
    {"showPortal",
     [](std::string_view) {
         Ref<CellBase> portal = CreatureBoardManager::instance().firstFinishedCellForItemSelector("isPortal");
         if (!portal) return false;
         CreatureBoardServices::instance().setSelectedCellWithCameraFocus(portal.get());
         return true;
     }},
    {"placeCreatureInRoost:", [](std::string_view id) { return storage_screens::placeEggInRoost(actionNumber(id)); }},
    {"placeOnBoard",
     [](std::string_view rest) {
         if (rest.empty() || rest.front() != ':') return false;
         const int32_t itemId = actionNumber(rest.substr(1));
         if (itemId < 1) return false;
         storage_screens::placeFromStorage(itemId);
         return true;
     }},
};
}  // namespace

void GameViewController::showStorage() {
    Ref<StashViewController> stash = cast<StashViewController>(CallCenter::getInstanceOfViewController("StashViewController"));
    if (stash) {
        stash->setOnBackPageName(String("MainMenuController"));
        stash->setOnBackAnimation(5);
        stash->setOnClosePageName(String("GameViewController"));
        stash->setOnCloseAnimation(17);
    }
    storage_screens::jump("StashViewController", 16);
}

bool GameViewController::showConstructableActionsIfNeeded(const Ref<Object>& object) {
    Ref<CellBase> cell = cast<CellBase>(object);
    if (!cell || !cell->isUnderConstruction()) return false;
    Ref<ConstructableViewController> screen =
        cast<ConstructableViewController>(CallCenter::getInstanceOfViewController("ConstructableViewController"));
    if (!screen) return false;
    screen->setupWithCell(cell.get(), String("GameViewController"), 10);
    storage_screens::jump("ConstructableViewController", 9);
    screen->refresh();
    return true;
}

void GameViewController::gotoMyFarm() {
    GameControllerBase& game = GameControllerBase::instance();
    game.resetAvatars();
    game.flushPendingStateChanges();
    GameContextBase& context = GameContextBase::instance();
    context.setBoardType(0);
    Ref<BoardBase> home = BoardBase::currentBoard();
    setMode(0);
    if (home) game.switchToNewBoard(home);
    Ref<PerformActionChangeEvent> event = make<PerformActionChangeEvent>();
    event->time = context.now();
    event->action = "gohome";
    context.addChangeEvent(*event);
    // Home again, the main context menu.
    setMode(0);
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&game)) creatures->showMainContextMenu();
}

void GameViewController::setPlowMode() {
    setMode(8);
    if (!TutorialHelper::service()->isUserInTutorial()) showInfoMessage(StringFormats::localizedString("S_BASE_SETUP_TILE"), 0, 3);
}

void GameViewController::selectCellAndFocus(const Ref<CellBase>& cell) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(String("GameViewController")), Value(13)});
    if (auto* creatures = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()))
        creatures->setSelectedCellWithCameraFocus(cell);
}

Ref<CellBase> GameViewController::firstAvailableFarm() const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return {};
    for (const Ref<CellBase>& cell : board->cells()) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isFactory() && cell->secondaryItemId() < 1) return cell;
    }
    return {};
}

void GameViewController::selectAvailableFarm() {
    if (Ref<CellBase> farm = firstAvailableFarm()) selectCellAndFocus(farm);
}

bool GameViewController::handleAction(const String& action) {
    const std::string_view text = action.view();
    for (const KnownAction& known : kKnownActions)
        if (text.substr(0, known.prefix.size()) == known.prefix) return known.run(text.substr(known.prefix.size()));
    return false;
}

void GameViewController::sendDevicePerfDataToServer() {
    GameContextBase& context = GameContextBase::instance();
    const PerformanceTracker& frames = GameControllerBase::instance().fpsTracker();
    Ref<DevicePerformanceStatsChangeEvent> event = make<DevicePerformanceStatsChangeEvent>();
    event->time = context.now();
    event->averageFrameRate = static_cast<int32_t>(frames.average());
    event->frameRateDeviation = static_cast<int32_t>(frames.standardDeviation());
    event->numberOfSamples = frames.sampleCount();
    const DriveScene* scene = DriveEngine::currentScene();
    const VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    event->zoomLevel = camera ? static_cast<int32_t>(camera->zoom()) : 0;
    context.addChangeEvent(*event);
}
