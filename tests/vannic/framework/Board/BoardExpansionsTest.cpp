#include <gtest/gtest.h>

#include <limits>

#include "tests/vannic/framework/Board/BoardActionsFixture.h"
#include "base/platform/device/RectOperations.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

namespace {

// A block of 360 x 240 at the board's right edge, bought for 100 coins or 9 favor and two
// permits, built in an hour, finished early for 10 favor.
class ExpansionActionsTest : public BoardActionsTest {
protected:
    static constexpr int32_t kPermit = 700;

    void SetUp() override {
        BoardActionsTest::SetUp();
        config().setC_USE_BLOCK_EXPANSION(true);
        config().setC_BLOCK_EXPANSION_USE_BOUNDING_BOX(true);
        constants_->setExpansionPermitId(kPermit);
        addItem(kPermit);
        block_ = addExpansion(5, 1200, 0, 360, 240);
        block_->setCost(100);
        block_->setFavorCost(9);
        block_->setNumPermits(2);
        block_->setMaturity(3600);
        block_->setFertilizeCost(10);
        addItem(150, 240, 120);
        addItem(151, 120, 120);
        addItem(152, 120, 120)->setMinLevel(1000);
        player_->setCash(1000, true);
    }

    int64_t permits() { return manager().numberOfItemsInStorage(kPermit); }

    Ref<Expansion> block_;
};

TEST_F(ExpansionActionsTest, PermitsAreNeededAndTaken) {
    store(kPermit, 1);
    EXPECT_FALSE(manager().addExpansion(5, false)) << "two permits needed, one stored";
    EXPECT_TRUE(records().empty());

    store(kPermit, 3);
    Ref<UserExpansion> bought = manager().addExpansion(5, false);
    ASSERT_TRUE(bought);
    EXPECT_EQ(records(), Strings{"57,1400000000,ae,5,0,1"});
    EXPECT_EQ(permits(), 1);
    EXPECT_EQ(player_->cash(), 900);
    EXPECT_EQ(player_->totalSpentCash(), 100);
    EXPECT_EQ(bought->matureTime(), kClock + 3600);
    EXPECT_EQ(board_->incompleteUserExpansion(), bought);
    EXPECT_FALSE(manager().canAddExpansion(5, false)) << "bought";
}

TEST_F(ExpansionActionsTest, CoinsNeedTheGroupFavorDoesNot) {
    store(kPermit, 2);
    block_->setGroupSize(3);
    player_->setGroupSize(2);
    player_->setFavorAmount(9, true);
    EXPECT_FALSE(manager().canAffordExpansion(5, false));
    EXPECT_TRUE(manager().canAffordExpansion(5, true));
    ASSERT_TRUE(manager().addExpansion(5, true));
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->cash(), 1000);
    EXPECT_EQ(services_->reports, (Strings{"achievement 60", "expandBlock 5"}));
}

TEST_F(ExpansionActionsTest, AnUnlockedBlockIsFreeAndStillRewardsAndPlaces) {
    block_->unlock();
    player_->setCash(0, true);
    Ref<Array> placements = Array::with({Value(Array::with({0, 0, 150})),      // placed
                                         Value(Array::with({240, 0, 150})),    // sticks out
                                         Value(Array::with({0, 0, 151})),      // inside the first
                                         Value(Array::with({120, 120, 150}))});  // overlaps nothing, placed
    block_->setReward(Dictionary::with({{"cash", 50},
                                        {"favor", 3},
                                        {"aspirationalObject", Array::with({120, 0, 150})},  // overlaps, placed first
                                        {"aspirationalObjects", placements},
                                        {"foliage", Array::with({Value(Array::with({0, 120, 152}))})}}));
    ASSERT_TRUE(manager().addExpansion(5, false));
    EXPECT_EQ(player_->cash(), 50) << "free; the reward's coins";
    EXPECT_EQ(player_->favorAmount(), 3);
    EXPECT_EQ(permits(), 0);
    ASSERT_EQ(board_->cells().size(), 4u);
    const int32_t expected[][3] = {{1320, 0, 150}, {1200, 0, 150}, {1320, 120, 150}, {1200, 120, 152}};
    for (size_t i = 0; i < 4; ++i) {
        const Ref<CellBase>& cell = board_->cells()[i];
        EXPECT_EQ(cell->x(), expected[i][0]);
        EXPECT_EQ(cell->z(), expected[i][1]);
        EXPECT_EQ(cell->itemId(), expected[i][2]);
        EXPECT_TRUE(cell->isBoardAsset());
        EXPECT_EQ(cell->expansionId(), 5);
    }
    EXPECT_EQ(board_->cells()[0]->startTime(), kClock + 3600) << "built with the block";
    EXPECT_TRUE(board_->cells()[3]->isLocked());
    EXPECT_EQ(board_->cells()[3]->startTime(), 0);
}

