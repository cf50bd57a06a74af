// A scripted player's tournament fight: the real client (lumora_client --play) against the
// local game server with the sample world's tournament arena (at (840, 600), a tournament of
// three rounds on until 2033; Pip and Wren, Meadow Sprites, at home). A tap on the arena opens
// its battle plan; Pip is picked and sent, which reaches the server as "startArenaCooldown",
// and the combat page shows the element's attack button; taps on it fight until the enemy
// falls, each attack reaching the server once, and the win dialog comes up over the game
// screen.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace journeys {

// A point of a dialog's interface file (480 x 320 unless named), which is centred on the screen.
static glm::vec2 combatDialogAt(float x, float y, glm::vec2 file = {480, 320}) {
    return (glm::vec2{kWidth, kHeight} - file) / 2.0f + glm::vec2{x, y};
}

// The battle plan (its 568 x 320 file): the enemy panel (0.55, 0.35, 0.3) on the left, 236
// wide from (6, 6); a point of its right margin, beside its labels and bars.
const glm::vec2 kEnemyPanel{238, 160};
const Color kEnemyPanelColour(140, 89, 77, 255);
// A creature picker's first row, by its background: the creature's name lies on it and
// takes no taps, so a tap by the name is refused as covered by the background. A fight's
// picker lists the strongest first, and the stored Reed, who cannot fight from storage,
// heads it: Pip's row, the second, sends Pip.
const std::string kCreatureRow = "backgroundImageView", kFighterRow = "backgroundImageView#2";
// The combat page: the first attack button, titled with the element, 100 x 70 from (124, 245)
// in the controls that stand on the bottom edge; a point of it left of its title, where its
// picture for the Meadow trait shows its deep green face (0.2, 0.45, 0.15).
const glm::vec2 kAttackButton{136, 280};
const Color kAttackButtonColour(51, 115, 38, 255);
// The win dialog (480 x 320, centred), its gold panel (0.95, 0.8, 0.35).
const glm::vec2 kWinPanel = combatDialogAt(60, 230);
const Color kWinPanelColour(242, 204, 89, 255);
// The lose dialog's panel (0.55, 0.6, 0.75) at the same place.
const Color kLosePanelColour(140, 153, 191, 255);
// The result dialogs' black titles across the file's top (200 x 40 from (140, 10)), above the
// creature and the prizes: a point of the stem of the "i" of "Victory!" and of the "D" of
// "Defeat"; and a point inside the first prize tile's top-left corner (76 x 100 from (130, 80),
// its colour (0.9, 0.85, 0.6)).
const glm::vec2 kWinTitleStem = combatDialogAt(205.5f, 32), kLoseTitleStem = combatDialogAt(195.5f, 30);
const glm::vec2 kFirstPrizeTile = combatDialogAt(133, 83);
const Color kTitleInk(0, 0, 0, 255), kPrizeTile(230, 217, 153, 255);
// The failure message (340 x 240, centred): its panel below its guide, left of its button.
const glm::vec2 kFailurePanel = combatDialogAt(20, 210, {340, 240});

TEST_F(Journeys, ATournamentFightFromTheArenaAttacksTapByTapUntilTheWinDialog) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Tournament Arena") + "at 9 await page: CreatureBattlePlanViewController\nat 10 snapshot {out}/plan.png\n" +
               tap(10.5, kFighterRow) + tap(11.5, "Fight") + "at 12 await page: CombatViewController\n" +
               "at 13 snapshot {out}/combat.png\n";
    j.script += attacks(14, kTournamentAttacks) +
                "at 45 await dialog: CreatureCombatResultWinDialogView shown\nat 47 snapshot {out}/win.png\nat 48 quit\n";
    j.logLines = {"page: CreatureBattlePlanViewController", "page: CombatViewController", "page: GameViewController",
                  "dialog: CreatureCombatResultWinDialogView shown"};
    j.events = {{",startArenaCooldown,840,600,3059,", 1}};
    j.pixels = {{"plan.png", kEnemyPanel, kEnemyPanelColour, false, "the battle plan's enemy panel"},
                {"combat.png", kAttackButton, kAttackButtonColour, false, "the element's attack button"},
                {"win.png", kWinPanel, kWinPanelColour, false, "the win dialog"},
                {"win.png", kWinTitleStem, kTitleInk, false, "the win dialog's title, uncovered"}};
    play(j, "tournament");
    // The win dialog's picture is kept beside the build for a look.
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "tournament") / "win.png", LUMORA_BINARY_DIR "/combat-win.png", fs::copy_options::overwrite_existing,
                  ignored);
    const std::vector<std::string> events = server_->receivedChangeEvents();
    std::vector<std::string> attacks;
    for (const std::string& event : events)
        if (event.find(",attackcitizen,840,600,3059,") != std::string::npos) attacks.push_back(event);
    EXPECT_GE(attacks.size(), 2u) << ::testing::PrintToString(events);
    EXPECT_EQ(std::set<std::string>(attacks.begin(), attacks.end()).size(), attacks.size()) << "each attack arrives once";
}

