// The mandatory-notice page, the announcement, an active-notice slot and the daily bonus.

#include <map>
#include <string>

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Notices/NoticeDialogsFixture.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

BEGIN_METHODS(NoticeActionRecorder)
METHOD("handleAction:", &NoticeActionRecorder::handleAction)
END_METHODS

namespace {

using NoticeDialogsTest = ::NoticeDialogsTest;

Ref<MandatoryDialogView> mandatoryDialog(const char* url, const char* html, bool hasButton) {
    Ref<MandatoryNotice> notice = make<MandatoryNotice>();
    notice->setUrl(url);
    if (html) notice->setHtml(html);
    notice->setHasButton(hasButton);
    Ref<MandatoryDialogView> dialog = make<MandatoryDialogView>();
    dialog->initWithMandatoryNotice(notice);
    return dialog;
}

TEST_F(NoticeDialogsTest, TheMandatoryPageLoadsItsAddressOrItsHtml) {
    Ref<MandatoryDialogView> page = mandatoryDialog("https://news.example/today", nullptr, false);
    ASSERT_TRUE(page->webView());
    ASSERT_EQ(page->webView()->loads().size(), 1u);
    EXPECT_EQ(page->webView()->loads()[0].url.str(), "https://news.example/today");
    EXPECT_TRUE(page->webView()->loads()[0].html.isNil());
    EXPECT_TRUE(page->button()->isHidden());

    Ref<MandatoryDialogView> html = mandatoryDialog("https://news.example/", "<p>Hi</p>", true);
    ASSERT_EQ(html->webView()->loads().size(), 1u);
    EXPECT_EQ(html->webView()->loads()[0].html.str(), "<p>Hi</p>");
    EXPECT_EQ(html->webView()->loads()[0].url.str(), "https://news.example/");
    EXPECT_FALSE(html->button()->isHidden());
}

TEST_F(NoticeDialogsTest, DelegateLinksOpenTheStorePageAndStayOnThePage) {
    struct Case {
        const char* link;
        bool loads;
        const char* opened;  // nullptr: nothing opened
    };
    const Case cases[] = {
        {"https://news.example/delegate?goToAppId=123", false,
         "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=123&mt=8"},
        {"https://news.example/delegate", false, nullptr},
        {"https://news.example/delegate?goToAppId=", false, nullptr},
        {"https://news.example/delegate?goToAppId=12%26x", false, nullptr},
        {"https://news.example/delegate?goToAppId=abc", false, nullptr},
        {"https://news.example/other?goToAppId=123", true, nullptr},
        {"https://news.example/delegate/more", true, nullptr},
    };
    for (const Case& c : cases) {
        SingletonSlot<Application>::reset();
        Ref<MandatoryDialogView> page = mandatoryDialog("https://news.example/", nullptr, false);
        EXPECT_EQ(page->webView()->followLink(c.link), c.loads) << c.link;
        const auto& opened = Application::sharedApplication().openedURLs();
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1u) << c.link;
            EXPECT_EQ(opened[0].str(), c.opened);
        } else {
            EXPECT_TRUE(opened.empty()) << c.link;
        }
    }
}

TEST_F(NoticeDialogsTest, ParseQuery) {
    struct Case {
        const char* query;
        std::map<std::string, std::string> parsed;
    };
    const Case cases[] = {
        {"a=1&b&c=%20", {{"a", "1"}, {"c", " "}}},
        {"", {}},
        {"k=v=w", {{"k", "v"}}},
        {"bad=%zz&half=%2", {{"bad", "%zz"}, {"half", "%2"}}},
        {"name=%E2%9C%93&=x", {{"name", "\xE2\x9C\x93"}, {"", "x"}}},
        {"invalid=%FF", {{"invalid", "%FF"}}},
    };
    for (const Case& c : cases) {
        Ref<Dictionary> parsed = MandatoryDialogView::parseQuery(c.query);
        std::map<std::string, std::string> got;
        for (const Dictionary::Entry& e : *parsed) got[e.key.string().str()] = e.value.string().str();
        EXPECT_EQ(got, c.parsed) << c.query;
    }
}

TEST_F(NoticeDialogsTest, SeasonalOverlaysShowOnlyOnTheFirstBoardVersion) {
    for (int version : {1, 2, 0}) {
        services_->version = version;
        Ref<MandatoryDialogView> page = mandatoryDialog("https://news.example/", nullptr, false);
        ASSERT_EQ(page->seasonalOverlays()->count(), 1u);
        EXPECT_EQ(page->seasonalOverlays()->objectAtIndex(0).as<UIView>()->isHidden(), version != 1) << version;
    }
}

