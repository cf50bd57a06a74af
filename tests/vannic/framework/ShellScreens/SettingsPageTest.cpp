#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UISwitch.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/ShellScreens/SettingsViewController.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/SwitchView.h"

// The social layer's log-in button, above this page's library.
class SettingsTestLoginButton : public UIButton {
    DECLARE_CLASS(SettingsTestLoginButton, UIButton)
};
DEFINE_CLASS(SettingsTestLoginButton)

namespace {

#define SETTINGS_TEST_CONSTANTS_FIELDS(F) F(bool, isFacebookEnabled, setIsFacebookEnabled)
class SettingsTestConstants : public ModelObject {
    DECLARE_MODEL(SettingsTestConstants, ModelObject, SETTINGS_TEST_CONSTANTS_FIELDS)
};
DEFINE_CLASS(SettingsTestConstants)

class SettingsTestBoardServices : public DialogServices {
public:
    int version = 1;
    int boardVersion() override { return version; }
};

class SettingsPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        player_ = givePlayer();
        constants_ = make<SettingsTestConstants>();
        context().setAppConstants(constants_);
        SingletonSlot<DialogServices>::install(board_);
        page_ = make<SettingsViewController>();
        page_->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
        for (const SettingRow& row : SettingsViewController::rows()) {
            Ref<UIControl> control = make<UISwitch>();
            page_->view()->addSubview(control.get());
            setValueForKey(*page_, Value(control), row.control);
        }
        page_->setMusicStateLabel(make<UILabel>());
        page_->setFbConnectStateLabel(make<UILabel>());
    }
    void TearDown() override {
        SingletonSlot<DialogServices>::reset();
        ShellTest::TearDown();
    }

    UISwitch* switchOf(const SettingRow& row) { return valueForKey(*page_, row.control).ptr<UISwitch>(); }
    // The settings the player's changes queued, as "setting=value".
    std::vector<std::string> sentSettings() {
        std::vector<std::string> sent;
        if (!context().changeEvents()) return sent;
        for (const Value& entry : *context().changeEvents())
            if (auto* event = entry.ptr<UserInfoChangeEvent>()) sent.push_back(event->setting.str() + "=" + event->value.str());
        return sent;
    }

    Ref<UserInfoBase> player_;
    Ref<SettingsTestConstants> constants_;
    Ref<SettingsTestBoardServices> board_ = make<SettingsTestBoardServices>();
    Ref<SettingsViewController> page_;
};

TEST_F(SettingsPageTest, EnergySwitchSendsItsOwnSettingAndShowsWhatTheServerSendsBack) {
    const SettingRow& energy = SettingsViewController::rows()[5];
    switchOf(energy)->setOn(true);
    performSelector(page_.get(), "changeNotifyEnergyState:", {Value(Ref<Object>(switchOf(energy)))});
    EXPECT_EQ(sentSettings(), std::vector<std::string>{"isEnergySwitchEnabled=1"});
    EXPECT_FALSE(player_->isNotifyEnergyEnabled());

    page_->updateSettings();
    EXPECT_FALSE(switchOf(energy)->isOn());
    player_->setIsNotifyEnergyEnabled(true);
    page_->updateSettings();
    EXPECT_TRUE(switchOf(energy)->isOn());
}

TEST_F(SettingsPageTest, EachRowSendsItsSwitchAndTheRecordFollows) {
    for (const SettingRow& row : SettingsViewController::rows()) {
        if (*row.setting == '\0' || std::string_view(row.setting) == "isEnergySwitchEnabled") continue;
        SCOPED_TRACE(row.action);
        context().setChangeEvents(nullptr);
        setValueForKey(*player_, Value(false), row.shownField);
        switchOf(row)->setOn(true);
        performSelector(page_.get(), row.action, {Value(Ref<Object>(switchOf(row)))});
        EXPECT_EQ(sentSettings(), std::vector<std::string>{std::string(row.setting) + "=1"});
        EXPECT_TRUE(valueForKey(*player_, row.shownField).boolValue());
        switchOf(row)->setOn(false);
        page_->updateSettings();
        EXPECT_TRUE(switchOf(row)->isOn());
    }
}

