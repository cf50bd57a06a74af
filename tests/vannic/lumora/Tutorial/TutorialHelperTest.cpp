// What screens report to the tutorial and ask of it: matching reports against the step's
// advance entries and arrows, the permission queries inside and outside the tutorial, the
// service lookup, the dialog base's arrow timer and the guide picture addresses.

#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/lumora/Tutorial/TutorialFixture.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"

namespace {

using HelperTest = TutorialTest;

// A step followed by one more, so that finishing an entry is visible without the end.
std::string twoSteps(const std::string& step) { return "[" + step + R"(, {"advance": [{"action": "next"}]}])"; }

TEST_F(HelperTest, AReportRemovesTheEntryItMatches) {
    struct Case {
        std::string advance;
        std::string action;
        int data;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        // Entries with more keys win over single-key entries of the same action.
        {R"([{"action": "openMarket"}, {"action": "openMarket", "object": 3}, {"action": "x"}])", "openMarket", -1,
         {R"({"action":"openMarket"})", R"({"action":"x"})"}},
        {R"([{"action": "openMarket"}, {"action": "x"}])", "openMarket", -1, {R"({"action":"x"})"}},
        // "tapOnItemId" entries also need their object.
        {R"([{"action": "tapOnItemId", "object": 5}, {"action": "x"}])", "tapOnItemId", 6,
         {R"({"action":"tapOnItemId","object":5})", R"({"action":"x"})"}},
        {R"([{"action": "tapOnItemId", "object": 5}, {"action": "x"}])", "tapOnItemId", 5, {R"({"action":"x"})"}},
        {R"([{"action": "harvestIt", "object": 9}, {"action": "x"}])", "harvestIt", 4, {R"({"action":"x"})"}},
        {R"([{"action": "openMarket"}, {"action": "x"}])", "closeMarket", -1, {R"({"action":"openMarket"})", R"({"action":"x"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance + " " + c.action);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(twoSteps(R"({"advance": )" + c.advance + "}"));
        tutorial().actionPerformedWithData(c.action, c.data, nullptr);
        EXPECT_EQ(openEntries(), c.left);
        EXPECT_EQ(saved(), 0);
    }
}

// The game's board answers: its harvest and preparation gates are the step's, and its
// harvests and preparations are the step's reports.
TEST_F(HelperTest, TheBoardsGatesAndReportsAreTheTutorials) {
    start(R"([{"arrows": [{"coordinates": {"x": 480, "z": 600}}], "advance": [{"action": "harvestContract"}]},
              {"arrows": [{"coordinates": {"x": 480, "z": 600}}], "advance": [{"action": "harvestIt"}]},
              {"arrows": [{"coordinates": {"x": 120, "z": 120}}], "advance": [{"action": "prepareContract"}]},
              {"advance": [{"action": "next"}]}])");
    Ref<LumoraBoardServices> board = make<LumoraBoardServices>();
    const Ref<CellBase> crop = cellAt(480, 600, 3002), other = cellAt(600, 480, 3002), plot = cellAt(120, 120, 3002);
    EXPECT_TRUE(board->harvestAllowedForCell(*crop));
    EXPECT_FALSE(board->harvestAllowedForCell(*other)) << "no arrow over it";
    EXPECT_FALSE(board->prepareAllowedForCell(*crop));
    EXPECT_FALSE(board->expandAllowed());
    board->contractHarvested(4001);
    EXPECT_EQ(saved(), 1);
    board->cellHarvested(*other);
    EXPECT_EQ(saved(), 1) << "a harvest away from the arrow";
    board->cellHarvested(*crop);
    EXPECT_EQ(saved(), 2);
    EXPECT_TRUE(board->prepareAllowedForCell(*plot));
    board->preparationAdvanced(*plot);
    EXPECT_EQ(saved(), 3);
    tutorial().actionPerformed("next");
    EXPECT_FALSE(tutorial().isUserInTutorial());
    EXPECT_TRUE(board->harvestAllowedForCell(*other) && board->prepareAllowedForCell(*crop) && board->expandAllowed()) << "open outside";
}

// The level-up message tells the tutorial the new level and lets the quest manager offer the
// quests of that level at once.
TEST_F(HelperTest, ALevelUpReportsTheLevelAndStartsTheQuestOfThatLevel) {
    start(twoSteps(R"({"advance": [{"action": "levelUpToLevel", "object": 2}]})"));
    load(R"("77": {"type": "Quest", "questId": 77, "customType": 10, "minLevel": 2,
                   "tasks": {"1": {"type": "QuestTask", "questId": 77, "taskIndex": 1, "taskType": 5, "value": 1}}})",
         R"("experience": 45)", R"("tutorialFinishState": 65536)", "", R"("levelSchedule": [50, 150])");
    logIn();
    ASSERT_FALSE(manager().currentQuests()->containsObject(Value(quest(77))));
    dropEvents();
    context().userInfo()->setExperience(50);
    ASSERT_EQ(context().userInfo()->level(), 2);
    make<LumoraGameControllerServices>()->showLevelUpMessage(2);
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"user,tutorialState,1", "sq,77"}));
    EXPECT_TRUE(ViewUtilOverlays::showingOverlay("CreatureLevelUpView"));
}