// The battle plan's prize (the tournament's final prize, the world's Storm Wyrm): its info
// button explains the creature in the shop's creature info dialog; closed, the plan's back
// button leaves for the board.
TEST_F(Journeys, TheBattlePlansPrizeInfoExplainsThePrizeAndBackLeavesForTheBoard) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Tournament Arena") + "at 9 await page: CreatureBattlePlanViewController\n" + tap(10.5, "Info") +
               "at 11 await dialog: CitizenShopItemInfoDialogView shown\nat 13 snapshot {out}/prize.png\n" + tap(13.5, "X") +
               "at 14 await dialog: CitizenShopItemInfoDialogView closed\n" + tap(15, "X") +
               "at 15.5 await page: GameViewController\nat 17 snapshot {out}/board.png\nat 17.5 quit\n";
    j.logLines = {"page: CreatureBattlePlanViewController", "dialog: CitizenShopItemInfoDialogView shown",
                  "dialog: CitizenShopItemInfoDialogView closed", "page: GameViewController"};
    j.pixels = {{"prize.png", combatDialogAt(28, 296), kDialogPanel, false, "the prize's info dialog"},
                {"board.png", kEnemyPanel, kEnemyPanelColour, true, "the board, the plan left"}};
    play(j, "plan-prize");
}

// An enemy that fells the creature at its first answer (additions/arenaLoss.json: a fight
// script of 500 damage for the enemy): one attack, then the lose dialog over the game screen.
TEST_F(Journeys, ATournamentFightLostAtTheFirstAnswerEndsOnTheLoseDialog) {
    startServer({"additions/arenaLoss.json"});
    Journey j;
    j.script = tap(8, "cell Tournament Arena") + "at 9 await page: CreatureBattlePlanViewController\n" + tap(10.5, kFighterRow) +
               tap(11.5, "Fight") + "at 12 await page: CombatViewController\n" + tap(14, "Meadow") +
               "at 15 await dialog: CreatureCombatResultLoseDialogView shown\nat 17 snapshot {out}/lose.png\nat 18 quit\n";
    j.logLines = {"page: CombatViewController", "page: GameViewController", "dialog: CreatureCombatResultLoseDialogView shown"};
    j.events = {{",startArenaCooldown,840,600,3059,", 1}, {",attackcitizen,840,600,3059,", 1}};
    j.pixels = {{"lose.png", kWinPanel, kLosePanelColour, false, "the lose dialog"},
                {"lose.png", kLoseTitleStem, kTitleInk, false, "the lose dialog's title, uncovered"}};
    play(j, "lost");
}

}  // namespace journeys

namespace journeys {

// The campaign's region map (JourneySteps.h): level 2 at (-3, 0) + (2, 0), level 3 at (0, 2)
// + (4, 0).
const glm::vec2 kLevel2 = mapPoint(-1, 0), kLevel3 = mapPoint(4, 2);
// Left of the level's badge middle, past the marker at its top right.
const glm::vec2 kLevel1Badge = mapPoint(-3.25f - 0.6f, 1.25f);
const Color kCurrentBadge(255, 140, 20, 255), kLockedBadge(120, 120, 140, 255), kMeadow(86, 138, 62, 255);
// The level dialog (480 x 320, centred), below its list of creatures.
const Color kLevelDialog(77, 128, 115, 255);
const glm::vec2 kLevelDialogAt = combatDialogAt(28, 296);

// The current level's badge carries its number, centred on it: white strokes in a dark rim
// about its middle, where the badge's own colour gives way.
void expectNumberOnBadge(const fs::path& frame, glm::vec2 centre, Color badge, const std::string& why) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return;
    }
    constexpr float kHalf = 6;  // points either side of the middle
    int white = 0, dark = 0;
    for (float y = -kHalf; y <= kHalf; y += 0.5f)
        for (float x = -kHalf; x <= kHalf; x += 0.5f) {
            const Color seen = pixelAt(picture, (centre + glm::vec2{x, y}) * static_cast<float>(kScale));
            if (channelOff(seen, Color(255, 255, 255, 255)) <= 8) ++white;
            if (std::max({seen.r, seen.g, seen.b}) < 90) ++dark;
        }
    EXPECT_GE(white, 20) << why << ": the number's white strokes";
    EXPECT_GE(dark, 20) << why << ": the number's dark rim";
    expectPixel(frame, centre, badge, true, why + ": not the badge's plain colour at its middle");
}

