// Scripted players: the real client (lumora_client --play) against the local game server
// with the sample world. The script's clicks enter where a mouse's do; what a journey checks
// is what a player would see and what the server hears: the client's page and dialog lines
// in order, the change events the server received, and pixels of the frames written along
// the way, which hold the window's views over the board.

#include "tests/apps/client/Journey.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>
#include <thread>

#include "tests/apps/client/BoardCamera.h"
#include "tests/base/Q7Log/LogTestSupport.h"

namespace journeys {

// The sample world's forge being built, its idle workshop and the ripe crop beside the forge
// (the third garden plot, at (480, 600)); where the camera first shows the crop (BoardCamera
// from the home point), under the finish dialog's body.
const std::string kForge = "cell Forge", kWorkshop = "cell Workshop", kCropBesideForge = "cell Garden Plot#3";
const glm::vec2 kCropPicture = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(480, 600);
// The sign of the block offered next, where the world's "expansionSignParam" stands it (3 and
// 3 units on from the block's corner, 5 units left of the board), then the block once the
// camera has drawn back to take in the land with that block (20 units a side).
const glm::vec2 kNextBlockSign = BoardCamera(kSampleHome, kWidth, kHeight).pixel({-2, 0, 3}),
                kNextBlock = BoardCamera(kSampleHome, kWidth, kHeight, BoardCamera::farthestZoom(20)).pixel({-2.5f, 0, 5});
// Where a point of a dialog's file shows: a dialog keeps its file's size (at most the small
// screen's 480 x 320) in the middle of the screen.
glm::vec2 inDialog(glm::vec2 fileSize, glm::vec2 point) {
    return (glm::vec2(kWidth, kHeight) - glm::min(fileSize, glm::vec2(480, 320))) * 0.5f + point;
}
// Points of the dialogs' panels in their lower left, clear of their controls, where the board
// shows again once they close, above the bottom bar's buttons: the finish dialog (320 x 200),
// the message (340 x 240), the block's purchase (320 x 240) and the quest's introduction (320
// x 220); the dynamic offer's (400 x 280) right of its buttons, under its timer.
const glm::vec2 kFinishPanel = inDialog({320, 200}, {20, 180}), kMessagePanel = inDialog({340, 240}, {20, 228}),
                kBlockPanel = inDialog({320, 240}, {20, 220}), kQuestAlertPanel = inDialog({320, 220}, {20, 200}),
                kOfferPanel = inDialog({400, 280}, {300, 220});

// On the notices: the announcement's picture (its button, 31 x 21 in the middle of the screen,
// from (268.5, 149.5)) below its text, and the dynamic offer's promotion tag (its file's (290,
// 50), 100 x 28) left of its text.
const glm::vec2 kAnnouncementPicture{284, 168}, kOfferTag = inDialog({400, 280}, {296, 64});

// The interface files' colours: the crafting page's background (0.45, 0.32, 0.2) and a part's
// card (0.95, 0.9, 0.8).
const Color kCraftBackground(115, 82, 51, 255), kPartCard(242, 230, 204, 255);

// How many pixels of a frame along a line of the screen (in points) are away from a panel's
// colour (some channel off by more than 40): a text's ink crossing that line.
int inkAlong(const fs::path& frame, glm::vec2 from, glm::vec2 to, Color panel) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return -1;
    }
    const int steps = static_cast<int>(std::ceil(glm::length(to - from) * kScale));
    int ink = 0;
    for (int i = 0; i <= steps; ++i)
        if (channelOff(pixelAt(picture, (from + (to - from) * (static_cast<float>(i) / std::max(steps, 1))) * static_cast<float>(kScale)), panel) > 40)
            ++ink;
    return ink;
}

// A tap on the forge being built opens its finish dialog, drawn over the board; a tap on
// the dialog's body above a ripe crop harvests nothing; its close button closes it and the
// next tap harvests the crop once. The harvest completes the world's sunberry quest, whose
// completion slides up over the forge on this screen: collected, it leaves the forge free,
// whose finish dialog, opened again, finishes it.
Journey finishDialog() {
    Journey j;
    j.script = tap(6, kForge) + "at 7.5 snapshot {out}/dialog.png\n" + at(8, "tap", kCropPicture) + tap(9, "Close") +
               "at 10 snapshot {out}/closed.png\n" + tap(10.5, kCropBesideForge) +
               "at 11 await dialog: CreatureQuestCompleteDialogView shown\n" + awaitView(11.5, "Collect") + tap(11.5, "Collect") +
               "at 12 await dialog: CreatureQuestCompleteDialogView closed\n" + tap(13, kForge) + tap(15, "Finish now") +
               "at 18 quit\n";
    j.logLines = {"page: GameViewController",
                  "dialog: FertilizeBuildingDialogView shown",
                  "dialog: FertilizeBuildingDialogView closed",
                  "dialog: CreatureQuestCompleteDialogView shown",
                  "dialog: CreatureQuestCompleteDialogView closed",
                  "dialog: FertilizeBuildingDialogView shown",
                  "dialog: FertilizeBuildingDialogView closed"};
    j.events = {{",hfc,480,600,3002", 1}, {",fb,240,600,3003,", 1}};
    j.pixels = {{"dialog.png", kCropPicture, kDialogPanel, false, "the dialog's body over the crop"},
                {"dialog.png", kFinishPanel, kDialogPanel, false, "the dialog's lower panel"},
                {"closed.png", kFinishPanel, kDialogPanel, true, "the board again where the dialog was"}};
    return j;
}

TEST_F(Journeys, TheFinishDialogOfABuildingUnderConstructionShowsTakesItsTapsAndFinishes) { play(finishDialog(), "finish"); }

