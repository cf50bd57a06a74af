// The social manager in the whole object graph against the local game server, for a player
// who has neither an account name nor a user name: an invitation first has both names
// asked for, in the manager's two dialogs, and the server sees what goes on afterwards.

#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

class NamelessPlayerAgainstServer : public GameAgainstServer {
protected:
    NamelessPlayerAgainstServer() {
        worldEdits_.emplace_back("\"name\": \"Sample Player\"", "\"name\": \"\"");
        // The dialogs' interface files ship in the client's own bundle.
        bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources";
    }
    // This log-in's player record, not one an earlier test left in the process.
    bool launched() override { return loggedIn(*server_) && GameAgainstServer::launched(); }
    void TearDown() override {
        ViewUtilOverlays::dismissAllDialogs();
        GameAgainstServer::TearDown();
    }

    static UserInfoBase& player() { return *GameContextBase::instance().userInfo(); }
    // The dialog of that class on the screen and not yet closed.
    template <class Dialog>
    static Ref<Dialog> openDialog(const char* className) {
        Ref<Dialog> dialog = cast<Dialog>(Ref<Object>(ViewUtilOverlays::overlayOfClass(className)));
        return dialog && !dialog->alreadyDismissed() ? dialog : Ref<Dialog>();
    }

    // Types both names into the dialogs the manager opens, the account name first, as the
    // player would, each going to the server and back before the next dialog opens.
    void nameThePlayerInBothDialogs() {
        Ref<ChangeAccountNameDialogView> account = openDialog<ChangeAccountNameDialogView>("ChangeAccountNameDialogView");
        ASSERT_TRUE(account && account->nameField());
        EXPECT_FALSE(openDialog<ChangeUserNameDialogView>("ChangeUserNameDialogView")) << "the account name comes first";
        account->finishIntro();
        account->nameField()->setText("mira.k");
        account->setAccountName();
        Ref<ChangeUserNameDialogView> user;
        ASSERT_TRUE(runUntil([&] { return bool(user = openDialog<ChangeUserNameDialogView>("ChangeUserNameDialogView")); }, 10))
            << "the user name is asked for once the account name is taken";
        EXPECT_TRUE(account->alreadyDismissed());
        EXPECT_EQ(player().accountName(), "mira.k");
        ASSERT_TRUE(user->nameField() && user->freeView());
        EXPECT_FALSE(user->freeView()->isHidden()) << "a first name is free";
        user->nameField()->setText("Mira");
        user->setUserName();
        ASSERT_TRUE(runUntil([&] { return user->alreadyDismissed(); }, 10));
        EXPECT_EQ(player().name(), "Mira");
        EXPECT_EQ(server_->acceptedUserNames(), std::vector<std::string>{"Mira"});
    }
    // Lets a few more answers and uploads pass: nothing else may reach the server.
    static void settleAFewSeconds() { runUntil([] { return false; }, 3); }
};

TEST_F(NamelessPlayerAgainstServer, AnInvitationByAccountNameWaitsForBothNamesAndThenReachesTheServerOnce) {
    ASSERT_TRUE(player().accountName().isEmpty() && player().name().isEmpty());
    SocialManagerBase& social = SocialManagerBase::instance();
    social.inviteWithAccountName("bram");
    EXPECT_TRUE(server_->socialCalls().empty());
    nameThePlayerInBothDialogs();
    ASSERT_TRUE(runUntil([&] { return server_->socialCalls().size() > 1; }, 10));
    settleAFewSeconds();
    EXPECT_EQ(server_->socialCalls(), (std::vector<std::string>{"setAccountName mira.k", "inviteWithAccountName bram"}));
    EXPECT_TRUE(social.pendingAccountName().isEmpty());
    EXPECT_FALSE(openDialog<ChangeAccountNameDialogView>("ChangeAccountNameDialogView") ||
                 openDialog<ChangeUserNameDialogView>("ChangeUserNameDialogView"));
}

TEST_F(NamelessPlayerAgainstServer, AnInvitationByProfileIdIsDroppedWhileANameIsMissingAndSentOnceBothAreSet) {
    SocialManagerBase& social = SocialManagerBase::instance();
    social.inviteWithProfileId("2005");
    nameThePlayerInBothDialogs();
    settleAFewSeconds();
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"setAccountName mira.k"}) << "the invitation is not resumed";
    // With both names the same invitation goes at once, without a dialog.
    social.inviteWithProfileId("2005");
    ASSERT_TRUE(runUntil([&] { return server_->socialCalls().size() > 1; }, 10));
    settleAFewSeconds();
    EXPECT_EQ(server_->socialCalls(), (std::vector<std::string>{"setAccountName mira.k", "inviteWithProfileId 2005"}));
    EXPECT_FALSE(openDialog<ChangeAccountNameDialogView>("ChangeAccountNameDialogView") ||
                 openDialog<ChangeUserNameDialogView>("ChangeUserNameDialogView"));
}

}  // namespace
