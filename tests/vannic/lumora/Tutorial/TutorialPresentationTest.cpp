// What a tutorial step shows: the game screen's HUD (recorded by a stand-in screen), the
// step dialogs, the guide, the board arrows, the camera and the neighbour visit; the
// second board's script and the game's selection and menu rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Tutorial/TutorialFixture.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Tutorial/Tutorial.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "tests/test_support/RecordingContextMenu.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Tutorial/CreatureGuideOverlayView.h"
#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"

namespace {
std::vector<std::string>* presentationCalls = nullptr;
void presentationRecord(const std::string& call) {
    if (presentationCalls) presentationCalls->push_back(call);
}
}  // namespace

// Page "GameViewController": each HUD call as "selector" or "selector value".
// The views the tutorial shows and hides by their outlet names.
#define PRESENTATION_GAME_SCREEN_FIELDS(F)                 \
    F(Ref<UIView>, marketButton, setMarketButton)           \
    F(Ref<UIView>, visitorHomeButton, setVisitorHomeButton) \
    F(Ref<UIView>, topHeaderView, setTopHeaderView)         \
    F(Ref<UIView>, utilityMenuView, setUtilityMenuView)

class PresentationGameScreen : public Object {
    DECLARE_MODEL(PresentationGameScreen, Object, PRESENTATION_GAME_SCREEN_FIELDS)
public:
    PresentationGameScreen() {
        marketButton_ = make<UIView>();
        visitorHomeButton_ = make<UIView>();
        topHeaderView_ = make<UIView>();
        utilityMenuView_ = make<UIView>();
    }
#define PRESENTATION_CALL(name) \
    void name() { presentationRecord(#name); }
#define PRESENTATION_FLAG(name) \
    void name(bool on) { presentationRecord(std::string(#name) + (on ? " YES" : " NO")); }
    PRESENTATION_CALL(showNavigationView)
    PRESENTATION_CALL(hideNavigationView)
    PRESENTATION_CALL(showMainMenuButton)
    PRESENTATION_CALL(hideMainMenuButton)
    PRESENTATION_CALL(showTutorialQuestArrow)
    PRESENTATION_CALL(hideTutorialQuestArrow)
    PRESENTATION_CALL(hideTutorial)
    PRESENTATION_CALL(enableNavigationMenu)
    PRESENTATION_CALL(disableNavigationMenu)
    PRESENTATION_CALL(showCategory)
    PRESENTATION_FLAG(setVisitorHomeArrowHidden)
    PRESENTATION_FLAG(setMeterArrowHidden)
    PRESENTATION_FLAG(showQuestView)
    void gotoFriendsBoardWithId(const String& id) { presentationRecord("gotoFriendsBoardWithId " + id.str()); }
    // What the real page also answers, which these tests do not follow.
    void ignoreFlag(bool) {}
    void ignore() {}
    void ignoreState(int32_t) {}
    int32_t mode() { return 0; }
    Value getCameraTarget() { return Value(); }
    UIView* questIllustrationDialogUnderView() { return nullptr; }
#undef PRESENTATION_CALL
#undef PRESENTATION_FLAG
};
BEGIN_METHODS(PresentationGameScreen)
METHOD("showNavigationView", &PresentationGameScreen::showNavigationView)
METHOD("hideNavigationView", &PresentationGameScreen::hideNavigationView)
METHOD("showMainMenuButton", &PresentationGameScreen::showMainMenuButton)
METHOD("hideMainMenuButton", &PresentationGameScreen::hideMainMenuButton)
METHOD("showTutorialQuestArrow", &PresentationGameScreen::showTutorialQuestArrow)
METHOD("hideTutorialQuestArrow", &PresentationGameScreen::hideTutorialQuestArrow)
METHOD("hideTutorial", &PresentationGameScreen::hideTutorial)
METHOD("enableNavigationMenu", &PresentationGameScreen::enableNavigationMenu)
METHOD("disableNavigationMenu", &PresentationGameScreen::disableNavigationMenu)
METHOD("showCategory", &PresentationGameScreen::showCategory)
METHOD("setVisitorHomeArrowHidden:", &PresentationGameScreen::setVisitorHomeArrowHidden)
METHOD("setMeterArrowHidden:", &PresentationGameScreen::setMeterArrowHidden)
METHOD("showQuestView:", &PresentationGameScreen::showQuestView)
METHOD("gotoFriendsBoardWithId:", &PresentationGameScreen::gotoFriendsBoardWithId)
METHOD("refreshQuestButtons", &PresentationGameScreen::ignore)
METHOD("setPopulationGlowHidden:", &PresentationGameScreen::ignoreFlag)
METHOD("setHappinessGlowHidden:", &PresentationGameScreen::ignoreFlag)
METHOD("hideToolMenu", &PresentationGameScreen::ignore)
METHOD("setDisplayState:", &PresentationGameScreen::ignoreState)
METHOD("hideActionModeMenu", &PresentationGameScreen::ignore)
METHOD("mode", &PresentationGameScreen::mode)
METHOD("getCameraTarget", &PresentationGameScreen::getCameraTarget)
METHOD("questIllustrationDialogUnderView", &PresentationGameScreen::questIllustrationDialogUnderView)
END_METHODS

// The camera moves the tutorial asks for.
class PresentationCamera : public GameControllerServices {
public:
    void focusCameraOnPoint(const Vertex& point, float speed) override {
        presentationRecord("focus " + std::to_string(point.x) + "," + std::to_string(point.z) + " at " + std::to_string(speed));
    }
    void setCameraZoom(float zoom) override { presentationRecord("zoom " + std::to_string(zoom)); }
    void setCameraZoomTarget(float zoom) override { presentationRecord("zoom target " + std::to_string(zoom)); }
};

namespace {

class PresentationTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        presentationCalls = &calls_;
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res"));
        for (const char* folder : {FRAMEWORK_TUTORIAL_RESOURCES, GAME_TUTORIAL_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
        Bundle::setMainBundlePath(bundle_ / "res");
        UIImage::clearCache();
        ViewUtilOverlays::setTopLevelView(top_.get());
        CallCenter::registerViewController(screen_, "GameViewController");
        SingletonSlot<GameControllerServices>::install(make<PresentationCamera>());
        TutorialParseBase::setVisitNeighborOffered(false);
    }
    void TearDown() override {
        ScreenProfile::setCurrent(ScreenProfile{});
        DriveModel::setCanRenderItemsHook({});
        SingletonSlot<DialogDeckTracker>::reset();
        SingletonSlot<ViewUtilOverlays>::reset();
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        presentationCalls = nullptr;
        TutorialTest::TearDown();
    }
    // The last recorded call among these.
    std::string lastOf(std::initializer_list<const char*> names) const {
        for (auto call = calls_.rbegin(); call != calls_.rend(); ++call)
            for (const char* name : names)
                if (call->rfind(name, 0) == 0) return *call;
        return "";
    }
    bool called(const std::string& call) const { return std::find(calls_.begin(), calls_.end(), call) != calls_.end(); }
    void onBoard(int version) {
        Ref<CreatureBoard> board = make<CreatureBoard>();
        board->setBoardVersion(version);
        context().setBoard(board);
    }
    static Vertex at(const Ref<TutorialArrowModel>& arrow) { return arrow->position(); }

    std::vector<std::string> calls_;
    TempDirectory bundle_;
    Ref<UIView> top_ = make<UIView>(Rect{Point{0, 0}, Size{480, 320}});
    Ref<PresentationGameScreen> screen_ = make<PresentationGameScreen>();
};

// ---------------------------------------------------------------- HUD

TEST_F(PresentationTest, AMeterStepHidesTheMarketAndMainMenuButtonsAndShowsTheMeterArrow) {
    start(R"([{"overlay": "meter", "allowed": {"navigation": 1}, "advance": [{"action": "x"}]}, {"advance": [{"action": "y"}]}])");
    tutorial().TutorialParseBase::refreshViews();
    EXPECT_TRUE(screen_->marketButton()->isHidden());
    EXPECT_EQ(lastOf({"showMainMenuButton", "hideMainMenuButton"}), "hideMainMenuButton");
    EXPECT_EQ(lastOf({"setMeterArrowHidden"}), "setMeterArrowHidden NO");
    EXPECT_EQ(lastOf({"showNavigationView", "hideNavigationView"}), "showNavigationView");
}

TEST_F(PresentationTest, TheLastNavigationShowOrHideOfTheGameRefreshWins) {
    struct Case {
        const char* allowed;
        const char* navigation;
    };
    const Case cases[] = {
        {"{}", "hideNavigationView"},
        {R"({"navigation": 1})", "hideNavigationView"},  // tools and the done button hide it again
        {R"({"doneButton": 1})", "showNavigationView"},
        {R"({"nurseryButton": 1})", "showNavigationView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowed);
        start(std::string(R"([{"allowed": )") + c.allowed + R"(, "advance": [{"action": "x"}]}])");
        calls_.clear();
        tutorial().refreshViews();
        EXPECT_EQ(lastOf({"showNavigationView", "hideNavigationView"}), c.navigation);
    }
    EXPECT_TRUE(called("disableNavigationMenu"));
}

// ---------------------------------------------------------------- dialogs and guide

TEST_F(PresentationTest, AStepDialogThatCannotBeMadeMovesOnAndLeavesTheWayFree) {
    // An unknown quest's illustration, and a name off the table (a class that is no dialog).
    for (const char* dialog : {R"("QuestIllustrationDialogView", "dialogDict": {"questId": 999})", R"("PresentationGameScreen")"}) {
        SCOPED_TRACE(dialog);
        tutorial_ = make<TutorialParse>();
        SingletonSlot<TutorialParseBase>::install(tutorial_);
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        start(std::string(R"([{"dialog": )") + dialog + R"(}, {"dialog": "FullScreenGuideOverlayView", "advance": [{"action": "x"}]}])");
        EXPECT_EQ(saved(), 1);
        EXPECT_TRUE(cast<FullScreenGuideOverlayView>(tutorial().tutorialDialogView())) << "the next step's dialog shows";
    }
}

TEST_F(PresentationTest, AnIllustrationWithoutEntriesAdvancesWhenItCloses) {
    struct Case {
        const char* advance;
        int saved;
    };
    // Its close informs a step that entries finish; it moves a step without them.
    const Case cases[] = {{"", 1}, {R"(, "advance": [{"action": "x"}])", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        load(R"("77": {"type": "Quest", "questId": 77, "title": "Tale", "customType": 6})");
        start(std::string(R"([{"dialog": "QuestIllustrationDialogView", "dialogDict": {"questId": 77})") + c.advance +
              R"(}, {"advance": [{"action": "y"}]}])");
        ASSERT_TRUE(tutorial().questIllustrationDialogView());
        EXPECT_TRUE(tutorial().dialogShowing());
        // With no page to read it leaves at once.
        clock_->advance(0.1);
        RunLoop::main().runUntilDate(clock_->now());
        EXPECT_EQ(saved(), c.saved);
        EXPECT_FALSE(tutorial().dialogShowing());
    }
}

TEST_F(PresentationTest, AStepDialogWithAdvanceEntriesInformsAndItsCloseFreesLaterDialogs) {
    start(R"([{"dialog": "FullScreenGuideOverlayView", "dialogDict": {"message": "Hello"}, "advance": [{"action": "x"}]},
              {"dialog": "FullScreenGuideOverlayView", "dialogDict": {"message": "Again"}, "advance": [{"action": "y"}]}])");
    Ref<TutorialDialogView> first = tutorial().tutorialDialogView();
    ASSERT_TRUE(first);
    EXPECT_EQ(cast<FullScreenGuideOverlayView>(first)->messageLabel()->text(), "Hello");
    first->dismissed(nullptr);
    EXPECT_EQ(saved(), 0);
    EXPECT_FALSE(tutorial().dialogShowing());
    tutorial().actionPerformed("x");
    ASSERT_EQ(saved(), 1);
    Ref<TutorialDialogView> second = tutorial().tutorialDialogView();
    ASSERT_TRUE(second);
    EXPECT_EQ(cast<FullScreenGuideOverlayView>(second)->messageLabel()->text(), "Again");
}

TEST_F(PresentationTest, AStepDialogWithoutEntriesAdvancesWhenAccepted) {
    start(R"([{"dialog": "FullScreenGuideOverlayView", "dialogDict": {"message": "Hello"}}, {"advance": [{"action": "x"}]}])");
    ASSERT_TRUE(tutorial().tutorialDialogView());
    tutorial().tutorialDialogView()->accepted(nullptr);
    EXPECT_EQ(saved(), 1);
}

TEST_F(PresentationTest, TheGuideComesWithTheFirstMessageAndGoesWithAnEmptyList) {
    start(R"([{"message": "Tap the nest", "advance": [{"action": "x"}]}])");
    tutorial().tick();
    Ref<CreatureGuideOverlayView> guide = cast<CreatureGuideOverlayView>(tutorial().guideOverlayView());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->message(), "Tap the nest");
    EXPECT_EQ(guide->messageLabel2()->text(), "Tap the nest");
    tutorial().showMessage("[]");
    EXPECT_FALSE(tutorial().guideOverlayView());
    EXPECT_TRUE(guide->alreadyDismissed());
}

TEST_F(PresentationTest, TheExplanationStyleGuideTakesTouchesAndItsContinueButtonAcceptsTheStep) {
    start(R"([{"message": "Look at this", "usingFullScreenImageExplanationView": 1, "advance": [{"action": "tapOnAcceptButton"}]},
              {"advance": [{"action": "x"}]}])");
    tutorial().tick();
    Ref<CreatureGuideOverlayView> guide = cast<CreatureGuideOverlayView>(tutorial().guideOverlayView());
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->explanationStyle());
    EXPECT_TRUE(guide->guideView()->isHidden());
    EXPECT_FALSE(guide->fullScreenImageExplanationView()->isHidden());
    for (int i = 0; i < 20; ++i) {  // the guide fades in
        clock_->advance(0.05);
        RunLoop::main().runUntilDate(clock_->now());
    }
    UIView* hit = guide->hitTest(Point{240, 160}, nullptr);
    bool onGuide = false;
    for (UIView* v = hit; v; v = v->superview()) onGuide = onGuide || v == guide.get();
    EXPECT_TRUE(onGuide) << "the board gets no touch through the explanation";
    guide->pressContinueButton(nullptr);
    EXPECT_EQ(saved(), 1);
    EXPECT_TRUE(called("showCategory"));
    EXPECT_TRUE(guide->alreadyDismissed());
}

TEST_F(PresentationTest, ANegativeDurationShowsTheFullScreenGuideWithThatArrowDelay) {
    start(R"([{"message": "Look", "duration": -3, "advance": [{"action": "x"}]}])");
    tutorial().tick();
    auto* guide = dynamic_cast<FullScreenGuideOverlayView*>(ViewUtilOverlays::overlayOfClass("FullScreenGuideOverlayView"));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->tutorialDelay(), 3.0f);
    EXPECT_EQ(guide->messageLabel()->text(), "Look");
    EXPECT_FALSE(tutorial().guideOverlayView());
    // The next ticks repeat the message: the guide on screen keeps saying it.
    tutorial().tick();
    tutorial().tick();
    size_t guides = 0;
    for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
        for (const Ref<UIView>& view : wrapper->subviews()) guides += dynamic_cast<FullScreenGuideOverlayView*>(view.get()) != nullptr;
    EXPECT_EQ(guides, 1u);
}

// ---------------------------------------------------------------- arrows

TEST_F(PresentationTest, ArrowsStandAtTheirServerPointsInGridUnits) {
    struct Case {
        const char* arrow;
        bool game;
        Vertex expected;
    };
    const Case cases[] = {
        {R"({"coordinates": {"x": 1200, "z": 480}})", false, {10.0667f, 0, 4.1667f}},
        {R"({"coordinates": {"x": 1200, "z": 480}, "offset": {"x": 112, "z": 100}})", false, {11, 0, 5}},
        {R"({"coordinates": {"x": 1200, "z": 480}})", true, {10.8333f, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        start(std::string(R"([{"arrows": [)") + c.arrow + R"(], "advance": [{"action": "x"}]}])");
        if (c.game) tutorial().showArrows();
        else tutorial().TutorialParseBase::showArrows();
        ASSERT_EQ(tutorial().arrowsInPlay().size(), 1u);
        const Vertex p = at(tutorial().arrowsInPlay()[0]);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_EQ(p.y, 0);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
        EXPECT_EQ(tutorial().arrowsInPlay()[0]->animation(), c.game ? 2 : 1);
    }
}

TEST_F(PresentationTest, AToolsArrowShowsTheToolsButtonsArrowOnly) {
    start(R"([{"arrows": [{"tools": 1, "coordinates": {"x": 120, "z": 120}}], "advance": [{"action": "x"}]}])");
    EXPECT_TRUE(tutorial().arrowsInPlay().empty());
    EXPECT_EQ(lastOf({"setVisitorHomeArrowHidden"}), "setVisitorHomeArrowHidden NO");
    // Opening the market from a plot takes it down.
    tutorial().marketOpenedFromPlow();
    EXPECT_EQ(lastOf({"setVisitorHomeArrowHidden"}), "setVisitorHomeArrowHidden YES");
}

TEST_F(PresentationTest, AGameArrowPointingLeftUsesTheLeftPicture) {
    start(R"([{"arrows": [{"coordinates": {"x": 0, "z": 0}, "direction": 1}, {"coordinates": {"x": 0, "z": 0}}],
               "advance": [{"action": "x"}]}])");
    // The controller answers no until the items are known.
    DriveModel::setCanRenderItemsHook([] { return true; });
    tutorial().showArrows();
    ASSERT_EQ(tutorial().arrowsInPlay().size(), 2u);
    std::vector<std::string> pictures;
    for (const Ref<TutorialArrowModel>& arrow : tutorial().arrowsInPlay()) {
        auto* star = dynamic_cast<TutorialArrowDriveStar*>(arrow->existingAssociatedView());
        ASSERT_TRUE(star);
        pictures.push_back(star->billboard()->currentTexture().str());
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"tutorialVisitorHomeArrowLeft.q7i", "tutorialArrow.q7i"}));
}

// ---------------------------------------------------------------- camera and visit

TEST_F(PresentationTest, TheCameraMovesAtSpeedOneForSpeedZeroAndATabletNeverZooms) {
    start(R"([{"camera": {"x": 240, "z": 360, "speed": 0, "zoom": 2}, "advance": [{"action": "x"}]}])");
    calls_.clear();
    tutorial().TutorialParseBase::setCamera();
    EXPECT_EQ(calls_, (std::vector<std::string>{"focus 2.000000,3.000000 at 1.000000", "zoom 2.000000"}));
    ScreenProfile tablet;
    tablet.idiom = UserInterfaceIdiom::Pad;
    ScreenProfile::setCurrent(tablet);
    calls_.clear();
    tutorial().TutorialParseBase::setCamera();
    tutorial().setCamera();
    EXPECT_EQ(calls_.size(), 2u);
    for (const std::string& call : calls_) EXPECT_EQ(call.rfind("focus", 0), 0u) << call;
    calls_.clear();
    tutorial().TutorialParseBase::setCamera(true);
    EXPECT_TRUE(called("zoom 2.000000"));
}

TEST_F(PresentationTest, TheVisitIsOfferedOncePerRunAndNeverWhileVisiting) {
    const std::string steps = R"([{"allowed": {"visitNeighbor": 1, "delayBefore": 0}, "advance": [{"action": "x"}]}])";
    const std::string constants = R"("tutorialProfileId": "p42")";
    context().setBoardType(1);
    start(steps, 0, "", constants);
    tutorial().tick();
    EXPECT_TRUE(DialogDeckTracker::instance().isEmpty());
    context().setBoardType(0);
    tutorial().tick();
    ASSERT_FALSE(DialogDeckTracker::instance().isEmpty());
    Ref<TutorialVisitDialogView> visit = cast<TutorialVisitDialogView>(DialogDeckTracker::instance().getTopDeck()->dialogs()[0]);
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->profileId(), "p42");
    SingletonSlot<DialogDeckTracker>::reset();
    tutorial().tick();
    EXPECT_TRUE(DialogDeckTracker::instance().isEmpty());
    visit->visitButtonClicked(nullptr);
    EXPECT_TRUE(called("gotoFriendsBoardWithId p42"));
}