// With --real-time, or in a window shown, a script keeps the wall clock: its seconds pass as
// seconds.
TEST_F(Journeys, WithRealTimeOrInAWindowAScriptsSecondsAreTheWallClocks) {
    Journey j;
    j.script = "at 1 await page: GameViewController\nat 3 quit\n";
    j.logLines = {"page: GameViewController", "the script quits"};
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "in a window" : "--real-time");
        startServer();
        ScopedEnv driver("SDL_VIDEODRIVER", windowed ? "offscreen" : nullptr);
        j.arguments = windowed ? std::vector<std::string>{} : std::vector<std::string>{"--real-time"};
        const auto start = std::chrono::steady_clock::now();
        const std::string log = play(j, windowed ? "window" : "real-time");
        if (windowed && log.find("pixels in a window") == std::string::npos) continue;  // no GL window here
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
        EXPECT_EQ(log.find("lumora_client: game time"), std::string::npos);
    }
}

// Without gems, the finish button of the forge being built is refused where the player taps
// it: the world's shortage message comes over the finish dialog, and its "Get gems" button
// puts both dialogs away for the gem store (its first pack's buy button from (69, 148)),
// whose close leads back to the board; the server hears the shortfall once and nothing is
// finished.
TEST_F(Journeys, FinishingWithoutGemsShowsTheShortageMessageAndSendsTheShortfallOnce) {
    startServer({"additions/shortOfGems.json"});
    const glm::vec2 firstPackBuy{75, 168};
    Journey j;
    j.script = tap(6, kForge) + tap(8, "Finish now") + "at 10 snapshot {out}/short.png\n" + tap(10.5, "Get gems") +
               "at 11 await page: StoreViewController\nat 12.5 snapshot {out}/store.png\n" + tap(13, "X") +
               "at 13.5 await page: GameViewController\nat 15 snapshot {out}/board.png\nat 15.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: FertilizeBuildingDialogView shown", "dialog: MessageDialogView shown",
                  "page: StoreViewController", "dialog: MessageDialogView closed", "page: GameViewController"};
    j.events = {{",cao,22,fp,", 1}, {",fb,", 0}};
    j.pixels = {{"short.png", kMessagePanel, kDialogPanel, false, "the message's panel"},
                {"store.png", firstPackBuy, kBuyButtonGreen, false, "the gem store"},
                {"board.png", kMessagePanel, kDialogPanel, true, "the message gone"},
                {"board.png", kFinishPanel, kDialogPanel, true, "the finish dialog gone"}};
    play(j, "short-of-gems");
}

// The shortage resource names the gem offer, whose store on this system sells nothing and
// is never ready: the offer is asked for and declines, so the finish dialog stays alone on
// the screen with its button still there, the server hears the shortfall once and nothing
// is finished.
TEST_F(Journeys, WithoutAReadyStoreTheGemOfferDeclinesAndTheShortfallIsSentOnce) {
    startServer({"additions/gemOffer.json"});
    Journey j;
    j.script = tap(6, kForge) + tap(8, "Finish now") + "at 10 snapshot {out}/short.png\n" + tap(11, "Close") +
               "at 13 snapshot {out}/board.png\nat 13.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: FertilizeBuildingDialogView shown",
                  "DialogManager: no dialog could be built for dialogInsufficientFP", "dialog: FertilizeBuildingDialogView closed"};
    j.events = {{",cao,22,fp,", 1}, {",fb,", 0}};
    j.pixels = {{"short.png", kFinishPanel, kDialogPanel, false, "the finish dialog, nothing over it"},
                {"board.png", kFinishPanel, kDialogPanel, true, "the board again"}};
    const std::string log = play(j, "gem-offer");
    EXPECT_EQ(log.find("dialog: InsufficientGold"), std::string::npos) << log;
}

