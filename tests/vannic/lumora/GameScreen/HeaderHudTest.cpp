// The game screen's header and HUD: the count ticks, the experience bar and ring, the HUD laid
// out for a large screen, the quest buttons and their icons, the neighbour's next board and
// the reward names and sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/PAL/ConfigManager.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace {

// The shown values of one count, tick after tick, until it meets its target.
std::vector<int64_t> countTicks(int64_t from, int64_t to) {
    std::vector<int64_t> shown;
    int64_t value = from;
    int32_t time = 0;
    for (int tick = 0; tick < 20 && value != to; ++tick) {
        const GameViewControllerBase::CountTick next = GameViewControllerBase::countTick(to, value, time);
        value = next.shown;
        time = next.timeLeft;
        shown.push_back(value);
    }
    return shown;
}

TEST(HeaderCountTest, ACountMovesInSixQuarterSecondTicksOrOneByOneWhenTheGapIsSmall) {
    const struct {
        int64_t from, to;
        std::vector<int64_t> shown;
    } rows[] = {
        {100, 1100, {242, 385, 528, 671, 814, 1100}},
        {1000, 995, {999, 998, 997, 996, 995}},
        {-1, 250, {34, 70, 106, 142, 178, 250}},
        {0, 3, {1, 2, 3}},
    };
    for (const auto& row : rows) EXPECT_EQ(countTicks(row.from, row.to), row.shown) << row.from << " to " << row.to;
    // The ends of the 64-bit range meet without overflow.
    const int64_t low = std::numeric_limits<int64_t>::min(), high = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(countTicks(low, high).back(), high);
    EXPECT_EQ(countTicks(high, low).back(), low);
    // A target reached stops the count: nothing is left.
    EXPECT_EQ(GameViewControllerBase::countTick(5, 5, 750).timeLeft, 0);
}

Ref<Array> schedule(std::initializer_list<long long> entries) {
    Ref<Array> list = Array::mutableArray();
    for (long long entry : entries) list->addObject(Value(entry));
    return list;
}

TEST(HeaderCountTest, TheBarAndTheRingFillTheLevelsSpanAndAreFullWhereNoSpanIsLeft) {
    const Ref<Array> five = schedule({60, 80, 90, 100, 200});
    const Ref<Array> creature = schedule({20, 50, 150, 400});
    const Ref<Array> flat = schedule({60, 60});
    const struct {
        int64_t level, experience;
        const Array* schedule;
        float bar;
        int32_t ring;
    } rows[] = {
        {1, 30, five.get(), 0.5f, 50},
        {5, 150, five.get(), 0.5f, 50},
        {3, 100, creature.get(), 0.5f, 50},
        {6, 500, five.get(), 1.0f, 100},      // past the schedule
        {2, 60, flat.get(), 1.0f, 100},       // equal bounds
        {2, 10, flat.get(), 1.0f, 100},
        {3, 999, creature.get(), 1.0f, 100},  // clamped
        {3, 10, creature.get(), 0.0f, 0},
        {1, 5, nullptr, 1.0f, 100},
    };
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(GameViewControllerBase::experienceRatio(row.level, row.experience, row.schedule), row.bar)
            << "level " << row.level << " at " << row.experience;
        EXPECT_EQ(CreatureGameViewController::experienceRingPercent(row.level, row.experience, row.schedule), row.ring)
            << "level " << row.level << " at " << row.experience;
    }
    EXPECT_LT(GameViewControllerBase::experienceRatio(0, 10, five.get()), 0) << "level 0 leaves the bar as it is";
}

TEST(HeaderCountTest, ANeighboursNextBoardWrapsAroundTheBoardsItHas) {
    EXPECT_EQ(GameViewControllerBase::nextForeignBoardVersion(3, 3), 1);
    EXPECT_EQ(GameViewControllerBase::nextForeignBoardVersion(1, 3), 2);
    EXPECT_EQ(GameViewControllerBase::nextForeignBoardVersion(2, 0), 3);
}

class HeaderHudTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen_->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
    }
    void TearDown() override {
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ShellTest::TearDown();
    }
    Ref<UIView> addView(const Rect& frame) {
        Ref<UIView> view = make<UIView>(frame);
        screen_->view()->addSubview(view.get());
        return view;
    }
    Ref<GameViewController> screen_ = make<GameViewController>();
};

TEST_F(HeaderHudTest, TheHudMovesForAScalingFactorAboveOne) {
    for (float factor : {1.0f, 1.8f}) {
        ConfigManager::instance().setC_SCALING_FACTOR(factor);
        screen_->setFriendMenuView(addView(Rect{0, 280, 100, 40}));
        screen_->setKarmaView(addView(Rect{8, 140, 120, 24}));
        screen_->scaleByScalingFactor();
        const Rect friendMenu = screen_->friendMenuView()->frame(), karma = screen_->karmaView()->frame();
        if (factor == 1.0f) {
            EXPECT_EQ(friendMenu.origin.y, 280) << "1.0 moves nothing";
            EXPECT_EQ(karma.origin.x, 8);
            continue;
        }
        // In single precision: up 84, right 60 and up 47.52, then scaled in size, which cuts
        // the origin to whole points.
        const float k = factor / 1.5f;
        EXPECT_NEAR(70.0f * k, 84, 1e-3);
        EXPECT_NEAR(50.0f * k, 60, 1e-3);
        EXPECT_NEAR(22.0f * factor * k, 47.52, 1e-3);
        EXPECT_EQ(friendMenu.origin.y, std::trunc(280.0 - static_cast<double>(70.0f * k)));
        EXPECT_EQ(friendMenu.size.width, 180);
        EXPECT_EQ(karma.origin.x, std::trunc(8.0 + static_cast<double>(50.0f * k)));
        EXPECT_EQ(karma.origin.y, std::trunc(140.0 - static_cast<double>(22.0f * factor * k)));
        EXPECT_EQ(karma.size.width, 216);
    }
}

TEST_F(HeaderHudTest, QuestButtonsShowTheirQuestsIconsAndAnEmptyButtonHasNoQuest) {
    Ref<UserInfoBase> player = givePlayer();
    player->setAvatar("fox");
    const String posed = ImageUtil::characterImageUrlWithFileName(ImageUtil::avatarPopUpGuideImageWithAvatar("fox", 3));
    EXPECT_EQ(GameViewControllerBase::questIconImageUrl("[avatar]:3"), posed);
    EXPECT_EQ(GameViewControllerBase::questIconImageUrl("[avatar]"),
              ImageUtil::characterImageUrlWithFileName(ImageUtil::avatarPopUpGuideImageWithAvatar("fox", 0)))
        << "no position: the first";
    EXPECT_EQ(GameViewControllerBase::questIconImageUrl("thumb_fox.png"), ImageUtil::itemThumbnailImageUrlWithFileName("thumb_fox.png"));
    EXPECT_EQ(GameViewControllerBase::questIconImageUrl("quest_fox.png"), ImageUtil::questThumbnailImageUrlWithFileName("quest_fox.png"));

    Ref<Q7Button> button = make<Q7Button>();
    button->setTag(77);
    GameViewControllerBase::refreshQuestButton(button.get(), {});
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->tag(), 0);
}

TEST(HeaderCountTest, RewardsAreNamedAndSizedByKind) {
    EXPECT_EQ(GameViewControllerBase::nameForRewardType(64, 1), "S_FAVOR_POINT");
    EXPECT_EQ(GameViewControllerBase::nameForRewardType(64, 5), "S_FAVOR_POINTS");
    EXPECT_EQ(GameViewControllerBase::nameForRewardType(4, 1), "");
    EXPECT_EQ(GameViewControllerBase::nameForRewardType(32, 1), "");
    const Size unknown = GameViewControllerBase::itemRewardSizeForValue(987654);
    EXPECT_EQ(unknown.width, 1.0);
    EXPECT_EQ(unknown.height, 0.5);
}

}  // namespace