// ---------------------------------------------------------------- the game's rules

TEST_F(PresentationTest, TheSecondBoardsLastStepQueuesItsCounterAndEndsTheScript) {
    onBoard(2);
    loadScript(R"([{"advance": [{"action": "x"}]}])", 0);
    Ref<Array> steps = Array::mutableArray();
    for (int i = 0; i < 5; ++i) steps->addObject(Value(JsonParser::parseWithString(R"({"advance": [{"action": "v"}]})")));
    GameContext::instance().setVuriraTutorialData(steps);
    context().userInfo()->savedState()->setObject(Value(4), Value("stateOfVuriraTutorial"));
    tutorial().resumeTutorialIfNeeded();
    ASSERT_TRUE(tutorial().isUserInTutorial());
    EXPECT_EQ(tutorial().currentState(), 4);
    dropEvents();
    tutorial().actionPerformed("v");
    const std::vector<std::string> queued = events();
    EXPECT_NE(std::find(queued.begin(), queued.end(), "user,vuriraTutorialState,5"), queued.end());
    EXPECT_FALSE(tutorial().isUserInTutorial());
    EXPECT_EQ(tutorial().getCurrentVuriraTutorialState(), 5);
    // Each script keeps its own state: the main one is still at its first step.
    EXPECT_EQ(saved(), 0);
    for (const std::string& event : events()) EXPECT_EQ(event.find("tutorialState"), std::string::npos) << event;
    onBoard(1);
    tutorial().resumeTutorialIfNeeded();
    EXPECT_TRUE(tutorial().isUserInTutorial());
    EXPECT_EQ(tutorial().currentState(), 0);
}

