// The framework's part of the road from a tap to a player action: the mode-to-action
// table, wall rotations, the cursor's snapping and edge scroll, the action queue's order,
// durations and removals, and the confirm model's refreshes and tutorial reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameInputEventHandlerBase.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Shell/ClassFactory.h"

namespace {

// Performs by writing "<action>@<x>,<z>" and starts by writing "sound <action>"; every
// action is valid.
class RecordingManager : public SelectionManagerDelegate {
public:
    class Handler : public SelectionHandlerDelegate {
    public:
        bool confirmTappedCell(const Ref<CellBase>&, const Vertex&, const Vertex&) override { return true; }
        void tappedCell(const Ref<CellBase>&, const Vertex&, const Vertex&, bool) override {}
        bool actionIsValidOnCell(int32_t, const CellBase*) override { return true; }
        int32_t suggestedModeAtPoint(const Vertex&, int32_t) override { return 7; }
    };
    Ref<SelectionHandlerDelegate> selectionHandler() override { return handler; }
    void playActionSound(ActionWrapper& action) override { log.push_back("sound " + std::to_string(action.action())); }
    void performAction(ActionWrapper& action) override {
        log.push_back(std::to_string(action.action()) + "@" + std::to_string(static_cast<int>(action.targetPoint().x)) + "," +
                      std::to_string(static_cast<int>(action.targetPoint().z)));
    }
    Ref<Handler> handler = make<Handler>();
    std::vector<std::string> log;
};

// The tutorial: whether it runs and what it was told.
class ScriptedTutorial : public Object {
    DECLARE_CLASS(ScriptedTutorial, Object)
public:
    bool running = true;
    std::vector<int32_t> suggestions;
    bool isUserInTutorial() { return running; }
    void suggestedMode(int32_t mode) { suggestions.push_back(mode); }
};

class TapToActionTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        SingletonSlot<ActionQueueBase>::reset();
        SingletonSlot<ConfirmModel>::reset();
        SingletonSlot<SelectionHelper>::reset();
        SelectionHelper::instance().setManagerDelegate(manager);
    }
    void TearDown() override {
        SingletonSlot<ActionQueueBase>::reset();
        SingletonSlot<ConfirmModel>::reset();
        SingletonSlot<SelectionHelper>::reset();
        ScreenProfile::resetCurrent();
        GameControllerTest::TearDown();
    }
    static Ref<ActionWrapper> action(int32_t code, float x, float z, float time = 0) {
        return ActionWrapper::wrapperWithAction(code, Vertex{x, 0, z}, 0, String(""), time);
    }
    ActionQueueBase& queue() { return ActionQueueBase::instance(); }
    void tick(double seconds) {
        clock_->advance(seconds);
        queue().handleFrame();
    }

    Ref<RecordingManager> manager = make<RecordingManager>();
};

}  // namespace

BEGIN_METHODS(ScriptedTutorial)
METHOD("isUserInTutorial", &ScriptedTutorial::isUserInTutorial)
METHOD("suggestedMode:", &ScriptedTutorial::suggestedMode)
END_METHODS

