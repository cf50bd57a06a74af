#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/Animation/AnimatedLabelAnimation.h"
#include "vannic/framework/Animation/BillboardAnimation.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/BoardObjects/RewardAnimations.h"
#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"

namespace {

// An item the game reports as an energy refill.
class RefillItem : public TestItem {
    DECLARE_CLASS(RefillItem, TestItem)
public:
    bool isEnergyRefill() const override { return true; }
};
DEFINE_CLASS(RefillItem)

class InteractiveRewardDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<InteractiveReward>::reset();
        DriveModel::setCanRenderItemsHook([] { return true; });
        constants_->setRewardEnableFlags(0x1FFF);
        constants_->setCashRewardPileAmount(2000);
        config().setC_REWARD_RECT_MIN_SIZE(1.0f);
        config().setC_REWARD_ANIMATION_DURATION(1.4f);
        config().setC_REWARD_COLLECTION_DURATION(0.3f);
        star().setRandomSource([this] { return random_; });
        star().setRewardTargetWindow(makeRect(0, 0, 100000, 100000));
        player_->setCash(100, true);
    }
    void TearDown() override {
        SingletonSlot<InteractiveReward>::reset();
        DriveModel::setCanRenderItemsHook(nullptr);
        BoardObjectsTest::TearDown();
    }
    InteractiveReward& rewards() { return InteractiveReward::instance(); }
    InteractiveRewardDriveStar& star() { return *rewards().interactiveRewardDriveStar(); }
    const InteractiveRewardDriveStar::Billboards& list(int32_t type) {
        static const InteractiveRewardDriveStar::Billboards none;
        const auto* billboards = star().rewardBillboards(type);
        return billboards ? *billboards : none;
    }
    std::vector<int64_t> values(int32_t type) {
        std::vector<int64_t> out;
        for (const auto& billboard : list(type)) out.push_back(billboard->value());
        return out;
    }
    std::vector<int64_t> quantities(int32_t type) {
        std::vector<int64_t> out;
        for (const auto& billboard : list(type)) out.push_back(billboard->quantity());
        return out;
    }
    // One frame of `dt` seconds; YES when the last billboard went.
    bool frame(double dt = 1.0 / 60) {
        clock_->advance(dt);
        return star().removeCollectedRewards();
    }

    uint32_t random_ = 0;
};

TEST_F(InteractiveRewardDriveStarTest, CashAndExperienceComeInDoublingPilesStartedTogether) {
    struct Case {
        int32_t pileAmount;
        int64_t value;
        std::vector<int64_t> piles;
    };
    const Case cases[] = {
        {2000, 7000, {2000, 4000, 1000}},
        {0, 1500, {1500}},
        {-5, 7000, {7000}},
    };
    for (const Case& c : cases) {
        SingletonSlot<InteractiveReward>::reset();
        constants_->setCashRewardPileAmount(c.pileAmount);
        rewards().addReward(1, c.value, makeRect(0, 0, 1, 1));
        EXPECT_EQ(values(1), c.piles) << c.pileAmount;
    }

    SingletonSlot<InteractiveReward>::reset();
    constants_->setCashRewardPileAmount(2000);
    constants_->setExpRewardPileAmount(10);
    rewards().addReward(1, 7000, makeRect(0, 0, 1, 1));
    rewards().addReward(2, 5, makeRect(0, 0, 1, 1));
    EXPECT_FALSE(list(1)[0]->rewarded()) << "nothing starts before the event is over";
    RunLoop::main().runOnce();
    std::vector<double> delays;
    for (int32_t type : {1, 2})
        for (const auto& billboard : list(type)) delays.push_back(billboard->animation()->delay());
    ASSERT_EQ(delays.size(), 4u);
    for (size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], 0.2 * static_cast<double>(i), 1e-6);
}

TEST_F(InteractiveRewardDriveStarTest, PileCountsAreBoundedAndTotalsKept) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constants_->setCashRewardPileAmount(1);
    rewards().addReward(1, kMax, makeRect(0, 0, 1, 1));
    int64_t total = 0;
    for (int64_t pile : values(1)) total += pile;
    EXPECT_EQ(total, kMax) << "doubling stops at the limit instead of overflowing";
    EXPECT_LE(values(1).size(), 64u);

    addItem(3001)->setInfo(Mutable<Dictionary>(Dictionary::mutableWith({{"pileAmount", 1}})));
    config().setC_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS(true);
    rewards().addReward(32, 3001, makeRect(0, 0, 1, 1), 100000);
    const std::vector<int64_t> piles = quantities(32);
    EXPECT_EQ(piles.size(), 32u);
    int64_t items = 0;
    for (int64_t pile : piles) items += pile;
    EXPECT_EQ(items, 100000);
    EXPECT_EQ(piles.back(), 100000 - 31);
}

