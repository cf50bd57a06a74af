// The game screen's page life cycle, its timed work and the debug frame-rate and build labels.

#include "vannic/framework/GameScreen/GameViewControllerBase.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

BEGIN_METHODS(GameViewControllerBase)
METHOD("eventHandler", &GameViewControllerBase::eventHandler)
METHOD("addInputObservers", &GameViewControllerBase::addInputObservers)
METHOD("removeInputObservers", &GameViewControllerBase::removeInputObservers)
METHOD("cleanupOutlets", &GameViewControllerBase::cleanupOutlets)
METHOD("updateOrientation", &GameViewControllerBase::updateOrientation)
METHOD("hasLoaded", &GameViewControllerBase::hasLoaded)
METHOD("showMainMenu", &GameViewControllerBase::showMainMenu)
METHOD("messageWidth", &GameViewControllerBase::messageWidth)
METHOD("messageHeight", &GameViewControllerBase::messageHeight)
METHOD("updateDetailsView", &GameViewControllerBase::updateDetailsView)
METHOD("shouldUpdateItemDetailsView", &GameViewControllerBase::shouldUpdateItemDetailsView)
METHOD("shouldUpdateItemModifyView", &GameViewControllerBase::shouldUpdateItemModifyView)
METHOD("refreshHeader", &GameViewControllerBase::refreshHeader)
METHOD("updatePolyCount", &GameViewControllerBase::updatePolyCount)
METHOD("updateFPS:", &GameViewControllerBase::updateFPS)
METHOD("resetFpsInfo", &GameViewControllerBase::resetFpsInfo)
METHOD("sendDevicePerfDataToServer", &GameViewControllerBase::sendDevicePerfDataToServer)
METHOD("gameDataDidUpdate:", &GameViewControllerBase::gameDataDidUpdate)
METHOD("mode", &GameViewControllerBase::mode)
METHOD("setMode:", &GameViewControllerBase::setMode)
METHOD("resetMode", &GameViewControllerBase::resetMode)
METHOD("setNoneMode", &GameViewControllerBase::setNoneMode)
METHOD("setSellMode", &GameViewControllerBase::setSellMode)
METHOD("setRotateMode", &GameViewControllerBase::setRotateMode)
METHOD("setHarvestMode", &GameViewControllerBase::setHarvestMode)
METHOD("setPlowMode", &GameViewControllerBase::setPlowMode)
METHOD("setMoveMode", &GameViewControllerBase::setMoveMode)
METHOD("setFertilizeMode", &GameViewControllerBase::setFertilizeMode)
METHOD("editButtonTapped", &GameViewControllerBase::editButtonTapped)
METHOD("setMarketMode", &GameViewControllerBase::setMarketMode)
METHOD("setPlantMode", &GameViewControllerBase::setPlantMode)
METHOD("handleExitMarketMode:", &GameViewControllerBase::handleExitMarketMode)
METHOD("showMarketFromPlowed", &GameViewControllerBase::showMarketFromPlowed)
METHOD("showContractMarket", &GameViewControllerBase::showContractMarket)
METHOD("showCraftMarket", &GameViewControllerBase::showCraftMarket)
METHOD("useGameModeFertilize", &GameViewControllerBase::useGameModeFertilize)
METHOD("currentItemId", &GameViewControllerBase::currentItemId)
METHOD("setCurrentItemId:", &GameViewControllerBase::setCurrentItemId)
METHOD("movingItem", &GameViewControllerBase::movingItem)
METHOD("setMovingItem:", &GameViewControllerBase::setMovingItem)
METHOD("marketTabMode", &GameViewControllerBase::marketTabMode)
METHOD("setMarketTabMode", &GameViewControllerBase::setMarketTabMode)
METHOD("refreshMarketTabMode", &GameViewControllerBase::refreshMarketTabMode)
METHOD("hideMarketTabMode", &GameViewControllerBase::hideMarketTabMode)
METHOD("refreshMarketTabView", &GameViewControllerBase::refreshMarketTabView)
METHOD("updateMarketTabView", &GameViewControllerBase::updateMarketTabView)
METHOD("marketViewDidClose", &GameViewControllerBase::marketViewDidClose)
METHOD("showMarket", &GameViewControllerBase::showMarket)
METHOD("showStorage", &GameViewControllerBase::showStorage)
METHOD("showPlowMode", &GameViewControllerBase::showPlowMode)
METHOD("showHarvestMode", &GameViewControllerBase::showHarvestMode)
METHOD("showSellMode", &GameViewControllerBase::showSellMode)
METHOD("showRotateMode", &GameViewControllerBase::showRotateMode)
METHOD("showMoveMode", &GameViewControllerBase::showMoveMode)
METHOD("showStorageMode", &GameViewControllerBase::showStorageMode)
METHOD("hideToolLabel:finished:context:", &GameViewControllerBase::hideToolLabelAnimated)
METHOD("placingCitizen", &GameViewControllerBase::placingCitizen)
METHOD("selectExpansionMode", &GameViewControllerBase::selectExpansionMode)
METHOD("placingGroundTile", &GameViewControllerBase::placingGroundTile)
METHOD("placingWallItems", &GameViewControllerBase::placingWallItems)
METHOD("isFightInProgress", &GameViewControllerBase::isFightInProgress)
METHOD("disableUserInteraction", &GameViewControllerBase::disableUserInteraction)
METHOD("toolsOffset", &GameViewControllerBase::toolsOffset)
METHOD("toggleToolMenu", &GameViewControllerBase::toggleToolMenu)
METHOD("showToolMenu", &GameViewControllerBase::showToolMenu)
METHOD("hideToolMenu", &GameViewControllerBase::hideToolMenu)
METHOD("showLeftArrow", &GameViewControllerBase::showLeftArrow)
METHOD("showRightArrow", &GameViewControllerBase::showRightArrow)
METHOD("setCustomToolMode", &GameViewControllerBase::setCustomToolMode)
METHOD("showActionModeMenu:", &GameViewControllerBase::showActionModeMenu)
METHOD("hideActionModeMenu", &GameViewControllerBase::hideActionModeMenu)
METHOD("showMarketItemButton", &GameViewControllerBase::showMarketItemButton)
METHOD("showMarketMenu", &GameViewControllerBase::showMarketMenu)
METHOD("hideMarketItemButton", &GameViewControllerBase::hideMarketItemButton)
METHOD("hideMarketMenu", &GameViewControllerBase::hideMarketMenu)
METHOD("showEditMenuButton", &GameViewControllerBase::showEditMenuButton)
METHOD("showEditMenu", &GameViewControllerBase::showEditMenu)
METHOD("hideEditMenu", &GameViewControllerBase::hideEditMenu)
METHOD("showMainMenuButton", &GameViewControllerBase::showMainMenuButton)
METHOD("hideMainMenuButton", &GameViewControllerBase::hideMainMenuButton)
METHOD("showFriendMenu", &GameViewControllerBase::showFriendMenu)
METHOD("showProfileComments", &GameViewControllerBase::showProfileComments)
METHOD("happinessButtonClicked:", &GameViewControllerBase::happinessButtonClicked)
METHOD("showCategory", &GameViewControllerBase::showCategory)
METHOD("setVisitorHomeArrowHidden:", &GameViewControllerBase::setVisitorHomeArrowHidden)
METHOD("setMeterArrowHidden:", &GameViewControllerBase::setMeterArrowHidden)
METHOD("setPopulationGlowHidden:", &GameViewControllerBase::setPopulationGlowHidden)
METHOD("setHappinessGlowHidden:", &GameViewControllerBase::setHappinessGlowHidden)
METHOD("updateKarmaBar", static_cast<void (GameViewControllerBase::*)()>(&GameViewControllerBase::updateKarmaBar))
METHOD("updateKarmaBar:", static_cast<void (GameViewControllerBase::*)(int64_t)>(&GameViewControllerBase::updateKarmaBar))
METHOD("karmaBarViewWidth:", &GameViewControllerBase::karmaBarViewWidth)
METHOD("updateWateringLabel", static_cast<void (GameViewControllerBase::*)()>(&GameViewControllerBase::updateWateringLabel))
METHOD("updateWateringLabel:", static_cast<void (GameViewControllerBase::*)(int64_t)>(&GameViewControllerBase::updateWateringLabel))
METHOD("showNavigationView", &GameViewControllerBase::showNavigationView)
METHOD("hideNavigationView", &GameViewControllerBase::hideNavigationView)
METHOD("showTutorialQuestArrow", &GameViewControllerBase::showTutorialQuestArrow)
METHOD("hideTutorialQuestArrow", &GameViewControllerBase::hideTutorialQuestArrow)
METHOD("hideTutorial", &GameViewControllerBase::hideTutorial)
METHOD("showTutorial", &GameViewControllerBase::showTutorial)
METHOD("displayState", &GameViewControllerBase::displayState)
METHOD("setDisplayState:", &GameViewControllerBase::setDisplayState)
METHOD("displayStateShowHome", &GameViewControllerBase::displayStateShowHome)
METHOD("displayStateHideHome", &GameViewControllerBase::displayStateHideHome)
METHOD("displayStateShowFriendMenu", &GameViewControllerBase::displayStateShowFriendMenu)
METHOD("displayStateHideFriendMenu", &GameViewControllerBase::displayStateHideFriendMenu)
METHOD("displayStateShowCamera", &GameViewControllerBase::displayStateShowCamera)
METHOD("displayStateHideCamera", &GameViewControllerBase::displayStateHideCamera)
METHOD("displayStateHideNotice", &GameViewControllerBase::displayStateHideNotice)
METHOD("displayStateShowGiftsView", &GameViewControllerBase::displayStateShowGiftsView)
METHOD("displayStateHideGiftsView", &GameViewControllerBase::displayStateHideGiftsView)
METHOD("displayStateShowStorageItemButton", &GameViewControllerBase::displayStateShowStorageItemButton)
METHOD("displayStateHideStorageItemButton", &GameViewControllerBase::displayStateHideStorageItemButton)
METHOD("displayStateShowMarketItemButton", &GameViewControllerBase::displayStateShowMarketItemButton)
METHOD("displayStateHideMarketItemButton", &GameViewControllerBase::displayStateHideMarketItemButton)
METHOD("exitEditMode", &GameViewControllerBase::exitEditMode)
METHOD("exitEditModeIfAllowed", &GameViewControllerBase::exitEditModeIfAllowed)
METHOD("showAllMarketTabs", &GameViewControllerBase::showAllMarketTabs)
METHOD("hideAllMarketTabs", &GameViewControllerBase::hideAllMarketTabs)
METHOD("minimizeMarketTabs", &GameViewControllerBase::minimizeMarketTabs)
METHOD("marketTabVisible", &GameViewControllerBase::marketTabVisible)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", static_cast<void (GameViewControllerBase::*)(const String&, int32_t, int32_t)>(&GameViewControllerBase::showInfoMessage))
METHOD("fadeInfoMessage", &GameViewControllerBase::fadeInfoMessage)
METHOD("updateNoticeButton", &GameViewControllerBase::updateNoticeButton)
METHOD("showYarrowbyButton:", &GameViewControllerBase::showYarrowbyButton)
METHOD("showPromotionMenu:", &GameViewControllerBase::showPromotionMenu)
METHOD("immediatelyHidePromotionMenu", &GameViewControllerBase::immediatelyHidePromotionMenu)
METHOD("showSocialButton", &GameViewControllerBase::showSocialButton)
METHOD("hideSocialButton", &GameViewControllerBase::hideSocialButton)
METHOD("showQuestView:", &GameViewControllerBase::showQuestView)
METHOD("questManagerNotification:", &GameViewControllerBase::questManagerNotification)
METHOD("tryToShowQuestIllustrationDialogViewWithQuest:", &GameViewControllerBase::tryToShowQuestIllustrationDialogViewWithQuest)
METHOD("questIllustrationDialogUnderView", &GameViewControllerBase::questIllustrationDialogUnderView)
METHOD("getCameraTarget", &GameViewControllerBase::cameraTargetBoxed)
METHOD("moveCameraToItem:", &GameViewControllerBase::moveCameraToItem)
METHOD("moveCameraToExpansion:", &GameViewControllerBase::moveCameraToExpansion)
METHOD("moveCameraToPosition:", &GameViewControllerBase::moveCameraToBoxedPosition)
METHOD("canMoveCamera", &GameViewControllerBase::canMoveCamera)
METHOD("stopDrawing", &GameViewControllerBase::stopDrawing)
METHOD("startDrawing", &GameViewControllerBase::startDrawing)
METHOD("cameraButtonPressed", &GameViewControllerBase::cameraButtonPressed)
METHOD("enterScreenShotMode", &GameViewControllerBase::enterScreenShotMode)
METHOD("exitScreenShotMode", &GameViewControllerBase::exitScreenShotMode)
METHOD("confirmedSellCell:", &GameViewControllerBase::confirmedSellCell)
METHOD("placeItemInWorldWithGameMode:", &GameViewControllerBase::placeItemInWorldWithGameMode)
METHOD("placeItemInWorldWithGameMode:info:", &GameViewControllerBase::placeItemInWorldWithGameModeInfo)
METHOD("placeItemInWorldWithGameMode:atPoint:", &GameViewControllerBase::placeItemAtBoxedPointNoInfo)
METHOD("placeItemInWorldWithGameMode:atPoint:info:", &GameViewControllerBase::placeItemAtBoxedPoint)
METHOD("placeItemInWorldWithGameMode:nearPoint:", &GameViewControllerBase::placeItemNearBoxedPoint)
METHOD("recommendedNearPoint:", &GameViewControllerBase::recommendedNearBoxedPoint)
METHOD("rotateCell:", static_cast<void (GameViewControllerBase::*)(CellBase*)>(&GameViewControllerBase::rotateCell))
METHOD("rotateCell:generateEvent:", static_cast<void (GameViewControllerBase::*)(CellBase*, bool)>(&GameViewControllerBase::rotateCell))
METHOD("storeCell:", &GameViewControllerBase::storeCell)
METHOD("sellCell:", &GameViewControllerBase::sellCell)
METHOD("gotoFriendsBoardWithId:", &GameViewControllerBase::gotoFriendsBoardWithId)
METHOD("inMovingEditingMode", &GameViewControllerBase::inMovingEditingMode)
METHOD("shouldShowCellStatus", &GameViewControllerBase::shouldShowCellStatus)
METHOD("shouldShowCellParticle", &GameViewControllerBase::shouldShowCellParticle)
METHOD("shouldShowCellStatusParticle", &GameViewControllerBase::shouldShowCellStatusParticle)
METHOD("showExpansionArrows", &GameViewControllerBase::showExpansionArrows)
METHOD("shouldFadePrimitivesForCell:", &GameViewControllerBase::shouldFadePrimitivesForCell)
METHOD("confirmMoveAtCell:", &GameViewControllerBase::confirmMoveAtCell)
METHOD("cancelMove", &GameViewControllerBase::cancelMove)
METHOD("exitMoveMode", &GameViewControllerBase::exitMoveMode)
METHOD("showConstructableActionsIfNeeded:", &GameViewControllerBase::showConstructableActionsIfNeeded)
METHOD("addExpansion:", &GameViewControllerBase::addExpansion)
METHOD("showBlockExpansionQuestView:", &GameViewControllerBase::showBlockExpansionQuestView)
METHOD("shouldShowExpansionDialogView:", &GameViewControllerBase::shouldShowExpansionDialogView)
METHOD("shouldAddLandBlockExpansionWithNoDialog:", &GameViewControllerBase::shouldAddLandBlockExpansionWithNoDialog)
METHOD("showOnBoardBlockExpansionCompleteDialog:", &GameViewControllerBase::showOnBoardBlockExpansionCompleteDialog)
declareHudMethods(b);
END_METHODS

