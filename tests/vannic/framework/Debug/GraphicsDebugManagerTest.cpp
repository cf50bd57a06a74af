// The graphics debug manager: the two-finger swipe that opens the hub, the billboard a
// touch selects, the list of page and dialog names, and the hub's way back.

#include <filesystem>
#include <fstream>

#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Debug/GraphicsDebugFixture.h"
#include "vannic/framework/Debug/Debug.h"
#include "vannic/framework/Debug/GraphicsDebugViewController.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/DebugTools.h"

namespace {

RawTouch touchAt(double x, double y) { return RawTouch{Point{x, y}, Point{x, y}}; }

// Notes every billboard it is told of.
class SelectionRecorder : public Object, public BillboardDebugSelectionDelegate {
public:
    void billboardSelected(BillboardPrimitive* billboard) override { selected.push_back(billboard); }
    std::vector<BillboardPrimitive*> selected;
};

// The input handlers' questions answered by the manager, as the game answers them.
class ManagerServices : public GameControllerServices {
public:
    bool debugBillboardSelection() const override { return GraphicsDebugManager::instance().debugBillboardSelection(); }
    void handleDebugTouchDownAtPoint(const Point& point) override { GraphicsDebugManager::instance().handleTouchDownAtPoint(point); }
    void testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1, const Point& lastTouch2) override {
        GraphicsDebugManager::instance().testShouldEnterDebugMode(touches, lastTouch1, lastTouch2);
    }
};

TEST_F(GraphicsDebugTest, OnlyBothFingersMovingRightByMoreThanTwentyPointsInOneMoveOpenTheHub) {
    struct Move {
        const char* name;
        double first, second;
        bool setting;
        bool enters;
    };
    const Move moves[] = {
        {"21 each", 21, 21, true, true},      {"20 each", 20, 20, true, false},   {"30 and 10", 30, 10, true, false},
        {"10 and 30", 10, 30, true, false},   {"left", -25, -25, true, false},    {"21 each, setting off", 21, 21, false, false},
        {"far, setting off", 300, 300, false, false},
    };
    for (const Move& move : moves) {
        manager().setInDebugView(false);
        root_->jumpToPageNamed("DebugTestGamePage");
        root_->switches.clear();
        ConfigManager::instance().setC_ENABLE_GRAPHICS_DEBUG(move.setting);
        manager().testShouldEnterDebugMode({touchAt(100 + move.first, 300), touchAt(100 + move.second, 400)}, Point{100, 300},
                                           Point{100, 400});
        EXPECT_EQ(manager().inDebugView(), move.enters) << move.name;
        EXPECT_EQ(currentPage(), move.enters ? "GraphicsDebugViewController" : "DebugTestGamePage") << move.name;
    }
}

TEST_F(GraphicsDebugTest, TheDebugGateClosesTheSwipeWhateverTheSetting) {
    ConfigManager::instance().setC_ENV_PROD(true);
    ASSERT_TRUE(ConfigManager::instance().C_ENABLE_GRAPHICS_DEBUG());
    manager().testShouldEnterDebugMode({touchAt(200, 300), touchAt(200, 400)}, Point{100, 300}, Point{100, 400});
    EXPECT_FALSE(manager().inDebugView());
    EXPECT_TRUE(root_->switches.empty());
}

TEST_F(GraphicsDebugTest, TheInputHandlersSwipeCountsOnlyMovesWithTwoFingersAtTheMoveBefore) {
    SingletonSlot<GameControllerServices>::install(make<ManagerServices>());
    RawInputHandler& input = RawInputHandler::instance();
    // One finger, then a second joins in a move: that move has no two-finger move before it.
    input.touchesBegan({touchAt(100, 300)}, {touchAt(100, 300)});
    input.touchesMoved({touchAt(130, 300)}, {touchAt(130, 300)});
    input.touchesMoved({touchAt(160, 300)}, {touchAt(160, 300), touchAt(160, 400)});
    EXPECT_FALSE(manager().inDebugView());
    // The next two-finger move is measured from that one.
    input.touchesMoved({touchAt(175, 300)}, {touchAt(175, 300), touchAt(185, 400)});
    EXPECT_FALSE(manager().inDebugView()) << "15 and 25 points";
    input.touchesMoved({touchAt(200, 300)}, {touchAt(200, 300), touchAt(210, 400)});
    EXPECT_TRUE(manager().inDebugView()) << "25 points each";
    EXPECT_EQ(manager().billboardSelectionDelegate(), nullptr);
    SingletonSlot<GameControllerServices>::reset();
}

