// The game's controller over the game's real object graph: the context menu chosen for
// each kind and state of the selected cell, the selection rules on whose board, the
// tutorial's camera offsets, tap sounds, the cells a visitor may water, arenas and the
// feature menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/test_support/ClassStandIn.h"
#include "tests/test_support/FakeAppStore.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/test_support/ServiceStandIn.h"
#include "vannic/lumora/Citizens/CreatureCollectionDialogs.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "tests/test_support/RecordingContextMenu.h"
#include "tests/test_support/TempDirectory.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/lumora/Store/OfferViews.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"
#include "vannic/lumora/Quests/Quest.h"

// The neighbour's profile as a visit answer brings it.
#define NEIGHBOUR_PROFILE_FIELDS(F) F(String, name, setName) F(int64_t, water, setWater)
class NeighbourProfile : public ModelObject {
    DECLARE_MODEL(NeighbourProfile, ModelObject, NEIGHBOUR_PROFILE_FIELDS)
};
DEFINE_CLASS(NeighbourProfile)

// A quest of the album and its tasks, as the quest manager hands them out.
#define ALBUM_TASK_FIELDS(F) F(int32_t, taskType, setTaskType) F(bool, done, setDone)
class AlbumTask : public ModelObject {
    DECLARE_MODEL(AlbumTask, ModelObject, ALBUM_TASK_FIELDS)
public:
    bool displayComplete() { return done(); }
};
BEGIN_METHODS(AlbumTask)
METHOD("displayComplete", &AlbumTask::displayComplete)
END_METHODS
#define ALBUM_QUEST_FIELDS(F) F(Ref<Dictionary>, tasks, setTasks)
class AlbumQuest : public ModelObject {
    DECLARE_MODEL(AlbumQuest, ModelObject, ALBUM_QUEST_FIELDS)
};
DEFINE_CLASS(AlbumQuest)

// A queued notice; the recording services take "questCompletion" ones for quest completions.
#define NOTICE_FIELDS(F) F(String, kind, setKind)
class NoticeRecord : public ModelObject {
    DECLARE_MODEL(NoticeRecord, ModelObject, NOTICE_FIELDS)
};
DEFINE_CLASS(NoticeRecord)


// A quest whose cross-promotion answer the test sets.
class NoticeQuest : public Quest {
    DECLARE_CLASS(NoticeQuest, Quest)
public:
    bool crossPromo = false;
    bool isCrossPromoAnswer() { return crossPromo; }
};
BEGIN_METHODS(NoticeQuest)
METHOD("isCrossPromoQuest", &NoticeQuest::isCrossPromoAnswer)
END_METHODS
// The notices and dialogs of screens still to come, standing in for the classes the
// controller asks for by name.
#define FIXTURE_NOTICE_FIELDS(F) F(Ref<Object>, quest, setQuest) F(Ref<Dictionary>, params, setParams)
#define FIXTURE_NOTICE(Class)                                            \
    class Class : public ModelObject {                                   \
        DECLARE_MODEL(Class, ModelObject, FIXTURE_NOTICE_FIELDS)         \
    };                                                                   \
    DEFINE_CLASS(Class)
FIXTURE_NOTICE(FixtureStageEventNotice)
// The stage-event service: its completion notices and the reward dialogs it showed.
class FixtureStageEvents : public Object {
    DECLARE_CLASS(FixtureStageEvents, Object)
public:
    std::vector<Ref<Dictionary>> rewards;
    String getStageEventCompletionNoticeClass() { return "FixtureStageEventNotice"; }
    void displayRewardDialogWithParams(const Ref<Dictionary>& params) { rewards.push_back(params); }
};
BEGIN_METHODS(FixtureStageEvents)
METHOD("getStageEventCompletionNoticeClass", &FixtureStageEvents::getStageEventCompletionNoticeClass)
METHOD("displayRewardDialogWithParams:", &FixtureStageEvents::displayRewardDialogWithParams)
END_METHODS

namespace {

constexpr int32_t kNow = 100000;
// A tournament runs: a tournament arena cools down for an hour after a fight, and ending
// the cool-down costs 9.
const char* const kRunningTournament = R"("turnTournamentOn": true, "tournamentEndTime": 200000, "liveTournamentId": 4,
    "tournamentData": [{}], "arenaCooldownTime": 3600, "arenaFertilizeCooldownCost": 9)";

// The game screen's modes and purchase settings, as the controller asks them.
class ScriptedGameScreen : public Object {
    DECLARE_CLASS(ScriptedGameScreen, Object)
public:
    bool moving = false, selectingExpansion = false, placing = false, oneTap = false, catalogue = false;
    int32_t screenMode = 0;
    std::vector<std::string> calls;
    bool inMovingEditingMode() { return moving; }
    bool selectExpansionMode() { return selectingExpansion; }
    bool placingCitizen() { return placing; }
    bool isOneTapPurchaseEnabled() { return oneTap; }
    bool canCollectCatalogue() { return catalogue; }
    int32_t mode() { return screenMode; }
    void showMine(const Ref<Object>&) { calls.push_back("showMine"); }
    void showArenaWithCell(const Ref<Object>&) { calls.push_back("showArena"); }
    void updateContextMenu() {}
    void setHideInviteButton(bool hidden) { calls.push_back(hidden ? "hideInvite:YES" : "hideInvite:NO"); }
    void setCanCollectCatalogue(bool can) { calls.push_back(can ? "canCollectCatalogue:YES" : "canCollectCatalogue:NO"); }
    void setLightTreeArrowHidden(bool hidden) { calls.push_back(hidden ? "lightTreeArrow:hidden" : "lightTreeArrow:shown"); }
};

// The tutorial: whether the player is in it, which cells it lets select, the taps it hears.
class ScriptedTutorial : public Object {
    DECLARE_CLASS(ScriptedTutorial, Object)
public:
    bool inTutorial = false;
    Ref<Object> refused;
    std::vector<std::string> taps;
    bool isUserInTutorial() { return inTutorial; }
    bool selectCellAllowed(const Ref<Object>& cell) { return !refused || cell != refused; }
    void tappedOnNest() { taps.push_back("nest"); }
    void tappedOnFarm() { taps.push_back("farm"); }
    void tappedOnGiantMountainDragonHabitat() { taps.push_back("gmd"); }
    void tappedOnItemId(int32_t itemId) { taps.push_back("item:" + std::to_string(itemId)); }
    // Reports the tutorial also answers, which these tests do not follow.
    void ignore() {}
};

}  // namespace

BEGIN_METHODS(ScriptedGameScreen)
METHOD("inMovingEditingMode", &ScriptedGameScreen::inMovingEditingMode)
METHOD("selectExpansionMode", &ScriptedGameScreen::selectExpansionMode)
METHOD("placingCitizen", &ScriptedGameScreen::placingCitizen)
METHOD("isOneTapPurchaseEnabled", &ScriptedGameScreen::isOneTapPurchaseEnabled)
METHOD("canCollectCatalogue", &ScriptedGameScreen::canCollectCatalogue)
METHOD("mode", &ScriptedGameScreen::mode)
METHOD("showMine:", &ScriptedGameScreen::showMine)
METHOD("showArenaWithCell:", &ScriptedGameScreen::showArenaWithCell)
METHOD("updateContextMenu", &ScriptedGameScreen::updateContextMenu)
METHOD("setHideInviteButton:", &ScriptedGameScreen::setHideInviteButton)
METHOD("setCanCollectCatalogue:", &ScriptedGameScreen::setCanCollectCatalogue)
METHOD("setLightTreeArrowHidden:", &ScriptedGameScreen::setLightTreeArrowHidden)
END_METHODS

