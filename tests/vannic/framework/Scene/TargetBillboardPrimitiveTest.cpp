// The target billboard on the recording GL table: the pulse of its second texture, fading,
// the "empty" second texture and the fixed position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/TargetBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

class TargetBillboardTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        // A still camera over the origin, where the billboards stand.
        VannicCameraBase* camera = installed_->scene->mainLayer()->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setUseOrientation(false);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("ring.q7i"), 7);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("pulse.q7i"), 8);
    }
    void TearDown() override {
        TextureManager::reset();
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    // One frame of the scene.
    void frame() {
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(0);
        installed_->scene->drawFrame(0);
    }
    // Width of the second texture's quad as handed to its draw object.
    static float secondQuadWidth(const TargetBillboardPrimitive& target) {
        CRVertex a, b;
        CoreRenderApi::getDrawObjectVertex(target.animatedDrawObjKey(), 0, &a);
        CoreRenderApi::getDrawObjectVertex(target.animatedDrawObjKey(), 2, &b);
        return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
    }

    std::unique_ptr<SceneInstalled> installed_;
};

TEST_F(TargetBillboardTest, TheSecondTexturePulsesFromFullSizeDownToSevenTenthsAndBack) {
    Ref<TargetBillboardPrimitive> target = make<TargetBillboardPrimitive>();
    target->setTextureFile("ring.q7i");
    target->setTextureFile2("pulse.q7i");
    target->setAnimated(true);
    std::vector<float> widths;
    for (int n = 0; n < 32; ++n) {
        frame();
        EXPECT_EQ(timesQueued(target->animatedDrawObjKey()), 1);
        EXPECT_EQ(timesQueued(target->drawObjectKey()), 1);
        widths.push_back(secondQuadWidth(*target));
    }
    const float full = target->width() * std::sqrt(2.0f);  // the billboard's own quad side
    const auto smallest = std::min_element(widths.begin(), widths.end());
    EXPECT_NEAR(*smallest / full, 0.7f, 0.002f);
    EXPECT_EQ(smallest - widths.begin(), 15);  // time 3.2, nearest to pi
    EXPECT_NEAR(widths.front() / full, 0.997f, 0.002f);  // time 0.2
    EXPECT_NEAR(widths.back() / full, 0.9995f, 0.002f);  // time 6.4, past a whole turn
    // The own texture is drawn at scale 1 each frame; without the pulse only it is drawn.
    target->setAnimated(false);
    frame();
    EXPECT_EQ(target->scale().x, 1.0f);
    EXPECT_EQ(timesQueued(target->animatedDrawObjKey()), 0);
    EXPECT_EQ(timesQueued(target->drawObjectKey()), 1);
}

TEST_F(TargetBillboardTest, FadingReachesZeroInTenFramesAndStops) {
    Ref<TargetBillboardPrimitive> target = make<TargetBillboardPrimitive>();
    target->setTextureFile("ring.q7i");
    target->startFading();
    int frames = 0;
    while (target->fading() && frames < 20) {
        target->draw();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(target->alphaMultiplier(), 0);
    EXPECT_FALSE(target->fading());
}

TEST_F(TargetBillboardTest, AnEmptySecondTextureHidesTheWholeBillboard) {
    Ref<TargetBillboardPrimitive> target = make<TargetBillboardPrimitive>();
    target->setTextureFile("ring.q7i");
    target->setTextureFile2("empty");
    EXPECT_TRUE(target->hidden());
    EXPECT_EQ(target->texKey2(), 0u);
    target->setTextureFile2(String());  // nil changes nothing
    EXPECT_TRUE(target->hidden());
    target->setTextureFile2("pulse.q7i");
    EXPECT_FALSE(target->hidden());
    EXPECT_EQ(target->texKey2(), TextureManager::texKeyForTexFile("pulse.q7i"));
}

TEST_F(TargetBillboardTest, AFixedBillboardIgnoresItsOwnersMoves) {
    Ref<DriveStar> owner = make<DriveStar>();
    Ref<TargetBillboardPrimitive> fixed = make<TargetBillboardPrimitive>(owner.get());
    Ref<TargetBillboardPrimitive> following = make<TargetBillboardPrimitive>(owner.get());
    fixed->setIsMovingWithOwner(false);
    for (TargetBillboardPrimitive* t : {fixed.get(), following.get()}) t->setPosition({1, 0, 2});
    owner->setPosition({10, 0, 10});
    fixed->updatePosition();
    following->updatePosition();
    EXPECT_EQ(xyz(fixed->worldPosition()), (std::array<float, 3>{1, 0, 2}));
    EXPECT_EQ(xyz(following->worldPosition()), (std::array<float, 3>{11, 0, 12}));
}

}  // namespace