TEST_F(PresentationTest, AStepSkipInTheSecondBoardsScriptLeavesTheMainStateAndShowsTheStep) {
    onBoard(2);
    loadScript(R"([{"advance": [{"action": "x"}]}, {"advance": [{"action": "y"}]}])", 0);
    GameContext::instance().setVuriraTutorialData(
        JsonParser::parseWithString(R"([{"adjustSteps": 1, "advance": [{"action": "v"}]}, {"advance": [{"action": "w"}]}])").as<Array>());
    tutorial().resumeTutorialIfNeeded();
    EXPECT_EQ(saved(), 0);
    EXPECT_EQ(openEntries(), std::vector<std::string>{R"({"action":"v"})"});
}

TEST_F(PresentationTest, ABoardOfAnotherVersionIsNeverInTheTutorialAndKeepsItsPlace) {
    onBoard(3);
    start(R"([{"advance": [{"action": "x"}]}, {"advance": [{"action": "y"}]}])", 1);
    EXPECT_FALSE(tutorial().isUserInTutorial());
    tutorial().advanceTutorial();
    tutorial().actionPerformed("y");
    EXPECT_EQ(saved(), 1);
}

TEST_F(PresentationTest, SelectionOnATimedStepWithoutEntriesWaitsUntilElevenSeconds) {
    const Ref<CellBase> cell = cellAt(240, 240, 7);
    start(R"([{"duration": 5}])");
    EXPECT_FALSE(tutorial().selectCellAllowed(cell));
    start(R"([{"duration": 11}])");
    EXPECT_FALSE(tutorial().watchOnlyStep());
    EXPECT_TRUE(tutorial().selectCellAllowed(cell));  // no arrows, no menu limit
}

