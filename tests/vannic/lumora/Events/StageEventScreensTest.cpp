// The stage event on screen: which screen a show request opens, the start dialog's activation,
// the progress dialog on the test's clock (banner, countdowns, the end of the days and of the
// final offer, a skip), the reward dialog's tiles, texts and ways on, the acts' bar and the
// prize tile, and every dialog state drawn to PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Snapshot.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/Events/StageEventScreensFixture.h"
#include "vannic/framework/Events/StageEventDialogSupport.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

namespace {

// Two chapters of two acts (one of four where asked), the creature 270 as the grand prize.
std::string festival(int days = 2, int acts = 2) { return stageEventJson(days, acts, R"("name": "Lantern Festival")"); }

Ref<UIImage> writeShot(UIView* view, const char* name) {
    Ref<UIImage> shot = snapshotView(view, 1);
    EXPECT_TRUE(shot) << name;
    if (shot) EXPECT_TRUE(shot->writePNG(String(std::string(LUMORA_BINARY_DIR "/") + name))) << name;
    return shot;
}

bool inDialog(const UIView* page, const XibDialogView& dialog) {
    return page && dialog.loadedView() && page->isDescendantOfView(dialog.loadedView());
}

size_t dividers(StageEventProgressBarView& bar) {
    size_t n = 0;
    for (const Ref<UIView>& child : bar.loadedView()->subviews()) n += child->tag() == StageEventProgressBarView::kDividerTag;
    return n;
}

class StageEventScreens : public StageEventScreensTest {
protected:
    // The event and run loaded, with the creature 270 among the items.
    void loadFestival(const std::string& event, const std::string& run, const std::string& player = "\"favorAmount\": 50") {
        loadEvent(event, run, kDay, player);
        addItem(270, R"("name": "Ember Dragon", "category": 1, "imagePath": "ember.png")");
    }
    Ref<StageEvent> event() { return cast<StageEvent>(context().activeStageEvent()); }
    void prizeIsCreature() { event()->setRewards(Dictionary::with({{"270", 1}})); }
    Ref<StageEventProgressDialogView> openProgress() {
        EXPECT_TRUE(game().handleShowStageEventAction());
        return game().stageEventProgressDialogView();
    }
    Ref<StageEventCompleteDialogView> rewardDialog(const char* rewards, int64_t state = StageEventCompleteDialogView::kChallengePrizes) {
        event()->day(0)->challenge(0)->setRewards(JsonParser::parseWithString(rewards).as<Dictionary>());
        Ref<StageEventCompleteDialogView> dialog = make<StageEventCompleteDialogView>();
        dialog->initWithStageEvent(event(), 0, 0, state);
        return dialog;
    }
};

TEST_F(StageEventScreens, TheShowRequestOpensTheScreenTheRunAsksFor) {
    enum Expect { NotReady, Offer, Nothing, FinalOffer, Book };
    const struct {
        const char* what;
        int minLevel;
        int eventId;
        int completeState;
        int64_t now;
        Expect expect;
    } rows[] = {{"no event on offer", 11, 501, 0, kStart + 10, NotReady},
                {"a run of another event, unfinished and in its final offer", 1, 400, 0, kStart + 2 * kDay + 10, Offer},
                {"a finished run", 1, 501, 1, kStart + 10, Nothing},
                {"the days over, the final offer open", 1, 501, 0, kStart + 2 * kDay + 10, FinalOffer},
                {"a running act", 1, 501, 0, kStart + 10, Book}};
    for (const auto& row : rows) {
        loadFestival(festival(), runJson(0, 0, kStart, "\"completeState\": " + std::to_string(row.completeState)));
        event()->setMinLevel(row.minLevel);
        run()->setEventId(row.eventId);
        at(row.now);
        EXPECT_TRUE(game().handleShowStageEventAction()) << row.what;
        Ref<MessageFailureDialogView> failure = shown<MessageFailureDialogView>();
        EXPECT_EQ(failure != nullptr, row.expect == NotReady) << row.what;
        if (failure && failure->descriptionLabel()) EXPECT_EQ(failure->descriptionLabel()->text(), "The next story is on its way. Come back soon!");
        EXPECT_EQ(shown<StageEventStartDialogView>() != nullptr, row.expect == Offer) << row.what;
        Ref<StageEventProgressDialogView> book = shown<StageEventProgressDialogView>();
        EXPECT_EQ(book != nullptr, row.expect == FinalOffer || row.expect == Book) << row.what;
        if (book) {
            EXPECT_EQ(book->viewState(), row.expect == FinalOffer ? 2 : 0) << row.what;
            EXPECT_EQ(book->dialogCloseButton()->isHidden(), row.expect == FinalOffer) << row.what;
            EXPECT_EQ(inDialog(book->unlockGrandPrizeView().get(), *book), row.expect == FinalOffer) << row.what;
            EXPECT_EQ(inDialog(book->actView().get(), *book), row.expect == Book) << row.what;
        }
        if (row.expect == Nothing) EXPECT_FALSE(ViewUtilOverlays::showingOverlay()) << row.what;
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

TEST_F(StageEventScreens, StartingNowActivatesOnceWipesTheEventsQuestsAndOpensTheBookWithItsBannerOnce) {
    const std::string quests = questJson(9101, R"("customType": 12)") + "," + questJson(9500, R"("customType": 12)") + "," + questJson(9600);
    load(quests, R"("favorAmount": 50, "completedQuestIds": [9101, 9500, 9600])", "\"stageEventDayDuration\": 86400",
         kEventItems + "," + itemJson(270, R"("name": "Ember Dragon", "category": 1, "imagePath": "ember.png")"),
         "\"activeStageEvent\": " + festival());
    logIn();
    for (int id : {9101, 9500, 9600}) ASSERT_TRUE(manager().isCompletedQuest(*quest(id))) << id;
    prizeIsCreature();
    at(kStart + 10);
    dropEvents();

    ASSERT_TRUE(game().handleShowStageEventAction());
    Ref<StageEventStartDialogView> offer = shown<StageEventStartDialogView>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->headerTitleLabel()->text(), "Lantern Festival");
    EXPECT_EQ(offer->grandPrizeNameLabel()->text(), "Ember") << "the creature word is taken out";
    EXPECT_EQ(offer->grandPrizeItem()->id(), 270);
    offer->startNowButtonPressed(nullptr);

    EXPECT_EQ(events(), std::vector<std::string>{"sea,501,51"});
    EXPECT_TRUE(offer->alreadyDismissed());
    EXPECT_FALSE(manager().isCompletedQuest(*quest(9101)));
    EXPECT_FALSE(manager().isCompletedQuest(*quest(9500))) << "an earlier event's quest too";
    EXPECT_TRUE(manager().isCompletedQuest(*quest(9600))) << "not a stage-event quest";
    Ref<StageEventProgressDialogView> book = shown<StageEventProgressDialogView>();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->chapterNumberLabel()->text(), "Chapter 1 of 2");
    EXPECT_EQ(book->actNumberLabel()->text(), "Act 1 of 2");
    EXPECT_FALSE(book->chapterBannerView()->isHidden()) << "a new chapter's banner";
    EXPECT_EQ(book->bannerChapterNumberLabel()->text(), "Chapter 1");
    EXPECT_TRUE(writeShot(book.get(), "stage-event-banner.png"));
    EXPECT_FALSE(UserDefaults::standardUserDefaults()->boolForKey(StageEventProgressDialogView::kBannerFlag));
    const Point home = book->chapterBannerAnimationContainerView()->center();
    runFor(1.1 + 1.0 + 0.3 + 0.1);
    EXPECT_TRUE(book->chapterBannerView()->isHidden()) << "in 1.1 s, held 1.0 s, out in 0.3 s";
    EXPECT_EQ(book->chapterBannerAnimationContainerView()->center().x, home.x);
    book->closeDialogButtonPressed(nullptr);

    Ref<StageEventProgressDialogView> again = openProgress();
    ASSERT_TRUE(again && again != book);
    EXPECT_TRUE(again->chapterBannerView()->isHidden()) << "the banner plays once";
}

// The offer ends while its dialog is up: starting is refused, which the player is told, and
// no book opens on a run that does not exist.
TEST_F(StageEventScreens, StartingAnOfferThatEndedSaysSoAndOpensNoBook) {
    loadFestival(festival(), "");
    at(kStart + 10);
    ASSERT_TRUE(game().handleShowStageEventAction());
    Ref<StageEventStartDialogView> offer = shown<StageEventStartDialogView>();
    ASSERT_TRUE(offer);
    event()->setMinLevel(11);
    offer->startNowButtonPressed(nullptr);

    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(run());
    EXPECT_TRUE(offer->alreadyDismissed());
    EXPECT_FALSE(shown<StageEventProgressDialogView>());
    Ref<MessageFailureDialogView> failure = shown<MessageFailureDialogView>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->descriptionLabel()->text(), "The next story is on its way. Come back soon!");
}

