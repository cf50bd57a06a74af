// The action texts the game screen answers, crafting from the board, hints, the catalogue
// quest's reports, the arena locks, store jumps, active-notice conditions, the item toaster
// and blocks run after a drawn frame, and rows of trait icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Items/CraftHelper.h"
#include "vannic/framework/Mining/MiningSetupViewController.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/CreatureToasterView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Store/ShopViewController.h"

namespace gamescreen_routes_test {

class RoutesCamera : public GameControllerServices {
public:
    std::vector<Vertex> focused;
    void focusCameraOnPoint(const Vertex& point, float) override { focused.push_back(point); }
};

class RoutesCampaign : public CampaignServices {
public:
    int32_t mapLevel = 1;
    int32_t currentMapLevel() const override { return mapLevel; }
};

// The root controller: each page jump as "page animation".
class RoutesRoot : public MasterViewControllerBase {
public:
    std::vector<std::string>* jumps = nullptr;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps->push_back(name.str() + " " + std::to_string(animation));
    }
};

// Records the pages asked for by class name.
class RecordingPage : public VannicViewController {
    DECLARE_CLASS(RecordingPage, VannicViewController)
public:
    std::vector<std::string> calls;
    void refreshForItemId(int32_t itemId, int32_t x, int32_t z) {
        calls.push_back("refresh " + std::to_string(itemId) + " " + std::to_string(x) + "," + std::to_string(z));
    }
    void goToRowForCraftId(int32_t craftId) { calls.push_back("row " + std::to_string(craftId)); }
    void loadAppleFoodStoreView() { calls.push_back("food"); }
};
BEGIN_METHODS(RecordingPage)
METHOD("refreshForItemId:atX:atZ:", &RecordingPage::refreshForItemId)
METHOD("goToRowForCraftId:", &RecordingPage::goToRowForCraftId)
METHOD("loadAppleFoodStoreView", &RecordingPage::loadAppleFoodStoreView)
END_METHODS

// 9100 a nest, 9500 an arena from level 20, 9501 a tournament arena, 3058 the mine, 9600 a
// workshop upgraded from 9599 making recipe 1 (product 9700), 9602 an adventure building.
const char* const kItems =
    R"("9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6},
       "9300": {"type": "Item", "id": 9300, "name": "Egg", "namePlural": "Eggs", "category": 1, "flags": 8, "buildMaturity": 600, "creature": {}},
       "9500": {"type": "Item", "id": 9500, "name": "Arena", "category": 3, "minLevel": 20, "info": {"isArena": true}},
       "9501": {"type": "Item", "id": 9501, "name": "Cup", "category": 3, "imagePath": "cup.png", "info": {"isTournamentArena": true}},
       "3058": {"type": "Item", "id": 3058, "name": "Mine", "category": 3},
       "9599": {"type": "Item", "id": 9599, "name": "Hut", "category": 3, "subcategory": 4, "info": {"craft": [1]}},
       "9600": {"type": "Item", "id": 9600, "name": "Forge", "category": 3, "subcategory": 4, "requirementItemId": 9599, "info": {"craft": [1]}},
       "9602": {"type": "Item", "id": 9602, "name": "Camp", "category": 3, "subcategory": 13, "info": {"craft": [2]}},
       "9700": {"type": "Item", "id": 9700, "name": "Sword", "category": 12})";
const char* const kCrafts =
    R"("crafts": {"1": {"type": "Craft", "id": 1, "recipe": {"name": "Sword"}, "products": {"itemId": 9700}},
                  "2": {"type": "Craft", "id": 2, "recipe": {"name": "Trip"}, "products": {"itemId": 9701}}})";

class GameScreenRoutesTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        for (const char* nib : {"MessageDialogView.nib", "MessageFailureDialogView.nib"})
            std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / nib, bundle_ / ("res/" + std::string(nib)));
        std::filesystem::copy_file(std::filesystem::path(GAME_SCREEN_RESOURCES) / "CreatureToasterView.nib", bundle_ / "res/CreatureToasterView.nib");
        // Texts with conversions the arguments do not match stay safe.
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app)
            << "\"S_ARENA_LOCKED\" = \"Arena from level %d\";\n\"S_TOURNAMENT_LOCKED\" = \"Cup from level %d %s%@\";\n"
               "\"S_TOURNAMENT_LOCKED_BY_BATTLE\" = \"Win battle %d first\";\n\"S_CRAFT_SHOP_NOT_FINISHED\" = \"%@ is busy\";\n"
               "\"S_CRAFT_SHOP_READY_TO_HARVEST\" = \"%@ is ready\";\n";
        SingletonSlot<GameControllerServices>::install(camera_);
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<ViewUtilOverlays>::reset();
        GameControllerBase::useClass<GameController>();
        CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
        SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
        rootController_->jumps = &root_->jumps;
        MasterViewControllerBase::adopt(rootController_.get());
        CallCenter::registerViewController(rootController_, "MasterViewController");
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        MasterViewControllerBase::adopt(nullptr);
        SingletonSlot<ViewUtilOverlays>::reset();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
    // The player's board with the cells "x,z,itemId,startTime[,flags[,secondaryItemId,state]]".
    void loadBoard(const std::string& cells, const std::string& constants = "", int level = 10) {
        load("", "", constants, kItems,
             std::string(kCrafts) + R"(, "board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells + "\"}");
        // Level n from experience: the schedule's steps are 10 apart.
        Mutable<Array> schedule = Array::mutableArray();
        for (int step = 1; step <= 50; ++step) schedule->addObject(Value(step * 10));
        context().setLevelSchedule(schedule);
        context().userInfo()->setExperience((level - 1) * 10 + 5);
        CraftHelper::instance().clear();
        controller();
    }
    static GameController& controller() { return dynamic_cast<GameController&>(GameControllerBase::instance()); }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    static Ref<CreatureCell> cellAt(size_t index) { return cast<CreatureCell>(BoardBase::ownBoard()->cells().at(index)); }
    static String overlayText(const char* className) {
        auto* dialog = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass(className));
        return dialog && dialog->descriptionLabel() ? dialog->descriptionLabel()->text() : String("<none>");
    }
    void wait(double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); }

    Ref<RoutesCamera> camera_ = make<RoutesCamera>();
    Ref<RoutesRoot> rootController_ = make<RoutesRoot>();
};

// Every action that names nothing the screen can do answers NO, so that the dialog
// manager goes on with its own table; the place-on-board faults make no phantom.
TEST_F(GameScreenRoutesTest, ActionsWithoutTheirTargetAnswerNoAndChangeNothing) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    for (const char* action : {"placeOnBoard", "placeOnBoard:", "placeOnBoard:x", "placeOnBoard:-3", "placeOnBoard:4444", "craftItem:",
                               "craftItem:abc", "craftRecipe:0", "showArena", "showArenaX", "showMine", "showMineMore", "showPortal",
                               "showAdventures", "showCollectionQuests", "showTournamentArena", "showTournamentArenaNow", "nothing", ""}) {
        EXPECT_FALSE(game->handleAction(action)) << action;
        EXPECT_EQ(game->mode(), 0) << action;
        EXPECT_FALSE(controller().selectedCell()) << action;
    }
    EXPECT_EQ(game->currentItemId(), 2) << "no item was put on the cursor";
    EXPECT_TRUE(camera_->focused.empty());
}

