// From a touch to a change event over the game's real object graph: the board input
// handler, SelectionHelper, the genre's selection manager and handlers, the action queue
// run by the game loop, the placement cursor and the confirm model, with the game's board
// manager and board. A stand-in scene maps screen points to the ground (100 points to a
// grid unit) and a scripted game screen answers its mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_support/SharedGameController.h"
#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"
#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameController/ActionQueue.h"
#include "vannic/lumora/GameController/CreatureSelectionHandler.h"
#include "vannic/lumora/GameController/CreatureSelectionManager.h"
#include "vannic/lumora/GameController/Cursor.h"
#include "vannic/lumora/GameController/GameInputEventHandler.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"

// The profile of a visited neighbour as a visit brings it.
#define TAP_NEIGHBOUR_FIELDS(F) F(String, profileId, setProfileId) F(int64_t, water, setWater)
class TapNeighbour : public ModelObject {
    DECLARE_MODEL(TapNeighbour, ModelObject, TAP_NEIGHBOUR_FIELDS)
};
DEFINE_CLASS(TapNeighbour)

namespace {

constexpr double kPointsPerGridUnit = 100;

// Board reports, and a scene seen from straight above.
class GroundScene : public CreatureReports {
public:
    Vertex worldPointFromScreenPoint(const Point& p) const override {
        return Vertex{static_cast<float>(p.x / kPointsPerGridUnit), 0, static_cast<float>(p.y / kPointsPerGridUnit)};
    }
    Point screenCoordinatesForVertex(const Vertex& v) override { return Point{v.x * kPointsPerGridUnit, v.z * kPointsPerGridUnit}; }
    Ref<CellBase> cursorAttachedCell() const override { return CursorBase::instance().attachedCell(); }
    Ref<CellBase> confirmAttachedCell() const override { return ConfirmModel::instance().attachedCell(); }
    std::vector<std::string> infoMessages;
    void showInfoMessage(const String& text) override { infoMessages.push_back(text.str()); }
};

// The game's controller services with interactive rewards lying around the board.
class RewardingServices : public LumoraGameControllerServices {
public:
    int32_t rewardsNearFinger = 0;
    float nearestReward = 0;
    int32_t collectInteractiveRewardsNear(const Point&, float, float& nearest) override {
        nearest = nearestReward;
        return std::exchange(rewardsNearFinger, 0);
    }
};

// The game screen: its mode, current item and what it was asked.
class TapGameScreen : public Object {
    DECLARE_CLASS(TapGameScreen, Object)
public:
    int32_t screenMode = 0;
    int32_t itemId = 0;
    std::vector<std::string> calls;
    int32_t mode() { return screenMode; }
    void setMode(int32_t mode) {
        screenMode = mode;
        calls.push_back("setMode:" + std::to_string(mode));
    }
    int32_t currentItemId() { return itemId; }
    bool shouldStopInputAfterRewards() { return false; }
    void showInfoMessage(const String& text, int32_t, int32_t) { calls.push_back("info:" + text.str()); }
    void showMarketFromPlowed() { calls.push_back("showMarketFromPlowed"); }
    void sellCell(const Ref<Object>&) { calls.push_back("sellCell"); }
    void rotateCell(const Ref<Object>&) { calls.push_back("rotateCell"); }
    void exitEditMode() { calls.push_back("exitEditMode"); }
    void placeItem(int32_t mode, const Ref<Object>&) { calls.push_back("placeItemInWorld:" + std::to_string(mode)); }
    void doneWithMovingItem() { calls.push_back("doneWithMovingItem"); }
    void setCurrentItemId(int32_t id) { itemId = id; }
    // What the real page also answers, which these tests do not follow.
    bool no() { return false; }
    void ignore() {}
    void ignoreFlag(bool) {}
};

// The market screen's purchase check, scripted.
class TapMarketScreen : public Object {
    DECLARE_CLASS(TapMarketScreen, Object)
public:
    bool canBuy = true;
    std::vector<std::string> checks;
    bool checkIfUserCanBuyItem(const Ref<Object>&, int32_t count, bool showDialog) {
        checks.push_back(std::to_string(count) + (showDialog ? ",dialog" : ""));
        return canBuy;
    }
};

}  // namespace

BEGIN_METHODS(TapMarketScreen)
METHOD("checkIfUserCanBuyItem:count:showDialogIfNeeded:", &TapMarketScreen::checkIfUserCanBuyItem)
END_METHODS

