// The game's controller in the real object graph: the classes and answers the game
// installs, the frame loop that drives the controller and drains the touch queue, and an
// energy refill used from storage through the player record, the game's services and the
// controller.

#include <gtest/gtest.h>

#include "tests/test_support/SharedGameController.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/PathFinder.h"
#include "vannic/framework/Promotions/PromoterAvatar.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/lumora/Api/LumoraApiServices.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESSystem.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Motion/MotionSystem.h"
#include "vannic/framework/SceneAnimation/FrameAnimatedBillboardPrimitive.h"
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"
#include "vannic/lumora/Items/LumoraItemServices.h"
#include "vannic/lumora/ShellScreens/LumoraRootControllerServices.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Animation/Q7Action.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/GLButtonDriveModel.h"
#include "vannic/framework/Scene/GLButtonDriveStar.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Scene/PerformanceTracker.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"
#include "vannic/framework/Scene/SelfRefreshDriveStarManager.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/JsonParser.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/ParticleSystem.h"

namespace {

class GameControllerWiringTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<GameContextServices>::install(make<LumoraGameContextServices>());
        SingletonSlot<ItemServices>::install(make<LumoraItemServices>());
        SingletonSlot<RootGameContext>::install(make<GameContext>());
        context().setItems(Dictionary::mutableDictionary());
        context().setAppConstants(make<AppConstants>());
        givePlayer();
    }
    void TearDown() override {
        GameControllerBase::resetFirstLoginProcessed();
        retireSharedGameController();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<GameInputHandler>::reset();
        SingletonSlot<RawInputHandler>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<BoardServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        ScreenMetrics::resetCachedValues();
        ShellTest::TearDown();
    }
};

TEST_F(GameControllerWiringTest, TheSharedControllerAndItsServicesAreTheGames) {
    GameControllerBase& controller = GameControllerBase::instance();
    EXPECT_TRUE(dynamic_cast<GameController*>(&controller));
    EXPECT_TRUE(dynamic_cast<LumoraGameControllerServices*>(&GameControllerServices::instance()));
    EXPECT_TRUE(dynamic_cast<LumoraMovieScreenServices*>(&MovieScreenServices::instance()));
    EXPECT_EQ(CallCenter::getInstanceOfViewController("GameController").get(), &controller);
    // Its own standard timers are in place from the start.
    for (const char* timer : {"handleActionQueue", "updateFramePerSec", "updateMemoryStatistics", "addAvatarToWorld"})
        EXPECT_TRUE(controller.isInGameLoopTimedSelector(timer)) << timer;
}

TEST_F(GameControllerWiringTest, TheSplashPictureIsDownloadedThroughTheImageCacheUnderItsKey) {
    GameControllerBase::instance();
    GameControllerServices::instance().downloadImageToCache("http://cdn/splash.png", "customSplashScreen");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("customSplashScreen"), "http://cdn/splash.png");
}

TEST_F(GameControllerWiringTest, TheControllerSetsUpTheSharedSceneAndItsCamera) {
    GameControllerBase::instance();
    DriveScene* scene = DriveEngine::currentScene();
    ASSERT_EQ(scene, &DriveScene::instance());
    EXPECT_EQ(scene->topGradientColor(), Color(70, 180, 255, 255));
    EXPECT_EQ(scene->bottomGradientColor(), Color(44, 135, 255, 255));
    EXPECT_FALSE(scene->mainLayer()->drawBorder());
    EXPECT_EQ(scene->camera()->zoom(), 450.0f);
    EXPECT_EQ(scene->camera()->animateToZoom(), 450.0f);
    // The controller's camera rows reach the scene's camera.
    GameControllerServices& services = GameControllerServices::instance();
    services.setCameraBounds(Rect{{0, 0}, {40, 30}});
    EXPECT_EQ(scene->camera()->bounds(), (Rect{{0, 0}, {40, 30}}));
    services.setCameraTarget(Vertex{3, 0, 4});
    EXPECT_EQ(services.cameraTarget().x, 3.0f);
    EXPECT_EQ(scene->camera()->target().z, 4.0f);
}