BEGIN_METHODS(ScriptedTutorial)
METHOD("isUserInTutorial", &ScriptedTutorial::isUserInTutorial)
METHOD("selectCellAllowed:", &ScriptedTutorial::selectCellAllowed)
METHOD("tappedOnNest", &ScriptedTutorial::tappedOnNest)
METHOD("tappedOnFarm", &ScriptedTutorial::tappedOnFarm)
METHOD("tappedOnGiantMountainDragonHabitat", &ScriptedTutorial::tappedOnGiantMountainDragonHabitat)
METHOD("tappedOnItemId:", &ScriptedTutorial::tappedOnItemId)
METHOD("farmVisited", &ScriptedTutorial::ignore)
METHOD("resumeTutorialIfNeeded", &ScriptedTutorial::ignore)
METHOD("complete", &ScriptedTutorial::ignore)
END_METHODS

namespace {

// One of each kind of cell the menus tell apart.
const char* const kControllerItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "name": "Ember", "creature": {"animalSoundFileName": "roar.caf"}},
    "2002": {"type": "Item", "id": 2002, "category": 1, "name": "Frost", "creature": {"animalSoundFileName": "hiss.caf"}},
    "2003": {"type": "Item", "id": 2003, "category": 1, "name": "Mute", "creature": {}},
    "4001": {"type": "Item", "id": 4001, "category": 4, "name": "Den", "income": 100, "population": 2, "types": [1]},
    "3001": {"type": "Item", "id": 3001, "category": 3, "subcategory": 4, "name": "Gem tree", "maturity": 60,
             "lifespan": 86400, "info": {"favor_income": 5}},
    "3002": {"type": "Item", "id": 3002, "category": 3, "subcategory": 2, "name": "Farm", "maturity": 60},
    "3005": {"type": "Item", "id": 3005, "category": 3, "subcategory": 5, "name": "Cave"},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6, "name": "Roost", "buildFertilizeCost": 7},
    "3106": {"type": "Item", "id": 3106, "category": 3, "subcategory": 6, "name": "New roost", "boardVersion": 2},
    "3007": {"type": "Item", "id": 3007, "category": 3, "subcategory": 7, "name": "Morph"},
    "3009": {"type": "Item", "id": 3009, "category": 3, "subcategory": 9, "name": "Boost"},
    "3010": {"type": "Item", "id": 3010, "category": 3, "subcategory": 10, "name": "Gift tree", "maturity": 60, "income": 5,
             "harvestedItemId": 900},
    "3011": {"type": "Item", "id": 3011, "category": 3, "subcategory": 11, "name": "Stable"},
    "3013": {"type": "Item", "id": 3013, "category": 3, "subcategory": 13, "name": "Quest hall", "info": {"craft": 1}},
    "3012": {"type": "Item", "id": 3012, "category": 3, "subcategory": 12, "name": "Forge", "info": {"craft": 1}},
    "3014": {"type": "Item", "id": 3014, "category": 3, "subcategory": 15, "name": "Market", "info": {"isTradeShop": 1}},
    "3015": {"type": "Item", "id": 3015, "category": 3, "subcategory": 15, "name": "Arena", "info": {"isArena": 1}},
    "3016": {"type": "Item", "id": 3016, "category": 3, "subcategory": 15, "name": "Cup", "info": {"isTournamentArena": 1}},
    "3017": {"type": "Item", "id": 3017, "category": 3, "subcategory": 15, "name": "Silo", "info": {"isSilo": 1}},
    "3117": {"type": "Item", "id": 3117, "category": 3, "subcategory": 15, "name": "New silo", "info": {"isSilo": 1},
             "boardVersion": 2},
    "3058": {"type": "Item", "id": 3058, "category": 3, "subcategory": 15, "name": "Mine"},
    "900": {"type": "Item", "id": 900},
    "801": {"type": "Item", "id": 801, "category": 8, "name": "Bush", "cost": 25, "maturity": 100},
    "501": {"type": "Item", "id": 501, "category": 5, "name": "Statue"})";

class CreatureGameControllerTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        SingletonSlot<CallCenter>::reset();
        installRecordingContextMenu();
        SingletonSlot<GameControllerServices>::install(services_);
        CreatureGameController::resetTapSoundTimes();
        CallCenter::registerViewController(screen_, "GameViewController");
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    }
    void TearDown() override {
        retireSharedGameController();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<CallCenter>::reset();
        GameGraphTest::TearDown();
    }

    // The player's board with the cells given (records "id#x,z,itemId,startTime,...").
    Ref<Board> load(const std::string& cells, const std::string& constants = "", const std::string& board = "") {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345, "level": 5},
            "appConstants": {"type": "AppConstants")" + (constants.empty() ? "" : ", " + constants) + R"(},
            "items": {)" + kControllerItems + R"(},
            "board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells + "\"" +
                                 (board.empty() ? "" : ", " + board) + "}}";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        EXPECT_TRUE(data) << text;
        if (!data) return {};
        GameContext::instance().update(data);
        return cast<Board>(BoardBase::ownBoard());
    }
    static Ref<CellBase> cellAt(const Board& board, size_t index) { return board.cells().at(index); }
    // The process's controller, made and set up as the game makes it.
    static GameController& sharedController() {
        GameControllerBase::useClass<GameController>();
        return dynamic_cast<GameController&>(GameControllerBase::instance());
    }

    // The menu requests as one line: "show name@target {params} [items]; hide id; ...", the
    // page registered as the game screen named so.
    static std::string describe(const std::vector<RecordingContextMenuView::Request>& requests) {
        const Ref<Object> gameScreen = CallCenter::currentInstanceOfViewController("GameViewController");
        std::string out;
        for (const RecordingContextMenuView::Request& r : requests) {
            if (!out.empty()) out += "; ";
            switch (r.kind) {
                case RecordingContextMenuView::Request::Kind::Show: {
                    const std::string target = !r.target ? "-" : r.target == gameScreen ? "GameViewController" : r.target->className();
                    out += "show " + r.name.str() + "@" + target;
                    std::vector<std::string> keys;
                    if (r.params)
                        for (const auto& entry : *r.params) {
                            std::string key = entry.key.string().str();
                            if (key == "goldCost") key += "=" + entry.value.string().str();
                            keys.push_back(key);
                        }
                    std::sort(keys.begin(), keys.end());
                    out += " {";
                    for (size_t i = 0; i < keys.size(); ++i) out += (i ? "," : "") + keys[i];
                    out += "}";
                    if (r.items) {
                        out += " [";
                        bool first = true;
                        for (const Value& v : *r.items) {
                            const Ref<Dictionary> item = v.as<Dictionary>();
                            out += (first ? "" : ", ") + item->stringForKey("id").str() + ":" + item->stringForKey("title").str() + ":" +
                                   item->stringForKey("image").str() + ":" + item->stringForKey("action").str();
                            for (const char* extra : {"details", "level"})
                                if (item->containsKey(extra)) out += std::string(" ") + extra + "=" + item->stringForKey(extra).str();
                            // An item's own target, filled from the parameters.
                            const Value target = item->objectForKey("target");
                            if (target.object() && target.object() != r.target.get()) out += std::string(" target=") + target.object()->className();
                            first = false;
                        }
                        out += "]";
                    }
                    break;
                }
                case RecordingContextMenuView::Request::Kind::Hide: out += "hide " + r.name.str(); break;
                case RecordingContextMenuView::Request::Kind::ShowItem: out += "unhide " + r.name.str(); break;
                case RecordingContextMenuView::Request::Kind::Attribute: out += "set " + r.name.str() + "." + r.key.str() + "=" + r.value.string().str(); break;
                case RecordingContextMenuView::Request::Kind::Title: out += "title " + (r.value.isNil() ? std::string("nil") : r.value.string().str()); break;
                case RecordingContextMenuView::Request::Kind::ButtonMask: out += "mask " + r.name.str() + " " + r.value.string().str(); break;
                case RecordingContextMenuView::Request::Kind::DisableAll: out += "disable all"; break;
                case RecordingContextMenuView::Request::Kind::Enable: out += "enable " + r.name.str(); break;
            }
        }
        return out;
    }

    Ref<FakeGameControllerServices> services_ = make<FakeGameControllerServices>();
    Ref<ScriptedGameScreen> screen_ = make<ScriptedGameScreen>();
    Ref<ScriptedTutorial> tutorial_ = make<ScriptedTutorial>();
};