TEST_F(StageEventScreens, TheTimeLeftShowsTheTwoLargestUnits) {
    const struct {
        int64_t seconds;
        const char* text;
    } rows[] = {{kDay + 2 * 3600 + 5 * 60, "1d 2h"}, {59 * 60 + 30, "59m 30s"}, {3 * 3600 + 59, "3h 0m"}, {0, "0m 0s"}};
    for (const auto& row : rows)
        EXPECT_EQ(StageEventProgressDialogView::stringFormattedTimeWithStartTime(kStart, kStart + row.seconds), row.text) << row.seconds;
}

TEST_F(StageEventScreens, AnOpenBookTurnsToTheFinalOfferWhenTheDaysEndAndClosesWhenTheOfferEnds) {
    loadFestival(festival(), runJson(1, 0, kStart));
    const int64_t end = kStart + 2 * kDay;
    at(end - 2);
    Ref<StageEventProgressDialogView> book = openProgress();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->eventExpireTimeLabel()->text(), "0m 2s");
    runFor(1);
    EXPECT_EQ(book->eventExpireTimeLabel()->text(), "0m 1s");
    runFor(2);
    EXPECT_EQ(book->viewState(), 2) << "within a tick of the end";
    EXPECT_TRUE(book->dialogCloseButton()->isHidden());
    EXPECT_TRUE(inDialog(book->unlockGrandPrizeView().get(), *book));
    EXPECT_FALSE(inDialog(book->actView().get(), *book));
    EXPECT_EQ(book->upsellBuyButton()->titleForState(UIControl::StateNormal), "10");
    EXPECT_FALSE(book->alreadyDismissed());
    runFor(1000);
    EXPECT_TRUE(book->alreadyDismissed()) << "past the final offer";
    EXPECT_FALSE(book->timerRunning());
}

