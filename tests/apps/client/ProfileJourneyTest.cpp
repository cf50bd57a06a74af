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

const glm::vec2 kHudFriends{134, 744};
// The main menu (480 x 320 from (272, 224)): its inbox, profile and settings doors.
const glm::vec2 kMenuInbox{362, 334}, kMenuProfile{562, 334};
// The full-screen pages (480 x 320 from the top left): the profile page's tabs, back and close
// along the top, the tab (440 x 240) from (20, 42); the inbox's and the visitor's wall's close.
const glm::vec2 kNewsTab{119, 21}, kBlockedTab{343, 21}, kPageBack{414, 21}, kPageClose{456, 21};
// The wall: the header's field and send button, then the comments.
const glm::vec2 kWallField{150, 64}, kWallSend{407, 64};
// After the post Ada's comment is the second: its x reveals the block and remove buttons; the
// block confirmation (laid from (272, 224)) and its confirm button.
const glm::vec2 kAdaX{441, 159}, kAdaBlock{353, 161}, kConfirmBlock{362, 392};
// The news tab: the gift's accept (then gift back) button; the blocked tab: Zed's unblock.
const glm::vec2 kAcceptGift{345, 103}, kAcceptCorner{318, 92}, kUnblockZed{405, 127}, kUnblockCorner{366, 116};
// The inbox after log-in: the gift's accept button under the count line and its header.
const glm::vec2 kInboxAccept{318, 124};
// The settings page's scrolled list and its blocked players' button; the dialog's unblock.
const glm::vec2 kDialogUnblock{667, 337}, kDialogUnblockCorner{628, 326};

const Color kProfileBackground(89, 115, 77, 255), kSendColour(140, 204, 140, 255), kAcceptColour(153, 204, 140, 255),
    kGiftBackColour(242, 191, 77, 255), kUnblockColour(242, 153, 77, 255), kInboxBackground(77, 89, 128, 255),
    kWallPageBackground(102, 89, 128, 255);

TEST_F(Journeys, TheMainMenusProfileDoorOpensTheWallWhereACommentIsPostedThenTheGiftIsAcceptedAndZedUnblocked) {
    Journey j;
    j.script = at(6, "tap", kHudMenuButton) + "at 7 await page: MainMenuController\n" + at(7.5, "tap", kMenuProfile) +
               "at 8 await profile: wall of me with 2 comments\nat 9 snapshot {out}/wall.png\n" + at(9.5, "tap", kWallField) +
               "at 10 type a b&c\n" + at(11, "tap", kWallSend) + "at 11.5 await profile: wall of me with 3 comments\n" +
               at(12, "tap", kAdaX) + at(12.6, "tap", kAdaBlock) + "at 12.8 await dialog: BlockConfirmDialogView shown\n" +
               "at 13 snapshot {out}/confirm.png\n" + at(13.2, "tap", kConfirmBlock) + "at 13.4 await profile: wall of me with 3 comments\n" +
               at(14, "tap", kNewsTab) + "at 14.5 await profile: news with 1 entries\nat 15.5 snapshot {out}/news.png\n" +
               at(16, "tap", kAcceptGift) + "at 16.5 await profile: gift g1 accepted\nat 17.5 snapshot {out}/accepted.png\n" +
               at(18, "tap", kBlockedTab) + "at 18.5 await blocked players: 2\nat 19.5 snapshot {out}/blocked.png\n" +
               at(20, "tap", kUnblockZed) + "at 20.5 await blocked players: 2009 unblocked\n" + at(21, "tap", kPageClose) +
               "at 21.5 await page: GameViewController\nat 22.5 quit\n";
    j.logLines = {"page: MainMenuController",         "page: ProfileViewController",       "profile: tab ProfileCommentsView",
                  "profile: wall of me with 3 comments", "dialog: BlockConfirmDialogView shown",
                  "dialog: BlockConfirmDialogView closed", "profile: tab ProfileNewsFeedView", "profile: gift g1 accepted",
                  "profile: tab BlockedUserListView",  "blocked players: 2009 unblocked",   "page: GameViewController"};
    j.events = {{",ag,g1", 1}};
    j.pixels = {{"wall.png", {240, 300}, kProfileBackground, false, "the profile page"},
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

// The visit menu's wall item opens the visited neighbour's wall, with Bram's comment to Ada.
TEST_F(Journeys, TheVisitMenusWallItemShowsTheNeighboursWall) {
    const glm::vec2 adaVisit{394, 220}, neighboursTab{166, 21}, wallItem{150, 730};
    Journey j;
    j.script = at(6, "tap", kHudFriends) + "at 7 await page: SocialViewController\n" + at(8, "tap", neighboursTab) +
               "at 9 await social: section NeighborListView\n" + at(10, "tap", adaVisit) +
               "at 11 await context menu: visit-menu\n" + at(13, "tap", wallItem) +
               "at 14 await profile: wall of 2001 with 1 comments\nat 15 snapshot {out}/wall.png\n" + at(15.5, "tap", kPageClose) +
               "at 16 await page: GameViewController\nat 17 quit\n";
    j.logLines = {"page: SocialViewController", "context menu: visit-menu (home, switchBoard, comments, gift, invite)",
                  "page: VisitingViewController", "profile: wall of 2001 with 1 comments", "page: GameViewController"};
    j.pixels = {{"wall.png", {700, 500}, kWallPageBackground, false, "the visitor's wall page"},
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
    j.script = "at 6 await page: MessageCenterViewController\nat 7 snapshot {out}/login.png\n" + at(7.5, "tap", kPageClose) +
               "at 8 await page: GameViewController\n" + at(9, "tap", kHudMenuButton) + "at 10 await page: MainMenuController\n" +
               at(10.5, "tap", kMenuInbox) + "at 11 await page: MessageCenterViewController\nat 12 snapshot {out}/menu.png\n" +
               at(12.5, "tap", kPageBack) + "at 13 await page: MainMenuController\n" + at(13.5, "tap", kMenuSettingsDoor) +
               "at 14 await page: SettingsViewController\nat 15 drag 512 450 512 300 0.5\n" + at(17, "tap", {642, 423}) +
               "at 17.5 await blocked players: 1\nat 18.5 snapshot {out}/blocked.png\n" + at(19, "tap", kDialogUnblock) +
               "at 19.5 await blocked players: 0\nat 20.5 snapshot {out}/unblocked.png\nat 21 quit\n";
    j.logLines = {"page: MessageCenterViewController", "page: GameViewController", "page: MainMenuController",
                  "page: MessageCenterViewController", "page: SettingsViewController", "dialog: BlockedUserListDialogView shown",
                  "blocked players: 2009 unblocked", "blocked players: 0"};
    j.pixels = {{"login.png", {700, 500}, kInboxBackground, false, "the inbox"},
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

}  // namespace journeys
