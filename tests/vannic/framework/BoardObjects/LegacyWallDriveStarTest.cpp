// Wall lines along the board's edges: corner, tiles (lengthened over the next block at
// home), decorations and doors.
#include <gtest/gtest.h>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/BoardObjects/LegacyWallDriveStar.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

namespace {

Ref<Dictionary> texturesView(std::initializer_list<const char*> textures, const char* key = "textures") {
    Mutable<Array> list = Array::mutableArray();
    for (const char* t : textures) list->addObject(Value(String(t)));
    Mutable<Dictionary> view = Dictionary::mutableDictionary();
    view->setObject(Value(Ref<Array>(list)), Value(key));
    return view;
}

class LegacyWallDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(models_);
        viewItem(50, texturesView({"brick.q7i"}));
        viewItem(51, texturesView({"stone.q7i"}));
    }
    // As the wall makes it.
    Ref<LegacyWallDriveStar> starFor(const Ref<LegacyWall>& wall) {
        Ref<LegacyWallDriveStar> star = cast<LegacyWallDriveStar>(wall->driveStarInstanceForThisModel());
        EXPECT_TRUE(star);
        return star;
    }
    // File, x, z and texture of each tile.
    static std::vector<std::string> tiles(LegacyWallDriveStar& star) {
        std::vector<std::string> out;
        for (const Ref<ModelPrimitive>& m : star.modelPrimitives())
            out.push_back(std::string(m->filePath().view()) + " " + std::to_string(m->position().x).substr(0, 5) + " " +
                          std::to_string(m->position().z).substr(0, 5) + " " + std::string(m->textureName().view()));
        return out;
    }

    Ref<ModelVisuals> models_ = make<ModelVisuals>();
};

TEST_F(LegacyWallDriveStarTest, TilesEndInTheOuterPieceWithTheirItemsPictures) {
    Ref<LegacyWall> wall = make<LegacyWall>(1, 4);
    wall->setItemId(51, 0, 1);
    wall->setItemId(50, 0, 3);
    Ref<LegacyWallDriveStar> star = starFor(wall);
    ASSERT_TRUE(star->cornerPrimitive());
    EXPECT_EQ(star->cornerPrimitive()->filePath(), "cornerx.obj");
    EXPECT_EQ(star->cornerPrimitive()->position().z, -0.57f);
    // Empty tiles (item 0) have no picture.
    EXPECT_EQ(tiles(*star), (std::vector<std::string>{"wallix.obj 0.000 -0.57 ", "wallix.obj 1.000 -0.57 stone.q7i",
                                                      "wallix.obj 2.000 -0.57 ", "wallx.obj 3.000 -0.57 brick.q7i"}));
}

TEST_F(LegacyWallDriveStarTest, AtHomeTheLineRunsOverTheNextBlock) {
    config().setC_USE_BLOCK_EXPANSION(true);
    board_->setBoardVersion(1);
    addExpansion(9, 480, 0, 360, 360);
    ASSERT_TRUE(board_->nextExpansion());
    Ref<LegacyWallDriveStar> alongX = starFor(make<LegacyWall>(1, 5));
    EXPECT_EQ(alongX->modelPrimitives().size(), 8u);  // 4 + 3 > 5
    Ref<LegacyWallDriveStar> alongZ = starFor(make<LegacyWall>(2, 5));
    EXPECT_EQ(alongZ->modelPrimitives().size(), 5u);  // 0 + 3 is not past 5
    EXPECT_EQ(alongZ->modelPrimitives().back()->filePath(), "wall.obj");
    EXPECT_EQ(alongZ->modelPrimitives().back()->position().x, -0.57f);
}

TEST_F(LegacyWallDriveStarTest, DoorPictureFollowsTheDoorAfterAToggle) {
    Ref<TestItem> door = make<TestItem>();
    door->kinds = TestItem::Door;
    door->setId(60);
    Mutable<Dictionary> view(texturesView({"door_closed.q7i", "door_open.q7i"}, "zTextures"));
    view->setObject(Value(2.0), Value("height"));
    view->setObject(Value(1.0), Value("width"));
    door->setItemView(view);
    context().items()->setObject(Value(door), Value("60"));

    Ref<LegacyWall> wall = make<LegacyWall>(2, 3);
    wall->setItemId(50, 60, 1);
    Ref<LegacyWallDriveStar> star = starFor(wall);
    ASSERT_EQ(star->decorationPrimitives().size(), 3u);
    EXPECT_FALSE(star->decorationPrimitives()[0]);
    const Ref<BillboardPrimitive> closed = star->decorationPrimitives()[1];
    EXPECT_EQ(texture(closed.get()), "door_closed.q7i");
    EXPECT_EQ(closed->layer(), 100);
    // Along z the offsets swap: (offsetZ - 0.8, 0, offsetX - 0.68) for a door 2 high.
    EXPECT_FLOAT_EQ(closed->originalOffset().x, -0.8f);
    EXPECT_FLOAT_EQ(closed->originalOffset().z, -0.68f);

    star->refresh();
    EXPECT_EQ(star->decorationPrimitives()[1], closed);  // nothing toggled: kept
    wall->tileAtX(1)->setOpenDoor(true);
    star->refresh();
    EXPECT_EQ(texture(star->decorationPrimitives()[1].get()), "door_open.q7i");
    EXPECT_EQ(closed->owner(), nullptr);
}

}  // namespace