// A developer build (--debug) buys at the test store, whose purchases the server takes in
// its test-store mode: the store is ready, so the shortage opens the gem offer of the variant
// its resource names; a buy asks the test store's question in an alert, whose "Yep" sends
// the purchase, which the server grants, and the offer closes on the answer.
TEST_F(Journeys, InADeveloperBuildTheGemOfferOfEachVariantBuysGemsAtTheTestStoreThroughTheServer) {
    // Each variant's (first) buy button, the column's titled with its price in the test
    // store's dollars (the cheapest pack, the sale's 100 gems, as the world's sale products
    // stand in the catalogue beside the regular ones), and a point of it beside its title
    // from its interface file (480 x 320).
    const struct {
        const char* addition;
        const char* dialog;
        const char* buy;
        glm::vec2 buyEdge;
    } cases[] = {
        {nullptr, "InsufficientGoldMiniIAPDialogView", "Buy", inDialog({480, 320}, {408, 276})},
        {"additions/gemOfferColumn.json", "InsufficientGoldColumnDialogView", "$0.79", inDialog({480, 320}, {48, 268})},
        {"additions/gemOfferSingle.json", "InsufficientGoldDefaultDialogView", "Buy", inDialog({480, 320}, {188, 278})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        testStoreServer_ = true;
        std::vector<std::string> additions{"additions/gemOffer.json"};
        if (c.addition) additions.push_back(c.addition);
        startServer(additions);
        const long long before = server_->favorBalance("");
        const std::string shown = std::string("dialog: ") + c.dialog + " shown", closed = std::string("dialog: ") + c.dialog + " closed";
        Journey j;
        j.arguments = {"--debug"};
        j.script = tap(6, kForge) + tap(8, "Finish now") + "at 8.5 await " + shown + "\n" + "at 9 snapshot {out}/offer.png\n" +
                   tap(9.5, c.buy) + "at 11 snapshot {out}/alert.png\n" + tap(11.5, "Yep") + "at 12 await " + closed +
                   "\nat 13 snapshot {out}/bought.png\nat 13.5 quit\n";
        j.logLines = {"dialog: FertilizeBuildingDialogView shown", shown, closed};
        j.events = {{",cao,22,fp,", 1}};
        j.pixels = {{"offer.png", c.buyEdge, kBuyButtonGreen, false, "the offer's buy button"},
                    {"alert.png", kTestStoreYesEdge, kAlertButton, false, "the test store's question"},
                    {"bought.png", kTestStoreYesEdge, kAlertButton, true, "the question answered"},
                    {"bought.png", c.buyEdge, kBuyButtonGreen, true, "the offer closed"}};
        play(j, c.dialog);
        EXPECT_EQ(server_->grantedTransactions().size(), 1u);
        EXPECT_GT(server_->favorBalance(""), before);
    }
}

// The mini gem offer frames, in Buy's green, the pack its Buy buys: the first (100) as it
// opens, the 1200 once tapped, though that one's sale colour stands out from the start; Buy
// then grants the 1200 gems framed. The slots (300 x 56, from (90, 98), 62 apart, in the
// 480 x 320 file) at a point of their frames' top left.
TEST_F(Journeys, TheMiniGemOfferFramesThePackItsBuyBuys) {
    const glm::vec2 firstSlot = inDialog({480, 320}, {91, 99}), thirdSlot = inDialog({480, 320}, {91, 223});
    testStoreServer_ = true;
    startServer({"additions/gemOffer.json"});
    const long long before = server_->favorBalance("");
    Journey j;
    j.arguments = {"--debug"};
    j.script = tap(6, kForge) + tap(8, "Finish now") + "at 8.5 await dialog: InsufficientGoldMiniIAPDialogView shown\n" +
               "at 9 snapshot {out}/opened.png\n" + tap(9.5, R"("1200")") + "at 10 snapshot {out}/picked.png\n" + tap(10.5, "Buy") +
               tap(11.5, "Yep") + "at 12 await dialog: InsufficientGoldMiniIAPDialogView closed\nat 13 quit\n";
    j.logLines = {"dialog: InsufficientGoldMiniIAPDialogView shown", "dialog: InsufficientGoldMiniIAPDialogView closed"};
    j.pixels = {{"opened.png", firstSlot, kBuyButtonGreen, false, "the 100 framed as the offer opens"},
                {"opened.png", thirdSlot, kBuyButtonGreen, true, "the 1200 on sale, not framed"},
                {"picked.png", thirdSlot, kBuyButtonGreen, false, "the 1200 framed once tapped"},
                {"picked.png", firstSlot, kBuyButtonGreen, true, "the 100 no more"}};
    play(j, "mini-offer");
    EXPECT_EQ(server_->favorBalance("") - before, 1200) << "the framed pack bought";
}

// The game screen's layout: its header's colour (0.13, 0.42, 0.55) across the top, 36 high
// and as wide as the screen; its buttons end at x 464, and the achievements button below it
// keeps to the right from x 460 to 508.
const Color kGameHeader(33, 107, 140, 255);
const glm::vec2 kRightOfHeaderButtons{530, 18};

// After log-in the game screen lies over the board on the player's own board in mode 0 with
// its header across the top; the board beneath still takes a tap on a ripe crop. The quit
// waits for the periodic save that uploads the harvest.
Journey gameScreen() {
    Journey j;
    j.script = "at 5 snapshot {out}/screen.png\n" + tap(6, kCropBesideForge) + "at 11 quit\n";
    j.logLines = {"page: GameViewController", "game screen: mode 0, display state 0"};
    j.events = {{",hfc,480,600,3002", 1}};
    j.pixels = {{"screen.png", kRightOfHeaderButtons, kGameHeader, false, "the header right of its buttons"},
                {"screen.png", kRightOfHeaderButtons + glm::vec2(0, 42), kGameHeader, true, "the board below the header"}};
    return j;
}

// Each periodic save reports the frame rate once; the quit's upload of what is still queued
// is no periodic save and reports none.
TEST_F(Journeys, AfterLogInTheGameScreenShowsItsHeaderOverTheBoardWhichStillTakesTaps) {
    play(gameScreen(), "gamescreen");
    const std::vector<std::string> methods = server_->calledMethods();
    const size_t uploads = std::count(methods.begin(), methods.end(), "applyChanges");
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.back(), "applyChanges") << "the quit sends what is still queued";
    const std::vector<std::string> events = server_->receivedChangeEvents();
    ASSERT_GE(uploads, 2u) << "a periodic save before the quit's upload\n" << ::testing::PrintToString(methods);
    EXPECT_EQ(countContaining(events, ",dps,"), uploads - 1) << ::testing::PrintToString(events);
}

// The bottom bar's items are 60 points square along the bottom edge, the right group flush
// with the right edge; the item's button (0.96, 0.84, 0.5) fills its upper part, its title
// in the middle and its level badge at the top right. A button whose harvest is ready has
// its picture's green plate (0.45, 0.75, 0.35) there.
const Color kMenuButton(245, 214, 128, 255), kReadyMenuButton(115, 191, 89, 255);
glm::vec2 rightMenuItem(int fromRight) { return {kWidth - 60.0f * static_cast<float>(fromRight) + 15, kHeight - 55}; }

// After log-in the main menu stands over the board; a tap on the habitat with a creature
// shows its menu with its creatures' items in front of the file's (creatures, collect coins,
// collect gems on the right), and its collect item harvests the habitat once.
TEST_F(Journeys, TheHabitatsContextMenuListsItsCreatureAndItsCollectItemHarvests) {
    Journey j;
    j.script = "at 5 snapshot {out}/main.png\n" + tap(6, "cell Meadow Habitat#2") + "at 8 snapshot {out}/habitat.png\n" +
               tap(8.5, "Collect") + "at 12 quit\n";
    j.logLines = {"context menu: main-menu (album, storage, arena, market)", "page: GameViewController",
                  "context menu: habitat-menu (dragon1, dragon2, info, move, collect_coins, collect_gem)"};
    j.events = {{",hh,480,0,2001,", 1}};
    j.pixels = {{"main.png", rightMenuItem(1), kMenuButton, false, "the main menu's market button"},
                {"main.png", rightMenuItem(3), kMenuButton, true, "nothing left of the arena"},
                {"habitat.png", rightMenuItem(3), kMenuButton, false, "the creature's button"},
                {"habitat.png", rightMenuItem(2), kReadyMenuButton, false, "the collect button, ready"}};
    play(j, "habitatmenu");
}