TEST_F(StageEventScreens, ALockedChapterCountsDownAndThenShowsItsFirstActWithTheBanner) {
    loadFestival(festival(), runJson(1, 0, kStart));
    at(kStart + kDay - 5);
    Ref<StageEventProgressDialogView> book = openProgress();
    ASSERT_TRUE(book);
    EXPECT_TRUE(inDialog(book->unlockNextChapterView().get(), *book));
    EXPECT_FALSE(inDialog(book->actView().get(), *book));
    EXPECT_EQ(book->nextChapterWillStartLabel()->text(), "Chapter 2 starts in");
    EXPECT_EQ(book->nextChapterCountdownTimeLabel()->text(), "0m 5s");
    EXPECT_EQ(book->unlockChapterButton()->titleForState(UIControl::StateNormal), "5");
    EXPECT_TRUE(book->chapterBannerView()->isHidden());
    EXPECT_TRUE(writeShot(book.get(), "stage-event-locked-chapter.png"));

    LumoraStageEventManager::setBannerFlag(true);
    runFor(6);
    EXPECT_TRUE(inDialog(book->actView().get(), *book)) << "the chapter opened";
    EXPECT_FALSE(inDialog(book->unlockNextChapterView().get(), *book));
    EXPECT_EQ(book->actNumberLabel()->text(), "Act 1 of 2");
    EXPECT_FALSE(book->chapterBannerView()->isHidden());
}

