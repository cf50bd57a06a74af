// The message dialogs over their shipped interface files: the dictionary form and its
// checks, the picture form, the close button, the dialog manager's actions, the tutorial,
// the notice, the alert call, the failure pictures and the information pages.

#include <gtest/gtest.h>

#include <cmath>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "base/platform/foundation/NotificationCenter.h"

// Offered every action the dialog manager gets, first: it takes them all.
class MessageTestDialogManager : public Object {
    DECLARE_CLASS(MessageTestDialogManager, Object)
public:
    bool handleAction(const String& action) {
        actions.push_back(action.str());
        return true;
    }
    static inline std::vector<std::string> actions;
};
BEGIN_METHODS(MessageTestDialogManager)
    METHOD("handleAction:", &MessageTestDialogManager::handleAction)
END_METHODS

class MessageTestTutorial : public Object {
    DECLARE_CLASS(MessageTestTutorial, Object)
public:
    bool isUserInTutorial() const { return inTutorial; }
    void messageDialogViewButtonClicked() { ++presses; }
    bool inTutorial = false;
    int presses = 0;
};
BEGIN_METHODS(MessageTestTutorial)
    METHOD("isUserInTutorial", &MessageTestTutorial::isUserInTutorial)
    METHOD("messageDialogViewButtonClicked", &MessageTestTutorial::messageDialogViewButtonClicked)
END_METHODS

// A notice of the notices layer, which the dialog takes only when it is one.
class MessageTestNotice : public Object {
    DECLARE_CLASS(MessageTestNotice, Object)
public:
    void wasViewed() { heard.push_back("viewed"); }
    void wasAccepted() { heard.push_back("accepted"); }
    std::vector<std::string> heard;
};
BEGIN_METHODS(MessageTestNotice)
    METHOD("wasViewed", &MessageTestNotice::wasViewed)
    METHOD("wasAccepted", &MessageTestNotice::wasAccepted)
END_METHODS

#define MESSAGE_TEST_ITEM_FIELDS(F) F(String, imagePath, setImagePath)
class MessageTestItem : public Object {
    DECLARE_MODEL(MessageTestItem, Object, MESSAGE_TEST_ITEM_FIELDS)
};
DEFINE_CLASS(MessageTestItem)

class MessageTestTarget : public Object {
    DECLARE_CLASS(MessageTestTarget, Object)
public:
    void retry(Object* object) { calls.push_back(object ? object->className() : "nil"); }
    std::vector<std::string> calls;
};
BEGIN_METHODS(MessageTestTarget)
    METHOD("retry:", &MessageTestTarget::retry)
END_METHODS

namespace {

class MessageDialogTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        copyShippedNibs();
        writeStrings("\"S_HEADER_FAILURE\" = \"Oh no\";\n\"S_BASE_CASUAL_QUIT_TITLE\" = \"Leaving?\";\n"
                     "\"S_BASE_CASUAL_QUIT_MESSAGE\" = \"Come back soon\";\n\"S_BASE_CASUAL_QUIT_BUTTON\" = \"Quit\";\n");
        SingletonSlot<DialogServices>::install(services_);
        registerClass<MessageTestDialogManager>();
        MessageTestDialogManager::actions.clear();
        DialogManagerBase::instance().setDelegate(actionTaker_.get());
    }
    void TearDown() override {
        SingletonSlot<DialogManagerBase>::reset();
        ClassFactory::resetInstance();
        SingletonSlot<DialogServices>::reset();
        XibScreenTest::TearDown();
    }
    static Ref<MessageTestNotice> newNotice() {
        return cast<MessageTestNotice>(classStandIn<MessageTestNotice>("DisplayNotice").createInstance());
    }
    static void tap(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    static Ref<Dictionary> dictionary(std::initializer_list<std::pair<const char*, Value>> entries) {
        Ref<Dictionary> d = Dictionary::mutableDictionary();
        for (const auto& [key, value] : entries) d->setObject(value, Value(key));
        return d;
    }

    Ref<DialogRecordingServices> services_ = make<DialogRecordingServices>();
    Ref<MessageTestDialogManager> actionTaker_ = make<MessageTestDialogManager>();
};