BEGIN_METHODS(TapGameScreen)
METHOD("mode", &TapGameScreen::mode)
METHOD("setMode:", &TapGameScreen::setMode)
METHOD("currentItemId", &TapGameScreen::currentItemId)
METHOD("shouldStopInputAfterRewards", &TapGameScreen::shouldStopInputAfterRewards)
METHOD("showInfoMessage:animateFrom:fadeOutIn:", &TapGameScreen::showInfoMessage)
METHOD("showMarketFromPlowed", &TapGameScreen::showMarketFromPlowed)
METHOD("sellCell:", &TapGameScreen::sellCell)
METHOD("rotateCell:", &TapGameScreen::rotateCell)
METHOD("exitEditMode", &TapGameScreen::exitEditMode)
METHOD("placeItemInWorldWithGameMode:nearPoint:", &TapGameScreen::placeItem)
METHOD("doneWithMovingItem", &TapGameScreen::doneWithMovingItem)
METHOD("setCurrentItemId:", &TapGameScreen::setCurrentItemId)
METHOD("placingCitizen", &TapGameScreen::no)
METHOD("selectExpansionMode", &TapGameScreen::no)
METHOD("hideToolMenu", &TapGameScreen::ignore)
METHOD("instantlyHideInfoMessage", &TapGameScreen::ignore)
METHOD("isFightInProgress", &TapGameScreen::no)
METHOD("disableUserInteraction", &TapGameScreen::no)
METHOD("placingGroundTile", &TapGameScreen::no)
METHOD("placingWallItems", &TapGameScreen::no)
METHOD("movingItem", &TapGameScreen::no)
METHOD("marketTabMode", &TapGameScreen::no)
METHOD("marketTabVisible", &TapGameScreen::no)
METHOD("inMovingEditingMode", &TapGameScreen::no)
METHOD("setMovingItem:", &TapGameScreen::ignoreFlag)
METHOD("updateKarmaBar", &TapGameScreen::ignore)
METHOD("updateWateringLabel", &TapGameScreen::ignore)
END_METHODS

namespace {

// A habitat (4001) whose income one tap collects, a statue (1203), plowed land (2) and
// a tree the market sells (3001).
const char* const kTapItems = R"(
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 4, "maturity": 60,
             "width": 120, "height": 120, "name": "Den"},
    "1203": {"type": "Item", "id": 1203, "category": 5, "width": 120, "height": 120},
    "1204": {"type": "Item", "id": 1204, "category": 5, "width": 60, "height": 60},
    "2": {"type": "Item", "id": 2, "category": 0, "width": 120, "height": 120},
    "2001": {"type": "Item", "id": 2001, "category": 1, "creature": {}},
    "5001": {"type": "Item", "id": 5001, "category": 3, "subcategory": 2, "width": 120, "height": 120},
    "6001": {"type": "Item", "id": 6001, "category": 12, "cost": 30, "maturity": 60, "requirementItemId": 5001})";

// The habitat 7 at grid (3, 4) with its creature 3, the statue 9 at (2, 3), the idle
// factory 11 at (5, 5), where the contract 6001 can start.
const char* const kTapBoard = R"("serializedCells": "7#360,480,4001,99940;9#240,360,1203,0;11#600,600,5001,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7}]")";

class TapToActionTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        SingletonSlot<BoardServices>::install(scene_);
        SingletonSlot<GameControllerServices>::install(services_);
        SingletonSlot<CallCenter>::reset();
        CallCenter::registerViewController(screen_, "GameViewController");
        resetRoad();
        AppInit::setUpDelegates();
        boardInput_->addInputObservers();  // as the game screen does while it is shown
        GameControllerBase::instance();
        ASSERT_TRUE(load(R"("level": 5, "cash": 100, "favorAmount": 10)", R"("incomeCollectionThreshold": 0.5)", kTapItems, kTapBoard));
        habitat_ = cellById(7);
    }
    // A full habitat whose income one tap collects.
    void bookIncome() {
        habitat_->citizens()->removeAllObjects();  // the income stays as booked
        habitat_->setStoredIncome(Dictionary::mutableWith({{"amount", 100}, {"time", kNow}}));
    }
    void TearDown() override {
        retireSharedGameController();
        resetRoad();
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        CreatureActionsTest::TearDown();
    }
    static void resetRoad() {
        GameControllerBase::resetInstance();
        SingletonSlot<ActionQueueBase>::reset();
        SingletonSlot<CursorBase>::reset();
        SingletonSlot<ConfirmModel>::reset();
        SingletonSlot<SelectionHelper>::reset();
        SingletonSlot<CreatureSelectionManager>::reset();
        SingletonSlot<CreatureSelectionHandler>::reset();
        SingletonSlot<CreatureForeignSelectionHandler>::reset();
        SingletonSlot<GameInputHandler>::reset();
        SingletonSlot<MicroTappableManagerBase>::reset();
    }

    static Point screenPoint(float x, float z) { return Point{x * kPointsPerGridUnit, z * kPointsPerGridUnit}; }
    // One frame's input, as the raw input handler queues it.
    static void input(int32_t kind, const Point& p1, const Point& p2 = {}) {
        GameInputHandler::instance().enqueueInput(kind, p1, p2, 0);
        GameInputHandler::instance().processInputQueue();
    }
    static void tap(float x, float z) {
        input(InputWrapper::kTouchDown, screenPoint(x, z));
        input(InputWrapper::kTouchUp, screenPoint(x, z));
    }
    // Nothing is drawn here, so no ray hits a carried cell: a tap reaches it where the ground
    // point is exactly its point.
    static void tapOnCarried(const CellBase& cell) { tap(cell.point().x, cell.point().z); }
    static void drag(float fromX, float fromZ, float toX, float toZ) {
        input(InputWrapper::kTouchDown, screenPoint(fromX, fromZ));
        input(InputWrapper::kDrag, screenPoint(fromX, fromZ), screenPoint(toX, toZ));
        input(InputWrapper::kDragEnd, screenPoint(toX, toZ));
    }
    // The game loop's next 0.2 s.
    void frame() {
        clock_->advance(0.2);
        GameControllerBase::instance().updateGameState(0.2);
    }
    static ActionQueueBase& queue() { return ActionQueueBase::instance(); }
    void visitNeighbour() {
        neighbour_->setProfileId("p77");
        neighbour_->setWater(2);
        GameContextBase& context = GameContextBase::instance();
        context.setForeignProfileInfo(neighbour_);
        context.setForeignBoard(BoardBase::ownBoard());
        context.setBoardType(1);
        context.setIsCurrentBoardForeign(true);
    }

    Ref<GroundScene> scene_ = make<GroundScene>();
    Ref<RewardingServices> services_ = make<RewardingServices>();
    Ref<TapGameScreen> screen_ = make<TapGameScreen>();
    Ref<GameInputEventHandler> boardInput_ = make<GameInputEventHandler>();
    Ref<TapNeighbour> neighbour_ = make<TapNeighbour>();
    Ref<CreatureCell> habitat_;
};

}  // namespace

TEST_F(TapToActionTest, ATapOnAReadyHabitatCollectsItAtTheNextTick) {
    bookIncome();
    tap(3.5f, 4.5f);
    ASSERT_EQ(queue().queue().size(), 1u) << "mode 0 suggests collecting and queues it without a confirm step";
    EXPECT_EQ(queue().currentWrapper()->action(), 3);
    EXPECT_TRUE(habitat_->queued());
    EXPECT_TRUE(records().empty()) << "nothing happens at the tap itself";
    EXPECT_FALSE(GameControllerBase::instance().selectedCell()) << "a ready cell is acted on, not selected";
    frame();
    EXPECT_TRUE(queue().queue().empty());
    EXPECT_FALSE(habitat_->queued());
    const std::vector<std::string> events = records();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(",hh,360,480,4001"), std::string::npos) << events[0];
}

TEST_F(TapToActionTest, ARewardNearTheFingerTakesTheTapUnlessItLiesOutsideTheFallThroughRadius) {
    bookIncome();
    setValueForKey(*GameContextBase::instance().appConstants(), Value(10), "rewardTapFallThruRadius");
    ASSERT_EQ(GameContextBase::instance().appConstantForKey("rewardTapFallThruRadius").intValue(), 10);
    struct Case {
        float nearest;
        size_t queued;
    };
    for (const Case& c : {Case{10, 0}, Case{10.5f, 1}}) {
        services_->rewardsNearFinger = 1;
        services_->nearestReward = c.nearest;
        tap(3.5f, 4.5f);
        EXPECT_EQ(queue().queue().size(), c.queued) << "nearest reward at " << c.nearest;
    }
}

TEST_F(TapToActionTest, AVisitorWatersInModeThirteenAndOnlyListedCellsInModeZero) {
    visitNeighbour();
    auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance());
    ASSERT_TRUE(controller);
    controller->setWaterableCells(Array::mutableWith({Value(cellById(9))}));
    tap(3.5f, 4.5f);
    EXPECT_TRUE(queue().queue().empty()) << "mode 0: the habitat is not among the waterable cells";
    EXPECT_TRUE(screen_->calls.empty()) << "no hint for a cell that cannot be watered yet";

    controller->setWaterableCells(Array::mutableWith({Value(Ref<CellBase>(habitat_))}));
    tap(3.5f, 4.5f);
    frame();
    std::vector<std::string> events = records();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(",w,360,480,4001"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("p77"), std::string::npos) << events[0];

    habitat_->setFlags(habitat_->flags() & ~CellBase::kWatered);
    screen_->screenMode = 13;
    tap(3.5f, 4.5f);
    frame();
    events = records();
    ASSERT_EQ(events.size(), 2u) << "mode 13 waters whatever the board manager can water";
    EXPECT_NE(events[1].find(",w,360,480,4001"), std::string::npos) << events[1];
    EXPECT_EQ(neighbour_->water(), 0);
}