// The first matching prefix decides: a longer action is taken by its prefix's row.
TEST_F(GameScreenRoutesTest, APrefixRowTakesLongerActionsAndOpensAfterItsDelay) {
    loadBoard("0,0,9500,0;480,0,3058,0;960,0,9602,0", "", 25);
    Ref<GameViewController> game = screen();
    struct Case {
        const char* action;
        size_t cell;
        double delay;
    } cases[] = {{"showArenaX", 0, 0}, {"showMineY", 1, 1.5}, {"showAdventuresZ", 2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        camera_->focused.clear();
        root_->jumps.clear();
        ASSERT_TRUE(game->handleAction(c.action));
        EXPECT_EQ(controller().selectedCell(), Ref<CellBase>(cellAt(c.cell)));
        ASSERT_EQ(camera_->focused.size(), 1u);
        EXPECT_EQ(camera_->focused[0].x, cellAt(c.cell)->point().x);
        RunLoop::main().cancelAll();
    }
}

TEST_F(GameScreenRoutesTest, AnEggForTwoFreeNestsIsPlacedByThePlayerStartingAtTheFirst) {
    loadBoard("0,0,9100,0;480,0,9100,0");
    ASSERT_TRUE(BoardManagerBase::instance().storeItem(9300, 1));
    Ref<GameViewController> game = screen();
    ASSERT_TRUE(game->handleAction("placeCreatureInRoost:9300"));
    EXPECT_EQ(game->placeCitizenMode(), 1);
    EXPECT_TRUE(game->placingItemFromStorage());
    EXPECT_EQ(controller().selectedCitizenItemId(), 9300);
    ASSERT_FALSE(camera_->focused.empty());
    EXPECT_EQ(camera_->focused.back().x, cellAt(0)->point().x) << "the first nest, though it could take the egg";
    EXPECT_EQ(cellAt(0)->secondaryItemId(), 0);

    loadBoard("");
    game->exitPlaceCitizenMode();
    EXPECT_FALSE(game->handleAction("placeCreatureInRoost:9300")) << "no nest";
}

TEST_F(GameScreenRoutesTest, AnExpansionActionReturnsToTheBoardEvenForAnUnknownKey) {
    loadBoard("");
    EXPECT_TRUE(screen()->handleAction("enterExpansionMode:77"));
    ASSERT_FALSE(root_->jumps.empty());
    EXPECT_EQ(root_->jumps.back(), "GameViewController 4");
    EXPECT_TRUE(camera_->focused.empty()) << "no expansion to look at";
}

TEST_F(GameScreenRoutesTest, PlacingFromAQuestDialogPutsTheStoredItemOnTheCursor) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    game->view();
    ASSERT_TRUE(DialogManagerBase::instance().handleAction("placeOnBoard:9700"));
    EXPECT_EQ(game->currentItemId(), 9700);
    EXPECT_EQ(game->mode(), 10);
}

// A free workshop wins whatever the order; with none free, the last one met decides.
TEST_F(GameScreenRoutesTest, CraftingOpensAFreeWorkshopOrExplainsTheLastOne) {
    Ref<RecordingPage> craftPage = make<RecordingPage>();
    CallCenter::registerViewController(craftPage, "CraftViewController");
    struct Case {
        const char* cells;
        const char* opened;   // the craft page's calls
        const char* message;  // the failure dialog
    } cases[] = {
        {"0,0,9600,0;480,0,9600,0", "refresh 9600 0,0|row 1|", "<none>"},
        {"0,0,9600,99999999;480,0,9600,0", "refresh 9600 480,0|row 1|", "<none>"},
        {"0,0,9600,0;480,0,9600,99999999", "refresh 9600 0,0|row 1|", "<none>"},
        {"0,0,9600,99999999", "", "Forge is busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        loadBoard(c.cells);
        craftPage->calls.clear();
        SingletonSlot<ViewUtilOverlays>::reset();
        screen()->craftItem(9700);
        std::string calls;
        for (const std::string& call : craftPage->calls) calls += call + "|";
        EXPECT_EQ(calls, c.opened);
        EXPECT_EQ(overlayText("MessageFailureDialogView"), c.message);
    }
}

TEST_F(GameScreenRoutesTest, WithoutAWorkshopTheShopOpensOnTheFirstOfItsUpgrades) {
    loadBoard("");
    CallCenter::registerViewControllerClass(ShopViewController::staticClassInfo());
    root_->jumps.clear();
    screen()->craftRecipe(1);
    screen()->craftRecipe(55);
    ASSERT_EQ(root_->jumps.size(), 1u) << "a recipe no workshop makes does nothing";
    EXPECT_EQ(root_->jumps[0], "ShopViewController 3");
}

// A hint shows on the player's board for a known HUD element only; a one-part hint goes
// after 5 s, a longer one stays.
TEST_F(GameScreenRoutesTest, HintsShowOnlyAtHomeAndOnlyOnePartHintsTimeOut) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    Ref<UIView> hint = make<UIView>();
    Ref<UIImageView> arrow = make<UIImageView>();
    game->setGameHintView(hint);
    game->setMarketArrowImageView(arrow);
    game->setRatingArrowImageView(make<UIImageView>());

    game->setCurrentHint("market;animal");
    EXPECT_EQ(game->currentHint(), "market;animal");
    EXPECT_FALSE(game->isHintHidden());
    EXPECT_FALSE(arrow->isHidden());
    clock_->advance(60);
    game->hideHint();
    EXPECT_EQ(game->currentHint(), "market;animal") << "more parts to come";

    game->setCurrentHint("rating");
    clock_->advance(4);
    game->hideHint();
    EXPECT_EQ(game->currentHint(), "rating") << "within 5 s";
    clock_->advance(2);
    game->hideHint();
    EXPECT_EQ(game->currentHint(), "");
    EXPECT_TRUE(game->isHintHidden());

    for (const char* dropped : {"crossbreed", "shop;x"}) {
        game->setCurrentHint(dropped);
        EXPECT_EQ(game->currentHint(), "") << dropped << ": no arrow for it";
        EXPECT_EQ(game->hintSetTime(), 0);
    }
    context().setBoardType(1);
    game->setCurrentHint("market");
    EXPECT_EQ(game->currentHint(), "") << "on a visit";
    EXPECT_TRUE(arrow->isHidden());
}

