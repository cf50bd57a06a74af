#include "tests/apps/client/Gallery.h"

namespace journeys {

// The player's own progress: the first level reached by playing, the campaign's first boss.
GalleryPart progressGallery() {
    GalleryPart part;
    part.name = "progress";
    // clang-format off
    // Each garden plot planted with sunberries again (5 coins) from its production page.
    const std::vector<std::string> planted = {
        "cell Garden Plot",   "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "cell Garden Plot#2", "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "cell Garden Plot#3", "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "wait 60"};
    std::vector<std::string> toLevelTwo = {
        // The three ripe plots harvested, the first quest's prize collected: 20 points of the 50 of level 2.
        "cell Garden Plot", "await dialog: CreatureQuestCompleteDialogView shown", "Collect", "await dialog: CreatureQuestCompleteDialogView closed",
        "cell Garden Plot#2", "cell Garden Plot#3", "await header: experienceAnimation counted to 20"};
    // Planted, ripe a minute later and harvested, twice: five points a plot.
    for (int round = 0; round < 2; ++round) {
        toLevelTwo.insert(toLevelTwo.end(), planted.begin(), planted.end());
        // Each harvest's coins and experience fly to the header within 15 s, off the next plot.
        toLevelTwo.insert(toLevelTwo.end(), {"cell Garden Plot", "wait 15", "cell Garden Plot#2", "wait 15", "cell Garden Plot#3"});
    }
    part.stops = {
        {toLevelTwo, "dialog: CreatureLevelUpView shown", "OK", "dialog: CreatureLevelUpView closed"},
        // The campaign's first level won as its tutorial teaches, then the second at once by the
        // ultimate, which fells its Bramble Sprite before it answers.
        {{"cell Battle Grounds", "await page: RegionMapViewController", "map -3.25 1.25", "await dialog: AnimalSelectDialogView shown",
          "backgroundImageView#2", "Fight", "await view Meadow", "Meadow", "await view Ultimate", "Ultimate", "await view Ultimate", "Ultimate",
          "await dialog: BattleResultWinDialogView shown", "X", "await dialog: BattleResultWinDialogView closed",
          "map -1 0", "await dialog: AnimalSelectDialogView shown", "backgroundImageView#2", "Fight", "await view Ultimate", "Ultimate"},
         "dialog: BattleResultWinDialogView shown", "X", "dialog: BattleResultWinDialogView closed"},
        // The third, the region's boss: the energy the two fights spent refilled for gems, and the
        // boss introduced as its fight begins.
        {{"map 4 2", "await dialog: AnimalSelectDialogView shown", "backgroundImageView#2", "Fight",
          "await dialog: InsufficientEnergyRefillDialogView shown", "refillButton", "await dialog: InsufficientEnergyRefillDialogView closed",
          "Fight"},
         "dialog: BossCombatTutorialDialog shown", "X", "dialog: BossCombatTutorialDialog closed"},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
