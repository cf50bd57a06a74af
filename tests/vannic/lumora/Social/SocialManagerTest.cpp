// The social manager's page switches, neighbour invitations and name checks, and the name
// dialogs' answers, with the shipped interface files against a fixture server. The pages it
// reaches by name (the social page, the message center, the profile page) are stand-ins
// that count what they were asked.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/foundation/NotificationCenter.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "base/PAL/AppConstants.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/lumora/Social/SocialPages.h"

// A page reached by name: its refreshes and the sections it was asked to show.
class SocialTestPage : public Object {
    DECLARE_CLASS(SocialTestPage, Object)
public:
    void refresh() { ++refreshes; }
    void jumpToSection(const String& section) { sections.push_back(section.str()); }
    int refreshes = 0;
    std::vector<std::string> sections;
};
BEGIN_METHODS(SocialTestPage)
METHOD("refresh", &SocialTestPage::refresh)
METHOD("jumpToSection:", &SocialTestPage::jumpToSection)
END_METHODS

// One fixture class per page name stood in for.
class SocialTestMessageCenter : public SocialTestPage {
    DECLARE_CLASS(SocialTestMessageCenter, SocialTestPage)
};
DEFINE_CLASS(SocialTestMessageCenter)
class SocialTestProfilePage : public SocialTestPage {
    DECLARE_CLASS(SocialTestProfilePage, SocialTestPage)
};
DEFINE_CLASS(SocialTestProfilePage)

// The tutorial as the name dialog asks it: running or not, and the names reported.
class SocialTestTutorial : public TutorialHelper {
    DECLARE_CLASS(SocialTestTutorial, TutorialHelper)
public:
    bool running = false;
    int namesReported = 0;
    bool isUserInTutorial() override { return running; }
    void setUserNameAdvance() override { ++namesReported; }
};
DEFINE_CLASS(SocialTestTutorial)

namespace {

class SocialManagerTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(SOCIAL_RESOURCES))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename());
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.push_back(r.queryValue("method"));
            answerJson(res, R"({"callResult": {"success": 1}})");
        });
        SingletonSlot<AchievementServices>::install(achievementDialogs_);
        SingletonSlot<GameControllerServices>::install(controllerServices_);
        SingletonSlot<SocialServices>::reset();  // a manager of this test, with nothing waiting
        tutorialBefore_ = ClassFactory::instance().objectWithName("TutorialHelper");
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        load(R"("groupSize": 1, "accountName": "me", "name": "Me")", R"("changeNameCost": 25)", "", "",
             R"("groupInvites": [{"profileId": 1001, "name": "Ann"}, {"profileId": "1002", "name": "Bo"}])");
        context().setAchievements(
            JsonParser::parseWithString("{" + achievementJson(20, rankJson(1, 1)) + "}").as<Dictionary>()->mutableCopy());
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllDialogs();
        ClassFactory::instance().setObject(tutorialBefore_, "TutorialHelper");
        SingletonSlot<SocialServices>::reset();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<AchievementServices>::reset();
        CellDialogsTest::TearDown();
    }

    static SocialManagerBase& manager() { return SocialManagerBase::instance(); }
    // A fixture page known to the screen registry under that page name.
    template <class Fixture>
    Ref<SocialTestPage> page(const char* name) {
        Ref<SocialTestPage> made = make<Fixture>();
        CallCenter::registerViewController(made, name);
        return made;
    }
    // The real social page, known to the screen registry, with a bare section container and
    // account-name line in place of its interface file.
    static Ref<SocialViewController> socialPage() {
        Ref<SocialViewController> made = make<SocialViewController>();
        made->setXibContainer(make<UIView>());
        made->setTavrelIDView(make<UIView>());
        made->setTavrelIDLabel(make<UILabel>());
        CallCenter::registerViewController(made);
        return made;
    }
    // The class of the section view the page shows; empty for none.
    static std::string shownSection(const SocialViewController& page) {
        UIView* section = page.currentSection();
        return section ? section->className() : "";
    }
    static void clearSection(const SocialViewController& page) {
        while (!page.xibContainer()->subviews().empty()) page.xibContainer()->subviews().back()->removeFromSuperview();
    }
    // The dialog of that class on the screen and not yet closed.
    template <class Dialog>
    static Ref<Dialog> openDialog(const char* className) {
        Ref<Dialog> dialog = cast<Dialog>(Ref<Object>(ViewUtilOverlays::overlayOfClass(className)));
        return dialog && !dialog->alreadyDismissed() ? dialog : Ref<Dialog>();
    }
    std::vector<std::string> methods() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        return methods_;
    }
    // The records' kinds and ids, without version and time.
    std::vector<std::string> recorded() const {
        std::vector<std::string> out;
        for (const std::string& record : records()) {
            const size_t second = record.find(',', record.find(',') + 1);
            out.push_back(record.substr(second + 1));
        }
        return out;
    }
    std::vector<std::string> switches() const {
        std::vector<std::string> out;
        for (const std::string& call : controllerServices_->calls)
            if (call.rfind("jumpToPageNamed", 0) == 0) out.push_back(call);
        return out;
    }

    std::mutex mutex_;
    std::vector<std::string> methods_;
    Ref<RecordingAchievementServices> achievementDialogs_ = make<RecordingAchievementServices>();
    Ref<FakeGameControllerServices> controllerServices_ = make<FakeGameControllerServices>();
    Ref<SocialTestTutorial> tutorial_ = make<SocialTestTutorial>();
    Ref<Object> tutorialBefore_;
};