TEST_F(Journeys, TheIdleWorkshopsCraftingPageAsksForPartsAndBackAndCloseLeadHome) {
    Journey j;
    // The crafting page's "Ask" on its second recipe (Copper Lantern, its gears missing).
    j.script = tap(6, kWorkshop) + "at 9 snapshot {out}/crafting.png\n" + tap(9.5, "Ask") +
               "at 12.5 snapshot {out}/parts.png\n" + tap(13, "<") + tap(16, "X") +
               "at 19 snapshot {out}/home.png\nat 19.5 quit\n";
    j.logLines = {"page: GameViewController", "page: CraftViewController", "page: PartsViewController", "page: CraftViewController",
                  "page: GameViewController"};
    // The crafting page's background shows right of its recipes (8 to 472 of its file, centred
    // on the screen: 52 to 516).
    const glm::vec2 besideRecipes{542, 230};
    // The parts page's picture: its title band at the top, its panel where no card lies; the
    // card's plain colour right of its picture and the copper gear's picture on it.
    j.pixels = {{"crafting.png", besideRecipes, kCraftBackground, false, "the crafting page"},
                {"parts.png", {300, 20}, kTitleBand, false, "the parts page's header"},
                {"parts.png", {140, 160}, kPartCard, false, "the card of the recipe's one missing part"},
                {"parts.png", {90, 120}, kPartCard, true, "the missing copper gear's picture on its card"},
                {"parts.png", {230, 120}, kDialogPanel, false, "no second card: the page's panel"},
                {"home.png", besideRecipes, kCraftBackground, true, "the board again"}};
    play(j, "crafting");

    // Each text of a recipe keeps to its own line. The rows (96 high, their colour (0.95, 0.88,
    // 0.72)) list from the page's list, (52, 40) on the screen: Violet Orb (its coins), Copper
    // Lantern (its gears, then its coins) and Stone Path, locked. A requirement (124 wide, from
    // its row's (4, 66)) writes its name over its count, beside its picture (28 wide): the line
    // between the two, just above the faces of the buttons beside the count, is clear across
    // its texts.
    const fs::path crafting = temp_ / "crafting/crafting.png";
    const Color row(242, 224, 184, 255);
    auto inRow = [](int index, float x, float y) { return glm::vec2(52 + x, 40 + 96 * index + y); };
    for (const auto& [index, requirements] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}})
        for (int k = 0; k < requirements; ++k)
            EXPECT_EQ(inkAlong(crafting, inRow(index, 4 + 124 * k + 30, 79.5f), inRow(index, 4 + 124 * k + 122, 79.5f), row), 0)
                << "between the name and the count of requirement " << k << " of row " << index;
    // The locked recipe's text stands right of its name, under the name's line: that line is
    // clear past "Stone Path" (some 85 points of its bold 14 from 68), the text shows below it.
    EXPECT_EQ(inkAlong(crafting, inRow(2, 165, 14), inRow(2, 376, 14), row), 0) << "the locked recipe's name line past its name";
    EXPECT_GT(inkAlong(crafting, inRow(2, 222, 42), inRow(2, 376, 42), row), 0) << "the locked recipe's \"Unlocks at level 2\"";
}

TEST_F(Journeys, TheNextBlocksSignThenTheBlockOpenItsPurchaseAndBuyingReachesTheServer) {
    Journey j;
    j.script = at(6, "tap", kNextBlockSign) + at(7.5, "tap", kNextBlock) + "at 9 snapshot {out}/purchase.png\n" +
               tap(9.5, "Buy") + "at 12 quit\n";
    j.logLines = {"dialog: BlockExpansionDialogView shown", "dialog: BlockExpansionDialogView closed"};
    j.events = {{",ae,3,", 1}};
    j.pixels = {{"purchase.png", kBlockPanel, kDialogPanel, false, "the purchase dialog"}};
    play(j, "expansion");
}

// The next block locked by a quest that is not done yet (additions/expansionQuest.json): a tap
// on it opens that quest's page instead of a purchase, and nothing is bought.
TEST_F(Journeys, AQuestLockedBlockOpensThePageOfTheQuestThatUnlocksIt) {
    startServer({"additions/expansionQuest.json"});
    Journey j;
    j.script = at(6, "tap", kNextBlockSign) + at(7.5, "tap", kNextBlock) + "at 8 await page: QuestPartViewController\n" +
               "at 10 snapshot {out}/quest.png\nat 10.5 quit\n";
    j.logLines = {"context menu: cancel-menu", "page: QuestPartViewController"};
    j.events = {{",ae,", 0}};
    // The page's title band left of the quest's title, and its task's card right of its text.
    j.pixels = {{"quest.png", {150, 20}, kTitleBand, false, "the quest page's title band"},
                {"quest.png", {450, 165}, kCardBody, false, "the card of the quest's task"}};
    play(j, "questLocked");
}

// The same block once its quest has unlocked it (additions/expansionUnlocked.json): the tap
// buys it at once, which ends the choosing of a block and offers its reward; closing the
// reward offers to finish the block's 600 s of building. The reward's coins wait on the board
// in a pile, which nobody taps: it flies to the header by itself after its showing period.
TEST_F(Journeys, AnUnlockedBlockIsBoughtByItsTapAndOffersItsRewardThenItsFinishing) {
    startServer({"additions/expansionQuest.json", "additions/expansionUnlocked.json"});
    Journey j;
    j.script = at(6, "tap", kNextBlockSign) + at(7.5, "tap", kNextBlock) + "at 8 await dialog: ExpansionRewardDialogView shown\n" +
               "at 9 snapshot {out}/reward.png\n" + tap(9.5, "OK") +
               "at 10 await dialog: FertilizeBlockExpansionDialogView shown\nat 11 snapshot {out}/finish.png\n"
               "at 12 await header: coinsAnimation counted to 1600\nat 12.5 quit\n";
    // The choosing's cancel menu gives way to the main menu; the block costs nothing and its
    // reward pays 100 coins.
    j.logLines = {"context menu: cancel-menu", "context menu: main-menu", "dialog: ExpansionRewardDialogView shown",
                  "dialog: ExpansionRewardDialogView closed", "dialog: FertilizeBlockExpansionDialogView shown",
                  "header: coinsAnimation counted to 1600"};
    j.events = {{",ae,3,", 1}};
    // Where the finishing dialog has its title band the reward dialog has only its panel.
    const glm::vec2 titleBand{150, 75};
    j.pixels = {{"reward.png", titleBand, kDialogPanel, false, "the reward dialog's panel"},
                {"finish.png", titleBand, kTitleBand, false, "the finishing dialog's title band"}};
    play(j, "unlocked");
}

