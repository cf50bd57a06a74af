// The UI scene layer: the root view's sizes, the frame's order of camera, draw objects and
// stencil clears, what views hand down to the layers under them, pivots, touches and the
// layout notification.

#include "UISceneFixture.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"

namespace widgets_scene_test {
namespace {

using SceneLayerTest = UISceneTest;

TEST_F(SceneLayerTest, TheRootViewIsTheScreenInLayoutUnitsWithALayerInPoints) {
    ScreenProfile::setCurrent({Size{1024, 768}, 1.0, UserInterfaceIdiom::Pad});
    ScreenMetrics::resetCachedValues();
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<Q7UISceneLayer> layer = Q7UISceneLayer::layerWithName("scaled", 20);
    EXPECT_FALSE(scene_->scene->layerExistsFromName("scaled"));
    GLView* rootView = layer->glRootView();
    EXPECT_EQ(rootView->layoutSize().width, 512);
    EXPECT_EQ(rootView->layoutSize().height, 384);
    EXPECT_EQ(rootView->layer()->size, (Drawing::IntSize{1024, 768}));
    EXPECT_EQ(rootView->layer()->position, (Drawing::IntPoint{0, 0}));
    // Asking for the root view puts the layer in the scene, as a UI layer of its priority.
    EXPECT_EQ(scene_->scene->layerFromName("scaled"), layer.get());
    EXPECT_TRUE(layer->isUILayer());
    EXPECT_EQ(layer->scenePriority(), 20);
    EXPECT_EQ(layer->glRootView(), rootView);
}

TEST_F(SceneLayerTest, AFrameQueuesTheCameraThenTheTreeInOrderWithStencilClearsOnlyAroundClippingViews) {
    Ref<Drawing::Image> tile = textureImage("tile", 64, 64, 2);
    Views::View* a = addImageView(root(), tile.get(), {0, 0}, {10, 10});
    Views::View* clip = addView(root(), Drawing::LayerFactory, {20, 0}, {30, 30});
    clip->layer()->clipsToBounds = true;
    Views::View* inside = addImageView(clip, tile.get(), {5, 5}, {40, 40});
    Views::View* hidden = addView(root(), Drawing::LayerFactory, {0, 0}, {30, 30});
    hidden->layer()->visible = false;
    hidden->layer()->clipsToBounds = true;
    Views::View* underHidden = addImageView(hidden, tile.get(), {0, 0}, {10, 10});
    Views::View* b = addImageView(root(), tile.get(), {60, 0}, {10, 10});
    frame();

    const auto& queues = CRRenderList::instance().queues();
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(queues[0].camera, CRCameraManager::instance().lookup(static_cast<uint32_t>(layer_->camera()->crCameraKey())));
    const std::vector<CRDrawable*>& drawn = queues[0].drawables;
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0], drawableOf(a));
    EXPECT_TRUE(drawn[1]->isClear());
    EXPECT_EQ(drawn[2], drawableOf(clip));
    EXPECT_EQ(drawn[3], drawableOf(inside));
    EXPECT_TRUE(drawn[4]->isClear());
    EXPECT_EQ(drawn[5], drawableOf(b));
    EXPECT_EQ(timesQueued(drawingOf(underHidden).drawObject()), 0);

    // The mask writes the stencil without colour; what lies under it tests against it.
    EXPECT_EQ(intSetting(clip, CRKey::stencilState), 1);
    EXPECT_EQ(intSetting(inside, CRKey::stencilState), 2);
    EXPECT_EQ(intSetting(a, CRKey::stencilState), 0);
    EXPECT_EQ(intSetting(b, CRKey::stencilState), 0);
    // The stacks are back at their one entry.
    EXPECT_EQ(Q7UI::modelMatrixStack().size(), 1u);
    EXPECT_EQ(Q7UI::drawStateStack().size(), 1u);
    // Positions add up: the inner image sits at (25, 5) on the screen.
    const std::vector<float> matrix = floatsSetting(inside, crPropertyKeyForName("ui_model_matrix"));
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_FLOAT_EQ(matrix[12], 25);
    EXPECT_FLOAT_EQ(matrix[13], 5);
}

TEST_F(SceneLayerTest, TheCameraShowsScreenPointsFromTheTopLeft) {
    frame();
    const CRCamera* camera = CRCameraManager::instance().lookup(static_cast<uint32_t>(layer_->camera()->crCameraKey()));
    ASSERT_TRUE(camera);
    const Matrix4x4 m = camera->cameraProperties.projection.product(camera->cameraProperties.modelView);
    struct Case {
        Vertex screen, clip;
    };
    for (const Case& c : {Case{{0, 0, 0}, {-1, 1, 0}}, Case{{128, 128, 0}, {1, -1, 0}}, Case{{32, 96, 0}, {-0.5f, -0.5f, 0}}}) {
        Vertex v = c.screen;
        m.transformPoint(v);
        EXPECT_NEAR(v.x, c.clip.x, 1e-5) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(v.y, c.clip.y, 1e-5) << c.screen.x << "," << c.screen.y;
    }
}