// ---------------------------------------------------------------- page switches

// Without a greying key the root controller's plain switch runs (its own greying); with one,
// the switch that takes the greying, with that value. A section reaches only a page that exists.
TEST_F(SocialManagerTest, TheJumpArgumentsChooseTheSwitchItsAnimationAndTheSection) {
    Ref<SocialViewController> social = socialPage();
    const struct {
        const char* arguments;  // JSON, or nullptr for nil
        std::vector<std::string> plain;
        std::vector<std::string> greyed;
        std::string section;
    } cases[] = {
        {nullptr, {"SocialViewController 0"}, {}, ""},
        {R"({"socialManagerJumpToSocialVCAnimationArg": 3})", {"SocialViewController 3"}, {}, ""},
        {R"({"socialManagerJumpToSocialVCGraynessArg": false, "socialManagerJumpToSocialVCAnimationArg": 5})",
         {}, {"jumpToPageNamed:SocialViewController,5,NO"}, ""},
        {R"({"socialManagerJumpToSocialVCGraynessArg": true, "socialManagerJumpToSocialVCSectionArg": "neighborList"})",
         {}, {"jumpToPageNamed:SocialViewController,0,YES"}, "NeighborListView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments ? c.arguments : "nil");
        rootScreen_->jumps.clear();
        controllerServices_->calls.clear();
        clearSection(*social);
        manager().jumpToSocialViewController(c.arguments ? JsonParser::parseWithString(c.arguments).as<Dictionary>() : nullptr);
        EXPECT_EQ(rootScreen_->jumps, c.plain);
        EXPECT_EQ(switches(), c.greyed);
        EXPECT_EQ(shownSection(*social), c.section);
    }
}

// A successful account-name change opens the social page's invitation section; any other
// result switches nothing.
TEST_F(SocialManagerTest, OnlyASuccessfulAccountNameChangeOpensTheInvitationSection) {
    manager();  // listening from its start
    Ref<SocialViewController> social = socialPage();
    const struct {
        const char* result;
        std::vector<std::string> jumps;
        std::string section;
    } cases[] = {
        {R"({"success": 1})", {"SocialViewController 3"}, "SocialInviteView"},
        {R"({"success": 0})", {}, ""},
        {"{}", {}, ""},
        {"[1]", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        rootScreen_->jumps.clear();
        clearSection(*social);
        NotificationCenter::defaultCenter().post("Q7AccountNameChangedSuccessNotification", JsonParser::parseWithString(c.result));
        EXPECT_EQ(rootScreen_->jumps, c.jumps);
        EXPECT_EQ(shownSection(*social), c.section);
        EXPECT_TRUE(switches().empty());
    }
}

// ---------------------------------------------------------------- invitations

// Each answer to an invitation is recorded; only a listed one changes the lists. An
// acceptance refreshes both pages whether or not it was listed, a rejection only when it was.
TEST_F(SocialManagerTest, AcceptingAndRejectingRecordEachAnswerAndRefreshAsTheListChanged) {
    Ref<SocialViewController> social = socialPage();
    Ref<SocialTestPage> messages = page<SocialTestMessageCenter>("MessageCenterViewController");
    int socialRefreshes = 0;
    ASSERT_FALSE(context().groupMembers()) << "no neighbour yet";
    const struct {
        bool accept;
        const char* profileId;
        size_t members, invites;
        int groupSize, refreshes;
    } steps[] = {
        {true, "1001", 1, 1, 2, 1},   // the first neighbour, listed with a numeric id
        {true, "1001", 1, 1, 2, 2},   // no longer invited: the event and the refresh only
        {false, "555", 1, 1, 2, 2},   // never invited: the event only
        {false, "1002", 1, 0, 2, 3},  // listed: removed
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.accept ? "accept " : "reject ") + s.profileId);
        // A refresh of the social page writes the account name into its line.
        player().setAccountName(String(std::string("me ") + s.profileId));
        social->tavrelIDLabel()->setText(String());
        if (s.accept) manager().acceptInvite(s.profileId);
        else manager().rejectInvite(s.profileId);
        ASSERT_TRUE(context().groupMembers());
        EXPECT_EQ(context().groupMembers()->count(), s.members);
        EXPECT_EQ(context().groupInvites()->count(), s.invites);
        EXPECT_EQ(player().groupSize(), s.groupSize);
        if (social->tavrelIDLabel()->text() == player().accountName()) ++socialRefreshes;
        EXPECT_EQ(socialRefreshes, s.refreshes);
        EXPECT_EQ(messages->refreshes, s.refreshes);
    }
    EXPECT_EQ(context().groupMembers()->objectAtIndex(0).ptr<Dictionary>()->stringForKey("name"), "Ann");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"agice,1001", "agice,1001", "rgice,555", "rgice,1002"}));
    EXPECT_EQ(achievementDialogs_->dialogs, std::vector<std::string>{"20:1"}) << "the first neighbour reaches the rank once";
    EXPECT_TRUE(methods().empty()) << "answers to invitations go as change events only";
}

