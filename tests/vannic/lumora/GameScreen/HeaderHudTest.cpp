// The game screen's header and HUD: the count ticks, the experience bar and ring, the HUD laid
// out for a large screen, the quest buttons and their icons, the neighbour's next board and
// the reward names and sizes.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "base/platform/app/Application.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Quests/Quest.h"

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
        ConfigManager::instance().setC_SCALING_FACTOR(1);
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
        // The bottom bar's two rows, each with a button.
        for (const auto& [row, set] : {std::pair{Rect{180, 276, 176, 40}, &GameViewController::setNavigationView},
                                       std::pair{Rect{70, 276, 200, 40}, &GameViewController::setUtilityMenuView}}) {
            Ref<UIView> view = addView(row);
            view->addSubview(make<UIView>(Rect{60, 0, 56, 40}).get());
            (screen_.get()->*set)(view);
        }
        screen_->scaleByScalingFactor();
        const Rect friendMenu = screen_->friendMenuView()->frame(), karma = screen_->karmaView()->frame();
        if (factor == 1.0f) {
            EXPECT_EQ(friendMenu.origin.y, 280) << "1.0 moves nothing";
            EXPECT_EQ(karma.origin.x, 8);
            EXPECT_EQ(screen_->navigationView()->frame().origin.y, 276);
            continue;
        }
        // Both rows of the bottom bar scale with their buttons and stand on the bar's scaled
        // items, 105 x 1.2 points up from where they scale to: not lifted over the middle of
        // the board, nor left at their phone size under the bar's end. Scaled frames are cut to
        // whole points, from the factor's float products (40, 60, 70 and 276 times 1.8 fall a
        // hair short of 72, 108, 126 and 496.8).
        for (const Ref<UIView>& row : {screen_->navigationView(), screen_->utilityMenuView()}) {
            EXPECT_EQ(row->frame().origin.y, 496 - 126);
            EXPECT_EQ(row->frame().size.height, 71);
            EXPECT_EQ(row->subviews()[0]->frame().origin.x, 107);
            EXPECT_EQ(row->subviews()[0]->frame().size.width, 100);
        }
        EXPECT_EQ(screen_->utilityMenuView()->frame().origin.x, 125);
        // Up 84, right 60 and up 47.52, then scaled in size, which cuts the origin to whole
        // points: 280 - 84, 8 + 60 (not a float's hair below 68) and 140 - 47.52.
        EXPECT_EQ(friendMenu.origin.y, 196);
        EXPECT_EQ(friendMenu.size.width, 180);
        EXPECT_EQ(karma.origin.x, 68);
        EXPECT_EQ(karma.origin.y, 92);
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
    const auto shownIcon = [&] { return button->backgroundHolderForState(UIControl::StateNormal)->fullURL(); };
    // Refreshed again the button keeps its icon; another quest's replaces it.
    for (const auto& [questId, icon] : {std::pair{4, "quest_fox.png"}, {4, "quest_fox.png"}, {5, "thumb_fox.png"}}) {
        Ref<Quest> quest = make<Quest>();
        quest->setQuestId(questId);
        quest->setIcon(icon);
        GameViewControllerBase::refreshQuestButton(button.get(), quest);
        EXPECT_EQ(button->tag(), questId);
        EXPECT_EQ(shownIcon(), GameViewControllerBase::questIconImageUrl(icon));
    }
    GameViewControllerBase::refreshQuestButton(button.get(), {});
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->tag(), 0);
}

