// The controller's log-in, game-data and board steps: the id maps, the once-per-process
// log-in settings, game-data listeners, board switches, visits, the camera fit and the
// timed-out re-log-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "base/CoreRender/CoreRender/CRCommand.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "tests/test_support/ClassStandIn.h"

namespace {
// What the game registers by name, recording what it is told.
class TutorialRecorder : public Object {
    DECLARE_CLASS(TutorialRecorder, Object)
public:
    std::vector<std::string> told;
    bool inTutorial = false;
    Ref<Object> refusedCell;
    int selectionQuestions = 0;
    bool isUserInTutorial() { return inTutorial; }
    bool selectCellAllowed(const Ref<Object>& cell) {
        ++selectionQuestions;
        return !refusedCell || cell != refusedCell;
    }
    void farmVisited() { told.push_back("farmVisited"); }
    void resumeTutorialIfNeeded() { told.push_back("resumeTutorialIfNeeded"); }
    void complete() { told.push_back("complete"); }
};

// The game screen's mode, as the selection reads it.
class SelectionGameScreen : public Object {
    DECLARE_CLASS(SelectionGameScreen, Object)
public:
    int32_t screenMode = 0;
    int32_t mode() { return screenMode; }
};

// An API client whose busy flag a test sets.
class BusyApi : public TavrelApi {
public:
    BusyApi() { setIsBusy(true); }
};

class Listener : public Object {
    DECLARE_CLASS(Listener, Object)
public:
    explicit Listener(std::vector<std::string>* heard = nullptr, std::string name = "") : heard_(heard), name_(std::move(name)) {}
    void gameDataDidUpdate(const String& key) {
        if (heard_) heard_->push_back(name_ + ":" + key.str());
    }

private:
    std::vector<std::string>* heard_;
    std::string name_;
};
}  // namespace

BEGIN_METHODS(TutorialRecorder)
METHOD("isUserInTutorial", &TutorialRecorder::isUserInTutorial)
METHOD("farmVisited", &TutorialRecorder::farmVisited)
METHOD("resumeTutorialIfNeeded", &TutorialRecorder::resumeTutorialIfNeeded)
METHOD("complete", &TutorialRecorder::complete)
METHOD("selectCellAllowed:", &TutorialRecorder::selectCellAllowed)
END_METHODS
BEGIN_METHODS(SelectionGameScreen)
METHOD("mode", &SelectionGameScreen::mode)
END_METHODS
BEGIN_METHODS(Listener)
METHOD("gameDataDidUpdate:", &Listener::gameDataDidUpdate)
END_METHODS

// The game's context answers "setUpParticleSystem", which a game-data update asks of it.
class LoginTestContext : public GameContextBase {
    DECLARE_CLASS(LoginTestContext, GameContextBase)
public:
    void setUpParticleSystem() { ++particleSetUps; }
    int particleSetUps = 0;
};
BEGIN_METHODS(LoginTestContext)
METHOD("setUpParticleSystem", &LoginTestContext::setUpParticleSystem)
END_METHODS

// The modify overlay of the game screen's layer, which an emptied selection hides.
class ModifyOverlayFixture : public Object {
    DECLARE_CLASS(ModifyOverlayFixture, Object)
public:
    static Ref<Object> shared() {
        static Ref<Object> overlay = standInClass<ModifyOverlayFixture>("ItemModifyView")->createInstance();
        return overlay;
    }
    void hide() { ++hides; }
    int hides = 0;
};
BEGIN_METHODS(ModifyOverlayFixture)
CLASS_METHOD("instance", &ModifyOverlayFixture::shared)
METHOD("hide", &ModifyOverlayFixture::hide)
END_METHODS

// The board's expansion marker, which the board makes by name from the board objects above
// this library once items can be drawn.
class ExpansionStarFixture : public DriveStar {
    DECLARE_CLASS(ExpansionStarFixture, DriveStar)
};
BEGIN_METHODS(ExpansionStarFixture)
END_METHODS

class LoginAndBoardsTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        classStandIn<ModifyOverlayFixture>("ItemModifyView");
        classStandIn<ExpansionStarFixture>("OnBoardExpansionDriveStar");
        SingletonSlot<RootGameContext>::install(make<LoginTestContext>());
        context().setAppConstants(constants);
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory(userData.path());
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<ClassFactory>::reset();
        GameControllerBase::resetFirstLoginProcessed();
        crClearPendingGarbageCollectLevel();
        ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        context().setItems(Dictionary::mutableDictionary());
        context().setCrafts(Dictionary::mutableDictionary());
        context().setExpansions(Dictionary::mutableDictionary());
        player = make<UserInfoBase>();
        context().setUserInfo(player);
        home = makeBoard();
        context().setBoard(home);
        makeController();
        services->calls.clear();
    }
    void TearDown() override {
        releaseController();
        crClearPendingGarbageCollectLevel();
        GameControllerBase::resetFirstLoginProcessed();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        GameControllerTest::TearDown();
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
    }

    static Ref<BoardBase> makeBoard(int32_t width = 1200, int32_t height = 1200) {
        Ref<BoardBase> board = make<BoardBase>();
        board->setWidth(width);
        board->setHeight(height);
        return board;
    }
    Ref<ItemBase> addItem(int32_t id, const std::string& key) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        context().items()->setObject(Value(item), Value(key));
        return item;
    }
    // Game data with the keys, each holding an empty dictionary.
    static Ref<Dictionary> gameDataWith(std::initializer_list<const char*> keys) {
        Ref<Dictionary> data = Dictionary::mutableDictionary();
        for (const char* key : keys) data->setObject(Value(Dictionary::mutableDictionary()), key);
        return data;
    }
    // One level per 100 experience points.
    void setPlayerLevel(int64_t level) {
        Ref<Array> schedule = Array::mutableArray();
        for (int64_t i = 1; i <= level; ++i) schedule->addObject(Value(static_cast<long long>(i * 100)));
        context().setLevelSchedule(schedule);
        player->setExperience((level - 1) * 100);
    }
    size_t position(const std::string& call) const {
        auto found = std::find(services->calls.begin(), services->calls.end(), call);
        return static_cast<size_t>(found - services->calls.begin());
    }

    TempDirectory userData;
    Ref<TutorialRecorder> tutorial = make<TutorialRecorder>();
    Ref<UserInfoBase> player;
    Ref<BoardBase> home;
};

// ---------------------------------------------------------------- id maps

TEST_F(LoginAndBoardsTest, MapsHoldEveryDefinitionByIdTheLaterWinning) {
    RunLoop::main().runOnce();  // this thread is the main one
    EXPECT_FALSE(controller().itemsReady());
    EXPECT_FALSE(controller().canRenderItems());
    addItem(7, "7");
    Ref<ItemBase> later = addItem(7, "x7");  // same id under another key
    addItem(9, "9");
    context().items()->setObject(Value("not a definition"), "10");
    Ref<CraftBase> craft = make<CraftBase>();
    craft->setId(3);
    context().crafts()->setObject(Value(craft), "3");

    controller().setupItemMap();
    controller().setupCraftMap();
    EXPECT_EQ(controller().itemMap().size(), 2u);
    EXPECT_EQ(controller().itemMap().at(7).get(), later.get());
    EXPECT_EQ(controller().craftMap().at(3).get(), craft.get());
    EXPECT_TRUE(controller().itemsReady());
    EXPECT_TRUE(controller().canRenderItems());

    // A rebuild forgets definitions that left the game data.
    context().items()->removeObjectForKey("9");
    controller().setupItemMap();
    EXPECT_EQ(controller().itemMap().count(9), 0u);
}

TEST_F(LoginAndBoardsTest, ItemsAreNotRenderedOffTheMainThread) {
    RunLoop::main().runOnce();
    controller().setupItemMap();
    bool elsewhere = true;
    std::thread([&] { elsewhere = controller().canRenderItems(); }).join();
    EXPECT_FALSE(elsewhere);
}

// ---------------------------------------------------------------- log-in

TEST_F(LoginAndBoardsTest, LogInBuildsMapsStartsQuestsAndOpensTheSocialSession) {
    addItem(1, "1");
    constants->setOpenglMipMapping(true);
    controller().processLoginResponse(Dictionary::dictionary());
    EXPECT_TRUE(controller().itemsReady());
    const std::vector<std::string> steps = {"resetConfirmModel", "restartQuests", "defaultTextureFilter:1", "openFacebookSession:NO"};
    size_t last = 0;
    for (const std::string& step : steps) {
        const size_t at = position(step);
        ASSERT_LT(at, services->calls.size()) << step << " in " << testing::PrintToString(services->calls);
        EXPECT_GE(at, last) << step;
        last = at;
    }
}

TEST_F(LoginAndBoardsTest, OnlyTheFirstLogInOfTheProcessTakesZoomAndFiltering) {
    constants->setZoomMinRatio(0.5f);
    constants->setZoomMaxModifier(2.0f);
    controller().processLoginResponse(Dictionary::dictionary());
    EXPECT_FLOAT_EQ(controller().currentZoomMinRatio(), 0.5f);
    EXPECT_FLOAT_EQ(controller().currentZoomMaxModifier(), 2.0f);

    constants->setZoomMinRatio(0.75f);
    constants->setZoomMaxModifier(3.0f);
    constants->setOpenglMipMapping(true);
    services->calls.clear();
    controller().processLoginResponse(Dictionary::dictionary());
    EXPECT_FLOAT_EQ(controller().currentZoomMinRatio(), 0.5f);
    EXPECT_FLOAT_EQ(controller().currentZoomMaxModifier(), 2.0f);
    EXPECT_EQ(services->count("defaultTextureFilter:1"), 0u);

    // A switch between the player's own boards takes the maximum-zoom modifier again.
    controller().receiveSwitchBoardResponse(Dictionary::with({{"success", true}}));
    EXPECT_FLOAT_EQ(controller().currentZoomMaxModifier(), 3.0f);
    EXPECT_FLOAT_EQ(controller().currentZoomMinRatio(), 0.5f);
}