TEST_F(StageEventScreens, ASkipGrowsTheBarWithTheControlsOffAndClosesTwoSecondsAfterTheTapFailedOrNot) {
    const struct {
        const char* player;
        bool paid;
    } rows[] = {{"\"favorAmount\": 50", true}, {"\"favorAmount\": 0", false}};
    for (const auto& row : rows) {
        loadFestival(festival(1, 4), runJson(0, 1, kStart), row.player);
        at(kStart + 10);
        Ref<StageEventProgressDialogView> book = openProgress();
        ASSERT_TRUE(book);
        StageEventProgressBarView& bar = *book->progressBarView();
        EXPECT_EQ(bar.fillBarImageView()->frame().size.width, 50) << "act 2 of 4: a quarter done";
        EXPECT_EQ(book->skipActButton()->titleForState(UIControl::StateNormal), "2");
        int closes = 0;
        ObserverToken heard =
            NotificationCenter::defaultCenter().observe(XibDialogView::kDismissedNotification, nullptr, [&](const Notification&) { ++closes; });
        book->skipActButtonPressed(nullptr);
        EXPECT_FALSE(book->timerRunning());
        EXPECT_EQ(bar.fillBarImageView()->frame().size.width, row.paid ? 100 : 50) << row.player;
        for (UIButton* control : {book->skipActButton().get(), book->visitActButton().get(), book->dialogCloseButton().get()})
            EXPECT_EQ(control->isEnabled(), !row.paid) << row.player;
        EXPECT_EQ(run()->challengeIndex(), row.paid ? 2 : 1);
        runFor(1.9);
        EXPECT_FALSE(book->alreadyDismissed()) << row.player;
        runFor(0.2);
        EXPECT_TRUE(book->alreadyDismissed()) << row.player;
        runFor(5);
        EXPECT_EQ(closes, 1) << "closed once";
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

TEST_F(StageEventScreens, AClosedDialogIsKeptAliveByNoTimerAndClosedNoMoreByAPendingClose) {
    loadFestival(festival(1, 4), runJson(0, 1, kStart));
    at(kStart + 10);
    WeakRef<StageEventProgressDialogView> gone;
    int closes = 0;
    {
        Ref<StageEventProgressDialogView> book = make<StageEventProgressDialogView>();
        book->initWithStageEvent(event());
        book->show();
        gone = WeakRef<StageEventProgressDialogView>(book);
        ObserverToken heard =
            NotificationCenter::defaultCenter().observe(XibDialogView::kDismissedNotification, nullptr, [&](const Notification&) { ++closes; });
        book->skipActButtonPressed(nullptr);
        book->closeDialogButtonPressed(nullptr);
        runFor(3);
        EXPECT_EQ(closes, 1) << "the skip's close finds the dialog closed";
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
    runFor(3);
    EXPECT_FALSE(gone.lock()) << "neither the clock nor the pending close keeps it";
}

TEST_F(StageEventScreens, TheRewardDialogFillsATilePerPrizeAndOffersTheStorageForStorableItems) {
    loadFestival(festival(), runJson(0, 1, kStart));
    at(kStart + 10);
    addItem(251, R"("name": "Lantern", "flags": 8)");
    const struct {
        const char* rewards;
        int tiles;
        const char* badge;  // the first tile's, nullptr: hidden
        bool currency;
        bool storage;
    } rows[] = {{R"({"itemId": 250, "itemQuantity": 3})", 1, "3", false, false},
                {R"({"cash": 500})", 1, "500", true, false},
                {R"({"251": 2})", 1, "2", false, true},
                {R"({"105": 1})", 1, nullptr, false, false},
                {R"({"9999": 4})", 0, nullptr, false, false}};
    for (const auto& row : rows) {
        Ref<StageEventCompleteDialogView> dialog = rewardDialog(row.rewards);
        EXPECT_EQ(dialog->totalRewardedPrizeCount(), row.tiles) << row.rewards;
        const std::vector<Ref<StageEventPrizeView>>& tiles = dialog->prizeViewCollection();
        ASSERT_EQ(tiles.size(), 4u);
        EXPECT_EQ(!tiles[0]->isHidden(), row.tiles > 0) << row.rewards << ": a key naming no item leaves no tile";
        for (size_t i = 1; i < tiles.size(); ++i) EXPECT_TRUE(tiles[i]->isHidden()) << row.rewards << " tile " << i;
        EXPECT_EQ(!tiles[0]->quantityContainerView()->isHidden(), row.badge != nullptr) << row.rewards;
        if (row.badge) EXPECT_EQ(tiles[0]->quantityLabel()->text(), row.badge) << row.rewards;
        if (row.tiles) EXPECT_EQ(tiles[0]->isTypeCurrency(), row.currency) << row.rewards;
        EXPECT_EQ(!dialog->viewInStorageButton()->isHidden(), row.storage) << row.rewards;
        EXPECT_EQ(dialog->headerTitleLabel()->text(), "Chapter 1, Act 1");
    }
}

TEST_F(StageEventScreens, TheRewardDialogsTextsFallBackToTheEventAndItsCollectLeadsOn) {
    loadFestival(festival(), runJson(0, 1, kStart));
    at(kStart + 10);
    event()->day(0)->challenge(0)->setInfo(Dictionary::with({{"challengePrizeMessage", "Well done"}}));
    Ref<Dictionary> info = event()->info()->mutableCopy();
    info->setObject(Value("Take it"), Value("prizeButtonText"));
    info->setObject(Value("Nothing this time"), Value("noPrizeMessage"));
    event()->setInfo(info);
    Ref<StageEventCompleteDialogView> prizes = rewardDialog(R"({"cash": 5})");
    EXPECT_EQ(prizes->actPrizeMessageLabel()->text(), "Well done");
    EXPECT_EQ(prizes->actCollectPrizeButton()->titleForState(UIControl::StateNormal), "Take it") << "the event's text";
    EXPECT_EQ(rewardDialog("{}", StageEventCompleteDialogView::kNoPrize)->noPrizeMessageLabel()->text(), "Nothing this time");

    // Another completion waiting brings its own dialog: collecting only closes.
    context().setMandatoryNotices(Array::mutableWith({Value(StageEventCompletionNotice::initWithDictionary(Dictionary::mutableDictionary()))}));
    prizes->show();
    prizes->collectChapterPrizeButtonPressed(nullptr);
    EXPECT_TRUE(prizes->alreadyDismissed());
    EXPECT_FALSE(prizes->actCollectPrizeButton()->isEnabled());
    EXPECT_FALSE(shown<StageEventProgressDialogView>());

    context().mandatoryNotices()->removeAllObjects();
    runFor(1);
    Ref<StageEventCompleteDialogView> last = rewardDialog(R"({"cash": 5})");
    EXPECT_FALSE(last->lastChallenge());
    last->show();
    last->collectButtonPressed();
    runFor(1);
    EXPECT_TRUE(shown<StageEventProgressDialogView>()) << "back to the book";
    ViewUtilOverlays::dismissAllNonSliderDialogs();

    Ref<StageEventCompleteDialogView> finale = make<StageEventCompleteDialogView>();
    finale->initWithStageEvent(event(), 1, 1, StageEventCompleteDialogView::kChallengePrizes);
    EXPECT_TRUE(finale->lastChallenge());
    finale->show();
    finale->collectButtonPressed();
    runFor(1);
    Ref<StageEventCompleteDialogView> grand = shown<StageEventCompleteDialogView>();
    ASSERT_TRUE(grand && grand != finale);
    EXPECT_EQ(grand->currentViewState(), StageEventCompleteDialogView::kGrandPrize);
}

TEST_F(StageEventScreens, TheGrandPrizeSpinsSparklesUpToTheFirstMissingFrameAndClosesAfterFiveSeconds) {
    loadFestival(festival(), runJson(1, 1, kStart));
    at(kStart + 10);
    prizeIsCreature();
    Ref<Dictionary> info = event()->info()->mutableCopy();
    info->setObject(Value("The dragon is yours"), Value("grandPrizeMessage"));
    event()->setInfo(info);
    // Three frames in the bundle; the fourth is the first missing, which ends the run.
    const uint8_t white[4] = {255, 255, 255, 255};
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(UIImage::imageWithRGBA(1, 1, white)->writePNG(bundle_ / ("res/stageevent_sparkle_" + std::to_string(i) + ".png")));
    LogCapture log;
    Ref<StageEventCompleteDialogView> grand = make<StageEventCompleteDialogView>();
    grand->initWithStageEvent(event(), -1, -1, StageEventCompleteDialogView::kGrandPrize);
    grand->show();
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("no picture stageevent_sparkle"), std::string::npos) << line;
    EXPECT_EQ(grand->headerTitleLabel()->text(), "Chapter 0, Act 0");
    EXPECT_EQ(grand->grandPrizeMessageLabel()->text(), "The dragon is yours");
    Ref<CAAnimation> spin = grand->bigStarburstImageView()->layer()->animationForKey("rotationAnimation");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->duration(), 26.0);
    UIImageView& sparkle = *grand->grandPrizeSparkleAnimationImageView();
    EXPECT_EQ(sparkle.animationImages()->count(), 3u);
    EXPECT_EQ(sparkle.animationDuration(), 2.0);
    EXPECT_TRUE(sparkle.isAnimating());
    EXPECT_FALSE(sparkle.isHidden());
    runFor(4.9);
    EXPECT_FALSE(grand->alreadyDismissed());
    runFor(0.2);
    EXPECT_TRUE(grand->alreadyDismissed());
}

TEST_F(StageEventScreens, ACompletionQueuesItsRewardDialogAndANewChapterRaisesTheBannerFlag) {
    const struct {
        int act;
        bool flag;
        int64_t state;
    } rows[] = {{0, false, StageEventCompleteDialogView::kChallengePrizes}, {1, true, StageEventCompleteDialogView::kNoPrize}};
    for (const auto& row : rows) {
        loadFestival(festival(), runJson(0, row.act, kStart));
        at(kStart + 10);
        if (row.state == StageEventCompleteDialogView::kNoPrize) event()->day(0)->challenge(row.act)->setRewards(Dictionary::mutableDictionary());
        LumoraStageEventManager::setBannerFlag(false);
        ASSERT_TRUE(game().completeChallenge());
        EXPECT_EQ(UserDefaults::standardUserDefaults()->boolForKey(StageEventProgressDialogView::kBannerFlag), row.flag) << row.act;
        Ref<StageEventCompletionNotice> notice = context().mandatoryNotices()->objectAtIndex(0).as<StageEventCompletionNotice>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->params()->intForKey("challengeIndex"), row.act) << "the indexes before the completion moved them";
        game().displayRewardDialogWithParams(notice->params());
        Ref<StageEventCompleteDialogView> reward = shown<StageEventCompleteDialogView>();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->currentViewState(), row.state) << row.act;
        EXPECT_EQ(reward->headerTitleLabel()->text().str(), "Chapter 1, Act " + std::to_string(row.act + 1));
        ViewUtilOverlays::dismissAllNonSliderDialogs();
        context().mandatoryNotices()->removeAllObjects();
    }
}