TEST_F(SceneLayerTest, LevelsAndAlphasCombineDownTheTree) {
    struct Case {
        float parent, child, level;
    };
    const Case cases[] = {{0.5f, 0.5f, 0.75f}, {-0.5f, 0.0f, -0.5f}, {0.5f, -0.5f, 0.25f}, {-0.5f, -0.5f, -0.25f}};
    Ref<Drawing::Image> tile = textureImage("tile", 64, 64, 2);
    for (const Case& c : cases) {
        root()->removeAllSubviews();
        Views::View* parent = addView(root(), Drawing::LayerFactory, {0, 0}, {50, 50});
        parent->layer()->level = c.parent;
        parent->layer()->alpha = 0.5f;
        Views::View* child = addImageView(parent, tile.get(), {0, 0}, {10, 10});
        child->layer()->level = c.child;
        child->layer()->alpha = 0.5f;
        child->layer()->tint = {0.25f, 0.5f, 0.75f, 0.1f};
        frame();
        EXPECT_FLOAT_EQ(floatSetting(child, "level"), c.level) << c.parent << " " << c.child;
        // The tint's own alpha gives way to the accumulated one.
        EXPECT_EQ(floatsSetting(child, CRKey::uniformColor), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.25f}));
    }
}

TEST_F(SceneLayerTest, ALayerTurnsAboutItsCentreOffsetByTheAnchorInHundredths) {
    struct Case {
        Drawing::IntPoint anchor;
        Vertex pivot;
    };
    const Case cases[] = {{{0, 0}, {50, 25, 0}}, {{50, 0}, {100, 25, 0}}, {{-50, 50}, {0, 50, 0}}};
    for (const Case& c : cases) {
        Ref<Drawing::Layer> layer = make<Drawing::Layer>();
        layer->size = {100, 50};
        layer->anchor = c.anchor;
        layer->transform.rotate(90, 0, 0, 1);
        Q7UI::modelMatrixStack().push_back(Drawing::identityMatrix());
        layer_->drawLayer(layer.get(), {}, Rect{});
        const Matrix4x4 placed = Q7UI::modelMatrixStack().back();
        Q7UI::modelMatrixStack().pop_back();
        Vertex pivot = c.pivot, beside{c.pivot.x + 10, c.pivot.y, 0};
        placed.transformPoint(pivot);
        placed.transformPoint(beside);
        EXPECT_NEAR(pivot.x, c.pivot.x, 1e-4) << c.anchor.x;
        EXPECT_NEAR(pivot.y, c.pivot.y, 1e-4) << c.anchor.x;
        EXPECT_NEAR(beside.x, c.pivot.x, 1e-4) << c.anchor.x;
        EXPECT_NEAR(std::abs(beside.y - c.pivot.y), 10, 1e-4) << c.anchor.x;
    }
}

class TouchRecorder : public Views::View {
public:
    TouchRecorder() : View(Views::Margin{}, Views::Size{100, 100}, Drawing::LayerFactory) { eventsEnabled = true; }
    void touchBegan(Views::Point point, int extra) override {
        began.push_back(point);
        View::touchBegan(point, extra);
    }
    std::vector<Views::Point> began;
};

TEST_F(SceneLayerTest, TouchesReachTheTreeInWholePointsAndAnswerWhetherAViewTookThem) {
    Ref<TouchRecorder> recorder;
    {
        Core::AutoreleaseScope scope;
        recorder = Core::create<TouchRecorder>();
    }
    recorder->layer()->size = {100, 100};
    root()->addSubview(recorder.get());
    EXPECT_TRUE(layer_->touchBeginAtPoint(Point{10.7, 5.2}));
    ASSERT_EQ(recorder->began.size(), 1u);
    EXPECT_EQ(recorder->began[0], (Views::Point{10, 5}));
    EXPECT_TRUE(layer_->touchEndAtPoint(Point{10.7, 5.2}));
    // Outside every view that takes touches: the board gets it.
    EXPECT_FALSE(layer_->touchBeginAtPoint(Point{120, 120}));
    EXPECT_FALSE(layer_->touchMoveAtPoint(Point{120, 120}));
    EXPECT_FALSE(layer_->touchEndAtPoint(Point{std::nan(""), 1e300}));
}

TEST_F(SceneLayerTest, TheLayoutNotificationFollowsEveryFrameOnceTheTreeIsDrawn) {
    Ref<Drawing::Image> tile = textureImage("tile", 64, 64, 2);
    Views::View* image = addImageView(root(), tile.get(), {0, 0}, {10, 10});
    std::vector<int> queuedAtPost;
    ObserverToken token = NotificationCenter::defaultCenter().observe(
        "Q7UI_initialLayoutFinished", nullptr, [&](const Notification&) { queuedAtPost.push_back(timesQueued(drawingOf(image).drawObject())); });
    for (int i = 0; i < 3; ++i) frame(i);
    EXPECT_EQ(queuedAtPost, (std::vector<int>{1, 1, 1}));
}

TEST_F(SceneLayerTest, AnUnchangedFrameLeavesNothingToSend) {
    Ref<Drawing::Image> tile = textureImage("tile", 64, 64, 2);
    Views::View* image = addImageView(root(), tile.get(), {3, 4}, {10, 10});
    frame();
    EXPECT_FALSE(drawingOf(image).settings().dirty);
    frame();
    EXPECT_FALSE(drawingOf(image).settings().dirty);
    EXPECT_FALSE(image->layer()->dirty);
    EXPECT_EQ(timesQueued(drawingOf(image).drawObject()), 1);
}

}  // namespace
}  // namespace widgets_scene_test
