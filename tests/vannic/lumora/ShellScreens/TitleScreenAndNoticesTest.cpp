// The root controller's title screen and intro, its mandatory-notice queue, its sounds and
// rotation answers, and the connection-error page, on the game's real classes.

#include <filesystem>
#include <fstream>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

namespace fs = std::filesystem;

// Notices may show on every screen.
class NoticesEverywhere : public GameControllerServices {
public:
    bool inModeThatSupportsNotices(const String&) override { return true; }
};

// Notes the sound files asked for instead of playing them.
class NotedSounds : public SoundEffect {
public:
    std::vector<std::string> played;
    void loadFile(const String& name, bool toPlay, int, const String&) override {
        if (toPlay) played.push_back(name.str());
    }
};

// A page that takes part in rotation.
class RotationNotingPage : public ViewControllerBase {
    DECLARE_CLASS(RotationNotingPage, ViewControllerBase)
public:
    int asked = 0;
    void beforeAutoRotation() { ++asked; }
};

// The error page's texts reach this instead of a page.
class NotedErrorPages : public MasterViewControllerServices {
public:
    std::vector<std::string> pages;
    bool shouldShowConnectionErrorDialog(const String&) override { return true; }
    void showConnectionErrorPage(const String& code, const String& header, const String& message) override {
        pages.push_back(code.str() + "|" + header.str() + "|" + message.str());
    }
    void displayErrorMandatoryNotices() override {
        cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"))->displayErrorMandatoryNotices();
    }
};

}  // namespace

BEGIN_METHODS(RotationNotingPage)
METHOD("beforeAutoRotation", &RotationNotingPage::beforeAutoRotation)
END_METHODS

namespace {

class TitleScreenAndNoticesTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        Clock::setCurrent(clock_);
        registerUIClasses();  // interface files name the platform's views
        // The game's launch image, page layout and a language of the test's own.
        bundle_ = fs::temp_directory_path() / ("title-screen-" + std::to_string(::getpid()));
        fs::create_directories(bundle_ / "en.lproj");
        for (const char* file : {"vannic/lumora/Shell/resources/Default.png", "vannic/lumora/ShellScreens/resources/ConnectionErrorViewController.nib",
                                 "vannic/framework/UIToolkit/resources/MessageDialogView.nib"})
            fs::copy_file(fs::path(LUMORA_SOURCE_DIR) / file, bundle_ / fs::path(file).filename(), fs::copy_options::overwrite_existing);
        std::ofstream(bundle_ / "en.lproj/Localizable.strings")
            << "\"S_HEADER_FAILURE\" = \"Oh dear\";\n\"S_XIB_CONNECTION_ERROR\" = \"No line\";\n\"S_HEADER_SUCCESS\" = \"Hooray\";\n";
        Bundle::setMainBundlePath(bundle_.string());
        UserDefaults::resetStandardUserDefaults();
        Application::sharedApplication().setDelegate(make<AppDelegateBase>());
        SingletonSlot<GameControllerServices>::install(make<NoticesEverywhere>());
        SingletonSlot<SoundEffect>::install(sounds_);
        SingletonSlot<MasterViewControllerServices>::install(pages_);
        CallCenter::registerViewControllerClass(ConnectionErrorViewController::staticClassInfo());
        root_ = make<MasterViewController>();
    }
    void TearDown() override {
        for (const char* name : {"MasterViewController", "ConnectionErrorViewController"})
            CallCenter::instance().viewControllers()->removeObjectForKey(Value(name));
        root_ = nullptr;
        for (const Ref<XibDialogDeck>& deck : std::vector<Ref<XibDialogDeck>>(DialogDeckTracker::instance().decks()))
            DialogDeckTracker::instance().removeMe(deck.get());
        SingletonSlot<MasterViewControllerServices>::reset();
        SingletonSlot<SoundEffect>::reset();
        SingletonSlot<GameControllerServices>::reset();
        Application::sharedApplication().setDelegate(nullptr);
        UserDefaults::resetStandardUserDefaults();
        ScreenProfile::resetCurrent();
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
        ApiTest::TearDown();
        fs::remove_all(bundle_);
    }
    void after(double seconds) {
        const double until = clock_->now() + seconds;
        RunLoop::main().runUntilDate(until);
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    bool hasLoadedBefore() { return AppDelegateBase::instance()->hasLoadedBefore(); }
    Ref<MandatoryNotice> notice(const char* text, int32_t boardVersion) {
        Ref<MandatoryNotice> n = make<MandatoryNotice>();
        n->setText(text);
        n->setBoardVersion(boardVersion);
        return n;
    }

    fs::path bundle_;
    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<NotedSounds> sounds_ = make<NotedSounds>();
    Ref<NotedErrorPages> pages_ = make<NotedErrorPages>();
    Ref<MasterViewController> root_;
};