// ---------------------------------------------------------------- game data

TEST_F(LoginAndBoardsTest, UserInfoListenersHearFirstAndEachListenerOnce) {
    std::vector<std::string> heard;
    Ref<Listener> boardListener = make<Listener>(&heard, "b");
    Ref<Listener> playerListener = make<Listener>(&heard, "p");
    Ref<Listener> questListener = make<Listener>(&heard, "q");
    controller().registerPostGameDataUpdateDelegate("board", boardListener);
    controller().registerPostGameDataUpdateDelegate("userInfo", playerListener);
    controller().registerPostGameDataUpdateDelegate("userInfo", playerListener);
    controller().registerPostGameDataUpdateDelegate("quests", questListener);

    controller().postUpdateGameData(gameDataWith({"board", "userInfo"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"p:userInfo", "b:board"}));

    heard.clear();
    controller().unregisterPostGameDataUpdateDelegate("userInfo", playerListener);
    controller().postUpdateGameData(gameDataWith({"board", "userInfo", "quests"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:board", "q:quests"}));
}

TEST_F(LoginAndBoardsTest, GameDataBeforeItUpdatesDropsRewardsSelectionAndSuggestion) {
    controller().setSelectedCell(make<CellBase>());
    services->calls.clear();
    controller().preUpdateGameData(gameDataWith({"userInfo"}));
    EXPECT_EQ(services->calls, std::vector<std::string>{"cancelAllRewards"});
    EXPECT_TRUE(controller().selectedCell());

    services->calls.clear();
    controller().preUpdateGameData(gameDataWith({"board"}));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"hideItemDetailsView", "removeConfirmSuggestion"}));
    EXPECT_FALSE(controller().selectedCell());
}

TEST_F(LoginAndBoardsTest, GameDataSwitchesOnlyToANewBoardOnceItemsExist) {
    controller().postUpdateGameData(gameDataWith({"board"}));
    EXPECT_FALSE(controller().displayedBoard()) << "no item definitions yet";

    addItem(1, "1");
    services->rootHasLoaded = true;
    controller().postUpdateGameData(gameDataWith({"board"}));
    EXPECT_EQ(controller().displayedBoard().get(), home.get());
    EXPECT_TRUE(home->isPrepared());

    services->calls.clear();
    controller().postUpdateGameData(gameDataWith({"board"}));
    EXPECT_EQ(services->count("unloadAllTextures"), 0u) << "the displayed board is not switched again";
}

TEST_F(LoginAndBoardsTest, GameDataUpdatesSplashExpiryAndCrashContext) {
    player->setTimeSkew(10.7);
    constants->setCustomSplashExpiryTime(1000);
    constants->setCustomSplashScreen("http://cdn/splash.png");
    controller().postUpdateGameData(gameDataWith({"userInfo"}));
    EXPECT_EQ(UserDefaults::standardUserDefaults()->objectForKey("customSplashExpiryTime").longLongValue(), 1010);
    EXPECT_EQ(services->count("downloadImage:customSplashScreen=http://cdn/splash.png"), 1u);
    EXPECT_EQ(services->count("crashLocale"), 1u);
    EXPECT_EQ(services->count("questsStarted:NO"), 1u);

    constants->setCustomSplashExpiryTime(0);
    controller().postUpdateGameData(gameDataWith({"quests"}));
    EXPECT_TRUE(UserDefaults::standardUserDefaults()->objectForKey("customSplashExpiryTime").isNil());
}

// ---------------------------------------------------------------- board switch

TEST_F(LoginAndBoardsTest, BoardSwitchRunsItsStepsInOrder) {
    addItem(1, "1");
    Ref<BoardBase> old = makeBoard(2400, 2400);
    context().setBoard(old);
    controller().switchToNewBoard(old);
    for (int frame = 0; frame < 5; ++frame) controller().updateGameState(0);
    ASSERT_GT(controller().totalDrawFrames(), 0);
    services->calls.clear();
    tutorial->told.clear();
    crClearPendingGarbageCollectLevel();

    context().setBoard(home);
    controller().switchToNewBoard(home);
    EXPECT_EQ(crPendingGarbageCollectLevel(), 2);
    EXPECT_EQ(controller().totalDrawFrames(), 0);
    EXPECT_EQ(controller().displayedBoard().get(), home.get());
    EXPECT_TRUE(home->isPrepared());
    const std::vector<std::string> order = {
        "unloadAllTextures", "instantlyCollectAllRewards", "instantlyHideInfoMessage", "resetQueueProgressBar",
        "resetConfirmModel", "detachCursor", "removeConfirmSuggestion", "clearItemDetailsView",
        "setCameraBounds:0,0,10,10", "refreshHeader", "immediatelyHidePromotionMenu", "updateNoticeButton",
        "updateNeighborGiftingButton", "updateZoom"};
    size_t last = 0;
    for (const std::string& step : order) {
        const size_t at = position(step);
        ASSERT_LT(at, services->calls.size()) << step << " in " << testing::PrintToString(services->calls);
        EXPECT_GE(at, last) << step;
        last = at;
    }
    EXPECT_EQ(tutorial->told, (std::vector<std::string>{"farmVisited", "resumeTutorialIfNeeded"}));
}