TEST_F(TapToActionTest, AWateredCellTellsBeginnersWhyNotWithTheSafeFormatter) {
    visitNeighbour();
    habitat_->setFlags(habitat_->flags() | CellBase::kWatered);
    // A downloaded text asking for more than the name.
    TempDirectory resources;
    ASSERT_TRUE(Files::createDirectories(resources / "en.lproj"));
    std::ofstream(resources / "en.lproj/Localizable.strings") << R"("S_WATER_CLEANED_ALREADY" = "%@ was watered %d %s %@ already";)";
    Bundle::setMainBundlePath(resources.path());
    tap(3.5f, 4.5f);
    Bundle::setMainBundlePath("");
    ASSERT_EQ(screen_->calls.size(), 1u);
    EXPECT_EQ(screen_->calls[0].rfind("info:Den was watered", 0), 0u) << screen_->calls[0];
}

TEST_F(TapToActionTest, QuickMoveCarriesAStatueAndRefusesAnOccupiedDrop) {
    ConfigManager::instance().setC_ITEM_QUICK_MOVE(true);
    screen_->screenMode = 11;
    Ref<CellBase> statue = cellById(9);
    tap(2.5f, 3.5f);
    ASSERT_EQ(CursorBase::instance().attachedCell(), statue) << "a tap in move mode picks the statue up";
    EXPECT_FALSE(GameControllerBase::instance().selectedCell()) << "nothing is selected while moving";
    EXPECT_EQ(statue->point().x, 2);
    EXPECT_EQ(statue->point().z, 3);

    drag(2.5f, 3.5f, 4.5f, 5.5f);
    std::vector<std::string> events = records();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find(",m,240,360,1203,"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("480,600"), std::string::npos) << events[0];
    EXPECT_FALSE(CursorBase::instance().attachedCell()) << "a good drop lets go";

    tap(4.5f, 5.5f);
    ASSERT_EQ(CursorBase::instance().attachedCell(), statue);
    drag(4.5f, 5.5f, 3.5f, 4.5f);  // onto the habitat
    EXPECT_EQ(CursorBase::instance().attachedCell(), statue) << "a drop on an occupied point keeps the statue";
    EXPECT_TRUE(CursorBase::instance().cellRaised());
    EXPECT_EQ(records().size(), 1u) << "and records nothing";
}

TEST_F(TapToActionTest, OffBoardTapsClearTheSelectionUnlessOffBoardCellsAreAllowed) {
    for (bool allowed : {false, true}) {
        ConfigManager::instance().setC_ALLOW_OFF_BOARD_CELLS(allowed);
        Ref<CellBase> phantom = CellBase::cellWithPoint(Vertex{5, 0, 5}, 2);
        phantom->setPhantom(true);
        CursorBase::instance().setAttachedCell(phantom);
        GameControllerBase::instance().setSelectedCell(habitat_);
        tap(-3.5f, 4.5f);
        EXPECT_EQ(static_cast<bool>(CursorBase::instance().attachedCell()), allowed) << "allowed " << allowed;
        CursorBase::instance().setAttachedCell({});
    }
}

TEST_F(TapToActionTest, AConfirmingTapOnAPlowedPlotOpensTheMarketOnce) {
    tap(8.5f, 8.5f);
    ConfirmModel& confirm = ConfirmModel::instance();
    Ref<CellBase> plot = CursorBase::instance().attachedCell();
    ASSERT_TRUE(plot) << "in mode 0 empty ground suggests plowing it";
    EXPECT_TRUE(plot->phantom());
    EXPECT_EQ(plot->itemId(), 2);
    EXPECT_EQ(confirm.attachedCell(), plot);
    EXPECT_EQ(confirm.suggestedMode(), 1);
    EXPECT_TRUE(screen_->calls.empty()) << "the first tap only suggests";

    tapOnCarried(*plot);
    EXPECT_EQ(screen_->calls, std::vector<std::string>{"showMarketFromPlowed"});
    EXPECT_EQ(confirm.suggestedMode(), 0);
    EXPECT_TRUE(queue().queue().empty());
    EXPECT_EQ(SelectionHelper::instance().cachedCellForMarket(), plot) << "replayed when the market closes";
}