TEST_F(TitleScreenAndNoticesTest, TheIntroCompletesOnTheThirdStepInAnyOrderAndNeverAgain) {
    // The launch shows the title screen (one step, the delayed start-up another 0.1 s later);
    // the log-in's success is a step of its own, before or after them.
    for (bool loginFirst : {true, false}) {
        root_ = make<MasterViewController>();
        AppDelegateBase::instance()->setHasLoadedBefore(false);
        if (loginFirst) root_->completeIntroSequence();
        root_->showTitleScreen();
        ASSERT_TRUE(root_->titleImage());
        EXPECT_FALSE(hasLoadedBefore());
        after(0.1);
        if (!loginFirst) {
            EXPECT_FALSE(hasLoadedBefore());
            root_->completeIntroSequence();
        }
        EXPECT_TRUE(hasLoadedBefore()) << loginFirst;
        // The title fades and is gone 0.7 s later; the game has loaded.
        EXPECT_FALSE(root_->hasLoaded());
        after(0.8);
        EXPECT_FALSE(root_->titleImage());
        EXPECT_TRUE(root_->hasLoaded());
    }
    // A fourth step does nothing.
    AppDelegateBase::instance()->setHasLoadedBefore(false);
    root_->completeIntroSequence();
    EXPECT_FALSE(hasLoadedBefore());
}

TEST_F(TitleScreenAndNoticesTest, ALogInWhoseGameScreenTheTitleHidesCompletesTheIntroWithoutTheDelayedStartUp) {
    Ref<ViewControllerBase> page = make<ViewControllerBase>();
    // Before the delayed start-up: the log-in alone completes the intro only for a game screen
    // under the title; without one, or with the page in sight, the start-up's timer still does.
    const struct {
        bool gameScreen, hidden, completesAtLogIn;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        root_ = make<MasterViewController>();
        AppDelegateBase::instance()->setHasLoadedBefore(false);
        root_->showTitleScreen();
        if (c.gameScreen) CallCenter::instance().viewControllers()->setObject(Value(page), Value("GameViewController"));
        page->view()->setHidden(c.hidden);
        root_->setCurrentViewController(page.get());
        root_->completeLoginIntroStep();
        EXPECT_EQ(hasLoadedBefore(), c.completesAtLogIn) << c.gameScreen << c.hidden;
        after(0.1);
        EXPECT_TRUE(hasLoadedBefore()) << c.gameScreen << c.hidden;
        root_->setCurrentViewController(nullptr);
        CallCenter::instance().viewControllers()->removeObjectForKey(Value("GameViewController"));
    }
    // After it, the log-in is the third step as before.
    root_ = make<MasterViewController>();
    AppDelegateBase::instance()->setHasLoadedBefore(false);
    root_->showTitleScreen();
    after(0.1);
    EXPECT_FALSE(hasLoadedBefore());
    root_->completeLoginIntroStep();
    EXPECT_TRUE(hasLoadedBefore());
}

TEST_F(TitleScreenAndNoticesTest, TheTitleShowsACachedCustomSplashUntilItExpiresAndTheLaunchImageOtherwise) {
    Ref<UIImage> custom = UIImage::imageWithRGBA(2, 2, std::vector<uint8_t>(16, 255).data());
    ImageUtil::saveImageToMemoryCacheWithArray(Array::with({Value(custom), Value("splash-1")}).get());
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    const struct {
        Value splash;
        long long expiry;
        bool custom;
        bool keyKept;
    } cases[] = {
        {Value("splash-1"), 0, true, true},
        {Value("splash-1"), static_cast<long long>(now) + 60, true, true},
        {Value("splash-1"), static_cast<long long>(now), false, false},  // expired: dropped
        {Value("splash-9"), 0, false, true},                              // not in the cache
        {Value(42), 0, false, true},                                      // no text
    };
    for (const auto& c : cases) {
        Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
        defaults->setObject(c.splash, "customSplashScreen");
        defaults->setObject(Value(c.expiry), "customSplashExpiryTime");
        root_->displayOrientedTitleScreen();
        ASSERT_TRUE(root_->titleImage());
        UIImage* shown = root_->titleImage()->image().get();
        const std::string what = c.splash.stringValue().str() + " expiring " + std::to_string(c.expiry);
        if (c.custom) {
            EXPECT_EQ(shown, custom.get()) << what;
        } else {
            ASSERT_TRUE(shown) << what;
            EXPECT_EQ(shown->size(), (Size{320, 480})) << what;  // the launch image
        }
        EXPECT_EQ(!defaults->objectForKey("customSplashScreen").isNilOrNull(), c.keyKept) << what;
        // Turned a quarter to the left over the screen, the indicator in its middle.
        EXPECT_NEAR(root_->titleImage()->transform().b, -1, 1e-6) << what;
        ASSERT_EQ(root_->titleImage()->subviews().size(), 1u);
        const Rect spinner = root_->titleImage()->subviews().front()->frame();
        EXPECT_EQ(spinner.origin.x, std::trunc((ScreenMetrics::height() - 37) / 2)) << what;
        EXPECT_EQ(spinner.origin.y, std::trunc((ScreenMetrics::width() - 37) / 2)) << what;
    }
}

