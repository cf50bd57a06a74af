// The game screen's camera moves asked by other screens, placing an egg into a roost the
// player picks, the dialog for a missing roost, the quest dialogs it queues, when notices may
// pop up, the dialog actions that reach it by name, the board's input while it is shown and
// what the quest screens hand it.

#include <gtest/gtest.h>

#include <functional>

#include "base/PAL/Vertex.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/ShellScreens/ScreenShotViewController.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameController/GameInputEventHandler.h"
#include "vannic/lumora/Quests/LumoraQuestScreenServices.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"

namespace gamescreen_test {

class GameScreenCamera : public GameControllerServices {
public:
    Vertex target{};
    std::vector<Vertex> focused;
    Vertex cameraTarget() const override { return target; }
    void focusCameraOnPoint(const Vertex& point, float) override { focused.push_back(point); }
};

// Every item is on sale.
class GameScreenMarket : public Object {
    DECLARE_CLASS(GameScreenMarket, Object)
public:
    bool isItemVisible(const Ref<Object>&) { return true; }
};
BEGIN_METHODS(GameScreenMarket)
METHOD("isItemVisible:", &GameScreenMarket::isItemVisible)
END_METHODS

class GameViewControllerTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        SingletonSlot<GameControllerServices>::install(camera_);
    }
    // The player's board with the cells given ("x,z,itemId,startTime,state,secondaryItemId"):
    // 9100 is a roost, 9201 a turned copy of 9200, 9300 a creature whose egg hatches in 600 s
    // (or at once when sped up).
    void loadBoard(const std::string& cells) {
        load("", "", "",
             R"("9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6},
                "9200": {"type": "Item", "id": 9200, "name": "Tower", "category": 3},
                "9201": {"type": "Item", "id": 9201, "name": "Tower", "category": 3, "group": 9200},
                "9300": {"type": "Item", "id": 9300, "name": "Fox", "category": 1, "flags": 8, "buildMaturity": 600, "creature": {}})",
             R"("board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells + "\"}");
        controller();
    }
    static CreatureGameController& controller() { return dynamic_cast<CreatureGameController&>(GameControllerBase::instance()); }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    static Ref<CreatureCell> cellAt(size_t index) { return cast<CreatureCell>(BoardBase::ownBoard()->cells().at(index)); }

    Ref<GameScreenCamera> camera_ = make<GameScreenCamera>();
};

TEST_F(GameViewControllerTest, OtherScreensMoveTheCameraByName) {
    loadBoard("0,0,9100,0;480,240,9201,0");
    Ref<Object> byName = CallCenter::getInstanceOfViewController("GameViewController");
    camera_->target = Vertex{1, 2, 3};
    bool accepted = false;
    const Vertex target = FieldTraits<Vertex>::fromValue(performSelector(byName.get(), "getCameraTarget"), accepted);
    EXPECT_EQ(target.z, 3.0f);

    performSelector(byName.get(), "moveCameraToItem:", {Value(9200)});
    performSelector(byName.get(), "moveCameraToItem:", {Value(4444)});
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(5);
    expansion->setX(240);
    expansion->setZ(480);
    expansion->setWidth(240);
    expansion->setHeight(240);
    Ref<Dictionary> expansions = Dictionary::mutableDictionary();
    expansions->setObject(Value(expansion), Value(String("5")));
    context().setExpansions(expansions);
    performSelector(byName.get(), "moveCameraToExpansion:", {Value(5)});
    performSelector(byName.get(), "moveCameraToExpansion:", {Value(6)});
    performSelector(byName.get(), "moveCameraToPosition:", {FieldTraits<Vertex>::toValue(Vertex{7, 0, 8})});
    ASSERT_EQ(camera_->focused.size(), 3u) << "no cell of item 4444, no expansion 6";
    EXPECT_EQ(camera_->focused[0].x, cellAt(1)->point().x) << "the turned tower";
    EXPECT_EQ(camera_->focused[0].z, cellAt(1)->point().z);
    EXPECT_EQ(camera_->focused[1].x, expansion->centerPoint().x);
    EXPECT_EQ(camera_->focused[1].z, expansion->centerPoint().z);
    EXPECT_EQ(camera_->focused[2].z, 8.0f);
}

