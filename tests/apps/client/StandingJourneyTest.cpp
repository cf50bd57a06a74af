// Scripted players on what shows a player's standing. A visit to a neighbour whose valley pays
// a visit bonus (an addition of the world: Eli gives 20 experience points and no coins): the
// greeting shows the experience alone, centred, and its button closes it over her valley; the
// header's karma bar shows the player's progress by the server's karma schedule. The profile
// page's details tab with its avatar choice and karma rating; the karma board.

#include "tests/apps/client/JourneySteps.h"

namespace journeys {

namespace {
// The visit offer (300 x 180) is centred from (134, 70). The greeting (320 x 220) is
// centred from (124, 50): the middle of its experience icon, which the centring moves left of
// where the file puts it (175, 130; its superview runs from 10 to 310 of the file). A point of
// both dialogs' panels near their foot, clear of their buttons (290, 170 of the offer's file and
// 300, 190 of the greeting's).
const glm::vec2 kCentredExperienceIcon{124 + 147, 50 + 130}, kPanelFoot{424, 240};
// The greeting's experience icon: the colour font's star, whose yellow is #FDD835.
const Color kExperienceIcon(253, 216, 53, 255);
// The header's karma bar, which fills from x 36 as far as the progress to the next level.
const Color kKarmaBar(243, 204, 76, 255);
}  // namespace

TEST_F(Journeys, AVisitBonusGreetsThePlayerWithTheExperienceGainedCentred) {
    startServer({"additions/visitBonus.json"});
    Journey j;
    j.script = "at 6.5 snapshot {out}/offer.png\n" + tap(7, "Visit") + "at 10 snapshot {out}/bonus.png\n" +
               tap(10.5, "OK") + "at 12.5 snapshot {out}/valley.png\nat 13 quit\n";
    j.logLines = {"page: GameViewController", "dialog: TutorialVisitDialogView shown", "dialog: TutorialVisitDialogView closed",
                  "dialog: NeighborVisitBonusView shown", "dialog: NeighborVisitBonusView closed"};
    j.pixels = {{"offer.png", kPanelFoot, kDialogPanel, false, "the visit offer"},
                {"bonus.png", kCentredExperienceIcon, kExperienceIcon, false, "the experience icon, centred"},
                {"bonus.png", kPanelFoot, kDialogPanel, false, "the greeting's panel"},
                {"valley.png", kCentredExperienceIcon, kExperienceIcon, true, "the greeting closed"},
                // The world's 30 karma: level 2 of the schedule 0, 10, 50, 100, half-way to level 3.
                {"valley.png", {56, 51}, kKarmaBar, false, "the karma bar's first half"},
                {"valley.png", {104, 51}, kKarmaBar, true, "the karma bar's second half still empty"}};
    play(j, "visit-bonus");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getBoardForProfileId"), 1) << ::testing::PrintToString(methods);
}

// The profile page's details tab (main menu, profile door, then the tab): the sample player's
// default picture (the first male one) and karma level 2 (two of four hearts). Its avatar
// button opens the keeper choice, whose second picture becomes the player's avatar at once
// (one "sa" record at the server) and shows on the tab; opened again, its cancel button closes
// it and saves nothing more. The tab's ratings button opens the karma rating dialog with the
// same two hearts, large; its habitats' "?" explains animal attraction.
TEST_F(Journeys, TheDetailsTabsKeeperChoiceSavesThePictureOnceAndItsRatingsAndAttractionButtonsOpenTheirDialogs) {
    // The profile page's details tab (its file's tab from (20, 42), centred on the screen from
    // (64, 42)): its avatar picture and its second and third karma hearts; the rating dialog
    // (300 x 200, centred from (134, 60)): its second and third large hearts. The keeper choice
    // (400 x 260, centred from (84, 30)): a point of its picture's rim along its left edge, over
    // the tab (whose background is the panel's colour); the middle of the picture on its second
    // button (from (150, 50) in its file).
    const glm::vec2 avatarPicture{44 + 70, 92}, secondHeart{44 + 260, 185}, thirdHeart{44 + 278, 185}, bigSecondHeart{134 + 138, 60 + 88},
        bigThirdHeart{134 + 178, 60 + 88}, keeperPanel{84 + 1.5f, 30 + 130}, secondKeeper{84 + 150 + 40, 30 + 50 + 45}, keeperTick{285, 122};
    // The pictures as the bundle holds them: the profile's 80-point view shows its avatar's
    // middle at the point; the keeper's 80-point picture, centred on its button, 10 points
    // left of its middle and, under the tick, a point right and three up. A heart is the
    // colour font's red heart, whose red is #F44336. The worn keeper's tick is its title's red
    // (0.45, 0.05, 0.05), right of the picture's middle.
    const Color firstMalePicture = bundlePicturePixel("avatar_male_1.png", {0, 0}),
                secondFemalePicture = bundlePicturePixel("avatar_female_2.png", {0, 0}),
                secondKeeperPicture = bundlePicturePixel("avatar_female_2.png", {-10, 0}),
                secondKeeperUnderTick = bundlePicturePixel("avatar_female_2.png", {1, -3}), heart(244, 67, 54, 255), tick(115, 13, 13, 255);
    Journey j;
    // The main menu's profile door, then the profile page's tab of the same title.
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") +
               "at 8 await profile: wall of me\n" + tap(9, "Profile") + "at 9.5 await profile: tab ProfileDetailsView\n" +
               "at 10.5 snapshot {out}/details.png\n" + tap(11, "Avatar") +
               "at 11.5 await dialog: ChangeZooKeeperDialogView shown\nat 12.5 snapshot {out}/keepers.png\n" + tap(13, "Keeper 2") +
               "at 13.5 await dialog: ChangeZooKeeperDialogView closed\nat 14.5 snapshot {out}/chosen.png\n" + tap(15, "Avatar") +
               "at 15.5 await dialog: ChangeZooKeeperDialogView shown\nat 15.8 snapshot {out}/again.png\n" + tap(16, "X") +
               "at 16.5 await dialog: ChangeZooKeeperDialogView closed\n" + tap(17, "Ratings") +
               "at 17.5 await dialog: SocialRatingDialogView shown\nat 18.5 snapshot {out}/ratings.png\n" + tap(19, "OK") +
               "at 19.5 await dialog: SocialRatingDialogView closed\n" + tap(20.5, "?") +
               "at 21 await dialog: MessageDialogView shown\n" + tap(21.5, "OK") + "at 22 await dialog: MessageDialogView closed\nat 22.5 quit\n";
    j.logLines = {"page: ProfileViewController",          "profile: tab ProfileDetailsView",        "dialog: ChangeZooKeeperDialogView shown",
                  "dialog: ChangeZooKeeperDialogView closed", "dialog: ChangeZooKeeperDialogView shown", "dialog: ChangeZooKeeperDialogView closed",
                  "dialog: SocialRatingDialogView shown",   "dialog: SocialRatingDialogView closed",
                  "dialog: MessageDialogView shown",         "dialog: MessageDialogView closed"};
    // Commas inside a record's text travel as full stops.
    j.events = {{",sa,", 1}, {R"(,sa,{"gender":"female"."index":2})", 1}};
    j.pixels = {{"details.png", avatarPicture, firstMalePicture, false, "the default picture"},
                {"details.png", secondHeart, heart, false, "karma level 2: the second heart"},
                {"details.png", thirdHeart, heart, true, "and no third"},
                {"keepers.png", keeperPanel, kDialogRim, false, "the keeper choice's rim"},
                {"keepers.png", secondKeeper, secondKeeperPicture, false, "the second keeper's picture on its button"},
                {"keepers.png", keeperTick, secondKeeperUnderTick, false, "no keeper ticked before one is chosen"},
                {"again.png", keeperTick, tick, false, "the tick on the chosen keeper's picture"},
                {"chosen.png", avatarPicture, secondFemalePicture, false, "the chosen picture on the tab"},
                {"chosen.png", keeperPanel, kDialogRim, true, "the choice closed"},
                {"ratings.png", bigSecondHeart, heart, false, "the second large heart"},
                {"ratings.png", bigThirdHeart, heart, true, "and no third"}};
    play(j, "details");
}

// The social page opens on the karma board, which asks the server for its list: the message
// row first, then Bram (the top level: a full strip and four hearts), Ada (level 2) and Dov;
// Bram's visit button takes the player to his valley.
TEST_F(Journeys, TheKarmaBoardListsTheServersPlayersUnderItsMessageAndARowsVisitButtonVisitsThatPlayer) {
    // The section (from (20, 42) in its file, centred on the screen from (64, 42)), rows of 60:
    // the message row's and Bram's visit-button spots (a corner, off its title), and the end of
    // Bram's and Ada's karma strips and their third hearts. The first "Visit" is Bram's: the
    // message row has none, the page's panel shows there.
    const glm::vec2 messageRowVisitSpot{44 + 376, 58}, bramVisitCorner{44 + 376, 118}, bramStripEnd{44 + 320, 115}, adaStripEnd{44 + 320, 175},
        bramThirdHeart{44 + 268, 131}, adaThirdHeart{44 + 268, 191};
    // A strip is its file's karma red; a heart the colour font's red heart, #F44336.
    const Color strip(217, 51, 89, 255), heart(244, 67, 54, 255), visitButton(217, 204, 153, 255);
    Journey j;
    j.script = tap(6, "Friends") + "at 7 await karma board: 3 entries\nat 8 snapshot {out}/karma.png\n" + tap(8.5, "Visit") +
               "at 9 await context menu: visit-menu\nat 10 quit\n";
    j.logLines = {"page: SocialViewController", "social: section KarmaBoardView", "karma board: 3 entries", "page: GameViewController",
                  "context menu: visit-menu"};
    j.pixels = {{"karma.png", messageRowVisitSpot, kDialogPanel, false, "the message row first"},
                {"karma.png", bramVisitCorner, visitButton, false, "Bram's visit button"},
                {"karma.png", bramStripEnd, strip, false, "Bram's full karma strip"},
                {"karma.png", adaStripEnd, strip, true, "Ada's half strip"},
                {"karma.png", bramThirdHeart, heart, false, "Bram's third heart"},
                {"karma.png", adaThirdHeart, heart, true, "none for Ada"}};
    play(j, "karma");
    EXPECT_EQ(server_->boardRequests(), std::vector<std::string>{"2002"});
    // Each row's avatar (46 x 46 from (6, 6) of its row), inside its plate's rim: Bram's and
    // Ada's faces, each a picture of many colours, one unlike the other.
    const SquaresApart faces = squaresApart(fs::path(temp_ / "karma") / "karma.png", {44 + 16, 102 + 16}, {44 + 16, 162 + 16}, 26);
    EXPECT_GT(faces.firstColours, 20u) << "Bram's avatar is a flat square";
    EXPECT_GT(faces.differing, faces.points / 20) << "Bram and Ada show the same face";  // one face twice differs nowhere
}

}  // namespace journeys
