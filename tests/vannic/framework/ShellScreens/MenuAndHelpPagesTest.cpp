#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ShellScreens/HelpViewController.h"
#include "vannic/framework/ShellScreens/MainMenuControllerBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

// Notes every switch as "page/animation".
class MenuTestRoot : public MasterViewControllerBase {
    DECLARE_CLASS(MenuTestRoot, MasterViewControllerBase)
public:
    std::vector<std::string> switches;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        switches.push_back(name.str() + "/" + std::to_string(animation));
    }
};
DEFINE_CLASS(MenuTestRoot)

// Pages registered under the names the menu opens.
class MenuTestInbox : public VannicViewController {
    DECLARE_CLASS(MenuTestInbox, VannicViewController)
public:
    String source;
    void setSource(const String& text) { source = text; }
};
class MenuTestStorage : public VannicViewController {
    DECLARE_CLASS(MenuTestStorage, VannicViewController)
};
}  // namespace

BEGIN_METHODS(MenuTestInbox)
METHOD("setSource:", &MenuTestInbox::setSource)
END_METHODS
DEFINE_CLASS(MenuTestStorage)

namespace {

class MenuAndHelpPagesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MasterViewControllerBase::adopt(root_.get());
    }
    void TearDown() override {
        MasterViewControllerBase::forgetInstance();
        ShellTest::TearDown();
    }
    template <class Page>
    Ref<Page> registerPage(const char* name) {
        Ref<Page> page = make<Page>();
        CallCenter::registerViewController(page, name);
        return page;
    }

    Ref<MenuTestRoot> root_ = make<MenuTestRoot>();
};

TEST_F(MenuAndHelpPagesTest, MenuDoorsOpenTheirPagesWithTheirAnimations) {
    struct Door { const char* action; const char* expected; };
    const Door doors[] = {
        {"dismissed", "GameViewController/2"},         {"showSettingsView", "SettingsViewController/5"},
        {"showHelpFAQView", "HelpViewController/5"},   {"showInviteView", "InviteViewController/5"},
        {"showGuestbookView", "GuestbookViewController/5"}, {"showCatalogueView", "CatalogueViewController/5"},
        {"cameraButtonPressed", "ScreenShotViewController/0"}, {"showStorageViewFromMainMenu", "StorageViewController/14"},
    };
    Ref<MainMenuControllerBase> menu = make<MainMenuControllerBase>();
    for (const Door& door : doors) {
        root_->switches.clear();
        performSelector(menu.get(), door.action);
        EXPECT_EQ(root_->switches, std::vector<std::string>{door.expected}) << door.action;
    }
}

TEST_F(MenuAndHelpPagesTest, OpenedPagesLearnWhereBackAndCloseGo) {
    Ref<MenuTestInbox> inbox = registerPage<MenuTestInbox>("MessageCenterViewController");
    Ref<MainMenuControllerBase> menu = make<MainMenuControllerBase>();
    menu->showMessageCenterView();
    EXPECT_EQ(inbox->source, "MainMenuInbox");
    EXPECT_EQ(inbox->onBackAnimation(), 6);

    Ref<MenuTestStorage> storage = registerPage<MenuTestStorage>("StorageViewController");
    menu->showStorageViewZoo2();
    EXPECT_EQ(storage->onBackPageName(), "MainMenuController");
    EXPECT_EQ(storage->onBackAnimation(), 6);
    EXPECT_EQ(storage->onCloseAnimation(), 2);
}

TEST_F(MenuAndHelpPagesTest, CollectionDoorNeedsCollectionsEnabledAndSome) {
    Ref<TestConstants> constants = giveConstants();
    for (bool enabled : {false, true}) {
        for (bool some : {false, true}) {
            constants->setIsCollectionEnabled(enabled);
            Mutable<Array> ensembles = Array::mutableArray();
            if (some) ensembles->addObject(Value(1));
            context().setEnsembles(ensembles);
            Ref<MainMenuControllerBase> menu = make<MainMenuControllerBase>();
            menu->setCollectionButton(make<UIButton>());
            menu->viewDidLoad();
            EXPECT_EQ(menu->collectionButton()->isHidden(), !(enabled && some)) << enabled << some;
        }
    }
}