// ---------------------------------------------------------------- visits

TEST_F(LoginAndBoardsTest, AVisitShowsTheNeighboursBoardPaysAndShowsTheBonus) {
    addItem(1, "1");
    controller().switchToNewBoard(home);
    Ref<BoardBase> neighbour = makeBoard();
    context().setForeignBoard(neighbour);
    Ref<ProfileInfo> profile = make<ProfileInfo>();
    context().setForeignProfileInfo(profile);
    player->setCash(100);
    services->marketTabMode = true;
    services->calls.clear();

    controller().receiveForeignBoardResponse(Dictionary::with(
        {{"success", true}, {"neighborVisitBonus", Dictionary::with({{"rewardCash", 5}, {"rewardExperience", 2}})}}));
    EXPECT_EQ(context().boardType(), 1);
    EXPECT_EQ(controller().displayedBoard().get(), neighbour.get());
    EXPECT_EQ(player->cash(), 105);
    EXPECT_EQ(player->experience(), 2);
    ASSERT_EQ(services->visitBonuses.size(), 1u);
    EXPECT_EQ(services->visitBonuses[0].cash, 5);
    ASSERT_EQ(services->infoMessages.size(), 1u);
    EXPECT_EQ(services->infoMessages[0].text.str(), "S_WATERING_BUTTON_TAPPED");
    EXPECT_EQ(services->infoMessages[0].fadeOutIn, 3);
    EXPECT_LT(position("setProcessing:NO"), position("hideMarketTabMode"));
    EXPECT_LT(position("showFriendMenu"), position("questsVisitProfile"));
}

TEST_F(LoginAndBoardsTest, AVisitWithoutSuccessChangesNothingAndCompletesTheTutorial) {
    addItem(1, "1");
    controller().switchToNewBoard(home);
    context().setForeignBoard(makeBoard());
    services->calls.clear();
    controller().receiveForeignBoardResponse(Dictionary::with({{"success", false}}));
    EXPECT_EQ(context().boardType(), 0);
    EXPECT_EQ(controller().displayedBoard().get(), home.get());
    EXPECT_EQ(services->calls, std::vector<std::string>{"setProcessing:NO"});
    EXPECT_EQ(tutorial->told.back(), "complete");
}

TEST_F(LoginAndBoardsTest, VisitBonusDialogOnlyForAnAmountOrWhenForced) {
    struct Case {
        int cash, experience;
        bool force, shown;
    } cases[] = {{0, 0, false, false}, {0, 0, true, true}, {3, 0, false, true}, {0, 4, false, true}};
    for (const Case& c : cases) {
        services->visitBonuses.clear();
        controller().applyNeighborVisitBonus(
            Dictionary::with({{"rewardCash", c.cash}, {"rewardExperience", c.experience}, {"forceToShowDialog", c.force}}));
        EXPECT_EQ(services->visitBonuses.size(), c.shown ? 1u : 0u) << c.cash << "/" << c.experience << "/" << c.force;
    }
}

TEST_F(LoginAndBoardsTest, AFailedSwitchBetweenOwnBoardsOnlyHidesTheIndicator) {
    controller().receiveSwitchBoardResponse(Dictionary::with({{"success", false}}));
    EXPECT_EQ(services->calls, std::vector<std::string>{"setProcessing:NO"});
}

// ---------------------------------------------------------------- camera

TEST_F(LoginAndBoardsTest, ResizeWithEqualBoundsNeverMovesTheCamera) {
    services->bounds = makeRect(1, 2, 10, 20);
    controller().resizeToRect(makeRect(1, 2, 10, 20), false);
    EXPECT_TRUE(services->calls.empty());
}

TEST_F(LoginAndBoardsTest, ResizeGrowsThePositionByHalfTheGrowth) {
    services->bounds = makeRect(0, 0, 10, 10);
    services->position = Vertex{5, 7, 5};
    services->target = Vertex{0, 4, 0};
    controller().resizeToRect(makeRect(0, 0, 14, 20), true);
    EXPECT_EQ(services->calls, std::vector<std::string>{"setCameraBounds:0,0,14,20"});

    services->calls.clear();
    controller().resizeToRect(makeRect(0, 0, 18, 30), false);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"setCameraBounds:0,0,18,30", "setCameraPosition:7,7,10",
                                                         "setCameraTarget:1,4,1", "animateCamera:1,0,1"}));
}