TEST_F(StageEventScreens, UnlockingTheChapterShowsItsFirstActAndBuyingTheFinalOfferHandsOverToTheGrandPrize) {
    loadFestival(festival(), runJson(1, 0, kStart));
    at(kStart + kDay - 500);
    Ref<StageEventProgressDialogView> book = openProgress();
    ASSERT_TRUE(book && inDialog(book->unlockNextChapterView().get(), *book));
    book->unlockChapterButtonPressed(nullptr);
    EXPECT_EQ(context().userInfo()->favorAmount(), 45);
    EXPECT_TRUE(inDialog(book->actView().get(), *book));
    EXPECT_FALSE(book->chapterBannerView()->isHidden()) << "the bought chapter's banner";
    ViewUtilOverlays::dismissAllNonSliderDialogs();

    at(kStart + 2 * kDay + 10);
    Ref<StageEventProgressDialogView> offer = openProgress();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->viewState(), 2);
    offer->unlockGrandPrizeButtonPressed(nullptr);
    EXPECT_EQ(context().userInfo()->favorAmount(), 35);
    EXPECT_TRUE(run()->isComplete());
    EXPECT_FALSE(offer->alreadyDismissed()) << "handed over on the next turn";
    RunLoop::main().runOnce();
    EXPECT_TRUE(offer->alreadyDismissed());
    runFor(0.5);
    Ref<StageEventCompleteDialogView> grand = shown<StageEventCompleteDialogView>();
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->currentViewState(), StageEventCompleteDialogView::kGrandPrize);
}