TEST_F(TapToActionTest, ThePlacingModeAttachesAPreviewThatTheConfirmTapQueues) {
    screen_->screenMode = 6;
    screen_->itemId = 1203;
    tap(8.5f, 8.5f);
    Ref<CellBase> preview = CursorBase::instance().attachedCell();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->phantom());
    EXPECT_EQ(preview->itemId(), 1203);
    EXPECT_TRUE(queue().queue().empty()) << "a placement is queued by a confirming tap";

    // Suggest on the preview, then confirm it.
    ConfirmModel::instance().setAttachedCell(preview);
    ConfirmModel::instance().setSuggestedMode(6);
    tapOnCarried(*preview);
    ASSERT_EQ(queue().queue().size(), 1u);
    EXPECT_EQ(queue().currentWrapper()->action(), 7);
    EXPECT_EQ(screen_->screenMode, 6) << "mode 6 stays";
    EXPECT_FALSE(CursorBase::instance().attachedCell());
}

TEST_F(TapToActionTest, TheGameCursorHoldsWholeItemsToWholeGridPoints) {
    Ref<CellBase> statue = CellBase::cellWithPoint(Vertex{8, 0, 8}, 1203);
    statue->setPhantom(true);
    CursorBase::instance().setAttachedCell(statue);
    EXPECT_TRUE(CursorBase::instance().cursorValidAtCurrentPoint());
    statue->setPoint(Vertex{8.5f, 0, 8}, false);
    EXPECT_FALSE(CursorBase::instance().cursorValidAtCurrentPoint()) << "x 2.5 for a 120-wide item";
    Ref<CellBase> small = CellBase::cellWithPoint(Vertex{8.5f, 0, 8}, 1204);
    CursorBase::instance().setAttachedCell(small);
    EXPECT_EQ(CursorBase::instance().xDenominator(), 2);
    EXPECT_TRUE(CursorBase::instance().cursorValidAtCurrentPoint()) << "a 60-wide item may stand on halves";
}

TEST_F(TapToActionTest, TheCursorDrawsWithTheKindItsSettingsChoose) {
    const struct {
        bool outline;
        int32_t cameraView;
        bool quickMove;
        const char* kind;
    } rows[] = {{true, 1, true, "Cursor3DDriveStar"},
                {false, 1, true, "Cursor2DDriveStar"},
                {false, 2, true, "CursorGridDriveStar"},
                {false, 2, false, "CursorDriveStar"}};
    CursorBase& cursor = CursorBase::instance();
    for (const auto& row : rows) {
        cast<AppConstantsBase>(GameContextBase::instance().appConstants())->setUseCursor3d(row.outline);
        ConfigManager::instance().setC_CAMERA_VIEW(row.cameraView);
        ConfigManager::instance().setC_ITEM_QUICK_MOVE(row.quickMove);
        Ref<DriveStar> star = cursor.driveStarInstanceForThisModel();
        ASSERT_TRUE(star);
        EXPECT_STREQ(star->classInfo().name(), row.kind);
        EXPECT_EQ(star->model(), &cursor);
        star->clear();
    }
}

TEST_F(TapToActionTest, ACarriedHabitatTakesItsCreatureAlongAndAboveTheCursor) {
    // Drawn: the cells and the creature make their drive stars, let go when the test ends.
    DriveModel::setCanRenderItemsHook([] { return true; });
    struct Undrawn {
        ~Undrawn() {
            for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells()) cell->clearAssociatedView();
            BoardBase::ownBoard()->findCitizen(3)->clearAssociatedView();
            DriveModel::setCanRenderItemsHook(nullptr);
        }
    } undrawn;
    ConfigManager::instance().setC_ITEM_QUICK_MOVE(true);
    screen_->screenMode = 11;
    BoardBase::ownBoard()->findCitizen(3)->setCell(habitat_);  // placed at its habitat
    Ref<DriveStar> creature = habitat_->additionalAssociatedViewList().empty() ? Ref<DriveStar>()
                                                                               : habitat_->additionalAssociatedViewList().front();
    ASSERT_TRUE(creature) << "the habitat's creature is drawn with it";
    auto* creatureView = dynamic_cast<CitizenDriveStarBase*>(creature.get());
    ASSERT_TRUE(creatureView);
    tap(3.5f, 4.5f);
    ASSERT_EQ(CursorBase::instance().attachedCell(), habitat_);
    EXPECT_EQ(creatureView->overrideLayer(), CursorBase::kCarriedCellLayer);

    input(InputWrapper::kTouchDown, screenPoint(3.5f, 4.5f));
    input(InputWrapper::kDrag, screenPoint(3.5f, 4.5f), screenPoint(6.5f, 7.5f));
    ASSERT_EQ(habitat_->point().x, 6);
    ASSERT_EQ(habitat_->point().z, 7);
    EXPECT_FLOAT_EQ(creature->position().x, 6);
    EXPECT_FLOAT_EQ(creature->position().z, 7);

    // Cancelled, both go back; dropped, both stay where the finger left them.
    CursorBase::instance().cancelMovingCell();
    EXPECT_EQ(habitat_->point().x, 3);
    EXPECT_EQ(habitat_->point().z, 4);
    EXPECT_FLOAT_EQ(creature->position().x, 3);
    EXPECT_FLOAT_EQ(creature->position().z, 4);
    EXPECT_EQ(creatureView->overrideLayer(), 0);
    tap(3.5f, 4.5f);
    drag(3.5f, 4.5f, 6.5f, 7.5f);
    EXPECT_FALSE(CursorBase::instance().attachedCell()) << "a good drop lets go";
    EXPECT_EQ(habitat_->point().x, 6);
    EXPECT_FLOAT_EQ(creature->position().x, 6);
    EXPECT_FLOAT_EQ(creature->position().z, 7);
    EXPECT_EQ(creatureView->overrideLayer(), 0);
}