TEST_F(TitleScreenAndNoticesTest, APhoneTurnsBetweenTheLandscapesOnlyATabletEveryWay) {
    const struct {
        UserInterfaceIdiom idiom;
        unsigned long mask;
    } cases[] = {{UserInterfaceIdiom::Phone, 24}, {UserInterfaceIdiom::Pad, 30}};
    for (const auto& c : cases) {
        ScreenProfile profile;
        profile.idiom = c.idiom;
        ScreenProfile::setCurrent(profile);
        EXPECT_EQ(root_->supportedInterfaceOrientations(), c.mask);
        for (long orientation : {1, 2, 3, 4})
            EXPECT_EQ(root_->shouldAutorotateToInterfaceOrientation(orientation), orientation >= 3) << orientation;
    }
}

// Guides hold the screen still by name; a page that takes part in rotation hears of each
// question first, and one that does not is not bothered.
TEST_F(TitleScreenAndNoticesTest, GuidesHoldTheScreenStillAndRotatablePagesHearFirst) {
    Ref<RotationNotingPage> rotatable = make<RotationNotingPage>();
    Ref<ViewControllerBase> plain = make<ViewControllerBase>();
    EXPECT_TRUE(root_->shouldAutorotate());
    for (bool autorotate : {false, true}) {
        performSelector(root_.get(), "setShouldAutorotate:", {Value(autorotate)});
        root_->setCurrentViewController(rotatable.get());
        EXPECT_EQ(root_->shouldAutorotate(), autorotate);
        root_->setCurrentViewController(plain.get());
        EXPECT_EQ(root_->shouldAutorotate(), autorotate);
        EXPECT_TRUE(root_->shouldAutorotateToInterfaceOrientation(3));
    }
    EXPECT_EQ(rotatable->asked, 2);
    root_->setCurrentViewController(nullptr);
}

TEST_F(TitleScreenAndNoticesTest, SoundsWaitUntilTheTitleScreenIsCleanedUp) {
    root_->playSound("moo");
    root_->playTapSound();
    EXPECT_TRUE(sounds_->played.empty());
    root_->setTitleScreenShown(true);
    root_->cleanUpTitleScreen();
    root_->playSound("moo");
    EXPECT_EQ(sounds_->played, std::vector<std::string>{"moo"});
}

TEST_F(TitleScreenAndNoticesTest, NoticesOfAnotherBoardAreDroppedAndOneReadyNoticeShowsPerCall) {
    Ref<BoardBase> board = make<BoardBase>();
    board->setBoardVersion(8);
    context().setBoard(board);
    Ref<MandatoryNotice> stale = notice("old board", 7), first = notice("first", 0), second = notice("second", 8);
    context().setMandatoryNotices(Array::mutableWith({Value(stale), Value(first), Value(second)}));

    // Nothing before the message center has been shown once.
    root_->processMandatoryNotices();
    EXPECT_EQ(context().mandatoryNotices()->count(), 3u);
    EXPECT_TRUE(DialogDeckTracker::instance().isEmpty());

    GameControllerBase::instance().setMessageCenterShownBefore(true);
    root_->processMandatoryNotices();
    EXPECT_EQ(context().mandatoryNotices()->count(), 1u);
    EXPECT_EQ(context().mandatoryNotices()->objectAtIndex(0).object(), second.get());
    ASSERT_EQ(DialogDeckTracker::instance().decks().size(), 1u);
    Ref<XibDialogDeck> deck = DialogDeckTracker::instance().decks().front();
    ASSERT_EQ(deck->dialogs().size(), 1u);
    auto* dialog = dynamic_cast<MessageDialogView*>(deck->dialogs().front().get());
    ASSERT_TRUE(dialog && dialog->headerLabelView() && dialog->descriptionLabel());
    EXPECT_EQ(dialog->headerLabelView()->text(), "Hooray");
    EXPECT_EQ(dialog->descriptionLabel()->text(), "first");
    GameControllerBase::instance().setMessageCenterShownBefore(false);
}

