// The step machine: the saved state's packing, choosing the flow from the table of contents,
// saving, ending, "adjustSteps", the message timeline, timed steps, and the saves that come
// back into the machine before they return.

#include "tests/vannic/lumora/Tutorial/TutorialFixture.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

namespace {

using StepMachineTest = TutorialTest;

// Three tutorials: at home, on a neighbour's board, and one no board triggers.
const std::string kThreeTutorials = R"("homeBoard": {"start": 0, "length": 2}, "foreignBoard": {"start": 2, "length": 3},
    "extraInfo": {"start": 0, "length": 99}, "story": {"start": 5, "length": 8})";

std::string steps(int count, const std::string& step = R"({"advance": [{"action": "tapOnScreen"}]})") {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + step;
    return text + "]";
}

TEST_F(StepMachineTest, TheSavedStatePacksTheFinishedTutorialsAboveTheStep) {
    // 0x0305: tutorials 0 and 1 finished, step 5, which lies in the third tutorial's range.
    start(steps(13), 0x0305, kThreeTutorials);
    EXPECT_EQ(tutorial().currentState(), 5);
    EXPECT_EQ(tutorial().currentlyActiveTutorial(), 2);
    EXPECT_EQ(tutorial().offsetFromTOC(), 5);
    ASSERT_TRUE(tutorial().tutorialFlow());
    EXPECT_EQ(tutorial().tutorialFlow()->count(), 8u);
    EXPECT_TRUE(tutorial().isInTutorial("story"));
    EXPECT_FALSE(tutorial().isInTutorial("homeBoard"));
}

TEST_F(StepMachineTest, WithoutAStepTheFirstUnfinishedTutorialWhoseTriggerMatchesIsPlayed) {
    struct Case {
        int state;
        int boardType;
        int expectedTutorial;  // -1: none
    };
    const Case cases[] = {
        {0, 0, 0},        // at home
        {0x100, 0, -1},   // home finished, at home: nothing
        {0x100, 1, 1},    // home finished, visiting
        {0x300, 1, -1},   // both finished; the third never triggers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        context().setBoardType(c.boardType);
        context().setIsCurrentBoardForeign(c.boardType == 1);
        start(steps(13), c.state, kThreeTutorials);
        EXPECT_EQ(tutorial().currentlyActiveTutorial(), c.expectedTutorial);
        EXPECT_EQ(tutorial().isUserInTutorial(), c.expectedTutorial >= 0);
    }
}

