// Road cells drawn as ground models with the picture of their item and frame.
#include <gtest/gtest.h>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/RoadDriveStar.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureModelGroup.h"

namespace {

// A road whose frame a test sets (the frame follows the neighbouring roads).
class RoadCell : public CellBase {
    DECLARE_CLASS(RoadCell, CellBase)
public:
    int32_t frame = 0;
    int32_t frameId() const override { return frame; }
};

}  // namespace

DEFINE_CLASS(RoadCell)

namespace {

class RoadDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(models_);
        road_->setItemId(1200);
        road_->frame = 5;
        constants_->setNightItemIdOffset(1000);
    }
    std::string shown(RoadDriveStar& star) { return std::string(star.modelPrimitive()->textureName().view()); }

    Ref<ModelVisuals> models_ = make<ModelVisuals>();
    Ref<RoadCell> road_ = make<RoadCell>();
};

TEST_F(RoadDriveStarTest, PictureFollowsItemFrameAndNight) {
    Ref<RoadDriveStar> star = make<RoadDriveStar>();
    star->initWithModel(road_.get());
    EXPECT_EQ(models_->modelFiles, (std::vector<std::string>{"ground.obj"}));
    EXPECT_EQ(shown(*star), "item1200-5.q7i");
    EXPECT_EQ(star->modelPrimitive()->position().x, road_->point().x);
    TextureModelGroup* group = TextureModelGroupManager::instance().modelGroupForTexKey(star->modelPrimitive()->texKey(), "main");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->layer(), -15000);

    // The night picture only once the day changes or the frame does.
    board_->setWeather(1);
    star->refresh();
    EXPECT_EQ(shown(*star), "item2200-5.q7i");  // frame 5 differs from the 0 shown at first
    EXPECT_EQ(star->showingFrameId(), 5);
    board_->setWeather(0);
    star->refresh();
    EXPECT_EQ(shown(*star), "item2200-5.q7i");  // same frame: only moved
    star->updateDayNight();
    EXPECT_EQ(shown(*star), "item1200-5.q7i");
    road_->frame = 6;
    star->refresh();
    EXPECT_EQ(shown(*star), "item1200-6.q7i");
}

}  // namespace

namespace {

TEST_F(RoadDriveStarTest, AFrameworkRoadCellDrawsItselfAsARoad) {
    addItem(1300)->setFlags(0x10);
    addItem(1301);
    EXPECT_TRUE(cast<RoadDriveStar>(place(0, 0, 1300)->driveStarInstanceForThisModel()));
    EXPECT_FALSE(cast<RoadDriveStar>(place(120, 0, 1301)->driveStarInstanceForThisModel()));
}

}  // namespace