// The battle layer: the region's ground (land_ground.q7i's key colour) fills the frame; the
// fighters stand at the constants' offsets (-2, 0, 2) and (2, 0, -2), mirrored through the
// layer's origin, which the battle camera centres, so they stand mirrored about the frame's
// middle at its height, 2√2 units either side across the view. The camera looks from 0.65 of
// the screen's larger side (568) away through a 1-degree field of view: half the screen's
// height spans tan(0.5 degrees) x 0.65 x 568 units. The Meadow Sprite's picture
// (sample_sprite_1.q7i's pink) stands on its shadow (sample_shadow.q7i), 0.41 units below.
const float kBattlePointsAUnit = kHeight / 2.0f / (std::tan(0.5f * 3.14159265f / 180) * 0.65f * kWidth);
const glm::vec2 kPlayerFighter{kWidth / 2.0f - 2.8284271f * kBattlePointsAUnit, kHeight / 2.0f},
    kEnemyFighter{kWidth / 2.0f + 2.8284271f * kBattlePointsAUnit, kHeight / 2.0f}, kFighterShadowBelow{0, 0.41f * kBattlePointsAUnit};
const Color kFighter(240, 120, 180, 255), kFighterShadow(40, 40, 70, 255), kRegionGround(104, 160, 72, 255);

// With a Battle Grounds whose item carries a tutorial (additions/battleTutorial.json), the
// map at level 1 shows it by itself; its button, which a player can read, closes it, and the
// map's help button shows it again.
TEST_F(Journeys, TheRegionMapShowsTheBattleTutorialWithAReadableButtonAndItsHelpShowsItAgain) {
    // The tutorial (320 x 240, centred) in its panel's blue (0.82, 0.88, 0.95); its button at
    // 100, 192 in it.
    const glm::vec2 kTutorial{(kWidth - 320) / 2.0f, (kHeight - 240) / 2.0f};
    const Color kTutorialPanel(209, 225, 243, 255);
    startServer({"additions/battleTutorial.json"});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\nat 11 snapshot {out}/tutorial.png\n" +
               tap(11.5, "Got it") + "at 13 snapshot {out}/map.png\n" + tap(13.5, "?") + "at 15 snapshot {out}/again.png\nat 15.5 quit\n";
    j.pixels = {{"tutorial.png", kTutorial + glm::vec2(5, 5), kTutorialPanel, false, "the tutorial at level 1"},
                {"map.png", kTutorial + glm::vec2(5, 5), kTutorialPanel, true, "closed by its button"},
                {"map.png", kLevel1Badge, kCurrentBadge, false, "the map again"},
                {"again.png", kTutorial + glm::vec2(5, 5), kTutorialPanel, false, "the help button's tutorial"}};
    play(j, "tutorial");
    expectReadableTutorialButton(fs::path(temp_ / "tutorial") / "tutorial.png", kTutorial + glm::vec2(100, 192));
}

