// The land built from the board: cars, foliage, edging and doors, on boards of a few sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/BoardObjects/LandDriveStar.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

namespace {

// One decoration: picture, grid place (tenths), layer.
using Decor = std::tuple<std::string, int, int, int>;

int tenths(float v) { return static_cast<int>(std::lround(v * 10)); }

class LandDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(models_);
    }
    void useBoard(int32_t width, int32_t height) {
        board_ = makeBoard<BoardBase>(0, 0, width, height);
        context().setBoard(board_);
    }
    Ref<LandDriveStar> build() {
        land_ = make<Land>();
        land_->setDriveStarName("LandDriveStar");
        Ref<LandDriveStar> star = cast<LandDriveStar>(land_->driveStarInstanceForThisModel());
        EXPECT_TRUE(star);
        return star;
    }
    static std::vector<Decor> billboards(LandDriveStar& star, const std::string& prefix = "") {
        std::vector<Decor> out;
        for (const Ref<Primitive>& p : star.decorPrimitives()) {
            auto* b = dynamic_cast<BillboardPrimitive*>(p.get());
            if (!b) continue;
            const std::string t = texture(b);
            if (t.rfind(prefix, 0) == 0) out.emplace_back(t, tenths(b->localPosition().x), tenths(b->localPosition().z), b->layer());
        }
        return out;
    }
    static bool has(const std::vector<Decor>& decor, const std::string& t, int x, int z) {
        for (const Decor& d : decor)
            if (std::get<0>(d) == t && std::get<1>(d) == x * 10 && std::get<2>(d) == z * 10) return true;
        return false;
    }
    void placeDoor(int32_t x, int32_t z, int32_t width, int32_t height) {
        Ref<TestItem> door = make<TestItem>();
        door->kinds = TestItem::Door;
        door->setId(900 + width * 10 + height);
        door->setWidth(width * 120);
        door->setHeight(height * 120);
        context().items()->setObject(Value(door), Value(std::to_string(door->id())));
        place(x * 120, z * 120, door->id());
    }

    Ref<ModelVisuals> models_ = make<ModelVisuals>();
    Ref<Land> land_;
};

TEST_F(LandDriveStarTest, CarsStandOnTwoLinesOutsideTheBoardWithHashedPictures) {
    // Angles from the running hash, worked out apart in 32-bit two's complement.
    const std::vector<Decor> expected{
        {"cars3.q7i", -40, -40, 2}, {"cars1.q7i", -40, 10, 2}, {"cars2.q7i", -40, 60, 2}, {"cars3.q7i", -40, 110, 2},
        {"cars4.q7i", -40, 160, 2}, {"cars2.q7i", -40, 210, 2}, {"cars1.q7i", -40, 260, 2}, {"cars2.q7i", 0, -40, 2},
        {"cars3.q7i", 40, -40, 2},  {"cars2.q7i", 80, -40, 2},  {"cars3.q7i", 120, -40, 2}, {"cars2.q7i", 160, -40, 2},
        {"cars3.q7i", 200, -40, 2}, {"cars2.q7i", 240, -40, 2}, {"cars3.q7i", 280, -40, 2},
    };
    Ref<LandDriveStar> first = build();
    EXPECT_EQ(billboards(*first, "cars"), expected);
    for (const Ref<Primitive>& p : first->decorPrimitives())
        if (auto* car = dynamic_cast<BillboardPrimitive*>(p.get()); car && texture(car).rfind("cars", 0) == 0) {
            EXPECT_FLOAT_EQ(car->width(), 3);
            EXPECT_FLOAT_EQ(car->height(), 2.9f);
            EXPECT_FLOAT_EQ(car->originalOffset().x, -0.57f);
        }
    // A second build, and a rebuild of the first, place the same land.
    Ref<LandDriveStar> second = build();
    EXPECT_EQ(billboards(*second), billboards(*first));
    const std::vector<Decor> before = billboards(*first);
    first->refresh();
    EXPECT_EQ(billboards(*first), before);
}