Ref<AnnouncementNotice> announcement() {
    Ref<AnnouncementNotice> n = make<AnnouncementNotice>();
    n->setBackgroundImageUrl("spring_sale.png");
    n->setWidth(300);
    n->setHeight(200);
    n->setText("Spring sale");
    n->setTextX(10), n->setTextY(20), n->setTextW(200), n->setTextH(40);
    n->setTextR(128), n->setTextG(64), n->setTextB(0), n->setTextA(256);
    n->setButtonX(100), n->setButtonY(150), n->setButtonW(100), n->setButtonH(40);
    n->setAction("showOffers");
    return n;
}

Ref<AnnouncementDialogView> announcementDialog(const Ref<AnnouncementNotice>& notice) {
    Ref<AnnouncementDialogView> dialog = make<AnnouncementDialogView>();
    dialog->initWithAnnouncementNotice(notice);
    return dialog;
}

TEST_F(NoticeDialogsTest, TheAnnouncementIsLaidOutFromItsNotice) {
    Ref<AnnouncementNotice> notice = announcement();
    notice->setTextFontSize(22);
    notice->setInfo(Dictionary::mutableWith(
        {{"textStroke", Value(Dictionary::mutableWith({{"textStrokeWidth", Value(2.5)},
                                                        {"textStrokeColor", Value(Array::with({Value(255), Value(0), Value(0), Value(0.5)}))}}))},
         {"textGradientColors", Value(Array::with({Value(Array::with({Value(255), Value(255), Value(255), Value(1)})),
                                                   Value(Array::with({Value(0), Value(0), Value(255), Value(1)})), Value("red")}))}}));
    Ref<AnnouncementDialogView> dialog = announcementDialog(notice);
    EXPECT_EQ(dialog->dynamicPositionView()->frame().size.width, 300);
    EXPECT_EQ(dialog->imageView()->frame(), makeRect(0, 0, 300, 200));
    EXPECT_FALSE(dialog->imageView()->isHidden());
    GlazeLabel& label = *dialog->labelView();
    EXPECT_FALSE(label.isHidden());
    EXPECT_EQ(label.text().str(), "Spring sale");
    EXPECT_EQ(label.frame(), makeRect(10, 20, 200, 40));
    EXPECT_EQ(label.font()->pointSize(), 22);
    std::array<double, 4> rgba{};
    GlazeLabel::getComponents(rgba, label.textColor().get());
    EXPECT_DOUBLE_EQ(rgba[0], 0.5);
    EXPECT_DOUBLE_EQ(rgba[1], 0.25);
    EXPECT_DOUBLE_EQ(rgba[3], 1.0);
    EXPECT_DOUBLE_EQ(label.strokeWidth(), 2.5);
    GlazeLabel::getComponents(rgba, label.strokeColor().get());
    EXPECT_DOUBLE_EQ(rgba[0], 1.0);
    EXPECT_DOUBLE_EQ(rgba[3], 0.5);
    EXPECT_EQ(label.gradientColors().size(), 2u);
    EXPECT_EQ(dialog->mainButton()->frame(), makeRect(100, 150, 100, 40));
    EXPECT_TRUE(dialog->closeButton()->isHidden());
    EXPECT_TRUE(dialog->fullDialogButton()->isHidden());
    EXPECT_FALSE(dialog->alreadyDismissed());
}

TEST_F(NoticeDialogsTest, AnAnnouncementWithoutAPictureClosesAndOneWithoutTextHidesTheLabel) {
    Ref<AnnouncementNotice> bare = announcement();
    bare->setText("");
    EXPECT_TRUE(announcementDialog(bare)->labelView()->isHidden());
    bare->setBackgroundImageUrl("");
    EXPECT_TRUE(announcementDialog(bare)->alreadyDismissed());
}

TEST_F(NoticeDialogsTest, TheCloseButtonFadesInAfterItsDelay) {
    Ref<AnnouncementNotice> notice = announcement();
    notice->setCloseButtonVisible(true);
    notice->setCloseX(270), notice->setCloseY(0), notice->setCloseW(30), notice->setCloseH(30);
    notice->setCloseDelay(2);
    Ref<AnnouncementDialogView> dialog = announcementDialog(notice);
    window_->addSubview(dialog.get());
    UIView* close = dialog->closeButton().get();
    EXPECT_FALSE(close->isHidden());
    EXPECT_EQ(close->frame(), makeRect(270, 0, 30, 30));
    at(1.9);
    EXPECT_NEAR(shown(close, "opacity"), 0, 1e-9);
    at(2.25);
    EXPECT_NEAR(shown(close, "opacity"), 0.5, 0.01);
    at(2.6);
    EXPECT_NEAR(own(close, "opacity"), 1, 1e-9);

    Ref<AnnouncementNotice> immediate = announcement();
    immediate->setCloseButtonVisible(true);
    EXPECT_EQ(announcementDialog(immediate)->closeButton()->alpha(), 1);
}