namespace {
constexpr double kDetailsRefreshSeconds = 0.5;
constexpr double kOverlayRefreshSeconds = 0.1;

std::string& vmStatisticsPath() {
    static std::string path = "/proc/meminfo";
    return path;
}

// The build kind is the process's: decided once.
const String& buildKind() {
    static const String kind = ConfigManager::instance().C_ARTIST_BUILD() ? String("A") : String("E");
    return kind;
}

// An overlay that refreshes itself while shown, when the last refresh is old enough.
void refreshOverlayOlderThan(const char* className, double seconds, bool onlyWhileShowing) {
    if (!ClassRegistry::hasClassNamed(className)) return;
    Ref<Object> overlay = sharedInstanceOfClassNamed(className);
    if (!overlay) return;
    if (onlyWhileShowing && !performSelector(overlay.get(), "showing").boolValue()) return;
    if (performSelector(overlay.get(), "timeSinceLastUpdate").doubleValue() >= seconds) performSelector(overlay.get(), "refresh");
}

AppConstantsBase* appConstants() { return dynamic_cast<AppConstantsBase*>(GameContextBase::instance().appConstants().get()); }
}  // namespace

GameViewControllerBase::GameViewControllerBase(const String& nibName) : VannicViewController(nibName, Ref<Bundle>()) {}