TEST_F(PresentationTest, WithoutArrowsACellIsSelectableUnlessTheMenuAlreadyShowsAnAllowedItem) {
    installRecordingContextMenu();
    const Ref<CellBase> cell = cellAt(240, 240, 7);
    start(R"([{"allowed": {"contextMenuItem": ["speedup"]}, "advance": [{"action": "x"}]}])");
    EXPECT_TRUE(tutorial().selectCellAllowed(cell));
    ContextMenu::instance().showMenu("building-menu", nullptr, nullptr,
                                     JsonParser::parseWithString(R"([{"id": "sell"}, {"id": "speedup"}])").as<Array>());
    EXPECT_FALSE(tutorial().selectCellAllowed(cell)) << "the allowed item is on screen already";
    ContextMenu::instance().showMenu("building-menu", nullptr, nullptr);
    EXPECT_TRUE(tutorial().selectCellAllowed(cell));
    // With an arrow the arrow's cell decides.
    start(R"([{"arrows": [{"coordinates": {"x": 240, "z": 240}}], "allowed": {}, "advance": [{"action": "x"}]}])");
    EXPECT_TRUE(tutorial().selectCellAllowed(cell));
    EXPECT_FALSE(tutorial().selectCellAllowed(cellAt(360, 240, 7)));
    SingletonSlot<ContextMenu>::reset();
}