TEST_F(TapToActionTest, TheGenreQueueHarvestsAndWatersWithoutWaiting) {
    struct Case {
        int32_t action;
        double seconds;
    };
    for (const Case& c : {Case{3, 0}, Case{12, 0}, Case{5, 0.8}, Case{10, 0}, Case{14, 1.5}, Case{9, 0.8}}) {
        ActionWrapper record(c.action, Vertex{}, 0);
        EXPECT_DOUBLE_EQ(queue().timeForWrapper(record), c.seconds) << c.action;
    }
    EXPECT_FLOAT_EQ(queue().currentProgress(), -1) << "the genre draws no progress";
}

TEST_F(TapToActionTest, ACraftPlacementWithTooFewFieldsPlacesNothing) {
    for (const char* info : {"craft;240", "craft;a;b;c", "craft;240;360"}) {
        Ref<ActionWrapper> record = ActionWrapper::wrapperWithAction(7, Vertex{8, 0, 8}, 1203, String(info));
        CreatureSelectionManager::instance().performAction(*record);
        EXPECT_TRUE(records().empty()) << info;
    }
}

TEST_F(TapToActionTest, ATouchFromTheWindowTakesTheWholeRoad) {
    bookIncome();
    ScreenMetrics::setBaseOrientationLandscape(false);
    RawInputHandler& raw = RawInputHandler::instance();
    raw.setOrientation(1);  // portrait on a portrait screen: window points are screen points
    const RawTouch finger{screenPoint(3.5f, 4.5f), screenPoint(3.5f, 4.5f), 1};
    raw.touchesBegan({finger}, {finger});
    raw.touchesEnded({finger}, {finger});
    EXPECT_TRUE(queue().queue().empty()) << "touches wait for the next frame";
    frame();  // the touches reach the board and queue the harvest
    frame();  // its tick
    ScreenMetrics::resetCachedValues();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_NE(records()[0].find(",hh,360,480,4001"), std::string::npos) << records()[0];
}

TEST_F(TapToActionTest, ATapSelectsACellThatIsNotReady) {
    tap(2.5f, 3.5f);
    EXPECT_EQ(GameControllerBase::instance().selectedCell(), cellById(9));
    EXPECT_TRUE(queue().queue().empty());
}

TEST_F(TapToActionTest, ConfirmingTapsBySuggestedMode) {
    struct Case {
        int32_t suggested;
        int32_t screenMode;
        std::vector<std::string> screenCalls;
        int32_t queuedAction;  // 0: none
        bool suggestionStays;
    };
    const Case cases[] = {
        {9, 0, {"sellCell"}, 0, false},
        {6, 0, {"setMode:6"}, 7, false},
        {6, 6, {}, 7, false},
        {3, 0, {"setMode:3"}, 0, false},  // switches the mode, and the tap goes on
        {12, 18, {"exitEditMode", "setMode:12"}, 0, false},
    };
    for (const Case& c : cases) {
        queue().reset();
        screen_->calls.clear();
        screen_->screenMode = c.screenMode;
        screen_->itemId = 1203;
        Ref<CellBase> preview = CellBase::cellWithPoint(Vertex{8, 0, 8}, 1203);
        preview->setPhantom(true);
        CursorBase::instance().setAttachedCell(preview);
        ConfirmModel::instance().setAttachedCell(preview);
        ConfirmModel::instance().setSuggestedMode(c.suggested);
        tapOnCarried(*preview);
        EXPECT_EQ(screen_->calls, c.screenCalls) << "suggested " << c.suggested;
        EXPECT_EQ(queue().currentWrapper() ? queue().currentWrapper()->action() : 0, c.queuedAction) << "suggested " << c.suggested;
        CursorBase::instance().setAttachedCell({});
        ConfirmModel::instance().removeSuggestion();
    }
}

