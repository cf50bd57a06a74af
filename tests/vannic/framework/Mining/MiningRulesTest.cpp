// The mine's arithmetic apart from its views: squares under points, hints, repair prices,
// the tunnel record's look-ups and the set-up page's collection bar.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Mining/MiningGrid.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/Mining/MiningSetupViewController.h"

namespace {

const MiningGrid kTabletGrid{makeRect(100, 120, 750, 500), 10, 5};

TEST(MiningGridTest, PointsFindTheirSquareAndSquaresTheirCentre) {
    EXPECT_EQ(kTabletGrid.indexFromPoint({180, 370}), 21);
    const Point centre = kTabletGrid.viewPointFromIndex(21);
    EXPECT_DOUBLE_EQ(centre.x, 112.5);
    EXPECT_DOUBLE_EQ(centre.y, 250);
    EXPECT_EQ(kTabletGrid.gamePointFromIndex(21), (Point{1, 2}));
    EXPECT_EQ(kTabletGrid.indexFromPoint({100, 120}), 0);
    EXPECT_EQ(kTabletGrid.indexFromPoint({849.9, 619.9}), 49);
    for (Point outside : {Point{99.9, 300}, Point{850, 300}, Point{400, 620}, Point{400, 119}})
        EXPECT_EQ(kTabletGrid.indexFromPoint(outside), MiningGrid::kNoSquare) << outside.x << "," << outside.y;
    const MiningGrid empty{makeRect(0, 0, 100, 100), 0, 0};
    EXPECT_EQ(empty.indexFromPoint({10, 10}), MiningGrid::kNoSquare) << "a grid without squares has none to hit";
    const MiningGrid huge{makeRect(0, 0, 100, 100), 2147483647, 2147483647};
    EXPECT_EQ(huge.indexFromPoint({99, 99}), MiningGrid::kNoSquare) << "a square past 32 bits cannot be numbered";
}

TEST(MiningGridTest, HintsCountKingStepsAndPreferTheHorizontal) {
    struct Case {
        Point square, prize;
        int32_t distance;
        const char* direction;
    } cases[] = {
        {{4, 4}, {2, 2}, 2, "left"},   // two left, two up: a tie goes horizontal
        {{4, 4}, {4, 4}, 0, "left"},   // the prize square itself
        {{4, 4}, {5, 3}, 1, "right"},  // a diagonal neighbour
        {{4, 4}, {3, 1}, 3, "up"},
        {{4, 0}, {5, 4}, 4, "down"},
        {{0, 0}, {9, 1}, 9, "right"},
    };
    for (const Case& c : cases) {
        const PrizeHint hint = prizeHint(c.square, c.prize);
        EXPECT_EQ(hint.distance, c.distance) << c.prize.x << "," << c.prize.y;
        EXPECT_EQ(hint.direction, c.direction) << c.prize.x << "," << c.prize.y;
    }
}

TEST(MiningGridTest, RepairsCostTheShareOfMovesSpentRoundedUp) {
    EXPECT_EQ(proratedRepairCost(30, 10, 7), 9);
    EXPECT_EQ(proratedRepairCost(30, 10, 0), 30);
    EXPECT_EQ(proratedRepairCost(30, 10, 10), 0);
    EXPECT_EQ(proratedRepairCost(10, 3, 2), 4);  // 3.33 up to 4
    EXPECT_EQ(proratedRepairCost(30, 0, 0), 30) << "no moves to share by: no division by zero";
    EXPECT_EQ(proratedRepairCost(2147483647, 1, -2147483647), 2147483647) << "a price past 32 bits stops at the largest";
}

Ref<Dictionary> entry(const char* key, const char* value) { return Dictionary::with({{key, value}}); }

TEST(MiningResourceTest, AnimationsAndHintsAreChosenByTheirNumericKeys) {
    Ref<MiningResource> tunnel = make<MiningResource>();
    tunnel->setAnimations(Dictionary::with({{"10", Value(entry("prefix", "dig_b"))},
                                            {"3", Value(entry("prefix", "dig_a"))},
                                            {"100000", Value(entry("prefix", "never"))}}));
    auto animation = [&](int32_t movesLeft) {
        Ref<Dictionary> found = tunnel->animationForMovesLeft(movesLeft);
        return found ? found->stringForKey("prefix").str() : std::string("none");
    };
    EXPECT_EQ(animation(5), "dig_b");
    EXPECT_EQ(animation(2), "dig_a");
    EXPECT_EQ(animation(3), "dig_a");
    EXPECT_EQ(animation(11), "none");

    tunnel->setProximityMessages(Dictionary::with({{"0", Value(entry("text", "here"))},
                                                   {"2", Value(entry("text", "warm"))},
                                                   {"5", Value(entry("text", "cold"))}}));
    auto hint = [&](int32_t distance) {
        Ref<Dictionary> found = tunnel->proximityMessageForDistance(distance);
        return found ? found->stringForKey("text").str() : std::string("none");
    };
    EXPECT_EQ(hint(3), "warm");
    EXPECT_EQ(hint(1), "here");
    EXPECT_EQ(hint(9), "cold");
    EXPECT_EQ(hint(-1), "none");
    // A key that is no number counts as 0.
    tunnel->setProximityMessages(Dictionary::with({{"near", Value(entry("text", "near"))}}));
    EXPECT_EQ(hint(0), "near");
}

TEST(MiningResourceTest, PricesPackagesAndPlayabilityReadSafely) {
    Ref<MiningResource> tunnel = make<MiningResource>();
    tunnel->setBuyToolGemSchedule(Dictionary::with({{"1", 30}}));
    EXPECT_EQ(tunnel->repairFullPrice(1), 30);
    EXPECT_EQ(tunnel->repairFullPrice(2), 0) << "no price for the second repair";
    tunnel->setEntryPackages(Array::with({"3201", 3202}));
    EXPECT_EQ(tunnel->entryPackageAt(0), 3201);
    EXPECT_EQ(tunnel->entryPackageAt(1), 3202);
    EXPECT_EQ(tunnel->entryPackageAt(2), 0);
    EXPECT_EQ(tunnel->entryPackageAt(-1), 0);
    for (auto [width, height, moves, playable] : {std::tuple{10, 5, 10, true}, {0, 5, 10, false}, {10, -1, 10, false}, {10, 5, 0, false}, {50000, 40000, 10, false}}) {
        tunnel->setGridWidth(width);
        tunnel->setGridHeight(height);
        tunnel->setMovesPerItem(moves);
        EXPECT_EQ(tunnel->isPlayable(), playable) << width << "x" << height << " " << moves;
    }
}

TEST(MiningResourceTest, ATunnelRecordComesFromJsonByItsType) {
    registerMiningResourceClass();
    const Value parsed = JsonParser::parseWithString(
        R"({"type": "MiningResource", "gridWidth": 10, "gridHeight": 5, "movesPerItem": 10, "toolItemId": 3100,
            "lootIds": [501, 502], "buyToolGemSchedule": {"1": 30}, "unknownKey": 4})");
    auto* tunnel = parsed.ptr<MiningResource>();
    ASSERT_TRUE(tunnel);
    EXPECT_EQ(tunnel->squareCount(), 50);
    EXPECT_EQ(tunnel->toolItemId(), 3100);
    EXPECT_EQ(tunnel->lootIds()->count(), 2u);
    EXPECT_EQ(tunnel->repairFullPrice(1), 30);
}

TEST(MiningCollectionFiguresTest, TheBarFollowsTheSmallerOfNeedAndLimit) {
    struct Case {
        int64_t held, limit;
        int32_t needed;
        double fraction;
        bool atLimit;
    } cases[] = {
        {4, 5, 10, 0.8, false},
        {0, 0, 10, 1.0, true},   // a limit of 0: full bar, expand now
        {9, 5, 10, 1.0, true},   // more than the target never overfills
        {3, 20, 0, 1.0, false},  // nothing needed
        {3, 20, 6, 0.5, false},
    };
    for (const Case& c : cases) {
        const MiningCollectionFigures figures{c.held, c.limit, c.needed};
        EXPECT_DOUBLE_EQ(figures.fraction(), c.fraction) << c.held << "/" << c.limit << " of " << c.needed;
        EXPECT_EQ(figures.atLimit(), c.atLimit) << c.held << "/" << c.limit;
    }
}

}  // namespace