// A new quest's arrow flashes until 28 s have passed while "questArrowDismiss" is on for the
// player, and stays otherwise; a progress arrow goes after 7 s.
TEST_F(HeaderHudTest, QuestArrowsHideAfterTheirTimesAndTheNewArrowStaysWithoutTheDismissFeature) {
    givePlayer();
    const auto wait = [&](double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); };
    const struct {
        int64_t featureLevel;  // 0: on for everyone
        bool progress;
        double shownUntil;  // 0: stays
    } rows[] = {{0, false, 28}, {99, false, 0}, {0, true, 7}};
    for (const auto& row : rows) {
        Ref<AppGameConstants> constants = make<AppGameConstants>();
        constants->setFeatures(Dictionary::mutableWith({{"questArrowDismiss", Dictionary::with({{"level", row.featureLevel}})}}));
        context().setAppConstants(constants);
        Ref<UIView> arrow = addView(Rect{0, 0, 20, 20});
        arrow->setHidden(true);
        if (row.progress) screen_->showProgressQuestArrow(arrow.get(), nullptr, nullptr);
        else screen_->showNewQuestArrow(arrow.get(), nullptr, nullptr);
        const double end = row.shownUntil > 0 ? row.shownUntil : 120;
        wait(end - 0.1);
        EXPECT_FALSE(arrow->isHidden()) << "level " << row.featureLevel << (row.progress ? ", progress" : ", new");
        wait(0.2);
        EXPECT_EQ(arrow->isHidden(), row.shownUntil > 0) << "level " << row.featureLevel << (row.progress ? ", progress" : ", new");
    }
}

TEST_F(HeaderHudTest, TheBannerSlidesInFromItsSideAndANewbieReadsItLonger) {
    Ref<UIView> banner = addView(Rect{0, 0, 10, 10});
    screen_->setInfoMessageView(banner);
    const double w = screen_->messageWidth(), h = screen_->messageHeight(), W = ScreenMetrics::orientedWidth();
    screen_->animateInfoMessageFromRight();
    EXPECT_EQ(banner->frame(), (Rect{W - (w - 10), 55, w, h}));
    screen_->animateInfoMessageFromLeft();
    EXPECT_EQ(banner->frame(), (Rect{-10, 55, w, h}));
    // Resting at -10, a second slide from the left does not start again from off screen.
    banner->setFrame(Rect{-10, 55, 33, 44});
    screen_->animateInfoMessageFromLeft();
    EXPECT_EQ(banner->frame(), (Rect{-10, 55, 33, 44}));

    Ref<AppGameConstants> constants = make<AppGameConstants>();
    constants->setNewbieLevel(2);
    constants->setNewbieHelpTextDelayMultiplier(2000);
    context().setAppConstants(constants);
    const int64_t level = givePlayer()->level();
    const auto wait = [&](double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); };
    // The player at or below the newbie level, then above it.
    const struct {
        int64_t newbieLevel;
        double fadesAfter;
    } rows[] = {{level, 6}, {level - 1, 3}};
    for (const auto& row : rows) {
        constants->setNewbieLevel(static_cast<int32_t>(row.newbieLevel));
        screen_->showInfoMessage("Move it", 0, 3);
        wait(row.fadesAfter - 0.1);
        EXPECT_DOUBLE_EQ(banner->alpha(), 1) << "newbie level " << row.newbieLevel;
        wait(0.2);
        EXPECT_DOUBLE_EQ(banner->alpha(), 0) << "newbie level " << row.newbieLevel;
    }
}

TEST_F(HeaderHudTest, TheHotTipSitsAtTheBottomCentreAndHidesOnAVisitOrWithTheToolMenu) {
    Ref<UIView> tip = addView(Rect{0, 0, 10, 10});
    screen_->setHotTipView(tip);
    screen_->setHotTipImageView(make<Q7ImageView>());
    tip->setHidden(true);
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject(Value(String("http://127.0.0.1/tip.png")), Value("imageUrl"));
    data->setObject(Value(0), Value("width"));
    data->setObject(Value(0), Value("height"));
    context().setHotTip(data);
    screen_->refreshHotTip();
    EXPECT_FALSE(tip->isHidden());
    EXPECT_EQ(tip->frame(), (Rect{80, 220, 320, 100}));
    context().setBoardType(1);
    screen_->refreshHotTip();
    EXPECT_TRUE(tip->isHidden()) << "not on a friend's board";
    context().setBoardType(0);
    data->setObject(Value(String("")), Value("imageUrl"));
    screen_->refreshHotTip();
    EXPECT_TRUE(tip->isHidden()) << "no picture";
}