TEST_F(MenuAndHelpPagesTest, VersionOutsideProductionNamesThePatchAndKeepsTheRightEdge) {
    ConfigManager& config = ConfigManager::instance();
    config.setC_CLIENT_VERSION("2.4.1");
    context().setSystemDataPatchId("p77");
    EXPECT_EQ(HelpViewController::versionText(true), "Arven 2.4.1");
    EXPECT_EQ(HelpViewController::versionText(false), "Arven 2.4.1 (patch id:p77)");

    const bool production = config.C_ENV_PROD();
    config.setC_ENV_PROD(false);
    Ref<HelpViewController> help = make<HelpViewController>();
    Ref<UILabel> label = make<UILabel>(Rect{300, 10, 40, 12});
    help->setVersionLabel(label);
    help->viewWillAppear(false);
    EXPECT_EQ(label->text(), "Arven 2.4.1 (patch id:p77)");
    EXPECT_GT(label->frame().size.width, 40);
    EXPECT_DOUBLE_EQ(label->frame().origin.x + label->frame().size.width, 340);
    config.setC_ENV_PROD(production);
}

// The platform draws no web page: where the help page would show, the address it loads reads
// in its place; with no address nothing reads there.
TEST_F(MenuAndHelpPagesTest, TheHelpAddressReadsWhereTheWebPageWouldShow) {
    for (const char* url : {"http://help.example.test/faq", ""}) {
        Ref<HelpViewController> help = make<HelpViewController>();
        Ref<WebView> web = make<WebView>();
        web->loadRequest(url);
        help->setWebView(web);
        help->setHelpAddressLabel(make<UILabel>(Rect{40, 48, 400, 180}));
        help->refresh();
        const UILabel& address = *help->helpAddressLabel();
        if (*url) {
            EXPECT_FALSE(address.isHidden());
            EXPECT_EQ(address.text(), "The help pages open in a web browser at\nhttp://help.example.test/faq");
        } else {
            EXPECT_TRUE(address.isHidden());
        }
    }
}

TEST_F(MenuAndHelpPagesTest, BlockingOverlayHidesTheWebViewOnlyWhileThePageIsCurrent) {
    Ref<HelpViewController> help = make<HelpViewController>();
    help->setWebView(make<WebView>());
    help->viewDidLoad();
    help->didJumpOutOfPage();
    NotificationCenter::defaultCenter().post("kViewUtilBlockingViewDidShowNotification");
    EXPECT_FALSE(help->webView()->isHidden());

    help->didJumpIntoPage();
    NotificationCenter::defaultCenter().post("kViewUtilBlockingViewDidShowNotification");
    EXPECT_TRUE(help->webView()->isHidden());
    help->dialogDidClose(nullptr);
    EXPECT_FALSE(help->webView()->isHidden());
}

TEST_F(MenuAndHelpPagesTest, TransferNotesHideTheWebViewUntilTheyClose) {
    Bundle::setMainBundlePath(UI_TOOLKIT_RESOURCES);
    Ref<HelpViewController> help = make<HelpViewController>();
    help->setWebView(make<WebView>());
    help->viewDidLoad();
    Ref<MessageDialogView> shown;
    ObserverToken watch = NotificationCenter::defaultCenter().observe(ViewUtilOverlays::kShownNotification, nullptr, [&](const Notification& n) {
        shown = n.object().as<MessageDialogView>();
    });
    help->showTransferInfo();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(help->webView()->isHidden());
    ASSERT_TRUE(shown->descriptionLabel());
    EXPECT_EQ(shown->descriptionLabel()->text(), HelpViewController::transferInfoText());

    shown->dismissed(nullptr);
    EXPECT_FALSE(help->webView()->isHidden());
    Bundle::setMainBundlePath("");
}

TEST_F(MenuAndHelpPagesTest, RefreshLoadsThePlayersHelpPage) {
    Ref<UserInfoBase> player = givePlayer();
    player->setHelpUrl("http://help.example/faq");
    Ref<HelpViewController> help = make<HelpViewController>();
    help->setWebView(make<WebView>());
    help->refresh();
    EXPECT_EQ(help->webView()->url(), "http://help.example/faq");
    player->setHelpUrl("");
    help->refresh();
    EXPECT_EQ(help->webView()->url(), "http://help.example/faq");
}

}  // namespace