TEST_F(HelperTest, TheSameItemEntryNeedsTheSameObjectSelectedAtTwoReports) {
    start(twoSteps(R"({"advance": [{"action": "tapOnSameItem"}, {"action": "x"}]})"));
    Ref<CellBase> first = cellAt(120, 120, 7);
    Ref<CellBase> second = cellAt(240, 120, 7);
    select(first);
    tutorial().tappedOnItemId(7);
    select(second);
    tutorial().tappedOnItemId(7);
    EXPECT_EQ(openEntries().size(), 2u);
    tutorial().tappedOnItemId(7);
    EXPECT_EQ(openEntries(), std::vector<std::string>{R"({"action":"x"})"});
}

TEST_F(HelperTest, ACellUnderNoArrowIsIgnoredAndTheLastSelectionKept) {
    start(twoSteps(R"({"arrows": [{"coordinates": {"x": 120, "z": 240}}], "advance": [{"action": "harvestIt"}, {"action": "x"}]})"));
    Ref<CellBase> selected = cellAt(600, 600, 3);
    select(selected);
    tutorial().tappedOnScreen();
    ASSERT_EQ(tutorial().lastCellSelected(), selected);
    select(nullptr);
    tutorial().harvestCell(cellAt(360, 240, 4));
    EXPECT_EQ(openEntries().size(), 2u);
    EXPECT_EQ(tutorial().lastCellSelected(), selected);
    tutorial().harvestCell(cellAt(120, 240, 4));
    EXPECT_EQ(openEntries().size(), 1u);
    EXPECT_FALSE(tutorial().lastCellSelected());
    // Without a cell the gate lets it pass.
    tutorial().actionPerformed("x");
    EXPECT_EQ(saved(), 1);
}

TEST_F(HelperTest, EnqueuedActionsReportWhatTheyDoToTheCell) {
    struct Case {
        int action;
        size_t left;
    };
    for (const Case& c : {Case{12, 1}, Case{3, 2}, Case{9, 1}, Case{7, 2}}) {
        SCOPED_TRACE(c.action);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(twoSteps(R"({"advance": [{"action": "watered"}, {"action": "plowIt"}]})"));
        Ref<ActionWrapper> wrapper = ActionWrapper::wrapperWithAction(c.action, Vertex{1, 0, 1}, 7);
        wrapper->setCell(cellAt(120, 120, 7));
        performSelector(&tutorial(), "wrapperEnqueued:", {Value(wrapper)});
        EXPECT_EQ(openEntries().size(), c.left);
    }
}

TEST_F(HelperTest, BoardSwitchesTapsWithoutSelectionAndOptionalSelectorsReport) {
    start(twoSteps(R"({"advance": [{"action": "visitNeighbor"}, {"action": "tapThatDidNotConfirm"}, {"action": "x"}]})"));
    tutorial().farmVisited();  // at home: "goHome"
    EXPECT_EQ(openEntries().size(), 3u);
    context().setBoardType(1);
    context().setIsCurrentBoardForeign(true);
    tutorial().farmVisited();
    EXPECT_EQ(openEntries().size(), 2u);
    select(cellAt(120, 120, 7));
    tutorial().tapThatDidNotConfirm(InputRoad::boxed(Vertex{2, 0, 3}));
    EXPECT_EQ(openEntries().size(), 2u);
    select(nullptr);
    tutorial().tapThatDidNotConfirm(InputRoad::boxed(Vertex{2, 0, 3}));
    EXPECT_EQ(openEntries().size(), 1u);
    // The craft enqueue's optional report is accepted and changes nothing.
    ASSERT_TRUE(respondsToSelector(&tutorial(), "startCraftCell:"));
    performSelector(&tutorial(), "startCraftCell:", {Value(cellAt(120, 120, 7))});
    EXPECT_EQ(openEntries().size(), 1u);
}