TEST_F(GameViewControllerTest, AnEggFromStorageGoesIntoTheRoostThePlayerTaps) {
    loadBoard("0,0,9100,0,0,9300,0;240,0,9200,0;480,0,9100,0");
    ASSERT_TRUE(BoardManagerBase::instance().storeItem(9300, 1));
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    GameScreenServices& services = GameScreenServices::instance();
    services.setPlacingItemFromStorage(true);
    services.enterPlaceCitizenMode(1, 0, 9300, Ref<Object>(), cellAt(2));
    Ref<GameViewController> game = screen();
    EXPECT_TRUE(services.placingCitizen());
    EXPECT_EQ(services.placeCitizenMode(), 1);
    EXPECT_EQ(controller().selectedCitizenItemId(), 9300);
    EXPECT_EQ(ContextMenu::instance().currentMenu(), "cancel-menu");
    EXPECT_EQ(ContextMenu::instance().currentTarget(), game);
    ASSERT_EQ(camera_->focused.size(), 1u);
    EXPECT_EQ(camera_->focused[0].x, cellAt(2)->point().x) << "the camera on the offered roost";

    game->placeCitizenToCell(cellAt(1));
    game->placeCitizenToCell(cellAt(0));
    game->placeCitizenToCell({});
    EXPECT_TRUE(game->placingCitizen()) << "a tower, a full roost and the ground keep the placement on";
    ASSERT_TRUE(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView")) << "the full roost says so";

    game->placeCitizenToCell(cellAt(2));
    EXPECT_EQ(cellAt(2)->secondaryItemId(), 9300);
    EXPECT_FALSE(BoardManagerBase::instance().hasStoredItemId(9300)) << "taken from storage, not bought";
    EXPECT_FALSE(game->placingCitizen());
    EXPECT_EQ(game->placeCitizenMode(), 0);
    EXPECT_FALSE(game->placingItemFromStorage());
    EXPECT_EQ(controller().selectedCitizenItemId(), 0);
}

TEST_F(GameViewControllerTest, InTheTutorialPlacingShowsNoCancelMenu) {
    loadBoard("0,0,9100,0");
    tutorial_->inTutorial = true;
    screen()->enterPlaceCitizenMode(1, 0, 9300, {}, {});
    EXPECT_TRUE(ContextMenu::instance().currentMenu().isEmpty());
    ASSERT_EQ(camera_->focused.size(), 1u);
    EXPECT_EQ(camera_->focused[0].x, 0.0f) << "no target: the zero point";
}

// Which roost the missing-roost dialog points at, or the nest to buy.
TEST_F(GameViewControllerTest, TheNoRoostDialogPointsAtTheEggOrOffersANest) {
    CallCenter::registerViewController(make<GameScreenMarket>(), "MarketViewController");
    struct Case {
        const char* cells;
        bool hatched;
        const char* selector;
        const char* action;
    } cases[] = {{"0,0,9100,1000,0,9300,0", false, "selectAndSpeedUpEgg:", ""},
                 {"0,0,9100,1000,0,9300,0", true, "selectAndViewEgg:", ""},
                 {"", false, "", "showMarket:3,6,i,9100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        loadBoard(c.cells);
        if (c.hatched) cellAt(0)->setFlags(CellBase::kFertilized);
        screen()->showNoRoostDialog();
        Ref<MessageFailureDialogView> dialog = cast<MessageFailureDialogView>(Ref<UIView>(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView")));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->selector().str(), c.selector);
        EXPECT_EQ(dialog->action().str(), c.action);
        if (*c.selector) EXPECT_EQ(dialog->object(), Ref<Object>(cellAt(0)));
        ViewUtilOverlays::removeOverlay(dialog.get());
    }
}

// The camera page asks the game controller and the game screen by name: it clears the
// selection, and the board keeps taking touches under it. The board listens while the game
// screen or the camera page is shown, with pages switched as the root controller does (the
// page left first).
TEST_F(GameViewControllerTest, TheBoardTakesTouchesUnderTheGameScreenAndTheCameraPageOverIt) {
    loadBoard("0,0,9100,0");
    Ref<GameViewController> game = screen();
    game->view();
    Ref<GameInputEventHandler> input = performSelector(game.get(), "eventHandler").as<GameInputEventHandler>();
    ASSERT_TRUE(input);
    // A cancelled touch ends the drag mode of a listening handler.
    const auto listening = [&] {
        input->setInputMode(GameInputEventHandlerBase::kDragCursor);
        NotificationCenter::defaultCenter().post("didReceiveCancelTouch");
        return input->inputMode() == GameInputEventHandlerBase::kScrollCamera;
    };
    Ref<ScreenShotViewController> camera = make<ScreenShotViewController>();
    const struct {
        const char* step;
        std::function<void()> run;
        bool listening;
    } steps[] = {
        {"loaded, not shown", [] {}, false},
        {"shown", [&] { game->didJumpIntoPage(); }, true},
        {"the camera page over it", [&] { game->didJumpOutOfPage(), camera->didJumpIntoPage(); }, true},
        {"back from the camera page", [&] { camera->didJumpOutOfPage(), game->didJumpIntoPage(); }, true},
        {"another page", [&] { game->didJumpOutOfPage(); }, false},
    };
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(listening(), step.listening) << step.step;
    }

    controller().setSelectedCellRaw(cellAt(0));
    camera->refresh();
    EXPECT_FALSE(controller().selectedCell());
}

TEST_F(GameViewControllerTest, AQuestRewardToPlaceBecomesTheGameScreensCurrentItem) {
    loadBoard("0,0,9100,0");
    make<LumoraQuestScreenServices>()->placeItemInWorld(9300, 10);
    EXPECT_EQ(screen()->currentItemId(), 9300);
}

// The queue as "completion 1, intro 2".
std::string describeNotices() {
    std::string out;
    if (Ref<Array> queue = GameContextBase::instance().mandatoryNotices())
        for (const Value& entry : *queue) {
            const QuestNotice* notice = entry.ptr<QuestNotice>();
            if (!out.empty()) out += ", ";
            out += std::string(entry.ptr<QuestCompletionNotice>() ? "completion " : "intro ") + std::to_string(notice->quest()->questId());
        }
    return out;
}

TEST_F(GameViewControllerTest, CompletedQuestsQueueAheadOfIntroductionsAndOnlyMandatoryNewQuestsAreIntroduced) {
    load(questJson(11, R"("introView": {"mandatory": true})", taskJson(11, 1, 5, 1)) + "," +
             questJson(12, R"("introView": {"text": "hi"})", taskJson(12, 1, 5, 1)) + "," +
             questJson(13, R"("introView": {"mandatory": true})", taskJson(13, 1, 5, 1)) + "," +
             questJson(14, R"("customType": 6, "introView": {"mandatory": true})", taskJson(14, 1, 5, 1)) + "," +
             questJson(15, R"("illustrationViews": [{"text": "x", "mandatory": true}])", taskJson(15, 1, 5, 1)) + "," +
             questJson(16, R"("customType": 2, "introView": {"mandatory": true})", taskJson(16, 1, 5, 1)) + "," +
             questJson(17, R"("boardVersion": 9, "introView": {"mandatory": true})", taskJson(17, 1, 5, 1)),
         "", R"("hiddenQuestIds": [13])");
    startGame();
    screen()->view();
    context().mandatoryNotices()->removeAllObjects();
    const Ref<Array> announced = Array::with(
        {Value(quest(11)), Value(quest(12)), Value(quest(13)), Value(quest(14)), Value(quest(15)), Value(quest(16)), Value(quest(17))});
    manager().postNotificationWithUnstartedQuests(announced.get());
    EXPECT_EQ(describeNotices(), "intro 11, intro 15, intro 16")
        << "not without a mandatory introduction, hidden, outside the menu or on another board; a tutorial quest is in the menu";
    manager().postNotificationWithUnstartedQuests(announced.get());
    EXPECT_EQ(describeNotices(), "intro 11, intro 15, intro 16") << "a quest announced again is introduced once";
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(12)), Value(quest(14))}).get());
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(11))}).get());
    EXPECT_EQ(describeNotices(), "completion 12, completion 11, intro 11, intro 15, intro 16");
    context().mandatoryNotices()->removeAllObjects();
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(12))}).get());
    EXPECT_EQ(describeNotices(), "completion 12") << "last in a list without introductions";
}