// Empty ground in the camera's first view (grid (2, 2), nothing built there, up the middle of
// the screen from the camera's focus); on the market's
// category page (its buttons from (23, 46), 145 x 124 each, two rows, each titled along its
// foot), the middle of the decorations button, second in its column, above its title.
const glm::vec2 kEmptyGround = BoardCamera(kSampleHome, kWidth, kHeight).pixel({2.5f, 0, 2.5f});
const glm::vec2 kDecorationsCategory{95, 236};
// The grey stem of the fountain in the decorations category's served icon
// (apps/devserver/world/content/category_decorations.png), on the screen from 91 to 99 across
// and 226 to 240 down, and the market page's background (0.55, 0.4, 0.25). The chosen item's
// placement bar (0.2, 0.6, 0.3; 180 x 64 in its file) stands centred over the plowed spot,
// which lies in the middle column of the screen, so from x 194, its foot 17 above the spot;
// kMoveBarCorner lies inside its lower left corner, left of its labels. The sample
// world's Gem Chest is 20% off, so the gems' count wears its sale tag (0.8, 0.15, 0.15), left of
// its text at kSaleTag.
const Color kDecorationsIcon(137, 132, 126, 255), kMarketBackground(140, 102, 64, 255), kMoveBar(51, 153, 76, 255),
    kSaleTagRed(204, 38, 38, 255);
// The gems' sale tag (384, 0 of the market page's file, 46 x 12 above the count, its text from
// 12, "Sale" centred in it) keeps its margins' share of the wider screen: from x 461.9.
const glm::vec2 kMoveBarCorner = kEmptyGround + glm::vec2(-87, -21), kSaleTag{475, 6};
// The market page's background between its row of items and its page count.
const glm::vec2 kBelowMarketItems{300, 250};

// A tap on empty ground suggests plowing it; the confirming second tap opens the market's
// categories, the decorations button lists them on the market page, and choosing the first
// item closes the market for the game screen to place it.
TEST_F(Journeys, TwoTapsOnEmptyGroundOpenTheCategoriesWhoseButtonOpensTheMarketAndAChoiceClosesIt) {
    Journey j;
    // The category icons are fetched when the page first shows: time for that before its frame
    // and between the frame and the next tap.
    j.script = at(6, "tap", kEmptyGround) + at(7.5, "tap", kEmptyGround) + "at 10 snapshot {out}/categories.png\n" +
               tap(11.5, "Decorations") + "at 13.5 snapshot {out}/market.png\n" + tap(14.5, "Stone Path") +
               "at 16.5 snapshot {out}/home.png\nat 17 quit\n";
    j.logLines = {"page: GameViewController", "page: CategoryViewController", "page: MarketViewController", "page: GameViewController"};
    j.pixels = {{"categories.png", kDecorationsCategory, kDecorationsIcon, false, "the decorations button"},
                {"market.png", kBelowMarketItems, kMarketBackground, false, "the market page"},
                {"market.png", kSaleTag, kSaleTagRed, false, "the gems' sale tag"},
                {"home.png", kBelowMarketItems, kMarketBackground, true, "the board again"},
                {"home.png", kMoveBarCorner, kMoveBar, false, "the decoration waiting to be placed"}};
    play(j, "market");
}

// Where a display stands in (SDL's offscreen driver), the window shows the frames the headless
// client writes: the dialog and the still board around it alike. Both in game time, which a
// window runs in only when told.
TEST_F(Journeys, WindowedTheFramesEqualTheHeadlessOnes) {
    play(finishDialog(), "headless");
    {
        startServer();
        ScopedEnv windowed("SDL_VIDEODRIVER", "offscreen");
        Journey inWindow = finishDialog();
        inWindow.arguments = {"--game-time"};
        const std::string log = play(inWindow, "windowed");
        if (log.find("drawing 1136x640 pixels in a window") == std::string::npos)
            GTEST_SKIP() << "SDL could not open a GL window here (its offscreen driver or EGL is missing)";
    }
    PngPicture headless, windowed;
    ASSERT_TRUE(readPng(temp_ / "headless/dialog.png", headless));
    ASSERT_TRUE(readPng(temp_ / "windowed/dialog.png", windowed));
    ASSERT_EQ(headless.width, windowed.width);
    ASSERT_EQ(headless.height, windowed.height);
    // In pixels, the dialog's lower part with its close button (its file's (0, 140) to (320,
    // 200), the dialog from (124, 60)) and the grass left of it under the header: neither its
    // countdown nor a walking creature lies there.
    const struct {
        int x0, y0, x1, y1;
    } regions[] = {{248, 400, 888, 520}, {0, 80, 80, 280}};
    for (const auto& r : regions)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const Color a = pixelAt(headless, {x, y}), b = pixelAt(windowed, {x, y});
                ASSERT_LE(channelOff(a, b), 1) << x << "," << y << ": " << describe(a) << " headless, " << describe(b) << " windowed";
            }
}

// The analytics records in the offline files of a data folder, as (category, time stamp),
// and the files' names.
using Records = std::multiset<std::pair<std::string, long long>>;
struct SavedRecords {
    Records records;
    std::set<std::string> files;
};
SavedRecords savedRecords(const fs::path& data) {
    SavedRecords saved;
    std::error_code ec;
    for (const fs::directory_entry& file : fs::directory_iterator(data / "caches/cached_client_logs", ec)) {
        std::vector<DecodedItem> items;
        EXPECT_TRUE(decodeGroup(readText(file.path()), items)) << file.path();
        for (const DecodedItem& item : items) saved.records.emplace(item.category, item.milliseconds);
        saved.files.insert(file.path().filename().string());
    }
    return saved;
}

Records collected(const DevServer& server) {
    Records records;
    for (const DevServer::LogRecord& record : server.receivedLogRecords()) records.emplace(record.category, record.milliseconds);
    return records;
}

