// Wall tiles and wall decorations on a board 10 grid units square.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/GroundAndWallDriveStar.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

namespace {

class WallItem : public TestItem {
    DECLARE_CLASS(WallItem, TestItem)
public:
    bool decoration = false;
    bool isWallTile() const override { return !decoration; }
    bool isWallDecoration() const override { return decoration; }
};

}  // namespace

DEFINE_CLASS(WallItem)

namespace {

class GroundAndWallDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(models_);
    }
    Ref<WallItem> wallItem(int32_t id, bool decoration, float height = 1) {
        Ref<WallItem> item = make<WallItem>();
        item->setId(id);
        item->decoration = decoration;
        Mutable<Dictionary> view = Dictionary::mutableDictionary();
        Mutable<Array> textures = Array::mutableArray();
        textures->addObject(Value(String("deco_x.q7i")));
        textures->addObject(Value(String("deco_z.q7i")));
        view->setObject(Value(Ref<Array>(textures)), Value("textures"));
        view->setObject(Value(double(height)), Value("height"));
        view->setObject(Value(1.0), Value("width"));
        item->setItemView(view);
        context().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }
    // Grid units; made as the cell makes it.
    Ref<GroundAndWallDriveStar> starAt(int32_t x, int32_t z, int32_t itemId) {
        Ref<GroundAndWallDriveStar> star = cast<GroundAndWallDriveStar>(place(x * 120, z * 120, itemId)->driveStarInstanceForThisModel());
        EXPECT_TRUE(star);
        return star;
    }
    static std::vector<float> xyz(const Vertex& v) { return {v.x, v.y, v.z}; }

    Ref<ModelVisuals> models_ = make<ModelVisuals>();
};

TEST_F(GroundAndWallDriveStarTest, WallTilesFaceTheirEdgeWithTheOuterPieceOnTheFarEdge) {
    wallItem(70, false);
    struct Case {
        int32_t x, z, explicitRotation;
        const char* file;
        std::vector<float> at;
    };
    const std::vector<Case> cases{
        {5, 0, -1, "wallx.obj", {5, 0, -0.56f}},
        {0, 10, -1, "wall.obj", {-0.56f, 0, 10}},
        {4, 10, 0, "wallix.obj", {4, 0, 9.44f}},
        {10, 3, 1, "walli.obj", {9.44f, 0, 3}},
    };
    for (const Case& c : cases) {
        models_->modelFiles.clear();
        Ref<GroundAndWallDriveStar> star = starAt(c.x, c.z, 70);
        if (c.explicitRotation >= 0) star->explicitlySetCachedWallType(c.explicitRotation);
        star->updateModelPrimitive();
        ASSERT_TRUE(star->modelPrimitive());
        EXPECT_EQ(models_->modelFiles, std::vector<std::string>{c.file}) << c.x << "," << c.z;
        EXPECT_EQ(xyz(star->modelPrimitive()->position()), c.at) << c.x << "," << c.z;
        // The cursor and the selection, a layer below, read it by name.
        EXPECT_EQ(performSelector(star.get(), "itemOrientation").intValue(), star->cachedWallType() - 1);
        // Nothing changed: the model stays.
        star->updateModelPrimitive();
        EXPECT_EQ(models_->modelFiles.size(), 1u);
    }
}

TEST_F(GroundAndWallDriveStarTest, DecorationPictureSitsOnItsWall) {
    wallItem(80, true, 2);
    wallItem(81, true, 1);
    // Along x (z < x): orientation 0, entry 0, offsets shifted by (-0.68, -0.79).
    Ref<GroundAndWallDriveStar> tall = starAt(5, 0, 80);
    tall->updateItemBillboard();
    EXPECT_EQ(texture(tall->itemBillboard()), "deco_x.q7i");
    EXPECT_FLOAT_EQ(tall->itemBillboard()->originalOffset().x, -0.68f);
    EXPECT_FLOAT_EQ(tall->itemBillboard()->originalOffset().z, -0.79f);
    // Along z: orientation 1, entry 1, the offsets swapped: (-0.34, -0.35).
    Ref<GroundAndWallDriveStar> low = starAt(0, 6, 81);
    low->updateItemBillboard();
    EXPECT_EQ(low->itemOrientation(), 1);
    EXPECT_EQ(texture(low->itemBillboard()), "deco_z.q7i");
    EXPECT_FLOAT_EQ(low->itemBillboard()->originalOffset().x, -0.34f);
    EXPECT_FLOAT_EQ(low->itemBillboard()->originalOffset().z, -0.35f);
    low->updateModelPrimitive();
    ASSERT_TRUE(low->modelPrimitive());
    EXPECT_EQ(xyz(low->modelPrimitive()->position()), (std::vector<float>{-0.56f, 0.01f, 6}));

    // While wall items are being placed the wall model is hidden.
    screen_->placingWall = true;
    low->updateModelPrimitive();
    EXPECT_TRUE(low->modelPrimitive()->hidden());
}

TEST_F(GroundAndWallDriveStarTest, AWallFromTheServersDataGetsItsModelOnItsFirstRefresh) {
    // Not a wall tile: a cell whose item carries the data's wall flag, never on the cursor.
    Ref<TestItem> wall = addItem(90, 120, 120);
    wall->setFlags(0x200000);
    Mutable<Dictionary> view = Dictionary::mutableDictionary();
    view->setObject(Value(Ref<Array>(Array::with({Value("stone.q7i")}))), Value("textures"));
    wall->setItemView(view);
    Ref<GroundAndWallDriveStar> star = starAt(3, 0, 90);
    star->refresh();
    ASSERT_TRUE(star->modelPrimitive());
    EXPECT_EQ(models_->modelFiles, std::vector<std::string>{"wallx.obj"});
    EXPECT_EQ(xyz(star->modelPrimitive()->position()), (std::vector<float>{3, 0, -0.56f}));
    EXPECT_FALSE(star->modelPrimitive()->hidden());
    EXPECT_EQ(star->itemOrientation(), 0);
    // Refreshing again keeps the model.
    star->refresh();
    EXPECT_EQ(models_->modelFiles.size(), 1u);
}

}  // namespace