TEST_F(InteractiveRewardDriveStarTest, RefillItemsComeOneAtATimeAfterABigFirstPile) {
    Ref<RefillItem> refill = make<RefillItem>();
    refill->setId(4001);
    context().items()->setObject(Value(refill), Value("4001"));
    rewards().addReward(32, 4001, makeRect(0, 0, 1, 1), 10);
    EXPECT_EQ(quantities(32), (std::vector<int64_t>{8, 1, 1}));
    star().cancelAll(32);
    rewards().addReward(32, 4001, makeRect(0, 0, 1, 1), 3);
    EXPECT_EQ(quantities(32), (std::vector<int64_t>{1, 1, 1}));
}

TEST_F(InteractiveRewardDriveStarTest, ABillboardPopsOutWaitsFliesIsCreditedAndGoes) {
    rewards().addReward(1, 1500, makeRect(0, 0, 1, 1));
    RunLoop::main().runOnce();
    const Ref<RewardBillboardPrimitive> billboard = list(1).front();
    EXPECT_TRUE(billboard->canCollect());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(billboard->canCollect()) << "popping out";
    while (!billboard->collected()) ASSERT_FALSE(frame());
    EXPECT_TRUE(billboard->canCollect()) << "waiting the showing period";
    EXPECT_EQ(player_->displayCash(), 100);
    EXPECT_TRUE(screen_->rewardLabels.empty());

    bool gone = false;
    for (int i = 0; i < 60 * 16 && !gone; ++i) gone = frame();
    EXPECT_TRUE(gone) << "after 15 s of waiting and the flight";
    EXPECT_EQ(player_->displayCash(), 1600);
    EXPECT_EQ(screen_->rewardLabels.size(), 1u) << "leaving on its own, it showed its summary";
    EXPECT_FALSE(frame()) << "YES only on the frame the last one went";
    EXPECT_FALSE(rewards().hasRemainingAnimatingRewards());
}

TEST_F(InteractiveRewardDriveStarTest, InstantCollectionCreditsEachPileAndCancelCreditsNothing) {
    rewards().addReward(1, 6000, makeRect(0, 0, 1, 1));
    rewards().addReward(64, 3, makeRect(0, 0, 1, 1));
    star().instantlyCollectAll(1);
    EXPECT_EQ(player_->displayCash(), 6100);
    EXPECT_TRUE(list(1).empty());
    EXPECT_EQ(list(64).size(), 1u);
    star().cancelAll(64);
    EXPECT_TRUE(list(64).empty());
    EXPECT_FALSE(frame()) << "nothing left arrived this frame";
    star().instantlyCollectAll(8);  // no list: ignored
}

TEST_F(InteractiveRewardDriveStarTest, ATouchSelectsCollectableBillboardsWithinTheRadius) {
    rewards().addReward(1, 1500, makeRect(1, 1, 0, 0));  // shows at (100, 100)
    RunLoop::main().runOnce();
    float nearest = 0;
    EXPECT_TRUE(star().selectRewardsNearScreenPoint(Point{100, 230}, 120, &nearest).empty());
    EXPECT_FLOAT_EQ(nearest, 130);
    EXPECT_TRUE(services_->sounds.empty());
    EXPECT_EQ(star().selectRewardsNearScreenPoint(Point{100, 200}, 120, &nearest).size(), 1u);
    EXPECT_FLOAT_EQ(nearest, 100);
    EXPECT_EQ(services_->sounds, std::vector<std::string>{"collectInteractiveRewardCoins"});
    EXPECT_FALSE(star().selectRewardAtScreenPoint(Point{100, 161}));
    EXPECT_TRUE(star().selectRewardAtScreenPoint(Point{100, 160}));
}

