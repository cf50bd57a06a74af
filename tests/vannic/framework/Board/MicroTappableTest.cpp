#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

class MicroTappableTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<MicroTappableManagerBase>::reset();
        board_detail::seedRandom(7);
        player_->setChangeEventVersion(56);
        constants_->setMicrotappableInterval(10);
        constants_->setMaxNumberMicroTappable(3);
        constants_->setMicrotappableBorderBuffer(2);
        setLifeSpans(0, 0);
        context().setMicroTappableRewardInfo(Array::mutableWith({
            Value(Dictionary::with({{"id", 11}, {"cash", 5}, {"experience", 0}})),
            Value(Dictionary::with({{"id", 12}, {"cash", "0"}, {"experience", 7}})),
        }));
    }

    void TearDown() override {
        SingletonSlot<MicroTappableManagerBase>::reset();
        BoardTest::TearDown();
    }

    MicroTappableManagerBase& tappables() { return MicroTappableManagerBase::instance(); }

    void setLifeSpans(int32_t minimum, int32_t maximum) {
        constants_->setMicrotappableLifespanMin(minimum);
        constants_->setMicrotappableLifespanMax(maximum);
    }

    std::vector<std::string> points() {
        std::vector<std::string> out;
        for (const Ref<MicroTappableBase>& tappable : tappables().microTappables())
            out.push_back(std::to_string(static_cast<int>(tappable->x())) + "," + std::to_string(static_cast<int>(tappable->z())));
        return out;
    }

    // Moves the clock and runs the timers that came due.
    void advance(double seconds) {
        clock_->advance(seconds);
        RunLoop::main().runOnce();
    }
};

using Strings = std::vector<std::string>;