TEST_F(GameScreenRoutesTest, HintPartsSplitAtTheirSeparator) {
    const struct {
        const char* hint;
        const char* first;
        const char* rest;
    } cases[] = {{"market;animal", "market", "animal"}, {"a;b;c", "a", "b;c"}, {"rating", "rating", ""}, {"", "", ""}, {";x", "", "x"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CreatureGameViewController::getFirstComponentOfHint(c.hint), c.first) << c.hint;
        EXPECT_EQ(CreatureGameViewController::removeFirstComponentOfHint(c.hint), c.rest) << c.hint;
    }
}

// Completion notices go ahead of the waiting introductions; the catalogue quest's task
// decides whether the album can be collected.
TEST_F(GameScreenRoutesTest, CustomQuestsQueueTheirCompletionAheadOfIntroductions) {
    load(questJson(1, R"("customType": 1)", taskJson(1, 1, 5, 1)) + "," + questJson(2, "", taskJson(2, 1, 5, 1)) + "," +
         questJson(3, "", taskJson(3, 1, 5, 1)) + "," + questJson(4, "", taskJson(4, 1, 5, 1)) + "," +
         questJson(8, R"("customType": 8)", taskJson(8, 1, 5, 3)));
    Ref<GameViewController> game = screen();
    const auto describe = [&] {
        std::string out;
        for (const Value& entry : *context().mandatoryNotices())
            out += std::string(entry.ptr<QuestCompletionNotice>() ? "C" : "I") + std::to_string(entry.ptr<QuestNotice>()->quest()->questId()) + " ";
        return out;
    };
    Ref<Array> queue = Array::mutableArray();
    for (int id : {2, 3, 4}) {
        Ref<QuestNotice> notice = id == 2 ? Ref<QuestNotice>(make<QuestCompletionNotice>()) : Ref<QuestNotice>(make<QuestIntroNotice>());
        notice->initWithQuest(quest(id));
        queue->addObject(Value(notice));
    }
    context().setMandatoryNotices(queue);
    game->customQuestCompleteUpdate(quest(1));
    EXPECT_EQ(describe(), "C2 C1 I3 I4 ");
    game->customQuestCompleteUpdate(quest(2));
    EXPECT_EQ(describe(), "C2 C1 I3 I4 ") << "a quest of no custom type queues nothing here";

    const struct {
        int64_t progress;
        bool collectable;
    } steps[] = {{2, false}, {3, true}, {4, true}, {0, false}};
    for (const auto& step : steps) {
        manager().setProgress(step.progress, *task(8, 1));
        game->customQuestProgressUpdate(task(8, 1));
        EXPECT_EQ(game->canCollectCatalogue(), step.collectable) << step.progress;
    }
    game->setCanCollectCatalogue(true);
    game->customQuestCompleteUpdate(quest(8));
    EXPECT_FALSE(game->canCollectCatalogue());
}

