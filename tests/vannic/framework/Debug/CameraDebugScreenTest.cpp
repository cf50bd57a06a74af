// The camera page over a scene of three layers: the stand-by cameras, which rows open on
// each, the sliders' ranges and texts, the layer picker and a layer that goes while the
// page shows.

#include "vannic/framework/Debug/CameraDebugViewController.h"

#include "tests/vannic/framework/Debug/DebugScreensFixture.h"
#include "vannic/framework/Debug/BillboardDebugViewController.h"

namespace {

class CameraDebugScreenTest : public DebugScreensTest {
protected:
    void SetUp() override {
        DebugScreensTest::SetUp();
        // "main" comes with the scene; "hiddenBack" starts hidden, "ui" shown.
        hiddenBack_ = scene_->layerFromName("hiddenBack");
        hiddenBack_->setHidden(true);
        ui_ = scene_->layerFromName("ui");
        main_ = scene_->mainLayer();
        main_->camera()->setPosition({10, 20, 30});
        root_->jumpToPageNamed("GameViewController");
        page_ = open<CameraDebugViewController>(CameraDebugViewController::kPageName);
        ASSERT_TRUE(page_);
        page_->setOnClosePageName("GameViewController");
    }

    long rowOf(const char* name) const {
        const auto& keys = page_->layerKeys();
        return long(std::find(keys.begin(), keys.end(), String(name)) - keys.begin());
    }
    void pick(const char* name) { page_->pickerViewDidSelectRow(*page_->layerPicker(), rowOf(name), 0); }