// In the edit menu's turn mode a tap on a placed cell turns it at once: no confirming tap,
// nothing queued or suggested; a tap on free ground does nothing.
TEST_F(TapToActionTest, InTurnModeATapOnACellAsksTheScreenToTurnItAtOnce) {
    screen_->screenMode = 15;
    tap(2.5f, 3.5f);
    EXPECT_EQ(screen_->calls, std::vector<std::string>{"rotateCell"});
    EXPECT_TRUE(queue().queue().empty());
    EXPECT_FALSE(ConfirmModel::instance().attachedCell());
    screen_->calls.clear();
    tap(8.5f, 8.5f);
    EXPECT_TRUE(screen_->calls.empty());
    EXPECT_FALSE(CursorBase::instance().attachedCell()) << "no preview on free ground";
}

TEST_F(TapToActionTest, SuggestedModesOnTheOwnBoard) {
    CreatureSelectionHandler& handler = CreatureSelectionHandler::instance();
    struct Case {
        Vertex point;
        int32_t mode, suggested;
    };
    screen_->itemId = 1203;
    const Case cases[] = {
        {{8, 0, 8}, 0, 1},  // free ground: the market for a plowed plot
        {{8, 0, 8}, 6, 6},  // free ground while placing
        {{3, 0, 4}, 6, 0},  // occupied while placing
        {{3, 0, 4}, 11, 0},
        {{3, 0, 4}, 9, 9},
        {{8, 0, 8}, 9, 0},
        {{3, 0, 4}, 15, 15},
        {{8, 0, 8}, 15, 0},
        {{3, 0, 4}, 10, 0},
        {{2, 0, 3}, 0, 0},  // a statue offers nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler.suggestedModeAtPoint(c.point, c.mode), c.suggested) << c.point.x << "," << c.point.z << " mode " << c.mode;
    bookIncome();
    EXPECT_EQ(handler.suggestedModeAtPoint(Vertex{3, 0, 4}, 0), 3) << "a habitat ready to collect";
    ActionQueueBase::instance().enqueueWrapper(ActionWrapper::wrapperWithAction(3, Vertex{3, 0, 4}, 4001));
    EXPECT_EQ(ActionTransitions::suggestedModeAtPoint(Vertex{3, 0, 4}, 0), 0) << "nothing more while an action waits there";
}

TEST_F(TapToActionTest, AStampStaysInHandWhileThePlayerCanStillPayForIt) {
    Ref<ItemBase> statue = ItemBase::loadById(1203);
    struct Case {
        int64_t cost;
        const char* next;
    };
    // Cash 100: after a statue of 10 another is affordable, after one of 60 not.
    for (const Case& c : {Case{10, "placeItemInWorld:6"}, Case{60, "doneWithMovingItem"}}) {
        player().setCash(100);
        statue->setCost(c.cost);
        screen_->calls.clear();
        Ref<ActionWrapper> place = ActionWrapper::wrapperWithAction(7, Vertex{8, 0, c.cost == 10 ? 8.0f : 10.0f}, 1203);
        CreatureSelectionManager::instance().performAction(*place);
        EXPECT_EQ(player().cash(), 100 - c.cost);
        EXPECT_EQ(screen_->calls, std::vector<std::string>{c.next}) << "cost " << c.cost;
    }
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(TapToActionTest, AContractTheMarketRefusesEmptiesTheQueuedStartsAndShowsNothing) {
    Ref<TapMarketScreen> market = make<TapMarketScreen>();
    CallCenter::registerViewController(market, "MarketViewController");
    Ref<CellBase> factory = cellById(11);
    market->canBuy = false;
    SelectionHelper::instance().addToQueueAction(5, Vertex{3, 0, 4}, 6001);
    ASSERT_TRUE(queue().currentWrapper());
    Ref<ActionWrapper> contract = ActionWrapper::wrapperWithAction(5, Vertex{5, 0, 5}, 6001);
    CreatureSelectionManager::instance().performAction(*contract);
    EXPECT_EQ(market->checks, std::vector<std::string>{"1,dialog"});
    EXPECT_FALSE(queue().currentWrapper());
    EXPECT_EQ(factory->secondaryItemId(), 0);
    EXPECT_TRUE(scene_->labels.empty());
}

TEST_F(TapToActionTest, APreparationTheBoardRefusesShowsNoLabel) {
    // The statue is not being prepared.
    Ref<ActionWrapper> prepare = ActionWrapper::wrapperWithAction(6, Vertex{2, 0, 3}, 1203);
    CreatureSelectionManager::instance().performAction(*prepare);
    EXPECT_TRUE(scene_->labels.empty());
    EXPECT_TRUE(records().empty());
}

TEST_F(TapToActionTest, AStartedContractShowsItsCostAndNoMasteryPointsAtAnyLevel) {
    ModelObject& constants = *GameContextBase::instance().appConstants();
    setValueForKey(constants, Value(7), "masteryPointsForPlantingItem");
    Ref<CellBase> factory = cellById(11);
    const int64_t level = GameContextBase::instance().userInfo()->level();
    struct Case {
        int64_t fromLevel;
        const char* label;
    };
    // The game keeps no item mastery: past the mastery level the label is the cost alone.
    const Case cases[] = {
        {level, "-30 coins_small.png"},
        {level + 1, "-30 coins_small.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLevel);
        setValueForKey(constants, Value(c.fromLevel), "minimumLevelForItemMastery");
        factory->setSecondaryItemId(0);
        scene_->labels.clear();
        Ref<ActionWrapper> contract = ActionWrapper::wrapperWithAction(5, Vertex{5, 0, 5}, 6001);
        CreatureSelectionManager::instance().performAction(*contract);
        EXPECT_EQ(factory->secondaryItemId(), 6001);
        ASSERT_EQ(scene_->labels.size(), 1u);
        std::string shown;
        for (const Value& v : *scene_->labels[0].values)
            shown += (shown.empty() ? "" : " ") + (v.isString() ? v.stringValue().str() : std::to_string(v.longLongValue()));
        EXPECT_EQ(shown, c.label);
        EXPECT_FALSE(GameControllerBase::instance().selectedCell());
    }
    EXPECT_EQ(GameContextBase::instance().userInfo()->cash(), 40) << "100 less two contracts of 30";
}

namespace {

// A tutorial that lets the visitor water one cell and may forbid planting, and keeps what it
// is told of the waterings.
class WateringTutorial : public TutorialHelper {
public:
    Ref<Object> waterable;
    bool planting = true;
    int waterings = 0;
    bool waterAllowedForCell(const Ref<Object>& cell) override { return cell == waterable; }
    bool plantAllowed() override { return planting; }
    void performedWater() override { ++waterings; }
};

}  // namespace

// A visitor's tap waters only what the tutorial allows, in mode 0 and in the watering mode
// alike, and the tutorial hears of each watering done.
TEST_F(TapToActionTest, TheTutorialChoosesTheNeighboursCellsAVisitorMayWater) {
    visitNeighbour();
    neighbour_->setWater(3);
    Ref<WateringTutorial> tutorial = make<WateringTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance());
    ASSERT_TRUE(controller);
    controller->setWaterableCells(Array::mutableWith({Value(Ref<CellBase>(habitat_))}));
    for (const int32_t mode : {0, 13}) {
        SCOPED_TRACE(mode);
        screen_->screenMode = mode;
        habitat_->setFlags(habitat_->flags() & ~CellBase::kWatered);
        const size_t before = records().size();
        tutorial->waterable = nullptr;
        tap(3.5f, 4.5f);
        frame();
        EXPECT_TRUE(queue().queue().empty());
        EXPECT_EQ(records().size(), before) << "refused by the tutorial";
        EXPECT_EQ(tutorial->waterings, mode == 0 ? 0 : 1);
        tutorial->waterable = habitat_;
        tap(3.5f, 4.5f);
        frame();
        ASSERT_EQ(records().size(), before + 1);
        EXPECT_NE(records().back().find(",w,360,480,4001"), std::string::npos) << records().back();
        EXPECT_EQ(tutorial->waterings, mode == 0 ? 1 : 2);
    }
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
}

// Where a second tap would plant at once, a tutorial that forbids planting gets the market
// suggested instead.
TEST_F(TapToActionTest, ATutorialThatForbidsPlantingKeepsSuggestingTheMarket) {
    Ref<WateringTutorial> tutorial = make<WateringTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    CreatureSelectionHandler& handler = CreatureSelectionHandler::instance();
    const Vertex factory{5, 0, 5};
    ASSERT_EQ(handler.suggestedModeAtPoint(factory, 0), 1) << "the idle factory's market";
    EXPECT_EQ(handler.suggestedModeAtPoint(factory, 1), 2);
    tutorial->planting = false;
    EXPECT_EQ(handler.suggestedModeAtPoint(factory, 1), 1);
    EXPECT_EQ(handler.suggestedModeAtPoint(factory, 0), 1);
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
}
