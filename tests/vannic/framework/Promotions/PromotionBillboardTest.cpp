// The promotion billboard's model: its pacing, readiness, place beyond the board and the
// use of its ad when tapped.

#include <vector>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/Promotions/PromotionsFixture.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Promotions/PromotionViews.h"

namespace {

class PromotionBillboardTest : public PromotionsTest {
protected:
    void SetUp() override {
        PromotionsTest::SetUp();
        PromotionAdBillboardModelBase::resetInstances();
        constants_->setCrossPromoteInterval(600);
    }
    void TearDown() override {
        PromotionAdBillboardModelBase::resetInstances();
        retireSharedGameController();
        PromotionsTest::TearDown();
    }
    // Two billboard ads whose files are all cached.
    Ref<Array> useBillboards() {
        Ref<Array> list = Array::mutableArray();
        for (const char* texture : {"one.q7i", "two.q7i"}) {
            Ref<PromotionAdBillboard> ad = make<PromotionAdBillboard>();
            ad->setBillboardAdTexture(texture);
            ad->setAdDialog(make<PromotionAdDialog>());
            ad->adDialog()->setBackgroundImageUrl("dialog.png");
            list->addObject(Value(ad));
        }
        cache("one.q7i");
        cache("dialog.png");
        context().setAds(Dictionary::mutableWith({{"billboard", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
        return list;
    }
};

TEST_F(PromotionBillboardTest, AnAdIsTakenOnlyOnceTheIntervalSinceTheLastOneHasPassed) {
    Ref<Array> list = useBillboards();
    PromotionAdBillboardModelBase& model = PromotionAdBillboardModelBase::instance();
    clock_->set(10000);
    GameControllerBase::instance().sawPromotionAd();
    clock_->set(10599);
    EXPECT_FALSE(model.ad());
    EXPECT_FALSE(model.shouldShow());
    clock_->set(10601);
    ASSERT_TRUE(model.ad());
    EXPECT_EQ(model.ad().get(), list->objectAtIndex(0).ptr<PromotionAdBillboard>());
    EXPECT_TRUE(model.shouldShow());

    // A tap uses it up: the next waits for the interval again.
    Ref<PromotionAdDialogView> dialog = model.popAd();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->trackingType(), 0);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_FALSE(model.ad());
    clock_->set(11202);
    ASSERT_TRUE(model.ad());
    EXPECT_FALSE(model.shouldShow()) << "its texture is not here yet";
}

TEST_F(PromotionBillboardTest, TheBillboardStandsBeyondTheFarthestOfTheBoardAndItsPendingBlocks) {
    const Vertex plain = PromotionAdBillboardModel::positionBeyond(makeRect(0, 0, 2400, 2400), {Rect{}, Rect{}});
    EXPECT_EQ(std::vector<float>({plain.x, plain.y, plain.z}), std::vector<float>({10, 0, 21.5f}));
    const Vertex pending = PromotionAdBillboardModel::positionBeyond(makeRect(0, 0, 2400, 2400), {makeRect(0, 2400, 1200, 1200), Rect{}});
    EXPECT_FLOAT_EQ(pending.z, 31.5f);
    EXPECT_FLOAT_EQ(pending.x, 10);
}

TEST_F(PromotionBillboardTest, TheGamesBillboardStaysOffForeignBoards) {
    useBillboards();
    clock_->set(100000);
    PromotionAdBillboardModel& model = PromotionAdBillboardModel::instance();
    EXPECT_TRUE(model.shouldShow());
    context().setBoardType(1);
    EXPECT_FALSE(model.shouldShow());
    context().setBoardType(0);
    // New "ads" game data drop the held ad.
    Ref<PromotionAdBillboard> held = model.ad();
    context().setAds(Dictionary::mutableDictionary());
    model.gameDataDidUpdate("ads");
    EXPECT_FALSE(model.ad());
    EXPECT_TRUE(held);
}

TEST_F(PromotionBillboardTest, WithTheStaticFlagTheOffsetsPlaceThePictureAndTheFrame) {
    Ref<Array> list = useBillboards();
    Ref<PromotionAdBillboard> ad = list->objectAtIndex(0).as<PromotionAdBillboard>();
    ad->setOffsetX(5), ad->setOffsetY(0), ad->setOffsetZ(30);
    ad->setBillboardOffsetX(5), ad->setBillboardOffsetY(1), ad->setBillboardOffsetZ(30.5f);
    const auto flat = [](const Vertex& v) { return std::vector<float>{v.x, v.y, v.z}; };
    const auto [picture, frame] = PromotionAdBillboardDriveStar::anchors(*ad, Vertex{10, 0, 21.5f}, true);
    EXPECT_EQ(flat(picture), (std::vector<float>{5, 0, 30}));
    EXPECT_EQ(flat(frame), (std::vector<float>{5, 1, 30.5f}));
    const auto [moved, movedFrame] = PromotionAdBillboardDriveStar::anchors(*ad, Vertex{10, 0, 21.5f}, false);
    EXPECT_EQ(flat(moved), (std::vector<float>{15, 0, 51.5f}));
    EXPECT_EQ(flat(movedFrame), (std::vector<float>{15, 1, 52}));

    ad->setZTest(false);
    EXPECT_EQ(PromotionAdBillboardDriveStar::stillBuildType(*ad), 6);
    ad->setZTest(true);
    EXPECT_EQ(PromotionAdBillboardDriveStar::stillBuildType(*ad), 4);

    // Drawn: both primitives, the picture at the anchor and the frame beside it.
    ConfigManager::instance().setC_USE_STATIC_PROMOTION_AD(true);
    clock_->set(100000);
    PromotionAdBillboardModelBase& model = PromotionAdBillboardModelBase::instance();
    Ref<PromotionAdBillboardDriveStar> star = make<PromotionAdBillboardDriveStar>();
    star->initWithModel(&model);
    star->refresh();
    ASSERT_TRUE(star->adBillboard() && star->billboard());
    EXPECT_EQ(star->billboardList()->count(), 2u);
    EXPECT_EQ(flat(star->adBillboard()->worldPosition()), (std::vector<float>{5, 0, 30}));
    EXPECT_EQ(flat(star->billboard()->worldPosition()), (std::vector<float>{5, 1, 30.5f}));
    EXPECT_FALSE(star->adBillboard()->hidden());
    EXPECT_TRUE(star->billboard()->hidden()) << "the ad names no frame";
    model.popAd();
    star->refresh();
    EXPECT_TRUE(star->adBillboard()->hidden()) << "used up: hidden until the next is due";
    star->clear();
}

TEST_F(PromotionBillboardTest, AnAdNamingAMotionFilePlaysItWhileTheOtherPictureStaysStill) {
    Ref<Array> list = useBillboards();
    Ref<PromotionAdBillboard> ad = list->objectAtIndex(0).as<PromotionAdBillboard>();
    ad->setBillboardAdMotionFile("wave.mot");
    ad->setWidth(4), ad->setHeight(3);
    ad->setUsesPerPixelSelection(false);
    ad->setBillboardFrameTexture("frame.q7i");
    cache("frame.q7i");
    clock_->set(100000);
    PromotionAdBillboardModelBase& model = PromotionAdBillboardModelBase::instance();
    Ref<PromotionAdBillboardDriveStar> star = make<PromotionAdBillboardDriveStar>();
    star->initWithModel(&model);
    star->refresh();
    auto* motion = dynamic_cast<MotionBillboardPrimitive*>(star->adBillboard());
    ASSERT_TRUE(motion);
    EXPECT_FALSE(motion->motionFileName().isEmpty());
    EXPECT_EQ((std::vector<float>{motion->width(), motion->height()}), (std::vector<float>{4, 3}));
    EXPECT_FALSE(motion->usesPerPixelSelection());
    EXPECT_EQ(motion->priority(), 2);
    EXPECT_EQ(motion->layer(), PromotionAdBillboardDriveStar::kLayer);
    EXPECT_FALSE(motion->hidden());
    ASSERT_TRUE(star->billboard());
    EXPECT_FALSE(dynamic_cast<MotionBillboardPrimitive*>(star->billboard()));
    EXPECT_EQ(star->billboard()->currentTexture(), String("frame.q7i"));
    star->clear();

    // Without a blend mode an animated picture is opaque whatever the depth test says.
    const struct {
        int32_t blendMode;
        bool zTest;
        int32_t buildType;
    } cases[] = {{0, true, 0}, {0, false, 0}, {1, false, 6}, {2, true, 4}};
    for (const auto& c : cases) {
        ad->setBlendMode(c.blendMode);
        ad->setZTest(c.zTest);
        EXPECT_EQ(PromotionAdBillboardDriveStar::animatedBuildType(*ad), c.buildType) << c.blendMode << c.zTest;
    }
}

}  // namespace