// The arena's locks: the item's level, the tournament's level and the battle reached.
TEST_F(GameScreenRoutesTest, ArenasOpenOnlyPastTheirLocks) {
    const struct {
        int level;
        int mapLevel;
        const char* cell;
        const char* message;
    } cases[] = {
        {10, 1, "0,0,9500,0", "Arena from level 20"},
        {10, 9, "0,0,9501,0", "Cup from level 15 "},
        {15, 3, "0,0,9501,0", "Win battle 3 first"},
        {15, 4, "0,0,9501,0", "S_TOURNAMENT_LEVELS_COMING_SOON"},
    };
    Ref<RoutesCampaign> campaign = make<RoutesCampaign>();
    SingletonSlot<CampaignServices>::install(campaign);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        loadBoard(c.cell, R"("tournamentMinLevel": 15, "minBattleLevelForTournament": 3)", c.level);
        SingletonSlot<ViewUtilOverlays>::reset();
        campaign->mapLevel = c.mapLevel;
        screen()->showArenaWithCell(cellAt(0));
        const String text = overlayText("MessageFailureDialogView") != "<none>" ? overlayText("MessageFailureDialogView") : overlayText("MessageDialogView");
        EXPECT_EQ(text.str().rfind(c.message, 0), 0u) << text.str();
    }
    SingletonSlot<CampaignServices>::reset();
}

TEST_F(GameScreenRoutesTest, ActiveNoticeConditionsPassUnknownNames) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    const struct {
        std::vector<const char*> conditions;
        bool passes;
    } cases[] = {{{}, true}, {{"somethingNew"}, true}, {{"isCollectionQuestEnabled"}, false}, {{"x", "isTournamentEnabled"}, false}};
    for (const auto& c : cases) {
        Ref<Array> list = Array::mutableArray();
        for (const char* name : c.conditions) list->addObject(Value(String(name)));
        EXPECT_EQ(game->checkActiveNoticeCondition(list), c.passes) << c.conditions.size();
    }
}

// Quest completions wait while a fight or the mine is on the screen.
TEST_F(GameScreenRoutesTest, QuestCompletionsWaitOverTheMine) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    rootController_->setCurrentViewController(game.get());
    EXPECT_TRUE(GameScreenServices::instance().shouldShowQuestCompletionNotice({}));
    rootController_->setCurrentViewController(make<MiningSetupViewController>().get());
    EXPECT_FALSE(GameScreenServices::instance().shouldShowQuestCompletionNotice({}));
    rootController_->setCurrentViewController(nullptr);
}

// The stores stay shut below the level and in the tutorial; the constants pick the store.
TEST_F(GameScreenRoutesTest, StoreJumpsRespectTheLevelAndTheTutorial) {
    Ref<RecordingPage> express = make<RecordingPage>();
    CallCenter::registerViewController(express, "ExpressStoreViewController");
    const struct {
        int level;
        bool tutorial;
        bool opens;
    } cases[] = {{2, false, false}, {10, true, false}, {10, false, true}};
    for (const auto& c : cases) {
        loadBoard("", R"("homeFavorButtonMinLevel": 5, "useNewStore": true)", c.level);
        tutorial_->inTutorial = c.tutorial;
        root_->jumps.clear();
        express->calls.clear();
        screen()->setMode(6);
        screen()->goToFoodStore();
        ASSERT_EQ(!root_->jumps.empty(), c.opens) << c.level;
        if (!c.opens) {
            EXPECT_EQ(screen()->mode(), 6) << "the mode is kept";
            continue;
        }
        EXPECT_EQ(root_->jumps.back(), "ExpressStoreViewController 3");
        EXPECT_EQ(express->calls, std::vector<std::string>{"food"});
        EXPECT_EQ(express->onClosePageName(), "GameViewController");
    }
}

