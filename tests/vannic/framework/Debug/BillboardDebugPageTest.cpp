// The billboard debug page: the placeholder a selection gets, the read-outs, the sliders'
// ranges, what is committed to the selected billboard and when, the way back through the
// hub, and a selection that goes away while the page shows.

#include "base/platform/foundation/Clock.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UISlider.h"
#include "tests/vannic/framework/Debug/GraphicsDebugFixture.h"
#include "vannic/framework/Debug/BillboardDebugViewController.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

class BillboardDebugPageTest : public GraphicsDebugTest {
protected:
    void SetUp() override {
        GraphicsDebugTest::SetUp();
        CallCenter::registerViewControllerClass(BillboardDebugViewController::staticClassInfo());
        manager().enterDebugView();
        performSelector(CallCenter::getInstanceOfViewController("GraphicsDebugViewController").get(), "billboardDebugButtonPressed");
        page_ = cast<BillboardDebugViewController>(CallCenter::getInstanceOfViewController("BillboardDebugViewController"));
        ASSERT_TRUE(page_);
        ASSERT_EQ(currentPage(), "BillboardDebugViewController");
    }
    void TearDown() override {
        page_ = nullptr;
        GraphicsDebugTest::TearDown();
    }

    // A billboard of the kind in the layer "things", as a building's would stand.
    template <class Kind>
    Ref<Kind> billboard() {
        Ref<Kind> made = make<Kind>();
        made->setSceneLayerName("things");
        made->setPosition(Vertex{1.5f, 0, 2.25f});
        made->setOffset(Vertex{0.25f, 1, -0.5f});
        made->setWidth(3);
        made->setHeight(4);
        made->setColor(ColorF{0.2f, 0.4f, 0.6f, 1});
        return made;
    }
    // The colour the render core is given.
    static std::vector<float> drawnColour(const BillboardPrimitive& billboard) {
        const auto* entry = dynamic_cast<const CRDrawPropertyProxyFloatArrEntry*>(billboard.drawProperty().entry(CRKey::uniformColor));
        return entry ? entry->data : std::vector<float>{};
    }
    static std::string text(const Ref<UILabel>& label) { return label ? label->text().str() : "(no label)"; }

    Ref<BillboardDebugViewController> page_;
};

TEST_F(BillboardDebugPageTest, EachKindGetsAMagentaPlaceholderOfItsKindOnDrawLayer1200InTheSameLayer) {
    struct Case {
        const char* name;
        Ref<BillboardPrimitive> selected;
        const ClassInfo& placeholderClass;
    };
    Ref<Billboard2DPrimitive> flat = billboard<Billboard2DPrimitive>();
    flat->setHseam(0.5f);
    flat->setIsCenterOffseted(true);
    flat->setAngle(Vertex{0, 45, 0});
    const Case cases[] = {
        {"2D", flat, Billboard2DPrimitive::staticClassInfo()},
        {"3D", billboard<Billboard3DPrimitive>(), Billboard3DPrimitive::staticClassInfo()},
        {"motion", billboard<MotionBillboardPrimitive>(), MotionBillboardPrimitive::staticClassInfo()},
        {"another kind", billboard<DebugTestBillboard>(), BillboardPrimitive::staticClassInfo()},
    };
    for (const Case& c : cases) {
        page_->billboardSelected(c.selected.get());
        BillboardPrimitive* copy = page_->placeholderBP();
        ASSERT_TRUE(copy) << c.name;
        EXPECT_EQ(&copy->classInfo(), &c.placeholderClass) << c.name;
        EXPECT_EQ(copy->color(), (ColorF{1, 0, 1, 0.8f})) << c.name;
        EXPECT_EQ(drawnColour(*copy), (std::vector<float>{1, 0, 1, 0.8f})) << c.name;
        EXPECT_EQ(copy->layer(), 1200) << c.name;
        EXPECT_EQ(copy->sceneLayerPtr(), c.selected->sceneLayerPtr()) << c.name;
        EXPECT_EQ(timesRegistered(c.selected->sceneLayerPtr(), copy), 1) << c.name;
        EXPECT_EQ(copy->width(), 3) << c.name;
        EXPECT_EQ(copy->localPosition().z, 2.25f) << c.name;
        EXPECT_EQ(copy->originalOffset().y, 1) << c.name;
        EXPECT_EQ(c.selected->color(), (ColorF{0.2f, 0.4f, 0.6f, 1})) << c.name << ": the selected one keeps its look";
    }
    page_->billboardSelected(flat.get());
    auto* flatCopy = dynamic_cast<Billboard2DPrimitive*>(page_->placeholderBP());
    ASSERT_TRUE(flatCopy);
    EXPECT_EQ(flatCopy->hseam(), 0.5f);
    EXPECT_TRUE(flatCopy->isCenterOffseted());
    EXPECT_EQ(flatCopy->angle().y, 45);
    page_->billboardSelected(cases[2].selected.get());
    auto* motionCopy = dynamic_cast<MotionBillboardPrimitive*>(page_->placeholderBP());
    ASSERT_TRUE(motionCopy);
    EXPECT_TRUE(motionCopy->isPaused());
}