TEST_F(StepMachineTest, EndingATutorialSetsItsBitOrFinishesWhenEveryTutorialIsDone) {
    struct Case {
        int state;
        std::string toc;
        int expected;
    };
    const Case cases[] = {
        // Tutorial 0 at home, none finished: its bit, step 0.
        {0, kThreeTutorials, 0x100},
        // Tutorial 1 (home) of three with 0 and 2 finished: done for good.
        {0x500, R"("foreignBoard": {"start": 0, "length": 2}, "homeBoard": {"start": 2, "length": 3}, "story": {"start": 5, "length": 8})",
         kFinish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        dropEvents();
        start(steps(13), c.state, c.toc);
        ASSERT_TRUE(tutorial().isUserInTutorial());
        tutorial().endTutorial();
        EXPECT_EQ(saved(), c.expected);
        EXPECT_EQ(events(), std::vector<std::string>{"user,tutorialState," + std::to_string(c.expected)});
        EXPECT_EQ(tutorial().currentlyActiveTutorial(), -1);
        EXPECT_FALSE(tutorial().isUserInTutorial());
    }
}

TEST_F(StepMachineTest, ASaveWithTheSameStepBelowTheFinishRecordsNothing) {
    start(steps(3), 0x102, R"("foreignBoard": {"start": 0, "length": 1}, "homeBoard": {"start": 0, "length": 3})");
    ASSERT_EQ(tutorial().currentState(), 2);
    tutorial().setTutorialState(0x102);
    EXPECT_TRUE(events().empty());
    // Another set of finished tutorials is saved, also at the same step.
    tutorial().setTutorialState(0x302);
    EXPECT_EQ(events(), std::vector<std::string>{"user,tutorialState,770"});
    dropEvents();
    tutorial().setTutorialState(0x101);
    EXPECT_EQ(events(), std::vector<std::string>{"user,tutorialState,257"});
}

TEST_F(StepMachineTest, TheLastReportOfTheLastStepEndsTheTutorialWithOneSave) {
    start(steps(2), 0, kThreeTutorials);
    tutorial().tappedOnScreen();
    EXPECT_EQ(saved(), 1);
    tutorial().tappedOnScreen();
    EXPECT_EQ(saved(), 0x100);
    // The step past the flow is saved, then the end.
    EXPECT_EQ(events(), (std::vector<std::string>{"user,tutorialState,1", "user,tutorialState,2", "user,tutorialState,256"}));
    EXPECT_FALSE(tutorial().isUserInTutorial());
    // Without a table of contents the end is for good; later refreshes save nothing more.
    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    dropEvents();
    start(steps(1), 0);
    tutorial().tappedOnScreen();
    tutorial().updateTutorialUI();
    tutorial().tappedOnScreen();
    EXPECT_EQ(events(), (std::vector<std::string>{"user,tutorialState,1", "user,tutorialState," + std::to_string(kFinish)}));
}

TEST_F(StepMachineTest, EverySavePathEndsWhenItComesBackIntoTheMachine) {
    // A step whose entry moves on at once, a timed one, the last report, then every way to
    // end or move again once the tutorial is over.
    start(R"([{"adjustSteps": 1}, {"duration": 1}, {"advance": [{"action": "tapOnScreen"}]}])", 0,
          R"("homeBoard": {"start": 0, "length": 3}, "foreignBoard": {"start": 0, "length": 1})");
    for (int i = 0; i < 5; ++i) tutorial().tick();
    tutorial().tappedOnScreen();
    tutorial().messageDialogViewButtonClicked();
    tutorial().endTutorial();
    tutorial().updateTutorialUI();
    EXPECT_EQ(events(), (std::vector<std::string>{"user,tutorialState,1", "user,tutorialState,2", "user,tutorialState,3",
                                                  "user,tutorialState,256"}));
    // A saved step beyond the flow ends it on the first refresh, once.
    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    dropEvents();
    start(steps(2), 7);
    EXPECT_EQ(events(), std::vector<std::string>{"user,tutorialState," + std::to_string(kFinish)});
}

TEST_F(StepMachineTest, AdjustStepsMovesTheFirstStepOfTheRunOnlyAndStaysInTheFlow) {
    const std::string script = R"([{"adjustSteps": 2, "advance": [{"action": "tapOnScreen"}]}, {}, {"message": "two"}, {}])";
    start(script, 0x100, R"("foreignBoard": {"start": 0, "length": 1}, "homeBoard": {"start": 0, "length": 4})");
    EXPECT_EQ(tutorial().currentState(), 2);
    EXPECT_EQ(saved(), 0x102);
    EXPECT_EQ(events(), std::vector<std::string>{"user,tutorialState,258"});
    // Back on the first step in the same run: shown as it is.
    tutorial().setTutorialState(0x100);
    EXPECT_EQ(tutorial().currentState(), 0);
    EXPECT_EQ(tutorial().lastState(), 0);
    EXPECT_EQ(openEntries().size(), 1u);

    // A negative skip stops at the flow's first step and never touches the finished bits.
    for (const int delta : {-9, 9}) {
        SCOPED_TRACE(delta);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(R"([{}, {"adjustSteps": )" + std::to_string(delta) + R"(}, {}])", 0x101,
              R"("foreignBoard": {"start": 0, "length": 1}, "homeBoard": {"start": 0, "length": 3})");
        EXPECT_EQ(saved(), delta < 0 ? 0x100 : 0x102);
    }
}

TEST_F(StepMachineTest, TheMessageTimelineShowsEachTextFromItsTick) {
    struct Case {
        std::string message;
        std::map<int32_t, std::string> expected;
    };
    const Case cases[] = {
        {R"("A")", {{0, "A"}}},
        {R"([["A", 3], "B"])", {{0, "A"}, {3, "B"}}},
        {R"(["A", "B"])", {{0, "B"}}},
        {R"([["A", 2], ["B", 2], "C", 5, {"x": 1}])", {{0, "A"}, {2, "B"}, {4, "C"}}},
        {R"(12)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(R"([{"message": )" + c.message + R"(, "advance": [{"action": "x"}]}])");
        std::map<int32_t, std::string> messages;
        for (const auto& [tick, text] : tutorial().messages()) messages[tick] = text.str();
        EXPECT_EQ(messages, c.expected);
    }
    // Shown as the ticks pass.
    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    start(R"([{"message": [["A", 3], "B"], "advance": [{"action": "x"}]}])");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        tutorial().tick();
        shown.push_back(tutorial().shownMessage().str());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "A", "B", "B"}));
}

TEST_F(StepMachineTest, ATimedStepAdvancesAtItsFifthTickAfterTheLastRefresh) {
    start(R"([{"duration": 5}, {"advance": [{"action": "x"}]}])");
    for (int i = 0; i < 4; ++i) tutorial().tick();
    tutorial().updateTutorialUI();  // the count starts again
    for (int i = 0; i < 4; ++i) tutorial().tick();
    EXPECT_EQ(saved(), 0);
    tutorial().tick();
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(tutorial().ticks(), 0);
}

TEST_F(StepMachineTest, TheGameLoopTicksTheTutorialEverySecondFromTheResume) {
    start(R"([{"duration": 2}, {"advance": [{"action": "x"}]}])");
    GameControllerBase& controller = GameControllerBase::instance();
    bool found = false;
    for (const GameLoopTimerTable::Entry& entry : controller.timedSelectors().entries())
        if (entry.timer->isValid() && entry.timer->selector() == String("tick")) {
            found = true;
            entry.timer->fireIfReadyAtTime(clock_->now() + 1);
            entry.timer->fireIfReadyAtTime(clock_->now() + 2);
        }
    ASSERT_TRUE(found);
    EXPECT_EQ(saved(), 1);
}