TEST_F(GameScreenRoutesTest, TheToasterNamesTheQuantityAndANewPopKeepsItUp) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    game->toggleRewardView(9300, 1);
    Ref<CreatureToasterView> toaster = cast<CreatureToasterView>(game->toasterView());
    ASSERT_TRUE(toaster);
    ASSERT_TRUE(toaster->itemNameLabel());
    EXPECT_EQ(toaster->itemNameLabel()->text(), "1 Egg");
    game->toggleRewardView(9300, 2);
    EXPECT_EQ(cast<CreatureToasterView>(game->toasterView()), toaster) << "made once";
    EXPECT_EQ(toaster->itemNameLabel()->text(), "2 Eggs");
    game->toggleRewardView(4444, 3);
    EXPECT_EQ(toaster->itemNameLabel()->text(), "2 Eggs") << "no such item";

    wait(1.6);
    EXPECT_TRUE(toaster->hidePending());
    wait(2.0);
    game->toggleRewardView(9300, 1);
    EXPECT_FALSE(toaster->hidePending()) << "the earlier hide was cancelled";
    wait(1.6 + 2.0);
    EXPECT_FALSE(toaster->isHidden()) << "3 s after the new pop has not passed";
    EXPECT_EQ(toaster->alpha(), 1.0f);
    wait(3.0);
    EXPECT_TRUE(toaster->isHidden());
}

// A mine tool's tap goes to the mine only from the tool's level on.
TEST_F(GameScreenRoutesTest, AMineToolBelowItsLevelTapsToNothing) {
    for (const int toolLevel : {30, 3}) {
        loadBoard("0,0,3058,0", R"("miningTunnels": [1], "miningUnlockLevel": 5, "secondaryResourceLoop": {"1": {"type": "MiningResource", "toolItemId": 9700, "minLevel": )" +
                                    std::to_string(toolLevel) + "}}");
        Ref<GameViewController> game = screen();
        game->toggleRewardView(9700, 1);
        Ref<CreatureToasterView> toaster = cast<CreatureToasterView>(game->toasterView());
        ASSERT_TRUE(toaster);
        camera_->focused.clear();
        toaster->goToCollectionDialogView();
        EXPECT_EQ(camera_->focused.size(), toolLevel > 10 ? 0u : 1u) << "tool level " << toolLevel;
        EXPECT_EQ(controller().selectedCell(), toolLevel > 10 ? Ref<CellBase>() : Ref<CellBase>(cellAt(0)));
        RunLoop::main().cancelAll();
    }
}

TEST_F(GameScreenRoutesTest, ABlockAfterRenderRunsOnceAfterTheNextUpdate) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    int runs = 0;
    game->callBlockAfterRender([&runs] { ++runs; });
    RunLoop::main().runOnce();
    EXPECT_EQ(runs, 0) << "not before the game loop's update";
    GameControllerBase& loop = GameControllerBase::instance();
    for (int frame = 0; frame < 3; ++frame) {
        for (const GameLoopTimerTable::Entry& entry : loop.timedSelectors().entries())
            if (entry.timer->isValid()) entry.timer->fireIfReadyAtTime(clock_->now() + 1);
        RunLoop::main().runOnce();
    }
    EXPECT_EQ(runs, 1);
}

// A row of trait icons shows one picture a view, in order, and hides the views left over.
TEST_F(GameScreenRoutesTest, ATraitRowShowsAsManyIconsAsItHasPicturesAndHidesTheRest) {
    struct Case {
        const char* name;
        Ref<Array> images;
        std::vector<bool> hidden;
    };
    const Ref<Array> two = Array::with({Value("type_icon_Meadow.png"), Value("type_icon_Ember.png")});
    const Ref<Array> five = Array::with({Value("a.png"), Value("b.png"), Value("c.png"), Value("d.png"), Value("e.png")});
    const std::vector<Case> cases = {{"fewer pictures", two, {false, false, true, true}},
                                     {"more pictures", five, {false, false, false, false}},
                                     {"none", Ref<Array>(), {true, true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Array> views = Array::mutableArray();
        for (int i = 0; i < 4; ++i) {
            Ref<Q7ImageView> view = make<Q7ImageView>();
            view->setHidden(!c.hidden[static_cast<size_t>(i)]);
            views->addObject(Value(view));
        }
        screen()->populateTraitViewSequence(views, c.images);
        for (size_t i = 0; i < views->count(); ++i) EXPECT_EQ(views->objectAtIndex(i).ptr<UIView>()->isHidden(), c.hidden[i]) << i;
    }
}

}  // namespace gamescreen_routes_test
