// Scripted players on the social page: the real client (lumora_client --play) against the local
// game server with the sample world's group (six neighbours, Ivo's request, two suggested
// players). The HUD's friends button opens the page on the karma board; its tabs show the
// neighbours (requests above them, an edit mode that removes one) and the invitations (the
// account panel over the suggested players, mail and text that this system cannot send);
// the main menu reaches the page and the invitation page, and the fight button visits the
// opponent the server names.

#include "tests/apps/client/Journey.h"

#include <algorithm>

namespace journeys {

// The social page's section (440 x 240, from (20, 42) in its file) is centred on the screen from
// (64, 42). The neighbour section: the requests' header (32) and first row (30), Ivo's request
// (60), the neighbours' header (32), then Ada's row with its gift and visit (or, while editing,
// remove) buttons; buttons are checked 5 points in from their left, off their titles: a filled
// one near its top, one on the green answer face a point below its middle, below its gloss.
const glm::vec2 kAcceptIvo{44 + 295, 135}, kAdaGift{44 + 295, 227}, kAdaRemoveCorner{44 + 379, 213};
// The invitation section: the account panel (120), then Gus (invite button) and Hana (already
// invited: no invite button).
const glm::vec2 kGusInvite{44 + 295, 193}, kHanaInviteSpot{44 + 295, 239}, kPanelCorner{44 + 440, 60};

// A message dialog's panel (340 x 240, centred from (114, 40)), beside its OK button and below
// its text, above the shade inside its picture's rim.
const glm::vec2 kMessagePanel{114 + 258, 40 + 222};

// Those points of the answer face stretched over the rows' 76 x 36 buttons.
Color answerFace() { return bundlePicturePixel("dialog_button_accept.png", glm::vec2(-33 * 100.0f / 76, 40.0f / 36)); }
const Color kRemoveColour(217, 102, 89, 255), kRowColour(250, 242, 217, 255), kPanelColour(242, 235, 204, 255),
    kInvitePageColour(115, 89, 140, 255);

TEST_F(Journeys, TheFriendsButtonOpensTheNeighboursWhoseEditModeRemovesANeighbourAtTheServer) {
    Journey j;
    j.script = tap(6, "Friends") + tap(8, "Neighbours") + "at 10 snapshot {out}/neighbours.png\n" + tap(11, "Edit") +
               "at 12 snapshot {out}/editing.png\n" + tap(12.5, "Remove") + "at 15 quit\n";
    j.logLines = {"page: GameViewController", "page: SocialViewController", "social: section KarmaBoardView",
                  "social: section NeighborListView"};
    j.pixels = {{"neighbours.png", kAcceptIvo, answerFace(), false, "Ivo's request with its accept button"},
                {"neighbours.png", kAdaGift, answerFace(), false, "Ada's gift button"},
                {"editing.png", kAdaRemoveCorner, kRemoveColour, false, "Ada's remove button while editing"},
                {"editing.png", kAdaGift, answerFace(), true, "no gift button while editing"}};
    play(j, "neighbours");
    const std::vector<std::string> calls = server_->socialCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "removeGroupMember 2001"), 1) << ::testing::PrintToString(calls);
    // The page opens on the karma board and its section asks too: one call answers both.
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getKarmaList"), 1) << ::testing::PrintToString(methods);
}

// The sample player has no account name: an invitation of a suggested player asks for one first.
TEST_F(Journeys, TheInvitationTabShowsTheAccountPanelAndTheSuggestedPlayersAndMailAndTextCannotBeSentHere) {
    Journey j;
    j.script = tap(6, "Friends") + tap(8, "Invite") + "at 10 snapshot {out}/invite.png\n" + tap(11, "Mail") + "at 12.5 snapshot {out}/mail.png\n" +
               tap(13, "OK") + tap(14.5, "Text") + tap(16, "OK") + tap(17.5, "Invite in FriendRequestRowView") + "at 19.5 quit\n";
    j.logLines = {"page: SocialViewController",           "social: section SocialInviteView", "dialog: MessageDialogView shown",
                  "dialog: MessageDialogView closed",     "dialog: MessageDialogView shown",   "dialog: MessageDialogView closed",
                  "dialog: ChangeAccountNameDialogView shown"};
    j.pixels = {{"invite.png", kPanelCorner, kPanelColour, false, "the account panel"},
                {"invite.png", kGusInvite, answerFace(), false, "Gus's invite button"},
                {"invite.png", kHanaInviteSpot, kRowColour, false, "Hana, already invited, without one"},
                {"mail.png", kMessagePanel, kDialogPanel, false, "the failure message"}};
    play(j, "invitations");
    EXPECT_TRUE(server_->socialCalls().empty()) << "no invitation goes out before the player has a name";
}