// A tap on the arena opens the region map through the door transition: the meadow with the
// current level's orange badge and the locked ones' grey at their curve points. The current
// level's badge opens its dialog; Pip and the start button pay the energy (one
// "startArenaCooldown" for the arena) and the fight's page comes up.
TEST_F(Journeys, TheCampaignArenaOpensTheRegionMapWhoseCurrentLevelStartsAFight) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\nat 12 snapshot {out}/map.png\n" +
               at(12.5, "tap", kLevel1) + "at 13 await dialog: AnimalSelectDialogView shown\nat 14 snapshot {out}/level.png\n" +
               tap(14.5, kFighterRow) + tap(15.5, "Fight") + "at 16 await page: CombatViewController\n" +
               "at 18 snapshot {out}/combat.png\nat 19 quit\n";
    j.logLines = {"page: RegionMapViewController", "dialog: AnimalSelectDialogView shown", "page: CombatViewController"};
    j.events = {{",startArenaCooldown,960,360,3060,", 1}};
    j.pixels = {{"map.png", kLevel1Badge, kCurrentBadge, false, "the current level's badge"},
                {"map.png", kLevel2, kLockedBadge, false, "level 2's locked badge"},
                {"map.png", kLevel3, kLockedBadge, false, "level 3's locked badge"},
                {"map.png", mapPoint(2, -2.5f), kMeadow, false, "the region's background"},
                {"level.png", kLevelDialogAt, kLevelDialog, false, "the level dialog"},
                {"combat.png", kAttackButton, kAttackButtonColour, false, "the element's attack button"},
                {"combat.png", kPlayerFighter, kFighter, false, "the player's creature"},
                {"combat.png", kEnemyFighter, kFighter, false, "the enemy"},
                {"combat.png", kPlayerFighter + kFighterShadowBelow, kFighterShadow, false, "the player's creature's shadow"},
                {"combat.png", kEnemyFighter + kFighterShadowBelow, kFighterShadow, false, "the enemy's shadow"},
                {"combat.png", {kWidth / 2.0f, kHeight / 2.0f}, kRegionGround, false, "the region's battle ground between them"},
                {"combat.png", {kWidth / 2.0f, kHeight / 2.0f + 60}, kRegionGround, false, "the battle ground below them, above the controls"}};
    play(j, "campaign");
    expectNumberOnBadge(fs::path(temp_ / "campaign") / "map.png", kLevel1, kCurrentBadge, "level 1's number on its badge");
    // The battle layer's frame is kept beside the build for a look.
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "campaign") / "combat.png", LUMORA_BINARY_DIR "/combat-battle-layer.png", fs::copy_options::overwrite_existing,
                  ignored);
}

}  // namespace journeys

namespace journeys {

// The adventure camp (the sample world's Expedition Camp at (960, 480) with two recipes, a
// patrol for any Meadow creature and a hunt for an Ember Whelp, which the player does not
// own; Pip and Wren, Meadow Sprites, at home, and three more in the storage cave). A tap on
// the camp selects it and its menu's adventure item, alone on the right, opens the adventure
// page. The item's title label comes before its button of the same title.
const std::string kAdventureItem = "Adventure";
// The adventure page: the list of the camp's two recipes from y 40, a row 96 high; a row's
// creature part is its first requirement, its choose button (44 x 14) in it, where a tap by
// its name lands in its middle, as the client logs.
constexpr float kAdventureListBottom = 40 + 96 * 2;
// The choice panel (320 x 320) slid to the page's right edge from its top: its list from
// (10, 38), 272 wide, rows 60 high, the creatures that may go first, the stored ones after;
// a point of the panel right of the list.
const glm::vec2 kChoicePanelBesideList{kWidth - 320 + 300, 38 + 30};
// The page's background (0.25, 0.35, 0.3) and the panel's (0.55, 0.75, 0.85); the choose button
// (24 x 14) on the green answer face, under its title's foot in the middle.
const Color kAdventurePage(64, 89, 77, 255), kChoicePanel(140, 191, 217, 255);
const glm::vec2 kChooseSize{24, 14}, kChooseBelowTitle{0, 3.5f};
// The banner of the chosen creature's name (0.3, 0.45, 0.7), left of the button.
const Color kNameBanner(77, 115, 179, 255);

// The camp's page lists the patrol; its choose button opens the panel of the creatures that
// may go, the first, Pip (creature 1), is chosen and the patrol's start sends it: one
// "startcitizencraft" and the game screen again.
TEST_F(Journeys, TheAdventureCampsPageSendsTheChosenCreatureOnItsAdventure) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Expedition Camp") + "at 9 await context menu: adventure-menu\n" + tap(10, kAdventureItem) +
               "at 11 await page: AdventureViewController\nat 13 snapshot {out}/page.png\n" + tap(13.5, "Choose") +
               "at 15 snapshot {out}/panel.png\n" + tap(15.5, kCreatureRow) + tap(16.5, "Select") +
               "at 18 snapshot {out}/chosen.png\n" + tap(18.5, "Start") +
               "at 19 await page: GameViewController\nat 22 quit\n";
    j.logLines = {"context menu: adventure-menu", "page: AdventureViewController", "page: GameViewController"};
    j.events = {{",startcitizencraft,960,480,3083,401,1,", 1}};
    j.pixels = {{"page.png", {kWidth / 2.0f, kAdventureListBottom + 48}, kAdventurePage, false, "the adventure page below the list"},
                {"panel.png", kChoicePanelBesideList, kChoicePanel, false, "the choice panel beside its list"}};
    const std::string log = play(j, "adventure");
    // The patrol's choose button where the tap by its name landed, and the chosen creature's
    // name banner left of it.
    const glm::vec2 choose = tappedAt(log, "Choose");
    EXPECT_GE(choose.x, 0) << "the tap on the choose button in the log";
    const struct {
        const char* frame;
        glm::vec2 at;
        Color colour;
        const char* why;
    } checks[] = {{"page.png", choose + kChooseBelowTitle,
                   facePixel("dialog_button_accept.png", kChooseSize, kChooseSize / 2.0f + kChooseBelowTitle), "the patrol's choose button"},
                  {"chosen.png", choose + glm::vec2{-37, -6}, kNameBanner, "the chosen creature's name banner"}};
    for (const auto& check : checks) {
        PngPicture frame;
        if (!readPng((fs::path(temp_ / "adventure") / check.frame).string(), frame)) {
            ADD_FAILURE() << "no frame " << check.frame;
            continue;
        }
        const Color seen = pixelAt(frame, check.at * static_cast<float>(kScale));
        EXPECT_LE(channelOff(seen, check.colour), 8) << check.why << ": " << describe(seen) << " for " << describe(check.colour);
    }
}