long long earliest(const Records& records) {
    long long first = std::numeric_limits<long long>::max();
    for (const auto& record : records) first = std::min(first, record.second);
    return first;
}
long long latest(const Records& records) {
    long long last = std::numeric_limits<long long>::min();
    for (const auto& record : records) last = std::max(last, record.second);
    return last;
}

// The first run quits long before the log core's first send (a minute after the start), so
// its records are still queued; the quit keeps them in the data folder and the next start
// sends them, each once. That run, ended by SIGTERM, keeps its own the same way.
TEST_F(Journeys, AnalyticsRecordsQueuedBeforeAQuitReachTheCollectorAfterTheNextStart) {
    const fs::path data = temp_ / "analytics-data";
    Journey first;
    first.script = "at 8 quit\n";
    first.logLines = {"page: GameViewController", "lumora_client: the script quits"};
    play(first, "analytics-first", data);
    EXPECT_TRUE(server_->receivedLogRecords().empty()) << "nothing was sent before the quit";
    const SavedRecords queued = savedRecords(data);
    EXPECT_EQ(std::count_if(queued.records.begin(), queued.records.end(), [](const auto& r) { return r.first == "com.tavrel.sys.schema"; }),
              1)
        << "the purchase tracker's schema record was queued";

    const fs::path out = temp_ / "analytics-second";
    fs::create_directories(out);
    std::ofstream(out / "script.txt") << "at 60 quit\n";
    ClientProcess second({"--base-host", server_->hostAndPort(), "--log-url", server_->logUrl(), "--data-dir", data.string(), "--play",
                          (out / "script.txt").string()},
                         (out / "client.log").string());
    ASSERT_TRUE(second.started());
    // Once the saved records have arrived and the player is on the board, with records of
    // this run queued.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while ((server_->receivedLogRecords().size() < queued.records.size() || second.log().find("page: GameViewController") == std::string::npos) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    second.signal(SIGTERM);
    ASSERT_EQ(second.waitForExit(60), 0) << second.log();

    EXPECT_EQ(collected(*server_), queued.records) << "the first run's records, each once, and none of the second's";
    const SavedRecords left = savedRecords(data);
    for (const std::string& file : queued.files) EXPECT_EQ(left.files.count(file), 0u) << file << " was sent and removed";
    ASSERT_FALSE(left.records.empty()) << "SIGTERM kept the second run's records\n" << second.log();
    EXPECT_GT(earliest(left.records), latest(queued.records)) << "and only those";
}

// A quit at the moment of a snapshot, while the board's pictures may still be arriving,
// waits for that frame: a slow machine loses no snapshot to its script's quit.
TEST_F(Journeys, AQuitAtTheMomentOfASnapshotWaitsForItsFrame) {
    Journey j;
    j.script = "at 1.5 snapshot {out}/early.png\nat 1.5 quit\n";
    j.logLines = {"game view: wrote the frame to", "lumora_client: the script quits"};
    const std::string log = play(j, "quit-at-snapshot");
    EXPECT_TRUE(fs::exists(fs::path(temp_ / "quit-at-snapshot") / "early.png")) << log;
    EXPECT_LT(log.find("game view: wrote the frame to"), log.find("lumora_client: the script quits")) << "the quit waits for the frame";
}

// The notices of the world's additions come up by themselves after log-in, one at a time in
// the middle of the screen: the message, then the dynamic item offer with its close button,
// for the announcement's picture is asked for only once the message is closed; the
// announcement follows once its picture is on the device (the picture is its button).
TEST_F(Journeys, TheMandatoryNoticesShowOneAfterAnotherEachClosedByItsButton) {
    startServer({"additions/notices.json"});
    PngPicture announced;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png", announced));
    const Color pictureColour = pixelAt(announced, {15, 19});  // below the text
    // The dynamic dialog's promotion tag (0.9, 0.2, 0.2).
    const Color promotionTag(230, 51, 51, 255);
    Journey j;
    j.script = "at 8 snapshot {out}/message.png\n" + tap(8.5, "OK") + "at 9 await dialog: DynamicItemDialogView shown\n" +
               "at 11.5 snapshot {out}/offer.png\n" + tap(12, "X") + "at 12.5 await dialog: AnnouncementDialogView shown\n" +
               "at 15 snapshot {out}/announcement.png\n" + tap(15.5, "mainButton") +
               "at 16 await dialog: AnnouncementDialogView closed\nat 18 snapshot {out}/board.png\nat 18.5 quit\n";
    j.logLines = {"page: GameViewController",           "dialog: MessageDialogView shown",       "dialog: MessageDialogView closed",
                  "dialog: DynamicItemDialogView shown", "dialog: DynamicItemDialogView closed", "dialog: AnnouncementDialogView shown",
                  "dialog: AnnouncementDialogView closed"};
    j.pixels = {{"message.png", kMessagePanel, kDialogPanel, false, "the message's panel"},
                {"offer.png", kOfferTag, promotionTag, false, "the offer's promotion tag"},
                {"offer.png", kOfferPanel, kDialogPanel, false, "the offer's panel"},
                {"announcement.png", kAnnouncementPicture, pictureColour, false, "the announcement's picture"},
                {"announcement.png", kMessagePanel, kDialogPanel, true, "the message gone"},
                {"announcement.png", kOfferPanel, kDialogPanel, true, "the offer gone"},
                {"board.png", kAnnouncementPicture, pictureColour, true, "the board again"}};
    const std::string log = play(j, "notices");
    EXPECT_EQ(log.find("stays queued"), std::string::npos) << "every notice's dialog was made";
}

// A new quest whose introduction is mandatory is introduced after log-in; "Get started" opens
// its part page, which starts the quest at the server.
TEST_F(Journeys, AQuestsIntroductionShowsAfterLogInAndGetStartedOpensItsPartPage) {
    startServer({"additions/questIntro.json"});
    Journey j;
    j.script = "at 8 snapshot {out}/intro.png\n" + tap(8.5, "Get started") + "at 11 snapshot {out}/part.png\nat 11.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: QuestAlertDialogView shown", "page: QuestPartViewController"};
    j.events = {{",sq,9702,", 1}};
    // The part page (480 x 320, in the middle of the screen from (44, 0) as a dialog) shows its
    // panel picture under its reward column (28, 276 of its file).
    j.pixels = {{"intro.png", kQuestAlertPanel, kDialogPanel, false, "the introduction's panel"},
                {"part.png", {44 + 28, 276}, kDialogPanel, false, "the quest part page"}};
    play(j, "quest-intro");
}

