// Layer animations: time to progress, passes, reversal, and each kind's effect.

#include <cmath>
#include <numbers>

#include "AnimationHelpers.h"
#include "WidgetsFixture.h"

namespace widgets_test {
namespace {

class AnimationTest : public WidgetsTest {
protected:
    AnimationTest() {
        Core::AutoreleaseScope scope;
        layer = Core::create<ProbeLayer>();
    }
    void TearDown() override {
        layer = nullptr;
        WidgetsTest::TearDown();
    }
    // Applies the animation alone at progress t on a fresh transform.
    void applyAt(Drawing::Animation& animation, float t) {
        layer->transform = Drawing::identityMatrix();
        animation.apply(layer.get(), t);
    }
    Core::attrib<ProbeLayer> layer;
};

// Remembers the progress of every apply.
struct ProgressProbe : Drawing::AnimationKind<ProgressProbe> {
    void apply(Drawing::Layer*, float t) override { progress.push_back(t); }
    std::vector<float> progress;
};

TEST_F(AnimationTest, ScheduledPassReachesItsEndAndRunsTheFinishAction) {
    auto probe = makeAnimation<ProgressProbe>(1);
    auto finish = makeFinish();
    int context = 0;
    probe->finishAction = finish.get();
    probe->finishContext = &context;
    layer->addAnimation(probe.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(10.25);
    EXPECT_TRUE(finish->contexts.empty());
    Core::Timer::tickAll(11.1);
    EXPECT_EQ(probe->progress, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    EXPECT_TRUE(probe->finished);
    EXPECT_EQ(finish->contexts, std::vector<void*>{&context});
}

TEST_F(AnimationTest, RepeatsStartOneDurationAfterThePreviousPass) {
    auto probe = makeAnimation<ProgressProbe>(1, 0, 3);
    probe->startTime = 10;
    const double times[] = {10.5, 11.2, 11.5, 12.1, 13.05};
    for (double now : times) probe->step(layer.get(), now);
    EXPECT_NEAR(probe->startTime, 13.0, 1e-6);
    EXPECT_TRUE(probe->finished);
    ASSERT_EQ(probe->progress.size(), 5u);
    EXPECT_FLOAT_EQ(probe->progress[2], 0.5f);  // second pass began at 11, not 11.2
}

struct ReverseCase {
    uint32_t repeatCount;
    std::vector<double> steps;
    std::vector<float> alphas;
    int direction;
};

TEST_F(AnimationTest, ReversalPlaysForwardAndBackPairs) {
    const ReverseCase cases[] = {
        // The direction turns at the end of every pass, the last one included.
        {1, {10.5, 11.0, 11.5, 12.0}, {0.5f, 1.0f, 0.5f, 0.0f}, 1},
        {0, {10.5, 11.0}, {0.5f, 1.0f}, -1},
    };
    for (const ReverseCase& c : cases) {
        auto fade = makeAnimation<Drawing::AlphaAnimation>(1, 0, c.repeatCount, true);
        fade->to = 1;
        fade->startTime = 10;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_FALSE(fade->finished) << c.repeatCount << " step " << i;
            fade->step(layer.get(), c.steps[i]);
            EXPECT_FLOAT_EQ(layer->alpha, c.alphas[i]) << c.repeatCount << " step " << i;
        }
        EXPECT_TRUE(fade->finished);
        EXPECT_EQ(fade->direction, c.direction);
    }
}

TEST_F(AnimationTest, FrameAnimationInterpolatesTheRectangle) {
    auto frame = makeAnimation<Drawing::FrameAnimation>(1);
    frame->from = {0, 0, 10, 10};
    frame->to = {100, 50, 20, 20};
    applyAt(*frame, 0.5f);
    EXPECT_EQ(layer->position, (Drawing::IntPoint{50, 25}));
    EXPECT_EQ(layer->size, (Drawing::IntSize{15, 15}));
    EXPECT_TRUE(layer->dirty);
}

TEST_F(AnimationTest, TransformKindsMultiplyIntoTheLayer) {
    auto turn = makeAnimation<Drawing::RotateAnimation>(1);
    turn->to = 90;
    applyAt(*turn, 1.0f);
    const float rotated[] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(layer->transform.data[i], rotated[i], 1e-6) << i;

    // Translation after scaling: the translation row is left as given.
    auto grow = makeAnimation<Drawing::ScaleAnimation>(1);
    grow->from = {1, 1};
    grow->to = {3, 5};
    auto shift = makeAnimation<Drawing::TranslateAnimation>(1);
    shift->to = {8, -4};
    layer->transform = Drawing::identityMatrix();
    grow->apply(layer.get(), 0.5f);
    shift->apply(layer.get(), 0.5f);
    const float scaledThenMoved[] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 4, -2, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(layer->transform.data[i], scaledThenMoved[i]) << i;
}

// Rotation and keyframe matrices against products worked out independently in Python
// (double precision) from the same formulas.
struct MatrixCase {
    Drawing::Keyframe keyframe;
    float rotation[16];
    float keyframeMatrix[16];
};

TEST_F(AnimationTest, RotationAndKeyframeMatricesMatchIndependentProducts) {
    const MatrixCase cases[] = {
        {{2, 0.5f, 0.3f, -0.7f, 1.1f, 10, -4, 3, 0, 0, 1, 0},
         {0.34692945f, -0.681632987f, -0.644217687f, 0, 0.765047578f, 0.603004399f, -0.226026321f, 0, 0.542533096f,
          -0.414441994f, 0.73068165f, 0, 0, 0, 0, 1},
         {0.693858899f, -1.36326597f, -1.28843537f, 0, 0.382523789f, 0.301502199f, -0.113013161f, 0, 0.542533096f,
          -0.414441994f, 0.73068165f, 0, 10, -4, 3, 1}},
        {{1.5f, 1, 1.5f, 0.25f, -2.0f, -2, 7, 0, 0, 0, 1, 0},
         {-0.403209839f, 0.881029572f, 0.247403959f, 0, -0.167019623f, 0.194963184f, -0.966485283f, 0, -0.899736779f,
          -0.431017692f, 0.0685381534f, 0, 0, 0, 0, 1},
         {-0.604814759f, 1.32154436f, 0.371105939f, 0, -0.167019623f, 0.194963184f, -0.966485283f, 0, -0.899736779f,
          -0.431017692f, 0.0685381534f, 0, -2, 7, 0, 1}},
        {{1, 2, 0.5f, 0.5f, 0.5f, 3, 4, 5, 0.2f, -0.3f, 1, 0},
         {0.770151153f, -0.420735492f, 0.479425539f, 0, 0.622446832f, 0.659955746f, -0.420735492f, 0, -0.139381284f,
          0.622446832f, 0.770151153f, 0, 0, 0, 0, 1},
         {1, -0.30933625f, 0, 0, 0.405420071f, 2, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1}},
    };
    for (const MatrixCase& c : cases) {
        const Drawing::Keyframe& k = c.keyframe;
        const Matrix4x4 rotation = Drawing::rotationMatrix(k.rx, k.ry, k.rz);
        const Matrix4x4 keyed = Drawing::keyframeMatrix(k);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(rotation.data[i], c.rotation[i], 1e-6) << k.rx << " element " << i;
            EXPECT_NEAR(keyed.data[i], c.keyframeMatrix[i], 1e-6) << k.rx << " element " << i;
        }
    }
}

TEST_F(AnimationTest, Rotate3DAddsThePerspectiveTerm) {
    auto tilt = makeAnimation<Drawing::Rotate3DAnimation>(1);
    tilt->to = {0, 0, 0};
    applyAt(*tilt, 1.0f);
    EXPECT_EQ(layer->transform.data[11], -1.0f);
    EXPECT_EQ(layer->transform.data[10], 1.0f);
}

Ref<Drawing::KeyframeAnimation> keyframes(std::vector<Drawing::Keyframe> frames, float duration) {
    auto animation = makeAnimation<Drawing::KeyframeAnimation>(duration);
    animation->keyframes = std::move(frames);
    animation->anchor = {50, -20};
    return animation;
}

float zAngle(const Drawing::Layer& layer) { return std::atan2(-layer.transform.data[1], layer.transform.data[0]); }

TEST_F(AnimationTest, KeyframeRotationTakesTheShortWayThroughPi) {
    Drawing::Keyframe from, to;
    from.rz = 3.0f;
    to.rz = -3.0f;
    to.frameTime = 1;
    auto turn = keyframes({from, to}, 1);
    applyAt(*turn, 0.5f);
    // Half way along d = -6 + 2 pi from 3: 3 + 0.1416 = pi + 0.0008 (past pi, so atan2 wraps).
    const float expected = 3.0f + (-6.0f + 2 * std::numbers::pi_v<float>) / 2 - 2 * std::numbers::pi_v<float>;
    EXPECT_NEAR(zAngle(*layer), expected, 1e-5);
    EXPECT_EQ(layer->anchor, (Drawing::IntPoint{50, -20}));
}

TEST_F(AnimationTest, KeyframeSegmentsAndTheLastFrame) {
    Drawing::Keyframe a, b, c;
    a.alpha = 0, b.alpha = 1, c.alpha = 0.5f;
    b.frameTime = 1, c.frameTime = 2;
    struct Case {
        float duration, t, alpha;
    } cases[] = {
        {2, 0.25f, 0.5f},   // half way through the first segment
        {2, 0.75f, 0.75f},  // half way through the second
        {2, 1.0f, 0.5f},    // the last keyframe
        {4, 1.0f, 0.5f},    // beyond the last keyframe it holds
    };
    for (const Case& c2 : cases) {
        auto animation = keyframes({a, b, c}, c2.duration);
        applyAt(*animation, c2.t);
        EXPECT_FLOAT_EQ(layer->alpha, c2.alpha) << c2.duration << " " << c2.t;
    }
    a.frameTime = b.frameTime = c.frameTime = 0;
    auto still = keyframes({a, b, c}, 1);
    layer->anchor = {};
    applyAt(*still, 0.3f);
    EXPECT_FLOAT_EQ(layer->alpha, 0.5f);
    EXPECT_EQ(layer->anchor, (Drawing::IntPoint{0, 0}));

    layer->alpha = 0.7f;
    auto none = keyframes({}, 1);
    applyAt(*none, 0.5f);
    EXPECT_FLOAT_EQ(layer->alpha, 0.7f);
}

TEST_F(AnimationTest, CloneCopiesEveryFieldAndHoldsTheFinishAction) {
    auto finish = makeFinish();
    Drawing::Keyframe k;
    k.alpha = 0.25f;
    auto original = keyframes({k, k}, 3);
    original->finishAction = finish.get();
    original->direction = -1;
    original->repeatCount = 7;
    Ref<Drawing::KeyframeAnimation> copy = cast<Drawing::KeyframeAnimation>(original->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->keyframes.size(), 2u);
    EXPECT_EQ(copy->duration, 3.0f);
    EXPECT_EQ(copy->direction, -1);
    EXPECT_EQ(copy->repeatCount, 7u);
    EXPECT_EQ(copy->anchor, (Drawing::IntPoint{50, -20}));
    EXPECT_EQ(copy->finishAction.get(), finish.get());
    EXPECT_EQ(finish->retainCount(), 3u);
}

}  // namespace
}  // namespace widgets_test