TEST_F(LoginAndBoardsTest, FarmSizeIsTheExpansionBoxInGridUnits) {
    context().setBoard(makeBoard(2400, 1200));
    controller().updateFarmSizeWithSaveCamera(true);
    EXPECT_EQ(services->count("setCameraBounds:0,0,20,10"), 1u);
}

// ---------------------------------------------------------------- timed-out log-in

class TimedOutLoginTest : public LoginAndBoardsTest {
protected:
    void SetUp() override {
        LoginAndBoardsTest::SetUp();
        letEveryConditionHold();
    }
    void letEveryConditionHold() {
        services->networkAlive = true;
        services->gameScreenIsCurrentPage = true;
        TavrelApi::setTavrelApi(make<TavrelApi>());
        context().setBoardType(0);
        tutorial->inTutorial = false;
        controller().setTotalDrawFrames(300);
        services->calls.clear();
    }
    bool attempt() { return controller().GameControllerBase::performTimedOutLogin(); }
};

TEST_F(TimedOutLoginTest, WaitsForEveryCondition) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"network down", [this] { services->networkAlive = false; }},
        {"api busy", [] { TavrelApi::setTavrelApi(make<BusyApi>()); }},
        {"visiting", [this] { context().setBoardType(1); }},
        {"other page", [this] { services->gameScreenIsCurrentPage = false; }},
        {"tutorial", [this] { tutorial->inTutorial = true; }},
        {"frame 299", [this] { controller().setTotalDrawFrames(299); }},
    };
    for (const Case& c : cases) {
        letEveryConditionHold();
        c.breakIt();
        EXPECT_FALSE(attempt()) << c.name;
        EXPECT_TRUE(services->calls.empty()) << c.name;
    }
}

TEST_F(TimedOutLoginTest, LogsInAtOnceWithoutWaitingEvents) {
    EXPECT_TRUE(attempt());
    EXPECT_EQ(services->calls, (std::vector<std::string>{"setProcessing:YES", "rootLogin"}));
}

TEST_F(TimedOutLoginTest, UploadAnswerLogsInOnlyOnSuccess) {
    controller().receiveSaveFarmStateResponse(Dictionary::with({{"success", true}}));
    EXPECT_EQ(services->calls, std::vector<std::string>{"rootLogin"});

    services->calls.clear();
    Ref<Dictionary> failed = Dictionary::with({{"success", false}});
    controller().receiveSaveFarmStateResponse(failed);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"rootReceiveSaveFarmStateResponse", "setProcessing:NO"}));
    EXPECT_EQ(services->lastRootUploadAnswer.get(), failed.get());
}

// ---------------------------------------------------------------- offline error

TEST_F(LoginAndBoardsTest, OfflineErrorAfterTheServersAttempts) {
    ConfigManager::instance().setC_SHOW_CONNECTION_ERROR_WHEN_OFFLINE(true);
    struct Case {
        int32_t attempts;
        int firstShownAt;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const Case& c : cases) {
        constants->setMaxConnectionAttempt(c.attempts);
        controller().resetConnectionErrorCount();
        int shownAt = 0;
        for (int failure = 1; failure <= 4 && shownAt == 0; ++failure)
            if (controller().shouldShowConnectionErrorOnApplyChanges()) shownAt = failure;
        EXPECT_EQ(shownAt, c.firstShownAt) << c.attempts;
    }
}

// ---------------------------------------------------------------- camera focus and pans

