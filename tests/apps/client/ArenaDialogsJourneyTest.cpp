// A scripted player at the arenas' dialogs, against the local game server with the sample
// world (Battle Grounds at (960, 360), Tournament Arena at (840, 600); Pip and Wren at home,
// the stored Reed heading a fight's picker, so Pip is its second row): a campaign fight the
// board refuses leaves the level dialog usable and the map closable, and a tournament
// round's Again, or the cooling arena's Finish, pays the cool-down and opens the battle plan.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

#include <algorithm>

namespace journeys {

namespace {
const std::string kPipsRow = "backgroundImageView#2";
// The refill dialog (0.3, 0.3, 0.55) over the level dialog, right of its refill button; the
// level dialog's own colour (0.3, 0.5, 0.45) below its list of creatures; both 480 x 320,
// centred from (44, 0).
const glm::vec2 kRefillDialogAt{44 + 450, 200}, kLevelDialogAt{44 + 28, 296};
const Color kRefillDialog(77, 77, 140, 255), kLevelDialog(77, 128, 115, 255);
// The battle plan's enemy panel (0.55, 0.35, 0.3), a point of its right margin.
const glm::vec2 kEnemyPanel{238, 160};
const Color kEnemyPanelColour(140, 89, 77, 255);

// A tournament round fought from the board with Pip and won: the win dialog is up at 45 s.
std::string tournamentWon() {
    return tap(8, "cell Tournament Arena") + "at 9 await page: CreatureBattlePlanViewController\n" + tap(10.5, kPipsRow) + tap(11.5, "Fight") +
           "at 12 await page: CombatViewController\n" + attacks(14, kTournamentAttacks) +
           "at 45 await dialog: CreatureCombatResultWinDialogView shown\n";
}
}  // namespace

// A battle priced above the player's energy (additions/campaignCostly.json: 25 of the
// player's 20): Fight is refused, and the refill dialog says what a battle costs. Closed,
// the level dialog's X closes it and the map's Close leads back to the board; nothing
// reached the server.
TEST_F(Journeys, ACampaignFightTheBoardRefusesSaysWhyAndLeavesTheMapClosable) {
    startServer({"additions/campaignCostly.json"});
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" + at(12.5, "tap", kLevel1) +
               "at 13 await dialog: AnimalSelectDialogView shown\n" + tap(14.5, kPipsRow) + tap(15.5, "Fight") +
               "at 16 await dialog: InsufficientEnergyRefillDialogView shown\n" + awaitView(17, "A battle costs 25 energy") +
               "at 18 snapshot {out}/refused.png\n" +
               tap(18.5, "X in InsufficientEnergyRefillDialogView") + "at 19 await dialog: InsufficientEnergyRefillDialogView closed\n" +
               "at 20 snapshot {out}/level.png\n" + tap(20.5, "X in AnimalSelectDialogView") +
               "at 21 await dialog: AnimalSelectDialogView closed\n" + tap(22, "Close") +
               "at 23 await page: GameViewController\nat 26 snapshot {out}/board.png\nat 26.5 quit\n";
    j.logLines = {"page: RegionMapViewController", "dialog: AnimalSelectDialogView shown", "dialog: InsufficientEnergyRefillDialogView shown",
                  "dialog: InsufficientEnergyRefillDialogView closed", "dialog: AnimalSelectDialogView closed", "page: GameViewController"};
    j.events = {{",startArenaCooldown,", 0}};
    j.pixels = {{"refused.png", kRefillDialogAt, kRefillDialog, false, "the refill dialog over the level dialog"},
                {"level.png", kLevelDialogAt, kLevelDialog, false, "the level dialog, open for another try"},
                {"board.png", kLevelDialogAt, kLevelDialog, true, "the board, the level dialog gone"}};
    play(j, "refused");
}

// A won tournament round, then Again on the win dialog: the arena's cool-down is finished at
// once for its price (additions/arenaCooldownPrice.json: 3 gems), one "fa" at the server,
// and the battle plan opens for the next round.
TEST_F(Journeys, AgainAfterATournamentWinFinishesTheCooldownAndOpensTheBattlePlan) {
    startServer({"additions/arenaCooldownPrice.json"});
    Journey j;
    j.script = tournamentWon() + tap(47, "Again") +
               "at 48 await dialog: CreatureCombatResultWinDialogView closed\nat 48.5 await page: CreatureBattlePlanViewController\n"
               "at 51 snapshot {out}/plan.png\nat 51.5 quit\n";
    j.logLines = {"page: CombatViewController", "dialog: CreatureCombatResultWinDialogView shown",
                  "dialog: CreatureCombatResultWinDialogView closed", "page: CreatureBattlePlanViewController"};
    j.events = {{",startArenaCooldown,840,600,3059,", 1}, {",fa,840,600,3059,3", 1}};
    j.pixels = {{"plan.png", kEnemyPanel, kEnemyPanelColour, false, "the battle plan's enemy panel"}};
    play(j, "again");
}

// The same win closed, the cooling arena's menu offers Finish: tapped, the cool-down is paid
// (3 gems, one "fa") and the battle plan opens for the next round at once.
TEST_F(Journeys, FinishOnACoolingTournamentArenaPaysTheCooldownAndOpensTheBattlePlan) {
    startServer({"additions/arenaCooldownPrice.json"});
    Journey j;
    j.script = tournamentWon() + tap(47, "X") +
               "at 48 await dialog: CreatureCombatResultWinDialogView closed\n" + tap(49.5, "cell Tournament Arena") +
               "at 50 await context menu: arena-menu (fertilizeArena\n" + tap(51, "Finish") +
               "at 52 await page: CreatureBattlePlanViewController\nat 54 snapshot {out}/plan.png\nat 54.5 quit\n";
    j.logLines = {"dialog: CreatureCombatResultWinDialogView closed", "context menu: arena-menu (fertilizeArena", "page: CreatureBattlePlanViewController"};
    j.events = {{",startArenaCooldown,840,600,3059,", 1}, {",fa,840,600,3059,3", 1}};
    j.pixels = {{"plan.png", kEnemyPanel, kEnemyPanelColour, false, "the battle plan's enemy panel"}};
    play(j, "finish");
}

}  // namespace journeys