TEST_F(GameControllerWiringTest, TheFrameLoopRunsTheControllerWhichHandsOutQueuedTouches) {
    ScreenMetrics::setBaseOrientationLandscape(true);  // the game's, as its delegate sets it
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->setInterfaceOrientation(3);
    app->installRawInputHandler();
    std::vector<std::string> posts;
    ObserverToken down = NotificationCenter::defaultCenter().observe("didReceiveTouchDown", nullptr,
                                                                     [&](const Notification& n) { posts.push_back(n.name().str()); });
    const RawTouch touch{{40, 30}, {40, 30}, 1};
    RawInputHandler::instance().touchesBegan({touch}, {touch});
    EXPECT_TRUE(posts.empty());  // the board hears of it in the next frame

    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.1);
    app->stopFrameLoop();
    EXPECT_EQ(posts, (std::vector<std::string>{"didReceiveTouchDown"}));
    EXPECT_GE(GameControllerBase::instance().drawFrames(), 3);
    EXPECT_DOUBLE_EQ(GameInputHandler::instance().currentlyProcessingScreenTouchPoint().x, 40);
}

// With the fading on, the head-up display (the first view of the window's root view) fades
// out a second after a finger touches the board and back in half a second after it lifts; a
// finger lifted before its second is up leaves it as it was.
TEST_F(GameControllerWiringTest, TheHeadUpDisplayFadesWhileTheBoardIsTouched) {
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    SingletonSlot<AppServices>::install(app);
    app->setWindowFrame(makeRect(0, 0, 480, 320));
    ASSERT_TRUE(app->window());
    Ref<UIView> root = make<UIView>(makeRect(0, 0, 480, 320)), hud = make<UIView>(makeRect(0, 0, 480, 40));
    root->addSubview(hud.get());
    app->window()->addSubview(root.get());
    const auto after = [&](double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); };

    LumoraAppServices::fadeHudForTouch(ViewTouch::Phase::Began, true);
    after(0.5);
    LumoraAppServices::fadeHudForTouch(ViewTouch::Phase::Ended, true);
    after(1.0);
    EXPECT_FLOAT_EQ(hud->alpha(), 1) << "lifted before its second";

    LumoraAppServices::fadeHudForTouch(ViewTouch::Phase::Began, true);
    after(1.1);
    EXPECT_FLOAT_EQ(hud->alpha(), 0) << "held for a second";
    LumoraAppServices::fadeHudForTouch(ViewTouch::Phase::Ended, true);
    after(0.6);
    EXPECT_FLOAT_EQ(hud->alpha(), 1) << "back once lifted";

    LumoraAppServices::fadeHudForTouch(ViewTouch::Phase::Began, false);
    after(1.1);
    EXPECT_FLOAT_EQ(hud->alpha(), 1) << "the fading off";
    SingletonSlot<AppServices>::reset();
}

TEST_F(GameControllerWiringTest, EachUpdateStepAdvancesTheRunningActions) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    Q7ActionRunLoop::mainLoop().reset();
    std::vector<double> progress;
    Ref<Q7ActionBlock> action = make<Q7ActionBlock>();
    action->setDuration(1);
    action->updateBlock = [&](double p) { progress.push_back(p); };
    action->startAction();
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.1);
    app->stopFrameLoop();
    ASSERT_GE(progress.size(), 2u);
    EXPECT_GT(progress.back(), 0.0);
    action->stopAction();
    Q7ActionRunLoop::mainLoop().reset();
}