// Notices may pop up only over the page they ask for, in a normal mode, while no creature
// is being placed and nothing is processing.
TEST_F(GameViewControllerTest, NoticesPopUpOnlyOverTheirPageInANormalModeWhileNothingIsProcessing) {
    loadBoard("");
    Ref<GameViewController> game = screen();
    Ref<MasterViewControllerBase> root = make<MasterViewControllerBase>();
    MasterViewControllerBase::adopt(root.get());
    root->setCurrentViewController(game.get());
    const struct {
        const char* page;
        int32_t mode;
        int32_t placing;  // the place-citizen mode
        bool processing;
        bool answer;
    } cases[] = {
        {"GameViewController", 0, 0, false, true}, {"", 0, 0, false, true},          {"MarketViewController", 0, 0, false, false},
        {"", 2, 0, false, true},                   {"", 6, 0, false, false},          {"", 10, 0, false, false},
        {"", 11, 0, false, false},                 {"", 14, 0, false, false},         {"", 24, 0, false, true},
        {"", 0, 1, false, false},                  {"GameViewController", 0, 0, true, false},
    };
    for (const auto& c : cases) {
        game->setMode(c.mode);
        if (c.placing) game->enterPlaceCitizenMode(c.placing, 0, 9300, {}, {});
        ViewUtilOverlays::setProcessing(c.processing);
        EXPECT_EQ(performSelector(game.get(), "inModeThatSupportsNotices:", {Value(String(c.page))}).boolValue(), c.answer)
            << c.page << " mode " << c.mode << " placing " << c.placing << (c.processing ? " processing" : "");
        game->exitPlaceCitizenMode();
        ViewUtilOverlays::setProcessing(false);
    }
    // Over another page: only notices that ask for no page or for that one.
    game->setMode(0);
    root->setCurrentViewController(make<ViewControllerBase>().get());
    EXPECT_FALSE(game->inModeThatSupportsNotices("GameViewController"));
    EXPECT_TRUE(game->inModeThatSupportsNotices("ViewControllerBase"));
    EXPECT_TRUE(game->inModeThatSupportsNotices(String()));
    MasterViewControllerBase::adopt(nullptr);
}