TEST_F(NoticeDialogsTest, BackOnlyClosesWhileTheCloseButtonShows) {
    Ref<AnnouncementNotice> notice = announcement();
    Ref<AnnouncementDialogView> dialog = announcementDialog(notice);
    notice->setShowingNotice(true);
    dialog->backPressed();
    EXPECT_FALSE(dialog->alreadyDismissed());
    notice->setCloseButtonVisible(true);
    dialog->refresh();
    dialog->backPressed();
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_FALSE(notice->showingNotice());
}

TEST_F(NoticeDialogsTest, TheMainButtonRunsTheActionThroughTheDialogManager) {
    Ref<AnnouncementNotice> notice = announcement();
    notice->setAction("TavrelApi:buyPack:7");
    Ref<AnnouncementDialogView> dialog = announcementDialog(notice);
    dialog->mainButtonClicked(nullptr);
    EXPECT_EQ(recorder_->actions, std::vector<std::string>{"TavrelApi:buyPack:7"});
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(NoticeDialogsTest, AnActiveNoticeShowsOnlyInItsTimeAndFromItsLevel) {
    writeStrings("\"S_BASE_HOURS_MINS_SECS\" = \"%02ld:%02ld:%02ld\";\n");
    context().setUserInfo(make<UserInfoBase>());  // level 1
    const int32_t now = context().now();
    struct Case {
        int32_t minLevel, endIn;
        bool shown;
    };
    const Case cases[] = {{0, 0, true}, {2, 0, false}, {1, 0, true}, {0, -5, false}, {0, 3725, true}};
    Ref<FakeGameControllerServices> screen = make<FakeGameControllerServices>();
    screen->supportsNotices = true;
    SingletonSlot<GameControllerServices>::install(screen);
    for (const Case& c : cases) {
        Ref<ActiveNotice> notice = make<ActiveNotice>();
        notice->setMinLevel(c.minLevel);
        if (c.endIn != 0) notice->setEndTime(now + c.endIn);
        Ref<ActiveNoticeItemView> slot = make<ActiveNoticeItemView>();
        slot->init();
        EXPECT_EQ(slot->displayWithNotice(notice), c.shown) << c.minLevel << " " << c.endIn;
        EXPECT_EQ(slot->activeNotice() == notice, c.shown);
        if (c.shown) EXPECT_TRUE(slot->headerLabel()->isHidden());
        if (c.endIn > 0) EXPECT_EQ(slot->actionButton()->titleForState(0).str(), "01:02:05");
        if (!c.shown) continue;
        // Shown again, as the header's refresh does five times a second, it keeps the header its
        // service gave it; another notice starts without one.
        slot->headerLabel()->setHidden(false);
        slot->displayWithNotice(notice);
        EXPECT_FALSE(slot->headerLabel()->isHidden()) << c.minLevel << " " << c.endIn;
        slot->displayWithNotice(make<ActiveNotice>());
        EXPECT_TRUE(slot->headerLabel()->isHidden()) << c.minLevel << " " << c.endIn;
    }
    SingletonSlot<GameControllerServices>::reset();
}

TEST_F(NoticeDialogsTest, TheDailyBonusMarksThePastTodayAndTheComingDays) {
    writePicture("bonus_prev_day_backgr.png", 1);
    writePicture("bonus_curr_day_backgr.png", 2);
    writePicture("bonus_next_day_backgr.png", 3);
    Ref<LoginInfo> info = make<LoginInfo>();
    info->setBaseBonusCash(1500);
    info->setBonusCash(300);
    info->setDailyBonusCount(3);
    Ref<DailyBonusView> view = make<DailyBonusView>();
    view->initWithLoginInfo(info);
    std::vector<double> sides;
    for (UIImageView* day : {view->day1ImageView().get(), view->day2ImageView().get(), view->day3ImageView().get(),
                             view->day4ImageView().get()})
        sides.push_back(day->image() ? day->image()->size().width : 0);
    EXPECT_EQ(sides, (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(view->bonusLabel()->text().str(), "300");
    EXPECT_FALSE(view->day5ImageView()->isHighlighted());
    info->setDailyBonusCount(5);
    Ref<DailyBonusView> fifth = make<DailyBonusView>();
    fifth->initWithLoginInfo(info);
    EXPECT_TRUE(fifth->day5ImageView()->isHighlighted());
}

}  // namespace