class RecordingBarDelegate : public StageEventProgressBarViewDelegate {
public:
    int starts = 0, ends = 0;
    void onArrowAnimationStart() override { ++starts; }
    void onArrowAnimationEnd() override { ++ends; }
};

TEST_F(StageEventScreens, TheBarDrawsADividerBetweenActsFillsByLevelAndSlidesItsArrow) {
    Ref<StageEventProgressBarView> bar = StageEventProgressBarView::view();
    bar->setupWithTotalLevels(4, 1);
    EXPECT_EQ(dividers(*bar), 3u);
    std::vector<double> centres;
    for (const Ref<UIView>& child : bar->loadedView()->subviews())
        if (child->tag() == StageEventProgressBarView::kDividerTag) centres.push_back(child->center().x);
    std::sort(centres.begin(), centres.end());
    EXPECT_EQ(centres, (std::vector<double>{60, 110, 160})) << "track from 10, 200 long, in quarters";
    EXPECT_FALSE(bar->fillBarImageView()->isHidden());
    EXPECT_EQ(bar->fillBarImageView()->frame().size.width, 0) << "level 1: nothing done";
    EXPECT_EQ(bar->arrowImageView()->center().x, 10);

    bar->setupWithTotalLevels(2, 2);
    EXPECT_EQ(dividers(*bar), 1u) << "the earlier dividers go";
    EXPECT_EQ(bar->fillBarImageView()->frame().size.width, 100) << "level 2 of 2: one act done";
    bar->fillProgressBarWithLevel(3);
    EXPECT_TRUE(bar->fillBarImageView()->isHidden()) << "above n";
    bar->setupWithTotalLevels(1, 1);
    EXPECT_EQ(dividers(*bar), 0u);
    bar->setupWithTotalLevels(0, 1);
    EXPECT_TRUE(bar->fillBarImageView()->isHidden()) << "no acts";

    RecordingBarDelegate delegate;
    bar->setDelegate(&delegate);
    bar->setupWithTotalLevels(4, 1);
    bar->animateProgressBarFromLevel(4, 5, 1.0);
    EXPECT_EQ(delegate.starts, 1);
    EXPECT_EQ(bar->fillBarImageView()->frame().size.width, 200) << "the animation to n + 1 fills the track";
    EXPECT_EQ(bar->arrowImageView()->center().x, 210);
    EXPECT_EQ(delegate.ends, 0);
    runFor(1.1);
    EXPECT_EQ(delegate.ends, 1);
    bar->setDelegate(nullptr);
}

