// Scripted players on the profile page, the visitor's wall and the inbox: the real client
// (lumora_client --play) against the local game server with the sample world's inbox (Ada's
// gift of timber, Bram's request for rope, Dov's news, two comments on the player's wall, one
// on Ada's, Zed blocked). The main menu opens the profile page on the wall, whose header posts
// a comment; the news tab accepts the gift; the blocked tab unblocks Zed. The visit menu opens
// the neighbour's wall. The inbox opens after log-in when the constants ask for it and from
// the main menu; the settings page opens the blocked players' dialog.

#include "tests/apps/client/Journey.h"

#include <algorithm>

namespace journeys {

// The profile page's tab (440 x 240, from (20, 42) in its file), as the visitor's wall's, is
// centred on the screen from (64, 42): the wall's send button in its header, near its top left,
// off its title.
const glm::vec2 kWallSend{44 + 368, 54};
// The news tab: the gift's accept (then gift back) button; the blocked tab: Zed's unblock.
const glm::vec2 kAcceptCorner{44 + 318, 92}, kUnblockCorner{44 + 366, 116};
// The inbox after log-in (its table from (20, 42) in its file, centred from (64, 42)): the
// gift's accept button under the count line and its header.
const glm::vec2 kInboxAccept{44 + 318, 124};
// The blocked players' dialog (460 x 280, centred from (54, 20)): Zed's unblock.
const glm::vec2 kDialogUnblockCorner{54 + 356, 20 + 102};
// A point of the screen beyond the pages' interface files (480 x 320), which their panel
// pictures fill as well.
const glm::vec2 kBeyondTheFile{540, 300};

const Color kSendColour(140, 204, 140, 255), kAcceptColour(153, 204, 140, 255), kGiftBackColour(242, 191, 77, 255),
    kUnblockColour(242, 153, 77, 255);

TEST_F(Journeys, TheMainMenusProfileDoorOpensTheWallWhereACommentIsPostedThenTheGiftIsAcceptedAndZedUnblocked) {
    Journey j;
    // After the post and the accepted gift Ada's comment is the second: its x reveals the block
    // and remove buttons, and the block takes it off the wall.
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") +
               "at 8 await profile: wall of me with 2 comments\nat 9 snapshot {out}/wall.png\n" + tap(9.5, "messageLabel") + "at 10 type a b&c\n" +
               tap(11, "Send") + "at 11.5 await profile: wall of me with 3 comments\n" + tap(12, "News") +
               "at 12.5 await profile: news with 1 entries\nat 13.5 snapshot {out}/news.png\n" + tap(14, "Accept") +
               "at 14.5 await profile: gift g1 accepted\nat 15.5 snapshot {out}/accepted.png\n" + tap(16, "Wall") +
               "at 16.5 await profile: tab ProfileCommentsView\n" + tap(17, "x#2") + tap(17.6, "Block") +
               "at 17.8 await dialog: BlockConfirmDialogView shown\nat 18 snapshot {out}/confirm.png\n" + tap(18.2, "Yes") +
               "at 18.4 await profile: wall of me with 2 comments\n" + tap(19, "Blocked") +
               "at 19.5 await blocked players: 2\nat 20.5 snapshot {out}/blocked.png\n" + tap(21, "Unblock") +
               "at 21.5 await blocked players: 2009 unblocked\n" + tap(22, "X") + "at 22.5 await page: GameViewController\nat 23.5 quit\n";
    j.logLines = {"page: MainMenuController",          "page: ProfileViewController",         "profile: tab ProfileCommentsView",
                  "profile: wall of me with 3 comments", "profile: tab ProfileNewsFeedView",    "profile: gift g1 accepted",
                  "dialog: BlockConfirmDialogView shown", "dialog: BlockConfirmDialogView closed", "profile: wall of me with 2 comments",
                  "profile: tab BlockedUserListView",   "blocked players: 2009 unblocked",     "page: GameViewController"};
    j.events = {{",ag,g1", 1}};
    j.pixels = {{"wall.png", {240, 300}, kDialogPanel, false, "the profile page"},
                {"wall.png", kWallSend, kSendColour, false, "the wall's send button"},
                {"news.png", kAcceptCorner, kAcceptColour, false, "Ada's gift with its accept button"},
                {"accepted.png", kAcceptCorner, kGiftBackColour, false, "accepted, the gift back button in its place"},
                {"blocked.png", kUnblockCorner, kUnblockColour, false, "Zed with his unblock button"}};
    play(j, "profile");
    const std::vector<std::string> calls = server_->socialCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "postComment me a%20b%26c"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unblock 2009"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "block 2001"), 1) << ::testing::PrintToString(calls);
}

// The profile's own tab counts the player's six neighbours, not the group the player is one of.
TEST_F(Journeys, TheProfileCountsTheSixNeighbours) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") + "at 8 await page: ProfileViewController\n" +
               tap(9, "Profile in ProfileViewController") + "at 9.5 await profile: tab ProfileDetailsView\n" +
               awaitView(10, "6 in ProfileDetailsView") + "at 11 quit\n";
    j.logLines = {"page: ProfileViewController", "profile: tab ProfileDetailsView"};
    play(j, "neighbour-count");
}

