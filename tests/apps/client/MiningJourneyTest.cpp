// Scripted players in the mine: the real client (lumora_client --play) against the local game
// server with the sample world and its mine (the mine cell at (840, 480), a tunnel of 10 x 5
// squares and 10 moves, three pickaxes stored). A tap on the mine cell opens the set-up page
// behind the door transition; its start button spends a pickaxe on a round that reaches the
// server as "startMining", and leaving records the round once.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

#include <algorithm>

namespace journeys {

const std::string kMineCell = "cell Mine";
// The set-up page (its 568x320 file): its panel (0.55, 0.4, 0.25) from (124, 62), at a point
// left of the goal's picture; the start button is titled with the pickaxes a round spends,
// the header's tools button with the pickaxes stored of the most allowed.
const glm::vec2 kSetupPanel{134, 72};
const Color kSetupPanelColour(140, 102, 64, 255);
const std::string kStart = R"("1")";
// The set-up and mining pages' gems button, titled with the player's 40 gems.
const std::string kGems = R"("40")";
// The mining page (its 568x320 file): the grid (0.45, 0.3, 0.15) at (64, 60), 44 x 50 a
// square, and the middle of its last square; the out-of-moves panel (0.55, 0.2, 0.55; 134,
// 30, 300 x 260) and the confirm-exit panel (134, 60, 300 x 200, in the dialogs' panel colour
// under its green and wood answers) in the middle, each at a point clear of its texts and buttons.
const glm::vec2 kOutOfMovesPanel{154, 180}, kConfirmPanel{154, 160}, kUntouchedSquare{482, 285};
const Color kGridColour(115, 77, 38, 255), kOutOfMovesColour(140, 51, 140, 255), kConfirmColour = kDialogPanel;
// The countdown's clock on the out-of-moves panel (its 70, 72, 60 x 60): the bundle's
// mining_timer frames share the red dot in their centre.
const glm::vec2 kCountdownCentre{234, 132};
const Color kCountdownDot(200, 40, 40, 255);

// The mine's tutorial (additions/mineTutorial.json), a dialog of its own size (320 x 260) in
// the middle of the screen, from (124, 30): the middle of its picture (10, 40, 120 x 160), the
// served category_creatures.png, whose middle colour it shows.
const glm::vec2 kTutorialPicture{194, 150};
// A point of a dialog's panel (480 x 320 from (44, 0)) near its bottom-left corner, clear of
// the mine's dialogs' buttons.
const glm::vec2 kDialogCorner{52, 306};
Color tutorialPictureColour() {
    PngPicture picture;
    EXPECT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/category_creatures.png", picture));
    return pixelAt(picture, {picture.width / 2.0f, picture.height / 2.0f});
}

// The tutorial's button: its 100, 212 in the dialog.
const glm::vec2 kTutorialButton{224, 242};

// From the board into a round: the mine cell, the set-up page's start, the mining page.
std::string intoARound() {
    return tap(8, kMineCell) + "at 12 await page: MiningSetupViewController\n" + tap(13.5, kStart) +
           "at 14 await page: MiningViewController\n";
}

// How many rounds the server was asked to start.
long startMiningCalls(const DevServer& server) {
    const std::vector<std::string> methods = server.calledMethods();
    return std::count(methods.begin(), methods.end(), "startMining");
}

// The top-left corner of a square of the 10 x 5 tunnel, and its middle.
glm::vec2 squareOrigin(int index) { return {64 + 44 * (index % 10), 60 + 50 * (index / 10)}; }
glm::vec2 square(int index) { return squareOrigin(index) + glm::vec2(22, 25); }

// Digs 1.2 s apart, each after the one before has applied (0.55 s): thirteen, so that the
// moves run out even when a tap or two comes before the round's start is answered on a busy
// machine (a tap with no move left changes nothing, and the spare ones fall on the
// out-of-moves overlay away from its button).
std::string digAll(double from) {
    std::string script;
    for (int i = 0; i < 13; ++i) script += at(from + 1.2 * i, "tap", square(i));
    return script;
}

// A whole round: the set-up page, the start, digs until the moves run out, the timed
// repair offer, its close, the results and the way back to the board, where the round is
// recorded once with the pickaxe. The offer waits a minute (the tunnel's timeout), so a slow machine's
// snapshot still finds it.
TEST_F(Journeys, ARoundInTheMineSpendsAPickaxeDigsUntilTheMovesRunOutAndIsRecordedOnce) {
    startServer({});
    Journey j;
    j.script = tap(8, kMineCell) + "at 13 snapshot {out}/setup.png\n" + tap(13.5, kStart) +
               "at 18 snapshot {out}/mine.png\n" + digAll(19) + "at 33.5 await mining: the repair offer counts down\n" +
               "at 37 snapshot {out}/outOfMoves.png\n" + tap(37.5, "X") + "at 40.5 snapshot {out}/results.png\n" +
               tap(41, "Close") +
               "at 50 quit\n";
    j.logLines = {"page: GameViewController", "page: MiningSetupViewController", "page: MiningViewController",
                  "dialog: MiningReplayDialogView shown", "page: GameViewController"};
    j.events = {{",cmpce,840,480,3058,3100,", 1}};
    j.pixels = {{"setup.png", kSetupPanel, kSetupPanelColour, false, "the set-up page's panel"},
                {"mine.png", kUntouchedSquare, kGridColour, false, "the tunnel's grid"},
                {"outOfMoves.png", kOutOfMovesPanel, kOutOfMovesColour, false, "the timed repair offer"},
                {"outOfMoves.png", kCountdownCentre, kCountdownDot, false, "the countdown's clock"},
                {"results.png", kDialogCorner, kDialogPanel, false, "the results dialog"}};
    play(j, "round");
    EXPECT_EQ(startMiningCalls(*server_), 1);
}

// Close while digging asks first: stay keeps the round, a second close leaves and records it.
TEST_F(Journeys, ClosingTheMineMidRoundAsksOnceThenLeaves) {
    startServer({});
    Journey j;
    j.script = tap(6, kMineCell) + tap(10.5, kStart) + at(15, "tap", square(0)) + tap(16.5, "X") +
               "at 17.5 snapshot {out}/confirm.png\n" + tap(18, "Stay") + "at 19 snapshot {out}/stayed.png\n" + tap(19.5, "X") +
               tap(20.5, "Leave") + "at 28 quit\n";
    j.logLines = {"page: MiningSetupViewController", "page: MiningViewController", "page: GameViewController"};
    j.events = {{",cmpce,840,480,3058,3100,", 1}};
    j.pixels = {{"confirm.png", kConfirmPanel, kConfirmColour, false, "the confirm-exit overlay"},
                {"stayed.png", kConfirmPanel, kConfirmColour, true, "stay closed the overlay"}};
    play(j, "confirm-exit");
}

// Below the mine's level the mine cell shows the lock; without pickaxes the start button
// opens the tool shop instead of a round.
TEST_F(Journeys, TheMineIsLockedBelowItsLevelAndAStartWithoutToolsOpensTheToolShop) {
    startServer({"additions/mineLocked.json"});
    Journey locked;
    locked.script = tap(6, kMineCell) + "at 8 snapshot {out}/locked.png\nat 9 quit\n";
    locked.logLines = {"dialog: UnlockMiningDialogView shown"};
    locked.pixels = {{"locked.png", kDialogCorner, kDialogPanel, false, "the lock's dialog"}};
    play(locked, "locked");

    startServer({"additions/mineNoTools.json"});
    Journey shop;
    shop.script = tap(6, kMineCell) + tap(10.5, kStart) + "at 12 snapshot {out}/shop.png\n" + tap(12.5, "Close") +
                  tap(13.5, R"("0/10")") + "at 15 snapshot {out}/shopAgain.png\nat 16 quit\n";
    shop.logLines = {"page: MiningSetupViewController", "dialog: InsufficientToolsDialogView shown",
                     "dialog: InsufficientToolsDialogView closed", "dialog: InsufficientToolsDialogView shown"};
    shop.pixels = {{"shop.png", kDialogCorner, kDialogPanel, false, "the tool shop"},
                   {"shopAgain.png", kDialogCorner, kDialogPanel, false, "the tools button's tool shop"}};
    play(shop, "no-tools");
    EXPECT_EQ(startMiningCalls(*server_), 0) << "no round without a pickaxe";
}

// The set-up page's buttons: with a mine whose item carries a tutorial (mineTutorial.json)
// the tutorial shows by itself on a first visit, its button closes it and the help button
// shows it again; the goal's picture opens its item's information, the gems button the gem
// store.
TEST_F(Journeys, TheMineSetUpPagesHelpGoalAndGemsButtonsOpenTheTutorialTheGoalsInformationAndTheStore) {
    const Color pictureColour = tutorialPictureColour();

    startServer({"additions/mineTutorial.json"});
    Journey help;
    help.script = tap(6, kMineCell) + "at 10 await page: MiningSetupViewController\nat 12 snapshot {out}/first.png\n" +
                  tap(12.5, "Got it") + "at 14 snapshot {out}/closed.png\n" + tap(14.5, "?") +
                  "at 16 snapshot {out}/again.png\nat 16.5 quit\n";
    help.pixels = {{"first.png", kTutorialPicture, pictureColour, false, "the tutorial on a first visit"},
                   {"closed.png", kTutorialPicture, pictureColour, true, "closed by its button"},
                   {"again.png", kTutorialPicture, pictureColour, false, "the help button's tutorial"}};
    play(help, "help");
    expectReadableTutorialButton(fs::path(temp_ / "help") / "first.png", kTutorialButton);

    startServer({});
    Journey goal;
    goal.script = tap(6, kMineCell) + "at 10 await page: MiningSetupViewController\n" + tap(11, "Goal") +
                  "at 12 await dialog: ShopItemInfoDialogView shown\nat 13 snapshot {out}/goal.png\nat 13.5 quit\n";
    goal.logLines = {"page: MiningSetupViewController", "dialog: ShopItemInfoDialogView shown"};
    // The details' drawn background shades its rim: a point of its body right of the picture.
    goal.pixels = {{"goal.png", {44 + 300, 150}, kDialogPanel, false, "the goal's information"}};
    play(goal, "goal");

    startServer({});
    Journey gems;
    gems.script = tap(6, kMineCell) + "at 10 await page: MiningSetupViewController\n" + tap(11, kGems) +
                  "at 12 await page: StoreViewController\nat 13 snapshot {out}/store.png\nat 13.5 quit\n";
    gems.logLines = {"page: MiningSetupViewController", "page: StoreViewController"};
    gems.pixels = {{"store.png", kSetupPanel, kSetupPanelColour, true, "the set-up page left for the store"}};
    play(gems, "gems");
}

}  // namespace journeys