TEST_F(GameControllerWiringTest, EachUpdateStepSweepsTheMotionBillboards) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    SingletonSlot<MotionSystem>::reset();
    make<MotionBillboardPrimitive>();  // gone at once: its slot waits for the next sweep
    ASSERT_EQ(MotionSystem::instance().motionBillboardSlots(), 1u);
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.2);
    app->stopFrameLoop();
    EXPECT_EQ(MotionSystem::instance().motionBillboardSlots(), 0u);
    SingletonSlot<MotionSystem>::reset();
}

TEST_F(GameControllerWiringTest, EachUpdateStepPassesOverTheFrameAnimatedBillboards) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    SingletonSlot<FrameAnimationSystem>::reset();
    make<FrameAnimatedBillboardPrimitive>();  // gone at once: its slot waits for the next pass
    ASSERT_EQ(FrameAnimationSystem::instance().frameAnimationBillboardSlots(), 1u);
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.2);
    app->stopFrameLoop();
    EXPECT_EQ(FrameAnimationSystem::instance().frameAnimationBillboardSlots(), 0u);
    SingletonSlot<FrameAnimationSystem>::reset();
}

// Notes the touches and frames the entity engine hands it.
class TouchNote : public ESComponent {
public:
    std::vector<std::string> notes;
    void onTouchDown(int32_t x, int32_t y) override { notes.push_back("down " + std::to_string(x) + " " + std::to_string(y)); }
    Ref<ESTouchResponse> touchResponse(const ESTouch&) override { return make<ESTouchResponse>(true, 1); }
    void updateWithTimeElapsed(double) override {
        if (notes.empty() || notes.back() != "frame") notes.push_back("frame");
    }
};

TEST_F(GameControllerWiringTest, EachUpdateStepRunsTheEntityEngineWithTheSingleFingerTouches) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    SingletonSlot<ESEngine>::reset();
    SingletonSlot<ESSystem>::reset();
    Ref<ESEntity> entity = make<ESEntity>();
    Ref<TouchNote> note = make<TouchNote>();
    note->setTappable(true);
    entity->addComponent(note);
    ESEngine::instance().addEntity(entity);
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->setInterfaceOrientation(3);
    app->installRawInputHandler();
    const RawTouch touch{{40, 30}, {40, 30}, 1};
    RawInputHandler::instance().touchesBegan({touch}, {touch});
    EXPECT_EQ(ESTouchHandler::instance().touchCount(), 1);
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.1);
    app->stopFrameLoop();
    // The touch in screen points of the landscape window, routed before the first frame's
    // systems; the queue is empty afterwards.
    ASSERT_GE(note->notes.size(), 2u);
    EXPECT_EQ(note->notes[0], "down 40 30");
    EXPECT_EQ(note->notes[1], "frame");
    EXPECT_EQ(ESTouchHandler::instance().touchCount(), 0);
    entity = nullptr;
    SingletonSlot<ESEngine>::reset();
    SingletonSlot<ESSystem>::reset();
}

// The game's answers, noting the time each frame hands to sound.
class TimedServices : public LumoraGameControllerServices {
public:
    std::vector<double> elapsed;
    void soundUpdateWithTimeElapsed(double seconds) override { elapsed.push_back(seconds); }
};

TEST_F(GameControllerWiringTest, EachFrameCarriesTheTimeSinceThePreviousOneAPauseIncluded) {
    Ref<TimedServices> timed = make<TimedServices>();
    SingletonSlot<GameControllerServices>::install(timed);
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.05);
    app->stopFrameLoop();
    ASSERT_FALSE(timed->elapsed.empty());
    EXPECT_NEAR(timed->elapsed.front(), 0, 1e-9);  // the first frame starts the clock
    EXPECT_NEAR(timed->elapsed.back(), 1.0 / 30, 1e-6);

    clock_->advance(5);  // paused
    const size_t before = timed->elapsed.size();
    app->startFrameLoop();
    RunLoop::main().runOnce();
    app->stopFrameLoop();
    ASSERT_EQ(timed->elapsed.size(), before + 1);
    EXPECT_NEAR(timed->elapsed.back(), 5 + 1.0 / 30, 0.05);
}