TEST_F(GraphicsDebugTest, TheTouchedBillboardDrawnOnTopOrElseNearestTheListsEndInTheTopLayerIsSelected) {
    Ref<SelectionRecorder> recorder = make<SelectionRecorder>();
    manager().setBillboardSelectionDelegate(recorder.get());
    SceneLayer* low = scene_->layerFromName("low");
    SceneLayer* high = scene_->layerFromName("high");
    low->setScenePriority(5);
    high->setScenePriority(30);
    auto billboardIn = [](const char* layer, float alpha, bool hit) {
        Ref<DebugTestBillboard> billboard = make<DebugTestBillboard>();
        billboard->setSceneLayerName(layer);
        billboard->setColor(ColorF{1, 1, 1, alpha});
        billboard->hit = hit;
        return billboard;
    };
    Ref<DebugTestBillboard> lowHit = billboardIn("low", 1, true);
    Ref<DebugTestBillboard> highFirst = billboardIn("high", 1, true);
    Ref<DebugTestBillboard> highSecond = billboardIn("high", 1, true);
    Ref<DebugTestBillboard> highTransparent = billboardIn("high", 0, true);
    Ref<DebugTestBillboard> highMissed = billboardIn("high", 1, false);

    manager().handleTouchDownAtPoint(Point{10, 10});
    ASSERT_EQ(recorder->selected.size(), 1u);
    EXPECT_EQ(recorder->selected[0], highSecond.get()) << "the last hit and visible one of the top layer";

    // Once drawn, the one the layer drew last is on top, wherever it stands in the list.
    highFirst->setSortIndex(9);
    highSecond->setSortIndex(4);
    manager().handleTouchDownAtPoint(Point{10, 10});
    ASSERT_EQ(recorder->selected.size(), 2u);
    EXPECT_EQ(recorder->selected[1], highFirst.get());

    // Nothing hit in the top layer: the layer below answers.
    for (DebugTestBillboard* b : {highFirst.get(), highSecond.get(), highTransparent.get()}) b->hit = false;
    manager().handleTouchDownAtPoint(Point{10, 10});
    ASSERT_EQ(recorder->selected.size(), 3u);
    EXPECT_EQ(recorder->selected[2], lowHit.get());

    // Nothing hit anywhere: nobody is told.
    lowHit->hit = false;
    manager().handleTouchDownAtPoint(Point{10, 10});
    EXPECT_EQ(recorder->selected.size(), 3u);
}

TEST_F(GraphicsDebugTest, ASelectionScreenThatIsGoneIsNeverTold) {
    Ref<DebugTestBillboard> billboard = make<DebugTestBillboard>();
    Ref<SelectionRecorder> recorder = make<SelectionRecorder>();
    manager().setBillboardSelectionDelegate(recorder.get());
    recorder = nullptr;
    EXPECT_EQ(manager().billboardSelectionDelegate(), nullptr);
    manager().handleTouchDownAtPoint(Point{10, 10});  // no use of the screen that is gone
}

// Hit by nothing, but asking it replaces the scene's layer "low" with a new one.
class LayerReplacingBillboard : public BillboardPrimitive {
public:
    bool intersectsWithRay(const Line&, Vertex*) override {
        Ref<SceneLayer> fresh = make<SceneLayer>();
        fresh->setLayerName("low");
        DriveEngine::currentScene()->addLayer(fresh.get());
        return false;
    }
};

TEST_F(GraphicsDebugTest, ALayerTheSceneDropsDuringTheSearchIsSkipped) {
    Ref<SelectionRecorder> recorder = make<SelectionRecorder>();
    manager().setBillboardSelectionDelegate(recorder.get());
    scene_->layerFromName("high")->setScenePriority(30);
    scene_->layerFromName("low")->setScenePriority(5);
    Ref<LayerReplacingBillboard> replacing = make<LayerReplacingBillboard>();
    replacing->setSceneLayerName("high");
    Ref<DebugTestBillboard> inDroppedLayer = make<DebugTestBillboard>();
    inDroppedLayer->setSceneLayerName("low");
    manager().handleTouchDownAtPoint(Point{10, 10});
    EXPECT_TRUE(recorder->selected.empty());
}