TEST_F(PresentationTest, KeepingTheSelectionAndShowingTheMenuFollowTheAllowedItems) {
    struct Case {
        const char* items;
        bool keep;
        bool showsSellAndMove;
    };
    const Case cases[] = {
        {R"(["speedup"])", true, false},
        {R"(["sell"])", false, true},
        {R"(["move"])", false, true},
        {R"(["dragon1", "x"])", true, false},
    };
    Ref<Array> sellAndMove = JsonParser::parseWithString(R"([{"id": "sell"}, {"id": "move"}])").as<Array>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        start(std::string(R"([{"allowed": {"contextMenuItem": )") + c.items + R"(}, "advance": [{"action": "x"}]}])");
        EXPECT_EQ(tutorial().keepSelectionAllowed(), c.keep);
        EXPECT_EQ(tutorial().canShowContextMenu(sellAndMove), c.showsSellAndMove);
    }
    start(R"([{"allowed": {}, "advance": [{"action": "x"}]}])");
    EXPECT_FALSE(tutorial().canShowContextMenu(sellAndMove));
}

TEST_F(PresentationTest, AFeedingBelowTheEntrysExperienceDoesNotCount) {
    start(R"([{"advance": [{"action": "feedCitizen", "experience": 50}]}, {"advance": [{"action": "x"}]}])");
    EXPECT_FALSE(tutorial().feedCitizen(30));
    EXPECT_EQ(saved(), 0);
    EXPECT_TRUE(tutorial().feedCitizen(50));
    EXPECT_EQ(saved(), 1);
}

TEST_F(PresentationTest, AFullMarketRestrictsNoProduction) {
    start(R"([{"market": "full", "allowed": {}, "advance": [{"action": "x"}]}])");
    EXPECT_TRUE(tutorial().canProduceItem(601));
    start(R"([{"market": {"itemId": 602}, "allowed": {}, "advance": [{"action": "x"}]}])");
    EXPECT_FALSE(tutorial().canProduceItem(601));
    EXPECT_TRUE(tutorial().canProduceItem(602));
}

}  // namespace