TEST_F(GameControllerWiringTest, AnEnergyRefillFromStorageFillsTheBarThroughTheController) {
    Ref<Item> refill = make<Item>();
    refill->setId(3001);
    refill->setRewardType(12);
    refill->setRewardValue(1);
    refill->setRewardValue2(5);
    refill->setFlags(0x8);  // storable
    context().items()->setObject(Value(refill), "3001");
    Ref<UserInfoBase> player = context().userInfo();
    player->setMaxEnergy(40);
    player->setEnergy(10, true);
    ASSERT_TRUE(ItemServices::instance().storeItem(3001, 2, false));

    EXPECT_TRUE(player->useItemFromInventory(3001));
    EXPECT_EQ(player->energy(), 15);
    EXPECT_EQ(ItemServices::instance().numberOfItemsInStorage(3001), 1);
    Ref<Array> events = context().changeEvents();
    ASSERT_TRUE(events && events->count() == 1);
    EXPECT_TRUE(events->objectAtIndex(0).ptr<UseItemChangeEvent>());

    player->setEnergy(40, true);  // full: the item stays
    EXPECT_FALSE(player->useItemFromInventory(3001));
    EXPECT_EQ(ItemServices::instance().numberOfItemsInStorage(3001), 1);
}

TEST_F(GameControllerWiringTest, LogInFillsTheItemMapThatDefinitionsAreThenReadFrom) {
    Ref<Item> item = make<Item>();
    item->setId(3001);
    context().items()->setObject(Value(item), "3001");
    EXPECT_FALSE(ItemServices::instance().hasItemMap());

    make<LumoraRootControllerServices>()->processLoginResponse(Dictionary::with({{"success", true}}));
    EXPECT_TRUE(ItemServices::instance().hasItemMap());
    // The map answers even after the dictionary lost the definition, until the next log-in.
    context().items()->removeObjectForKey("3001");
    EXPECT_EQ(ItemBase::loadById(3001).get(), item.get());
    EXPECT_FALSE(ItemBase::loadById(3002));
}

TEST_F(GameControllerWiringTest, EachLogInRefillsTheMapThatLookUpsRead) {
    Ref<Item> item = make<Item>();
    item->setId(3001);
    context().items()->setObject(Value(item), "3001");
    Ref<LumoraRootControllerServices> root = make<LumoraRootControllerServices>();
    root->processLoginResponse(Dictionary::with({{"success", true}}));
    EXPECT_EQ(ItemBase::loadById(3001).get(), item.get());

    Ref<Item> patched = make<Item>();
    patched->setId(3001);
    context().items()->setObject(Value(patched), "3001");
    EXPECT_EQ(ItemBase::definitionById(3001), item.get());  // the map, until the next log-in
    root->processLoginResponse(Dictionary::with({{"success", true}}));
    EXPECT_EQ(ItemBase::loadById(3001).get(), patched.get());
    EXPECT_EQ(ItemBase::definitionById(3001), patched.get());
}

TEST_F(GameControllerWiringTest, GameDataWithItemsShowsTheCurrentBoard) {
    Ref<Item> item = make<Item>();
    item->setId(3001);
    context().items()->setObject(Value(item), "3001");
    Ref<BoardBase> board = make<BoardBase>();
    board->setWidth(1200);
    board->setHeight(1200);
    context().setBoard(board);
    Ref<Dictionary> gameData = Dictionary::with({{"board", Dictionary::dictionary()}});
    Ref<LumoraApiServices> api = make<LumoraApiServices>();
    api->preUpdateGameData(gameData);
    api->postUpdateGameData(gameData);
    EXPECT_EQ(GameControllerBase::instance().displayedBoard().get(), board.get());
    EXPECT_TRUE(board->isPrepared());
}