// The hunt asks for an Ember Whelp, which the player lacks: its choose button shows the
// failure dialog whose button leads to the creature on the market.
TEST_F(Journeys, AnAdventureForACreatureThePlayerLacksLeadsToItOnTheMarket) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Expedition Camp") + "at 9 await context menu: adventure-menu\n" + tap(10, kAdventureItem) +
               "at 11 await page: AdventureViewController\n" + tap(13, "Choose#2") +
               "at 13.5 await dialog: MessageFailureDialogView shown\nat 15 snapshot {out}/missing.png\n" + tap(15.5, "To the market") +
               "at 16 await page: ShopViewController\nat 18 quit\n";
    j.logLines = {"page: AdventureViewController", "dialog: MessageFailureDialogView shown", "page: ShopViewController"};
    j.pixels = {{"missing.png", kFailurePanel, kDialogPanel, false, "the failure dialog"}};
    play(j, "missing");
}

}  // namespace journeys

namespace journeys {

// With no energy left (additions/campaignNoEnergy.json) the level dialog's start offers the
// refill instead of the fight: nothing reaches the server.
TEST_F(Journeys, ACampaignFightWithoutEnergyOffersTheRefill) {
    startServer({"additions/campaignNoEnergy.json"});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel1) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kFighterRow) + tap(15.5, "Fight") +
               "at 16 await dialog: InsufficientEnergyRefillDialogView shown\nat 18 snapshot {out}/refill.png\nat 19 quit\n";
    j.logLines = {"page: RegionMapViewController", "dialog: AnimalSelectDialogView shown", "dialog: InsufficientEnergyRefillDialogView shown"};
    j.events = {{",startArenaCooldown,", 0}};
    // The refill dialog (0.3, 0.3, 0.55) over the level dialog, right of its refill button.
    j.pixels = {{"refill.png", combatDialogAt(450, 200), Color(77, 77, 140, 255), false, "the refill dialog"}};
    play(j, "refill");
}

}  // namespace journeys