GameViewControllerBase::~GameViewControllerBase() {
    // Straight to the centre: asking for the manager here could make a new one (and its
    // game controller) while the process winds down.
    if (observingQuests_) NotificationCenter::defaultCenter().removeObserver(this);
}

void GameViewControllerBase::viewDidLoad() {
    if (toolLabel_) toolLabel_->setAlpha(0);
    oldCashValue_ = oldFavorValue_ = oldExperienceValue_ = oldHappinessValue_ = oldPopulationValue_ = -1;
    cachedGroupMembers_ = {};
    cachedForeignProfileInfo_ = {};
    if (framesPerSecLabel_) framesPerSecLabel_->setText(String(""));
    marketTabMode_ = movingItem_ = placingCitizen_ = selectExpansionMode_ = false;
    setMode(0);
    const Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) tutorial->updateTutorialUI();
    if (ViewUtil::isTablet()) {
        setupiPadMessageViews();
    } else {
        // A phone has room for one external quest button.
        questExternal2Button_ = questExternal3Button_ = questExternal4Button_ = {};
        questExternal2ArrowImageView_ = questExternal3ArrowImageView_ = questExternal4ArrowImageView_ = {};
    }
    resetFpsInfo();
    VannicViewController::viewDidLoad();
    // The promotion views come with their own layout files; they join the page's views here.
    addPromotionViews();
    const bool onSale = StoreServices::instance().hasProductsOnSale();
    const bool showSale = onSale && !tutorial->isUserInTutorial();
    if (favorSaleImageView_) favorSaleImageView_->setHidden(!showSale);
    if (favorSaleImageContainer_) favorSaleImageContainer_->setHidden(!showSale);
    GameContextBase& context = GameContextBase::instance();
    if (context.isCurrentBoardForeign() || context.isCurrentBoardRival()) setDisplayState(1);
    else if (context.isCurrentBoardHome()) setDisplayState(0);
    else if (context.isCurrentBoardRpgArea()) setDisplayState(7);
    GameControllerBase& game = GameControllerBase::instance();
    for (const char* key : {"userInfo", "availableGameApps", "ads"}) game.registerPostGameDataUpdateDelegate(key, Ref<Object>(this));
    if (tutorial->isUserInTutorial()) tutorial->gameViewControllerDidLoad();
    startObservingQuests();
    initRewardPositions();
    if (AppConstantsBase* constants = appConstants()) {
        PerformanceController& performance = PerformanceController::instance();
        performance.setFrameRateFloor(constants->performanceControllerFloor());
        performance.setFrameRateCeiling(constants->performanceControllerCeiling());
    }
    const ClassInfo* handler = ClassRegistry::classNamed("GameInputEventHandler");
    eventHandler_ = handler ? cast<GameInputEventHandlerBase>(handler->createInstance()) : Ref<GameInputEventHandlerBase>();
    view()->setAccessibilityLabel(String("Game View"));
    if (cashButton_) cashButton_->setAccessibilityLabel(String("Cash Button"));
}