TEST_F(GameControllerWiringTest, GameDataHandsTheLegacyParticleSchemesToTheRenderCoreAndFrameRatesThrottleParticles) {
    for (const char* name : {"ParticleScheme", "Particle", "ParticleEmitter", "ParticleSystem",
                             "ParticleEmittersBillboardPrimitive", "ParticleDecorator"}) {
        const ClassInfo* info = ClassRegistry::classNamed(name);
        ASSERT_TRUE(info) << name;
        EXPECT_TRUE(info->canCreateInstances()) << name;
    }
    EXPECT_TRUE(ModelObjectManager::instance().classForKey("ParticleScheme"));
    SingletonSlot<ParticleSchemeManager>::reset();
    CRParticleSchemeRegistry::instance().clear();
    const Value schemes = parseTree(JsonParser::JSONValue(
        R"({"wisps.sch": [{"type": "ParticleScheme", "creationRate": 5, "lifeSpan": 1},
                          {"type": "ParticleScheme", "creationRate": 8, "texturePath": "wisp.q7i"}]})"));
    context().setParticleSystemSchemes(schemes.as<Dictionary>());
    Ref<LumoraApiServices> api = make<LumoraApiServices>();
    api->postUpdateGameData(Dictionary::with({{"particleSystemSchemes", Dictionary::dictionary()}}));
    const auto registered = CoreRenderApi::getSchemeGroup("wisps.sch");
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_FLOAT_EQ(registered[1]->creationRateSequence.valueAtTime(0), 8);
    EXPECT_TRUE(ParticleSchemeManager::instance().schemeLoaded("wisps.sch"));

    SingletonSlot<ParticleSystem>::reset();
    GameControllerServices::instance().updateGlobalParticleThrottle(15);
    EXPECT_FLOAT_EQ(ParticleSystem::instance().globalParticleThrottle(), 0.5f);
    SingletonSlot<ParticleSystem>::reset();
    SingletonSlot<ParticleSchemeManager>::reset();
    CRParticleSchemeRegistry::instance().clear();
}

TEST_F(GameControllerWiringTest, TheBoardsSelectionIsTheControllers) {
    ASSERT_TRUE(dynamic_cast<LumoraBoardServices*>(&BoardServices::instance()));
    Ref<CellBase> cell = make<CellBase>();
    BoardServices::instance().setSelectedCell(cell);
    EXPECT_EQ(GameControllerBase::instance().selectedCell().get(), cell.get());
    EXPECT_EQ(BoardServices::instance().selectedCell().get(), cell.get());
    BoardServices::instance().setUpdateCraftQueueNeeded(true);
    EXPECT_TRUE(GameControllerBase::instance().updateCraftQueueNeeded());
}

// A craft shop that queues its crafts; no item of the game is one, the framework's rules
// for them stand.
class QueueingShopItem : public Item {
public:
    bool isCraftShop() const override { return true; }
    bool isQueueableCraftShop() const override { return true; }
};