TEST_F(CreatureGameControllerTest, EachKindAndStateOfTheSelectedCellGetsItsMenu) {
    const std::string built = std::to_string(kNow - 10);
    const std::string building = std::to_string(kNow + 600);
    const std::string cooled = std::to_string(kNow - 3600);
    struct Row {
        const char* name;
        std::string cell;      // a cell record, empty for no selection
        bool oneTap, moving;
        const char* expected;
    };
    const Row rows[] = {
        {"nothing selected", "", false, false, "show main-menu@GameViewController {GameController}; hide album; title nil"},
        {"moving", "1#0,0,501," + built, false, true, "show edit-menu@GameViewController {}; title Statue"},
        {"gem tree growing", "1#0,0,3001," + built, false, false,
         "show building-menu@GameViewController {BoardManager,cell} "
         "[gemtree_progress:S_GOLD:hud_button_goldcave.png:showGemTreeProgress:]; title Gem tree"},
        {"gem tree being built, one tap", "1#0,0,3001," + building, true, false,
         "show building-menu@GameViewController {BoardManager,cell} "
         "[fertilize:S_FERTILIZE_FINISH:hud_button_finish.png:fertilizeBuilding: details=0]; title Gem tree"},
        {"factory without contract", "1#0,0,3002," + built, false, false,
         "show building-menu@GameViewController {cell} [growFood:S_PLANT:hud_button_plant.png:startContract:]; title Farm"},
        {"factory being built", "1#0,0,3002," + building, false, false,
         "show building-menu@GameViewController {cell} [fertilize:S_FERTILIZE_FINISH:hud_button_finish.png:fertilizeBuilding:]; "
         "title Farm"},
        {"empty habitat", "1#0,0,4001," + built, false, false,
         "show habitat-menu@GameViewController {BoardManager,cell} [buyegg:S_ADD_EGG:hud_button_addegg.png:menuClickBuyEgg:]; "
         "hide collect_coins; hide collect_gem; title Den"},
        {"breeding cave idle", "1#0,0,3005," + built, false, false,
         "show building-menu@GameViewController {cell} [breed:S_BREED:hud_button_breed.png:breedCreature:]; title Cave"},
        {"roost being built", "1#0,0,3006," + building, false, false,
         "show building-menu@GameViewController {BoardManager,cell} "
         "[fertilize:S_FERTILIZE_FINISH:hud_button_finish.png:fertilizeBuilding:]; title Roost"},
        {"roost with room for an egg", "1#0,0,3006," + built, false, false,
         "show building-menu@GameViewController {BoardManager,cell} [buyEgg:S_ADD_EGG:hud_button_addegg.png:buyEgg:]; "
         "title Roost"},
        {"new-world roost", "1#0,0,3106," + built, false, false, "title New roost"},
        {"metamorphosis cave with room", "1#0,0,3007," + built, false, false,
         "show building-menu@GameViewController {cell} [morph:S_EVOLVE:hud_button_dragon.png:selectDragonForCell:]; "
         "title Morph"},
        {"foliage not started", "1#0,0,801,0", false, false,
         "show foliage-menu@GameViewController {cell} "
         "[startRemoval:S_CLEAR:hud_button_clear.png:menuClickFoliageStartRemoval: details=25]; title Bush"},
        {"boost", "1#0,0,3009," + built, false, false, "show building-menu@GameViewController {cell}; title Boost"},
        {"gift tree", "1#0,0,3010," + built, false, false,
         "show building-menu@GameViewController {BoardManager,cell} "
         "[gifttree_collect:S_COLLECT:hud_button_collect_900.png:harvestCell: details=0 target=BoardManager]; "
         "title Gift tree"},
        {"adventure idle", "1#0,0,3013," + built, false, false,
         "show adventure-menu@GameViewController {BoardManager,cell}; title Quest hall"},
        {"craft shop being built", "1#0,0,3012," + building, false, false,
         "show craft-menu@GameViewController {BoardManager,cell} [fertilize:S_FERTILIZE_FINISH:hud_button_finish.png:fertilizeBuilding:]; "
         "hide show_craft; title Forge"},
        {"trade shop idle", "1#0,0,3014," + built, false, false,
         "show trade-menu@GameViewController {BoardManager,cell,goldCost=0}; hide speedup; hide one_tap_purchase; "
         "hide collect_trade; hide trade; unhide trade; title Market"},
        {"trade shop being built", "1#0,0,3014," + building, false, false,
         "show trade-menu@GameViewController {BoardManager,cell,goldCost=0} "
         "[fertilize:S_FERTILIZE_FINISH:hud_button_finish.png:fertilizeBuilding:]; hide speedup; hide one_tap_purchase; "
         "hide collect_trade; hide trade; title Market"},
        {"storage cave", "1#0,0,3011," + built, false, false,
         "show building-menu@GameViewController {cell} [store:S_STABLE:hud_button_stable.png:selectStoredDragonForCell:]; "
         "title Stable"},
        {"arena", "1#0,0,3015," + built, false, false, "show arena-menu@GameViewController {BoardManager,cell}; title Arena"},
        {"tournament arena cooling down", "1#0,0,3016," + built, false, false,
         "show arena-menu@GameViewController {BoardManager,cell} "
         "[fertilizeArena:S_ARENA_FINISH:hud_button_finish.png:fertilizeArena: details=9]; hide show_arena; title Cup"},
        {"tournament arena cooled down", "1#0,0,3016," + cooled, false, false,
         "show arena-menu@GameViewController {BoardManager,cell}; title Cup"},
        {"old silo", "1#0,0,3017," + built, false, false, "title Silo"},
        {"statue", "1#0,0,501," + built, false, false, "show building-menu@GameViewController {cell}; title Statue"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ref<Board> board = load(row.cell, kRunningTournament);
        ASSERT_TRUE(board);
        Ref<GameController> controller = make<GameController>();
        screen_->oneTap = row.oneTap;
        screen_->moving = row.moving;
        installRecordingContextMenu();
        if (!row.cell.empty()) controller->setSelectedCellRaw(cellAt(*board, 0));
        EXPECT_TRUE(controller->refreshContextualMenu());
        EXPECT_EQ(describe(recordingContextMenu().requests), row.expected);
    }
    // The new-world roost and silo open their screens instead of a menu.
    EXPECT_EQ(services_->count("jumpToPageNamed:NewWorldRoostViewController,16,NO"), 1u);
    Ref<Board> board = load("1#0,0,3117," + built);
    Ref<GameController> controller = make<GameController>();
    controller->setSelectedCellRaw(cellAt(*board, 0));
    controller->refreshContextualMenu();
    EXPECT_EQ(services_->count("jumpToPageNamed:SiloViewController,16,NO"), 1u);
}

TEST_F(CreatureGameControllerTest, ANewWorldRoostThatCanHatchFallsThroughToTheMainMenu) {
    Ref<Board> board = load("");
    ASSERT_TRUE(board);
    board->setBoardVersion(2);
    // An egg finished early hatches at once.
    Ref<Cell> roost = cast<Cell>(CellBase::cellWithX(0, 0, 3106, 2001, 0, kNow - 10, CellBase::kFertilized));
    ASSERT_TRUE(roost && roost->canHatchEgg());
    Ref<GameController> controller = make<GameController>();
    controller->setSelectedCellRaw(roost);
    ASSERT_TRUE(controller->refreshContextualMenu());
    EXPECT_EQ(describe(recordingContextMenu().requests), "show main-menu@GameViewController {GameController}; hide album; title nil");
    EXPECT_TRUE(services_->callsStartingWith("jumpToPageNamed:").empty());
}

TEST_F(CreatureGameControllerTest, TheMainMenuShowsTheAlbumOnlyWithACatalogueQuestAndTheAlbumOption) {
    struct Case {
        const char* constants;
        const char* hidden;
    };
    const Case cases[] = {
        {"", "album"},
        {R"("catalogueFirstQuestId": 5, "mainMenuButtonOption": 1)", "storage"},
        {R"("catalogueFirstQuestId": 5, "mainMenuButtonOption": 2)", "album"},
        {R"("catalogueFirstQuestId": 0, "mainMenuButtonOption": 1)", "album"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constants);
        ASSERT_TRUE(load("", c.constants));
        installRecordingContextMenu();
        Ref<GameController> controller = make<GameController>();
        controller->refreshMainContextMenuCore();
        EXPECT_EQ(describe(recordingContextMenu().requests),
                  std::string("show main-menu@GameViewController {GameController}; hide ") + c.hidden);
    }
}

TEST_F(CreatureGameControllerTest, ABoardSwitchRefreshesTheMainMenuUnlessAnExpansionIsBeingSelected) {
    Ref<Board> board = load("", "\"defaultCameraX\": 3, \"defaultCameraY\": 4, \"defaultCameraZ\": 5");
    ASSERT_TRUE(board);
    GameController* controller = &sharedController();
    EXPECT_EQ(services_->count("setCameraBounds:0,0,20,20"), 1u) << "made with the camera over the allowed board";
    services_->calls.clear();
    controller->switchToNewBoard(board, true);
    EXPECT_EQ(ContextMenu::instance().currentMenu().str(), "main-menu");
    EXPECT_TRUE(services_->callsStartingWith("setCameraTarget:").empty()) << "a kept camera stays";
    installRecordingContextMenu();
    screen_->screenMode = 24;
    services_->calls.clear();
    controller->switchToNewBoard(board, false);
    EXPECT_TRUE(recordingContextMenu().requests.empty());
    EXPECT_EQ(services_->callsStartingWith("setCameraTarget:"), std::vector<std::string>({"setCameraTarget:3,4,5"}));
}

TEST_F(CreatureGameControllerTest, ACameraResetTakesTheServersZoomAndHomeAndPrintsTheZoomRange) {
    const struct {
        const char* zoom;
        std::vector<std::string> camera;
    } rows[] = {
        {", \"defaultZoom\": 620",
         {"resetCameraZoom:620", "setCameraTarget:3,4,5", "animateCamera:3,4,5", "setCameraFocus:3,4,5,YES"}},
        // Without a zoom from the server the camera keeps its own.
        {"", {"setCameraTarget:3,4,5", "animateCamera:3,4,5", "setCameraFocus:3,4,5,YES"}},
    };
    services_->zoomMin = 100;
    services_->zoomMax = 900;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zoom);
        Ref<Board> board = load("", std::string("\"defaultCameraX\": 3, \"defaultCameraY\": 4, \"defaultCameraZ\": 5") + row.zoom);
        ASSERT_TRUE(board);
        services_->calls.clear();
        testing::internal::CaptureStdout();
        sharedController().switchToNewBoard(board, false);
        const std::string printed = testing::internal::GetCapturedStdout();
        std::vector<std::string> camera;
        for (const std::string& call : services_->calls)
            for (const char* kind : {"resetCameraZoom:", "setCameraTarget:", "animateCamera:", "setCameraFocus:"})
                if (call.rfind(kind, 0) == 0) camera.push_back(call);
        // The base switch's own camera moves come first; the reset ends the switch.
        ASSERT_GE(camera.size(), row.camera.size());
        EXPECT_EQ(std::vector<std::string>(camera.end() - static_cast<std::ptrdiff_t>(row.camera.size()), camera.end()), row.camera);
        EXPECT_EQ(std::count_if(camera.begin(), camera.end(), [](const std::string& c) { return c.rfind("resetCameraZoom:", 0) == 0; }),
                  std::count_if(row.camera.begin(), row.camera.end(), [](const std::string& c) { return c.rfind("resetCameraZoom:", 0) == 0; }));
        EXPECT_NE(printed.find(" camera zoom 100.000000 - 900.000000---------------------------\n"), std::string::npos) << printed;
    }
}

