// The cross-promotion button and its menu from their shipped interface files: the count,
// visibility, the transition guard, the tablet layout, rows and impressions; and the social
// list's promotion row.

#include <array>
#include <fstream>
#include <string>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIButton.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Promotions/OfferViewController.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"

// Stands in for a social list's own row: the frames a promotion row copies.
#define PROMOTION_ROW_TEMPLATE_FIELDS(F)                    \
    F(Ref<UIImageView>, backgroundImage, setBackgroundImage) \
    F(Ref<UIButton>, visitButton, setVisitButton)            \
    F(Ref<UIImageView>, avatarImageView, setAvatarImageView)

class PromotionRowTemplateProbe : public UIView {
    DECLARE_MODEL(PromotionRowTemplateProbe, UIView, PROMOTION_ROW_TEMPLATE_FIELDS)
public:
    PromotionRowTemplateProbe() = default;
};
DEFINE_CLASS(PromotionRowTemplateProbe)

class PromotionSocialRowProbe : public PromotionAdSocialRowViewBase {
    DECLARE_CLASS(PromotionSocialRowProbe, PromotionAdSocialRowViewBase)
public:
    PromotionSocialRowProbe() = default;
    String nibName() const override { return "PromotionAdSocialRowView"; }
    UIView* modelRow() override { return model.get(); }
    Ref<PromotionRowTemplateProbe> model;
};
DEFINE_CLASS(PromotionSocialRowProbe)