TEST_F(HeaderHudTest, OnAFriendsBoardCurrenciesFlyToTheKarmaBarButFavourAndItemsDoNot) {
    auto place = [&](const Rect& frame) {
        Ref<UIButton> button = make<UIButton>(frame);
        screen_->view()->addSubview(button.get());
        return button;
    };
    screen_->setCashButton(place(Rect{6, 4, 92, 28}));
    screen_->setFavorButton(place(Rect{104, 4, 80, 28}));
    screen_->setMainMenuButton(place(Rect{4, 276, 40, 40}));
    Ref<UILabel> karma = make<UILabel>(Rect{20, 40, 60, 20});
    screen_->view()->addSubview(karma.get());
    screen_->setKarmaBarLabel(karma);
    screen_->initRewardPositions();
    EXPECT_EQ(screen_->rewardPositionForType(1), (Point{20, 18})) << "the icon at the cash button's left end";
    EXPECT_EQ(screen_->rewardPositionForType(256), screen_->rewardPositionForType(1)) << "energy goes where the coins go";
    context().setBoardType(1);
    for (int32_t kind : {1, 2, 4, 16, 256, 512, 2048}) EXPECT_EQ(screen_->rewardPositionForType(kind), (Point{50, 50})) << kind;
    EXPECT_EQ(screen_->rewardPositionForType(64), (Point{118, 18})) << "favour";
    EXPECT_EQ(screen_->rewardPositionForType(32), (Point{24, 296})) << "items";
    EXPECT_EQ(screen_->collectSizeForType(4).width, 0.45) << "a collection item shrinks only to the cash icon's start";
    EXPECT_EQ(screen_->collectSizeForType(1).width, 0.25);
}

TEST_F(HeaderHudTest, FiveLabelsInARowReuseTheFirstAndAnEmptyListShowsNone) {
    for (int i = 0; i < 5; ++i) screen_->showAnimatedLabelWithCoins(25, 0, 0, 0, Vertex{3.7f, 0, 2.2f});
    EXPECT_EQ(screen_->animatedLabelLoop()->count(), 4u);
    EXPECT_EQ(screen_->animatedLabelIndex(), 1) << "the fifth took the first";
    EXPECT_EQ(screen_->timeForCashAnimation(), 1500);
    screen_->showAnimatedLabelWithValuesAndIconPaths(Array::mutableArray(), Vertex{});
    EXPECT_EQ(screen_->animatedLabelIndex(), 1);
}

TEST_F(HeaderHudTest, ANeighbourWhoGotAGiftTodayGetsTheDisabledButtonAndNoUnreadHidesTheGiftsGroup) {
    Ref<UIView> gifts = addView(Rect{0, 0, 80, 40});
    Ref<UILabel> count = make<UILabel>(Rect{50, 0, 30, 40});
    gifts->addSubview(count.get());
    screen_->setMyGiftsView(gifts);
    screen_->setMyGiftsLabel(count);
    screen_->updateMyGiftsButton();
    EXPECT_TRUE(gifts->isHidden()) << "no unread messages";

    Ref<UIButton> send = make<UIButton>();
    screen_->setNeighborGiftingButton(send);
    Ref<ProfileInfo> friendProfile = make<ProfileInfo>();
    friendProfile->setAccountId(42);
    friendProfile->setName("Cleo");
    context().setForeignProfileInfo(friendProfile);
    Ref<Array> members = Array::mutableArray();
    members->addObject(Value(Dictionary::with({{"accountId", Value(42)}, {"canSendGift", Value(false)}})));
    context().setGroupMembers(members);
    screen_->updateNeighborGiftingButton();
    EXPECT_TRUE(send->isHidden()) << "at home";
    context().setBoardType(1);
    screen_->updateNeighborGiftingButton();
    EXPECT_FALSE(send->isHidden());
    EXPECT_EQ(screen_->cachedGiftNeighborButtonImage(), "gifting_send_gift_button_disabled.png");
    // A new list (a gift sent meanwhile) is read at the next call.
    Ref<Array> after = Array::mutableArray();
    after->addObject(Value(Dictionary::with({{"accountId", Value(42)}, {"canSendGift", Value(true)}})));
    context().setGroupMembers(after);
    screen_->updateNeighborGiftingButton();
    EXPECT_EQ(screen_->cachedGiftNeighborButtonImage(), "gifting_send_gift_button.png");
    context().setForeignProfileInfo(make<ProfileInfo>());
    screen_->updateNeighborGiftingButton();
    EXPECT_TRUE(send->isHidden()) << "not a neighbour";
    // An accepted request joins the list as it came, naming its player by profile id only.
    Ref<ProfileInfo> accepted = make<ProfileInfo>();
    accepted->setAccountId(2010);
    accepted->setProfileId("2010");
    context().setForeignProfileInfo(accepted);
    Ref<Array> joined = after->mutableCopy();
    joined->addObject(Value(Dictionary::with({{"profileId", Value("2010")}, {"name", Value("Ivo")}})));
    context().setGroupMembers(joined);
    EXPECT_TRUE(screen_->isForeignProfileNeighbor());
    screen_->updateNeighborGiftingButton();
    EXPECT_FALSE(send->isHidden()) << "the accepted player is a neighbour";
}