TEST_F(MicroTappableTest, PlacementKeepsTheBorderBufferInsideTheBoard) {
    // The board is 10 x 10 grid units; the buffer is 2.
    const struct {
        int32_t x, z;
        const char* placed;
    } cases[] = {
        {0, 5, "2,5"}, {2, 5, "2,5"}, {-4, -1, "2,2"}, {8, 8, "8,8"}, {9, 20, "8,8"}, {5, 3, "5,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        SingletonSlot<MicroTappableManagerBase>::reset();
        tappables().setPlacementInfoForPoint(c.x, c.z);
        EXPECT_EQ(points(), (Strings{c.placed}));
    }
    SingletonSlot<MicroTappableManagerBase>::reset();
    tappables().setPlacementInfoForFloatingPoint(1.5f, 4.25f);
    ASSERT_EQ(tappables().microTappables().size(), 1u);
    EXPECT_FLOAT_EQ(tappables().microTappables()[0]->x(), 2.0f);
    EXPECT_FLOAT_EQ(tappables().microTappables()[0]->z(), 4.25f);
    EXPECT_EQ(services_->billboards.back(), std::to_string(tappables().microTappables()[0]->rewardIndex()) + " 2.000000 4.250000");
}

TEST_F(MicroTappableTest, KindsComeFromTheSeedableSource) {
    std::set<int32_t> kinds;
    for (uint32_t seed = 0; seed < 32; ++seed) {
        SingletonSlot<MicroTappableManagerBase>::reset();
        board_detail::seedRandom(seed);
        tappables().setPlacementInfoForPoint(5, 5);
        const int32_t kind = tappables().microTappables()[0]->rewardIndex();
        SingletonSlot<MicroTappableManagerBase>::reset();
        board_detail::seedRandom(seed);
        tappables().setPlacementInfoForPoint(5, 5);
        EXPECT_EQ(tappables().microTappables()[0]->rewardIndex(), kind);
        kinds.insert(kind);
    }
    EXPECT_EQ(kinds, (std::set<int32_t>{0, 1}));
}

TEST_F(MicroTappableTest, WithLifeSpansOffNothingExpires) {
    for (auto [minimum, maximum] : {std::pair{0, 0}, {0, 30}, {30, 0}, {-5, 30}}) {
        SCOPED_TRACE(testing::Message() << minimum << " " << maximum);
        SingletonSlot<MicroTappableManagerBase>::reset();
        setLifeSpans(minimum, maximum);
        tappables().setPlacementInfoForPoint(5, 5);
        const Ref<MicroTappableBase> tappable = tappables().microTappables()[0];
        EXPECT_EQ(tappable->startTime(), 0);
        EXPECT_EQ(tappable->lifeSpan(), 0);
        EXPECT_FALSE(tappables().microTappableTimer());
        advance(100000);
        tappables().updateMicroTappableTimer();
        EXPECT_EQ(tappables().microTappables().size(), 1u);
        EXPECT_FALSE(tappables().microTappableTimer());
    }
}

TEST_F(MicroTappableTest, LifeSpansAreDrawnBetweenTheBounds) {
    const struct {
        int32_t minimum, maximum;
        double least, most;
    } cases[] = {
        {10, 11, 10, 10}, {10, 13, 10, 12}, {10, 10, 10, 10}, {10, 5, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.maximum);
        setLifeSpans(c.minimum, c.maximum);
        std::set<double> spans;
        for (int i = 0; i < 40; ++i) {
            Ref<MicroTappableBase> tappable = make<MicroTappableBase>();
            tappable->initWithRewardIndex(1);
            EXPECT_EQ(tappable->startTime(), kNow);
            spans.insert(tappable->lifeSpan());
        }
        EXPECT_EQ(*spans.begin(), c.least);
        EXPECT_EQ(*spans.rbegin(), c.most);
    }
}

TEST_F(MicroTappableTest, LessThanASecondLeftExpiresExactlyOneStays) {
    setLifeSpans(10, 11);
    tappables().addMicroTappable(0, 3, 3);
    clock_->advance(0.5);
    tappables().addMicroTappable(1, 4, 4);
    clock_->advance(9.0);  // 0.5 s and 1 s left
    tappables().updateMicroTappableTimer();
    EXPECT_EQ(points(), (Strings{"4,4"}));
    ASSERT_TRUE(tappables().microTappableTimer());
    EXPECT_DOUBLE_EQ(tappables().microTappableTimer()->fireDate(), kNow + 10.5);
    advance(1.0);
    EXPECT_TRUE(points().empty()) << "the timer ran the next check";
    EXPECT_FALSE(tappables().microTappableTimer());
}

TEST_F(MicroTappableTest, EqualTimeLeftArmsTheTimerForTheFirstPlaced) {
    setLifeSpans(10, 11);
    tappables().setPlacementInfoForPoint(3, 3);
    const Ref<Timer> timer = tappables().microTappableTimer();
    ASSERT_TRUE(timer) << "the first placement starts the timer";
    tappables().setPlacementInfoForPoint(4, 4);
    EXPECT_EQ(tappables().microTappableTimer(), timer) << "a pending timer is kept";
    EXPECT_EQ(tappables().nextMicroTappableForTimer(), tappables().microTappables()[0]);
    clock_->advance(2);
    tappables().addMicroTappable(0, 5, 5);
    tappables().updateMicroTappableTimer();
    EXPECT_EQ(tappables().nextMicroTappableForTimer(), tappables().microTappables()[0]);
    EXPECT_DOUBLE_EQ(tappables().microTappableTimer()->fireDate(), kNow + 10);
    advance(8);
    EXPECT_EQ(points(), (Strings{"5,5"}));
    EXPECT_DOUBLE_EQ(tappables().microTappableTimer()->fireDate(), kNow + 12);
}

TEST_F(MicroTappableTest, CollectingGrantsRecordsAndRemoves) {
    const struct {
        int32_t rewardIndex;
        int64_t cash, experience;
        const char* record;
    } cases[] = {
        {0, 105, 20, "57,100000,mtce,11"},
        {1, 100, 27, "57,100000,mtce,12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TearDown();
        SetUp();
        services_->labels.clear();
        services_->sounds.clear();
        services_->microTappableCollections = 0;
        player_->setCash(100, true);
        player_->setExperience(20, true);
        tappables().addMicroTappable(c.rewardIndex, 3, 4);
        const Ref<MicroTappableBase> kept = tappables().addMicroTappable(c.rewardIndex, 6, 6);
        tappables().collect(tappables().microTappables()[0]);
        EXPECT_EQ(player_->cash(), c.cash);
        EXPECT_EQ(player_->experience(), c.experience);
        EXPECT_EQ(changeEventRecords(), (Strings{c.record}));
        ASSERT_EQ(services_->labels.size(), 1u);
        const Ref<Array>& values = services_->labels[0].values;
        EXPECT_EQ(values->componentsJoinedByString(" ").str(),
                  std::to_string(c.experience - 20) + " exp_small.png " + std::to_string(c.cash - 100) + " coins_small.png");
        EXPECT_EQ(services_->labels[0].point.x, 3);
        EXPECT_EQ(services_->labels[0].point.z, 4);
        EXPECT_EQ(services_->microTappableCollections, 1);
        EXPECT_EQ(services_->sounds, (Strings{"collectMicrotappable"}));
        EXPECT_EQ(points(), (Strings{"6,6"}));
    }
}

TEST_F(MicroTappableTest, AKindWhoseRewardIsGoneIsRemovedWithoutAReward) {
    player_->setCash(100, true);
    tappables().addMicroTappable(2, 3, 4);
    tappables().addMicroTappable(-1, 5, 5);
    LogCapture log;
    tappables().collect(tappables().microTappables()[0]);
    tappables().collect(tappables().microTappables()[0]);
    EXPECT_TRUE(points().empty());
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_TRUE(changeEventRecords().empty());
    EXPECT_TRUE(services_->labels.empty());
    EXPECT_EQ(services_->microTappableCollections, 0);
}

TEST_F(MicroTappableTest, SpawnStepsWaitTheirIntervalUpToTheLimit) {
    services_->spawnPoint = Array::with({Value(0), Value(5)});
    tappables().update();
    EXPECT_EQ(points(), (Strings{"2,5"}));
    EXPECT_EQ(tappables().previousMicroTappableTime(), kNow);
    clock_->advance(9.5);
    tappables().update();
    EXPECT_EQ(tappables().microTappables().size(), 1u) << "too early";
    for (int i = 0; i < 4; ++i) {
        clock_->advance(10);
        tappables().update();
    }
    EXPECT_EQ(tappables().microTappables().size(), 3u) << "the limit";
    EXPECT_EQ(tappables().previousMicroTappableTime(), kNow + 29) << "whole seconds of the last placement";

    // No point: nothing placed and the time stays; no reward information: nothing placed,
    // but the time moves on.
    SingletonSlot<MicroTappableManagerBase>::reset();
    services_->spawnPoint = nullptr;
    tappables().update();
    EXPECT_EQ(tappables().previousMicroTappableTime(), 0);
    services_->spawnPoint = Array::with({Value(5), Value(5)});
    context().setMicroTappableRewardInfo(Array::mutableArray());
    tappables().update();
    EXPECT_TRUE(tappables().microTappables().empty());
    EXPECT_EQ(tappables().previousMicroTappableTime(), static_cast<int32_t>(clock_->now()));
}

TEST_F(MicroTappableTest, TouchesFindTheFirstMicroTappableUnderThem) {
    Ref<MicroTappableBase> first = tappables().addMicroTappable(0, 3, 3);
    Ref<MicroTappableBase> second = tappables().addMicroTappable(1, 4, 4);
    EXPECT_FALSE(tappables().tappedAtScreenPoint(Point{1, 1}));
    services_->tappedMicroTappables = {second.get()};
    EXPECT_EQ(tappables().tappedAtScreenPoint(Point{1, 1}), second);
    services_->tappedMicroTappables.insert(first.get());
    EXPECT_EQ(tappables().tappedAtScreenPoint(Point{1, 1}), first);

    EXPECT_TRUE(tappables().hasMicroTappableAt(4, 4));
    tappables().addMicroTappable(0, 2, 8);
    EXPECT_TRUE(tappables().hasMicroTappableAt(0, 9)) << "the point is clamped as placement does";
    EXPECT_FALSE(tappables().hasMicroTappableAt(5, 5));
}

TEST_F(MicroTappableTest, DescriptionNamesEveryField) {
    Ref<MicroTappableBase> tappable = tappables().addMicroTappable(1, 2.5f, 3);
    EXPECT_EQ(tappable->description().str(), "rewardIndex:1 x:2.500000 z:3.000000 startTime:0.000000 lifeSpan:0.000000 soundName:(null)");
}

}  // namespace