TEST_F(MessageDialogTest, TheDictionaryFillsTheTextFormAndIgnoresValuesOfTheWrongKind) {
    Ref<MessageTestNotice> notice = newNotice();
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(dictionary({
        {"title", Value("Welcome")}, {"description", Value("A gift awaits")}, {"buttonText", Value("Open")},
        {"action", Value("openGift")}, {"notice", Value(notice)}}).get());
    EXPECT_EQ(dialog->headerLabelView()->text(), "Welcome");
    EXPECT_EQ(dialog->descriptionLabel()->text(), "A gift awaits");
    EXPECT_EQ(dialog->mainButton()->titleForState(UIControl::StateNormal), "Open");
    EXPECT_EQ(dialog->action(), "openGift");
    EXPECT_FALSE(dialog->closeButton()->isHidden());
    EXPECT_TRUE(dialog->dialogImageView()->isHidden());
    EXPECT_EQ(dialog->notice(), notice);
    dialog->show();
    tap(dialog->mainButton().get());
    EXPECT_EQ(notice->heard, (std::vector<std::string>{"viewed", "accepted"}));
    EXPECT_EQ(MessageTestDialogManager::actions, std::vector<std::string>{"openGift"});

    Ref<MessageDialogView> odd = MessageDialogView::viewWithDictionary(dictionary({
        {"title", Value(5)}, {"description", Value(dictionary({}))}, {"action", Value(7)}, {"notice", Value(make<Object>())}}).get());
    EXPECT_EQ(odd->headerLabelView()->text(), "");
    EXPECT_EQ(odd->descriptionLabel()->text(), "");
    EXPECT_EQ(odd->action(), "");
    EXPECT_FALSE(odd->notice()) << "only a DisplayNotice is kept";
    EXPECT_TRUE(odd->closeButton()->isHidden());
}

TEST_F(MessageDialogTest, ABackgroundPictureShowsOnlyThePictureWithTheButtonCentredOnIt) {
    services_->cachedKey = "http://cdn.test/promo.png";
    std::vector<uint8_t> pixels(200 * 120 * 4, 255);
    services_->cached = UIImage::imageWithRGBA(200, 120, pixels.data());
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(dictionary({
        {"backgroundImage", Value("http://cdn.test/promo.png")}, {"action", Value("shop")}}).get());
    const Rect top = dialog->topLevelView()->frame();
    EXPECT_EQ(top, makeRect(70, 60, 200, 120)) << "resized around its centre";
    EXPECT_EQ(dialog->dialogImageView()->frame(), makeRect(0, 0, 200, 120));
    EXPECT_FALSE(dialog->dialogImageView()->isHidden());
    for (UIView* hidden : std::initializer_list<UIView*>{dialog->headerImageView().get(), dialog->descriptionLabel().get(),
                                                         dialog->dialogBackground().get(), dialog->guideImageView().get(),
                                                         dialog->messageBubbleImageView().get()})
        EXPECT_TRUE(hidden->isHidden());
    const Rect button = dialog->mainButton()->frame();
    EXPECT_EQ(button.origin.x, (200 - button.size.width) / 2);

    // Not cached yet: the picture is fetched by its address.
    Ref<MessageDialogView> later = MessageDialogView::viewWithDictionary(dictionary({{"backgroundImage", Value("http://cdn.test/other.png")}}).get());
    EXPECT_EQ(later->dialogImageView()->holder()->fullURL(), "http://cdn.test/other.png");
}

TEST_F(MessageDialogTest, WithoutAnActionThereIsNoCloseButtonAndTheMainButtonOnlyCloses) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage("Not enough coins");
    EXPECT_EQ(dialog->headerLabelView()->text(), "Oh no");
    EXPECT_TRUE(dialog->closeButton()->isHidden());
    dialog->showWithDelegate(delegate.get());
    tap(dialog->mainButton().get());
    EXPECT_TRUE(MessageTestDialogManager::actions.empty());
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"close"});
}