// Dialog actions reach the screen by name once its view has loaded: the plow mode, home from
// a visited board, and the farm the food dialog sends the player to.
TEST_F(GameViewControllerTest, DialogActionsReachTheScreenOnceItsViewHasLoaded) {
    load("", "", "",
         R"("9400": {"type": "Item", "id": 9400, "name": "Plot", "category": 3, "subcategory": 2},
            "9401": {"type": "Item", "id": 9401, "name": "Beans", "category": 1})",
         R"("board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": "0,0,9400,1000,0,9401,0;480,0,9400,0"})");
    controller();
    Ref<GameViewController> game = screen();
    game->view();
    EXPECT_EQ(DialogManagerBase::instance().delegate(), Ref<Object>(game));

    // The plow mode tells the player what to do, unless the tutorial does.
    EXPECT_TRUE(DialogManagerBase::instance().handleAction("setPlowMode"));
    EXPECT_EQ(game->mode(), 8);
    ASSERT_TRUE(game->infoMessageLabel());
    EXPECT_EQ(game->infoMessageLabel()->text(), "S_BASE_SETUP_TILE");

    // From a visited board, home in mode 0 with the player's own header instead of the
    // visitor's, welcomed home; the server hears of it.
    Ref<BoardBase> visited = make<BoardBase>();
    context().setForeignBoard(visited);
    context().setBoardType(1);
    ASSERT_EQ(BoardBase::currentBoard(), visited);
    game->showFriendMenu();
    ASSERT_EQ(game->displayState(), 1);
    dropEvents();
    performSelector(game.get(), "gotoMyFarm");
    EXPECT_TRUE(context().isCurrentBoardHome());
    EXPECT_EQ(BoardBase::currentBoard(), BoardBase::ownBoard());
    EXPECT_EQ(game->mode(), 0);
    EXPECT_EQ(game->displayState(), 0);
    EXPECT_EQ(game->infoMessageLabel()->text(), "S_WELCOME_HOME");
    const std::vector<std::string> sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("pace,gohome", 0), 0u) << sent[0];

    // The food dialog's button: the idle plot, not the one growing beans.
    ASSERT_TRUE(make<DialogManager>()->showInsufficientFoodDialogWithFoodNeeded(10));
    Ref<MessageAlertDialogView> food = cast<MessageAlertDialogView>(Ref<UIView>(ViewUtilOverlays::overlayOfClass("MessageAlertDialogView")));
    ASSERT_TRUE(food) << "the toolkit's alert, filled by its init";
    EXPECT_EQ(game->firstAvailableFarm(), Ref<CellBase>(cellAt(1)));
    camera_->focused.clear();
    food->mainButtonClicked(nullptr);
    EXPECT_EQ(controller().selectedCell(), Ref<CellBase>(cellAt(1)));
    ASSERT_EQ(camera_->focused.size(), 1u);
    EXPECT_EQ(camera_->focused[0].x, cellAt(1)->point().x);
    EXPECT_EQ(root_->jumps.back(), "GameViewController 13");
}