void GameViewControllerBase::setupiPadMessageViews() {
    if (tutorialView_) tutorialView_->setFrame(makeRect(tutorialView_->frame().origin.x, tutorialView_->frame().origin.y, 336, 115));
    if (tutorialLabel_) {
        tutorialLabel_->setFrame(makeRect(tutorialLabel_->frame().origin.x, tutorialLabel_->frame().origin.y, 244, 94));
        if (tutorialLabel_->font()) tutorialLabel_->setFont(tutorialLabel_->font()->fontWithSize(20));
    }
    if (infoMessageLabel_) {
        if (infoMessageLabel_->font()) infoMessageLabel_->setFont(infoMessageLabel_->font()->fontWithSize(16));
        infoMessageLabel_->setFrame(makeRect(15, 10, 275, 58));
    }
}

void GameViewControllerBase::startObservingQuests() {
    if (observingQuests_) return;
    QuestManagerBase& quests = QuestManagerBase::instance();
    quests.addObserver(this);
    observingQuests_ = true;
    // What the manager held back until a screen could queue its dialogs comes now.
    quests.setBlockNotifications(false);
}

void GameViewControllerBase::didJumpIntoPage() {
    if (promotionButtonView_) {
        promotionButtonView_->setAlpha(1);
        promotionButtonView_->setTransform(AffineTransform::identity());
    }
    VannicViewController::didJumpIntoPage();
    addInputObservers();
    LOG_DIAG("game screen: mode %d, display state %d", mode_, displayState_);
}