TEST_F(SettingsPageTest, ButtonAndDrawnSwitchesFlipOnTheirOwn) {
    Ref<UIButton> music = make<UIButton>();
    page_->setMusicSwitch(music);
    player_->setIsMusicSoundEnabled(true);
    page_->updateSettings();
    EXPECT_TRUE(music->isSelected());
    page_->changeMusicState(music.get());
    EXPECT_FALSE(music->isSelected());
    EXPECT_FALSE(player_->isMusicSoundEnabled());
    EXPECT_EQ(page_->musicStateLabel()->text(), DialogSupport::localizedText("S_BASE_MUSIC_OFF"));

    Ref<Q7SwitchView> crops = make<Q7SwitchView>(Rect{0, 0, 60, 20});
    page_->setNotifyCropSwitch(crops);
    page_->changeNotifyCropState(crops.get());
    EXPECT_TRUE(crops->isOn());
    EXPECT_EQ(sentSettings(), (std::vector<std::string>{"isMusicSoundEnabled=0", "isNotifyCropsEnabled=1"}));
    // Anything else answers off.
    EXPECT_FALSE(page_->toggleControlState(nullptr));
}

TEST_F(SettingsPageTest, FacebookOffHidesTheRowAndMakesNoLoginButton) {
    page_->setScrollView(make<UIScrollView>(Rect{0, 0, 400, 300}));
    page_->viewDidLoad();
    EXPECT_FALSE(page_->fbLoginButton());
    EXPECT_TRUE(page_->fbConnectSwitch()->isHidden());
    EXPECT_TRUE(page_->fbConnectStateLabel()->isHidden());

    constants_->setIsFacebookEnabled(true);
    classStandIn<SettingsTestLoginButton>("FBLoginButton");
    Ref<SettingsViewController> second = make<SettingsViewController>();
    second->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
    second->setScrollView(make<UIScrollView>(Rect{0, 0, 400, 300}));
    second->setFbConnectSwitch(make<UIButton>());
    second->viewDidLoad();
    ASSERT_TRUE(second->fbLoginButton());
    EXPECT_EQ(second->fbLoginButton()->superview(), second->scrollView().get());
    EXPECT_FALSE(second->fbConnectSwitch()->isHidden());
}

TEST_F(SettingsPageTest, ExtrasShowOnlyWithTheDebugSetting) {
    for (bool shown : {false, true}) {
        ConfigManager::instance().setC_SHOW_EXTRA_SETTINGS(shown);
        page_->setExtrasView(make<UIView>());
        page_->viewDidLoad();
        EXPECT_EQ(page_->extrasView()->isHidden(), !shown);
    }
    ConfigManager::instance().setC_SHOW_EXTRA_SETTINGS(false);
}

// Playback, the graphics switch and the frame rate (which turns the developers' aids on) follow the debug gate.
TEST_F(SettingsPageTest, PlaybackGraphicsAndTheFrameRateAreOfferedOnTheProductionServerOnlyWithTheDebugSetting) {
    struct Case {
        bool production, enableDebug, offered;
    };
    const bool wasProduction = ConfigManager::instance().C_ENV_PROD();
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.production) + " " + std::to_string(c.enableDebug));
        ConfigManager::instance().setC_ENV_PROD(c.production);
        DebugTools::setEnabled(c.enableDebug);
        page_->setPlayBackButton(make<UIButton>());
        page_->setGraphicsDebugButton(make<UIButton>());
        page_->viewDidLoad();
        EXPECT_EQ(page_->playBackButton()->isHidden(), !c.offered);
        EXPECT_EQ(page_->graphicsDebugButton()->isHidden(), !c.offered);
        EXPECT_EQ(DebugTools::isEnabled(), c.offered);
        ConfigManager::instance().setC_SHOW_FPS(false);
        page_->toggleFps();
        EXPECT_EQ(ConfigManager::instance().C_SHOW_FPS(), c.offered);
    }
    ConfigManager::instance().setC_SHOW_FPS(false);
    DebugTools::setEnabled(false);
    ConfigManager::instance().setC_ENV_PROD(wasProduction);
}