namespace journeys {

// The campaign's first level (a tutorial fight: the element's attack first, then only the
// free ultimate) won: each attack reaches the server once, the win dialog comes up over the
// region map, and once closed the map marks the first level complete and the second current.
TEST_F(Journeys, ACampaignFightWonMovesTheRegionMapToTheNextLevel) {
    startServer({});
    const Color kCompleteBadge(61, 201, 219, 255);
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel1) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kFighterRow) + tap(15.5, "Fight") +
               "at 16 await page: CombatViewController\n";
    j.script += attacks(18, kFirstLevelAttacks) + "at 36 await dialog: BattleResultWinDialogView shown\nat 38 snapshot {out}/win.png\n" +
                tap(38.5, "X") + "at 39 await dialog: BattleResultWinDialogView closed\nat 41 snapshot {out}/map.png\nat 41.5 quit\n";
    j.logLines = {"page: CombatViewController", "dialog: BattleResultWinDialogView shown", "page: RegionMapViewController",
                  "dialog: BattleResultWinDialogView closed"};
    j.events = {{",startArenaCooldown,960,360,3060,", 1}, {",attackcitizen,960,360,3060,1,1,", 3}};
    j.pixels = {{"win.png", kWinPanel, kWinPanelColour, false, "the win dialog"},
                {"win.png", kWinTitleStem, kTitleInk, false, "the win dialog's title, uncovered by the prizes"},
                {"win.png", kFirstPrizeTile, kPrizeTile, false, "the level's prize, its tile whole"},
                {"map.png", kLevel1Badge, kCompleteBadge, false, "the first level's complete badge"},
                {"map.png", kLevel2 - glm::vec2{0.6f * kMapPointsAUnit, 0}, kCurrentBadge, false, "the second level's current badge"},
                {"map.png", kLevel3, kLockedBadge, false, "level 3 still locked"}};
    play(j, "campaign-win");
    expectNumberOnBadge(fs::path(temp_ / "campaign-win") / "map.png", kLevel2, kCurrentBadge, "level 2's number on its badge, now current");
    // The last attack carries the level's reward.
    const std::vector<std::string> events = server_->receivedChangeEvents();
    EXPECT_EQ(countContaining(events, ",1,2201:2,"), 1u) << ::testing::PrintToString(events);
    // The sample fight script's damages (no modifiers on level 1): 20 plus the attack roll's
    // last digit for the element, 40 plus it for the ultimate, and 10 plus the critical roll
    // modulo 5 back.
    for (const std::string& event : events) {
        const size_t at = event.find(",attackcitizen,960,360,3060,1,1,");
        if (at == std::string::npos) continue;
        int damage = 0, enemyDamage = 0;
        long long type = 0;
        ASSERT_EQ(std::sscanf(event.c_str() + at, ",attackcitizen,960,360,3060,1,1,%d,%d,%lld,", &damage, &enemyDamage, &type), 3) << event;
        const int base = type == 1000 ? 40 : 20;
        EXPECT_TRUE(damage >= base && damage <= base + 9) << event;
        EXPECT_TRUE(enemyDamage >= 10 && enemyDamage <= 14) << event;
    }
}

}  // namespace journeys

namespace journeys {

// The campaign's first two levels won, the energy they spent refilled for gems at the third's
// start: the player is still at level 3 after the refill, so its fight opens as the boss's,
// introduced by its tutorial, and the combat page reads "Level 3".
TEST_F(Journeys, AnEnergyRefillAfterTwoCampaignWinsKeepsThePlayersLevel) {
    startServer({});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel1) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kFighterRow) + tap(15.5, "Fight") +
               "at 16 await page: CombatViewController\n" + attacks(18, kFirstLevelAttacks) +
               "at 36 await dialog: BattleResultWinDialogView shown\n" + tap(38.5, "X") +
               "at 39 await dialog: BattleResultWinDialogView closed\n" + at(42, "tap", kLevel2) +
               "at 43 await dialog: AnimalSelectDialogView shown\n" + tap(44.5, kFighterRow) + tap(45.5, "Fight") +
               "at 46 await page: CombatViewController\n" + attacks(48, {"Ultimate"}) +
               "at 60 await dialog: BattleResultWinDialogView shown\n" + tap(62.5, "X") +
               "at 63 await dialog: BattleResultWinDialogView closed\n" + at(66, "tap", kLevel3) +
               "at 67 await dialog: AnimalSelectDialogView shown\n" + tap(68.5, kFighterRow) + tap(69.5, "Fight") +
               "at 70 await dialog: InsufficientEnergyRefillDialogView shown\n" + tap(71.5, "refillButton") +
               "at 72 await dialog: InsufficientEnergyRefillDialogView closed\n" + tap(73.5, "Fight") +
               "at 74 await dialog: BossCombatTutorialDialog shown\n" + tap(76.5, "X") +
               "at 77 await dialog: BossCombatTutorialDialog closed\n" + awaitView(78, "Level 3") + "at 79 quit\n";
    j.logLines = {"dialog: InsufficientEnergyRefillDialogView closed", "dialog: BossCombatTutorialDialog shown"};
    j.events = {{",startArenaCooldown,960,360,3060,", 3}};
    play(j, "campaign-refill");
}

}  // namespace journeys