// A missing name opens its dialog and holds the action: the account name comes first. A
// dialog closed without its name drops what waited, without a call or an event.
TEST_F(SocialManagerTest, AMissingNameOpensItsDialogAndClosingItWithoutANameDropsTheWaitingAction) {
    const struct {
        const char* accountName;
        const char* name;
        const char* dialog;
        bool accept;
    } cases[] = {
        {"", "", "ChangeAccountNameDialogView", false},
        {"me", "", "ChangeUserNameDialogView", false},
        {"", "Me", "ChangeAccountNameDialogView", true},
        {"me", "", "ChangeUserNameDialogView", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.accept ? " accept" : " invite"));
        player().setAccountName(c.accountName);
        player().setName(c.name);
        if (c.accept) manager().acceptInvite("1001");
        else manager().inviteWithAccountName("bram");
        Ref<XibDialogView> dialog = openDialog<XibDialogView>(c.dialog);
        ASSERT_TRUE(dialog);
        const bool accountFirst = std::string(c.dialog) == "ChangeAccountNameDialogView";
        EXPECT_FALSE(openDialog<XibDialogView>(accountFirst ? "ChangeUserNameDialogView" : "ChangeAccountNameDialogView"))
            << "one dialog at a time";
        EXPECT_EQ(manager().pendingAccountName().str(), c.accept ? "" : "bram");
        EXPECT_EQ(manager().pendingProfileId().str(), c.accept ? "1001" : "");
        dialog->dismissed(nullptr);
        EXPECT_TRUE(manager().pendingAccountName().isEmpty());
        EXPECT_TRUE(manager().pendingProfileId().isEmpty());
        EXPECT_FALSE(manager().isChangingAccountName() || manager().isChangingUserName());
        ViewUtilOverlays::dismissAllNonSliderDialogs();  // the closed one's fading wrapper too
    }
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay("ChangeAccountNameDialogView"));
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay("ChangeUserNameDialogView"));
    EXPECT_TRUE(methods().empty());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(context().groupInvites()->count(), 2u);
}