TEST_F(LoginAndBoardsTest, PanEstimateCountsCameraStepsAtTheMeasuredFrameRate) {
    for (int frame = 0; frame < 10; ++frame) controller().updateGameState(0);
    clock_->advance(1);
    controller().updateFramePerSec();
    const float fps = controller().lastCalculatedFPS();
    ASSERT_GT(fps, 0);
    services->target = Vertex{0, 0, 0};
    struct Case {
        float speed, multiplier;
        int steps;
    } cases[] = {
        // Half the distance per step: 10 -> 0.078 after 7 steps, the first within 0.1.
        {0.5f, 1, 7},
        {1, 1, 1},     // one step lands on the target
        {1.5f, 1, 7},  // overshoots by half each time: as slow as 0.5
        {0.25f, 2, 7},
        {0, 1, 0},     // never arrives
        {0.5f, 0, 0},
        {1, 2, 0},     // a factor of 2 swings back and forth for ever
        {-0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        services->translateSpeed = c.speed;
        EXPECT_NEAR(controller().panningTimeToPoint(Vertex{10, 0, 0}, c.multiplier), c.steps / fps, 1e-5)
            << c.speed << " x " << c.multiplier;
    }
}

TEST_F(LoginAndBoardsTest, NoFrameRateMeansNoPanTime) {
    services->translateSpeed = 0.5f;
    EXPECT_EQ(controller().panningTimeToPoint(Vertex{10, 0, 0}, 1), 0);
}

TEST_F(LoginAndBoardsTest, HighlightingACellClearsTheOthersAndFocusesOnIt) {
    Ref<CellBase> first = CellBase::cellWithX(0, 0, 1, 0, 0);
    Ref<CellBase> second = CellBase::cellWithX(240, 360, 1, 0, 0);
    home->addCell(first);
    home->addCell(second);
    first->setHighLighted(true);
    controller().highLightCell(second);
    EXPECT_TRUE(controller().hasHighlightedCell());
    EXPECT_FALSE(first->highLighted());
    EXPECT_TRUE(second->highLighted());
    EXPECT_EQ(services->count("jumpToPageNamed:GameViewController"), 1u);
    EXPECT_EQ(services->callsStartingWith("focusCamera:").size(), 1u);

    controller().hideCellsHighLight();
    EXPECT_FALSE(controller().hasHighlightedCell());
    EXPECT_FALSE(second->highLighted());
}

TEST_F(LoginAndBoardsTest, SelectingACellFollowsTheModeAndTheTutorialAndFillsTheDetailsOverlay) {
    Ref<SelectionGameScreen> screen = make<SelectionGameScreen>();
    CallCenter::registerViewController(screen, "GameViewController");
    Ref<CellBase> cell = CellBase::cellWithX(240, 360, 1, 0, 0);
    Ref<CellBase> refused = CellBase::cellWithX(0, 0, 1, 0, 0);
    tutorial->refusedCell = refused;
    struct Case {
        const char* what;
        int32_t mode;
        int32_t boardType;
        Ref<CellBase> requested;
        bool selected;
        std::vector<std::string> overlay;
    } cases[] = {
        {"plain", 0, 0, cell, true, {"updateItemDetails:cell", "showItemDetails:0"}},
        {"visiting", 0, 2, cell, true, {"updateItemDetails:cell,onlyDetails", "showItemDetails:0"}},
        {"choosing an expansion", 24, 0, cell, false, {"hideItemDetailsView"}},
        {"refused by the tutorial", 0, 0, refused, false, {"hideItemDetailsView"}},
        {"selling", 9, 0, cell, true, {}},
        {"moving", 11, 0, cell, true, {}},
        {"nothing", 0, 0, Ref<CellBase>(), false, {"hideItemDetailsView"}},
    };
    for (const Case& c : cases) {
        controller().setSelectedCell({});
        screen->screenMode = c.mode;
        context().setBoardType(c.boardType);
        services->calls.clear();
        controller().setSelectedCell(c.requested);
        EXPECT_EQ(controller().selectedCell() == cell, c.selected) << c.what;
        EXPECT_FALSE(controller().selectedCell() && !c.selected) << c.what;
        EXPECT_EQ(services->calls, c.overlay) << c.what;
    }
    context().setBoardType(0);

    // The selected cell again: the tutorial is not asked, the overlay is filled again.
    screen->screenMode = 0;
    controller().setSelectedCell(cell);
    const int questions = tutorial->selectionQuestions;
    services->calls.clear();
    controller().setSelectedCell(cell);
    EXPECT_EQ(tutorial->selectionQuestions, questions);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"updateItemDetails:cell", "showItemDetails:0"}));
}

TEST_F(LoginAndBoardsTest, AnOverlayThatPansFirstShowsAfterThePanToTheCellAndItsOffset) {
    for (int frame = 0; frame < 10; ++frame) controller().updateGameState(0);
    clock_->advance(1);
    controller().updateFramePerSec();
    const float fps = controller().lastCalculatedFPS();
    ASSERT_GT(fps, 0);
    ConfigManager::instance().setC_AUTO_PAN_SPEED(1);
    services->translateSpeed = 0.5f;
    services->target = Vertex{0, 0, 0};
    services->detailsOffset = Vertex{1, 0, -1};
    services->detailsShouldShow = true;
    Ref<CellBase> cell = CellBase::cellWithX(1080, 1200, 1, 0, 0);  // grid (9, 10)

    // Shown only when it also asks to pan first.
    services->calls.clear();
    controller().setSelectedCell(cell);
    EXPECT_EQ(services->callsStartingWith("focusCamera:").size(), 0u);
    EXPECT_EQ(services->callsStartingWith("showItemDetails:"), std::vector<std::string>{"showItemDetails:0"});

    controller().setSelectedCell({});
    services->detailsPanBeforeShow = true;
    services->calls.clear();
    controller().setSelectedCell(cell);
    // (10, 0, 9) is 13.45 from the origin; halving, 8 steps bring it within 0.1.
    EXPECT_EQ(services->callsStartingWith("focusCamera:"), std::vector<std::string>{"focusCamera:10,0,9x1"});
    const std::vector<std::string> shown = services->callsStartingWith("showItemDetails:");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(std::stof(shown[0].substr(16)), 8 / fps, 1e-4);

    controller().setSelectedCell({});
    EXPECT_EQ(controller().moveCameraForSelectedCell(), 0);
}