// The visit menu's wall item opens the visited neighbour's wall, with Bram's comment to Ada.
TEST_F(Journeys, TheVisitMenusWallItemShowsTheNeighboursWall) {
    // The menu's Wall button is the second Wall from the front, behind its caption.
    Journey j;
    j.script = tap(6, "Friends") + "at 7 await page: SocialViewController\n" + tap(8, "Neighbours") +
               "at 9 await social: section NeighborListView\n" + tap(10, "Visit") + "at 11 await context menu: visit-menu\n" + tap(13, "Wall") +
               "at 14 await profile: wall of 2001 with 1 comments\nat 15 snapshot {out}/wall.png\n" + tap(15.5, "X") +
               "at 16 await page: GameViewController\nat 17 quit\n";
    j.logLines = {"page: SocialViewController", "context menu: visit-menu (home, switchBoard, comments, gift, invite)",
                  "page: VisitingViewController", "profile: wall of 2001 with 1 comments", "page: GameViewController"};
    j.pixels = {{"wall.png", kBeyondTheFile, kDialogPanel, false, "the visitor's wall page"},
                {"wall.png", kWallSend, kSendColour, false, "the wall's send button"}};
    play(j, "visit");
}

// The constants ask for the inbox at log-in (an addition of the world, with the news in the
// log-in's game data): it opens by itself with the gift, the request and the news, and again
// from the main menu; the settings page's blocked players' button opens their dialog, where
// Zed is unblocked and the list asked for again.
TEST_F(Journeys, TheInboxOpensAfterLogInAndFromTheMainMenuAndSettingsShowsTheBlockedPlayers) {
    startServer({"additions/inbox.json"});
    Journey j;
    j.script = "at 6 await page: MessageCenterViewController\nat 7 snapshot {out}/login.png\n" + tap(7.5, "X") +
               "at 8 await page: GameViewController\n" + tap(9, "Menu") + "at 10 await page: MainMenuController\n" + tap(10.5, "News") +
               "at 11 await page: MessageCenterViewController\nat 12 snapshot {out}/menu.png\n" + tap(12.5, "<") +
               "at 13 await page: MainMenuController\n" + tap(13.5, "Settings") +
               "at 14 await page: SettingsViewController\nat 15 drag scrollView in SettingsViewController 0 -150 0.5\n" + tap(17, "Blocked players") +
               "at 17.5 await blocked players: 1\nat 18.5 snapshot {out}/blocked.png\n" + tap(19, "Unblock") +
               "at 19.5 await blocked players: 0\nat 20.5 snapshot {out}/unblocked.png\nat 21 quit\n";
    j.logLines = {"page: MessageCenterViewController", "page: GameViewController", "page: MainMenuController",
                  "page: MessageCenterViewController", "page: SettingsViewController", "dialog: BlockedUserListDialogView shown",
                  "blocked players: 2009 unblocked", "blocked players: 0"};
    j.pixels = {{"login.png", kBeyondTheFile, kDialogPanel, false, "the inbox"},
                {"login.png", kInboxAccept, kAcceptColour, false, "Ada's gift with its accept button"},
                {"menu.png", kInboxAccept, kAcceptColour, false, "the same gift from the main menu"},
                {"blocked.png", kDialogUnblockCorner, kUnblockColour, false, "Zed in the dialog"},
                {"unblocked.png", kDialogUnblockCorner, kUnblockColour, true, "Zed no longer listed"}};
    play(j, "inbox");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getBlockedUsers"), 2) << ::testing::PrintToString(methods);
    const std::vector<std::string> calls = server_->socialCalls();
    EXPECT_EQ(calls, std::vector<std::string>{"unblock 2009"});
}

// A double tap on the inbox's Accept (at log-in, an addition of the world): the second tap,
// a tenth of a second later, lands where the gift back button has just taken Accept's place
// and must not reach it. The gift is accepted once and no gift page opens; a tap on the gift
// back button a moment later opens it.
TEST_F(Journeys, ADoubleTapOnTheInboxsAcceptAcceptsTheGiftOnceAndSendsNoGiftBack) {
    startServer({"additions/inbox.json"});
    Journey j;
    j.script = "at 6 await page: MessageCenterViewController\n" + tap(7, "Accept") + at(7.1, "tap", kInboxAccept) +
               "at 8 snapshot {out}/accepted.png\n" + tap(9, "Gift back") + "at 9.5 await page: GiftViewController\nat 10 quit\n";
    j.logLines = {"page: MessageCenterViewController", "page: GiftViewController"};
    j.events = {{",ag,g1", 1}};
    j.pixels = {{"accepted.png", kInboxAccept, kGiftBackColour, false, "accepted, the gift back button in Accept's place"}};
    const std::string log = play(j, "double");
    const size_t giftPage = log.find("page: GiftViewController");
    EXPECT_EQ(log.find("page: GiftViewController", giftPage + 1), std::string::npos) << "the gift page opened twice";
    EXPECT_EQ(log.find("page: GiftRecipientViewController"), std::string::npos) << log;
    const std::vector<std::string> calls = server_->socialCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("sendGifts", 0) == 0; }), 0)
        << ::testing::PrintToString(calls);
}

}  // namespace journeys