TEST_F(LandDriveStarTest, FoliageFillsTheGridOutsideTheAllowedBoard) {
    const std::vector<Decor> expected{
        {"shrub2.q7i", 11, 131, 100}, {"tree1.q7i", 12, 192, 100},  {"tree3.q7i", 13, 253, 100}, {"tree1.q7i", 76, 256, 100},
        {"shrub2.q7i", 135, 15, 100}, {"tree1.q7i", 128, 68, 100},  {"tree3.q7i", 129, 129, 100}, {"tree1.q7i", 130, 190, 100},
        {"tree3.q7i", 197, 77, 100},  {"rock.q7i", 194, 134, 100},  {"rock2.q7i", 195, 195, 100}, {"rock.q7i", 196, 256, 100},
        {"tree3.q7i", 251, 11, 100},  {"shrub.q7i", 254, 194, 100}, {"shrub2.q7i", 253, 253, 100},
    };
    std::vector<Decor> foliage;
    for (const Decor& d : billboards(*build()))
        if (std::get<3>(d) == 100) foliage.push_back(d);
    EXPECT_EQ(foliage, expected);
}

TEST_F(LandDriveStarTest, AnExpansionUnderWayHoldsFoliageBack) {
    addExpansion(5, 1200, 0, 1200, 1200);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + 1000));
    std::vector<Decor> foliage;
    for (const Decor& d : billboards(*build()))
        if (std::get<3>(d) == 100) foliage.push_back(d);
    // (13, 1), (13, 7) and (19, 7) lie in the expansion's block.
    EXPECT_EQ(foliage.size(), 12u);
    for (const Decor& d : foliage) EXPECT_FALSE(std::get<2>(d) < 100 && std::get<1>(d) > 120 && std::get<1>(d) < 230) << std::get<0>(d);
}

TEST_F(LandDriveStarTest, EdgingFollowsTheBoardsSize) {
    struct Case {
        int32_t width, height;
        size_t nearFence, sideFence, farBricks, sideBricks;
    };
    const std::vector<Case> cases{
        {1200, 1200, 10, 5 + 1, 10, 10},  // z = 9 beyond the near five
        {1200, 960, 10, 5, 10, 8},
        {100, 960, 0, 5, 0, 8},
        {2400, 1440, 20, 5 + 3, 20, 12},
    };
    for (const Case& c : cases) {
        useBoard(c.width, c.height);
        const std::vector<Decor> decor = billboards(*build());
        auto count = [&](const std::string& t) {
            size_t n = 0;
            for (const Decor& d : decor) n += std::get<0>(d) == t;
            return n;
        };
        EXPECT_EQ(count("fence2.q7i"), c.nearFence) << c.width << "x" << c.height;
        EXPECT_EQ(count("fence.q7i"), c.sideFence) << c.width << "x" << c.height;
        EXPECT_EQ(count("bricks.q7i"), c.farBricks) << c.width << "x" << c.height;
        EXPECT_EQ(count("brick2.q7i"), c.sideBricks) << c.width << "x" << c.height;
        EXPECT_EQ(count("orlenby-gate-vector.q7i"), 1u) << c.width << "x" << c.height;
    }
}