namespace {
// A board that counts how often its on-board expansions are asked to grow.
class ExpandingBoard : public BoardBase {
public:
    int expansions = 0;
    void completeOrExpandOnBoardExpansions() override { ++expansions; }
};
}  // namespace

// The expansion is shown and the camera moved to it; only one bordering the board or an
// open expansion makes the board's expansions grow.
TEST_F(LoginAndBoardsTest, HighlightingAnExpansionShowsItAndFocusesOnIt) {
    Ref<ExpandingBoard> board = make<ExpandingBoard>();
    board->setWidth(1200);
    board->setHeight(1200);
    context().setBoard(board);
    auto addExpansion = [&](int32_t id, int32_t x, int32_t z) {
        Ref<Expansion> expansion = make<Expansion>();
        expansion->setId(id);
        expansion->setX(x);
        expansion->setZ(z);
        expansion->setWidth(600);
        expansion->setHeight(600);
        expansion->setBoardVersion(1);
        context().expansions()->setObject(Value(expansion), Value(std::to_string(id)));
    };
    addExpansion(5, 1200, 0);     // along the board's edge
    addExpansion(6, 3600, 3600);  // far out
    struct Case {
        int64_t id;
        std::vector<std::string> calls;
        int expansions;
    };
    const Case cases[] = {
        {5, {"showHighLightExpansion:5", "focusCamera:10,0,0x1"}, 1},
        {6, {"showHighLightExpansion:6", "focusCamera:30,0,30x1"}, 1},
        {9, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        services->calls.clear();
        controller().highLightExpansion(c.id);
        EXPECT_EQ(services->calls, c.calls);
        EXPECT_EQ(board->expansions, c.expansions);
    }
}

// ---------------------------------------------------------------- random board points

class MicroTappableTest : public LoginAndBoardsTest {
protected:
    void TearDown() override {
        GameControllerBase::setRandomSource(nullptr);
        LoginAndBoardsTest::TearDown();
    }
    void addCompletedExpansion(int32_t id, int32_t x, int32_t z, int32_t width, int32_t height) {
        Ref<Expansion> expansion = make<Expansion>();
        expansion->setId(id);
        expansion->setX(x);
        expansion->setZ(z);
        expansion->setWidth(width);
        expansion->setHeight(height);
        context().expansions()->setObject(Value(expansion), Value(std::to_string(id)));
        home->addUserExpansion(UserExpansion::userExpansionWithId(id, 0));
    }
    static std::pair<int64_t, int64_t> xz(const Ref<Array>& point) {
        return {point->objectAtIndex(0).longLongValue(), point->objectAtIndex(1).longLongValue()};
    }
};

TEST_F(MicroTappableTest, EveryCellOfBoardAndCompletedExpansionsIsEquallyLikely) {
    addCompletedExpansion(1, 1200, 0, 600, 600);  // 5 x 5 to the right of the 10 x 10 base
    std::mt19937 seeded(20261213);
    GameControllerBase::setRandomSource([&] { return static_cast<uint32_t>(seeded()); });
    std::map<std::pair<int64_t, int64_t>, int> counts;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) ++counts[xz(controller().microTappablePoint())];

    ASSERT_EQ(counts.size(), 125u);
    for (const auto& [point, n] : counts) {
        const bool inBase = point.first >= 0 && point.first < 10 && point.second >= 0 && point.second < 10;
        const bool inExpansion = point.first >= 10 && point.first < 15 && point.second >= 0 && point.second < 5;
        EXPECT_TRUE(inBase || inExpansion) << point.first << "," << point.second;
    }
    const double expected = kDraws / 125.0;
    double chiSquared = 0;
    for (const auto& [point, n] : counts) chiSquared += (n - expected) * (n - expected) / expected;
    // The 99th percentile of chi-squared with 124 degrees of freedom.
    EXPECT_LT(chiSquared, 163.1);
}

TEST_F(MicroTappableTest, IncompleteExpansionsAndEmptyBoardsGiveNoOtherPoints) {
    GameControllerBase::setRandomSource([] { return 123456789u; });
    Ref<UserExpansion> building = UserExpansion::userExpansionWithId(2, 0, 1);
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(2);
    expansion->setWidth(600);
    expansion->setHeight(600);
    context().expansions()->setObject(Value(expansion), "2");
    home->addUserExpansion(building);
    const auto [x, z] = xz(controller().microTappablePoint());
    EXPECT_EQ(x, 123456789 % 100 % 10);
    EXPECT_EQ(z, 123456789 % 100 / 10);

    context().setBoard(makeBoard(0, 0));
    EXPECT_EQ(xz(controller().microTappablePoint()), (std::pair<int64_t, int64_t>{0, 0}));
}