TEST_F(InteractiveRewardDriveStarTest, LandingPointsFallInTheTypesQuarterOfTheRectangle) {
    random_ = 50;  // a spread of a quarter of the rectangle
    struct Case {
        int32_t type;
        Vertex expected;
    };
    const Case cases[] = {
        {1, {3.5f, 0, 4.5f}}, {64, {3.5f, 0, 4.5f}}, {2, {2.5f, 0, 5.5f}},
        {8, {2.5f, 0, 5.5f}}, {16, {3.5f, 0, 5.5f}}, {32, {3.5f, 0, 5.5f}},
        {1024, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const Vertex at = star().rewardTargetPoint(c.type, makeRect(2, 4, 2, 2));
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.type;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.type;
        EXPECT_FLOAT_EQ(at.z, c.expected.z) << c.type;
    }
    const Vertex small = star().rewardTargetPoint(1, makeRect(2, 4, 0.5, 0.5));
    EXPECT_FLOAT_EQ(small.x, 2.75f) << "a small rectangle counts as 1 x 1";
    EXPECT_FLOAT_EQ(small.z, 4.25f);

    // Left of the window: moved onto its edge and read back on the half-unit grid.
    star().setRewardTargetWindow(makeRect(500, 0, 1000, 1000));
    services_->worldPoint = Vertex{5.3f, 0, 4.8f};
    const Vertex moved = star().rewardTargetPoint(1, makeRect(2, 4, 2, 2));
    EXPECT_FLOAT_EQ(moved.x, 5.0f);
    EXPECT_FLOAT_EQ(moved.z, 4.5f);
}

TEST_F(InteractiveRewardDriveStarTest, AHarvestPopsThreePilesAndATapBringsThemHome) {
    screen_->collectPoint = Point{50, 20};
    rewards().addReward(1, 7000, makeRect(1, 1, 1, 1));
    RunLoop::main().runOnce();
    ASSERT_EQ(list(1).size(), 3u);
    for (int i = 0; i < 150; ++i) frame();  // 2.5 s: all three have popped out
    for (const auto& billboard : list(1)) ASSERT_TRUE(billboard->collected() && billboard->canCollect());

    std::vector<int64_t> displayed;
    const auto tapped = star().selectRewardsNearScreenPoint(star().screenPointOf(*list(1)[1]), 1000, nullptr);
    rewards().collect(tapped);
    EXPECT_EQ(screen_->rewardLabels.size(), 1u);
    bool gone = false;
    for (int i = 0; i < 60 && !gone; ++i) {
        gone = frame();
        if (displayed.empty() || displayed.back() != player_->displayCash()) displayed.push_back(player_->displayCash());
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(displayed.back(), 7100);
    EXPECT_EQ(screen_->rewardLabels.size(), 1u) << "tapped billboards show no second label";
}

TEST_F(InteractiveRewardDriveStarTest, ARewardLeavingOnItsOwnShowsItsSummaryOnlyOnTheGameScreen) {
    for (bool onGameScreen : {true, false}) {
        SingletonSlot<InteractiveReward>::reset();
        screen_->rewardLabels.clear();
        screen_->currentScreen = onGameScreen;
        player_->setCash(100, true);
        rewards().addReward(1, 1500, makeRect(0, 0, 1, 1));
        RunLoop::main().runOnce();
        bool gone = false;
        for (int i = 0; i < 60 * 18 && !gone; ++i) gone = frame();
        EXPECT_TRUE(gone);
        EXPECT_EQ(player_->displayCash(), 1600) << "credited either way";
        EXPECT_EQ(screen_->rewardLabels.size(), onGameScreen ? 1u : 0u);
    }
}

TEST_F(InteractiveRewardDriveStarTest, SentDirectlyPilesFlyOneInterRewardDelayApartPerType) {
    config().setC_AUTO_COLLECT_INTERACTIVE_REWARDS(true);
    constants_->setInteractiveRewardInterRewardDelay(0.25f);
    constants_->setInteractiveRewardAcceleration(4);
    constants_->setInteractiveRewardMaxSpeed(2);
    rewards().addReward(1, 7000, makeRect(0, 0, 1, 1));
    rewards().addReward(64, 3, makeRect(0, 0, 1, 1));
    RunLoop::main().runOnce();
    const std::vector<Ref<RewardBillboardPrimitive>> piles = {list(1)[0], list(1)[1], list(1)[2], list(64)[0]};
    for (const auto& pile : piles) EXPECT_TRUE(pile->rewarded() && !pile->collected() && !pile->canCollect());
    // Frames of 1/60 s with the run loop's turn: when each pile sets off.
    std::vector<double> setOff(piles.size(), -1);
    bool gone = false;
    for (int i = 1; i <= 120 && !gone; ++i) {
        clock_->advance(1.0 / 60);
        RunLoop::main().runOnce();
        for (size_t p = 0; p < piles.size(); ++p)
            if (setOff[p] < 0 && piles[p]->collected()) {
                setOff[p] = i / 60.0;
                EXPECT_EQ(piles[p]->animation()->acceleration(), 4);
                EXPECT_EQ(piles[p]->animation()->maxSpeed(), 2);
            }
        gone = star().removeCollectedRewards();
    }
    EXPECT_NEAR(setOff[0], 1 / 60.0, 1e-9) << "the first of each type on the next turn";
    // Timers fire on the first frame at or after their time.
    EXPECT_NEAR(setOff[1], 0.25, 1.5 / 60);
    EXPECT_NEAR(setOff[2], 0.5, 1.5 / 60);
    EXPECT_NEAR(setOff[3], 1 / 60.0, 1e-9);
    EXPECT_TRUE(gone);
    EXPECT_EQ(player_->displayCash(), 7100);
    EXPECT_EQ(screen_->rewardLabels.size(), 4u) << "each untapped pile says what it carries";
}

TEST_F(InteractiveRewardDriveStarTest, CountLabelsStayOverTheirPilesAndAreNeverCredited) {
    config().setC_USE_OPENGL_INTERACTIVE_REWARD_COUNT(true);
    rewards().addReward(1, 7000, makeRect(0, 0, 1, 1));
    ASSERT_EQ(list(1).size(), 6u);
    std::vector<std::string> texts;
    for (size_t i = 1; i < 6; i += 2) {
        auto* label = dynamic_cast<RewardBillboardPrimitive2D*>(list(1)[i].get());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->associatedBillboard(), list(1)[i - 1]);
        texts.emplace_back(RewardBillboardPrimitive2D::countText(*label->associatedBillboard()).view());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"+2000", "+4000", "+1000"}));
    // A reward not split into piles: its label carries the same value.
    const int64_t favor = player_->displayFavor();
    rewards().addReward(64, 3, makeRect(0, 0, 1, 1));
    ASSERT_EQ(list(64).size(), 2u);
    EXPECT_EQ(list(64)[1]->value(), 3);
    RunLoop::main().runOnce();
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(list(1)[2 * i]->animation()->delay(), 0.2 * static_cast<double>(i), 1e-6);
    EXPECT_EQ(star().selectRewardsNearScreenPoint(Point{}, 100000, nullptr).size(), 4u) << "labels are not picked up";

    bool gone = false;
    for (int i = 0; i < 60 * 18 && !gone; ++i) gone = frame();
    EXPECT_TRUE(gone) << "each label goes with its pile";
    EXPECT_EQ(player_->displayCash(), 7100);
    EXPECT_EQ(player_->displayFavor(), favor + 3);
    EXPECT_TRUE(screen_->rewardLabels.empty()) << "the counts said it already";

    rewards().addReward(1, 7000, makeRect(0, 0, 1, 1));
    star().instantlyCollectAll(1);
    EXPECT_EQ(player_->displayCash(), 14100);
}