class DialogListTest : public GraphicsDebugTest {
protected:
    void SetUp() override {
        GraphicsDebugTest::SetUp();
        ASSERT_TRUE(dir_.valid());
        Bundle::setMainBundlePath(dir_.path());
    }
    static std::vector<std::string> texts(const Ref<Array>& array) {
        std::vector<std::string> out;
        for (size_t i = 0; i < array->count(); ++i) out.push_back((*array)[i].string().str());
        return out;
    }
    TempDirectory dir_;
};

TEST_F(DialogListTest, TheListIsReadOnceLineByLineWithTheLastEmptyPieceKept) {
    std::ofstream(dir_ / "DialogDebugList.txt") << "b\nA\r\n\nc\n";
    EXPECT_EQ(texts(manager().dialogDebugList()), (std::vector<std::string>{"b", "A\r", "", "c", ""}));
    std::ofstream(dir_ / "DialogDebugList.txt") << "other\n";
    EXPECT_EQ(texts(manager().dialogDebugList()).front(), "b") << "kept from the first read";
    EXPECT_EQ(texts(GraphicsDebugManager::namesFromText("a\nb\n")), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(texts(GraphicsDebugViewController::sortedNames(*GraphicsDebugManager::namesFromText("b\nC\na"))),
              (std::vector<std::string>{"a", "b", "C"}));
}

TEST_F(DialogListTest, AMissingListGivesTheNoticeUntilTheFileIsThere) {
    EXPECT_EQ(texts(manager().dialogDebugList()), std::vector<std::string>{"Need /Resources/DialogDebugList.txt"});
    std::ofstream(dir_ / "DialogDebugList.txt") << "a\nb\n";
    EXPECT_EQ(texts(manager().dialogDebugList()), (std::vector<std::string>{"a", "b", ""}));
}

// A player's client (production, no debug setting) has no debug page to be sent to by name;
// the debug gate open, all four are there.
TEST_F(GraphicsDebugTest, TheDebugPagesAreRegisteredOnlyWhileTheDebugGateIsOpen) {
    const char* const pages[] = {"GraphicsDebugViewController", "CameraDebugViewController", "BillboardDebugViewController",
                                 "DialogDebugViewController"};
    struct Case {
        bool production, enableDebug, registered;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "production " << c.production << ", enableDebug " << c.enableDebug);
        CallCenter::resetInstance();
        ConfigManager::instance().setC_ENV_PROD(c.production);
        DebugTools::setEnabled(c.enableDebug);
        EXPECT_EQ(registerDebugPages(), c.registered);
        for (const char* page : pages) EXPECT_EQ(static_cast<bool>(CallCenter::getInstanceOfViewController(page)), c.registered) << page;
    }
    DebugTools::setEnabled(false);
}

// The hub opened by name has no page recorded: Return goes to the game's page, not nowhere.
TEST_F(GraphicsDebugTest, TheHubsReturnWithNoPageRecordedGoesToTheGamePage) {
    Ref<DebugTestGamePage> game = make<DebugTestGamePage>();
    CallCenter::registerViewController(game, "GameViewController");
    root_->jumpToPageNamed("GraphicsDebugViewController");
    ASSERT_EQ(currentPage(), "GraphicsDebugViewController");
    performSelector(CallCenter::getInstanceOfViewController("GraphicsDebugViewController").get(), "returnButtonPressed");
    EXPECT_EQ(root_->switches.back(), "GameViewController");
    EXPECT_EQ(root_->currentViewController(), game.get());
}

TEST_F(GraphicsDebugTest, TheHubsReturnGoesBackToThePageOfTheSwipeAndEndsTheMode) {
    manager().enterDebugView();
    EXPECT_EQ(currentPage(), "GraphicsDebugViewController");
    EXPECT_TRUE(manager().inDebugView());
    // A second swipe while in the mode changes nothing.
    manager().testShouldEnterDebugMode({touchAt(200, 300), touchAt(200, 400)}, Point{100, 300}, Point{100, 400});
    EXPECT_EQ(root_->switches, std::vector<std::string>{"GraphicsDebugViewController"});
    Ref<Object> hub = CallCenter::getInstanceOfViewController("GraphicsDebugViewController");
    performSelector(hub.get(), "returnButtonPressed");
    EXPECT_EQ(currentPage(), "DebugTestGamePage");
    EXPECT_FALSE(manager().inDebugView());
}

}  // namespace
