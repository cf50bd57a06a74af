// Scripted players on the game screen's routes: the real client (lumora_client --play)
// against the local game server with the sample world. The achievements button with the
// badge of what can be collected, the achievements page it opens, and the main menu's arena
// item in front of an arena the player's level does not open yet.

#include "tests/apps/client/Journey.h"

namespace journeys {

// The achievements button right of the header's middle, under it, left of the notice button
// (no title, no outlet), its trophy on the cream plate (0.96, 0.84, 0.5) of buttons; its badge,
// a red disc (0.85, 0.25, 0.2), on its top right corner. Their view lies at (236, 44) of the
// 480-wide file with a flexible left margin: it keeps its distance from the right edge. The
// button fills (0, 4, 40, 40) of it, the badge (28, 0, 20, 20), its number in its middle.
const glm::vec2 kAchievementsView{236 + (kWidth - 480), 44};
const glm::vec2 kAchievementsButtonEdge = kAchievementsView + glm::vec2(4, 36),
                kAchievementsBadge = kAchievementsView + glm::vec2(32, 10);
const Color kAchievementsButtonColour(245, 214, 128, 255), kBadgeRed(217, 64, 51, 255);

// The world's achievement quest can be collected at log-in: the badge says so, and the
// button opens the achievements page.
TEST_F(Journeys, TheAchievementsButtonShowsItsBadgeAndOpensTheAchievements) {
    Journey j;
    j.script = "at 6 snapshot {out}/hud.png\n" + tap(6.5, "Achievements") +
               "at 7 await page: AchievementViewController\nat 9 snapshot {out}/achievements.png\nat 9.5 quit\n";
    j.logLines = {"page: GameViewController", "page: AchievementViewController"};
    j.pixels = {{"hud.png", kAchievementsButtonEdge, kAchievementsButtonColour, false, "the achievements button"},
                {"hud.png", kAchievementsBadge, kBadgeRed, false, "the badge of the collectable achievement"},
                {"achievements.png", kAchievementsButtonEdge, kAchievementsButtonColour, true, "the page over the board"}};
    play(j, "achievements");
}

// The achievements page, placed by the page system, opens whole in the middle of the window
// on the phone and on a tablet (the screen check finds none of it outside the window and a
// way out a finger reaches), and its X leads back to the board.
TEST_F(Journeys, TheAchievementsPageOpensWholeOnThePhoneAndTheTabletAndClosesByItsX) {
    for (const std::string screen : {"", "1024x768@2:tablet"}) {
        Journey j;
        j.screen = screen;
        j.script = "at 5 await page: GameViewController\n" + tap(6, "Achievements") + "at 6.5 await page: AchievementViewController\n" +
                   "at 8 snapshot {out}/achievements.png\n" + tap(8.5, "X in AchievementViewController") +
                   "at 9 await page: GameViewController\nat 9.5 quit\n";
        j.logLines = {"page: AchievementViewController", "screen check: ", "page: GameViewController"};
        const std::string log = play(j, screen.empty() ? "achievements-phone" : "achievements-tablet");
        for (const ScreenFinding& f : screenFindings(log))
            EXPECT_FALSE(f.view.starts_with("AchievementViewController") && (f.kind == "outside" || f.kind == "trapped"))
                << screen << ": " << f.view << " " << f.kind << ": " << f.detail;
    }
}

// An arena from level 5 (additions/arenaLocked.json: the Battle Arena in the campaign arena's
// place) for a player of level 1: the main menu's arena item brings it into view and then says
// from which level it opens. The item's title label comes before its button of the same title.
TEST_F(Journeys, TheArenaItemShowsTheArenasLevelLock) {
    startServer({"additions/arenaLocked.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Arena") +
               "at 7 await dialog: MessageFailureDialogView shown\nat 9 snapshot {out}/locked.png\nat 9.5 quit\n";
    j.logLines = {"context menu: main-menu", "page: GameViewController", "context menu: arena-menu",
                  "dialog: MessageFailureDialogView shown"};
    // The message's picture (340 x 240, centred from (114, 40)): a point of its panel below its
    // button, above the shade inside its rim.
    j.pixels = {{"locked.png", {372, 262}, kDialogPanel, false, "the level lock's message"}};
    play(j, "arena-locked");
    EXPECT_TRUE(server_->boardRequests().empty());
}

// With loot on (additions/toaster.json) the habitat's harvest drops a rope
// (additions/harvestRope.json; the world's timber would lead to its timber drive): the banner
// at the bottom names it, and a tap on it opens the stash, where the rope went. The banner's
// line comes once it is up, and it stays 3 s of the client's own time whatever the script's
// pace: the frame and the tap follow the line at once.
TEST_F(Journeys, AnItemDroppedByAHarvestShowsItsBannerWhoseTapOpensTheStash) {
    startServer({"additions/toaster.json", "additions/harvestRope.json"});
    // The habitat menu's collect item, its title label before its button of the same title;
    // the banner (200 x 56, its colour (0.98, 0.9, 0.55)) in the middle, resting 64 points
    // above the bottom edge, over the bottom bar's items (no name: its button has no title and
    // no outlet).
    const glm::vec2 banner{kWidth / 2.0f - 60, kHeight - 64 - 28};
    const Color bannerColour(250, 230, 140, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Meadow Habitat#2") +
               "at 7 await context menu: habitat-menu\n" + tap(8, "Collect") + "at 8.5 await toaster: 1 Rope\n" +
               "at 8.7 snapshot {out}/banner.png\n" + at(9.2, "tap", banner) + "at 10 await page: StashViewController\n" +
               "at 11 snapshot {out}/stash.png\nat 11.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: habitat-menu", "toaster: 1 Rope", "page: StashViewController"};
    j.events = {{",hh,480,0,2001,", 1}, {",L2202:1", 1}};
    j.pixels = {{"banner.png", banner + glm::vec2(100, 0), bannerColour, false, "the banner"},
                {"stash.png", banner + glm::vec2(100, 0), bannerColour, true, "the stash over it"}};
    play(j, "toaster");
}

// A quest whose task crafts (additions/questCraft.json, "craftRecipe:101"): introduced after
// log-in, its part page's task names the stone path and its Go button opens the crafting page
// of the idle workshop, where the stone path's recipe is.
TEST_F(Journeys, AQuestTasksGoButtonOpensTheCraftingPageOfTheIdleWorkshop) {
    startServer({"additions/questCraft.json"});
    // A point of the part page's panel picture under its reward column (28, 276 of its file),
    // and one of the crafting page's own background (0.45, 0.32, 0.2) under its list (428, 276),
    // which fills the screen from its top left.
    const Color craftBackground(115, 82, 51, 255);
    Journey j;
    j.script = "at 6 await dialog: QuestAlertDialogView shown\n" + tap(7, "Get started") +
               "at 8 await page: QuestPartViewController\n" + awaitView(9, "Craft a stone path") + "at 10 snapshot {out}/part.png\n" +
               tap(10.5, "Go") + "at 11 await page: CraftViewController\n" + awaitView(12, "Stone Path in CraftViewController") +
               "at 13 snapshot {out}/crafting.png\nat 13.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: QuestAlertDialogView shown", "page: QuestPartViewController",
                  "page: CraftViewController"};
    j.pixels = {{"crafting.png", {428, 276}, craftBackground, false, "the crafting page"}};
    const std::string log = play(j, "quest-craft");
    // The part page where the client placed it: its task's Go, in the Skip's place (296, 4,
    // 56 x 28 of the row) since the task cannot be skipped, in the row below the table's
    // 90-high header, the table from (116, 40) of the page.
    const glm::vec2 partOrigin = tappedAt(log, "Go") - glm::vec2(116 + 296 + 28, 40 + 90 + 4 + 14);
    expectPixel(temp_ / "quest-craft/part.png", partOrigin + glm::vec2(28, 276), kDialogPanel, false, "the quest part page");
}


// The second sample player (profile 1002) in a tutorial whose first step shows the guide's
// explanation panel: its continue button opens the market on the creatures, the category the
// step points the player to.
TEST_F(Journeys, TheTutorialGuidesContinueButtonOpensTheMarketOnTheCreatures) {
    const fs::path world = temp_ / "world";
    fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
    const std::string player = readText(world / "players/1002.json");
    const std::string step = "\"messageDialogView\": \"Welcome to your valley!\",";
    ASSERT_NE(player.find(step), std::string::npos);
    std::ofstream(world / "players/1002.json")
        << replaced(player, step, "\"message\": \"Pick a creature.\", \"usingFullScreenImageExplanationView\": 1,");
    startServer({}, world.string());
    // The continue button at the foot of the explanation panel; the market's first creature
    // tile, its card's body.
    const glm::vec2 continueButton{240, 260}, creatureTile{275, 160};
    const Color continueGreen(64, 140, 77, 255);
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/guide.png\n" + tap(6.5, "Continue") +
               "at 7 await page: ShopViewController\nat 9 snapshot {out}/market.png\nat 9.5 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController"};
    j.pixels = {{"guide.png", continueButton + glm::vec2(-40, -10), continueGreen, false, "the continue button"},
                {"market.png", creatureTile, kCardBody, false, "the Meadow Sprite's tile"}};
    play(j, "tutorial-continue");
}