TEST_F(InteractiveRewardDriveStarTest, ACountSaysTheItemsCountOrTheValueWithItsSign) {
    struct Case {
        int32_t type;
        int64_t value, quantity;
        const char* text;
    };
    const Case cases[] = {
        {1, 2000, 1, "+2000"},
        {32, 3001, 4, "+4"},
        {2048, 3, 10, "+10"},
        {64, -15, 1, "-15"},
        {1, std::numeric_limits<int64_t>::min(), 1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        Ref<RewardBillboardPrimitive> pile = make<RewardBillboardPrimitive>(&star(), c.type, c.value, c.quantity, makeRect(0, 0, 1, 1));
        EXPECT_EQ(RewardBillboardPrimitive2D::countText(*pile), c.text) << c.type;
    }
}

TEST_F(InteractiveRewardDriveStarTest, AFloatingLabelTakesTheGamesDistanceDurationAndFade) {
    config().setC_SCALING_FACTOR(2);
    constants_->setAnimatedLabelBillboardDuration(1);
    constants_->setAnimatedLabelBillboardEndPixelOffset(Dictionary::mutableWith({{"x", 10}, {"y", -40}}));
    Ref<RewardBillboardPrimitive> label = make<RewardBillboardPrimitive>(&star(), 1, 50, 1, makeRect(1, 3, 0, 0));
    EXPECT_TRUE(label->startAnimatedLabelAnimation(2, 1, false));
    EXPECT_TRUE(label->collected());
    EXPECT_EQ(label->width(), 2);
    clock_->advance(0.5);
    label->step();
    auto* animation = dynamic_cast<AnimatedLabelAnimation*>(label->animation());
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->startScreenPoint(), (Point{100, 300}));
    EXPECT_EQ(animation->targetScreenPoint(), (Point{120, 220}));
    EXPECT_FLOAT_EQ(animation->alpha(), 127.5f);
    clock_->advance(0.6);
    label->step();
    EXPECT_TRUE(label->canRemove()) << "faded out after the game's duration";
}