TEST_F(SettingsPageTest, TheGraphicsSwitchIsKeptForTheNextStartAndNeedsTheDebugGate) {
    ConfigManager& config = ConfigManager::instance();
    const bool wasProduction = config.C_ENV_PROD();
    config.setC_SHOW_EXTRA_SETTINGS(true);
    config.setC_ENV_PROD(false);
    page_->setGraphicsDebugButton(make<UIButton>());
    performSelector(page_.get(), "toggleGraphicsDebug");
    EXPECT_TRUE(config.C_ENABLE_GRAPHICS_DEBUG());
    EXPECT_TRUE(page_->graphicsDebugButton()->isSelected());
    config.setC_ENABLE_GRAPHICS_DEBUG(false);  // a new start
    DebugTools::loadGraphicsDebugSetting();
    EXPECT_TRUE(config.C_ENABLE_GRAPHICS_DEBUG());
    page_->toggleGraphicsDebug();
    EXPECT_FALSE(config.C_ENABLE_GRAPHICS_DEBUG());
    EXPECT_FALSE(UserDefaults::standardUserDefaults()->boolForKey("enableGraphicsDebug"));
    // The production server without the debug setting: the switch does nothing.
    config.setC_ENV_PROD(true);
    page_->toggleGraphicsDebug();
    EXPECT_FALSE(config.C_ENABLE_GRAPHICS_DEBUG());
    config.setC_ENV_PROD(wasProduction);
    config.setC_SHOW_EXTRA_SETTINGS(false);
}

TEST_F(SettingsPageTest, SectionTitlesTakeTheBoardVersionColours) {
    struct Case { int version; float red, green, blue; bool fromFile; };
    for (const Case& c : {Case{2, 0.224f, 0.471f, 0.624f, false}, Case{1, 0.3f, 0.18f, 0.05f, false}, Case{3, 0.1f, 0.2f, 0.3f, true}}) {
        board_->version = c.version;
        Ref<UILabel> title = make<UILabel>();
        title->setTextColor(make<UIColor>(0.1f, 0.2f, 0.3f, 1.0f));
        page_->setViewSettingsLabel(title);
        page_->setViewPushLabel(make<UILabel>());
        page_->viewWillAppear(false);
        EXPECT_FLOAT_EQ(title->textColor()->red(), c.red) << c.version;
        EXPECT_FLOAT_EQ(title->textColor()->green(), c.green);
        EXPECT_FLOAT_EQ(title->textColor()->blue(), c.blue);
        EXPECT_FLOAT_EQ(title->textColor()->alpha(), 1.0f);
        if (!c.fromFile) EXPECT_EQ(page_->viewPushLabel()->textColor(), title->textColor());
    }
}

TEST_F(SettingsPageTest, TheScrollViewsInsetsGrowWithTheScaling) {
    ConfigManager& config = ConfigManager::instance();
    const double scaling = config.C_SCALING_FACTOR();
    config.setC_SCALING_FACTOR(1.8);
    Ref<UIScrollView> scroll = make<UIScrollView>(Rect{0, 0, 400, 300});
    scroll->setContentInset(EdgeInsets{10, 0, 20, 5});
    page_->setScrollView(scroll);
    page_->viewDidLoad();
    const double kept = scroll->contentSize().height / 380;  // the factor the page keeps
    EXPECT_GT(kept, 1);
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{10 * kept, 0, 20 * kept, 5 * kept}));
    config.setC_SCALING_FACTOR(scaling);
}

TEST_F(SettingsPageTest, ContentIsScaledFromTheScrollViewWidth) {
    const Size size = SettingsViewController::contentSizeForWidth(400, 1.8);
    EXPECT_DOUBLE_EQ(size.width, 720);
    EXPECT_DOUBLE_EQ(size.height, 684);
    EXPECT_DOUBLE_EQ(SettingsViewController::contentSizeForWidth(333, 1.5).width, 499);
}

}  // namespace