// The account panel's other buttons, for a player without an account name on this system: send
// with an empty field asks for a name in an alert; both Facebook buttons say the network is not
// here; the choose-name button opens the account-name dialog. Nothing reaches the server.
TEST_F(Journeys, TheAccountPanelsSendFacebookAndChooseNameButtonsAnswerOnThisSystem) {
    // The alert's button across its foot, the alert centred on the screen. No name: it has no
    // title, as its title is an account text and only additions/account.json holds those.
    const glm::vec2 alertOk{284, 194};
    Journey j;
    j.script = tap(6, "Friends") + "at 7 await page: SocialViewController\n" + tap(8, "Invite") + "at 8.5 await social: section SocialInviteView\n" +
               tap(9.5, "Invite in SocialInviteView") + "at 10 await alert: \"\nat 10.5 snapshot {out}/alert.png\n" + at(11, "tap", alertOk) +
               tap(12, "Facebook") + "at 12.5 await dialog: MessageDialogView shown\nat 13 snapshot {out}/facebook.png\n" + tap(13.5, "OK") +
               "at 14 await dialog: MessageDialogView closed\n" + tap(15, "Login") + "at 15.5 await dialog: MessageDialogView shown\n" + tap(16, "OK") +
               "at 16.5 await dialog: MessageDialogView closed\n" + tap(17.5, "Choose a name") +
               "at 18 await dialog: ChangeAccountNameDialogView shown\nat 19 quit\n";
    j.logLines = {"social: section SocialInviteView", "alert: \"",
                  "dialog: MessageDialogView shown",  "dialog: MessageDialogView closed",
                  "dialog: MessageDialogView shown",  "dialog: MessageDialogView closed",
                  "dialog: ChangeAccountNameDialogView shown"};
    // The sample world sends no text of its own for this: the message is the application's
    // ("Facebook could not be reached..."), the stem of its first "F" at (226, 135).
    j.pixels = {{"alert.png", {172, 186}, kAlertButton, false, "the alert asking for a name"},
                {"facebook.png", kMessagePanel, kDialogPanel, false, "the failure message"},
                {"facebook.png", {226, 135}, Color(0, 0, 0, 255), false, "the failure message's text"}};
    play(j, "account-panel");
    EXPECT_TRUE(server_->socialCalls().empty()) << ::testing::PrintToString(server_->socialCalls());
}

// Ivo's request rejected (one record at the server, and the request leaves the list); the karma
// tab shows the board again, each player with his own face, and the close button returns to
// the game; Gus, suggested on the invitation tab, is visited by his row's visit button.
TEST_F(Journeys, ARejectedRequestLeavesTheListTheKarmaTabAndCloseAnswerAndASuggestedPlayerIsVisited) {
    // Bram's visit button on the karma board (a corner, off its title); a point below and left
    // of the middle of Bram's and Ada's pictures (46 square, six points into their rows, which
    // start 60 points apart from (64, 102), showing the 48-point faces of their avatars, male 2
    // and female 3): the plate beside his beard, her shoulder.
    const glm::vec2 below{-8, 13};
    const glm::vec2 bramVisitCorner{44 + 376, 118}, bramFace = glm::vec2(64 + 6 + 23, 102 + 6 + 23) + below,
                    adaFace = glm::vec2(64 + 6 + 23, 162 + 6 + 23) + below;
    const Color visitColour(217, 204, 153, 255), bramsPicture = bundlePicturePixel("avatar_male_2_thumb.png", below * (48.0f / 46)),
                adasPicture = bundlePicturePixel("avatar_female_3_thumb.png", below * (48.0f / 46));
    Journey j;
    j.script = tap(6, "Friends") + "at 7 await social: section KarmaBoardView\n" + tap(8, "Neighbours") +
               "at 8.5 await social: section NeighborListView\n" + tap(10, "Reject") + "at 11 snapshot {out}/rejected.png\n" + tap(12, "Karma") +
               "at 12.5 await social: section KarmaBoardView\nat 13.5 snapshot {out}/karma.png\n" + tap(14, "X") +
               "at 14.5 await page: GameViewController\n" + tap(15.5, "Friends") + "at 16 await page: SocialViewController\n" + tap(17, "Invite") +
               "at 17.5 await social: section SocialInviteView\n" + tap(18.5, "Visit") + "at 19 await page: GameViewController\nat 20 quit\n";
    j.logLines = {"social: section NeighborListView", "social: section KarmaBoardView", "page: GameViewController",
                  "page: SocialViewController",       "social: section SocialInviteView", "page: GameViewController"};
    j.events = {{",rgice,2010,", 1}};
    j.pixels = {{"rejected.png", kAcceptIvo, answerFace(), true, "Ivo's request gone"},
                {"karma.png", bramVisitCorner, visitColour, false, "the karma board's rows again"},
                {"karma.png", bramFace, bramsPicture, false, "Bram's picture"},
                {"karma.png", adaFace, adasPicture, false, "Ada's picture"},
                {"karma.png", adaFace, bramsPicture, true, "unlike Bram's"}};
    play(j, "reject");
    EXPECT_TRUE(server_->socialCalls().empty()) << ::testing::PrintToString(server_->socialCalls());
    EXPECT_EQ(server_->boardRequests(), std::vector<std::string>{"2020"});
}