TEST_F(CreatureGameControllerTest, TheTutorialsSecondBoardOpensZoomedInOnItsCorner) {
    const struct {
        bool inTutorial;
        int32_t boardVersion;
        std::vector<std::string> camera;
    } rows[] = {
        {true, 2, {"focusCamera:-5,0,-5x1", "zoomScene:1.5@0,0"}},
        {false, 2, {}},
        {true, 1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.boardVersion) + (row.inTutorial ? " in the tutorial" : ""));
        Ref<Board> board = load("", "", "\"boardVersion\": " + std::to_string(row.boardVersion));
        ASSERT_TRUE(board);
        tutorial_->inTutorial = row.inTutorial;
        services_->calls.clear();
        sharedController().switchToNewBoard(board, true);
        std::vector<std::string> camera;
        for (const std::string& call : services_->calls)
            if (call.rfind("focusCamera:", 0) == 0 || call.rfind("zoomScene:", 0) == 0) camera.push_back(call);
        EXPECT_EQ(camera, row.camera);
    }
}

TEST_F(CreatureGameControllerTest, AHabitatListsItsCreaturesAndOffersNoEggWhenFull) {
    const std::string built = std::to_string(kNow - 10);
    const std::string board = R"("serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':1,'homeCellId':1,'name':'Ash'},)"
                              R"({'id':4,'itemId':2002,'currentCellId':1,'homeCellId':1,'name':'Bo'},)"
                              R"({'id':5,'itemId':2002,'currentCellId':2,'homeCellId':1,'name':'Cy'}]")";
    Ref<Board> loaded = load("1#0,0,4001," + built + ";2#240,0,3005," + built, "\"userCitizenEnabled\": true", board);
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<GameController> controller = make<GameController>();
    controller->setSelectedCellRaw(cellAt(*loaded, 0));
    // The away creature's button gets the mask's picture over its background.
    TempDirectory bundle;
    std::vector<uint8_t> pixels(24 * 20 * 4, 200);
    ASSERT_TRUE(UIImage::imageWithRGBA(24, 20, pixels.data())->writePNG(bundle.path() + "/hud_dragon_breeding_mask.png"));
    Bundle::setMainBundlePath(bundle.path());
    UIImage::clearCache();
    ASSERT_TRUE(controller->refreshContextualMenu());
    Bundle::setMainBundlePath("");
    UIImage::clearCache();
    EXPECT_EQ(describe(recordingContextMenu().requests),
              "show habitat-menu@GameViewController {BoardManager,cell} "
              "[dragon3:Ash:hud_button_creature_2001_1.png:menuClickCitizen: level=0, "
              "dragon4:Bo:hud_button_creature_2002_1.png:menuClickCitizen: level=0, "
              "dragon5:Cy:hud_button_creature_2002_1.png:menuClickCitizen: level=0]; "
              "mask dragon5 24x20; title Den");
}