// The game loop over the board shown: a pass every 0.25 s advances the queues of shops
// that asked for it, and the redraw pass every 0.95 s finds the shop whose craft has ended,
// whose refresh asks for the pass that finishes it. The scene re-sorts its billboards on a
// timer of its own.
TEST_F(GameControllerWiringTest, TheGameLoopFinishesEndedQueuedCraftsAndResortsTheBillboards) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    GameControllerBase& controller = GameControllerBase::instance();
    Ref<QueueingShopItem> shopItem = make<QueueingShopItem>();
    shopItem->setId(7001);
    context().items()->setObject(Value(shopItem), "7001");
    Ref<CraftBase> craft = make<CraftBase>();
    craft->setId(1);
    craft->setRecipe(Dictionary::mutableWith({{"maturity", 60}}));
    craft->setProducts(Dictionary::mutableWith({{"itemId", 301}}));
    context().setCrafts(Dictionary::mutableWith({{"1", Value(craft)}}));
    Ref<BoardBase> board = make<BoardBase>();
    Ref<CellBase> shop = CellBase::cellWithX(0, 0, 7001, 1, 0);
    shop->setCraftSlots(1);
    board->addCell(shop);
    context().setBoard(board);
    const int32_t queued = context().now() - 30;
    ASSERT_TRUE(shop->enqueueCraftId(1, queued));

    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.5);
    EXPECT_EQ(shop->craftId(), 1) << "the queued craft runs";
    EXPECT_EQ(shop->craftStartTime(), queued);
    EXPECT_FALSE(shop->modelRefreshNeeded());

    clock_->advance(31);  // the craft has ended
    RunLoop::main().runUntilDate(clock_->now() + 1.5);
    EXPECT_EQ(shop->craftId(), 0);
    ASSERT_TRUE(shop->craftQueueItemForHarvest());
    EXPECT_EQ(shop->craftQueueItemForHarvest()->productItemId(), 301);

    app->stopFrameLoop();

    ASSERT_TRUE(controller.isInGameLoopTimedSelector("dirtyBillboardSort"));
    SceneLayer* layer = DriveScene::instance().mainLayer();
    layer->setIsBillboardSortDirty(false);
    controller.fireGameLoopTimedSelector("dirtyBillboardSort");
    EXPECT_TRUE(layer->isBillboardSortDirty());
}

// A scene button whose drive star is hit wherever the finger is.
class HitEverywhere : public GLButtonDriveStar {
public:
    float intersectsWithRay(const Line&, std::vector<Primitive*>*) override { return 1; }
};

class TappedButton : public GLButtonDriveModel {
public:
    Ref<DriveStar> driveStarInstanceForThisModel() override {
        Ref<HitEverywhere> star = make<HitEverywhere>();
        star->initWithModel(this);
        return star;
    }
    void touchUpInside() override { ++taps; }
    int taps = 0;
};

class Ticking : public SelfRefreshDriveStar {
public:
    void selfRefresh() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(GameControllerWiringTest, TheFrameLoopReachesTheScenesButtonsSchedulerAndFrameRateController) {
    ScreenMetrics::setBaseOrientationLandscape(true);
    GameControllerBase::instance();  // its own answer is installed first
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<LumoraAppServices> app = make<LumoraAppServices>();
    app->setInterfaceOrientation(3);
    app->installRawInputHandler();
    Ref<TappedButton> button = make<TappedButton>();
    Ref<Ticking> ticking = make<Ticking>();
    ticking->setRefreshFrequency(10);
    SelfRefreshDriveStarManager::instance().registerDriveStar(ticking.get());

    // A tap: the game's queued input reaches the button as the object of its notifications.
    const RawTouch touch{{40, 30}, {40, 30}, 1};
    RawInputHandler::instance().touchesBegan({touch}, {touch});
    app->startFrameLoop();
    RunLoop::main().runUntilDate(clock_->now() + 0.1);
    EXPECT_TRUE(button->initialTouchDownInside());
    RawInputHandler::instance().touchesEnded({touch}, {touch});
    RunLoop::main().runUntilDate(clock_->now() + 1.5);
    app->stopFrameLoop();
    EXPECT_EQ(button->taps, 1);
    EXPECT_GE(ticking->refreshes, 10);
    // A second of frames has been sampled for the level-of-detail controller.
    EXPECT_GE(PerformanceController::instance().fpsTracker().sampleCount(), 1u);

    ticking->clear();
    SingletonSlot<SelfRefreshDriveStarManager>::reset();
    SingletonSlot<PerformanceController>::reset();
    DriveModel::setCanRenderItemsHook(nullptr);
}

// Loading the game screen hands the server's frame-rate floor and ceiling to the level of
// detail, once; 0 from the server means 20 and 25.
TEST_F(GameControllerWiringTest, TheGameScreensLoadTakesTheServersFrameRateLimitsOnce) {
    SingletonSlot<PerformanceController>::reset();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setPerformanceControllerFloor(12);
    constants->setPerformanceControllerCeiling(40);
    context().setAppConstants(constants);
    Ref<LumoraRootControllerServices> root = make<LumoraRootControllerServices>();
    root->jumpToPageNamed("SiloViewController", 1, false);
    EXPECT_EQ(PerformanceController::instance().frameRateFloor(), 20) << "another page loads no game screen";
    root->jumpToPageNamed("GameViewController");
    EXPECT_EQ(PerformanceController::instance().frameRateFloor(), 12);
    EXPECT_EQ(PerformanceController::instance().frameRateCeiling(), 40);
    constants->setPerformanceControllerFloor(0);
    constants->setPerformanceControllerCeiling(0);
    root->jumpToPageNamed("GameViewController", 1, false);
    EXPECT_EQ(PerformanceController::instance().frameRateFloor(), 12) << "the screen loads once";

    Ref<LumoraRootControllerServices> fresh = make<LumoraRootControllerServices>();
    fresh->jumpToPageNamed("GameViewController");
    EXPECT_EQ(PerformanceController::instance().frameRateFloor(), 20);
    EXPECT_EQ(PerformanceController::instance().frameRateCeiling(), 25);
    SingletonSlot<PerformanceController>::reset();
}

}  // namespace