// The neighbour pages' and the gift page's panel picture, right of their lists and below them.
// Those pages fill the screen and keep their lists centred on it: the points of the gift
// page's cards in its file lie 44 points to the right.
const glm::vec2 kNeighbourPageBackground{530, 300}, kCentredList{0.5f * (kWidth - 480), 0};

// The lodge short of its rope (an addition of the world): the rope's "Ask" on the lodge's
// construction page opens the part request page with every neighbour; two ticked and asked,
// the request reaches the server and the page closes onto the board.
TEST_F(Journeys, TheLodgesAskForItsMissingRopeOpensThePartRequestPageAndAsksTheTickedNeighbours) {
    startServer({"additions/ropeWanted.json"});
    // The rope's card, the second on the construction page, holds its first "Ask"; then the tick
    // boxes of the first row's left and the second row's right neighbour, and the page's "Ask".
    Journey j;
    j.script = tap(6, "cell Lodge") + tap(8.5, "Ask") + "at 10.5 snapshot {out}/request.png\n" + tap(11, "checkButton#2") +
               tap(11.5, "checkButton#3") + tap(12.5, "Ask") +
               "at 15 snapshot {out}/home.png\nat 15.5 quit\n";
    j.logLines = {"page: GameViewController", "page: ConstructableViewController", "page: PartRequestViewController", "page: GameViewController"};
    j.pixels = {{"request.png", kNeighbourPageBackground, kDialogPanel, false, "the part request page"},
                {"request.png", tickBox(1, 0), kTickBox, false, "Cleo, who may get no gift now, asked too"},
                {"request.png", tickBox(2, 1), kTickBox, false, "the sixth neighbour, right on the third row"},
                {"request.png", tickBox(3, 0), kTickBox, true, "no fourth row"},
                {"home.png", tickBox(0, 1), kTickBox, true, "the board again"}};
    play(j, "part-request");
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"requestPart 2202 2001,2004"});
}

// A notice's button whose action sends a gift (an addition of the world, with the items that
// may be gifted) opens the gift page; the timber leads to the neighbours who may get a gift
// now (five of six: three rows, the last one's right column empty); two ticked and sent, the
// gifts reach the server and the page closes onto the board.
TEST_F(Journeys, ANoticesGiftButtonOpensTheGiftPageAndTheChosenItemGoesToTheTickedNeighbours) {
    startServer({"additions/giftNotice.json"});
    // The timber's and the plank's cards, the first two (at (90, 136) and (230, 136) of the
    // file).
    const glm::vec2 timber = glm::vec2(90, 136) + kCentredList, plank = glm::vec2(230, 136) + kCentredList;
    Journey j;
    j.script = tap(8.5, "Gift") + "at 10.5 snapshot {out}/gifts.png\n" + tap(11, "itemButton#2") +
               "at 13 snapshot {out}/recipients.png\n" + tap(13.5, "checkButton#2") + tap(14, "checkButton") +
               tap(14.5, "Send") + "at 17 snapshot {out}/home.png\nat 17.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: DynamicDialogView shown", "page: GiftViewController", "page: GiftRecipientViewController",
                  "page: GameViewController"};
    j.pixels = {{"gifts.png", kNeighbourPageBackground, kDialogPanel, false, "the gift page"},
                {"gifts.png", timber + glm::vec2(0, 40), kCardBody, false, "the timber's card"},
                {"gifts.png", plank + glm::vec2(0, 40), kCardBody, false, "the plank's card"},
                {"gifts.png", plank + glm::vec2(140, 40), kDialogPanel, false, "no third card: the page's panel"},
                {"recipients.png", kNeighbourPageBackground, kDialogPanel, false, "the recipient page"},
                {"recipients.png", tickBox(0, 1), kTickBox, false, "Bram, right on the first row"},
                {"recipients.png", tickBox(2, 0), kTickBox, false, "Fen, left on the third row"},
                {"recipients.png", tickBox(2, 1), kTickBox, true, "nobody right on the third row"},
                {"home.png", tickBox(0, 1), kTickBox, true, "the board again"}};
    play(j, "gift");
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"sendGifts 2201 2001,2002"});
}

// With the social network on (an addition of the world), a notice's button opens the main
// menu and its settings door the settings page, whose log-in button reads "Login"; this
// system has no social-network client, so pressing it tells the player so and the button
// stays as it was. No token reaches the server.
TEST_F(Journeys, TheSettingsLogInButtonSaysTheSocialNetworkIsNotAvailableHere) {
    startServer({"additions/facebook.json"});
    const Color buttonBlue(59, 89, 152, 255);
    Journey j;
    j.script = tap(8.5, "Menu") + tap(10.5, "Settings") + "at 12.5 snapshot {out}/settings.png\n" +
               tap(13, "Login") + "at 15 snapshot {out}/unavailable.png\n" + tap(15.5, "OK") +
               "at 17.5 snapshot {out}/after.png\nat 18 quit\n";
    j.logLines = {"page: GameViewController", "dialog: DynamicDialogView shown", "page: MainMenuController", "page: SettingsViewController",
                  "dialog: MessageDialogView shown", "dialog: MessageDialogView closed"};
    j.pixels = {{"unavailable.png", kMessagePanel, kDialogPanel, false, "the message's panel over the page"}};
    const std::string log = play(j, "social-login");
    // The log-in button's blue beside its mark, 2 points in from its left edge: the button is
    // 52 points wide (its picture's size) and the tap landed in its middle. The message, in the
    // middle of the screen, lies over that part of the button.
    const glm::vec2 buttonFace = tappedAt(log, "Login") - glm::vec2(24, 0);
    const fs::path out = temp_ / "social-login";
    expectPixel(out / "settings.png", buttonFace, buttonBlue, false, "the log-in button on the settings page");
    expectPixel(out / "unavailable.png", buttonFace, kDialogPanel, false, "the message over the button");
    expectPixel(out / "after.png", buttonFace, buttonBlue, false, "the button as it was, the message gone");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_NE(std::find(methods.begin(), methods.end(), "getGroupData"), methods.end());
    for (const std::string& call : server_->socialTokens()) EXPECT_EQ(call.substr(call.find(' ')), " ") << call;
}