TEST_F(MessageDialogTest, TheQuitDialogHandsItsActionsToTheDialogManager) {
    Ref<MessageDialogView> leave = MessageDialogView::quitDialog();
    EXPECT_EQ(leave->headerLabelView()->text(), "Leaving?");
    EXPECT_EQ(leave->descriptionLabel()->text(), "Come back soon");
    EXPECT_EQ(leave->mainButton()->titleForState(UIControl::StateNormal), "Quit");
    leave->show();
    tap(leave->closeButton().get());
    // The back key's quit pop-up: input announced blocked, then the dialog.
    int blocked = 0;
    ObserverToken observer = NotificationCenter::defaultCenter().observe(
        ViewUtilOverlays::kBlockingViewDidShowNotification, nullptr, [&](const Notification&) { ++blocked; });
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    ViewUtilOverlays::showQuitPopup();
    EXPECT_EQ(blocked, 1);
    auto* quit = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass("MessageDialogView"));
    ASSERT_TRUE(quit);
    tap(quit->mainButton().get());
    EXPECT_EQ(MessageTestDialogManager::actions, (std::vector<std::string>{"cancelQuitDialog", "confirmQuitDialog"}));
}

// The dialog a call result describes is the toolkit's own, handed the caller's delegate by
// name: closing it tells the caller.
TEST_F(MessageDialogTest, ACallResultsDialogTellsTheCallersDelegateWhenItCloses) {
    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<Dictionary> result = dictionary({{"dialogMessageDictionary", Value(dictionary({{"dialogType", Value("MessageDialogView")},
                                                                                       {"description", Value("Saved")}}))}});
    ASSERT_TRUE(DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, delegate.get()));
    auto* shown = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass("MessageDialogView"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->descriptionLabel()->text(), "Saved");
    tap(shown->mainButton().get());
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"close"});
}

TEST_F(MessageDialogTest, TheTutorialHearsMainButtonPressesOnlyWhileItRuns) {
    for (bool inTutorial : {true, false}) {
        Ref<MessageTestTutorial> tutorial = make<MessageTestTutorial>();
        tutorial->inTutorial = inTutorial;
        ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage("Built!");
        dialog->show();
        tap(dialog->mainButton().get());
        EXPECT_EQ(tutorial->presses, inTutorial ? 1 : 0);
        dialog->closeButtonClicked(nullptr);
        EXPECT_EQ(tutorial->presses, inTutorial ? 1 : 0) << "the close button is not the main button";
    }
}

TEST_F(MessageDialogTest, TheAlertCallsItsTargetOnceAndWithoutOneActsAsAMessage) {
    Ref<MessageTestTarget> target = make<MessageTestTarget>();
    Ref<MessageAlertDialogView> alert = make<MessageAlertDialogView>();
    alert->initWithHeaderImage("header_info.png", "Try again?", "Retry", target.get(), "retry:", target.get());
    EXPECT_EQ(alert->dialogBackgroundImageView()->image(), nullptr) << "no such picture in the bundle";
    alert->show();
    tap(alert->mainButton().get());
    tap(alert->mainButton().get());
    EXPECT_EQ(target->calls, std::vector<std::string>{"MessageTestTarget"});

    Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
    Ref<MessageAlertDialogView> plain = make<MessageAlertDialogView>();
    plain->initWithHeaderImage("header_info.png", "Done", "OK", nullptr, String(), nullptr);
    plain->showWithDelegate(delegate.get());
    tap(plain->mainButton().get());
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"close"});
}