// A notice whose dialog this build cannot make (here a completion notice without its quest)
// is never taken for shown: it stays queued, is logged once, and the ready notice after it
// shows.
TEST_F(TitleScreenAndNoticesTest, ANoticeWhoseDialogCannotBeMadeStaysQueuedAndTheNextShows) {
    Ref<QuestCompletionNotice> unmade = make<QuestCompletionNotice>();
    Ref<MandatoryNotice> message = notice("next", 0);
    context().setMandatoryNotices(Array::mutableWith({Value(unmade), Value(message)}));
    LogCapture log;
    Ref<XibDialogDeck> deck = root_->buildNoticeDialogDeck();
    ASSERT_TRUE(deck);
    ASSERT_EQ(deck->dialogs().size(), 1u);
    EXPECT_TRUE(dynamic_cast<MessageDialogView*>(deck->dialogs().front().get()));
    EXPECT_FALSE(root_->buildNoticeDialogDeck()) << "nothing else can show";
    ASSERT_EQ(context().mandatoryNotices()->count(), 1u);
    EXPECT_EQ(context().mandatoryNotices()->objectAtIndex(0).object(), unmade.get());
    const auto logged = std::count_if(log.lines().begin(), log.lines().end(),
                                      [](const std::string& line) { return line.find("QuestCompletionNotice") != std::string::npos; });
    EXPECT_EQ(logged, 1);
}

TEST_F(TitleScreenAndNoticesTest, ARequestError1999ShowsTheMandatoryNoticesKeepsThemAndHeadsThePageWithTheServerCode) {
    context().setMandatoryNotices(Array::mutableWith({Value(notice("Back soon", 0)), Value(make<OptionalNotice>())}));
    Ref<Dictionary> result = Dictionary::mutableWith({{"requestErrorCode", Value(-1999)},
                                                      {"CLIENT_API_CALL_METHOD", Value("login")},
                                                      {"serverErrorCode", Value("server_MAINTENANCE")},
                                                      {"mandatoryNotice", Value(Dictionary::mutableWith({{"text", Value("Back soon")}}))}});
    root_->willReceiveResult(result);
    ASSERT_EQ(DialogDeckTracker::instance().decks().size(), 1u);
    Ref<XibDialogDeck> deck = DialogDeckTracker::instance().decks().front();
    ASSERT_EQ(deck->dialogs().size(), 1u);
    auto* dialog = dynamic_cast<MessageDialogView*>(deck->dialogs().front().get());
    ASSERT_TRUE(dialog && dialog->headerLabelView());
    EXPECT_EQ(dialog->headerLabelView()->text(), "Oh dear");
    EXPECT_EQ(context().mandatoryNotices()->count(), 2u);
    EXPECT_EQ(pages_->pages, std::vector<std::string>{"Request Error -1999|Server_Maintenance|Back soon"});
}

TEST_F(TitleScreenAndNoticesTest, TheErrorPageShowsItsTextsOrTheDefaultsAndItsHiddenButtonTheCode) {
    Ref<ConnectionErrorViewController> page =
        cast<ConnectionErrorViewController>(CallCenter::getInstanceOfViewController("ConnectionErrorViewController"));
    ASSERT_TRUE(page);
    const struct {
        const char* header;
        const char* message;
        const char* shownHeader;
        const char* shownMessage;
    } cases[] = {{"", "", "Oh dear", "No line"}, {"Login Failed", "Try later", "Login Failed", "Try later"}};
    for (const auto& c : cases) {
        page->setHeaderText(c.header);
        page->setMessageText(c.message);
        page->willJumpIntoPage();
        ASSERT_TRUE(page->errorHeaderLabel() && page->errorMessageLabel());
        EXPECT_EQ(page->errorHeaderLabel()->text(), c.shownHeader);
        EXPECT_EQ(page->errorMessageLabel()->text(), c.shownMessage);
    }
    EXPECT_TRUE(page->isFullScreen());

    page->setErrorCode("Prefetch Failed");
    EXPECT_TRUE(page->hiddenButton()->titleForState(UIControl::StateNormal).isEmpty());
    page->hiddenButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(page->hiddenButton()->titleForState(UIControl::StateNormal), "Prefetch Failed");
    // A later error keeps the shown code until the button is tapped again.
    page->setErrorCode("Login Failed");
    page->willJumpIntoPage();
    EXPECT_EQ(page->hiddenButton()->titleForState(UIControl::StateNormal), "Prefetch Failed");
}

TEST_F(TitleScreenAndNoticesTest, TryAgainWhileALogInRunsSendsNoSecondLogIn) {
    Ref<ConnectionErrorViewController> page =
        cast<ConnectionErrorViewController>(CallCenter::getInstanceOfViewController("ConnectionErrorViewController"));
    root_->setIsLoggingIn(true);
    page->tryAgain();
    EXPECT_TRUE(ViewUtilOverlays::processing());
    EXPECT_EQ(api().connections()->count(), 0u);
    ViewUtilOverlays::setProcessing(false);
}

}  // namespace