// With multi-device log-in on for the player (an addition of the world), the promotion
// button opens the menu headed by the account entry; its button opens the account settings,
// whose create button slides in the creation screen. The name, e-mail address and password
// go to the server in a POST body; on its success both screens close and the menu with them,
// the server's message comes as an alert the player answers, and the entry, opened again,
// shows the new name followed by "!". The settings then offer the password panel, and the
// log-in screen refuses the account the player already is (typed in other letters) with an
// alert, without asking the server, and leads to the reset panel, which
// asks for the reset mail. Neither the password nor an address shows in any line the client
// writes.
TEST_F(Journeys, AnAccountCreatedFromThePromotionMenuShowsItsNameInTheAccountEntry) {
    startServer({"additions/account.json"});
    const std::string password = "s3cretPass", email = "sam@example.org", resetAddress = "again@example.org";
    Journey j;
    // Each screen is waited for before its fields are tapped: a loaded machine may show it late.
    // A new account name opens the social page's invitations; its close button leads back. The
    // server's answers come as alerts. The reset's OK closes every account screen, and the
    // server's answer to it comes as the "Password" alert.
    j.script = tap(9, "Promotions") + "at 10 await account entry: Guest\n" + tap(10.5, "Account") +
               "at 11.5 await dialog: Q7AccountSettingDialogView shown\nat 12 snapshot {out}/settings.png\n" +
               tap(12.5, "Create ID") + "at 13 await dialog: Q7CreateAccountView shown\n" + tap(14, "q7AccountName") +
               "at 14.3 type Sam\n" + tap(15, "emailTextField") + "at 15.3 type " + email + "\n" + tap(16.5, "q7Password") +
               "at 16.8 type " + password + "\n" + tap(18, "Create account") + "at 19 await page: SocialViewController\n" +
               "at 19.2 await alert: \"Account\" shown\n" + tap(19.5, "OK") + "at 20 snapshot {out}/created.png\n" + tap(21, "X") + "at 22 await page: GameViewController\n" +
               tap(23, "Promotions") + "at 24 await account entry: Sam!\n" + tap(24.5, "Account") +
               "at 25.5 await dialog: Q7AccountSettingDialogView shown\n" + tap(26, "Change password") +
               "at 27 await dialog: Q7ResetPasswordView shown\nat 27.5 snapshot {out}/password.png\n" + tap(28, "Back") +
               "at 29 await dialog: Q7ResetPasswordView closed\n" + tap(29.5, "\"Log in to another account\"") + "at 30.5 await dialog: Q7LoginView shown\n" +
               tap(31, "loginAccountName") + "at 31.3 type sAM\n" + tap(32, "loginPassword") + "at 32.3 type " + password + "\n" +
               tap(33.5, "Log in") + "at 34 await alert: \"Oops\" shown\n" + tap(34.5, "OK") + tap(35, "Forgot password?") + "at 36 await dialog: Q7ResetPasswordView shown\n" +
               tap(36.5, "resetPasswordEmail") + "at 36.8 type " + resetAddress + "\n" + tap(38, "OK") + "at 42 quit\n";
    j.logLines = {"page: GameViewController", "account entry: Guest", "dialog: Q7AccountSettingDialogView shown",
                  "dialog: Q7CreateAccountView shown", "dialog: Q7AccountSettingDialogView closed", "page: SocialViewController",
                  "page: GameViewController", "account entry: Sam!", "dialog: Q7AccountSettingDialogView shown",
                  "dialog: Q7ResetPasswordView shown",
                  "dialog: Q7ResetPasswordView closed", "dialog: Q7LoginView shown", "dialog: Q7ResetPasswordView shown",
                  "dialog: Q7ResetPasswordView closed", "dialog: Q7LoginView closed"};
    // The settings' panel over the board (its file's (10, 150)); its frame (0.36, 0.55, 0.78)
    // across its top right of its title (440, 20), gone once the account is made, where the
    // social page's title band shows.
    const glm::vec2 accountPanel = inDialog({480, 320}, {10, 150}), settingsFrame = inDialog({480, 320}, {440, 20});
    const Color frameBlue(92, 140, 199, 255);
    j.pixels = {{"settings.png", accountPanel, kDialogPanel, false, "the account settings"},
                {"settings.png", settingsFrame, frameBlue, false, "the account settings' frame"},
                {"created.png", settingsFrame, frameBlue, true, "the settings closed"},
                {"password.png", accountPanel, kDialogPanel, false, "the password panel"}};
    const std::string log = play(j, "account");
    EXPECT_EQ(server_->accountCalls(), (std::vector<std::string>{"setCredentials accountName,email,password", "sendPasswordReset email"}));
    for (const std::string& secret : {password, email, resetAddress}) EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the client's log";
}

TEST_F(Journeys, AScriptWithABadLineStopsTheClientBeforeLaunchNamingTheLine) {
    const std::string script = temp_ / "bad.txt";
    std::ofstream(script) << "# a journey\nat 5 tap 100 100\nat 6 tap 100\n";
    ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", temp_ / "data", "--play", script},
                         temp_ / "client.log");
    ASSERT_TRUE(client.started());
    EXPECT_EQ(client.waitForExit(30), 2);
    EXPECT_NE(client.log().find(script + ":3: tap takes X Y"), std::string::npos) << client.log();
    EXPECT_EQ(client.log().find("lumora_client: starting"), std::string::npos) << "stopped before launch";
    EXPECT_TRUE(server_->receivedChangeEvents().empty());
}

}  // namespace journeys