namespace journeys {

// The repair offer taken: the out-of-moves panel's button spends its 30 of the player's 40 gems
// on the moves, digging goes on, and the round left mid-way is recorded once with the repair
// bought at 0 moves left.
TEST_F(Journeys, ARepairBoughtWhenTheMovesRunOutLetsTheRoundGoOnAndIsRecordedWithIt) {
    startServer({});
    Journey j;
    j.script = intoARound() + digAll(19) + "at 37 snapshot {out}/outOfMoves.png\n" + tap(37.5, R"("30")") +
               "at 39.5 snapshot {out}/repaired.png\n" + at(40, "tap", square(20)) + at(41.5, "tap", square(21)) + tap(43, "X") +
               "at 45 snapshot {out}/confirm.png\n" + tap(45.5, "Leave") + "at 46 await page: GameViewController\nat 48 quit\n";
    j.logLines = {"page: MiningViewController", "page: GameViewController"};
    j.events = {{",cmpce,840,480,3058,3100,0,", 1}};
    j.pixels = {{"outOfMoves.png", kOutOfMovesPanel, kOutOfMovesColour, false, "the repair offer"},
                {"repaired.png", kOutOfMovesPanel, kOutOfMovesColour, true, "the offer gone once the repair is bought"},
                {"repaired.png", kUntouchedSquare, kGridColour, false, "the tunnel to dig on"},
                {"confirm.png", kConfirmPanel, kConfirmColour, false, "a close with moves left asks first"}};
    play(j, "repair");
}

}  // namespace journeys

