// Drawing layers: sublayers and the stepping of their animations.

#include "AnimationHelpers.h"
#include "WidgetsFixture.h"

namespace widgets_test {
namespace {

class LayerTest : public WidgetsTest {
protected:
    Ref<ProbeLayer> newLayer() {
        Core::AutoreleaseScope scope;
        return Ref<ProbeLayer>(Core::create<ProbeLayer>());
    }
    static bool isIdentity(const Drawing::Layer& layer) {
        const Matrix4x4 identity = Drawing::identityMatrix();
        return std::equal(std::begin(layer.transform.data), std::end(layer.transform.data), std::begin(identity.data));
    }
};

TEST_F(LayerTest, TwoAnimationsShareOneTimerThatGoesWithTheLast) {
    Ref<ProbeLayer> layer = newLayer();
    auto shortFade = makeFade(0, 1, 1), longFade = makeFade(0, 1, 2);
    WeakRef<Drawing::AlphaAnimation> watched(shortFade.get());
    layer->addAnimation(shortFade.get());
    layer->addAnimation(longFade.get());
    shortFade = nullptr, longFade = nullptr;
    EXPECT_EQ(Core::Timer::count(), 1u);
    ASSERT_NE(layer->animationAction(), nullptr);

    Core::Timer::tickAll(10);
    Core::Timer::tickAll(11);
    EXPECT_EQ(layer->animations().size(), 1u);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Core::Timer::count(), 1u);
    Core::Timer::tickAll(12);
    EXPECT_TRUE(layer->animations().empty());
    EXPECT_EQ(layer->animationAction(), nullptr);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(LayerTest, DelayedAnimationLeavesTheTransformAloneUntilItStarts) {
    Ref<ProbeLayer> layer = newLayer();
    layer->transform.data[12] = 7;
    auto turn = makeAnimation<Drawing::RotateAnimation>(1, 1);
    turn->to = 90;
    layer->addAnimation(turn.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(10.5);
    EXPECT_EQ(layer->transform.data[12], 7);
    Core::Timer::tickAll(11);
    EXPECT_TRUE(isIdentity(*layer));
    EXPECT_EQ(turn->startTime, 11.0);
    layer->destroyAllAnimations();
    Core::Timer::tickAll(11.1);
}

TEST_F(LayerTest, FinishActionMayAddAnAnimation) {
    Ref<ProbeLayer> layer = newLayer();
    auto next = makeFade(1, 0, 1);
    auto finish = makeFinish([&](void*) { layer->addAnimation(next.get()); });
    auto first = makeFade(0, 1, 1);
    first->finishAction = finish.get();
    layer->addAnimation(first.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(11);
    EXPECT_EQ(finish->contexts.size(), 1u);
    ASSERT_EQ(layer->animations().size(), 1u);
    EXPECT_EQ(layer->animations()[0].get(), next.get());
    EXPECT_EQ(Core::Timer::count(), 1u);
    layer->destroyAllAnimations();
    Core::Timer::tickAll(12);
}

// Tries to change its layer's list while being stepped.
struct MeddlingAnimation : Drawing::AnimationKind<MeddlingAnimation> {
    void apply(Drawing::Layer* layer, float) override {
        layer->addAnimation(this);
        layer->destroyAllAnimations();
    }
};

TEST_F(LayerTest, ListChangesFromInsideTheStepAreRefusedWithALine) {
    Ref<ProbeLayer> layer = newLayer();
    auto meddler = makeAnimation<MeddlingAnimation>(5);
    layer->addAnimation(meddler.get());
    testing::internal::CaptureStdout();
    Core::Timer::tickAll(10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*** Q7UI: Cannot call addAnimation() from within animateLayer()\n"
              "*** Q7UI: Cannot call destroyAllAnimations() from within animateLayer()\n");
    EXPECT_EQ(layer->animations().size(), 1u);
    EXPECT_FALSE(layer->animating());
    layer->destroyAllAnimations();
    Core::Timer::tickAll(11);
}

TEST_F(LayerTest, RemoveAllAnimationsAppliesOnceMoreAndRunsFinishActions) {
    Ref<ProbeLayer> layer = newLayer();
    auto finish = makeFinish();
    auto running = makeFade(0, 1, 2);
    running->finishAction = finish.get();
    auto waiting = makeFade(0, 1, 2, 5);
    waiting->finishAction = finish.get();
    layer->addAnimation(running.get());
    layer->addAnimation(waiting.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(10.5);
    EXPECT_FLOAT_EQ(layer->alpha, 0.25f);
    layer->transform.data[0] = 3;
    layer->removeAllAnimations();
    EXPECT_TRUE(isIdentity(*layer));
    Core::Timer::tickAll(11);
    EXPECT_FLOAT_EQ(layer->alpha, 0.5f);
    EXPECT_EQ(finish->contexts.size(), 1u);
    EXPECT_EQ(layer->animations().size(), 1u);
    Core::Timer::tickAll(15.5);
    EXPECT_FLOAT_EQ(layer->alpha, 0.25f);
    EXPECT_EQ(finish->contexts.size(), 2u);
    EXPECT_TRUE(layer->animations().empty());
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(LayerTest, DestroyAllAnimationsSkipsFinishActions) {
    Ref<ProbeLayer> layer = newLayer();
    auto finish = makeFinish();
    auto fade = makeFade(0, 1, 1);
    fade->finishAction = finish.get();
    layer->addAnimation(fade.get());
    Core::Timer::tickAll(10);
    layer->destroyAllAnimations();
    EXPECT_EQ(fade->retainCount(), 1u);
    Core::Timer::tickAll(12);
    EXPECT_TRUE(finish->contexts.empty());
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(LayerTest, LayerDroppedByItsFinishActionStaysUntilTheStepEnds) {
    Ref<ProbeLayer> layer = newLayer();
    auto finish = makeFinish([&](void*) { layer = nullptr; });
    auto fade = makeFade(0, 1, 1);
    fade->finishAction = finish.get();
    auto other = makeFade(0, 1, 1);
    layer->addAnimation(fade.get());
    layer->addAnimation(other.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(11);
    EXPECT_EQ(layer, nullptr);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(LayerTest, SublayersKeepOrderAndTheirParent) {
    Ref<ProbeLayer> root = newLayer(), a = newLayer(), b = newLayer(), c = newLayer(), d = newLayer(), stranger = newLayer();
    root->addSublayer(a.get());
    root->addSublayerAtBack(b.get());
    root->insertSublayerAbove(c.get(), b.get());
    root->insertSublayerBelow(d.get(), stranger.get());
    auto order = [&] {
        std::vector<Drawing::Layer*> layers;
        for (const auto& l : root->sublayers()) layers.push_back(l.get());
        return layers;
    };
    EXPECT_EQ(order(), (std::vector<Drawing::Layer*>{b.get(), c.get(), a.get(), d.get()}));
    EXPECT_EQ(c->superlayer(), root.get());
    EXPECT_EQ(a->retainCount(), 2u);
    root->removeSublayer(stranger.get());
    root->removeFirstSublayer();
    root->removeLastSublayer();
    EXPECT_EQ(order(), (std::vector<Drawing::Layer*>{c.get(), a.get()}));
    EXPECT_EQ(b->superlayer(), nullptr);
    EXPECT_EQ(b->retainCount(), 1u);
    root = nullptr;
    EXPECT_EQ(a->superlayer(), nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
}

}  // namespace
}  // namespace widgets_test