namespace {
// A home board that offers walking avatars a path finder.
class PromoterPathBoard : public BoardBase {
    DECLARE_CLASS(PromoterPathBoard, BoardBase)
public:
    Ref<PathFinder> finder = make<PathFinder>(10, 10);
    PathFinder* pathFinder() const override { return finder.get(); }
};
// The game's controller in a game whose avatars may walk.
class PromoterWalkingController : public GameController {
public:
    bool avatarsCanSpawn() override { return true; }
};
}  // namespace
DEFINE_CLASS(PromoterPathBoard)

TEST_F(GameControllerWiringTest, NoPromoterComesInThisGameWhileTheServicesWouldMakeOneThatLeavesRoomForTheNext) {
    Ref<PromotionAdAvatar> ad = make<PromotionAdAvatar>();
    ad->setDialog(make<PromotionAdDialog>());
    context().setAds(Dictionary::mutableWith({{"avatar", Value(Dictionary::mutableWith({{"ads", Value(Array::mutableWith({Value(ad)}))}}))}}));
    Ref<PromoterPathBoard> board = make<PromoterPathBoard>();
    board->setWidth(1200);
    board->setHeight(1200);
    context().setBoard(board);
    context().setBoardType(0);
    clock_->set(100000000);
    // Past the tutorial, where avatars are allowed.
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");

    GameControllerBase& controller = GameControllerBase::instance();
    EXPECT_FALSE(controller.avatarsCanSpawn());
    controller.addAvatarToWorld();
    EXPECT_FALSE(controller.promoterAvatar());

    // A game that lets avatars walk gets the game's promoter carrying the first ad.
    EXPECT_FALSE(GameControllerServices::instance().makePromoterAvatar(Value("no ad")));
    retireSharedGameController();
    Ref<PromoterWalkingController> walking = make<PromoterWalkingController>();
    SingletonSlot<GameControllerBase>::install(walking);
    walking->init();
    walking->addAvatarToWorld();
    Ref<PromoterAvatar> promoter = cast<PromoterAvatar>(walking->promoterAvatar());
    ASSERT_TRUE(promoter);
    EXPECT_EQ(promoter->ad(), ad);
    EXPECT_EQ(promoter->associatedBoard().get(), board.get());
    EXPECT_TRUE(promoter->hide()) << "a board without walls has no door to come in by";

    // Once its dialog has closed it leaves; gone, it makes room for the next.
    promoter->dialogDidClose(nullptr);
    promoter->act();
    EXPECT_EQ(promoter->state(), PromoterAvatar::kGone);
    walking->addAvatarToWorld();
    ASSERT_TRUE(walking->promoterAvatar());
    EXPECT_NE(walking->promoterAvatar().get(), promoter.get());
}