// On a second valley (additions/secondValleySilo.json: the board of version 2 with the silo,
// a building of that version, at (720, 600)) a tap on the silo opens its page over the silo
// brought close: 30 of its 120 filled by the stored timber, the marker a quarter up its bar.
// Its close button leads back to the board.
TEST_F(Journeys, ASecondValleysSiloOpensItsPage) {
    startServer({"additions/secondValleySilo.json"});
    // The page's panel (0.85, 0.75, 0.55), a point of it below the one row of its stock list,
    // and its marker (0.95, 0.8, 0.2) in the panel's bar (from 180, 40 of the panel; 200 high):
    // the marker 20 high centred a quarter up.
    const Color kPanel(217, 191, 140, 255), kMarker(243, 204, 51, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/board.png\n" + tap(6.5, "cell Silo") +
               "at 7 await page: SiloViewController\nat 9 snapshot {out}/silo.png\n" + tap(9.5, "X") +
               "at 10 await page: GameViewController\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "page: SiloViewController", "page: GameViewController"};
    const std::string log = play(j, "silo");
    // The panel where the client placed the page: its close button (180, 252, 36 x 36 of the
    // panel) around the point its tap found.
    const glm::vec2 panelOrigin = tappedAt(log, "X") - glm::vec2(180 + 18, 252 + 18);
    const glm::vec2 panel = panelOrigin + glm::vec2(140, 200), marker = panelOrigin + glm::vec2(180 + 11, 40 + 149);
    const fs::path out = temp_ / "silo";
    expectPixel(out / "board.png", panel, kPanel, true, "no silo page over the board");
    expectPixel(out / "silo.png", panel, kPanel, false, "the silo page's panel");
    expectPixel(out / "silo.png", marker, kMarker, false, "the fill marker at a quarter");
}

}  // namespace journeys
