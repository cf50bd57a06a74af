// A scripted player blocks Ada from her comment on the wall (the sample world's inbox, with
// the news in the log-in: her gift of timber, Bram's request, Dov's story; Zed blocked): her
// comment leaves the wall at once and after the wall is asked for again, her gift leaves the
// news tab and the inbox, and she is listed in the blocked tab; unblocking her there brings
// her comment and her gift back.

#include "tests/apps/client/Journey.h"

#include <algorithm>

namespace journeys {

// The profile page's tab centred from (64, 42): the gift's ignore button in the news tab, past
// the end of the ignore button of the request that takes the gift's place; the inbox's first row
// under its count line and header, where the gift's ignore button shows its corner (a neighbour
// request's row takes the place when there is no gift).
const glm::vec2 kNewsIgnore{44 + 420, 92}, kInboxIgnoreCorner{44 + 451, 120};
const Color kIgnoreGrey(179, 179, 179, 255);

TEST_F(Journeys, ABlockedPlayersCommentsAndGiftsGoAtOnceAndComeBackWhenUnblocked) {
    startServer({"additions/inbox.json"});
    Journey j;
    j.script = "at 6 await page: MessageCenterViewController\nat 6.5 snapshot {out}/inbox.png\n" + tap(7, "X") +
               "at 7.5 await page: GameViewController\n" + tap(8, "Menu") + "at 8.5 await page: MainMenuController\n" + tap(9, "Profile") +
               "at 9.5 await profile: wall of me with 2 comments\n" + tap(10, "News") +
               "at 10.5 await profile: tab ProfileNewsFeedView\nat 11 snapshot {out}/news.png\n" + tap(11.5, "Wall") +
               "at 12 await profile: tab ProfileCommentsView\n" + tap(12.5, "x#1") + tap(13.1, "Block") +
               "at 13.3 await dialog: BlockConfirmDialogView shown\n" + tap(13.7, "Yes") +
               "at 13.8 await profile: wall of me with 1 comments\nat 13.8 await blocked players: 2001 left out\n"
               "at 14 await profile: wall of me with 1 comments\nat 14.5 snapshot {out}/wall.png\n" +
               tap(15, "News") + "at 15.5 await profile: tab ProfileNewsFeedView\nat 16 snapshot {out}/blocked-news.png\n" + tap(16.5, "X") +
               "at 17 await page: GameViewController\n" + tap(17.5, "Menu") + "at 18 await page: MainMenuController\n" + tap(18.5, "News") +
               "at 19 await page: MessageCenterViewController\nat 19.5 snapshot {out}/blocked-inbox.png\n" + tap(20, "<") +
               "at 20.5 await page: MainMenuController\n" + tap(21, "Profile") + "at 21.5 await page: ProfileViewController\n" +
               tap(22, "Blocked") + "at 22.5 await blocked players: 2\nat 23 snapshot {out}/blocked.png\n" + tap(23.5, "Unblock#2") +
               "at 24 await blocked players: 2001 unblocked\nat 24.1 await profile: wall of me with 2 comments\n"
               "at 24.2 await profile: news with 1 entries\n" +
               tap(25, "News") + "at 25.5 await profile: tab ProfileNewsFeedView\nat 26 snapshot {out}/unblocked-news.png\n" +
               tap(26.5, "X") + "at 27 await page: GameViewController\n" + tap(27.5, "Menu") + "at 28 await page: MainMenuController\n" +
               tap(28.5, "News") + "at 29 await page: MessageCenterViewController\nat 29.5 snapshot {out}/unblocked-inbox.png\nat 30 quit\n";
    j.logLines = {"page: MessageCenterViewController", "profile: wall of me with 2 comments", "profile: tab ProfileNewsFeedView",
                  "dialog: BlockConfirmDialogView shown",
                  // Before the block's answer: the held wall without her, then the held news.
                  "profile: wall of me with 1 comments", "blocked players: 2001 left out",
                  // The wall asked for again after the answer.
                  "profile: wall of me with 1 comments", "page: MessageCenterViewController", "profile: tab BlockedUserListView", "blocked players: 2001 unblocked",
                  "profile: wall of me with 2 comments", "profile: news with 1 entries", "page: MessageCenterViewController"};
    j.pixels = {{"inbox.png", kInboxIgnoreCorner, kIgnoreGrey, false, "Ada's gift in the inbox at log-in"},
                {"news.png", kNewsIgnore, kIgnoreGrey, false, "Ada's gift in the news"},
                {"blocked-news.png", kNewsIgnore, kIgnoreGrey, true, "her gift gone from the news"},
                {"blocked-inbox.png", kInboxIgnoreCorner, kIgnoreGrey, true, "and from the inbox"},
                {"unblocked-news.png", kNewsIgnore, kIgnoreGrey, false, "her gift back in the news"},
                {"unblocked-inbox.png", kInboxIgnoreCorner, kIgnoreGrey, false, "and back in the inbox"}};
    play(j, "blocking");
    const std::vector<std::string> calls = server_->socialCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "block 2001"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unblock 2001"), 1) << ::testing::PrintToString(calls);
}

}  // namespace journeys