TEST_F(ExpansionActionsTest, ARewardOfFavorBeyondTheLimitSaturates) {
    block_->unlock();
    player_->setFavorAmount(4077, true);
    block_->setReward(Dictionary::with({{"favor", std::numeric_limits<int64_t>::max()}}));
    ASSERT_TRUE(manager().addExpansion(5, false));
    EXPECT_EQ(player_->favorAmount(), std::numeric_limits<int64_t>::max());
}

TEST_F(ExpansionActionsTest, OnlyOneExpansionIsUnderWay) {
    store(kPermit, 4);
    addExpansion(6, 0, 1200, 240, 240);
    ASSERT_TRUE(manager().addExpansion(5, false));
    EXPECT_FALSE(manager().addExpansion(6, false));
    addItem(6)->setCost(1);
    EXPECT_FALSE(manager().canAddTimingExpansion(6));
}

TEST_F(ExpansionActionsTest, FinishingEarlyCostsTheShareOfTimeLeftRoundedUp) {
    store(kPermit, 2);
    ASSERT_TRUE(manager().addExpansion(5, false));
    struct Case {
        int32_t left;
        int64_t cost;
    } cases[] = {{3600, 10}, {1800, 5}, {1, 1}};
    for (const Case& c : cases) {
        setNow(kClock + 3600 - c.left);
        EXPECT_EQ(manager().fertilizeBlockExpansionCost(5), c.cost) << c.left << " s left";
    }
    player_->setFavorAmount(5, true);
    setNow(kClock + 1800);
    clearGrants();
    services_->reports.clear();
    ASSERT_TRUE(manager().fertilizeExpansion(5));
    EXPECT_EQ(records().back(), "58,1400001800,fe,5,5");
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_TRUE(board_->userExpansion(5)->isComplete());
    EXPECT_FALSE(manager().canFertilizeExpansion(5));
    EXPECT_EQ(services_->reports, (Strings{"achievement 70", "achievement 60", "fertilizeItem nil"}));
}

TEST_F(ExpansionActionsTest, ATimedExpansionNeedsBothPricesAndPaysFavorOnly) {
    config().setC_USE_BLOCK_EXPANSION(false);
    config().setC_USE_TIMING_EXPANSION(true);
    Ref<TestItem> timed = addItem(77);
    timed->setCost(300);
    timed->setFavorCost(4);
    timed->setBuildMaturity(600);
    player_->setFavorAmount(4, true);
    player_->setCash(299, true);
    EXPECT_FALSE(manager().addTimingExpansion(77));
    player_->setCash(300, true);
    Ref<UserExpansion> added = manager().addTimingExpansion(77);
    ASSERT_TRUE(added);
    EXPECT_EQ(records().back(), "58,1400000000,ate,77");
    EXPECT_EQ(added->matureTime(), kClock + 600);
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->cash(), 300);
}

TEST_F(ExpansionActionsTest, ALevelTooLowShowsTheLocalisedTextWithItsOneNumber) {
    block_->setMinLevel(12);
    Ref<OnBoardBlockExpansion> model = make<OnBoardBlockExpansion>(5);
    EXPECT_TRUE(model->expand()) << "the tap is taken";
    ASSERT_EQ(services_->screens.size(), 1u);
    EXPECT_EQ(services_->screens[0].rfind("failure ", 0), 0u);

    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {{"Reach level %d first", "Reach level 12 first"},
                 {"%@ needs level %ld, %s", "%@ needs level 12, %s"},
                 {"%d%% and %d", "12% and %d"},
                 {"trailing %", "trailing %"}};
    for (const Case& c : cases) EXPECT_EQ(board_detail::formatWithOneInteger(c.format, 12).str(), c.shown) << c.format;
}

TEST_F(ExpansionActionsTest, TheBlockModelChoosesItsDialogAndItsTapArea) {
    board_->refreshOnBoardExpansions();
    Ref<OnBoardBlockExpansion> model = board_->onBoardExpansions()->objectForKey("5").as<OnBoardBlockExpansion>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->shouldShowArrow());
    EXPECT_FALSE(model->shouldShowConstruction());

    // The block covers grid (10, 0) to (13, 2): lower edges inside, upper edges outside.
    struct Tap {
        Vertex world;
        bool inside;
    } taps[] = {{{10, 0, 0}, true}, {{12.9f, 0, 1.9f}, true}, {{13, 0, 1}, false}, {{11, 0, 2}, false}, {{9.9f, 0, 1}, false}};
    for (const Tap& t : taps) {
        services_->worldPoint = t.world;
        EXPECT_EQ(model->touchIntersectsWithExpansion(Point{0, 0}), t.inside) << t.world.x << "," << t.world.z;
    }
    services_->worldPoint = Vertex{11, 0, 1};
    EXPECT_TRUE(manager().expandIfNeeded(Point{0, 0}));
    EXPECT_EQ(services_->screens, Strings{"permitExpansion 5"});

    block_->setNumPermits(0);
    EXPECT_TRUE(manager().expandIfNeeded(Point{0, 0}));
    EXPECT_EQ(services_->screens.back(), "blockExpansion 5");

    services_->arrowsShown = false;
    EXPECT_FALSE(manager().expandIfNeeded(Point{0, 0})) << "no arrows while editing";
}