TEST_F(CreatureGameControllerTest, TheContextMenuKeepsNothingOfSelectionsThatEnded) {
    Ref<Board> board = load("1#0,0,4001," + std::to_string(kNow - 10) + ";2#240,0,3005," + std::to_string(kNow - 10));
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    for (int i = 0; i < 10; ++i) {
        controller->setSelectedCell(cellAt(*board, i % 2));
        controller->setSelectedCell({});
    }
    // The menu up is the main menu: nothing holds the cells once selected.
    const ContextMenu& menu = ContextMenu::menu();
    EXPECT_EQ(menu.currentMenu(), "main-menu");
    for (const Ref<CellBase>& cell : board->cells()) {
        EXPECT_NE(menu.currentTarget().get(), cell.get());
        EXPECT_FALSE(menu.currentParams() && menu.currentParams()->objectForKey("cell").object() == cell.get());
    }
}

TEST_F(CreatureGameControllerTest, MenusStayOnANeighboursBoardAndTheMainMenuIsBuiltOnce) {
    Ref<Board> board = load("1#0,0,501,1");
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    // A second refresh of the main menu only re-images the album and clears the title.
    EXPECT_TRUE(controller->refreshContextualMenu());
    recordingContextMenu().requests.clear();
    screen_->catalogue = true;
    EXPECT_TRUE(controller->refreshContextualMenu());
    EXPECT_EQ(describe(recordingContextMenu().requests),
              "set album.buttonImageName=hud_button_albumready.png; title nil");
    // Selecting the same cell again does not rebuild the menu.
    controller->setSelectedCell(cellAt(*board, 0));
    recordingContextMenu().requests.clear();
    controller->setSelectedCell(cellAt(*board, 0));
    EXPECT_TRUE(recordingContextMenu().requests.empty());
    // A neighbour's board answers NO and leaves the menu alone.
    GameContext::instance().setBoardType(1);
    EXPECT_FALSE(controller->refreshContextualMenu());
    EXPECT_TRUE(recordingContextMenu().requests.empty());
}

TEST_F(CreatureGameControllerTest, WithoutAMenuViewTheMainMenuIsShownAgainWhateverReplacedIt) {
    ASSERT_TRUE(load(""));
    // The shipped menus, with no view.
    ContextMenu::FileContents contents{ContextMenu::menu().menus(), nullptr};
    SingletonSlot<ContextMenu>::install(make<ContextMenu>(contents));
    ContextMenu& menu = ContextMenu::menu();
    ASSERT_FALSE(menu.menuView());
    Ref<GameController> controller = make<GameController>();
    auto expectMainMenu = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(menu.currentMenu(), "main-menu");
        EXPECT_EQ(menu.currentTarget(), Ref<Object>(screen_));
        ASSERT_TRUE(menu.currentParams());
        EXPECT_EQ(menu.currentParams()->count(), 1u);
        EXPECT_EQ(menu.currentParams()->objectForKey("GameController").object(), controller.get());
    };
    controller->refreshMainContextMenuCore();
    expectMainMenu("the first show");
    const Ref<Dictionary> shownParams = menu.currentParams();
    controller->refreshMainContextMenuCore();
    expectMainMenu("the same menu again");
    EXPECT_EQ(menu.currentParams(), shownParams) << "kept as it was";

    menu.showMenu("visit-menu", Ref<Object>(screen_), {});
    controller->refreshMainContextMenu(false);
    expectMainMenu("another menu");
    menu.showMenu("main-menu", make<Object>(), menu.currentParams());
    controller->refreshMainContextMenu(false);
    expectMainMenu("another target");
    menu.showMenu("main-menu", Ref<Object>(screen_), Dictionary::mutableWith({{"GameController", Value(make<GameController>())}}));
    controller->refreshMainContextMenu(false);
    expectMainMenu("another controller's parameters");
    menu.showMenu("main-menu", Ref<Object>(screen_),
                  Dictionary::mutableWith({{"GameController", Value(controller)}, {"cell", Value(String("x"))}}));
    controller->refreshMainContextMenu(false);
    expectMainMenu("more parameters");
}

TEST_F(CreatureGameControllerTest, OnlyHabitatsSelectOnANeighboursBoardAndTheTutorialHearsEveryTap) {
    const std::string built = std::to_string(kNow - 10);
    Ref<Board> board = load("1#0,0,4001," + built + ";2#240,0,501," + built + ";3#480,0,3006," + built);
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    GameContext::instance().setBoardType(1);
    GameContext::instance().setForeignBoard(board);
    controller->setSelectedCell(cellAt(*board, 1));
    EXPECT_FALSE(controller->selectedCell());
    EXPECT_TRUE(tutorial_->taps.empty()) << "a refused cell is not reported";
    controller->setSelectedCell(cellAt(*board, 0));
    EXPECT_EQ(controller->selectedCell(), cellAt(*board, 0));
    EXPECT_EQ(tutorial_->taps, std::vector<std::string>({"item:4001"}));
    // nil still reaches the tutorial steps and hides the item overlays.
    Ref<ItemModifyViewBase> modify = ItemModifyViewBase::instance();
    modify->setCell(cellAt(*board, 2));
    const size_t detailsHidden = services_->count("hideItemDetailsView");
    controller->setSelectedCell({});
    EXPECT_FALSE(controller->selectedCell());
    EXPECT_FALSE(modify->cell()) << "the modify overlay hid";
    EXPECT_EQ(services_->count("hideItemDetailsView"), detailsHidden + 1);

    // At home the tutorial may refuse a cell; a roost tap reports the nest.
    GameContext::instance().setBoardType(0);
    tutorial_->refused = cellAt(*board, 2);
    controller->setSelectedCell(cellAt(*board, 2));
    EXPECT_FALSE(controller->selectedCell());
    EXPECT_EQ(tutorial_->taps.back(), "nest");
    // A cell is not selected while a creature is placed.
    screen_->placing = true;
    controller->setSelectedCell(cellAt(*board, 1));
    EXPECT_FALSE(controller->selectedCell());
}

TEST_F(CreatureGameControllerTest, TheCameraFollowsASelectedCellWithTheTutorialsWholeOffsets) {
    struct Row {
        int32_t offsetX, offsetZ;
        bool inTutorial;
        const char* expected;
    };
    const Row rows[] = {
        {-60, 300, true, "focusCamera:0,0,2x1.5"},     // truncated toward zero
        {-240, 250, true, "focusCamera:-2,0,2x1.5"},
        {300, 300, false, "focusCamera:0,0,0x1"},      // outside the tutorial no offset, no extra speed
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        Ref<Board> board = load("1#0,0,501," + std::to_string(kNow - 10),
                                "\"tutorialCameraOffsetX\": " + std::to_string(row.offsetX) + ", \"tutorialCameraOffsetZ\": " +
                                    std::to_string(row.offsetZ) +
                                    ", \"translateSpeedMultiplier\": 1, \"tutorialTranslateSpeedMultiplierDifference\": 0.5");
        ASSERT_TRUE(board);
        tutorial_->inTutorial = row.inTutorial;
        services_->calls.clear();
        Ref<GameController> controller = make<GameController>();
        controller->setSelectedCellWithCameraFocus(cellAt(*board, 0));
        const std::vector<std::string> focus = services_->callsStartingWith("focusCamera:");
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0], row.expected);
    }
    // A cell that was not selected does not move the camera.
    services_->calls.clear();
    screen_->selectingExpansion = true;
    Ref<GameController> controller = make<GameController>();
    controller->setSelectedCellWithCameraFocus(cellAt(*cast<Board>(BoardBase::ownBoard()), 0));
    EXPECT_TRUE(services_->callsStartingWith("focusCamera:").empty());
}