TEST_F(Journeys, TheMainMenuReachesTheSocialPageAndTheInvitationPageAndTheFightButtonVisitsTheOpponent) {
    Journey j;
    j.script = tap(6, "Menu") + tap(7.5, "Social") + tap(9.5, "<") + tap(11, "Invite") + "at 12.5 snapshot {out}/invitePage.png\n" + tap(13, "X") +
               tap(14.5, "Friends") + tap(18, "Fight") + "at 22 quit\n";
    j.logLines = {"page: MainMenuController", "page: SocialViewController", "page: MainMenuController", "page: InviteViewController",
                  "page: GameViewController", "page: SocialViewController", "page: GameViewController"};
    j.pixels = {{"invitePage.png", {240, 100}, kInvitePageColour, false, "the invitation page"}};
    play(j, "fight");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getNextOpponentBoard"), 1) << ::testing::PrintToString(methods);
    EXPECT_NE(std::find(methods.begin(), methods.end(), "getBoardForProfileId"), methods.end()) << "the opponent is visited";
}

// The profile page opens on the player's wall, which its page and its tab both refresh: the
// comments are asked for once.
TEST_F(Journeys, OpeningTheWallAsksForItsCommentsOnce) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") +
               "at 8 await profile: wall of me with 2 comments\nat 10 quit\n";
    j.logLines = {"page: MainMenuController", "profile: wall of me with 2 comments"};
    play(j, "wall");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getComments"), 1) << ::testing::PrintToString(methods);
}

// The invitation page's mail and text buttons say this system cannot send either; its back
// button returns to the main menu.
TEST_F(Journeys, TheInvitationPagesMailAndTextSayTheyCannotBeSentAndItsBackButtonReturnsToTheMenu) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Invite") + "at 8 await page: InviteViewController\n" +
               tap(9, "Mail") + "at 9.5 await dialog: MessageDialogView shown\nat 10 snapshot {out}/mail.png\n" + tap(10.5, "OK") +
               "at 11 await dialog: MessageDialogView closed\n" + tap(12, "Text") + "at 12.5 await dialog: MessageDialogView shown\n" + tap(13, "OK") +
               "at 13.5 await dialog: MessageDialogView closed\n" + tap(14.5, "Back") + "at 15 await page: MainMenuController\nat 16 quit\n";
    j.logLines = {"page: InviteViewController",      "dialog: MessageDialogView shown", "dialog: MessageDialogView closed",
                  "dialog: MessageDialogView shown", "dialog: MessageDialogView closed", "page: MainMenuController"};
    j.pixels = {{"mail.png", kMessagePanel, kDialogPanel, false, "the failure message"}};
    play(j, "invite-page");
}

}  // namespace journeys

namespace journeys {

// The rows' own buttons (the gift page's items from additions/gifts.json): Ada's gift button
// opens the gift page, whose Timber opens the recipients with Ada ticked, and Send gives it to
// her at the server; Ada's visit button takes the player to her valley, where the game screen
// frames the board in its visitor's state (1). A tile's name lies under its clear button, so the
// button is tapped: Timber's is the second from the front; its tile lies in the page's item list
// (from (20, 76) in its file), which is centred on the screen from (64, 76): a point of its card
// below the light behind its picture.
const glm::vec2 kTimberTile{44 + 93, 176};
// A point beyond the pages' interface files (480 x 320), which their panel pictures fill as
// well; the crossing of a ticked box's X, just above the box's middle, in the tick's title colour
// (0.1): the recipients' list in the middle of the screen (tickBox).
const glm::vec2 kBeyondTheFile{540, 300}, kTickCrossing = tickBox(0, 0) + glm::vec2(0, -1);
const Color kTickTitle(26, 26, 26, 255);

TEST_F(Journeys, ANeighbourRowsGiftButtonSendsTheChosenGiftToThatNeighbour) {
    startServer({});
    Journey j;
    j.script = tap(6, "Friends") + tap(8, "Neighbours") + "at 9 await social: section NeighborListView\n" + tap(10, "Gift") +
               "at 11 await page: GiftViewController\nat 12 snapshot {out}/gifts.png\n" + tap(12.5, "itemButton#2") +
               "at 13 await page: GiftRecipientViewController\nat 14.5 snapshot {out}/recipients.png\n" + tap(15, "Send") +
               "at 16 await page: GameViewController\nat 17 quit\n";
    j.logLines = {"page: SocialViewController", "social: section NeighborListView", "page: GiftViewController",
                  "page: GiftRecipientViewController", "page: GameViewController"};
    j.pixels = {{"gifts.png", kBeyondTheFile, kDialogPanel, false, "the gift page"},
                {"gifts.png", kTimberTile, kCardBody, false, "its Timber"},
                {"recipients.png", kBeyondTheFile, kDialogPanel, false, "the recipients"},
                {"recipients.png", kTickCrossing, kTickTitle, false, "Ada ticked"}};
    play(j, "row-gift");
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"sendGifts 2201 2001"});
}

