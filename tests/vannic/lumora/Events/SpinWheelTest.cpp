// The prize wheels: the arithmetic and counters (flicks, turns, landing, colours, spins left,
// the server's spin answer and buying a spin), the wheel's drawing, the game's spin dialog
// and the plain wheel of fortune.

#include <cmath>

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/ui/GraphicsContext.h"
#include "tests/vannic/lumora/Events/WorldEventsFixture.h"
#include "vannic/framework/Events/SpinWheelMotion.h"
#include "vannic/framework/Events/SpinWheelRules.h"
#include "vannic/framework/Events/WheelOfFortuneDialogView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/lumora/Events/SpinWheelDialogView.h"

namespace {
using namespace spin_wheel;

double turnOf(double radians) {
    const double turn = std::fmod(radians, 2 * kPi);
    return turn < 0 ? turn + 2 * kPi : turn;
}

TEST(SpinWheelMotion, AFlickCountsTheLastMomentAndSkipsJumps) {
    struct Row {
        const char* name;
        std::vector<Sample> samples;
        int turns;  // 0: no spin
        int direction;
    } rows[] = {
        {"0.95 rad", {{0.5f, 9.90}, {0.45f, 9.95}}, 1, 0},
        {"1.1 rad backwards", {{-0.6f, 9.92}, {-0.5f, 9.96}}, 2, 1},
        {"1.3 rad", {{0.7f, 9.9}, {0.6f, 9.95}}, 3, 0},
        {"held above 1.3", {{0.9f, 9.9}, {0.9f, 9.95}}, 3, 0},
        {"a slow drag", {{0.5f, 9.90}, {0.35f, 9.95}}, 0, 0},
        {"a jump across the seam is no move", {{0.5f, 9.90}, {1.2f, 9.92}, {0.3f, 9.95}}, 0, 0},
        {"older samples do not count", {{0.9f, 9.5}, {0.5f, 9.95}}, 0, 0},
        {"no samples", {}, 0, 0},
    };
    for (const Row& row : rows) {
        const std::optional<Flick> flick = flickFromSamples(row.samples, 10.0);
        ASSERT_EQ(flick.has_value(), row.turns > 0) << row.name;
        if (!flick) continue;
        EXPECT_EQ(flick->turns, row.turns) << row.name;
        EXPECT_DOUBLE_EQ(flick->distance, row.turns * 2 * kPi) << row.name;
        EXPECT_EQ(flick->direction, row.direction) << row.name;
    }
}

TEST(SpinWheelMotion, TheSpeedIsHeldBetweenItsBounds) {
    // Four quick samples of 0.25 rad, 10 ms apart: the measured speed is far above the cap.
    const std::vector<Sample> quick = {{0.25f, 9.96}, {0.25f, 9.97}, {0.25f, 9.98}, {0.25f, 9.99}};
    const std::optional<Flick> fast = flickFromSamples(quick, 10.0);
    ASSERT_TRUE(fast);
    EXPECT_NEAR(fast->speed, 5.5, 1e-6);
    // The last four samples span most of a second: slower than the floor.
    const std::optional<Flick> slow = flickFromSamples({{0.1f, 9.0}, {0.1f, 9.1}, {0.5f, 9.9}, {0.5f, 9.95}}, 10.0);
    ASSERT_TRUE(slow);
    EXPECT_NEAR(slow->speed, 5.25, 1e-6);
}

TEST(SpinWheelMotion, LandingsLeaveTheLandedWedgeUnderThePointer) {
    Rotation wheel(8);
    const double s = 2 * kPi / 8;
    EXPECT_NEAR(wheel.startOffset(), -(s / 2 + kPi / 2) - s, 1e-12);
    EXPECT_NEAR(wheel.edgeAngle(0), 7 * s, 1e-12);
    wheel.finishStart();
    const Flick flick{0, 5.25, 2 * kPi, 1};
    double target = 0;
    ASSERT_TRUE(wheel.beginLanding(2, flick, &target));
    EXPECT_NEAR(turnOf(target), turnOf(wheel.startOffset() - 2 * s), 1e-9) << "the landing turn ends on wedge 2";
    wheel.finishLanding();
    wheel.turnByFinger(0.4);
    wheel.turnByFinger(7.1);
    ASSERT_TRUE(wheel.beginLanding(5, Flick{1, 5.25, 4 * kPi, 2}, &target));
    EXPECT_NEAR(turnOf(target), turnOf(wheel.startOffset() - 5 * s), 1e-9);
    wheel.finishLanding();
    EXPECT_NEAR(turnOf(wheel.transform()), turnOf(wheel.startOffset() - 5 * s), 1e-9);
    EXPECT_EQ(wheel.currentIndex(), 5u);

    EXPECT_FALSE(wheel.beginLanding(8, flick, &target)) << "outside the wheel";
    EXPECT_EQ(wheel.currentIndex(), 5u);
    Rotation empty(0);
    EXPECT_FALSE(empty.beginLanding(0, flick, &target));
    EXPECT_EQ(empty.slice(), 0);
}

TEST(SpinWheelMotion, WedgeColoursReadHexAfterAHash) {
    struct Row {
        Value color;
        Rgb rgb;
    } rows[] = {{Value("#FF8000"), {1, 128 / 255.f, 0}}, {Value("#1ff8000"), {1, 128 / 255.f, 0}}, {Value("FF8000"), {0, 0, 0}},
                {Value(""), {0, 0, 0}}, {Value(), {1, 1, 1}}, {Value("#zz"), {0, 0, 0}}};
    for (const Row& row : rows) {
        const Rgb rgb = wedgeColor(row.color);
        EXPECT_FLOAT_EQ(rgb.red, row.rgb.red) << row.color.description().str();
        EXPECT_FLOAT_EQ(rgb.green, row.rgb.green) << row.color.description().str();
        EXPECT_FLOAT_EQ(rgb.blue, row.rgb.blue) << row.color.description().str();
    }
}

TEST(SpinWheelRules, SpinsLeftAreSavedOrFreeOnceTheIntervalHasPassed) {
    struct Row {
        const char* saved;
        int32_t interval, freeSpins;
        int32_t spins;
        int64_t wait;
    } rows[] = {
        {R"({"remainingSpinNum": 2, "lastSpinningTime": 990})", 3600, 1, 2, 3590},
        {R"({"lastSpinningTime": 990})", 3600, 1, 0, 3590},
        {R"({"lastSpinningTime": 990})", 5, 1, 1, 0},
        {R"({"lastSpinningTime": 990})", 0, 3, 3, 0},
        {R"({"lastSpinningTime": 990})", -10, -2, 0, 0},
        {"{}", 3600, 1, 1, 0},
    };
    for (const Row& row : rows) {
        const Ref<Dictionary> saved = JsonParser::parseWithString(row.saved).as<Dictionary>();
        EXPECT_EQ(remainingSpins(saved.get(), row.interval, row.freeSpins, 1000), row.spins) << row.saved << " " << row.interval;
        EXPECT_EQ(secondsToFreeSpin(saved.get(), row.interval, 1000), row.wait) << row.saved << " " << row.interval;
    }
}

TEST(SpinWheelRules, ASpinAnswerNeedsSuccessAndAWedgeOnTheWheel) {
    struct Row {
        const char* answer;
        bool accepted;
        uint32_t index;
        int32_t item, quantity;
    } rows[] = {
        {R"({"success": 1, "landingWedgeIndex": 2, "item": {"id": 610, "amount": 3}})", true, 2, 610, 3},
        {R"({"success": 1, "landingWedgeIndex": "0"})", true, 0, 0, 0},
        {R"({"success": 1, "landingWedgeIndex": 3})", false, 0, 0, 0},
        {R"({"success": 1, "landingWedgeIndex": -1})", false, 0, 0, 0},
        {R"({"success": 1})", false, 0, 0, 0},
        {R"({"success": 0, "landingWedgeIndex": 1})", false, 0, 0, 0},
        {R"({"success": 1, "landingWedgeIndex": 1, "item": [1]})", true, 1, 0, 0},
    };
    for (const Row& row : rows) {
        const SpinAnswer answer = readBonusSpinAnswer(JsonParser::parseWithString(row.answer).as<Dictionary>().get(), 3);
        EXPECT_EQ(answer.accepted, row.accepted) << row.answer;
        EXPECT_EQ(answer.landingIndex, row.index) << row.answer;
        EXPECT_EQ(answer.itemId, row.item) << row.answer;
        EXPECT_EQ(answer.quantity, row.quantity) << row.answer;
    }
    EXPECT_FALSE(readBonusSpinAnswer(nullptr, 3).accepted);
}

TEST_F(WorldEventsTest, BuyingASpinTakesFavorNotCoinsAndSavesOneSpinMore) {
    loadWorld(worldEventJson(), "", R"("favorAmount": 50, "cash": 900, "savedState": {"remainingSpinNum": 0})");
    ASSERT_TRUE(buySpins(spinPrice(JsonParser::parseWithString(R"({"favorCost": 5, "cost": 500})").as<Dictionary>().get()), 1));
    EXPECT_EQ(context().userInfo()->favorAmount(), 45);
    EXPECT_EQ(context().userInfo()->cash(), 900);
    EXPECT_EQ(context().userInfo()->savedState()->intForKey(kRemainingSpins), 1);
    EXPECT_EQ(events(), std::vector<std::string>{"buySpin,1,500,5"});

    dropEvents();
    EXPECT_FALSE(buySpins(SpinPrice{60, 0}, 1)) << "more favor than the player holds";
    EXPECT_FALSE(buySpins(SpinPrice{1, 1000}, 1)) << "more coins than the player holds";
    EXPECT_EQ(context().userInfo()->favorAmount(), 45);
    EXPECT_EQ(context().userInfo()->savedState()->intForKey(kRemainingSpins), 1);
    for (const std::string& event : events()) EXPECT_EQ(event.rfind("buySpin", 0), std::string::npos) << event;

    saveSpinCounters(JsonParser::parseWithString(R"({"lastSpinningTime": 1700000100, "remainingSpinNum": 4})").as<Dictionary>().get());
    EXPECT_EQ(context().userInfo()->savedState()->intForKey(kLastSpinningTime), 1700000100);
    EXPECT_EQ(remainingSpins(context().userInfo()->savedState().get(), 3600, 1, 1700000200), 4);
}

TEST(SpinWheelView, EachWedgeIsDrawnBetweenItsSlicesClockwiseFromTheRight) {
    // Wedge i between (i + 1) and (i + 2) quarter turns, y down: 0 bottom left, 1 top left,
    // 2 top right, 3 bottom right. No colour is white, one without "#" black.
    const Ref<Array> wedges = JsonParser::parseWithString(R"([{"color": "#E0B040"}, {"color": "#60A0E0"}, {}, {"color": "80C060"}])").as<Array>();
    ASSERT_TRUE(wedges);
    const Ref<SpinWheelView> wheel = SpinWheelView::initWithRadius(100, wedges);
    ASSERT_EQ(wheel->indexCount(), 4);
    const Ref<GraphicsContext> bitmap = GraphicsContext::bitmap({200, 200}, 1);
    ASSERT_TRUE(bitmap);
    wheel->drawWedges(*bitmap);
    const Rgba8 expected[] = {{224, 176, 64, 255}, {96, 160, 224, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    const double s = kPi / 2;
    for (int i = 0; i < 4; ++i) {
        const double middle = (i + 1.5) * s;
        const Rgba8 seen = bitmap->pixel(static_cast<int>(100 + 60 * std::cos(middle)), static_cast<int>(100 + 60 * std::sin(middle)));
        EXPECT_EQ(seen, expected[i]) << "wedge " << i;
    }
    EXPECT_EQ(bitmap->pixel(2, 2).a, 0) << "nothing outside the wheel";
}

TEST(SpinWheelView, NoWedgesMakeNoWheelToTurn) {
    const Ref<SpinWheelView> wheel = SpinWheelView::initWithRadius(100, Array::array());
    EXPECT_EQ(wheel->indexCount(), 0);
    EXPECT_FALSE(wheel->animationLock()) << "no start position to turn to";
    const Ref<GraphicsContext> bitmap = GraphicsContext::bitmap({200, 200}, 1);
    wheel->drawWedges(*bitmap);
    EXPECT_EQ(bitmap->pixel(100, 100).a, 0);
}

// The game's dialog over the fixture's game: wedge 0 the coin sack (rewardType 16, 50 coins
// each), wedge 1 the lamp (an item for storage), 5 gems or 500 coins a spin.
class SpinWheelDialogTest : public WorldEventsTest {
protected:
    void SetUp() override {
        WorldEventsTest::SetUp();
        load("", R"("favorAmount": 50, "cash": 900, "savedState": {"remainingSpinNum": 1})",
             R"("wedgesData": [{"itemId": 650, "color": "#E0B040"}, {"itemId": 610}], "bonusSpinCost": {"favorCost": 5, "cost": 500},
                "freeSpinInterval": 86400, "freeSpinNum": 1)",
             kWorldItems + "," + itemJson(650, R"("name": "Coin Sack", "rewardType": 16, "rewardValue": 50)"));
        useBoard(1);
        at(kWorldStart);
        dropEvents();
        wheel_ = make<SpinWheelDialogView>();
        wheel_->init();
    }
    Ref<Dictionary> answer(const std::string& json) { return JsonParser::parseWithString(json).as<Dictionary>(); }

    // The dialog's delayed steps due within that many client seconds run.
    static void wait(double seconds) { RunLoop::main().runUntilDate(Clock::current()->now() + seconds); }

    Ref<SpinWheelDialogView> wheel_;
};

TEST_F(SpinWheelDialogTest, ASpinAsksTheServerAndItsPrizeIsGivenOnce) {
    wheel_->startSpin(nullptr);
    EXPECT_EQ(api_->methods, std::vector<std::string>{"bonusSpin"});
    EXPECT_TRUE(wheel_->spinLock());
    wheel_->receiveBonusSpinResponse(Value(answer(
        R"({"success": 1, "landingWedgeIndex": 0, "item": {"id": 650, "amount": 3}, "lastSpinningTime": 1700000000, "remainingSpinNum": 0})")));
    EXPECT_EQ(wheel_->rewardItemId(), 650);
    EXPECT_EQ(context().userInfo()->savedState()->intForKey(kRemainingSpins), 0);
    EXPECT_EQ(context().userInfo()->savedState()->longLongForKey(kLastSpinningTime), 1700000000);

    wheel_->showRewardOnLanding(nullptr);
    wheel_->showBonus();
    EXPECT_EQ(context().userInfo()->cash(), 1050) << "three sacks of 50 coins";
    EXPECT_EQ(wheel_->rewardItemId(), 0);
    wheel_->showBonus();
    wheel_->collectSpinBonus();
    wheel_->refresh(nullptr);
    EXPECT_EQ(context().userInfo()->cash(), 1050) << "given once";
    EXPECT_EQ(wheel_->remainingSpinNum(), 0) << "the free spin is used until the interval has passed";
}

TEST_F(SpinWheelDialogTest, OutOfSpinsWithNoFreeSpinsToComeTheDialogWaitsForAPurchase) {
    load("", R"("favorAmount": 50, "cash": 900, "savedState": {"remainingSpinNum": 0, "lastSpinningTime": 1})",
         R"("wedgesData": [{"itemId": 650}], "bonusSpinCost": {"favorCost": 5, "cost": 500}, "freeSpinInterval": 60, "freeSpinNum": 0)",
         kWorldItems);
    at(kWorldStart);
    Ref<SpinWheelDialogView> wheel = make<SpinWheelDialogView>();
    wheel->init();  // the interval long past and no free spins: no countdown to run, no endless refresh
    EXPECT_EQ(wheel->remainingSpinNum(), 0);
    wheel->speedUpButtonTapped(nullptr);
    EXPECT_EQ(wheel->remainingSpinNum(), 1) << "a bought spin";
    EXPECT_EQ(context().userInfo()->favorAmount(), 45);
    wheel->dismissed(nullptr);
}

// A bought spin shows the gems left on the dialog's gem button; a wedge whose item is unknown
// or missing gives nothing but still ends in a collect button, after which the dialog is ready
// again and no prize name is left from the spin before.
TEST_F(SpinWheelDialogTest, ABoughtSpinShowsTheGemsLeftAndAnEmptyWedgeStillUnlocksTheDialog) {
    // The outlets the interface file would connect.
    wheel_->setFavorButton(make<UIButton>());
    wheel_->setItemName(make<UILabel>());
    wheel_->setCollectButton(make<UIButton>());
    wheel_->refreshFavorAmount();
    EXPECT_EQ(wheel_->favorButton()->titleForState(UIControl::StateNormal), String("50"));
    wheel_->startSpin(nullptr);
    wheel_->receiveBonusSpinResponse(Value(answer(
        R"({"success": 1, "landingWedgeIndex": 1, "item": {"id": 610, "amount": 1}, "lastSpinningTime": 1700000000, "remainingSpinNum": 0})")));
    wheel_->showRewardOnLanding(nullptr);
    wait(0.5);
    EXPECT_FALSE(wheel_->itemName()->text().isEmpty()) << "the lamp named with its prize";
    wheel_->collectButtonTapped(nullptr);
    wait(wheel_->getBonusBufferTime());
    EXPECT_FALSE(wheel_->spinLock());
    EXPECT_TRUE(wheel_->itemName()->text().isEmpty()) << "no prize on show, no name";

    wheel_->speedUpButtonTapped(nullptr);
    EXPECT_EQ(wheel_->favorButton()->titleForState(UIControl::StateNormal), String("45"));

    for (const char* json : {R"({"success": 1, "landingWedgeIndex": 0, "lastSpinningTime": 1700000100, "remainingSpinNum": 0})",
                             R"({"success": 1, "landingWedgeIndex": 0, "item": {"id": 999, "amount": 2}, "remainingSpinNum": 0})"}) {
        wheel_->startSpin(nullptr);
        ASSERT_TRUE(wheel_->spinLock()) << json;
        wheel_->receiveBonusSpinResponse(Value(answer(json)));
        wheel_->showRewardOnLanding(nullptr);
        wait(0.5);
        EXPECT_FALSE(wheel_->collectButton()->isHidden()) << json;
        EXPECT_TRUE(wheel_->itemName()->text().isEmpty()) << json;
        wheel_->collectButtonTapped(nullptr);
        wait(wheel_->getBonusBufferTime());
        EXPECT_FALSE(wheel_->spinLock()) << json;
        EXPECT_EQ(context().userInfo()->cash(), 900) << json;
    }
    wheel_->dismissed(nullptr);
}

TEST_F(SpinWheelDialogTest, ARefusedSpinOrAWedgeOffTheWheelGivesNothingAndCanOnlyBeClosed) {
    for (const char* json : {R"({"success": 0})", R"({"success": 1, "landingWedgeIndex": 2, "item": {"id": 650, "amount": 3}})",
                             R"({"success": 1, "item": {"id": 650, "amount": 3}})"}) {
        Ref<SpinWheelDialogView> wheel = make<SpinWheelDialogView>();
        wheel->init();
        wheel->startSpin(nullptr);
        wheel->receiveBonusSpinResponse(Value(answer(json)));
        EXPECT_TRUE(wheel->hasError()) << json;
        EXPECT_EQ(wheel->rewardItemId(), 0) << json;
        wheel->showRewardOnLanding(nullptr);
        wheel->showBonus();
        EXPECT_EQ(context().userInfo()->cash(), 900) << json;
    }
}

// The plain wheel over the fixture's game: three wedges, one free spin a day of 3600 s, the
// free spin taken 10 s ago.
class WheelOfFortuneTest : public WorldEventsTest {
protected:
    void SetUp() override {
        WorldEventsTest::SetUp();
        load("", R"("favorAmount": 50, "savedState": {"remainingSpinNum": 0, "lastSpinningTime": 1700000000})",
             R"("wedgesData": [{"name": "coins"}, {"name": "food"}, {"name": "gems"}], "bonusSpinCost": {"favorCost": 5, "cost": 500},
                "freeSpinInterval": 3600, "freeSpinNum": 1)",
             kWorldItems);
        at(kWorldStart + 10);
        Bundle::setMainBundlePath(EVENT_RESOURCES);
        wheel_ = make<WheelOfFortuneDialogView>();
        wheel_->init();
        Bundle::setMainBundlePath("");
        ASSERT_TRUE(wheel_->wheelView() && wheel_->spinButton() && wheel_->payButton() && wheel_->landingWedgeLabel());
    }
    void TearDown() override {
        wheel_->dismissed(nullptr);
        WorldEventsTest::TearDown();
    }
    Ref<Dictionary> answer(const std::string& json) { return JsonParser::parseWithString(json).as<Dictionary>(); }

    Ref<WheelOfFortuneDialogView> wheel_;
};

TEST_F(WheelOfFortuneTest, OnlyAsManyPlacesAsWedgesShowAndTheCountdownEndsInAFreeSpin) {
    size_t shown = 0;
    for (const Ref<UIView>& place : wheel_->wheelView()->subviews()) shown += place->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3u);
    EXPECT_GT(wheel_->wheelView()->subviews().size(), 3u) << "the layout has places to spare";
    EXPECT_TRUE(wheel_->spinButton()->isHidden()) << "the free spin was taken 10 s ago";
    EXPECT_FALSE(wheel_->payButton()->isHidden());
    EXPECT_TRUE(wheel_->timer());
    wheel_->refreshData();
    EXPECT_EQ(wheel_->timerLabel()->text().str(), StringFormats::stringWithTimeFormat(3590).str());
    at(kWorldStart + 3600);
    wheel_->refreshData();
    EXPECT_FALSE(wheel_->spinButton()->isHidden()) << "an interval after the last spin";
    EXPECT_TRUE(wheel_->payButton()->isHidden());
    EXPECT_FALSE(wheel_->timer()) << "the countdown stops with its state";
}

// A named wedge's place shows the type icon of its name; a wedge that names an item instead,
// as the prize wheel's do, asks for no picture rather than "type_icon_(null).png".
TEST_F(WheelOfFortuneTest, ANamedWedgeShowsItsTypeIconAndAnItemsWedgeAsksForNone) {
    auto* constants = dynamic_cast<AppConstants*>(GameContextBase::instance().appConstants().get());
    ASSERT_TRUE(constants);
    constants->setWedgesData(Array::with({Value(Dictionary::with({{Value("name"), Value("coins")}})),
                                          Value(Dictionary::with({{Value("itemId"), Value(610)}}))}));
    Bundle::setMainBundlePath(EVENT_RESOURCES);
    Ref<WheelOfFortuneDialogView> wheel = make<WheelOfFortuneDialogView>();
    wheel->init();
    Bundle::setMainBundlePath("");
    ASSERT_TRUE(wheel->wheelView() && wheel->wheelView()->subviews().size() >= 2);
    auto asked = [&](size_t place) {
        auto* picture = dynamic_cast<Q7ImageView*>(wheel->wheelView()->subviews()[place].get());
        return picture ? picture->holder()->fullURL().str() : std::string("no picture view");
    };
    EXPECT_EQ(asked(0), ImageUtil::itemThumbnailImageUrlWithFileName("type_icon_coins.png").str());
    EXPECT_EQ(asked(1), "");
    wheel->dismissed(nullptr);
}

TEST_F(WheelOfFortuneTest, AnAnswerShowsItsResultOnlyWhenTheSpinSucceeded) {
    wheel_->buyBonusSpin(nullptr);
    EXPECT_EQ(api_->methods, std::vector<std::string>{"bonusSpin"});
    wheel_->receiveBonusSpinResponse(Value(answer(R"({"success": 0})")));
    EXPECT_TRUE(wheel_->collectButton()->isHidden()) << "a refused spin leaves the dialog as it was";
    EXPECT_FALSE(wheel_->payButton()->isHidden());

    wheel_->landingWedgeLabel()->setText("before");
    wheel_->receiveBonusSpinResponse(Value(answer(
        R"({"success": 1, "items": {"Coin Sack": 1}, "lastSpinningTime": 1700000010, "remainingSpinNum": 2})")));
    EXPECT_FALSE(wheel_->collectButton()->isHidden());
    EXPECT_FALSE(wheel_->landingWedgeLabel()->isHidden());
    EXPECT_EQ(wheel_->landingWedgeLabel()->text().str(), "before") << "no landing wedge in the answer";
    EXPECT_EQ(wheel_->rewardItemLabel()->text().str(), "Coin Sack");
    wheel_->collectRewards(nullptr);
    EXPECT_FALSE(wheel_->spinButton()->isHidden()) << "two saved spins";
}

}  // namespace