TEST_F(StepMachineTest, UnplayableDataIsRefusedOrClippedAndWrongTypesReadAsAbsent) {
    struct Case {
        std::string script;
        std::string toc;
        int state;
        bool inTutorial;
        size_t flowLength;
    };
    const Case cases[] = {
        {steps(256), "", 0, false, 0},  // a step past 255 would carry into the finished bits
        {steps(255), "", 0, true, 255},
        {steps(3), R"("homeBoard": {"start": 1, "length": 50})", 0, true, 2},  // clipped
        {steps(3), R"("homeBoard": {"start": -1, "length": 3})", 0, true, 2},
        {steps(3), R"("homeBoard": {"start": 9, "length": 2})", 0, false, 0},
        {steps(3), R"("homeBoard": "start")", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toc + " " + std::to_string(c.flowLength));
        tutorial_ = make<TutorialParse>();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(c.script, c.state, c.toc);
        EXPECT_EQ(tutorial().isUserInTutorial(), c.inTutorial);
        if (c.inTutorial) EXPECT_EQ(tutorial().tutorialFlow()->count(), c.flowLength);
    }

    // Tutorials past the 23rd are not numbered: a 24th would take the state's sign bit.
    std::string toc;
    for (int i = 0; i < 30; ++i) toc += (i ? ", " : "") + std::string("\"t") + std::to_string(i) + R"(": {"start": 0, "length": 1})";
    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    loadScript(steps(1), 0, toc);
    EXPECT_TRUE(tutorial().hasCompletedAllTutorials(0x7FFFFF));
    EXPECT_FALSE(tutorial().hasCompletedAllTutorials(0x3FFFFF));

    // Wrong-typed members of a step count as missing.
    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    start(R"([{"duration": "5", "advance": {"action": "x"}, "allowed": ["questButton"], "arrows": 3, "suspend": "yes",
               "message": {"A": 1}}, {}])");
    EXPECT_EQ(tutorial().duration(), 0);
    EXPECT_TRUE(tutorial().advance()->isEmpty());
    EXPECT_FALSE(tutorial().allowed());
    EXPECT_FALSE(tutorial().suspended());
    EXPECT_FALSE(tutorial().questButtonAllowed());
    EXPECT_TRUE(tutorial().clickAllowedForPoint(InputRoad::boxed(Vertex{1, 0, 1})));
}

TEST_F(StepMachineTest, ASuspendedStepAnswersAsOutsideButStillMatchesReports) {
    start(R"([{"advance": [{"action": "x"}]}, {"suspend": 1, "advance": [{"action": "tapOnScreen"}]}, {"advance": [{"action": "y"}]}])");
    tutorial().actionPerformed("x");
    EXPECT_TRUE(tutorial().suspended());
    EXPECT_FALSE(tutorial().isUserInTutorial());
    EXPECT_TRUE(tutorial().canMoveCamera());
    tutorial().tappedOnScreen();
    EXPECT_EQ(saved(), 2);
    EXPECT_TRUE(tutorial().isUserInTutorial());
}

TEST_F(StepMachineTest, TheSetNameDialogOpensOncePerRun) {
    start(R"([{"advance": [{"action": "setUserNameAction"}]}, {}])");
    EXPECT_TRUE(ViewUtilOverlays::showingOverlay("ChangeUserNameDialogView"));
    ViewUtilOverlays::dismissDialogsOfClass("ChangeUserNameDialogView");
    tutorial().setTutorialState(1);
    tutorial().setTutorialState(0);
    EXPECT_EQ(tutorial().currentState(), 0);
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay("ChangeUserNameDialogView"));
    tutorial().setUserNameAdvance();
    EXPECT_EQ(saved(), 1);
}

TEST_F(StepMachineTest, AStepsSuccessMessageIsADialogWhoseButtonMovesOn) {
    start(R"([{"messageDialogView": "Welcome!"}, {"advance": [{"action": "next"}]}])");
    Ref<MessageDialogView> message = cast<MessageDialogView>(Ref<Object>(ViewUtilOverlays::overlayOfClass("MessageDialogView")));
    ASSERT_TRUE(message);
    EXPECT_EQ(saved(), 0);
    message->mainButtonClicked(nullptr);
    EXPECT_EQ(saved(), 1);
    EXPECT_TRUE(message->alreadyDismissed());
}

TEST_F(StepMachineTest, NothingMovesBeforeTheFirstResumeNorWhileTheTutorialIsDisabled) {
    loadScript(steps(2), 0);
    EXPECT_FALSE(tutorial().isUserInTutorial());
    tutorial().updateTutorialUI();
    tutorial().tappedOnScreen();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(saved(), 0);

    tutorial_ = make<TutorialParse>();
    ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    start(steps(2), 0, "", R"("isTutorialDisabled": 1)");
    EXPECT_FALSE(tutorial().isUserInTutorial());
    const size_t recorded = events().size();
    tutorial().tappedOnScreen();
    EXPECT_EQ(events().size(), recorded);
    EXPECT_TRUE(tutorial().canMoveCamera());
}

}  // namespace