TEST_F(HeaderHudTest, ALocalAvatarChangeRecordsOneEventAndChangesTheAvatarAtOnce) {
    Ref<UserInfoBase> player = givePlayer();
    const size_t before = context().changeEvents() ? context().changeEvents()->count() : 0;
    screen_->setUserAvatar("owl");
    EXPECT_EQ(player->avatar(), "owl");
    ASSERT_TRUE(context().changeEvents());
    ASSERT_EQ(context().changeEvents()->count(), before + 1);
    EXPECT_TRUE(context().changeEvents()->lastObject().ptr<SetAvatarChangeEvent>());
}

// The game has loaded and notices may show.
class LoadedHeaderHudTest : public HeaderHudTest {
protected:
    void SetUp() override {
        HeaderHudTest::SetUp();
        game_->rootHasLoaded = true;
        game_->supportsNotices = true;
        SingletonSlot<GameControllerServices>::install(game_);
    }
    void TearDown() override {
        SingletonSlot<GameControllerServices>::reset();
        HeaderHudTest::TearDown();
    }
    Ref<FakeGameControllerServices> game_ = make<FakeGameControllerServices>();
};

TEST_F(LoadedHeaderHudTest, TheNoticeButtonOpensOnlyTheNoticeItStandsForAndAnEmptyIconGetsTheNewsPicture) {
    Ref<Q7Button> button = make<Q7Button>();
    screen_->setNoticeButton(button);
    auto notice = [](const char* text) {
        Ref<OptionalNotice> made = make<OptionalNotice>();
        made->setText(text);
        return made;
    };
    Ref<OptionalNotice> first = notice("First"), second = notice("Second");
    Ref<Array> notices = Array::mutableArray();
    notices->addObject(Value(first));
    context().setOptionalNotices(notices);
    screen_->GameViewControllerBase::updateNoticeButton();
    ASSERT_EQ(screen_->currentOptionalNoticeIndex(), 0);
    EXPECT_FALSE(button->isHidden());
    ASSERT_TRUE(button->backgroundHolderForState(UIControl::StateNormal));
    EXPECT_EQ(button->backgroundHolderForState(UIControl::StateNormal)->fullURL(), "notice_news_button.png");

    // The list changed under the button: the notice now at its index is another one, which
    // is neither shown nor used up.
    notices->removeAllObjects();
    notices->addObject(Value(second));
    screen_->showNoticeDialog();
    ASSERT_EQ(notices->count(), 1u);
    EXPECT_EQ(notices->objectAtIndex(0).ptr<OptionalNotice>(), second.get());
    // An index past the list's end opens nothing either.
    screen_->GameViewControllerBase::updateNoticeButton();
    notices->removeAllObjects();
    screen_->showNoticeDialog();
    EXPECT_EQ(screen_->currentOptionalNoticeIndex(), -1);
}

