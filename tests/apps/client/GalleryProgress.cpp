#include "tests/apps/client/Gallery.h"

namespace journeys {

// The player's own progress: the first level reached by playing.
GalleryPart progressGallery() {
    GalleryPart part;
    part.name = "progress";
    // Each garden plot planted with sunberries again (5 coins) from its production page.
    const std::vector<std::string> planted = {
        "cell Garden Plot",    "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "cell Garden Plot#2", "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "cell Garden Plot#3", "await page: ProductionViewController", "Sunberry", "await page: GameViewController",
        "wait 60"};
    // clang-format off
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
    };
    part.notYet = {
        // The campaign's third level, open once the second is won.
        "BossCombatTutorialDialog",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