// ---------------------------------------------------------------- the user-name dialog

// The first name is free; once the player has one, a rename shows the constants' price.
TEST_F(SocialManagerTest, TheFirstNameIsFreeAndARenameShowsItsPriceAsAWholeNumber) {
    const struct {
        const char* name;
        int32_t cost;
        bool free;
        const char* price;
    } cases[] = {
        {"", 25, true, nullptr},
        {"Me", 25, false, "25"},
        {"Me", 0, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.cost));
        cast<AppConstants>(context().appConstants())->setChangeNameCost(c.cost);
        player().setName(c.name);
        Ref<ChangeUserNameDialogView> dialog = ChangeUserNameDialogView::setUserNameWithDelegate(nullptr);
        ASSERT_TRUE(dialog->freeView() && dialog->paidView() && dialog->gemCostView());
        EXPECT_EQ(ChangeUserNameDialogView::needToSetUserName(), c.free);
        EXPECT_EQ(dialog->freeView()->isHidden(), !c.free);
        EXPECT_EQ(dialog->paidView()->isHidden(), c.free);
        if (c.price) EXPECT_EQ(dialog->gemCostView()->text(), c.price);
        EXPECT_TRUE(dialog->closeButton()->isEnabled()) << "outside the tutorial the dialog may be closed";
        dialog->dismissed(nullptr);
    }
}

// A refused name leaves the dialog open with the name and tells nobody; an accepted one
// closes it, is reported to the tutorial, and refreshes the profile page only outside it.
TEST_F(SocialManagerTest, AnAcceptedNameIsReportedToTheTutorialAndRefreshesTheProfileOnlyOutsideIt) {
    Ref<SocialTestPage> profile = page<SocialTestProfilePage>("ProfileViewController");
    const struct {
        bool tutorial;
        int profileRefreshes;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial ? "in the tutorial" : "outside the tutorial");
        tutorial_->running = c.tutorial;
        tutorial_->namesReported = 0;
        profile->refreshes = 0;
        player().setName("");
        Ref<ChangeUserNameDialogView> dialog = ChangeUserNameDialogView::setUserNameWithDelegate(nullptr);
        ASSERT_TRUE(dialog->nameField() && dialog->closeButton());
        EXPECT_EQ(dialog->closeButton()->isEnabled(), !c.tutorial);
        dialog->nameField()->setText("Mira");
        dialog->receiveSetUserNameResponse(
            JsonParser::parseWithString(R"({"success": 0, "dialogMessageDictionary": {"description": "Taken"}})").as<Dictionary>());
        EXPECT_FALSE(dialog->alreadyDismissed());
        EXPECT_EQ(dialog->nameField()->text(), "Mira");
        EXPECT_EQ(tutorial_->namesReported, 0);
        dialog->receiveSetUserNameResponse(JsonParser::parseWithString(R"({"success": 1})").as<Dictionary>());
        EXPECT_TRUE(dialog->alreadyDismissed());
        EXPECT_EQ(tutorial_->namesReported, 1);
        EXPECT_EQ(profile->refreshes, c.profileRefreshes);
        ViewUtilOverlays::dismissAllDialogs();
    }
}

}  // namespace