void GameViewControllerBase::didJumpOutOfPage() {
    VannicViewController::didJumpOutOfPage();
    removeInputObservers();
}

void GameViewControllerBase::addInputObservers() {
    if (eventHandler_) eventHandler_->addInputObservers();
}

void GameViewControllerBase::removeInputObservers() {
    if (eventHandler_) eventHandler_->removeInputObservers();
}

namespace {
template <class T>
void clearIfOutlet(T& field) {
    if constexpr (requires { field.get(); }) {
        using Pointee = std::remove_pointer_t<decltype(field.get())>;
        if constexpr (std::is_base_of_v<UIView, Pointee>) field = {};
    }
}
}  // namespace

void GameViewControllerBase::cleanupOutlets() {
    Ref<UIView> keep = queueProgressBar_;
#define GAME_SCREEN_CLEAR_OUTLET(type, name, setter, ...) clearIfOutlet(name##_);
    GAME_VIEW_CONTROLLER_BASE_FIELDS(GAME_SCREEN_CLEAR_OUTLET)
#undef GAME_SCREEN_CLEAR_OUTLET
    queueProgressBar_ = keep;
}

void GameViewControllerBase::orientationChangedFrom(long orientation) {
    VannicViewController::orientationChangedFrom(orientation);
    updateOrientation();
}