    SceneLayer* hiddenBack_ = nullptr;
    SceneLayer* ui_ = nullptr;
    SceneLayer* main_ = nullptr;
    Ref<CameraDebugViewController> page_;
};

TEST(CameraDebugTypes, EachCameraTypeHasItsNameAndOthersNone) {
    EXPECT_STREQ(CameraDebugViewController::typeName(0), "Camera3D");
    EXPECT_STREQ(CameraDebugViewController::typeName(1), "Camera2D");
    EXPECT_STREQ(CameraDebugViewController::typeName(2), "CameraIsometric");
    EXPECT_EQ(CameraDebugViewController::typeName(3), nullptr);
    EXPECT_EQ(CameraDebugViewController::typeName(-1), nullptr);
}

TEST(DebugSliders, TheRangeFollowsTheValueSymmetricallyWhenResized) {
    struct Case {
        float value, max;
        bool resize;
        double newMin, newMax;
    };
    // 0.95 x 100 = 95 and 0.1 x 100 = 10 are the edges; by hand: 1.5 x 200 + 10, 1.2 x 5 + 2.
    const Case cases[] = {{200, 100, true, -310, 310}, {-200, 100, true, -310, 310}, {5, 100, true, -8, 8},
                          {50, 100, true, -100, 100}, {95, 100, true, -100, 100},   {10, 100, true, -100, 100},
                          {50, 100, false, 0, 100}};
    for (const Case& c : cases) {
        Ref<UISlider> slider = make<UISlider>(makeRect(0, 0, 100, 20));
        slider->setMaximumValue(c.max);
        BillboardDebugViewController::setSlider(*slider, c.value, c.resize);
        EXPECT_FLOAT_EQ(slider->maximumValue(), c.newMax) << c.value << " on " << c.max;
        EXPECT_FLOAT_EQ(slider->minimumValue(), c.newMin) << c.value << " on " << c.max;
    }
}

TEST_F(CameraDebugScreenTest, EntryInspectsTheFirstVisibleLayersOwnCameraReadOnly) {
    EXPECT_EQ(page_->currentLayer(), scene_->layerFromName(page_->currentLayerName()));
    EXPECT_FALSE(page_->currentLayer()->hidden());
    EXPECT_EQ(page_->currentCamera(), page_->currentLayer()->camera());
    EXPECT_EQ(page_->layerKeys().size(), 3u);
    EXPECT_TRUE(page_->updating());
    EXPECT_TRUE(page_->layerButton()->isUserInteractionEnabled());
    EXPECT_FALSE(page_->positionButton()->isUserInteractionEnabled());
    EXPECT_TRUE(page_->slider0()->isHidden());
    EXPECT_TRUE(page_->okButton()->isHidden());
}

TEST_F(CameraDebugScreenTest, TheTwoDCameraKeepsItsEditsAcrossPressesAndOriginal) {
    pick("main");
    page_->camera2DButtonPressed();
    Camera* twoD = page_->own2DCamera();
    ASSERT_TRUE(twoD);
    EXPECT_EQ(twoD->cameraType(), 1);
    EXPECT_EQ(main_->camera(), twoD);
    EXPECT_EQ(twoD->position().y, 20) << "copied from the layer's camera";
    page_->updateDisplay();
    EXPECT_EQ(page_->typeInfo()->text().str(), "Camera2D");

    page_->targetInfoPressed();
    page_->slider1()->setValue(1.5);
    page_->slider1Changed();
    EXPECT_EQ(twoD->animateToPosition().y, 1.5f);

    page_->camera2DButtonPressed();
    EXPECT_EQ(page_->own2DCamera(), twoD);
    EXPECT_EQ(twoD->animateToPosition().y, 1.5f) << "the second press keeps the edit";

    page_->originalButtonPressed();
    EXPECT_EQ(main_->camera(), page_->originalCamera());
    EXPECT_EQ(page_->currentCamera(), page_->originalCamera());
    EXPECT_TRUE(page_->layerButton()->isUserInteractionEnabled());

    page_->camera2DButtonPressed();
    EXPECT_EQ(main_->camera(), twoD);
    EXPECT_EQ(twoD->animateToPosition().y, 1.5f);
}

TEST_F(CameraDebugScreenTest, WhichRowsOpenDependsOnTheStandByCameraType) {
    struct Case {
        void (CameraDebugViewController::*press)();
        std::vector<UIButton* (*)(const CameraDebugViewController&)> closed, open;
    };
    using P = const CameraDebugViewController&;
    auto position = +[](P p) { return p.positionButton().get(); };
    auto target = +[](P p) { return p.targetButton().get(); };
    auto zoom = +[](P p) { return p.zoomButton().get(); };
    auto plane = +[](P p) { return p.planeButton().get(); };
    auto slope = +[](P p) { return p.slopeButton().get(); };
    auto bound = +[](P p) { return p.boundButton().get(); };
    auto iso = +[](P p) { return p.isoAngleButton().get(); };
    auto is3d = +[](P p) { return p.is3dButton().get(); };
    auto byZoom = +[](P p) { return p.boundsByZoomButton().get(); };
    auto layer = +[](P p) { return p.layerButton().get(); };
    const Case cases[] = {
        {&CameraDebugViewController::camera2DButtonPressed, {position, is3d, iso, slope, layer}, {target, zoom, plane, bound, byZoom}},
        {&CameraDebugViewController::camera3DButtonPressed, {is3d, iso, slope, byZoom, layer}, {position, target, zoom, plane, bound}},
        {&CameraDebugViewController::cameraIsoButtonPressed, {position, layer}, {target, zoom, plane, slope, bound, iso, is3d, byZoom}},
    };
    for (const Case& c : cases) {
        (page_.get()->*c.press)();
        for (auto button : c.closed) EXPECT_FALSE(button(*page_)->isUserInteractionEnabled()) << button(*page_)->className();
        for (auto button : c.open) EXPECT_TRUE(button(*page_)->isUserInteractionEnabled());
    }
    page_->camera2DButtonPressed();
    EXPECT_TRUE(page_->positionInfo()->isHighlighted() == false);
    EXPECT_TRUE(page_->targetInfo()->isHighlighted());
}

TEST_F(CameraDebugScreenTest, AFarPlaneWellPastTheSliderWidensItsRange) {
    pick("main");
    page_->camera3DButtonPressed();
    page_->currentCamera()->setNearPlane(1);
    page_->currentCamera()->setFarPlane(1000);
    page_->planeInfoPressed();
    page_->slider1()->setMaximumValue(100);
    page_->updateDisplay();
    EXPECT_FLOAT_EQ(page_->slider1()->maximumValue(), 1510);
    EXPECT_FLOAT_EQ(page_->slider1()->minimumValue(), 2) << "near plane + 1";
    EXPECT_FLOAT_EQ(page_->slider1()->value(), 1000);
    EXPECT_EQ(page_->sliderLabel1()->text().str(), "far plane");
    EXPECT_TRUE(page_->slider2()->isHidden());
}

TEST_F(CameraDebugScreenTest, EachBoundSliderEditsItsOwnSideOfTheBounds) {
    page_->camera3DButtonPressed();
    page_->currentCamera()->setBounds(makeRect(1, 2, 300, 400));
    page_->boundInfoPressed();
    void (CameraDebugViewController::*moved[])() = {&CameraDebugViewController::slider0Changed, &CameraDebugViewController::slider1Changed,
                                                    &CameraDebugViewController::slider2Changed, &CameraDebugViewController::slider3Changed};
    const float values[] = {-5, 6, 70, 80};
    for (int i = 0; i < 4; ++i) {
        UISlider* s[] = {page_->slider0().get(), page_->slider1().get(), page_->slider2().get(), page_->slider3().get()};
        EXPECT_FALSE(s[i]->isHidden());
        s[i]->setValue(values[i]);
        (page_.get()->*moved[i])();
    }
    EXPECT_EQ(page_->currentCamera()->bounds(), makeRect(-5, 6, 70, 80));
    EXPECT_EQ(page_->sliderLabel3()->text().str(), "bound.size.h");
    page_->updateDisplay();
    EXPECT_EQ(page_->boundInfo()->text().str(), "(-5.0,  6.0, 70.0, 80.0)");
    EXPECT_FLOAT_EQ(page_->slider2()->minimumValue(), 0) << "sizes grow from zero";
}

TEST_F(CameraDebugScreenTest, SliderZeroShowsOneDecimalAfterAMoveAndTwoAtTheRefresh) {
    page_->camera3DButtonPressed();
    page_->positionInfoPressed();
    page_->slider0()->setValue(12.345);
    page_->slider0Changed();
    EXPECT_EQ(page_->sliderValue0()->text().str(), "12.3");
    EXPECT_FLOAT_EQ(page_->currentCamera()->position().x, 12.345f);
    page_->updateDisplay();
    EXPECT_EQ(page_->sliderValue0()->text().str(), "12.35");
    page_->slider1()->setValue(3.5);
    page_->slider1Changed();
    EXPECT_EQ(page_->sliderValue1()->text().str(), "3.50");
}

TEST_F(CameraDebugScreenTest, PickingALayerRestoresTheHiddenFlagsOfEntryAndShowsTheChosenOne) {
    pick("hiddenBack");
    EXPECT_FALSE(hiddenBack_->hidden());
    EXPECT_EQ(page_->currentLayer(), hiddenBack_);
    EXPECT_EQ(page_->currentCamera(), hiddenBack_->camera());
    pick("ui");
    EXPECT_TRUE(hiddenBack_->hidden()) << "hidden on entry, hidden again";
    EXPECT_FALSE(ui_->hidden());
    EXPECT_FALSE(main_->hidden());
    EXPECT_EQ(page_->currentLayerName().str(), "ui");
}

TEST_F(CameraDebugScreenTest, PickerRowsPastTheLayersOfEntryAreIgnored) {
    pick("ui");
    page_->pickerViewDidSelectRow(*page_->layerPicker(), long(page_->layerKeys().size()), 0);
    page_->pickerViewDidSelectRow(*page_->layerPicker(), -1, 0);
    EXPECT_EQ(page_->currentLayer(), ui_);
}

TEST_F(CameraDebugScreenTest, ALayerThatGoesWhileThePageShowsIsNeverUsedAgain) {
    pick("ui");
    page_->camera2DButtonPressed();
    {
        // A new layer of the same name takes the old one's place; the old one is freed.
        Ref<SceneLayer> replacement = make<SceneLayer>();
        replacement->setLayerName("ui");
        scene_->addLayer(replacement.get());
    }
    EXPECT_EQ(page_->currentLayer(), nullptr);
    page_->originalButtonPressed();
    page_->camera3DButtonPressed();
    page_->updateDisplay();
    page_->returnButtonPressed();
    EXPECT_EQ(root_->switches.back(), "GraphicsDebugViewController");
}

TEST_F(CameraDebugScreenTest, ReturnPutsTheLayersCameraBackAndHandsTheHubItsReturnPage) {
    pick("main");
    VannicCameraBase* own = main_->camera();
    page_->cameraIsoButtonPressed();
    EXPECT_NE(main_->camera(), own);
    page_->returnButtonPressed();
    EXPECT_EQ(main_->camera(), own);
    EXPECT_EQ(root_->switches.back(), "GraphicsDebugViewController");
    EXPECT_EQ(hub()->onClosePageName().str(), "GameViewController");
    EXPECT_FALSE(page_->updating()) << "the refresh stops with the page";
}

TEST_F(CameraDebugScreenTest, WithoutAVisibleLayerTheReadOutsAreZero) {
    for (const Ref<SceneLayer>& layer : scene_->layers()) layer->setHidden(true);
    root_->jumpToPageNamed("GameViewController");
    root_->jumpToPageNamed(CameraDebugViewController::kPageName);
    EXPECT_EQ(page_->currentLayer(), nullptr);
    EXPECT_EQ(page_->currentCamera(), nullptr);
    EXPECT_EQ(page_->typeInfo()->text().str(), "Camera3D");
    EXPECT_EQ(page_->positionInfo()->text().str(), "( 0.0,  0.0,  0.0)");
    EXPECT_EQ(page_->is3dInfo()->text().str(), "NO");
    page_->camera2DButtonPressed();
    page_->zoomInfoPressed();
    page_->slider0Changed();
}

}  // namespace