// A buy or spend dialog hands its action on once: a second press of either button, or a
// press after any close, only takes the dialog off the screen again.
TEST_F(MessageDialogTest, EachButtonHandsItsActionOnOnlyWhileTheDialogIsOpen) {
    struct Case {
        const char* presses;  // m: main button, c: close button
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"mm", {"TavrelApi:buyItem:1105"}},
        {"cc", {"spendCash:5,9701,0"}},
        {"mc", {"TavrelApi:buyItem:1105"}},
        {"cm", {"spendCash:5,9701,0"}},
    };
    for (const Case& c : cases) {
        MessageTestDialogManager::actions.clear();
        Ref<DialogRecordingDelegate> delegate = make<DialogRecordingDelegate>();
        Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(
            dictionary({{"description", Value("A crystal lamp")}, {"action", Value("TavrelApi:buyItem:1105")}}).get());
        dialog->setCloseButtonAction("spendCash:5,9701,0");
        dialog->showWithDelegate(delegate.get());
        for (const char* press = c.presses; *press; ++press)
            tap(*press == 'm' ? dialog->mainButton().get() : static_cast<UIButton*>(dialog->closeButton().get()));
        EXPECT_EQ(MessageTestDialogManager::actions, c.actions) << c.presses;
        EXPECT_EQ(delegate->heard, std::vector<std::string>{"close"}) << c.presses;
    }
}

// The player's path: two taps on the buy button through the window, a tenth of a second
// apart, while the closed dialog pops out and its backdrop fades.
TEST_F(MessageDialogTest, ADoubleTapThroughTheWindowBuysOnce) {
    ViewUtilOverlays::setTopLevelView(window_.get());
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(
        dictionary({{"description", Value("A crystal lamp")}, {"action", Value("TavrelApi:buyItem:1105")}}).get());
    dialog->display();
    at(1);  // popped in, the tap lock over
    UIButton* buy = dialog->mainButton().get();
    const Point point = buy->convertPointToView(Point{buy->bounds().size.width / 2, buy->bounds().size.height / 2}, nullptr);
    ASSERT_EQ(window_->hitTest(point, nullptr), buy);
    for (double t : {1.0, 1.1, 1.2}) {
        at(t);
        window_->handleTouches({{1, UITouch::Phase::Began, point}});
        window_->handleTouches({{1, UITouch::Phase::Ended, point}});
    }
    EXPECT_EQ(MessageTestDialogManager::actions, std::vector<std::string>{"TavrelApi:buyItem:1105"});
}

TEST_F(MessageDialogTest, FailuresAboutAnItemOrACreatureShowItsPicture) {
    Ref<MessageTestItem> item = make<MessageTestItem>();
    item->setImagePath("egg.png");
    struct Case {
        Ref<MessageFailureDialogView> dialog;
        const char* picture;
        const char* selector;
    };
    Ref<MessageTestTarget> target = make<MessageTestTarget>();
    const Case cases[] = {
        {MessageFailureDialogView::viewWithItem(item.get(), "The egg is cold", "OK", ""), "http://cdn.test/items/egg.png", ""},
        {MessageFailureDialogView::viewWithItem(item.get(), "The egg is cold", "Warm it", target.get(), "retry:", item.get()),
         "http://cdn.test/items/egg.png", "retry:"},
        {MessageFailureDialogView::viewWithCitizenId(7, "The dragon is tired", "OK", target.get(), "retry:", nullptr),
         "http://cdn.test/items/dragon-2.png", "retry:"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.dialog->messageOnlyView()->isHidden());
        EXPECT_FALSE(c.dialog->messageItemView()->isHidden());
        EXPECT_TRUE(c.dialog->descriptionLabel()->isHidden()) << "the text once, beside the picture";
        EXPECT_EQ(c.dialog->itemImageView()->holder()->fullURL(), c.picture);
        EXPECT_EQ(c.dialog->headerLabelView()->text(), "Oh no");
        EXPECT_EQ(c.dialog->selector().str(), std::string(c.selector));
    }
    // The item form's call takes its object.
    cases[1].dialog->show();
    tap(cases[1].dialog->mainButton().get());
    EXPECT_EQ(target->calls, std::vector<std::string>{"MessageTestItem"});
    Ref<MessageFailureDialogView> plain = MessageFailureDialogView::viewWithDescription("No room");
    EXPECT_FALSE(plain->messageOnlyView()->isHidden());
    EXPECT_TRUE(plain->messageItemView()->isHidden());
    EXPECT_FALSE(plain->descriptionLabel()->isHidden());
}