TEST_F(ExpansionActionsTest, AnExpansionUnderWayOffersItsFinishing) {
    store(kPermit, 2);
    ASSERT_TRUE(manager().addExpansion(5, false));
    Ref<OnBoardBlockExpansion> model = board_->onBoardExpansions()->objectForKey("5").as<OnBoardBlockExpansion>();
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->shouldShowArrow());
    EXPECT_TRUE(model->shouldShowConstruction());
    services_->worldPoint = Vertex{11, 0, 1};
    EXPECT_TRUE(manager().expandIfNeeded(Point{0, 0}));
    EXPECT_EQ(services_->screens, Strings{"finishExpansion 5"});
}

TEST_F(ExpansionActionsTest, ALockedByQuestBlockThatIsUnlockedIsBoughtWithoutADialog) {
    block_->setFlags(0x8);
    block_->unlock();
    Ref<OnBoardBlockExpansion> model = make<OnBoardBlockExpansion>(5);
    EXPECT_TRUE(model->expand());
    EXPECT_EQ(services_->screens, Strings{"addExpansion 5"});
    EXPECT_FALSE(make<OnBoardBlockExpansion>(99)->expand()) << "an unknown block";
}

TEST_F(ExpansionActionsTest, TheRewardMarkerCoversTheBlockInWholeGridUnits) {
    EXPECT_TRUE(rectEqualToRect(make<BlockExpansionReward>(5)->rewardRect(), makeRect(10, 0, 3, 2)));
    EXPECT_TRUE(rectEqualToRect(make<BlockExpansionReward>(99)->rewardRect(), Rect{}));
}

using ItemExpansionTest = BoardActionsTest;

TEST_F(ItemExpansionTest, TheSmallestOfferThatEnlargesTheBoardIsOffered) {
    auto offer = [this](int32_t id, int32_t width, int32_t height, int32_t cost, int32_t minLevel = 0) {
        Ref<TestItem> item = addItem(id);
        item->setRewardType(1);
        item->setRewardValue(width);
        item->setRewardValue2(height);
        item->setCost(cost);
        item->setMinLevel(minLevel);
    };
    offer(1, 1200, 1200, 10);   // no larger than the board
    EXPECT_FALSE(make<OnBoardExpansion>()->nextExpansion());
    offer(2, 2400, 2400, 10);
    offer(3, 1440, 1440, 10);
    offer(4, 1440, 1440, 20);   // same size, later: replaces 3
    offer(5, 1440, 1440, 0);    // the premium offer
    Ref<Array> next = make<OnBoardExpansion>()->nextExpansion();
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)[0].intValue(), 4);
    EXPECT_EQ((*next)[1].intValue(), 5);
    offer(6, 1440, 1440, 0, 50);  // a premium offer above the player's level hides both
    EXPECT_FALSE(make<OnBoardExpansion>()->nextExpansion());
}

// A billboard the camera ray always hits.
class HitBillboard : public Primitive {
public:
    bool intersectsWithRay(const Line&, Vertex*) override { return true; }
};

class ArrowLand : public ProceduralLand {
public:
    Ref<Array> arrows = Array::mutableArray();
    Ref<Array> expansionArrowPrimitives() override { return arrows; }
};

TEST_F(ItemExpansionTest, ATapOnTheLandFindsTheFirstShownBillboardHit) {
    Ref<ArrowLand> land = make<ArrowLand>();
    EXPECT_FALSE(land->tappedOnExpansionArrows(Point{5, 5})) << "no arrows drawn";
    EXPECT_TRUE(services_->sounds.empty());
    Ref<HitBillboard> hidden = make<HitBillboard>();
    hidden->setHidden(true);
    Ref<HitBillboard> shown = make<HitBillboard>();
    land->arrows->addObject(Value(hidden));
    land->arrows->addObject(Value(shown));
    EXPECT_EQ(land->getBillboardFrom(land->arrows, Point{5, 5}), shown.get());
    EXPECT_TRUE(land->tappedOnExpansionArrows(Point{5, 5}));
    EXPECT_EQ(services_->sounds, Strings{"tappedExpansionArrow"});
    EXPECT_FALSE(land->tappedOnExpansionOverlay(Point{5, 5})) << "no signs drawn";
}

}  // namespace