// ---- the motions, on the manual clock ----

TEST_F(InteractiveRewardDriveStarTest, APopOutJumpsLandsAboutAThirdOfASecondLaterAndGrowsEarly) {
    RewardAnimation animation;
    animation.setTargetWorldPoint(Vertex{4, 0, 4});
    animation.setTargetWidth(2);
    animation.setTargetHeight(2);
    animation.setDuration(1);
    animation.startWith(BillboardAnimationState{Vertex{0, 0, 0}, {}, 0.01f, 0.01f, 255});
    const double start = clock_->now();
    double landed = -1;
    float lastY = 0;
    for (int i = 0; i < 600 && landed < 0; ++i) {
        clock_->advance(1.0 / 600);
        animation.update();
        const float y = animation.position().y;
        if (y == 0 && lastY > 0) landed = clock_->now() - start;
        lastY = y;
    }
    // Up at 6 units/s against 33 units/s²: back down after 2 x 6 / 33 s.
    EXPECT_NEAR(landed, 12.0 / 33, 0.01);

    const double full = 1 - std::sqrt(0.5);
    RewardAnimation sizing;
    sizing.setTargetWidth(2);
    sizing.setTargetHeight(2);
    sizing.setDuration(1);
    sizing.startWith(BillboardAnimationState{});
    clock_->advance(full - 0.01);
    sizing.update();
    EXPECT_LT(sizing.height(), 2);
    clock_->advance(0.02);
    sizing.update();
    EXPECT_FLOAT_EQ(sizing.height(), 2);
    EXPECT_FLOAT_EQ(sizing.width(), 2);
}

TEST_F(InteractiveRewardDriveStarTest, AFlightFollowsTheFlatterArcOrAStraightLine) {
    // From (100, 300) to (50, 20): circle B through both, centre 809 points right of the
    // target at its height (worked by hand: (50² + 280²) / (2 x 50) = 809).
    CollectAnimation arc;
    arc.setTargetScreenPoint(Point{50, 20});
    arc.setDuration(1);
    arc.startWith(BillboardAnimationState{Vertex{1, 0, 3}, Vertex{}});
    clock_->advance(0.5);
    arc.update();
    EXPECT_NEAR(arc.radius(), 809, 1e-9);
    EXPECT_NEAR(arc.centre().x, 859, 1e-9);
    EXPECT_NEAR(arc.centre().y, 20, 1e-9);
    const Point mid = arc.screenPoint();
    EXPECT_NEAR(std::hypot(mid.x - 859, mid.y - 20), 809, 1e-6) << "on the circle";
    clock_->advance(1);
    arc.update();
    EXPECT_NEAR(arc.screenPoint().x, 50, 1e-6);
    EXPECT_NEAR(arc.screenPoint().y, 20, 1e-6);

    CollectAnimation straight;
    straight.setTargetScreenPoint(Point{100, 20});
    straight.setDuration(1);
    straight.startWith(BillboardAnimationState{Vertex{1, 0, 3}, Vertex{}});
    clock_->advance(0.5);
    straight.update();
    EXPECT_EQ(straight.radius(), 0);
    EXPECT_EQ(straight.screenPoint(), (Point{100, 160}));

    CollectAnimation nowhere;
    nowhere.setDuration(1);
    nowhere.startWith(BillboardAnimationState{Vertex{1, 0, 3}, Vertex{}});
    clock_->advance(0.5);
    nowhere.update();
    const Vertex stays = nowhere.position();
    EXPECT_EQ(stays.x, 1);
    EXPECT_EQ(stays.z, 3);
}

}  // namespace