// The notice slots after every service drew its buttons: the world event's shows the player's
// count, one whose pictures are not on the device yet hides, other notices' show no count.
TEST_F(GameViewControllerTest, TheWorldEventsNoticeSlotShowsThePlayersCountAndOtherSlotsNone) {
    load("", "", "", "",
         R"("activeWorldEvent": {"type": "WorldEvent", "id": 301, "minLevel": 1, "startTime": 0, "endAccumulationTime": 2000000000,
                                 "userCount": 1234})");
    Ref<GameViewController> game = screen();
    Ref<WorldEventNotice> ready = make<WorldEventNotice>(), waiting = make<WorldEventNotice>();
    waiting->setIcon("not_downloaded.png");
    const Ref<DisplayNotice> notices[3] = {ready, waiting, make<ActiveNotice>()};
    Ref<ActiveNoticeItemView> slots[3];
    for (int i = 0; i < 3; ++i) {
        slots[i] = make<ActiveNoticeItemView>();
        slots[i]->setHeaderLabel(make<Q7Label>());
        slots[i]->headerLabel()->setHidden(i == 0);
        slots[i]->setActiveNotice(notices[i]);
    }
    game->setActiveNoticeItemView0(slots[0]);
    game->setActiveNoticeItemView1(slots[1]);
    game->setActiveNoticeItemView2(slots[2]);
    game->updateActiveNoticeButtons();
    EXPECT_FALSE(slots[0]->headerLabel()->isHidden());
    EXPECT_EQ(slots[0]->headerLabel()->text(), "1,234");
    EXPECT_TRUE(slots[1]->isHidden()) << "its picture still to come";
    EXPECT_FALSE(slots[2]->isHidden());
    EXPECT_TRUE(slots[2]->headerLabel()->isHidden());
}

}  // namespace gamescreen_test