namespace journeys {

// The first campaign level lost at the enemy's first answer (additions/arenaLoss.json's
// fight script): the game's lose dialog over the region map; fighting again reopens the
// current level's dialog there.
TEST_F(Journeys, ACampaignFightLostOffersTheSameLevelAgainFromTheRegionMap) {
    startServer({"additions/arenaLoss.json"});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel1) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kFighterRow) + tap(15.5, "Fight") +
               "at 16 await page: CombatViewController\n" + tap(18, "Meadow") +
               "at 19 await dialog: BattleResultLoseDialogView shown\nat 19.5 await page: RegionMapViewController\n"
               "at 21 snapshot {out}/lose.png\n" +
               tap(21.5, "Again") + "at 22 await dialog: AnimalSelectDialogView shown\nat 24 snapshot {out}/again.png\nat 25 quit\n";
    j.logLines = {"page: CombatViewController", "dialog: BattleResultLoseDialogView shown", "dialog: BattleResultLoseDialogView closed"};
    // The fight script's 5 and 500 with the element's attack, the last.
    j.events = {{",startArenaCooldown,960,360,3060,", 1}, {",attackcitizen,960,360,3060,1,1,5,500,1,1,", 1}};
    j.pixels = {{"lose.png", kWinPanel, kLosePanelColour, false, "the lose dialog"},
                {"lose.png", kLoseTitleStem, kTitleInk, false, "the lose dialog's title, uncovered"},
                {"again.png", kLevelDialogAt, kLevelDialog, false, "the level dialog again"}};
    play(j, "campaign-lost");
}

// The region's mini boss as the current level (additions/campaignBoss.json):
// the boss's introduction comes up over the fight; closed, the fight is lost at the first
// answer (additions/arenaLoss.json) and the lose dialog shows the boss's part; its hospital
// button's message says that Pip needs no healing: the world's hospital heals tired
// creatures, and the game's creatures wait out a lost fight instead.
TEST_F(Journeys, AMiniBossFightIntroducesTheBossAndALossShowsItsRemainingHealth) {
    startServer({"additions/campaignBoss.json", "additions/arenaLoss.json"});
    const Color kBossIntro(153, 115, 179, 255), kBossLoss(102, 51, 102, 255), kBossRingGreen(60, 180, 70, 255);
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel3) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kFighterRow) + tap(15.5, "Fight") +
               "at 16 await dialog: BossCombatTutorialDialog shown\nat 18 snapshot {out}/boss.png\n" + tap(18.5, "X") +
               "at 19 await dialog: BossCombatTutorialDialog closed\n" + tap(20, "Meadow") +
               "at 21 await dialog: BattleResultLoseDialogView shown\nat 21.5 await page: RegionMapViewController\n"
               "at 23 snapshot {out}/lose.png\n" +
               tap(23.5, "Hospital") + "at 24 await dialog: MessageFailureDialogView shown\nat 26 snapshot {out}/hospital.png\nat 27 quit\n";
    j.logLines = {"page: CombatViewController", "dialog: BossCombatTutorialDialog shown", "dialog: BattleResultLoseDialogView shown",
                  "dialog: MessageFailureDialogView shown"};
    j.events = {{",startArenaCooldown,960,360,3060,", 1}, {",attackcitizen,960,360,3060,", 1}};
    j.pixels = {{"boss.png", combatDialogAt(28, 296), kBossIntro, false, "the boss's introduction"},
                {"lose.png", combatDialogAt(230, 190), kBossLoss, false, "the lose dialog's boss part"},
                {"lose.png", kLoseTitleStem, kTitleInk, false, "the lose dialog's title, uncovered by the boss part"},
                // The boss's ring (scripts/make-combat-art), green while most of its health is
                // left, round a hollow middle, in the boss part's 80-point square from (135, 85)
                // of the dialog; in the middle the boss's picture, the served meadow_sprite.png,
                // whose middle is the fairy's orange.
                {"lose.png", combatDialogAt(175 + 33, 125), kBossRingGreen, false, "the boss's health ring"},
                {"lose.png", combatDialogAt(175, 125), Color(255, 72, 0, 255), false, "the boss's picture in the ring's hollow middle"},
                {"hospital.png", kFailurePanel, kDialogPanel, false, "the hospital message"}};
    play(j, "boss");
}

}  // namespace journeys