void GameViewControllerBase::updateOrientation() {
    if (toolMenuOpen_) showToolMenu();
    else hideToolMenu();
    initRewardPositions();
}

bool GameViewControllerBase::hasLoaded() const { return GameControllerServices::instance().rootControllerHasLoaded(); }

void GameViewControllerBase::showMainMenu() {
    if (hasLoaded()) GameControllerServices::instance().jumpToPageNamed("MainMenuController", 1, false);
}

double GameViewControllerBase::messageWidth() const { return ViewUtil::isTablet() ? 300 : 200; }

double GameViewControllerBase::messageHeight() const { return ViewUtil::isTablet() ? 75 : 65; }

// ---------------------------------------------------------------- timed work

void GameViewControllerBase::updateDetailsView() {
    if (itemOverlaysAtRest()) return;
    if (shouldUpdateItemDetailsView()) refreshOverlayOlderThan("ItemDetailsView", kDetailsRefreshSeconds, false);
    if (shouldUpdateItemModifyView()) refreshOverlayOlderThan("ItemModifyView", kOverlayRefreshSeconds, true);
    refreshOverlayOlderThan("ItemMoveView", kOverlayRefreshSeconds, true);
}

void GameViewControllerBase::setVmStatisticsPath(const std::string& path) { vmStatisticsPath() = path; }