namespace {

class PromotionButtonTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        for (const char* name : {"PromotionButtonView", "PromotionMenuView", "PromotionMenuItemView", "PromotionAdSocialRowView", "OfferViewController"}) {
            std::ifstream in(std::string(PROMOTIONS_RESOURCES) + "/" + name + ".nib");
            ASSERT_TRUE(in.good()) << name;
            std::ofstream(dir_ / ("res/" + std::string(name) + ".nib")) << in.rdbuf();
        }
        SingletonSlot<Application>::reset();
        Application::sharedApplication().setCanOpenURLs(true);
        SingletonSlot<PromotionServices>::useClass<PromotionManager>();
    }
    void TearDown() override {
        retireSharedGameController();
        SingletonSlot<PromotionServices>::reset();
        SingletonSlot<Application>::reset();
        XibScreenTest::TearDown();
    }
    GameContextBase& context() { return GameContextBase::instance(); }

    // An app with a handler is on the device; one without is not.
    static Ref<PromotionAdMenuItem> app(int appId, int bubble, bool installed) {
        Ref<PromotionAdMenuItem> item = make<PromotionAdMenuItem>();
        item->setAppleAppId(appId);
        item->setNotificationBubble(bubble);
        item->setAppHandler(installed ? "otherapp://open" : "");
        item->setTitle("App " + std::to_string(appId));
        item->setPlayButtonText("PLAY");
        item->setInstallButtonText("GET");
        return item;
    }
    Ref<Array> useMenu(std::initializer_list<Ref<PromotionAdMenuItem>> apps) {
        Ref<Array> list = Array::mutableArray();
        for (const auto& item : apps) list->addObject(Value(item));
        context().setAds(Dictionary::mutableWith({{"menu", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
        return list;
    }
    Ref<PromotionButtonView> button() {
        Ref<PromotionButtonView> b = make<PromotionButtonView>();
        b->init();
        root_->addSubview(b.get());
        return b;
    }
    std::vector<std::string> impressions() {
        std::vector<std::string> out;
        if (Ref<Array> events = context().changeEvents())
            for (const Value& e : *events)
                if (auto* t = e.ptr<TrackerChangeEvent>()) out.push_back(t->key.str() + "=" + t->value.str());
        return out;
    }
};

TEST_F(PromotionButtonTest, TheBubbleSumsTheInstalledAppsAndIsCountedOncePerList) {
    Ref<Array> list = useMenu({app(1, 1, true), app(2, 0, true), app(3, 4, true), app(4, 5, false)});
    Ref<PromotionButtonView> b = button();
    b->showPromotionButton(true);
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(b->notificationCount(), 5);
    EXPECT_FALSE(b->promotionNotificationButton()->isHidden());
    EXPECT_EQ(b->promotionNotificationButton()->titleForState(UIControl::StateNormal).str(), "5");

    // The same list in the game data: a newly installed app does not count until a new list comes.
    list->objectAtIndex(3).as<PromotionAdMenuItem>()->setAppHandler("otherapp://open");
    b->refresh();
    EXPECT_EQ(b->notificationCount(), 5);
    useMenu({app(4, 5, true)});
    b->refresh();
    EXPECT_EQ(b->notificationCount(), 5);
    useMenu({app(1, 0, true)});
    b->refresh();
    EXPECT_EQ(b->notificationCount(), 0);
    EXPECT_TRUE(b->promotionNotificationButton()->isHidden()) << "no count, no bubble";
}

TEST_F(PromotionButtonTest, TheServersBubblesNeitherGoNegativeNorWrapTheSum) {
    useMenu({app(1, -7, true), app(2, 3, true)});
    Ref<PromotionButtonView> b = button();
    b->showPromotionButton(true);
    EXPECT_EQ(b->notificationCount(), 3);
    useMenu({app(1, INT32_MAX, true), app(2, 5, true)});
    b->refresh();
    EXPECT_EQ(b->notificationCount(), INT32_MAX);
}

TEST_F(PromotionButtonTest, AnEmptyListHidesTheButtonAndARefreshKeepsItHidden) {
    useMenu({});
    Ref<PromotionButtonView> b = button();
    b->showPromotionButton(true);
    EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(b->wasTavrelButtonShown());
    useMenu({app(1, 2, true)});
    b->refresh();
    EXPECT_TRUE(b->isHidden()) << "the last request found nothing to show";
    b->showPromotionButton(true);
    EXPECT_FALSE(b->isHidden());
    b->showPromotionButton(false);
    EXPECT_TRUE(b->isHidden());
}

TEST_F(PromotionButtonTest, ACloseDuringTheOpeningIsDroppedAndALaterOneHidesTheMenu) {
    useMenu({app(1, 0, true), app(2, 0, false)});
    Ref<PromotionButtonView> b = button();
    b->showPromotionButton(true);
    std::vector<bool> posted;
    ObserverToken token = NotificationCenter::defaultCenter().observe(
        PromotionButtonView::kMenuShownNotification, nullptr, [&](const Notification& note) { posted.push_back(note.object().boolValue()); });
    at(1);
    b->promotionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(b->promotionMenuView());
    EXPECT_TRUE(b->promotionMenuShown());
    EXPECT_EQ(b->promotionMenuView()->superview(), root_.get());
    EXPECT_FALSE(b->touchEatingView()->isHidden());
    at(1.55);
    b->closeWithAnimation(true);
    EXPECT_TRUE(b->promotionMenuShown()) << "within 0.6 s of opening";
    at(1.65);
    b->closeWithAnimation(true);
    EXPECT_FALSE(b->promotionMenuShown());
    EXPECT_TRUE(b->touchEatingView()->isHidden());
    EXPECT_FALSE(b->promotionMenuView()->isHidden()) << "it slides out first";
    at(2.3);
    EXPECT_TRUE(b->promotionMenuView()->isHidden());
    EXPECT_EQ(posted, (std::vector<bool>{true, false}));

    // Not animated: set at once, and free again at the next turn of the loop.
    at(3);
    b->showPromotionMenu(true, false);
    EXPECT_FALSE(b->promotionMenuView()->isHidden());
    EXPECT_DOUBLE_EQ(own(b.get(), "opacity"), 0);
    at(3.01);
    b->showPromotionMenu(false, false);
    EXPECT_TRUE(b->promotionMenuView()->isHidden());
    EXPECT_DOUBLE_EQ(own(b.get(), "opacity"), 1);
}

TEST_F(PromotionButtonTest, OnATabletInPortraitTheMenuIsThreeQuartersWideAtTheLandscapeAspect) {
    struct Case {
        double longSide, shortSide;
        bool tablet;
        long long orientation;
        Rect frame;
    };
    const Case cases[] = {
        {1024, 768, true, ScreenMetrics::kOrientationPortrait, makeRect(192, 0, 576, 432)},
        {1024, 768, true, ScreenMetrics::kOrientationLandscapeLeft, makeRect(256, 0, 768, 768)},
        {480, 320, false, ScreenMetrics::kOrientationLandscapeLeft, makeRect(0, 0, 480, 320)},
    };
    for (const Case& c : cases) {
        useScreen(c.longSide, c.shortSide, c.tablet, c.orientation);
        Ref<PromotionMenuView> menu = make<PromotionMenuView>();
        menu->init();
        menu->setup();
        EXPECT_EQ(menu->frame(), c.frame) << c.longSide << (c.tablet ? " tablet " : " phone ") << c.orientation;
        EXPECT_FALSE(menu->headerLabel()->isHidden());
        EXPECT_EQ(menu->headerLabel()->text().str(), "More FREE Games!");
    }
}

TEST_F(PromotionButtonTest, RowsNameTheirButtonByInstallStateAndAPressClosesTheMenuAtOnce) {
    useMenu({app(1, 3, true), app(2, 0, false)});
    Ref<PromotionButtonView> b = button();
    b->showPromotionButton(true);
    b->showPromotionMenu(true, false);
    at(1);
    UITableView& table = *b->promotionMenuView()->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    std::vector<Ref<PromotionMenuItemView>> rows;
    for (long r = 0; r < 2; ++r) {
        Ref<XibViewTableCell> cell = cast<XibViewTableCell>(b->promotionMenuView()->tableViewCellForRowAtIndexPath(table, IndexPath{0, r}));
        ASSERT_TRUE(cell);
        rows.push_back(Ref<PromotionMenuItemView>(dynamic_cast<PromotionMenuItemView*>(cell->xibView())));
        ASSERT_TRUE(rows.back());
    }
    EXPECT_EQ(rows[0]->actionButton()->titleForState(UIControl::StateNormal).str(), "PLAY");
    EXPECT_FALSE(rows[0]->notificationButton()->isHidden());
    EXPECT_EQ(rows[1]->actionButton()->titleForState(UIControl::StateNormal).str(), "GET");
    EXPECT_TRUE(rows[1]->notificationButton()->isHidden());
    EXPECT_FALSE(rows[1]->rowViewButton()->isUserInteractionEnabled()) << "its background is not tappable";

    rows[1]->actionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(b->promotionMenuShown());
    EXPECT_TRUE(b->promotionMenuView()->isHidden());
}

TEST_F(PromotionButtonTest, ImpressionsCoverTheFirstAppsNotOnTheDevice) {
    Ref<AppConstantsBase> constants = make<AppConstantsBase>();
    context().setAppConstants(constants);
    struct Case {
        int limit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{2, {}}, {3, {"xi=4|3"}}, {0, {}}, {9, {"xi=4|3"}}};
    for (const Case& c : cases) {
        constants->setTavrelMenuImpressionsTrackingCount(c.limit);
        context().setChangeEvents(Array::mutableArray());
        useMenu({app(1, 0, true), app(2, 0, true), app(3, 0, false), app(0, 0, false)});
        Ref<PromotionMenuView> menu = make<PromotionMenuView>();
        menu->init();
        menu->refresh();
        menu->trackXpromoImpressions();
        EXPECT_EQ(impressions(), c.expected) << c.limit;
    }
}

TEST_F(PromotionButtonTest, ASocialRowTakesTheListRowsFramesAndItsColourOutOf255) {
    Ref<PromotionAdSocialRow> ad = make<PromotionAdSocialRow>();
    ad->setAppleAppId(31);
    ad->setAppHandler("otherapp://open");
    ad->setPlayButtonText("PLAY");
    ad->setInstallButtonText("GET");
    ad->setDescription("Another valley");
    ad->setTextR(255), ad->setTextG(255), ad->setTextB(255), ad->setTextA(255);
    Ref<PromotionSocialRowProbe> row = make<PromotionSocialRowProbe>();
    row->init();
    row->setupWithObject(ad);
    EXPECT_TRUE(impressions().empty()) << "no list row to line up with, nothing shown";

    Ref<PromotionRowTemplateProbe> model = make<PromotionRowTemplateProbe>();
    model->setBackgroundImage(make<UIImageView>(makeRect(0, 0, 320, 44)));
    model->setVisitButton(make<UIButton>(makeRect(250, 7, 60, 30)));
    model->setAvatarImageView(make<UIImageView>(makeRect(4, 4, 36, 36)));
    row->model = model;
    row->refresh();
    EXPECT_EQ(impressions(), std::vector<std::string>{"xi=5|31"});
    EXPECT_EQ(row->actionButton()->titleForState(UIControl::StateNormal).str(), "PLAY");
    EXPECT_EQ(row->actionButton()->frame(), makeRect(250, 7, 60, 30));
    EXPECT_EQ(row->iconImageView()->frame(), makeRect(4, 4, 36, 36));
    EXPECT_EQ(row->backgroundImageView()->frame(), makeRect(0, 0, 320, 44));
    EXPECT_TRUE(row->separatorImageView()->isHidden());
    std::array<double, 4> rgba{};
    GlazeLabel::getComponents(rgba, row->descriptionLabel()->textColor().get());
    for (double c : rgba) EXPECT_DOUBLE_EQ(c, 1.0);
    Application::sharedApplication().setCanOpenURLs(false);
    row->refresh();
    EXPECT_EQ(row->actionButton()->titleForState(UIControl::StateNormal).str(), "GET") << "not on the device";
}

TEST_F(PromotionButtonTest, TheOffersPageShowsTheServersHtmlOverTheBundlesFolder) {
    context().setOffersHtml("<p>Three gems for a survey</p>");
    ConfigManager::instance().setC_CLIENT_VERSION("2.4");
    Ref<OfferViewController> page = make<OfferViewController>();
    ASSERT_TRUE(page->view() && page->webView());
    EXPECT_EQ(page->headerLabel()->text().str(), "Earn Free Gems!!");
    EXPECT_EQ(page->versionLabel()->text().str(), "Arven 2.4");
    page->refresh();
    ASSERT_EQ(page->webView()->loads().size(), 1u);
    EXPECT_EQ(page->webView()->loads()[0].html.str(), "<p>Three gems for a survey</p>");
    EXPECT_EQ(page->webView()->loads()[0].url.str(), Bundle::mainBundle()->bundlePath().str());
}

TEST_F(PromotionButtonTest, TheManagersButtonSitsTopRightAndTheBarStopsShortOfIt) {
    useMenu({app(1, 0, true)});
    PromotionManager manager;
    Ref<UIView> screen = view(makeRect(0, 0, 480, 320));
    EXPECT_FALSE(manager.isAlreadyShowingQ7Button());
    manager.addTavrelButton(*screen);
    EXPECT_EQ(manager.tavrelButton().frame(), makeRect(420, 0, 60, 60));
    EXPECT_TRUE(manager.isAlreadyShowingQ7Button());
    manager.addTavrelButton(*screen, 10, 30);
    EXPECT_EQ(manager.tavrelButton().frame(), makeRect(10, 30, 60, 60));
    manager.hideTavrelButton();
    EXPECT_FALSE(manager.isAlreadyShowingQ7Button());
    manager.showTavrelButton();
    EXPECT_TRUE(manager.isAlreadyShowingQ7Button());
    manager.addPromotionBarUpToMenu(*screen);
    EXPECT_EQ(manager.promotionBar().frame().size.width, 420);
}

}  // namespace