TEST_F(StageEventScreens, ATileShowsItsBadgeFromTwoAndTheFirstKnownKeyDecides) {
    loadFestival(festival(), runJson(0, 0, kStart));
    const struct {
        const char* prize;
        bool currency;
        const char* badge;
    } rows[] = {{R"({"itemId": 250, "itemQuantity": 1})", false, nullptr},
                {R"({"itemId": 250, "itemQuantity": 2})", false, "2"},
                {R"({"note": 1, "cash": 7, "itemId": 250, "itemQuantity": 9})", true, "7"},
                {R"({"itemId": 250, "itemQuantity": 9, "cash": 7})", false, "9"}};
    for (const auto& row : rows) {
        Ref<StageEventPrizeView> tile = StageEventPrizeView::view();
        EXPECT_TRUE(tile->setupWithPrizeData(JsonParser::parseWithString(row.prize).as<Dictionary>().get())) << row.prize;
        EXPECT_EQ(tile->isTypeCurrency(), row.currency) << row.prize;
        EXPECT_EQ(!tile->quantityContainerView()->isHidden(), row.badge != nullptr) << row.prize;
        if (row.badge) EXPECT_EQ(tile->quantityLabel()->text(), row.badge) << row.prize;
    }
}

TEST_F(StageEventScreens, AnEmptyCreatureWordLeavesThePrizeNameAsItIs) {
    loadFestival(festival(), "");
    Ref<ItemBase> dragon = ItemBase::loadById(270);
    ASSERT_TRUE(dragon);
    EXPECT_EQ(stage_event_ui::prizeName(*dragon), "Ember");
    writeStrings("\"S_DRAGON\" = \"\";\n");
    EXPECT_EQ(stage_event_ui::prizeName(*dragon), "Ember Dragon");
}

