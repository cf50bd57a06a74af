#include "tests/apps/client/Gallery.h"

namespace journeys {

// From the board's objects.
GalleryPart boardGallery() {
    GalleryPart part;
    part.name = "board";
    part.stops = {
        // A building's menu with its name plate, and the main menu's button above its items.
        {{"cell Nest"}, "context menu: building-menu", "", ""},
        {{"Menu"}, "page: MainMenuController", "closeButton in MainMenuController", kBoard},
        {{"cell Garden Plot"}, "dialog: CreatureQuestCompleteDialogView shown", "Collect", "dialog: CreatureQuestCompleteDialogView closed"},
        {{"cell Workshop"}, "page: CraftViewController", "X in CraftViewController", kBoard},
        {{"cell Love Grotto", "Breed"}, "page: CreatureBreedingViewController", "closeButton in CreatureBreedingViewController", kBoard},
        {{"cell Hospital", "Heal"}, "page: CreatureHospitalViewController", "X in CreatureHospitalViewController", kBoard},
        {{"cell Trading Post", "Trade"}, "page: CreatureSelectViewController", "closeButton in CreatureSelectViewController", kBoard},
        {{"cell Evolution Cave", "Evolve"}, "page: CreatureSelectViewController", "closeButton in CreatureSelectViewController", kBoard},
        {{"cell Battle Grounds"}, "page: RegionMapViewController", "Close", kBoard},
        {{"cell Tournament Arena"}, "page: CreatureBattlePlanViewController", "X in CreatureBattlePlanViewController", kBoard},
        {{"cell Mine"}, "page: MiningSetupViewController", "closeButton in MiningSetupViewController", kBoard},
        {{"cell Expedition Camp", "Adventure"}, "page: AdventureViewController", "X in AdventureViewController", kBoard},
        {{"cell Festival Stage"}, "dialog: StageEventStartDialogView shown", "Later", "dialog: StageEventStartDialogView closed"},
        // A habitat's menu: its information, then its creature's page.
        {{"cell Meadow Habitat#2", "Info"}, "dialog: MessageInfo3DialogView shown", "OK", "dialog: MessageInfo3DialogView closed"},
        {{"cell Meadow Habitat#2", "Wren"}, "page: CitizenDetailsViewController", "", ""},
        {{"Rename"}, "dialog: ChangeCitizenNameDialogView shown", "closeButton in ChangeCitizenNameDialogView",
         "dialog: ChangeCitizenNameDialogView closed"},
        {{"backButton"}, kBoard, "", ""},
    };
    return part;
}

}  // namespace journeys