// ---------------------------------------------------------------- feature gates

TEST_F(LoginAndBoardsTest, FeaturesOpenAtTheirLevel) {
    constants->setFeatures(Dictionary::mutableWith(
        {{"breeding", Dictionary::with({{"level", 5}, {"info", "From level 5"}})}, {"open", Dictionary::with({{"level", 0}})}}));
    setPlayerLevel(4);
    struct Case {
        const char* feature;
        bool open;
    } cases[] = {{"breeding", false}, {"open", true}, {"unlisted", true}, {"", true}};
    for (const Case& c : cases) EXPECT_EQ(controller().checkFeature(c.feature), c.open) << c.feature;
    EXPECT_TRUE(services->callsStartingWith("showInfoMessageDialog").empty());
    EXPECT_FALSE(controller().checkFeature("breeding", true));
    EXPECT_EQ(services->count("showInfoMessageDialog:From level 5"), 1u);
    setPlayerLevel(5);
    EXPECT_TRUE(controller().checkFeature("breeding", true));
}

// ---------------------------------------------------------------- highlighting items

namespace {
// A factory whose count the player's "factories" limit caps.
class LimitedFactory : public ItemBase {
    DECLARE_CLASS(LimitedFactory, ItemBase)
public:
    bool isFactory() const override { return true; }
    String limitKey() const override { return "factories"; }
};
class LimitedPlayer : public UserInfoBase {
    DECLARE_CLASS(LimitedPlayer, UserInfoBase)
public:
    int64_t limit = 0;
    int64_t limitAtLevel(const String&, int64_t) const override { return limit; }
};
}  // namespace

DEFINE_CLASS(LimitedFactory)
DEFINE_CLASS(LimitedPlayer)

TEST_F(LoginAndBoardsTest, AnUpgradeChainLoopInServerDataEndsTheWalk) {
    Ref<ItemBase> first = addItem(10, "10");
    first->setRequirementItemId(11);
    first->setCategory(3);
    Ref<ItemBase> second = addItem(11, "11");
    second->setRequirementItemId(10);
    controller().highLightUpgradedItem(10, true);  // nothing placed: the market
    EXPECT_EQ(services->callsStartingWith("goToMarket:").size(), 1u);

    Ref<CellBase> placed = CellBase::cellWithX(0, 0, 11, 0, 0);
    home->addCell(placed);
    controller().highLightUpgradedItem(10, true);
    EXPECT_TRUE(placed->highLighted());
}

// A dialog's "highLightUnderConstructionItem:" finds the item being built on the board, else
// opens the market at it.
TEST_F(LoginAndBoardsTest, AnItemUnderConstructionIsHighlightedOnTheBoardOrInTheMarket) {
    Ref<ItemBase> item = addItem(10, "10");
    item->setCategory(3);
    controller().highLightUnderConstructionItem(10);
    EXPECT_EQ(services->callsStartingWith("goToMarket:").size(), 1u) << "nothing placed: the market";

    Ref<CellBase> placed = CellBase::cellWithX(0, 0, 10, 0, 0);
    home->addCell(placed);
    controller().highLightUnderConstructionItem(10);
    EXPECT_TRUE(placed->highLighted());
    EXPECT_EQ(services->callsStartingWith("goToMarket:").size(), 1u);
}

TEST_F(LoginAndBoardsTest, FactoriesAllBusyAtTheirLimitExplainWhyNothingIsHighlighted) {
    Ref<LimitedPlayer> limited = make<LimitedPlayer>();
    context().setUserInfo(limited);
    Ref<LimitedFactory> factory = make<LimitedFactory>();
    factory->setId(20);
    context().items()->setObject(Value(factory), "20");
    for (int x : {0, 240}) {
        Ref<CellBase> busy = CellBase::cellWithX(x, 0, 20, 0, 0);
        busy->setSecondaryItemId(99);
        home->addCell(busy);
    }
    struct Case {
        int64_t limit;
        bool showBase, dialog;
    } cases[] = {{2, false, true}, {2, true, false}, {3, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        limited->limit = c.limit;
        services->calls.clear();
        EXPECT_EQ(controller().highLightItemOnBoard(20, c.showBase), c.dialog) << c.limit << "/" << c.showBase;
        EXPECT_EQ(services->count("showMessageDialog:S_BASE_CANNOT_HIGHLIGHT_FACTORY"), c.dialog ? 1u : 0u);
    }
    Ref<CellBase> idle = CellBase::cellWithX(480, 0, 20, 0, 0);
    home->addCell(idle);
    EXPECT_TRUE(controller().highLightItemOnBoard(20, false));
    EXPECT_TRUE(idle->highLighted());
}