TEST_F(LandDriveStarTest, ADoorLeavesAGapOnlyOnTheEdgeItRunsAlong) {
    placeDoor(3, 0, 2, 1);  // wide, on the near edge along x
    placeDoor(0, 2, 2, 1);  // wide, on the edge along z: no gap
    placeDoor(0, 9, 1, 1);  // square, on the edge along z: no gap
    placeDoor(5, 9, 2, 1);  // wide, at the far edge along x
    placeDoor(9, 6, 1, 2);  // tall, at the far edge along z
    const std::vector<Decor> decor = billboards(*build());
    EXPECT_FALSE(has(decor, "fence2.q7i", 3, 0));
    EXPECT_FALSE(has(decor, "fence2.q7i", 4, 0));
    EXPECT_TRUE(has(decor, "fence2.q7i", 5, 0));
    EXPECT_TRUE(has(decor, "fence.q7i", 0, 2));
    EXPECT_TRUE(has(decor, "fence.q7i", 0, 3));
    EXPECT_TRUE(has(decor, "fence.q7i", 0, 9));
    EXPECT_FALSE(has(decor, "bricks.q7i", 6, 11));
    EXPECT_FALSE(has(decor, "bricks.q7i", 7, 11));
    EXPECT_TRUE(has(decor, "bricks.q7i", 8, 11));
    EXPECT_FALSE(has(decor, "brick2.q7i", 11, 7));
    EXPECT_FALSE(has(decor, "brick2.q7i", 11, 8));
    EXPECT_TRUE(has(decor, "brick2.q7i", 11, 9));
}

TEST_F(LandDriveStarTest, ACompletedExpansionIsEdgedWhereItMeetsTheOutside) {
    addExpansion(5, 1200, 0, 480, 240);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, 0));
    const std::vector<Decor> decor = billboards(*build());
    // Its far side z = 2 and its outer side x = 14; the sides it shares with the board stay open.
    for (int n = 11; n <= 14; ++n) {
        EXPECT_TRUE(has(decor, "bricks.q7i", n, 3)) << n;
        EXPECT_TRUE(has(decor, "fence2.q7i", n, 1)) << n;
    }
    EXPECT_TRUE(has(decor, "brick2.q7i", 15, 1));
    EXPECT_TRUE(has(decor, "brick2.q7i", 15, 2));
    EXPECT_FALSE(has(decor, "fence.q7i", 11, 1)) << "the side on the board's own far edge";
    // The board's far wall no longer runs where the expansion joins it.
    EXPECT_FALSE(has(decor, "brick2.q7i", 11, 1));
    EXPECT_TRUE(has(decor, "brick2.q7i", 11, 3));
}

TEST_F(LandDriveStarTest, UnknownAnglesAndIndicesKeepABillboardWithoutPicture) {
    Ref<LandDriveStar> star = build();
    const size_t before = star->decorPrimitives().size();
    star->addCarDecoration({1, 5, 2}, 4);
    star->addFoliageDecoration({3, 0, 4}, 6);
    ASSERT_EQ(star->decorPrimitives().size(), before + 2);
    auto* car = dynamic_cast<BillboardPrimitive*>(star->decorPrimitives()[before].get());
    auto* foliage = dynamic_cast<BillboardPrimitive*>(star->decorPrimitives()[before + 1].get());
    EXPECT_TRUE(car->currentTexture().isNil());
    EXPECT_EQ(car->localPosition().y, 0) << "the point's height is not used";
    EXPECT_TRUE(foliage->currentTexture().isNil());
}

TEST_F(LandDriveStarTest, GroundModelsAndAGrassFieldRemadeWhenTheAllowedBoardGrows) {
    Ref<LandDriveStar> star = build();
    size_t sidewalks = 0, grass = 0;
    for (const Ref<Primitive>& p : star->decorPrimitives())
        if (auto* m = dynamic_cast<ModelPrimitive*>(p.get())) (m->textureName() == "ZooSideWalk.q7i" ? sidewalks : grass)++;
    EXPECT_EQ(sidewalks, 2u);
    EXPECT_EQ(grass, 3u);
    ModelPrimitive* field = star->grassPrimitive();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->textureName(), "grass.q7i");
    EXPECT_FLOAT_EQ(field->position().x, 39.5f);
    EXPECT_EQ(star->grassPrimitive(), field) << "same allowed size, same field";
    useBoard(2400, 1200);
    EXPECT_NE(star->grassPrimitive(), field);
    EXPECT_EQ(star->currentWidth(), 20);
}

}  // namespace