TEST_F(TapToActionTest, TheModeToActionTable) {
    struct Case {
        int32_t mode, action;
    };
    const Case cases[] = {{0, 0},   {1, 1},   {3, 3},   {4, 0},   {5, 6},   {6, 7},   {8, 9},   {9, 0},   {10, 10},
                          {11, 0},  {12, 11}, {13, 12}, {14, 13}, {18, 5},  {19, 17}, {22, 23}, {23, 0},  {25, 25},
                          {26, 27}, {27, 0},  {28, 28}, {34, 34}, {35, 0},  {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(ActionTransitions::actionForMode(c.mode), c.action) << "mode " << c.mode;
}

TEST_F(TapToActionTest, AWallDecorationTurnsWithTheWallItIsAimedAt) {
    struct Case {
        Vertex point;
        int32_t rotation;
    };
    for (const Case& c : {Case{{0, 0, 3}, 1}, Case{{4, 0, 0}, 0}, Case{{2, 0, 5}, 7}})
        EXPECT_EQ(ActionTransitions::wallItemRotationAtPoint(c.point, 7), c.rotation) << c.point.x << "," << c.point.z;
}

TEST_F(TapToActionTest, TheCursorSnapsToItsDivisionsWithHalvesRoundingUp) {
    struct Case {
        float value;
        int32_t divisions;
        float snapped;
    };
    // An item 60 server units wide moves in halves (2), one 120 or wider in whole units (1).
    const Case cases[] = {{2.2f, 2, 2.0f}, {2.25f, 2, 2.5f}, {2.74f, 2, 2.5f}, {2.75f, 2, 3.0f}, {2.49f, 1, 2.0f},
                          {2.5f, 1, 3.0f}, {-0.5f, 1, 0.0f}, {-0.6f, 1, -1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CursorBase::snappedCoordinate(c.value, c.divisions), c.snapped) << c.value << " / " << c.divisions;
    const Vertex tap = SelectionHelper::snappedToHalfGrid(Vertex{3.7f, 1.3f, 4.2f});
    EXPECT_EQ((std::vector<float>{tap.x, tap.y, tap.z}), (std::vector<float>{3.5f, 1.3f, 4.0f})) << "taps round down";
    const Vertex kept = SelectionHelper::snapped(Vertex{3.7f, 0, 4.2f}, 0, 1);
    EXPECT_EQ((std::vector<float>{kept.x, kept.z}), (std::vector<float>{3.7f, 4.0f})) << "0 divisions keep x";
}

TEST_F(TapToActionTest, TheCursorScrollsTheScreenNearItsEdges) {
    struct Case {
        UserInterfaceIdiom idiom;
        float coordinate;
        int32_t offset;
    };
    // A side of 1000 points: the band is 200 on a phone, 100 on a tablet.
    const Case cases[] = {
        {UserInterfaceIdiom::Phone, 500, 0},   {UserInterfaceIdiom::Phone, 201, 0},  {UserInterfaceIdiom::Phone, 199, 1},
        {UserInterfaceIdiom::Phone, 190, 10},  {UserInterfaceIdiom::Phone, 186, 14}, {UserInterfaceIdiom::Phone, 185.2f, 15},
        {UserInterfaceIdiom::Phone, 0, 15},    {UserInterfaceIdiom::Phone, 800, 0},  {UserInterfaceIdiom::Phone, 801, -1},  {UserInterfaceIdiom::Phone, 810, -10},
        {UserInterfaceIdiom::Phone, 1000, -15}, {UserInterfaceIdiom::Pad, 150, 0},   {UserInterfaceIdiom::Pad, 99, 2},
        {UserInterfaceIdiom::Pad, 95, 10},     {UserInterfaceIdiom::Pad, 0, 15},     {UserInterfaceIdiom::Pad, 905, -10},
    };
    for (const Case& c : cases) {
        ScreenProfile profile = ScreenProfile::current();
        profile.idiom = c.idiom;
        ScreenProfile::setCurrent(profile);
        EXPECT_EQ(GameInputEventHandlerBase::getScrollingOffsetForCoordinate(c.coordinate, 1000), c.offset)
            << (c.idiom == UserInterfaceIdiom::Pad ? "tablet " : "phone ") << c.coordinate;
    }
}

TEST_F(TapToActionTest, OneActionWaitsAtEachHalfGridPoint) {
    queue().enqueueWrapper(action(9, 3.5f, 4));
    queue().enqueueWrapper(action(9, 3.5f, 4));
    queue().enqueueWrapper(action(0, 6, 6));
    queue().enqueueWrapper(action(9, 4, 4));
    EXPECT_EQ(queue().queue().size(), 2u);
    EXPECT_TRUE(queue().isQueued(Vertex{3.5f, 0, 4}));
    EXPECT_FALSE(queue().isQueued(Vertex{3, 0, 4}));
    EXPECT_EQ(manager->log, std::vector<std::string>{"sound 9"}) << "only the first action starts with a sound";
}

TEST_F(TapToActionTest, ActionsArePerformedInOrderOnTheFirstActionsClock) {
    queue().enqueueWrapper(action(9, 1, 1));        // 0.8 s
    queue().enqueueWrapper(action(10, 2, 2));       // 0 s: right behind it
    queue().enqueueWrapper(action(14, 3, 3));       // 1.5 s from the same start
    queue().enqueueWrapper(action(9, 4, 4, 2.5f));  // its own time
    std::vector<double> performedAt;
    for (int step = 1; step <= 20 && !queue().queue().empty(); ++step) {
        const size_t before = manager->log.size();
        tick(0.2);
        if (manager->log.size() > before) performedAt.push_back(step * 0.2);
    }
    EXPECT_EQ(manager->log, (std::vector<std::string>{"sound 9", "9@1,1", "10@2,2", "14@3,3", "9@4,4"}));
    ASSERT_EQ(performedAt.size(), 4u);
    EXPECT_NEAR(performedAt[0], 0.8, 1e-9);
    EXPECT_NEAR(performedAt[1], 1.0, 1e-9) << "one action per tick";
    EXPECT_NEAR(performedAt[2], 1.6, 1e-9);
    EXPECT_NEAR(performedAt[3], 2.6, 1e-9);
}

TEST_F(TapToActionTest, DurationsByAction) {
    struct Case {
        int32_t action;
        float time;
        double seconds;
    };
    const Case cases[] = {{3, 0, 0.8}, {12, 0, 0.8}, {5, 0, 0.8}, {10, 0, 0}, {14, 0, 1.5}, {18, 0, 1.5},
                          {7, 0, 0},   {3, 2.5f, 2.5}, {3, -1, 0.8}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(queue().timeForWrapper(*action(c.action, 0, 0, c.time)), c.seconds) << c.action << " " << c.time;
}

TEST_F(TapToActionTest, RemovingContractStartsRestartsTheClockForTheNewHead) {
    queue().enqueueWrapper(action(5, 1, 1));
    queue().enqueueWrapper(action(9, 2, 2));
    queue().enqueueWrapper(action(5, 3, 3));
    clock_->advance(0.6);
    queue().removeActions(5);
    ASSERT_EQ(queue().queue().size(), 1u);
    EXPECT_EQ(queue().currentWrapper()->action(), 9);
    EXPECT_DOUBLE_EQ(queue().startTime(), 1000.6);
    tick(0.6);
    EXPECT_EQ(manager->log, std::vector<std::string>{"sound 5"}) << "0.6 s into the new head's 0.8";
    tick(0.2);
    EXPECT_EQ(manager->log.back(), "9@2,2");
}

TEST_F(TapToActionTest, InstantCompletionSkipsInvalidHeads) {
    class Refusing : public RecordingManager::Handler {
    public:
        bool actionIsValidOnCell(int32_t action, const CellBase*) override { return action != 5; }
    };
    manager->handler = make<Refusing>();
    queue().enqueueWrapper(action(5, 1, 1));
    queue().enqueueWrapper(action(3, 2, 2));
    queue().enqueueWrapper(action(5, 3, 3));
    queue().instantlyCompleteQueue();
    EXPECT_EQ(manager->log, (std::vector<std::string>{"sound 5", "3@2,2", "5@3,3"}))
        << "only invalid heads are skipped; the rest goes to the manager";
    EXPECT_TRUE(queue().queue().empty());
}

TEST_F(TapToActionTest, ARepeatedSuggestionRefreshesOnceButTellsTheTutorialEachTime) {
    Ref<ScriptedTutorial> tutorial = make<ScriptedTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    ConfirmModel& confirm = ConfirmModel::instance();
    Ref<CellBase> cell = CellBase::cellWithX(120, 120, 2, 0);
    confirm.setAttachedCell(cell);
    const int64_t afterCell = confirm.refreshCount();
    confirm.setSuggestedMode(6);
    confirm.setSuggestedMode(6);
    EXPECT_EQ(confirm.refreshCount(), afterCell + 1);
    EXPECT_EQ(tutorial->suggestions, (std::vector<int32_t>{6, 6}));

    confirm.setSuggestedMode(0);
    EXPECT_FALSE(confirm.attachedCell()) << "mode 0 lets go of the cell";
    tutorial->suggestions.clear();
    const int64_t before = confirm.refreshCount();
    confirm.removeSuggestion();
    EXPECT_GT(confirm.refreshCount(), before) << "the mark is redrawn even without a suggestion";
    EXPECT_TRUE(tutorial->suggestions.empty()) << "removal does not tell the tutorial";
    EXPECT_FALSE(confirm.hitConfirmBillboard(Point{10, 10})) << "marks are not clickable unless configured";
}