TEST_F(LoadedHeaderHudTest, ARefreshAsksAboutTheTutorialOnceAndTheNextRefreshSeesItEnd) {
    struct CountingTutorial : TutorialHelper {
        bool inTutorial = true;
        int asked = 0;
        bool isUserInTutorial() override {
            ++asked;
            return inTutorial;
        }
    };
    Ref<CountingTutorial> tutorial = make<CountingTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    Ref<GameViewControllerBase> screen = make<GameViewControllerBase>();
    Ref<Q7Button> button = make<Q7Button>();
    screen->setNoticeButton(button);
    Ref<Array> notices = Array::mutableArray();
    notices->addObject(Value(make<OptionalNotice>()));
    context().setOptionalNotices(notices);
    Ref<Array> active = Array::mutableArray();
    active->addObject(Value(make<OptionalNotice>()));
    context().setActiveNotices(active);

    screen->refreshHeader();
    EXPECT_TRUE(button->isHidden()) << "in the tutorial";
    EXPECT_EQ(tutorial->asked, 1) << "both kinds of notice button share one answer";
    tutorial->inTutorial = false;
    screen->refreshHeader();
    EXPECT_FALSE(button->isHidden()) << "the tutorial ended between two refreshes";
    // Outside a refresh the question is asked anew.
    tutorial->inTutorial = true;
    screen->updateNoticeButton();
    EXPECT_TRUE(button->isHidden());
}

// Active notices fill the slots in order from the first the player may see; a slot without
// an icon stays hidden, the slots left are hidden and untitled, and the column shows while a
// slot does. A refresh with nothing changed writes nothing the window would draw anew.
TEST_F(LoadedHeaderHudTest, ActiveNoticesFillTheSlotsInOrderAndAnUnchangedRefreshDrawsNothingAnew) {
    const Ref<UIView> column = addView(Rect{440, 60, 40, 150});
    screen_->setActiveNoticeView(column);
    Ref<ActiveNoticeItemView> slots[3];
    for (Ref<ActiveNoticeItemView>& slot : slots) {
        slot = make<ActiveNoticeItemView>();
        slot->init();
        slot->setActionButton(make<Q7Button>());
        column->addSubview(slot.get());
    }
    screen_->setActiveNoticeItemView0(slots[0]);
    screen_->setActiveNoticeItemView1(slots[1]);
    screen_->setActiveNoticeItemView2(slots[2]);
    // The icon is in memory, as once downloaded.
    ImageUtil::saveImageToMemoryCacheWithArray(
        Array::with({Value(make<UIImage>(String("icon"), Size{44, 44})), Value(ImageUtil::hudImageUrlWithFileName("icon.png"))}).get());
    auto notice = [&](const char* icon, int32_t minLevel) {
        Ref<ActiveNotice> made = make<ActiveNotice>();
        made->setIconImage(icon);
        made->setMinLevel(minLevel);
        made->setEndTime(context().now() + 3725);
        return made;
    };
    Ref<Array> notices = Array::mutableArray();
    for (const Ref<ActiveNotice>& n : {notice("icon.png", 9), notice("icon.png", 0), notice("", 0)}) notices->addObject(Value(n));
    context().setActiveNotices(notices);

    screen_->GameViewControllerBase::updateActiveNoticeButtons();
    EXPECT_FALSE(column->isHidden());
    EXPECT_FALSE(slots[0]->isHidden());
    EXPECT_EQ(slots[0]->actionButton()->tag(), 1) << "the notice past the player's level takes no slot";
    EXPECT_EQ(slots[0]->actionButton()->currentBackgroundImage().get(),
              ImageUtil::savedImageAtUrl(ImageUtil::hudImageUrlWithFileName("icon.png")).get());
    EXPECT_TRUE(slots[1]->isHidden()) << "no icon";
    EXPECT_TRUE(slots[2]->isHidden());
    EXPECT_EQ(slots[2]->actionButton()->titleForState(UIControl::StateNormal), "");

    const uint64_t drawn = CALayer::displayRevision();
    screen_->GameViewControllerBase::updateActiveNoticeButtons();
    EXPECT_EQ(CALayer::displayRevision(), drawn);

    // The shown notice gone, nothing shows and the column hides.
    notices->removeObjectAtIndex(1);
    screen_->GameViewControllerBase::updateActiveNoticeButtons();
    for (const Ref<ActiveNoticeItemView>& slot : slots) EXPECT_TRUE(slot->isHidden());
    EXPECT_TRUE(column->isHidden());
}