TEST_F(BillboardDebugPageTest, TheReadOutsShowTheSelectedBillboardAndTheSizeRowLeavesOnlyTwoSliders) {
    EXPECT_FALSE(page_->selectionLabel()->isHidden());
    EXPECT_TRUE(page_->displayScrollView()->isHidden());
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    page_->billboardSelected(selected.get());
    page_->updateDisplay();
    EXPECT_TRUE(page_->selectionLabel()->isHidden());
    EXPECT_FALSE(page_->displayScrollView()->isHidden());
    EXPECT_EQ(text(page_->positionInfo()), "(1.50, 0.00, 2.25)");
    EXPECT_EQ(text(page_->offsetInfo()), "(0.25, 1.00, -0.50)");
    EXPECT_EQ(text(page_->sizeInfo()), "(3.00, 4.00)");

    page_->sizeInfoPressed();
    EXPECT_FALSE(page_->controlScrollView()->isHidden());
    EXPECT_TRUE(page_->slider2()->isHidden());
    EXPECT_TRUE(page_->sliderLabel2()->isHidden());
    EXPECT_EQ(text(page_->sliderLabel0()), "width");
    EXPECT_FALSE(page_->positionInfo()->isHighlighted());
    EXPECT_FALSE(page_->offsetInfo()->isHighlighted());
    EXPECT_TRUE(page_->sizeInfo()->isHighlighted());
    EXPECT_EQ(text(page_->sliderValue1()), "4.00");

    page_->positionInfoPressed();
    EXPECT_FALSE(page_->slider2()->isHidden());
    EXPECT_EQ(text(page_->sliderLabel2()), "position.z");
    EXPECT_TRUE(page_->positionInfo()->isHighlighted());
    EXPECT_FALSE(page_->offsetInfo()->isHighlighted());
}

TEST_F(BillboardDebugPageTest, ASlidersRangeFollowsTheValue) {
    struct Case {
        float maximum, value;
        bool resize;
        double expectedMinimum, expectedMaximum;
    };
    const Case cases[] = {
        {50, 100, true, -160, 160},  // past 0.95 of the maximum: 1.5 a + 10
        {50, 2, true, -4.4, 4.4},    // below 0.1 of it: 1.2 a + 2
        {50, -100, true, -160, 160}, // by the absolute value
        {50, 30, true, -50, 50},     // in between: kept
        {50, 100, false, -50, 50},   // not asked
    };
    for (const Case& c : cases) {
        Ref<UISlider> slider = make<UISlider>();
        slider->setMinimumValue(-c.maximum);
        slider->setMaximumValue(c.maximum);
        BillboardDebugViewController::setSlider(*slider, c.value, c.resize);
        EXPECT_NEAR(slider->minimumValue(), c.expectedMinimum, 1e-4) << c.value;
        EXPECT_NEAR(slider->maximumValue(), c.expectedMaximum, 1e-4) << c.value;
    }
    // Size rows: from 0, and a new maximum of 1.5 v + 10 once the value is far from it.
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    for (const auto& [width, expected] : std::vector<std::pair<float, double>>{{40, 70}, {80, 100}}) {
        selected->setWidth(width);
        page_->billboardSelected(selected.get());
        page_->sizeInfoPressed();
        page_->slider0()->setMaximumValue(100);
        page_->updateDisplay();
        EXPECT_EQ(page_->slider0()->minimumValue(), 0) << width;
        EXPECT_NEAR(page_->slider0()->maximumValue(), expected, 1e-4) << width;
        EXPECT_NEAR(page_->slider0()->value(), width, 1e-4) << width;
    }
}

TEST_F(BillboardDebugPageTest, SlidersMoveThePlaceholderAndTheBillboardFollowsOnlyOnResumeOrReset) {
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    page_->billboardSelected(selected.get());
    page_->positionInfoPressed();
    page_->pauseUpdating();
    page_->slider0()->setValue(2.75);
    page_->slider0Changed();
    EXPECT_EQ(page_->placeholderBP()->localPosition().x, 2.75f);
    EXPECT_EQ(selected->localPosition().x, 1.5f);
    EXPECT_EQ(text(page_->sliderValue0()), "2.75");
    page_->resumeUpdating();
    EXPECT_EQ(selected->localPosition().x, 2.75f);
    EXPECT_TRUE(page_->updateControllPanel());

    // Offset moves, then Reset: the offset recorded at selection, committed at once.
    page_->offsetInfoPressed();
    page_->slider2()->setMinimumValue(-10);
    page_->slider2()->setValue(-3);
    page_->slider2Changed();
    EXPECT_EQ(page_->placeholderBP()->originalOffset().z, -3);
    EXPECT_EQ(selected->originalOffset().z, -0.5f);
    page_->resetButtonPressed();
    EXPECT_EQ(page_->placeholderBP()->originalOffset().z, -0.5f);
    EXPECT_EQ(selected->originalOffset().z, -0.5f);
    EXPECT_EQ(selected->localPosition().x, 2.75f) << "Reset on the offset row leaves the position";

    // Size: Reset brings back the size of the moment of selection.
    page_->sizeInfoPressed();
    page_->slider1()->setValue(9);
    page_->slider1Changed();
    page_->resumeUpdating();
    EXPECT_EQ(selected->height(), 9);
    page_->resetButtonPressed();
    EXPECT_EQ(selected->height(), 4);
}