TEST_F(CreatureGameControllerTest, ACreatureSoundPlaysOnceInTwoSecondsPerItem) {
    const std::string built = std::to_string(kNow - 10);
    Ref<Board> board = load("1#0,0,2001," + built + ";2#240,0,2001," + built + ";3#480,0,2002," + built + ";4#720,0,2003," + built +
                            ";5#960,0,2001," + std::to_string(kNow + 60));
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    auto sounds = [&] { return services_->callsStartingWith("playSound:"); };
    controller->playTapSoundIfNeeded(cellAt(*board, 0));
    controller->playTapSoundIfNeeded(cellAt(*board, 1));  // the same kind within 2 s
    controller->playTapSoundIfNeeded(cellAt(*board, 2));  // another kind
    controller->playTapSoundIfNeeded(cellAt(*board, 3));  // no sound file
    EXPECT_EQ(sounds(), std::vector<std::string>({"playSound:roar.caf", "playSound:hiss.caf"}));
    static_cast<ManualClock*>(Clock::current().get())->advance(1);
    controller->playTapSoundIfNeeded(cellAt(*board, 0));
    EXPECT_EQ(sounds().size(), 2u);
    static_cast<ManualClock*>(Clock::current().get())->advance(1);
    controller->playTapSoundIfNeeded(cellAt(*board, 4));  // being built
    controller->playTapSoundIfNeeded(cellAt(*board, 0));
    EXPECT_EQ(sounds().size(), 3u);
}

TEST_F(CreatureGameControllerTest, AVisitorWatersAsManyCellsAsTheNeighbourHasWater) {
    const std::string built = std::to_string(kNow - 10);
    Ref<Board> board = load("1#0,0,4001," + built + ";2#240,0,4001," + built + ";3#480,0,501," + built);
    ASSERT_TRUE(board);
    // Only a habitat with creatures in it can be watered.
    for (size_t i : {0u, 1u}) dynamic_cast<CreatureCell&>(*cellAt(*board, i)).setCitizens(Array::mutableWith({Value("3")}));
    struct Row {
        int64_t water;
        int64_t expected;  // -1: none kept
    };
    for (const Row& row : {Row{0, -1}, Row{1, 1}, Row{3, 2}}) {
        SCOPED_TRACE(row.water);
        Ref<NeighbourProfile> neighbour = make<NeighbourProfile>();
        neighbour->setWater(row.water);
        GameContext::instance().setForeignProfileInfo(neighbour);
        GameContext::instance().setBoardType(1);
        Ref<GameController> controller = make<GameController>();
        controller->addBoardToWorld(board);
        if (row.expected < 0) {
            EXPECT_FALSE(controller->waterableCells());
            continue;
        }
        ASSERT_TRUE(controller->waterableCells());
        EXPECT_EQ(static_cast<int64_t>(controller->waterableCells()->count()), row.expected);
        for (const Value& cell : *controller->waterableCells()) EXPECT_TRUE(cell.as<CellBase>()->canWater());
    }
    // At home nothing is watered.
    GameContext::instance().setBoardType(0);
    Ref<GameController> controller = make<GameController>();
    controller->addBoardToWorld(board);
    EXPECT_FALSE(controller->waterableCells());
}

// The game greets a visit only for what it earned: a bonus the answer forces with nothing in it
// shows nothing, and what is earned is granted either way.
TEST_F(CreatureGameControllerTest, AVisitBonusIsGreetedOnlyForSomethingEarnedEvenWhenForced) {
    ASSERT_TRUE(load(""));
    struct Case {
        int cash, experience;
        bool force, shown;
    } cases[] = {{0, 0, true, false}, {0, 0, false, false}, {3, 0, true, true}, {0, 4, false, true}};
    Ref<GameController> controller = make<GameController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + "/" + std::to_string(c.experience) + "/" + std::to_string(c.force));
        services_->visitBonuses.clear();
        const int64_t cash = GameContext::instance().userInfo()->cash();
        controller->applyNeighborVisitBonus(
            Dictionary::with({{"rewardCash", c.cash}, {"rewardExperience", c.experience}, {"forceToShowDialog", c.force}}));
        EXPECT_EQ(services_->visitBonuses.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(GameContext::instance().userInfo()->cash(), cash + c.cash);
    }
}

TEST_F(CreatureGameControllerTest, ArenasAndMinesOpenTheirScreensUnlessTheScreenIsEditing) {
    const std::string built = std::to_string(kNow - 10);
    Ref<Board> board = load("1#0,0,3015," + built + ";2#240,0,3016," + built + ";3#480,0,3058," + built, kRunningTournament);
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    EXPECT_TRUE(controller->handleSpecialSelectedCell(cellAt(*board, 0)));
    EXPECT_FALSE(controller->handleSpecialSelectedCell(cellAt(*board, 1))) << "a tournament arena that cannot show the arena";
    EXPECT_TRUE(controller->handleSpecialSelectedCell(cellAt(*board, 2)));
    EXPECT_EQ(screen_->calls, std::vector<std::string>({"showArena", "showMine"}));
    screen_->moving = true;
    EXPECT_FALSE(controller->handleSpecialSelectedCell(cellAt(*board, 0)));
}

TEST_F(CreatureGameControllerTest, TheFeatureMenuOpensOnceAndOnlyAtHome) {
    Ref<Board> board = load("", "\"miningUnlockLevel\": 10");
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    controller->showFeatureMenu();
    EXPECT_EQ(describe(recordingContextMenu().requests), "show feature-menu@GameViewController {GameController}; hide mine");
    recordingContextMenu().requests.clear();
    controller->showFeatureMenu();
    EXPECT_TRUE(recordingContextMenu().requests.empty()) << "already up";
    installRecordingContextMenu();
    GameContext::instance().setBoardType(1);
    controller->showFeatureMenu();
    EXPECT_TRUE(recordingContextMenu().requests.empty()) << "a neighbour's board";
}

TEST_F(CreatureGameControllerTest, TheSharedControllerIsTheGamesAndKeepsTheQuickInviteFlagOfTheLastVisit) {
    GameController* controller = &sharedController();
    EXPECT_FALSE(controller->allowSendQuickInvite());
    EXPECT_EQ(controller->adShowingCitizenId(), -1);
    controller->receiveForeignBoardResponse(Dictionary::with({{"allowSendQuickInvite", true}}));
    EXPECT_TRUE(controller->allowSendQuickInvite());
    EXPECT_EQ(screen_->calls, std::vector<std::string>({"hideInvite:NO"}));
    controller->receiveForeignBoardResponse(Dictionary::with({{"success", false}}));
    EXPECT_FALSE(controller->allowSendQuickInvite());
    // The game screen's context-menu refresh runs on the game loop.
    EXPECT_TRUE(controller->isInGameLoopTimedSelector("updateContextMenu"));
}

}  // namespace