TEST_F(MessageDialogTest, TheThirdInformationSectionShowsTheBoostedCapacity) {
    Ref<MessageInfo3DialogView> info = MessageInfo3DialogView::dialogWithImageName("nest.png", "Nest", "Keeps eggs warm", "Size",
                                                                                  "Large", "Capacity", "4");
    EXPECT_EQ(info->infoHeaderLabel()->text(), "Nest");
    EXPECT_EQ(info->infoHeaderLabel3()->text(), "Capacity");
    EXPECT_EQ(info->dialogImageView()->holder()->fullURL(), "http://cdn.test/items/nest.png");
    const Rect content = info->infoContentLabel()->frame();
    ASSERT_GT(content.size.height, 0) << "sized to its text";
    EXPECT_EQ(info->detailsScrollView()->contentSize(),
              (Size{std::trunc(content.size.width), std::trunc(content.origin.y + content.size.height)}));
    info->setBoosted(false, 12);
    EXPECT_EQ(info->infoContentLabel3()->text(), "4");
    EXPECT_TRUE(info->boostedBadge()->isHidden());
    info->setBoosted(true, 12);
    EXPECT_EQ(info->infoContentLabel3()->text(), "12");
    EXPECT_TRUE(info->infoContentLabel3()->isHighlighted());
    EXPECT_FALSE(info->boostedBadge()->isHidden());
    info->show();
    info->dismissed(nullptr);
    EXPECT_EQ(services_->sounds, std::vector<std::string>{"tapXibView"});
}

TEST_F(MessageDialogTest, SeasonalDecorationsAndThePictureBesideTheDescription) {
    services_->version = 2;
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(
        dictionary({{"description", Value("Look!")}, {"contentImage", Value("http://cdn.test/egg.png")}}).get());
    EXPECT_TRUE(dialog->seasonalOverlays()->objectAtIndex(0).as<UIView>()->isHidden());
    EXPECT_FALSE(dialog->contentView()->isHidden());
    EXPECT_TRUE(dialog->descriptionLabel()->isHidden());
    EXPECT_EQ(dialog->contentDescriptionLabel()->text(), "Look!");
    EXPECT_EQ(dialog->contentImageView()->holder()->fullURL(), "http://cdn.test/egg.png");
}

TEST_F(MessageDialogTest, AMessageDialogOverItsBackdropDrawsToAPngWithTheGreyAroundIt) {
    // Both orientations configured: the dialog keeps the size of its file.
    ConfigManager::instance().setC_PORTRAIT_MODE(true);
    ConfigManager::instance().setC_LANDSCAPE_MODE(true);
    root_->setBackgroundColor(UIColor::whiteColor());
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage("Built!");
    dialog->display();
    at(1);
    ASSERT_EQ(dialog->frame(), makeRect(70, 40, 340, 240));
    const std::string path = dir_ / "dialog.png";
    Ref<UIImage> drawn = snapshotView(root_.get(), 1);
    ASSERT_TRUE(drawn && drawn->writePNG(String(path)));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(String(path));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixelWidth(), 480);
    // White under black at alpha 0.7: 255 x 0.3.
    for (const Point& outside : {Point{5, 5}, Point{475, 315}, Point{60, 160}, Point{420, 160}, Point{240, 20}}) {
        const Rgba8 p = picture->pixel(static_cast<int>(outside.x), static_cast<int>(outside.y));
        EXPECT_NEAR(p.r, 76.5, 1) << outside.x << "," << outside.y;
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
        EXPECT_EQ(p.a, 255);
    }
    // The dialog's own panel colour (0.96, 0.9, 0.75) where nothing lies over it.
    const Rgba8 panel = picture->pixel(100, 265);
    EXPECT_NEAR(panel.r, 244.8, 1);
    EXPECT_NEAR(panel.g, 229.5, 1);
    EXPECT_NEAR(panel.b, 191.25, 1);
}

}  // namespace