// The panel (0.96, 0.9, 0.75) and a prize tile (1, 0.97, 0.88).
const Rgba8 kPanel{245, 230, 191, 255}, kTile{255, 247, 224, 255};

bool near(const Rgba8& a, const Rgba8& b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

TEST_F(StageEventScreens, EveryDialogStateDrawsAndThreeTilesLieCentredThirtyFiveApart) {
    // A plain stand-in for the gem spends' face (the client's art draws the real one).
    const Rgba8 gemFace{77, 140, 217, 255};
    std::vector<uint8_t> face;
    for (int i = 0; i < 130 * 40; ++i) face.insert(face.end(), {gemFace.r, gemFace.g, gemFace.b, gemFace.a});
    ASSERT_TRUE(UIImage::imageWithRGBA(130, 40, face.data())->writePNG(bundle_ / "res/dialog_button_currency_9sliced.png"));
    loadFestival(festival(2, 4), runJson(0, 1, kStart));
    at(kStart + 10);
    prizeIsCreature();
    Ref<StageEventStartDialogView> offer = StageEventStartDialogView::dialog();
    Ref<StageEventProgressDialogView> book = make<StageEventProgressDialogView>();
    book->initWithStageEvent(event());
    Ref<StageEventProgressDialogView> finalOffer = make<StageEventProgressDialogView>();
    finalOffer->initChapterUnlockGrandPrizeWithStageEvent(event());
    Ref<StageEventCompleteDialogView> three = rewardDialog(R"({"cash": 5, "food": 6, "experience": 7})");
    Ref<StageEventCompleteDialogView> none = rewardDialog("{}", StageEventCompleteDialogView::kNoPrize);
    Ref<StageEventCompleteDialogView> grand = make<StageEventCompleteDialogView>();
    grand->initWithStageEvent(event(), -1, -1, StageEventCompleteDialogView::kGrandPrize);
    RunLoop::main().runOnce();  // the tiles are laid out on the next turn
    for (auto& [view, name] : std::vector<std::pair<UIView*, const char*>>{{offer.get(), "stage-event-start.png"},
                                                                             {book.get(), "stage-event-book.png"},
                                                                             {finalOffer.get(), "stage-event-final-offer.png"},
                                                                             {none.get(), "stage-event-no-prize.png"},
                                                                             {grand.get(), "stage-event-grand-prize.png"}})
        EXPECT_TRUE(writeShot(view, name));
    Ref<UIImage> shot = writeShot(three.get(), "stage-event-three-prizes.png");
    ASSERT_TRUE(shot);

    // Drawn by rule: three 64-point tiles, 35 apart, centred in the 480-point row at y 124.
    const double width = 3 * 64 + 2 * 35, left = (480 - width) / 2;
    std::vector<double> edges;
    for (int k = 0; k < 3; ++k) edges.insert(edges.end(), {left + k * 99, left + k * 99 + 64});
    int wrong = 0;
    for (int x = 0; x < 480; ++x) {
        const double centre = x + 0.5;
        if (std::any_of(edges.begin(), edges.end(), [&](double e) { return std::abs(centre - e) < 1; })) continue;
        bool tile = false;
        for (int k = 0; k < 3; ++k) tile = tile || (centre > edges[2 * k] && centre < edges[2 * k + 1]);
        if (!near(shot->pixel(x, 128), tile ? kTile : kPanel)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "the tile row differs from the reference";
    EXPECT_TRUE(near(shot->pixel(140, 128), kTile) && near(shot->pixel(190, 128), kPanel));

    // The book's act page lies over the right side, the offer page in its place.
    Ref<UIImage> bookShot = snapshotView(book.get(), 1);
    Ref<UIImage> offerShot = snapshotView(finalOffer.get(), 1);
    ASSERT_TRUE(bookShot && offerShot);
    EXPECT_TRUE(near(bookShot->pixel(369, 252), gemFace)) << "the skip button";
    EXPECT_TRUE(near(offerShot->pixel(300, 208), gemFace)) << "the buy button";
}

}  // namespace