namespace {

// The scene's look as the game sets it: the genre's border and zoom, then the game's sky
// without a border; the game's zoom limit also sets the scroll border; resuming zooms out.
TEST_F(CreatureGameControllerTest, TheGameSetsItsSceneLookAndScrollBorder) {
    Ref<GameController> controller = make<GameController>();
    services_->calls.clear();
    controller->init();
    const std::vector<std::string> look = {"setSceneDrawBorder:YES", "setCameraZoom:450", "setSceneDrawBorder:NO",
                                           "setSceneGradientColors:70,180,255,255/44,135,255,255"};
    std::vector<std::string> seen;
    for (const std::string& call : services_->calls)
        if (call.rfind("setScene", 0) == 0 || call.rfind("setCameraZoom", 0) == 0) seen.push_back(call);
    EXPECT_EQ(seen, look);

    services_->calls.clear();
    controller->resetCurrentZoomMaxModifier();
    EXPECT_EQ(services_->callsStartingWith("setCameraScrollBorder:"), std::vector<std::string>{"setCameraScrollBorder:2"});
    controller->resumeCameraZoom();
    EXPECT_EQ(services_->callsStartingWith("zoomScene:"), std::vector<std::string>{"zoomScene:0.9@0,0"});
}

}  // namespace

namespace {

// In the tutorial the menu keeps only the allowed items usable, each with a bouncing arrow;
// outside it nothing is disabled. The game's services hand this to the shared menu.
TEST_F(CreatureGameControllerTest, TheTutorialLeavesOnlyItsAllowedMenuItemsUsable) {
    Ref<Board> board = load("1#0,0,3005," + std::to_string(kNow - 10));
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    controller->setSelectedCellRaw(cellAt(*board, 0));
    auto menuCalls = [&] {
        std::vector<std::string> out;
        for (const std::string& call : services_->calls)
            if (call.find("ContextMenuItem") != std::string::npos) out.push_back(call);
        return out;
    };
    services_->calls.clear();
    controller->refreshContextualMenu();
    EXPECT_TRUE(menuCalls().empty());

    tutorial_->inTutorial = true;
    const std::vector<std::string> limited = {"disableAllContextMenuItems", "enableContextMenuItem:breed",
                                              "setContextMenuItemAttribute:breed.bounceArrow=visible", "enableContextMenuItem:move",
                                              "setContextMenuItemAttribute:move.bounceArrow=visible"};
    controller->setAllowedTutorialContextMenuItems(Array::with({Value("breed"), Value("move")}));
    EXPECT_EQ(menuCalls(), limited);
    services_->calls.clear();
    controller->setAllowedTutorialContextMenuItems(controller->allowedTutorialContextMenuItems());
    EXPECT_TRUE(menuCalls().empty()) << "the same array changes nothing";
    controller->refreshContextualMenu();
    EXPECT_EQ(menuCalls(), limited);

    Ref<LumoraGameControllerServices> game = make<LumoraGameControllerServices>();
    installRecordingContextMenu();
    game->disableAllContextMenuItems();
    game->enableContextMenuItem("breed");
    game->setContextMenuItemAttribute("breed", "bounceArrow", "visible");
    EXPECT_EQ(describe(recordingContextMenu().requests), "disable all; enable breed; set breed.bounceArrow=visible");
}

}  // namespace

namespace {

Ref<AlbumTask> albumTask(int32_t type, bool done) {
    Ref<AlbumTask> task = make<AlbumTask>();
    task->setTaskType(type);
    task->setDone(done);
    return task;
}
Ref<AlbumQuest> albumQuest(std::initializer_list<Ref<AlbumTask>> tasks) {
    Ref<AlbumQuest> quest = make<AlbumQuest>();
    Ref<Dictionary> byId = Dictionary::mutableDictionary();
    int id = 0;
    for (const Ref<AlbumTask>& task : tasks) byId->setObject(Value(task), Value(std::to_string(++id)));
    quest->setTasks(byId);
    return quest;
}

// After log-in only the first album quest counts, and in it only its first collection task.
TEST_F(CreatureGameControllerTest, AfterLogInTheAlbumIsReadyOnceItsCollectionTaskIsDone) {
    struct Row {
        const char* name;
        Ref<Array> quests;
        bool ready;
    };
    const Row rows[] = {
        {"no album quest", Ref<Array>(), false},
        {"no collection task", Array::with({Value(albumQuest({albumTask(3, true)}))}), false},
        {"collection not done", Array::with({Value(albumQuest({albumTask(3, true), albumTask(17, false)}))}), false},
        {"collection done", Array::with({Value(albumQuest({albumTask(3, false), albumTask(17, true)}))}), true},
        {"a later collection task", Array::with({Value(albumQuest({albumTask(17, false), albumTask(17, true)}))}), false},
        {"a later quest", Array::with({Value(albumQuest({})), Value(albumQuest({albumTask(17, true)}))}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(load(""));
        Ref<GameController> controller = make<GameController>();
        services_->questsOfCustomType8 = row.quests;
        screen_->calls.clear();
        installRecordingContextMenu();
        controller->processLoginResponse(Dictionary::dictionary());
        EXPECT_EQ(services_->count("currentQuestsWithCustomType:8"), 1u);
        services_->calls.clear();
        EXPECT_EQ(screen_->calls, row.ready ? std::vector<std::string>{"canCollectCatalogue:YES"} : std::vector<std::string>{});
        EXPECT_EQ(recordingContextMenu().requests.empty(), !row.ready) << "the menu is rebuilt with the album";
    }
}

// Every whole pair of names the server lists is preloaded after the item textures; other
// entries are passed over.
TEST_F(CreatureGameControllerTest, BoardsPreloadTheServersCompositions) {
    Ref<Board> board = load("1#0,0,501," + std::to_string(kNow - 10),
                            R"("preloadCompositions": [["walk.comp", "walk"], ["alone.comp"], 7, ["fly.comp", "fly", "extra"]])");
    ASSERT_TRUE(board);
    Ref<GameController> controller = make<GameController>();
    services_->calls.clear();
    controller->preloadBoard(*board);
    std::vector<std::string> preloads;
    for (const std::string& call : services_->calls)
        if (call.rfind("preload", 0) == 0) preloads.push_back(call);
    EXPECT_EQ(preloads, (std::vector<std::string>{"preloadItem", "preloadComposition:walk.comp,walk", "preloadComposition:fly.comp,fly"}));
}

// The game screen's arrow comes with an expansion's highlight and goes with it; the camera
// moves to the expansion.
TEST_F(CreatureGameControllerTest, TheLightTreeArrowFollowsTheExpansionHighlight) {
    ASSERT_TRUE(load(""));
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(7);
    expansion->setX(2400);
    expansion->setZ(600);
    expansion->setWidth(600);
    expansion->setHeight(600);
    expansion->setBoardVersion(1);
    GameContext::instance().setExpansions(Dictionary::mutableWith({{"7", Value(expansion)}}));
    Ref<GameController> controller = make<GameController>();
    services_->calls.clear();
    controller->highLightExpansion(8);
    EXPECT_TRUE(screen_->calls.empty()) << "no such expansion";
    controller->highLightExpansion(7);
    controller->hideExpansionHighLight();
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"lightTreeArrow:shown", "lightTreeArrow:hidden"}));
    EXPECT_EQ(services_->callsStartingWith("focusCamera:").size(), 1u);
}