namespace journeys {

// The results' play-again button: a second round starts at once with the next pickaxe and a
// full moves bar (0.2, 0.8, 0.3, from (174, 17), 220 x 22: near its right end), and the first
// round is recorded once.
TEST_F(Journeys, TheResultsPlayAgainButtonStartsANewRoundAndRecordsTheFirstOnce) {
    startServer({});
    const glm::vec2 movesBarEnd{390, 28};
    Journey j;
    j.script = intoARound() + digAll(19) + "at 36 snapshot {out}/spent.png\n" + tap(37.5, "X") +
               "at 38 await dialog: MiningReplayDialogView shown\n" + tap(41, R"("1")") +
               "at 42 await dialog: MiningReplayDialogView closed\nat 44 snapshot {out}/again.png\nat 44.5 quit\n";
    j.logLines = {"page: MiningViewController", "dialog: MiningReplayDialogView shown", "dialog: MiningReplayDialogView closed"};
    j.events = {{",cmpce,840,480,3058,3100,", 1}};
    j.pixels = {{"spent.png", movesBarEnd, Color(51, 204, 76, 255), true, "no moves left"},
                {"again.png", movesBarEnd, Color(51, 204, 76, 255), false, "the new round's full moves"}};
    play(j, "again");
    EXPECT_EQ(startMiningCalls(*server_), 2);
}

}  // namespace journeys