TEST_F(Journeys, ANeighbourRowsVisitButtonOpensThatNeighboursValley) {
    // The visitor's header (0.42, 0.3, 0.55) stretches across the screen: a point of it beyond
    // its file's 480 points and its labels.
    const Color visitorHeader(107, 76, 140, 255);
    Journey j;
    j.script = tap(6, "Friends") + tap(8, "Neighbours") + "at 9 await social: section NeighborListView\n" + tap(10, "Visit") +
               "at 11 await context menu: visit-menu\nat 12 snapshot {out}/visit.png\nat 12.5 quit\n";
    j.logLines = {"social: section NeighborListView", "page: GameViewController", "context menu: visit-menu",
                  "game screen: mode 0, display state 1"};
    j.pixels = {{"visit.png", {520, 18}, visitorHeader, false, "the visitor's header over Ada's valley"}};
    play(j, "row-visit");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getBoardForProfileId"), 1) << ::testing::PrintToString(methods);
}

// Ivo's request accepted: the player, without an account name, names the account first (the
// dialog's intro, then the field and OK); the page's account line then reads the name beside
// its caption, the accept reaches the server once and the gift page offers a gift to the new
// neighbour.
TEST_F(Journeys, AcceptingANeighbourRequestAsksForTheAccountNameFirst) {
    startServer({});
    Journey j;
    j.script = tap(6, "Friends") + tap(8, "Neighbours") + "at 9 await social: section NeighborListView\n" + tap(10, "Accept") +
               "at 11 await dialog: ChangeAccountNameDialogView shown\n" + tap(12.3, "Choose a name") + tap(12.8, "nameField") +
               "at 13.2 type miralumen\n" + tap(13.8, "OK") + "at 14 await dialog: ChangeAccountNameDialogView closed\n" +
               awaitView(15, "Your name:") + awaitView(15.5, "miralumen") + tap(16, "Gift") +
               "at 17 await page: GiftViewController\nat 18 snapshot {out}/gifts.png\nat 18.5 quit\n";
    j.logLines = {"social: section NeighborListView", "dialog: ChangeAccountNameDialogView shown",
                  "dialog: ChangeAccountNameDialogView closed", "page: GiftViewController"};
    j.events = {{",agice,2010,", 1}};
    j.pixels = {{"gifts.png", kTimberTile, kCardBody, false, "the gift page's Timber"}};
    play(j, "accept");
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"setAccountName miralumen"});
}

// Ivo accepted is a neighbour at the server too: his row's Visit (the list scrolled to its end,
// where he joined it) opens his valley, whose visit menu offers no Invite to a neighbour, the
// script stopping there with the reason.
TEST_F(Journeys, AnAcceptedNeighboursValleyOpensAndOffersNoInvite) {
    startServer();
    const fs::path out = temp_ / "accepted-visit";
    fs::create_directories(out);
    const std::string script = (out / "script.txt").string();
    std::ofstream(script) << tap(6, "Friends") + tap(8, "Neighbours") + "at 9 await social: section NeighborListView\n" + tap(10, "Accept") +
                                 "at 11 await dialog: ChangeAccountNameDialogView shown\n" + tap(12.3, "Choose a name") + tap(12.8, "nameField") +
                                 "at 13.2 type miralumen\n" + tap(13.8, "OK") + "at 14 await dialog: ChangeAccountNameDialogView closed\n" +
                                 "at 15 drag 300 260 300 60 0.5\nat 16 drag 300 260 300 60 0.5\n" + awaitView(17.5, "Ivo") +
                                 tap(18.5, "Visit#3") + "at 19.5 await context menu: visit-menu\n" + tap(20.5, "Invite") + "at 21.5 quit\n";
    ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", (out / "data").string(), "--play", script},
                         (out / "client.log").string());
    EXPECT_EQ(client.waitForExit(kRealSeconds), 1) << client.log();
    const std::string log = client.log();
    EXPECT_NE(log.find("game screen: mode 0, display state 1"), std::string::npos) << "his valley: " << log;
    EXPECT_NE(log.find(":16: tap Invite: hidden"), std::string::npos) << log;
    EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",agice,2010,"), 1u);
    EXPECT_EQ(server_->boardRequests(), std::vector<std::string>{"2010"}) << "his row's Visit";
}

}  // namespace journeys