TEST_F(LoadedHeaderHudTest, AHotTipsAppIdIsEncodedIntoTheRecordedLinkAndItsCloseForgetsTheTip) {
    Ref<Dictionary> tip = Dictionary::mutableDictionary();
    tip->setObject(Value(String("42 42&id=7")), Value("goToAppId"));
    context().setHotTip(tip);
    const size_t before = Application::sharedApplication().openedURLs().size();
    screen_->clickOnHotTip();
    const std::vector<String>& opened = Application::sharedApplication().openedURLs();
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "https://apps.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=42%2042%26id%3D7&mt=8");
    screen_->closeHotTip();
    EXPECT_FALSE(context().hotTip());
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

namespace {

class QuestButtonsTest : public QuestScreensTest {
protected:
    // The screen's quest view with its four external buttons.
    Ref<GameViewController> screenWithQuestButtons() {
        Ref<GameViewController> game = make<GameViewController>();
        game->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
        Ref<UIView> questView = make<UIView>(Rect{4, 70, 56, 180});
        game->view()->addSubview(questView.get());
        game->setQuestView(questView);
        game->setQuestExternal1Button(make<Q7Button>());
        game->setQuestExternal2Button(make<Q7Button>());
        game->setQuestExternal3Button(make<Q7Button>());
        game->setQuestExternal4Button(make<Q7Button>());
        return game;
    }
    static std::vector<long> tags(const GameViewController& game) {
        std::vector<long> shown;
        for (const Ref<UIButton>& button : game.questExternalButtons()) shown.push_back(button->isHidden() ? -1 : button->tag());
        return shown;
    }
};

TEST_F(QuestButtonsTest, TheQuestsOfLowestExternalPriorityFillTheButtonsAndTheRestAreEmpty) {
    const struct {
        std::vector<int> priorities;
        std::vector<std::vector<long>> expected;  // the buttons' tags, -1 hidden; each a possible order
        std::map<int, std::string> more = {};      // further fields by quest id
        std::string constants = "";
    } rows[] = {
        {{3, -1, 1, 2, 5, 1}, {{102, 105, 103, 100}, {105, 102, 103, 100}}},
        {{4, 2}, {{101, 100, -1, -1}}},
        // The lowest four wherever they stand.
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, {{108, 107, 106, 105}}},
        {{1, 9, 1, 9, 1, 9, 1}, {{100, 102, 104, 106}}},
        // Equal priorities: a guided quest first, then by display priority and id; a hidden
        // quest never.
        {{2, 2, 2, 2, 2, 2},
         {{103, 104, 101, 102}},
         {{103, R"("customType": 3)"}, {104, R"("displayPriority": -5)"}},
         R"("hiddenQuestIds": [100, "105"])"},
    };
    for (const auto& row : rows) {
        std::string quests;
        for (size_t i = 0; i < row.priorities.size(); ++i) {
            const int id = 100 + static_cast<int>(i);
            std::string fields = "\"externalPriority\": " + std::to_string(row.priorities[i]);
            if (const auto more = row.more.find(id); more != row.more.end()) fields += ", " + more->second;
            quests += (i ? "," : "") + questJson(id, fields, taskJson(id, 1, 5, 3));
        }
        load(quests, "", row.constants);
        logIn();
        ASSERT_EQ(manager().currentQuests()->count(), row.priorities.size());
        Ref<GameViewController> game = screenWithQuestButtons();
        game->refreshQuestButtons();
        EXPECT_FALSE(game->questView()->isHidden());
        const std::vector<long> shown = tags(*game);
        EXPECT_NE(std::find(row.expected.begin(), row.expected.end(), shown), row.expected.end()) << ::testing::PrintToString(shown);
        for (const Ref<UIButton>& button : game->questExternalButtons())
            if (button->isHidden()) EXPECT_EQ(button->tag(), 0);
    }
}

}  // namespace