TEST_F(HelperTest, PermissionsReadTheStepInsideAndAnswerOpenOutside) {
    struct Case {
        std::string step;
        const char* selector;
        Value argument;
        bool inside;
    };
    const Value point = InputRoad::boxed(Vertex{10.7f, 0, 4.2f});
    const std::string full = R"({"market": "full", "advance": [{"action": "x"}]})";
    const std::string single = R"({"market": {"categoryId": 3, "itemId": 1234}, "advance": [{"action": "x"}]})";
    const std::string category = R"({"market": {"categoryId": 3}, "advance": [{"action": "x"}]})";
    const std::string arrows = R"({"arrows": [{"coordinates": {"x": 1200, "z": 480}}], "advance": [{"action": "x"}]})";
    const std::string plain = R"({"advance": [{"action": "x"}]})";
    const Case cases[] = {
        {plain, "questButtonAllowed", Value(), false},
        {R"({"allowed": {"questButton": 1}})", "questButtonAllowed", Value(), true},
        {plain, "canMoveCamera", Value(), true},
        {R"({"allowed": {"noCamera": true}})", "canMoveCamera", Value(), false},
        {plain, "marketAllowed", Value(), false},
        {full, "marketAllowed", Value(), true},
        {full, "isMarketInSingleItemMode", Value(), false},
        {full, "categoryAllowed:", Value(3), true},
        {full, "categoryAllowed:", Value(1235), true},
        {single, "isMarketInSingleItemMode", Value(), true},
        {single, "categoryAllowed:", Value(3), true},
        {single, "categoryAllowed:", Value(1234), true},
        {single, "categoryAllowed:", Value(4), false},
        {single, "categoryAllowed:", Value(1235), false},
        {single, "onlyCategory", Value(), false},
        {category, "categoryAllowed:", Value(1235), true},
        {category, "categoryAllowed:", Value(4), false},
        {category, "onlyCategory", Value(), true},
        {arrows, "clickAllowedForPoint:", point, true},
        {arrows, "clickAllowedForPoint:", InputRoad::boxed(Vertex{11.0f, 0, 4.2f}), false},
        {plain, "clickAllowedForPoint:", point, true},
        {R"({"allowed": {"noTapsAllowed": 1}})", "clickAllowedForPoint:", point, false},
        {R"({"highlights": [{"coordinates": {"x": 120, "z": 240}}]})", "shouldBeHighlighted:", Value(TutorialTest::cellAt(120, 240, 1)), true},
        {R"({"highlights": [{"coordinates": {"x": 120, "z": 240}}]})", "shouldBeHighlighted:", Value(TutorialTest::cellAt(240, 240, 1)), false},
        // A matching entry without arrows allows nothing on a cell.
        {R"({"advance": [{"action": "harvestIt"}]})", "waterAllowedForCell:", Value(TutorialTest::cellAt(120, 240, 1)), false},
        {R"({"advance": [{"action": "plowIt"}], "arrows": [{"optional": 1}]})", "patchAllowed:", Value(TutorialTest::cellAt(0, 0, 1)), true},
        {R"({"advance": [{"action": "x"}], "allowed": {"doneButton": 1}})", "canExitEditMode", Value(), true},
        {plain, "canExitEditMode", Value(), false},
        {R"({"advance": [{"action": "watered"}], "arrows": [{"coordinates": {"x": 120, "z": 240}}]})", "waterAllowedForCell:",
         Value(TutorialTest::cellAt(120, 240, 1)), true},
        {R"({"advance": [{"action": "watered"}], "arrows": [{"coordinates": {"x": 120, "z": 240}}]})", "waterAllowedForCell:",
         Value(TutorialTest::cellAt(240, 240, 1)), false},
        {single, "shouldShowMarketOverlayForCategoryId:", Value(3), true},
        {full, "shouldShowMarketOverlayForCategoryId:", Value(3), false},
        {plain, "canShowInfoMessage", Value(), false},
        {plain, "plantAllowed", Value(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step + " " + c.selector);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(twoSteps(c.step));
        ASSERT_TRUE(tutorial().isUserInTutorial());
        EXPECT_EQ(performSelector(&tutorial(), c.selector, {c.argument}).boolValue(), c.inside);
        // Outside the tutorial the same question has the outside answer, registered or not.
        const bool outside = performSelector(make<TutorialHelper>().get(), c.selector, {c.argument}).boolValue();
        tutorial().endTutorial();
        EXPECT_EQ(performSelector(&tutorial(), c.selector, {c.argument}).boolValue(), outside);
    }
}

// The crafting page, the hatch dialog and the album closed without a choice move the
// tutorial on, whatever the step waits for; before the tutorial has started they change
// nothing.
TEST_F(HelperTest, ClosingWithoutAChoiceMovesTheTutorialOnWhateverTheStepWaitsFor) {
    const char* const closes[] = {"craftClosedNoSelection", "hatchClosedNoSelection", "albumClosedNoSelection"};
    for (const char* close : closes) {
        SCOPED_TRACE(close);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        loadScript(twoSteps(R"({"advance": [{"action": "x"}]})"), 0);
        performSelector(&tutorial(), close);
        EXPECT_EQ(saved(), 0) << "not resumed yet";
        tutorial().resumeTutorialIfNeeded();
        performSelector(&tutorial(), close);
        EXPECT_EQ(saved(), 1);
    }
}

TEST_F(HelperTest, TheServiceIsWhatIsRegisteredOrOneThatAnswersAsOutside) {
    EXPECT_EQ(TutorialHelper::service().get(), &tutorial());
    ClassFactory::instance().setObject(make<Dictionary>(), "TutorialHelper");
    Ref<TutorialHelper> outside = TutorialHelper::service();
    EXPECT_NE(outside.get(), &tutorial());
    EXPECT_TRUE(outside->questButtonAllowed());
    EXPECT_TRUE(outside->categoryAllowed(4));
    EXPECT_FALSE(outside->isMarketInSingleItemMode());
    EXPECT_FALSE(outside->shouldBeHighlighted(cellAt(0, 0, 1)));
    SingletonSlot<ClassFactory>::reset();
    EXPECT_EQ(TutorialHelper::service().get(), outside.get());
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    EXPECT_EQ(TutorialHelper::service().get(), &tutorial());
}

// Counts the arrow flashes the dialog asks of the tutorial service.
class FlashCountingHelper : public TutorialHelper {
public:
    int flashes = 0;
    float repeatCount = 0;
    void flashArrow(const Ref<Object>&, float count, bool) override {
        ++flashes;
        repeatCount = count;
    }
};

TEST_F(HelperTest, TheDialogsArrowFlashesOnceAfterItsDelay) {
    struct Case {
        float delay;
        int atShowing;
        int before;  // 2.4 s later
        int after;   // 2.5 s and 10 s later
    };
    for (const Case& c : {Case{-1, 0, 0, 0}, Case{0, 1, 1, 1}, Case{2.5f, 0, 0, 1}}) {
        SCOPED_TRACE(c.delay);
        Ref<FlashCountingHelper> helper = make<FlashCountingHelper>();
        ClassFactory::instance().setObject(helper, "TutorialHelper");
        Ref<TutorialDialogView> dialog = make<TutorialDialogView>();
        Ref<UIImageView> arrow = make<UIImageView>();
        dialog->setTutorialArrowImageView(arrow);
        dialog->setTutorialDelay(c.delay);
        dialog->showWithDelegate(tutorial_.get());
        EXPECT_EQ(helper->flashes, c.atShowing);
        clock_->advance(2.4);
        RunLoop::main().runOnce();
        EXPECT_EQ(helper->flashes, c.before);
        clock_->advance(0.1);
        RunLoop::main().runOnce();
        clock_->advance(7.5);
        RunLoop::main().runOnce();
        EXPECT_EQ(helper->flashes, c.after);
        EXPECT_EQ(arrow->isHidden(), c.after == 0);
        if (c.after) EXPECT_FLOAT_EQ(helper->repeatCount, 20.5f);
    }
    // A dialog let go before its time never flashes.
    Ref<FlashCountingHelper> helper = make<FlashCountingHelper>();
    ClassFactory::instance().setObject(helper, "TutorialHelper");
    Ref<TutorialDialogView> dialog = make<TutorialDialogView>();
    dialog->setTutorialArrowImageView(make<UIImageView>());
    dialog->setTutorialDelay(1);
    dialog->show();
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    dialog = nullptr;
    clock_->advance(2);
    RunLoop::main().runOnce();
    EXPECT_EQ(helper->flashes, 0);
}

TEST_F(HelperTest, GuidePicturesAreTheFolderTheNameItsEndingAndTheVersion) {
    loadScript("[]", 0, "", R"("characterImagePath": "http://cdn/chars", "tutorialImagePath": "http://cdn/tut/")");
    context().setContentCdnVersion("77");
    EXPECT_EQ(ImageUtil::guideBubbleImageUrl("guide_01").str(), "http://cdn/charsguide_01_bubble.png?v=77");
    EXPECT_EQ(ImageUtil::guideCtaImageUrl("g").str(), "http://cdn/charsg_cta.png?v=77");
    EXPECT_EQ(ImageUtil::guidePopUPImageUrlWithFullName("g.jpg").str(), "http://cdn/charsg.jpg?v=77");
    EXPECT_EQ(ImageUtil::tutorialImageUrl("step.png").str(), "http://cdn/tut/step.png?v=77");
}

}  // namespace