// A board building's billboard adds the board's base to every offset it is given: the page's
// Reset and commits must neither add it a second time nor lose it.
TEST_F(BillboardDebugPageTest, ABoardBillboardKeepsItsOffsetThroughResetAndKeepsExactlyTheMove) {
    Ref<FarmBillboardPrimitive> house = billboard<FarmBillboardPrimitive>();
    const Vertex given{0.25f, 1, -0.5f};
    const Vertex stored = house->BillboardPrimitive::originalOffset();
    ASSERT_FLOAT_EQ(stored.z, given.z + FarmBillboardPrimitive::kBoardOffsetBase.z);
    const auto expectOffset = [&](const Vertex& expected, const char* why) {
        const Vertex now = house->originalOffset();
        EXPECT_FLOAT_EQ(now.x, expected.x) << why;
        EXPECT_FLOAT_EQ(now.y, expected.y) << why;
        EXPECT_FLOAT_EQ(now.z, expected.z) << why;
    };
    page_->billboardSelected(house.get());
    page_->offsetInfoPressed();
    page_->resetButtonPressed();
    expectOffset(given, "Reset without a move");
    page_->positionInfoPressed();
    page_->resetButtonPressed();
    expectOffset(given, "Reset on the position row");

    // The slider shows the stored offset; a move of -1 along z is what the house keeps.
    page_->offsetInfoPressed();
    page_->pauseUpdating();
    page_->slider2()->setMinimumValue(-10);
    page_->slider2()->setValue(stored.z - 1);
    page_->slider2Changed();
    page_->resumeUpdating();
    expectOffset(Vertex{given.x, given.y, given.z - 1}, "Commit after a move");
    page_->resumeUpdating();
    expectOffset(Vertex{given.x, given.y, given.z - 1}, "a second commit");
}

TEST_F(BillboardDebugPageTest, ReturnGoesThroughTheHubBackToThePageOfTheSwipe) {
    EXPECT_TRUE(manager().debugBillboardSelection());
    EXPECT_TRUE(manager().inDebugView());
    EXPECT_EQ(manager().billboardSelectionDelegate().get(), page_.get());
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    page_->billboardSelected(selected.get());
    Ref<BillboardPrimitive> placeholder(page_->placeholderBP());
    page_->returnButtonPressed();
    EXPECT_EQ(currentPage(), "GraphicsDebugViewController");
    EXPECT_FALSE(manager().debugBillboardSelection());
    EXPECT_TRUE(manager().inDebugView());
    EXPECT_EQ(page_->placeholderBP(), nullptr);
    EXPECT_EQ(placeholder->sceneLayerPtr(), nullptr) << "the placeholder left the scene";
    performSelector(CallCenter::getInstanceOfViewController("GraphicsDebugViewController").get(), "returnButtonPressed");
    EXPECT_EQ(currentPage(), "DebugTestGamePage");
    EXPECT_FALSE(manager().inDebugView());
}

TEST_F(BillboardDebugPageTest, ABillboardThatIsReleasedOrLeavesItsLayerIsDroppedWithItsPlaceholder) {
    for (const bool released : {true, false}) {
        Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
        SceneLayer* layer = selected->sceneLayerPtr();
        page_->billboardSelected(selected.get());
        page_->positionInfoPressed();
        Ref<BillboardPrimitive> placeholder(page_->placeholderBP());
        if (released) selected = nullptr;
        else selected->setSceneLayerName(String());
        page_->slider0()->setValue(5);
        page_->slider0Changed();
        page_->resumeUpdating();
        page_->updateDisplay();
        EXPECT_EQ(page_->placeholderBP(), nullptr) << released;
        EXPECT_EQ(timesRegistered(layer, placeholder.get()), 0) << released;
        EXPECT_FALSE(page_->selectionLabel()->isHidden()) << released;
        EXPECT_EQ(page_->selectedBP(), nullptr) << released;
    }
}

TEST_F(BillboardDebugPageTest, TouchingThePlaceholderKeepsTheSelection) {
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    page_->billboardSelected(selected.get());
    BillboardPrimitive* placeholder = page_->placeholderBP();
    page_->billboardSelected(placeholder);
    EXPECT_EQ(page_->placeholderBP(), placeholder);
    EXPECT_EQ(page_->selectedBP(), selected);
}

TEST_F(BillboardDebugPageTest, TheReadOutsRefreshFiveTimesASecondWhileSomethingIsSelected) {
    Clock::setCurrent(make<ManualClock>(1000));
    Ref<BillboardPrimitive> selected = billboard<BillboardPrimitive>();
    page_->billboardSelected(selected.get());
    selected->setPosition(Vertex{7, 0, 0});
    RunLoop::main().runUntilDate(1000.25);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(text(page_->positionInfo()), "(7.00, 0.00, 0.00)");
}

}  // namespace
