// The promotion views from their shipped interface files: the ad dialog's layout and the
// bar's buttons, bubbles and tap gate.

#include <array>
#include <fstream>
#include <string>

#include "base/PAL/AppConstantsBase.h"
#include "base/platform/app/Application.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Promotions/SurveyDialog.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"

namespace {

class PromotionViewsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        for (const char* name : {"PromotionAdDialogView", "PromotionBarView", "SurveyDialogView", "PromotionNewsIconView"}) {
            std::ifstream in(std::string(PROMOTIONS_RESOURCES) + "/" + name + ".nib");
            ASSERT_TRUE(in.good()) << name;
            std::ofstream(dir_ / ("res/" + std::string(name) + ".nib")) << in.rdbuf();
        }
        SingletonSlot<Application>::reset();
        SingletonSlot<DialogDeckTracker>::reset();
        // A shown ad dialog reports its impression to the game's manager.
        SingletonSlot<PromotionServices>::useClass<PromotionManager>();
    }
    void TearDown() override {
        SingletonSlot<PromotionServices>::reset();
        SingletonSlot<DialogDeckTracker>::reset();
        SingletonSlot<Application>::reset();
        XibScreenTest::TearDown();
    }
    GameContextBase& context() { return GameContextBase::instance(); }

    static Ref<PromotionAdBarItem> barItem(int width, int bubble) {
        Ref<PromotionAdBarItem> item = make<PromotionAdBarItem>();
        item->setWidth(width);
        item->setNotificationBubble(bubble);
        item->setAppHandler("otherapp://open");
        item->setDialogAd(make<PromotionAdDialog>());
        item->dialogAd()->setBackgroundImageUrl("");
        return item;
    }
    Ref<PromotionBarView> barWith(std::initializer_list<Ref<PromotionAdBarItem>> items) {
        Ref<Array> list = Array::mutableArray();
        for (const auto& item : items) list->addObject(Value(item));
        context().setAds(Dictionary::mutableWith({{"bar", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
        Ref<PromotionBarView> bar = make<PromotionBarView>();
        bar->init();
        bar->setFrame(makeRect(0, 0, 480, 50));
        return bar;
    }
    static std::vector<Rect> frames(const UIView& strip, bool buttons) {
        std::vector<Rect> out;
        for (const Ref<UIView>& child : strip.subviews())
            if ((dynamic_cast<Q7Button*>(child.get()) != nullptr) == buttons) out.push_back(child->frame());
        return out;
    }
};

TEST_F(PromotionViewsTest, TheDialogTakesItsLayoutAndColourFromTheAd) {
    Ref<PromotionAdDialog> ad = make<PromotionAdDialog>();
    ad->setWidth(300), ad->setHeight(200);
    ad->setText("Play now");
    ad->setTextR(255), ad->setTextG(255), ad->setTextB(255), ad->setTextA(255);
    ad->setTextX(10), ad->setTextY(20), ad->setTextW(200), ad->setTextH(40);
    ad->setButtonX(100), ad->setButtonY(150), ad->setButtonW(100), ad->setButtonH(40);
    // Without a picture the dialog closes itself, yet its layout is still made.
    Ref<PromotionAdDialogView> dialog = make<PromotionAdDialogView>();
    dialog->initWithAdModel(ad);
    EXPECT_EQ(dialog->trackingType(), 0);
    EXPECT_EQ(dialog->dynamicPositionView()->frame().size, (Size{300, 200}));
    EXPECT_EQ(dialog->labelView()->frame(), makeRect(10, 20, 200, 40));
    EXPECT_EQ(dialog->mainButton()->frame(), makeRect(100, 150, 100, 40));
    std::array<double, 4> rgba{};
    GlazeLabel::getComponents(rgba, dialog->labelView()->textColor().get());
    for (double c : rgba) EXPECT_NEAR(c, 255.0 / 256.0, 1e-6);
    EXPECT_TRUE(dialog->fullDialogButton()->isHidden());
    EXPECT_DOUBLE_EQ(dialog->closeButton()->alpha(), 1.0);
}

TEST_F(PromotionViewsTest, TheBarPlacesItsButtonsAndABubbleOnlyOnAnInstalledAppsButton) {
    Ref<PromotionBarView> bar = barWith({barItem(100, 0), barItem(60, 3)});
    bar->refresh();
    EXPECT_EQ(frames(*bar->scrollView(), true), (std::vector<Rect>{makeRect(0, 0, 100, 50), makeRect(102, 0, 60, 50)}));
    EXPECT_TRUE(frames(*bar->scrollView(), false).empty()) << "no app is on the device";
    EXPECT_EQ(bar->scrollView()->contentSize(), (Size{164, 50}));
    EXPECT_FALSE(bar->isHidden());

    Application::sharedApplication().setCanOpenURLs(true);
    bar->refresh();
    EXPECT_EQ(frames(*bar->scrollView(), false), std::vector<Rect>{makeRect(133, 0, 28, 20)});
    EXPECT_EQ(frames(*bar->scrollView(), true).size(), 2u) << "the old buttons went";
}

TEST_F(PromotionViewsTest, ATapSoonAfterARefreshOrBeyondTheAdsDoesNothing) {
    Ref<PromotionBarView> bar = barWith({barItem(100, 0)});
    at(1);
    bar->refresh();
    Ref<Q7Button> stray = make<Q7Button>();
    stray->setTag(5);
    auto* first = dynamic_cast<Q7Button*>(bar->scrollView()->subviews().front().get());
    ASSERT_TRUE(first);
    at(1.5);
    first->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(DialogDeckTracker::instance().decks().empty());
    at(2.5);
    bar->actionButtonPressed(stray.get());
    EXPECT_TRUE(DialogDeckTracker::instance().decks().empty());
    first->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(DialogDeckTracker::instance().decks().size(), 1u) << "the item's dialog opens";
}

TEST_F(PromotionViewsTest, ABarWithoutAdsHidesAndABarTaggedOneStaysEmpty) {
    Ref<PromotionBarView> bar = barWith({});
    bar->refresh();
    EXPECT_TRUE(bar->isHidden());
    Ref<PromotionBarView> tagged = barWith({barItem(100, 0)});
    tagged->setTag(1);
    tagged->refresh();
    EXPECT_TRUE(tagged->scrollView()->subviews().empty());
}

TEST_F(PromotionViewsTest, TheNewsIconTakesTheGameDataListAndShowsOneAdPerTap) {
    Ref<Array> list = Array::mutableArray();
    for (const char* picture : {"one.png", "two.png"}) {
        Ref<PromotionAdNewsIcon> icon = make<PromotionAdNewsIcon>();
        icon->setImageUrl(picture);
        icon->setDialogAd(make<PromotionAdDialog>());
        list->addObject(Value(icon));
    }
    Ref<Dictionary> section = Dictionary::mutableWith({{"ads", Value(list)}});
    context().setAds(Dictionary::mutableWith({{"newsIcon", Value(section)}}));
    Ref<PromotionNewsIconView> view = make<PromotionNewsIconView>();
    view->init();
    ASSERT_TRUE(view->ad());
    EXPECT_EQ(view->ad()->imageUrl().str(), "one.png");
    EXPECT_TRUE(section->objectForKey("ads").isNil()) << "gone from the game data";
    EXPECT_TRUE(view->isShown());
    EXPECT_FALSE(view->promotionButton()->isHidden());
    EXPECT_TRUE(view->promotionNotificationButton()->isHidden());

    view->promotionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(DialogDeckTracker::instance().decks().size(), 1u);
    auto* dialog = dynamic_cast<PromotionAdDialogView*>(DialogDeckTracker::instance().decks()[0]->dialogs()[0].get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->trackingType(), 2);
    ASSERT_TRUE(view->ad());
    EXPECT_EQ(view->ad()->imageUrl().str(), "two.png");

    view->promotionButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(view->ad());
    EXPECT_FALSE(view->isShown());
    EXPECT_TRUE(view->promotionButton()->isHidden());
    EXPECT_TRUE(view->promotionImageView()->isHidden());
}

TEST_F(PromotionViewsTest, TheManagersBarSitsAlongTheBottomOfTheViewAndShowsOnlyWithAds) {
    Ref<PromotionBarView> unused = barWith({barItem(100, 0)});
    PromotionManager manager;
    Ref<UIView> screen = view(makeRect(10, 20, 480, 320));
    manager.addPromotionBarUnder(*screen);
    EXPECT_EQ(manager.promotionBar().frame(), makeRect(10, 290, 480, 50));
    EXPECT_EQ(manager.promotionBar().superview(), screen.get());
    EXPECT_EQ(manager.promotionBarHeight(), 50);
    manager.setPromotionBarVisible(true);
    EXPECT_TRUE(manager.isPromotionBarShowing());
    context().setAds(Dictionary::mutableDictionary());
    manager.promotionBar().refresh();
    manager.setPromotionBarVisible(true);
    EXPECT_FALSE(manager.isPromotionBarShowing()) << "no ads, no bar";
}

TEST(SurveyPage, TheAddressCarriesTheIdAndTheEncodedToken) {
    EXPECT_EQ(SurveyDialogView::surveyUrl("games.example", 42, "a+b").str(), "http://games.example/survey_api.php?surveyId=42&st=a%2Bb");
    EXPECT_EQ(SurveyDialogView::surveyUrl("games.example", 7, "").str(), "http://games.example/survey_api.php?surveyId=7&st=");
}

TEST(SurveyPage, TheTokenStandsInTheSubmitCallAsAJsonString) {
    EXPECT_EQ(SurveyDialogView::submissionScript("x\"y", 1.5).str(), "setParametersAndSubmitForm(\"x\\\"y\",1.500000)");
    EXPECT_EQ(SurveyDialogView::submissionScript("", 0).str(), "setParametersAndSubmitForm(\"\",0.000000)");
}

TEST_F(PromotionViewsTest, FakeLinksSwitchSubmittingAndAreNeverLoaded) {
    ConfigManager::instance().setC_BASE_HOST("games.example");
    context().setSession(Dictionary::mutableWith({{"token", Value("a+b")}}));
    Ref<SurveyDialogView> survey = make<SurveyDialogView>();
    survey->setup(Value(42));
    ASSERT_TRUE(survey->webView());
    ASSERT_EQ(survey->webView()->loads().size(), 1u);
    EXPECT_EQ(survey->webView()->loads()[0].url.str(), "http://games.example/survey_api.php?surveyId=42&st=a%2Bb");
    EXPECT_FALSE(survey->canSubmit());
    EXPECT_FALSE(survey->webView()->followLink("fake://page/enable_submit_button"));
    EXPECT_TRUE(survey->canSubmit());
    EXPECT_FALSE(survey->webView()->followLink("FaKe:disable_submit_button"));
    EXPECT_FALSE(survey->canSubmit());
    EXPECT_TRUE(survey->webView()->followLink("http://games.example/next.php", UIWebView::NavigationTypeFormSubmitted));
    EXPECT_EQ(survey->navigationType(), UIWebView::NavigationTypeFormSubmitted);
    EXPECT_EQ(survey->webView()->loads().size(), 2u) << "only the real page was loaded";
}

TEST_F(PromotionViewsTest, ACancelledSurveyIsSubmittedAtTheClocksTimeAndClosesWithItsSound) {
    Ref<RecordingSoundEffect> sounds = make<RecordingSoundEffect>();
    SingletonSlot<SoundEffect>::install(sounds);
    context().setSession(Dictionary::mutableWith({{"token", Value("tok")}}));
    clock_->set(1000.25);
    Ref<SurveyDialogView> survey = make<SurveyDialogView>();
    survey->setup(Value(5));
    LogCapture log;
    survey->cancelPressed(nullptr);
    // 2001-01-01 is 978307200 seconds after 1970; the fraction is kept.
    bool submitted = false;
    for (const std::string& line : log.lines())
        submitted = submitted || line.find("setParametersAndSubmitForm(\"tok\",978308200.250000)") != std::string::npos;
    EXPECT_TRUE(submitted) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"close_dialog"});
    SingletonSlot<SoundEffect>::reset();
}

TEST_F(PromotionViewsTest, TheServersSurveyPicturesGoOnTheLayoutInUseAndMissingOnesStay) {
    Ref<AppConstantsBase> constants = make<AppConstantsBase>();
    constants->setSurveyData(Dictionary::mutableWith({{"surveyDialogImages", Value(Dictionary::mutableWith({
        {"background", Value("https://cdn.invalid/bg.png")}, {"dialogContainer", Value("https://cdn.invalid/box.png")},
        {"dialogFadeBottom", Value("https://cdn.invalid/fade.png")}}))}}));
    context().setAppConstants(constants);
    Ref<SurveyDialogView> survey = make<SurveyDialogView>();
    survey->setup(Value(3));
    ASSERT_EQ(survey->backgroundImage(), survey->backgroundImageHorizontal());
    EXPECT_EQ(survey->backgroundImage()->holder()->fullURL().str(), "https://cdn.invalid/bg.png");
    EXPECT_EQ(survey->containerImage()->holder()->fullURL().str(), "https://cdn.invalid/box.png");
    EXPECT_EQ(survey->bottomFader()->holder()->fullURL().str(), "https://cdn.invalid/fade.png");
    EXPECT_TRUE(survey->headerImage()->holder()->fullURL().isEmpty()) << "no header picture named";
    EXPECT_TRUE(survey->backgroundImageVertical()->holder()->fullURL().isEmpty()) << "the other layout is not touched";
}

TEST_F(PromotionViewsTest, InPortraitTheSurveyTakesThePortraitLayoutScaled) {
    useScreen(480, 320, false, ScreenMetrics::kOrientationPortrait);
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    Ref<SurveyDialogView> survey = make<SurveyDialogView>();
    survey->setup(Value(1));
    EXPECT_NEAR(survey->frame().size.width, 576, 1e-3);
    EXPECT_NEAR(survey->frame().size.height, 864, 1e-3);
    EXPECT_EQ(survey->webView(), survey->webViewVertical());
}

}  // namespace
