// The two rectangle packers: the coarse grid and the growing tree.
#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "vannic/framework/Scene/GridPartition.h"
#include "vannic/framework/Scene/RectPartition.h"

namespace {

std::array<double, 4> rect(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

TEST(GridPartitionTest, FirstFreeBlockScansColumnsFromTheLeft) {
    GridPartition grid(64, 64, 8);
    Rect found;
    ASSERT_TRUE(grid.emptyRectWithW(16, 16, &found));
    EXPECT_EQ(rect(found), (std::array<double, 4>{0, 0, 16, 16}));
    grid.fillRect(true, makeRect(0, 0, 16, 64));
    ASSERT_TRUE(grid.emptyRectWithW(16, 16, &found));
    EXPECT_EQ(rect(found), (std::array<double, 4>{16, 0, 16, 16}));
    EXPECT_FLOAT_EQ(grid.freeSpace(), 75);
    EXPECT_EQ(grid.filledWidth(), 16);
    EXPECT_EQ(grid.filledHeight(), 64);

    // Within one column the scan goes down first.
    grid.fillRect(true, makeRect(16, 0, 8, 8));
    ASSERT_TRUE(grid.emptyRectWithW(8, 8, &found));
    EXPECT_EQ(rect(found), (std::array<double, 4>{16, 8, 8, 8}));
    // Less than a cell still takes a free cell.
    ASSERT_TRUE(grid.emptyRectWithW(3, 3, &found));
    EXPECT_EQ(rect(found), (std::array<double, 4>{16, 8, 3, 3}));
    EXPECT_FALSE(grid.emptyRectWithW(72, 8, &found));
}

TEST(GridPartitionTest, FillsOnlyRectanglesInsideTheGridAndCountsOnlyChangedCells) {
    struct Case {
        const char* name;
        Rect rect;
        int freeAfter;
    };
    const Case cases[] = {
        {"ends at the right edge", makeRect(48, 0, 16, 8), 62},
        {"ends at the bottom edge", makeRect(0, 56, 8, 8), 63},
        {"ends beyond the right edge", makeRect(56, 0, 16, 8), 64},
        {"starts left of the grid", makeRect(-8, 0, 16, 8), 64},
        {"covers no cell", makeRect(0, 0, 7, 7), 64},
    };
    for (const Case& c : cases) {
        GridPartition grid(64, 64, 8);
        grid.fillRect(true, c.rect);
        EXPECT_EQ(grid.freeSpaces(), c.freeAfter) << c.name;
    }
    GridPartition grid(64, 64, 8);
    grid.fillRect(true, makeRect(0, 0, 16, 16));
    grid.fillRect(true, makeRect(0, 0, 16, 16));
    EXPECT_EQ(grid.freeSpaces(), 60);
    grid.fillRect(false, makeRect(0, 0, 64, 64));
    grid.fillRect(false, makeRect(0, 0, 64, 64));
    EXPECT_EQ(grid.freeSpaces(), 64);
    EXPECT_EQ(grid.filledWidth(), 64);  // clearing moves the edges out too
}

TEST(GridPartitionTest, NonPositiveDivisorPlacesNothing) {
    for (int divisor : {0, -8}) {
        GridPartition grid(64, 64, divisor);
        grid.fillRect(true, makeRect(0, 0, 16, 16));
        Rect found;
        EXPECT_FALSE(grid.emptyRectWithW(8, 8, &found));
        EXPECT_EQ(grid.freeSpace(), 0);
    }
}

Ref<Q7i> image(int width, int height) { return Q7i::initWithWidth(width, height, 2, 32); }

TEST(RectPartitionTest, StartsAtPowersOfTwoAndDoublesInWidthWhenFull) {
    RectPartition packer(100, 60, 4096);
    EXPECT_EQ(packer.entireRectWidth(), 128);
    EXPECT_EQ(packer.entireRectHeight(), 64);
    Ref<Q7i> full = image(128, 64), small = image(10, 10);
    EmptyRectNode* node = packer.findPlaceForWidth(128, 64);
    ASSERT_EQ(node, packer.rectTree());
    ASSERT_TRUE(packer.insertImage(full.get(), node));
    EXPECT_EQ(packer.freeSpace(), 0);
    EXPECT_FALSE(packer.insertImage(small.get(), node));

    node = packer.findPlaceForWidth(10, 10);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(packer.entireRectWidth(), 256);
    EXPECT_EQ(node->x, 128);
    EXPECT_EQ(node->y, 0);
    ASSERT_TRUE(packer.insertImage(small.get(), node));
    EXPECT_FLOAT_EQ(packer.freeSpace(), 100.0f * (128 * 64 - 100) / (256 * 64));
}

TEST(RectPartitionTest, PlacingSplitsIntoRightAndDownNodes) {
    RectPartition packer(128, 64, 4096);
    Ref<Q7i> piece = image(30, 20);
    EmptyRectNode* root = packer.rectTree();
    ASSERT_TRUE(packer.insertImage(piece.get(), root));
    ASSERT_TRUE(root->right && root->down);
    EXPECT_EQ((std::array<int, 4>{root->right->x, root->right->y, root->right->width, root->right->height}),
              (std::array<int, 4>{30, 0, 98, 64}));
    EXPECT_EQ((std::array<int, 4>{root->down->x, root->down->y, root->down->width, root->down->height}),
              (std::array<int, 4>{0, 20, 30, 44}));
    // Below first: a 30-wide request lands under the image.
    EXPECT_EQ(packer.findPlaceForWidth(30, 10), root->down.get());
    EXPECT_EQ(packer.findPlaceForWidth(40, 10), root->right.get());
}

TEST(RectPartitionTest, NoPlaceForTallImagesOrBeyondTheLargestTexture) {
    RectPartition packer(128, 64, 256);
    EXPECT_EQ(packer.findPlaceForWidth(10, 100), nullptr);
    EXPECT_EQ(packer.entireRectWidth(), 128);
    Ref<Q7i> wide = image(200, 10);
    EmptyRectNode* node = packer.findPlaceForWidth(200, 10);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(packer.insertImage(wide.get(), node));
    EXPECT_EQ(packer.findPlaceForWidth(100, 64), nullptr);
    EXPECT_EQ(packer.entireRectWidth(), 256);
}

}  // namespace