// The game's own notifications are scheduled, then the framework's.
TEST_F(CreatureGameControllerTest, LocalNotificationsAreTheGames) {
    Ref<GameController> controller = make<GameController>();
    services_->calls.clear();
    controller->scheduleLocalNotifications();
    EXPECT_EQ(services_->calls, std::vector<std::string>{"scheduleGameLocalNotifications"});
}

}  // namespace

namespace {

// A board entering the world while the combat screen is up gives the fight the board's
// records of both creatures; without them the game screen comes back.
TEST_F(CreatureGameControllerTest, TheCombatScreenFightsOnWithTheNewBoardsCreatures) {
    Ref<Board> board = load("", "", R"("serializedCitizens": "[{'id':3,'itemId':2001}]", "serializedEnemyCitizens": "[{'id':12,'itemId':2002}]")");
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->findCitizen(3));
    struct Row {
        const char* name;
        bool up;
        int32_t player, enemy;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"no combat screen", false, 3, 12, {}},
        {"both on the board", true, 3, 12, {"setCombatPlayerCitizen:3", "setCombatEnemyCitizen:12"}},
        {"the enemy gone", true, 3, 99, {"setCombatPlayerCitizen:3", "jumpToPageNamed:GameViewController"}},
        {"the player's creature gone", true, 77, 12, {"jumpToPageNamed:GameViewController"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        services_->combatScreenUp = row.up;
        services_->combatPlayerId = row.player;
        services_->combatEnemyId = row.enemy;
        Ref<GameController> controller = make<GameController>();
        services_->calls.clear();
        controller->addBoardToWorld(board);
        std::vector<std::string> combat;
        for (const std::string& call : services_->calls)
            if (call.rfind("setCombat", 0) == 0 || call.rfind("jumpToPageNamed:", 0) == 0) combat.push_back(call);
        EXPECT_EQ(combat, row.expected);
    }
}

}  // namespace

namespace {

// A player record in the game data drops the pending quest-completion notices, whatever
// their place in the queue, and closes their dialogs; other game data keeps them.
TEST_F(CreatureGameControllerTest, APlayerRecordDropsPendingQuestCompletionNotices) {
    auto notice = [](const char* kind) {
        Ref<NoticeRecord> n = make<NoticeRecord>();
        n->setKind(kind);
        return Value(n);
    };
    const Value sale = notice("sale"), first = notice("questCompletion"), second = notice("questCompletion"), reminder = notice("reminder");
    GameContext::instance().setMandatoryNotices(Array::mutableWith({first, sale, second, reminder}));
    Ref<GameController> controller = make<GameController>();
    controller->preUpdateGameData(Dictionary::with({{"board", Dictionary::dictionary()}}));
    EXPECT_EQ(GameContext::instance().mandatoryNotices()->count(), 4u);
    EXPECT_TRUE(services_->callsStartingWith("dismissDialogs:").empty());

    controller->preUpdateGameData(Dictionary::with({{"userInfo", Dictionary::dictionary()}}));
    const Ref<Array> left = GameContext::instance().mandatoryNotices();
    ASSERT_EQ(left->count(), 2u);
    EXPECT_EQ(left->objectAtIndex(0).object(), sale.object());
    EXPECT_EQ(left->objectAtIndex(1).object(), reminder.object());
    EXPECT_EQ(services_->callsStartingWith("dismissDialogs:"), std::vector<std::string>{"dismissDialogs:CreatureQuestCompleteDialogView"});
}

// Each mandatory notice the game draws itself gets its dialog, first match first; the rest,
// and notices whose classes this build lacks, stay with the root controller.
TEST_F(CreatureGameControllerTest, MandatoryNoticesTheGameDrawsGetItsDialogs) {
    Ref<GameController> controller = make<GameController>();
    Ref<QuestCompletionNotice> completion = make<QuestCompletionNotice>();
    Ref<NoticeQuest> quest = make<NoticeQuest>();
    quest->setQuestId(30);
    completion->setQuest(quest);

    registerClass<FixtureStageEventNotice>();
    auto made = [&](const Ref<Object>& notice) {
        Ref<Object> view = controller->viewForMandatoryNotice(notice);
        if (auto* complete = dynamic_cast<CreatureQuestCompleteDialogView*>(view.get()))
            return "CreatureQuestCompleteDialogView of quest " + std::to_string(complete->questId());
        if (auto* summon = dynamic_cast<CreatureCollectionSummonDialogView*>(view.get()))
            return "CreatureCollectionSummonDialogView of item " + std::to_string(summon->item() ? summon->item()->id() : 0);
        return std::string(view ? view->className() : "nil");
    };

    load("", R"("collectionQuests": ["31", 32, 33], "useNewSaleDialog": true)");
    Ref<NoticeQuest> first = make<NoticeQuest>(), last = make<NoticeQuest>();
    services_->questsById = {{31, first}, {33, last}};
    EXPECT_EQ(made(completion), "CreatureQuestCompleteDialogView of quest 30");
    quest->setCustomType(1);
    EXPECT_EQ(made(completion), "CreatureQuestCompleteDialogView of quest 30") << "the game's own dialog comes before the genre's";
    quest->crossPromo = true;
    quest->setRewardItemId(2001);
    EXPECT_EQ(made(completion), "CreatureCollectionSummonDialogView of item 2001") << "a cross-promotion quest goes on to the genre";
    quest->setCustomType(2);
    EXPECT_EQ(made(completion), "nil");
    Ref<CreatureCollectionReminderDialogView> reminder =
        cast<CreatureCollectionReminderDialogView>(controller->viewForMandatoryNotice(make<CollectionReminderNotice>()));
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->quest1().get(), first.get());
    EXPECT_EQ(reminder->quest2().get(), last.get());
    EXPECT_EQ(made(make<SaleNotice>()), "nil") << "no sale while the store takes no purchase";
    // A store ready for a purchase: the game's card sale.
    Ref<FakeAppStore> platform = make<FakeAppStore>();
    SingletonSlot<AppStore>::install(platform);
    SKPaymentQueue::resetInstance();
    StoreManager::resetInstance();
    platform->sell("g.p100", 0.99);
    Ref<StoreProduct> record = make<StoreProduct>();
    record->setProductId("g.p100");
    GameContextBase::instance().setStoreProductInfos(Mutable<Dictionary>(Dictionary::mutableWith({{Value("g.p100"), Value(record)}})));
    StoreManager::instance().refreshWithNewGameData(Dictionary::with({{Value("storeProductInfos"), Value(GameContextBase::instance().storeProductInfos())}}));
    RunLoop::main().runOnce();
    ASSERT_TRUE(StoreManager::instance().readyForTransaction());
    EXPECT_TRUE(dynamic_cast<DragonIAPSaleDialogView*>(controller->viewForMandatoryNotice(make<SaleNotice>()).get()));

    Ref<FixtureStageEvents> stageEvents = make<FixtureStageEvents>();
    registerServiceStandIn(stageEvents, "StageEventProtocol", "LumoraStageEventManager");
    Ref<FixtureStageEventNotice> stage = make<FixtureStageEventNotice>();
    stage->setParams(Dictionary::with({{"stage", 2}}));
    EXPECT_EQ(made(stage), "nil");
    ASSERT_EQ(stageEvents->rewards.size(), 1u);
    EXPECT_EQ(stageEvents->rewards[0], stage->params());

    load("", R"("collectionQuests": [], "useNewSaleDialog": false)");
    EXPECT_EQ(made(make<CollectionReminderNotice>()), "nil");
    EXPECT_EQ(made(make<SaleNotice>()), "nil");
    StoreManager::resetInstance();
    SKPaymentQueue::resetInstance();
    SingletonSlot<AppStore>::reset();
}

}  // namespace