bool GameViewControllerBase::parseVmStatistics(std::string_view meminfo, uint64_t pageSize, VmStatistics& statistics) {
    statistics = {};
    statistics.pageSize = pageSize;
    if (pageSize == 0) return false;
    bool any = false;
    while (!meminfo.empty()) {
        const size_t end = meminfo.find('\n');
        std::string_view line = meminfo.substr(0, end);
        meminfo = end == std::string_view::npos ? std::string_view() : meminfo.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, colon);
        std::string_view rest = line.substr(colon + 1);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        uint64_t kib = 0;
        const auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
        if (error != std::errc() || next == rest.data()) continue;
        // kB to pages, without overflow for any value the text can hold.
        const uint64_t pages = kib / pageSize * 1024 + kib % pageSize * 1024 / pageSize;
        if (key == "MemFree") statistics.freePages = pages;
        else if (key == "Active") statistics.activePages = pages;
        else if (key == "Inactive") statistics.inactivePages = pages;
        // Memory the kernel may not page out: the wired pages of other hosts.
        else if (key == "Unevictable") statistics.wiredPages = pages;
        else continue;
        any = true;
    }
    return any;
}

void GameViewControllerBase::updateFPS(double framesPerSecond) {
    VmStatistics statistics;
    std::ifstream file(vmStatisticsPath());
    std::stringstream text;
    if (file) text << file.rdbuf();
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!file || !parseVmStatistics(text.str(), pageSize > 0 ? static_cast<uint64_t>(pageSize) : 0, statistics)) {
        LOG_DIAG("Failed to fetch vm statistics");
        statistics = {};
    }
    // In 64 bits: hosts with 4 GiB or more would wrap in 32.
    const uint64_t used = (statistics.activePages + statistics.inactivePages + statistics.wiredPages) * statistics.pageSize >> 20;
    const uint64_t freeMemory = statistics.freePages * statistics.pageSize >> 20;
    if (!framesPerSecLabel_) return;
    framesPerSecLabel_->setText(format(StringFormats::localizedString("S_BASE_FPS").c_str(), framesPerSecond,
                                       StringFormats::stringWithAmount(static_cast<long long>(used)),
                                       StringFormats::stringWithAmount(static_cast<long long>(freeMemory))));
}

String GameViewControllerBase::environmentCode() {
    ConfigManager& config = ConfigManager::instance();
    if (config.C_ENV_PROD()) return "P";
    if (!config.C_ENV_QA()) return "D";
    const std::string_view host = config.C_BASE_HOST().view();
    const std::pair<const char*, const char*> qaHosts[] = {{"qaDevelopmentHost", "QD"}, {"qaWorkingHost", "QW"}, {"qaStagingHost", "QS"}};
    for (const auto& [setting, code] : qaHosts) {
        const String qaHost = ConfigManager::environmentSetting(setting);
        if (!qaHost.isEmpty() && host.find(qaHost.view()) != std::string_view::npos) return code;
    }
    return "Q";
}

String GameViewControllerBase::buildLabelText(int64_t userId, const String& environment, const String& kind, const String& version,
                                              const String& contentVersion, const char* date, const char* time, const String& revision) {
    return format("%d %@%@%@ %@ %s %s %@", static_cast<long long>(userId), environment, kind, version, contentVersion, date, time,
                  revision);
}

void GameViewControllerBase::resetFpsInfo() {
    ConfigManager& config = ConfigManager::instance();
    const bool show = config.C_SHOW_FPS();
    if (buildLabel_) buildLabel_->setHidden(!show);
    if (framesPerSecLabel_) framesPerSecLabel_->setHidden(!show);
    if (!show) return;
    static String environment;
    environment = environmentCode();
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    if (buildLabel_)
        buildLabel_->setText(buildLabelText(user ? user->id() : 0, environment, buildKind(), config.C_CLIENT_VERSION(),
                                            config.C_CLIENT_CONTENT_CDN_VERSION(), __DATE__, __TIME__, config.C_CLIENT_BUILD_REVISION()));
}