namespace journeys {

// The one-square tunnel (additions/mineQuick.json): one move, the prize always under it, a
// find of one ore, no repair, one pickaxe stored. Its square fills the grid.
const glm::vec2 kOnlySquare{284, 185};
// The results' buy-more and collect buttons (their interface file's 90, 230, 120 x 50 and 240,
// 230, 110 x 50 in the dialog), each a little below its middle beside its title: the buy-more's
// blue face of a gem spend right of its title (its gem lies left), the collect's green answer
// left of it. The play-again button lies where the buy-more one does, on the green face.
const glm::vec2 kButtonSize{120, 50}, kBuyMoreInButton{112, 30}, kCollectSize{110, 50}, kCollectInButton{8, 30};
const glm::vec2 kBuyMoreEdge = glm::vec2(134, 230) + kBuyMoreInButton, kCollectEdge = glm::vec2(284, 230) + kCollectInButton;
Color buyMoreColour() { return facePixel("dialog_button_currency_9sliced.png", kButtonSize, kBuyMoreInButton); }
Color playAgainColour() { return facePixel("dialog_button_accept.png", kButtonSize, kBuyMoreInButton); }
Color collectColour() { return facePixel("dialog_button_accept.png", kCollectSize, kCollectInButton); }
// The moves bar's right end (the bar from (174, 17), 220 x 22), green while moves are left.
const glm::vec2 kMovesBarEnd{390, 28};
const Color kMovesColour(51, 204, 76, 255);

// From the board to the one-square tunnel's results: the start, the dig (a second tap
// changes nothing when the first was taken) and the results.
std::string quickRound() {
    return intoARound() + at(17, "tap", kOnlySquare) + at(18.5, "tap", kOnlySquare) +
           "at 19 await mining: square 0 dug, 0 moves left\nat 20 await dialog: MiningReplayDialogView shown\n" +
           "at 22 snapshot {out}/results.png\n";
}

// A dug square shows its crack picture over the tunnel's earth. The served mine_cracks
// pictures are all one dark earth near their corners, so a point near the square's corner
// has that colour whichever was drawn, read from the pictures where they map onto it.
TEST_F(Journeys, ADugSquareShowsItsCrackPicture) {
    // The bottom-right square: 44 x 50 points, 88 x 100 pixels of the frame, over which a
    // picture of 75 x 100 is stretched; a point near its corner.
    const int dug = 49;
    const glm::vec2 origin = squareOrigin(dug) * static_cast<float>(kScale), span = glm::vec2(44, 50) * static_cast<float>(kScale);
    const glm::vec2 corner = squareOrigin(dug) + glm::vec2(3, 3);
    // The point of a picture that a pixel of the square (from its corner) shows.
    const auto pictureAt = [&origin, &span](glm::vec2 pixel, const PngPicture& picture) {
        return (pixel - origin + 0.5f) * glm::vec2(picture.width, picture.height) / span;
    };
    PngPicture cracks[4];
    Color earth;
    for (int variant = 0; variant < 4; ++variant) {
        ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/mine_cracks" + std::to_string(variant + 1) + ".png", cracks[variant]));
        ASSERT_EQ(cracks[variant].width, 75);
        ASSERT_EQ(cracks[variant].height, 100);
        const Color seen = pixelAt(cracks[variant], pictureAt(corner * static_cast<float>(kScale), cracks[variant]));
        if (variant > 0) {
            EXPECT_EQ(channelOff(seen, earth), 0) << "crack picture " << variant + 1;
        }
        earth = seen;
    }
    ASSERT_GT(channelOff(earth, kGridColour), 40) << "the crack's earth stands out from the undug squares";
    startServer({});
    Journey j;
    // The snapshot waits out the hint that floats over the square for a second.
    j.script = intoARound() + at(17, "tap", square(dug)) + at(18.5, "tap", square(dug)) +
               "at 19 await mining: square 49 dug\nat 20.2 snapshot {out}/dug.png\nat 20.5 quit\n";
    j.logLines = {"page: MiningViewController", "mining: square 49 dug, 9 moves left"};
    j.pixels = {{"dug.png", corner, earth, false, "the dug square's crack"},
                {"dug.png", squareOrigin(0) + glm::vec2(5, 5), kGridColour, false, "an undug square"}};
    play(j, "crack");

    // The whole square against each picture laid on it as it is drawn: one of the four matches
    // nearly everywhere (any two of them agree on under 90 % of these points).
    PngPicture frame;
    ASSERT_TRUE(readPng((fs::path(temp_ / "crack") / "dug.png").string(), frame));
    int best = 0, points = 0;
    for (const PngPicture& crack : cracks) {
        int alike = 0;
        points = 0;
        for (int y = 0; y < static_cast<int>(span.y); y += 2)
            for (int x = 0; x < static_cast<int>(span.x); x += 2, ++points) {
                const glm::vec2 pixel = origin + glm::vec2(x, y);
                alike += channelOff(pixelAt(frame, pixel), pixelAt(crack, pictureAt(pixel, crack))) <= 24;
            }
        best = std::max(best, alike);
    }
    EXPECT_GE(best * 100, points * 97) << best << " of " << points << " points of the dug square match a crack picture";
}

// The results of a round that spent the last pickaxe offer the missing one for its gems:
// the buy-more button buys it once and a new round starts at once with a full moves bar;
// the first round is recorded once with its find.
TEST_F(Journeys, TheResultsBuyMoreButtonBuysTheMissingPickaxeOnceAndPlaysAgain) {
    startServer({"additions/mineQuick.json"});
    Journey j;
    j.script = quickRound() + tap(22.5, R"("5")") + "at 23 await dialog: MiningReplayDialogView closed\n" +
               "at 25 snapshot {out}/again.png\nat 25.5 quit\n";
    j.logLines = {"page: MiningViewController", "dialog: MiningReplayDialogView shown", "dialog: MiningReplayDialogView closed"};
    j.events = {{",bife,3100,1,68", 1}, {",cmpce,840,480,3058,3100,,", 1}, {"#1#9100#1,0", 1}};
    j.pixels = {{"results.png", kBuyMoreEdge, buyMoreColour(), false, "the buy-more button"},
                {"again.png", kBuyMoreEdge, buyMoreColour(), true, "the results closed"},
                {"again.png", kMovesBarEnd, kMovesColour, false, "the new round's full moves"}};
    play(j, "buy-more");
    EXPECT_EQ(startMiningCalls(*server_), 2);
}

// With the ore's collection complete (twelve stored of the ten it needs, additions/mineComplete.json)
// the results offer the collect button, which closes them and leaves the mine through its
// doors; the round is recorded once with its ore.
TEST_F(Journeys, TheResultsCollectButtonLeavesTheMineWithTheRoundRecordedOnce) {
    startServer({"additions/mineQuick.json", "additions/mineComplete.json"});
    Journey j;
    j.script = quickRound() + tap(22.5, "Collect") + "at 23 await dialog: MiningReplayDialogView closed\n" +
               "at 24 await page: GameViewController\nat 27 snapshot {out}/board.png\nat 27.5 quit\n";
    j.logLines = {"page: MiningViewController", "dialog: MiningReplayDialogView shown", "dialog: MiningReplayDialogView closed",
                  "page: GameViewController"};
    j.events = {{",cmpce,840,480,3058,3100,,", 1}, {"#1#9100#1,0", 1}};
    j.pixels = {{"results.png", kCollectEdge, collectColour(), false, "the collect button"},
                {"board.png", kDialogCorner, kDialogPanel, true, "the results closed"},
                {"board.png", kUntouchedSquare, kGridColour, true, "the mine left"}};
    play(j, "collect");
    EXPECT_EQ(startMiningCalls(*server_), 1);
}

// What the results of the one-square round say and offer, by what the round found and what
// the player holds. A round whose one find is ore with no room left for it in storage
// (additions/mineFull.json) keeps nothing, so its results are a failed round's. A spare
// pickaxe (additions/minePickaxes.json) leaves one after the round, enough to play again;
// without it the results sell the missing one. Only a complete collection offers collect.
// Every case leaves through Close for the board with its menu, which leaving the mine shows
// again by name with nothing unanswered (play() fails on such a line).
TEST_F(Journeys, TheResultsSayAndOfferWhatTheRoundAndThePickaxesLeftAllow) {
    const Color playAgain = playAgainColour(), buyMore = buyMoreColour();
    struct Case {
        const char* name;
        std::vector<std::string> additions;
        const char* header;
        const char* info;
        const char* offer;  // the button offered, by its title
        Color offerColour;  // at kBuyMoreEdge
        bool collect;
    };
    const std::vector<Case> cases = {
        {"failed-with-pickaxes", {"additions/mineQuick.json", "additions/mineFull.json", "additions/minePickaxes.json"}, "Don't give up!",
         "You ran out of moves. Try again to find the rest of the prizes.", R"("1")", playAgain, false},
        {"failed-without-pickaxes", {"additions/mineQuick.json", "additions/mineFull.json"}, "Don't give up!",
         "You ran out of moves. Buy Pickaxes to try again.", R"("5")", buyMore, false},
        {"won-with-pickaxes", {"additions/mineQuick.json", "additions/minePickaxes.json"}, "Success!",
         "Good digging! Play again?", R"("1")", playAgain, false},
        {"won-without-pickaxes", {"additions/mineQuick.json"}, "Success!", "Good digging! Buy Pickaxes to play again.",
         R"("5")", buyMore, false},
        {"won-collection-complete", {"additions/mineQuick.json", "additions/mineComplete.json", "additions/minePickaxes.json"},
         "Congratulations!", "Your collection is complete! Collect your reward.", "Collect", kDialogPanel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startServer(c.additions);
        Journey j;
        j.script = quickRound() + awaitView(22.2, std::string("\"") + c.header + "\"") + awaitView(22.3, std::string("\"") + c.info + "\"") +
                   awaitView(22.4, c.offer) + tap(22.5, "Close") + "at 23 await page: GameViewController\n" +
                   awaitView(25, "Arena") + "at 26 quit\n";
        j.logLines = {"dialog: MiningReplayDialogView shown", "dialog: MiningReplayDialogView closed", "page: GameViewController"};
        j.events = {{",cmpce,840,480,3058,3100,,", 1}};
        j.pixels = {{"results.png", kBuyMoreEdge, c.offerColour, false, "the offer under the texts"},
                    {"results.png", kCollectEdge, collectColour(), !c.collect, c.collect ? "the collect button" : "no collect button"}};
        play(j, c.name);
    }
}

// With the ore at its limit the set-up page shows the expand-now button, which leaves the
// mine for the board's choice of the next land expansion (the game screen's mode 24 with
// its cancel menu); no round starts.
TEST_F(Journeys, TheSetUpPagesExpandNowButtonLeavesForTheBoardsExpansions) {
    startServer({"additions/mineFull.json"});
    // The button (the panel's 208, 148, 104 x 44: from (332, 210)) on its green face, under the
    // foot of its title's first letter, where its pulse moves the face little.
    const glm::vec2 expandNowSize{104, 44}, inButton{10, 30}, expandNowEdge = glm::vec2(332, 210) + inButton;
    const Color expandColour = facePixel("dialog_button_accept.png", expandNowSize, inButton);
    Journey j;
    j.script = tap(8, kMineCell) + "at 12 await page: MiningSetupViewController\nat 13 snapshot {out}/setup.png\n" +
               tap(13.5, "Expand now") + "at 14 await page: GameViewController\nat 17 snapshot {out}/board.png\nat 17.5 quit\n";
    j.logLines = {"page: MiningSetupViewController", "page: GameViewController", "context menu: cancel-menu", "game screen: mode 24"};
    j.events = {{",cmpce,", 0}};
    j.pixels = {{"setup.png", expandNowEdge, expandColour, false, "the expand-now button"},
                {"board.png", kSetupPanel, kSetupPanelColour, true, "the set-up page left"}};
    play(j, "expand");
    EXPECT_EQ(startMiningCalls(*server_), 0);
}

// The HUD's active notice naming the mine ("showMine", additions/mineNotice.json) takes the
// player to the mine cell and through its doors to the set-up page.
TEST_F(Journeys, AnActiveNoticeNamingTheMineOpensItsSetUpPage) {
    startServer({"additions/mineNotice.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6.5, "actionButton in ActiveNoticeItemView") +
               "at 7 await page: MiningSetupViewController\nat 9 snapshot {out}/setup.png\nat 9.5 quit\n";
    j.logLines = {"page: GameViewController", "page: MiningSetupViewController"};
    j.pixels = {{"setup.png", kSetupPanel, kSetupPanelColour, false, "the set-up page's panel"}};
    play(j, "notice");
}

}  // namespace journeys

namespace journeys {

// The repair offer drops in when 3 of the 10 moves are left (the tunnel's threshold) at
// 30 x 7 / 10 = 21 gems; its button buys the moves back and hides it, and the round, left
// through the confirm-exit overlay, reaches the server with that repair at 3 moves left.
TEST_F(Journeys, TheRepairOfferAtThreeMovesLeftIsBoughtAndRecordedWithTheRound) {
    startServer({});
    // The offer (398, 6, 112 x 44; 0.95, 0.75, 0.2) beside its label; its buy button is
    // titled with the price.
    const glm::vec2 offer{402, 10};
    const Color offerColour(242, 191, 51, 255);
    Journey j;
    j.script = intoARound();
    for (int i = 0; i < 7; ++i) j.script += at(17 + 1.2 * i, "tap", square(i));
    j.script += "at 25 await mining: square 6 dug, 3 moves left\nat 25.5 snapshot {out}/offer.png\n" + tap(26, R"("21")") +
                "at 27.5 snapshot {out}/repaired.png\n" + tap(28, "X") + tap(29, "Leave") +
                "at 30 await page: GameViewController\nat 32 quit\n";
    j.logLines = {"page: MiningViewController", "mining: square 6 dug, 3 moves left", "page: GameViewController"};
    j.events = {{",cmpce,840,480,3058,3100,3,", 1}};
    j.pixels = {{"offer.png", offer, offerColour, false, "the repair offer"},
                {"repaired.png", offer, offerColour, true, "the offer gone once bought"},
                {"repaired.png", kMovesBarEnd, kMovesColour, false, "the moves back to full"}};
    play(j, "repair-offer");
}

}  // namespace journeys

namespace journeys {

// Without pickaxes (additions/mineNoTools.json) the start opens the tool shop; its crate
// (the tunnel's package, three pickaxes for 12 gems) chosen and bought once closes the shop
// and starts the round it was opened for.
TEST_F(Journeys, TheToolShopsBuyButtonBuysTheCrateOnceAndStartsTheRound) {
    startServer({"additions/mineNoTools.json"});
    // The crate's slot (the column's first, 140 x 80 at (20, 46) in the dialog, moved down by
    // its height; no name: its button has no title and no outlet) and the buy button (190,
    // 260, 120 x 44) on the green answer face, left of its title and below its gloss, the
    // dialog from (44, 0).
    const glm::vec2 crate{134, 166}, buySize{120, 44}, inBuy{6, 26}, buyEdge = glm::vec2{234, 260} + inBuy;
    const Color buyGreen = facePixel("dialog_button_accept.png", buySize, inBuy);
    Journey j;
    j.script = tap(8, kMineCell) + "at 12 await page: MiningSetupViewController\n" + tap(13.5, kStart) +
               "at 14 await dialog: InsufficientToolsDialogView shown\nat 15 snapshot {out}/shop.png\n" + at(15.5, "tap", crate) +
               tap(16.5, "Buy") + "at 17 await page: MiningViewController\nat 20 snapshot {out}/mine.png\nat 20.5 quit\n";
    j.logLines = {"dialog: InsufficientToolsDialogView shown", "page: MiningViewController", "dialog: InsufficientToolsDialogView closed"};
    j.events = {{",bife,3101,1,68", 1}};
    j.pixels = {{"shop.png", buyEdge, buyGreen, false, "the tool shop's buy button"},
                {"mine.png", kUntouchedSquare, kGridColour, false, "the round's tunnel"}};
    play(j, "tool-shop-buy");
    EXPECT_EQ(startMiningCalls(*server_), 1);
}

}  // namespace journeys

namespace journeys {

// The pages' other doors: the set-up page's close goes back to the board; on the mining
// page the gems button opens the store without recording the round, and the store's close
// comes back to it with its dug square, undug squares and spent move as they were; the
// help button shows the mine's tutorial (additions/mineTutorial.json), which
// a first round also shows by itself.
TEST_F(Journeys, TheMinePagesCloseGemsAndHelpButtonsLeadToTheBoardTheStoreAndTheTutorial) {
    // Near its corners every crack picture is earth (scripts/make-mine-art).
    const Color kCrackEarth(50, 33, 18, 255);
    const Color pictureColour = tutorialPictureColour();

    startServer({});
    Journey close;
    close.script = tap(8, kMineCell) + "at 12 await page: MiningSetupViewController\n" + tap(13.5, "X") +
                   "at 14 await page: GameViewController\nat 16 snapshot {out}/board.png\nat 16.5 quit\n";
    close.logLines = {"page: MiningSetupViewController", "page: GameViewController"};
    close.pixels = {{"board.png", kSetupPanel, kSetupPanelColour, true, "the set-up page closed"}};
    play(close, "setup-close");

    startServer({});
    Journey gems;
    gems.script = intoARound() + at(17, "tap", square(0)) + "at 17.5 await mining: square 0 dug\n" +
                  tap(18, kGems) + "at 18.5 await page: StoreViewController\nat 20 snapshot {out}/store.png\n" +
                  tap(20.5, "X") + "at 21 await page: MiningViewController\nat 23 snapshot {out}/back.png\nat 23.5 quit\n";
    gems.logLines = {"page: MiningViewController", "mining: square 0 dug, 9 moves left", "page: StoreViewController",
                     "page: MiningViewController"};
    gems.events = {{",cmpce,", 0}};
    gems.pixels = {{"store.png", kUntouchedSquare, kGridColour, true, "the mine left for the store"},
                   {"back.png", squareOrigin(0) + glm::vec2(3, 6), kCrackEarth, false, "the dug square kept"},
                   {"back.png", kUntouchedSquare, kGridColour, false, "the undug squares kept"},
                   {"back.png", kMovesBarEnd, kMovesColour, true, "the spent move kept"}};
    play(gems, "mine-gems");

    startServer({"additions/mineTutorial.json"});
    Journey help;
    help.script = tap(8, kMineCell) + "at 12 await page: MiningSetupViewController\n" + tap(13, "Got it") +
                  tap(14, kStart) + "at 14.5 await page: MiningViewController\nat 17 snapshot {out}/first.png\n" +
                  tap(17.5, "Got it") + "at 18.5 snapshot {out}/closed.png\n" + tap(19, "?") +
                  "at 20.5 snapshot {out}/help.png\nat 21 quit\n";
    help.logLines = {"page: MiningSetupViewController", "page: MiningViewController"};
    help.pixels = {{"first.png", kTutorialPicture, pictureColour, false, "the tutorial of a first round"},
                   {"closed.png", kTutorialPicture, pictureColour, true, "closed by its button"},
                   {"help.png", kTutorialPicture, pictureColour, false, "the help button's tutorial"}};
    play(help, "mine-help");
    expectReadableTutorialButton(fs::path(temp_ / "mine-help") / "first.png", kTutorialButton);
}

}  // namespace journeys
