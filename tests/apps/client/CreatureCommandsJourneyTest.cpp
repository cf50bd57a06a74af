// Scripted players of the board's creature commands: a habitat's information and a habitat
// picked up to be moved from its context menu, a creature refused by a full storage cave, a
// ready egg collected from its breeding cave into the free nest, running clocks finished at
// once or through the speed-up dialog, and an empty plot upgraded from its menu after the
// price question.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The habitat with the two creatures (the second Meadow Habitat, at (480, 0)), and a point of
// the modify overlay's panel (0.55, 0.3, 0.6) over it: the overlay (236 x 84) stands centred
// with its bottom edge on the cell's point, but while the tool caption (down to 68) shows, it
// stands below the caption, 60 points lower; the point is below its rotate button, left of the
// info box that comes in from the right edge in front of it.
const std::string kHabitat = "cell Meadow Habitat#2";
const glm::vec2 kModifyPanelPoint = kCamera.pixel(glm::vec3(4, 0, 0)) + glm::vec2(-100, 60 - 14);
const Color kModifyPanel(140, 77, 153, 255);
// A point of a dialog's interface file (480 x 320 unless named): the overlays centre the
// dialog on the screen, a 480 x 320 one from (44, 0).
glm::vec2 inDialog(float x, float y, glm::vec2 file = {480, 320}) { return (glm::vec2(kWidth, kHeight) - file) / 2.0f + glm::vec2(x, y); }
}  // namespace

// The habitat's info item shows its information with the population and income sections.
TEST_F(Journeys, AHabitatsInfoItemShowsItsCapacities) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               tap(7.5, "Info") + "at 8 await dialog: MessageInfo3DialogView shown\nat 9.5 snapshot {out}/info.png\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "context menu: habitat-menu", "dialog: MessageInfo3DialogView shown"};
    // Its panel (340 x 240) right of its button, below its texts.
    j.pixels = {{"info.png", inDialog(260, 215, {340, 240}), kDialogPanel, false, "the information dialog"}};
    j.events = {{",m,", 0}};
    play(j, "habitat-info");
}

// The habitat's move item puts the game screen in move mode with the edit menu up.
TEST_F(Journeys, AHabitatsMoveItemPicksItUp) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               tap(7.5, "Move") + "at 8 await context menu: edit-menu\nat 9.5 snapshot {out}/moving.png\nat 10 quit\n";
    j.logLines = {"context menu: habitat-menu", "context menu: edit-menu (cancel, done)"};
    j.pixels = {{"moving.png", kModifyPanelPoint, kModifyPanel, false, "the modify overlay over the habitat"}};
    play(j, "habitat-move");
}

// A tap on the breeding cave whose egg is ready moves the egg into the only free nest, which
// is then selected with its hatch item; the server hears the move once.
TEST_F(Journeys, AFinishedEggGoesIntoTheOnlyFreeNest) {
    startServer({"additions/breedingCave.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Love Grotto") + "at 6.5 await context menu: building-menu (ready\n" +
               "at 8 snapshot {out}/nest.png\nat 8.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: building-menu (ready, info, move)"};
    j.events = {{",mcfctcce,720,240,3020,7001,0,360,960,3006,", 1}, {",720,240,3020,", 1}};
    play(j, "finished-egg");
}

}  // namespace journeys

namespace journeys {

// The forge still being built: a tap offers to finish it now for 5 gems, and Finish now does
// it, telling the server once with the price.
TEST_F(Journeys, ABuildingBeingBuiltIsFinishedAtOnceForItsGems) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Forge") + "at 6.5 await dialog: FertilizeBuildingDialogView shown\n" +
               "at 7.5 snapshot {out}/offer.png\n" + tap(8, "Finish now") +
               "at 8.5 await dialog: FertilizeBuildingDialogView closed\nat 10 snapshot {out}/built.png\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: FertilizeBuildingDialogView shown", "dialog: FertilizeBuildingDialogView closed"};
    j.events = {{",fb,240,600,3003,5,", 1}};
    // The offer's panel (320 x 200) right of its close button.
    const glm::vec2 offerPanel = inDialog(260, 170, {320, 200});
    j.pixels = {{"offer.png", offerPanel, kDialogPanel, false, "the finish-now offer"},
                {"built.png", offerPanel, kDialogPanel, true, "the offer closed"}};
    play(j, "finish-build");
}

// A forge years from done (2,333 days, 9 hours and 37 minutes left): its bar, shown as a tap
// selects it, reads the days, hours and minutes, not hours wrapped at a hundred.
TEST_F(Journeys, ABuildingYearsFromDoneReadsItsDaysOnItsBar) {
    startServer({"additions/longForge.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Forge") + "at 6.5 await board: Forge's bar reads \n" +
               "at 7 await dialog: FertilizeBuildingDialogView shown\nat 8 quit\n";
    j.logLines = {"page: GameViewController", "board: Forge's bar reads 2333d 9h 37m", "dialog: FertilizeBuildingDialogView shown"};
    play(j, "years-left");
}

}  // namespace journeys

namespace journeys {

// A crop still growing (its sunberry ripens only in 2033): the game's one-tap purchase shows
// its menu's Finish item with the price, which finishes it at once, telling the server once
// with the price; its progress bar goes.
TEST_F(Journeys, AGrowingCropsFinishItemFinishesItForItsGems) {
    startServer({"additions/growingCrop.json"});
    // A point of the left edge of its progress bar's frame, which the other plots' bars, drawn
    // over its right part, leave uncovered.
    const glm::vec2 progressBar{199, 177};
    const Color barFrame(220, 170, 50, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Garden Plot#3") + "at 6.5 await context menu: farm-contract-menu\n" +
               "at 7.5 snapshot {out}/menu.png\n" + tap(8, "Finish") + "at 10 snapshot {out}/done.png\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: farm-contract-menu"};
    j.events = {{",fccc,480,600,3002,3,", 1}};
    j.pixels = {{"menu.png", progressBar, barFrame, false, "the frame of the growing crop's progress bar"},
                {"done.png", progressBar, barFrame, true, "the bar gone once finished"}};
    play(j, "crop-finish");
}

}  // namespace journeys

namespace journeys {

// With one-tap purchase off (additions/oneTapOff.json) a running clock's menu offers its
// speed-up item, which opens the speed-up dialog; its Finish now tells the server once.
TEST_F(Journeys, WithOneTapOffASpeedUpItemFinishesThroughTheSpeedUpDialog) {
    struct Case {
        const char* name;
        std::vector<std::string> additions;
        std::string cell;
        const char* menu;
        std::string finished;
    };
    const std::vector<Case> cases = {
        // The Love Grotto at (720, 240) with Pip and Wren inside and their egg due in 2033, 4 gems.
        {"breeding", {"additions/breedingUnderway.json", "additions/oneTapOff.json"}, "cell Love Grotto",
         "context menu: building-menu (speedUp", ",fccc,720,240,3020,4,"},
        // The trading post at (720, 840) with a trade due in 2033, 5 gems.
        {"trade", {"additions/creatureSelect.json", "additions/tradeUnderway.json", "additions/oneTapOff.json"},
         "cell Trading Post", "context menu: trade-menu (", ",fertilizetrade,720,840,3081,5,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startServer(c.additions);
        Journey j;
        j.script = "at 5 await page: GameViewController\n" + tap(6, c.cell) + "at 6.5 await " + c.menu + "\n" +
                   "at 7.5 snapshot {out}/menu.png\n" + tap(8, "Speed up") + "at 8.5 await dialog: FertilizeView shown\n" +
                   "at 9.5 snapshot {out}/offer.png\n" + tap(10, "Finish now") +
                   "at 10.5 await dialog: FertilizeView closed\nat 11.5 snapshot {out}/done.png\nat 12 quit\n";
        j.logLines = {"page: GameViewController", c.menu, "dialog: FertilizeView shown", "dialog: FertilizeView closed"};
        j.events = {{c.finished, 1}};
        // The dialog's panel (320 x 240) below its buttons.
        const glm::vec2 offerPanel = inDialog(160, 210, {320, 240});
        j.pixels = {{"offer.png", offerPanel, kDialogPanel, false, "the speed-up dialog"},
                    {"done.png", offerPanel, kDialogPanel, true, "the dialog closed"}};
        play(j, c.name);
    }
}

}  // namespace journeys

namespace journeys {

// A quest task that asks for a garden plot's upgrade (additions/questUpgrade.json, with the
// plot at (480, 600) empty): its Go button selects the empty plot, whose upgrade item asks
// the greenhouse's price; Yes upgrades it in place, telling the server once, and the
// greenhouse's menu offers no further upgrade.
TEST_F(Journeys, AnEmptyPlotsUpgradeItemAsksThePriceAndUpgradesItInPlace) {
    startServer({"additions/questUpgrade.json"});
    Journey j;
    j.script = "at 6 await dialog: QuestAlertDialogView shown\n" + tap(7, "Get started") + "at 8 await page: QuestPartViewController\n" +
               tap(9, "Go") + "at 9.5 await context menu: building-menu (upgrade, growFood\nat 11 snapshot {out}/menu.png\n" +
               tap(11.5, "Upgrade") + "at 12 await dialog: CreatureConfirmDialogView shown\nat 13 snapshot {out}/price.png\n" +
               tap(13.5, "Upgrade in CreatureConfirmDialogView") +
               "at 14 await context menu: building-menu (growFood\nat 15 snapshot {out}/upgraded.png\nat 15.5 quit\n";
    j.logLines = {"dialog: QuestAlertDialogView shown", "page: QuestPartViewController", "page: GameViewController",
                  "context menu: building-menu (upgrade, growFood", "dialog: CreatureConfirmDialogView shown",
                  "context menu: building-menu (growFood"};
    j.events = {{",u,480,600,3002,3005,", 1}};
    // The question's panel (320 x 240) above its prompt, the rim of its picture: the quest's
    // completion dialog, which comes up once the upgrade is done, is 10 points shorter and
    // centred too, so it never covers the question's top margin.
    const glm::vec2 questionPanel = inDialog(76, 3, {320, 240});
    j.pixels = {{"price.png", questionPanel, kDialogRim, false, "the price question's rim"},
                {"upgraded.png", questionPanel, kDialogRim, true, "the question answered"}};
    play(j, "upgrade");
}

}  // namespace journeys

namespace journeys {

// The breeding cave's egg is ready but the only nest still nurses a Dusk Sprite egg due in 2033
// (additions/nestNursing.json): the egg stays in the cave and the message says the nest's egg
// must hatch first; its View nest button brings the nest into view and, one-tap purchase off,
// opens its speed-up dialog, whose Finish now tells the server once with the price.
TEST_F(Journeys, WithTheOnlyNestNursingTheEggWaitsAndViewNestOffersToFinishTheNest) {
    startServer({"additions/nestNursing.json", "additions/oneTapOff.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Love Grotto") + "at 6.5 await dialog: MessageFailureDialogView shown\n" +
               "at 7.5 snapshot {out}/message.png\n" + tap(8, "View nest") + "at 8.5 await dialog: FertilizeView shown\n" +
               "at 9.5 snapshot {out}/offer.png\n" + tap(10, "Finish now") + "at 10.5 await dialog: FertilizeView closed\nat 11 quit\n";
    j.logLines = {"page: GameViewController", "dialog: MessageFailureDialogView shown", "dialog: MessageFailureDialogView closed",
                  "dialog: FertilizeView shown", "dialog: FertilizeView closed"};
    j.events = {{",fccc,360,960,3006,3,", 1}, {",mcfctcce,", 0}};
    // The message's panel (340 x 240) right of its button, below its texts, and the speed-up
    // dialog's (320 x 240) below its buttons.
    j.pixels = {{"message.png", inDialog(260, 215, {340, 240}), kDialogPanel, false, "the message"},
                {"offer.png", inDialog(160, 210, {320, 240}), kDialogPanel, false, "the nest's speed-up dialog"}};
    play(j, "nest-nursing");
}

// Pip, moved from his details page, is carried to the storage cave, which is full
// (additions/storageCaveFull.json: room for the three it holds): the message says so and Pip
// stays in hand, the cancel bar up, until the first habitat, which has room, takes him; the
// server hears only that move.
TEST_F(Journeys, ACreatureTheFullStorageCaveRefusesIsToldSoAndStaysInHandForAnotherPlace) {
    startServer({"additions/storageCaveFull.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" + tap(7, "Pip") +
               "at 7.5 await page: CitizenDetailsViewController\n" + tap(9, "Move") + "at 9.5 await context menu: cancel-menu\n" +
               tap(10, "cell Storage Cave") + "at 10.5 await dialog: MessageFailureDialogView shown\n" +
               "at 11 await view \"Your storage cave is full.\"\nat 11 snapshot {out}/full.png\n" + tap(11.5, "OK") +
               "at 12 await dialog: MessageFailureDialogView closed\n" + awaitView(12.5, "Cancel") + tap(13, "cell Meadow Habitat") +
               "at 13.5 await context menu: habitat-menu\nat 14 quit\n";
    j.logLines = {"context menu: cancel-menu (cancel)", "dialog: MessageFailureDialogView shown", "dialog: MessageFailureDialogView closed",
                  "context menu: main-menu", "context menu: habitat-menu"};
    j.events = {{",mcfctcce,480,0,2001,7001,1,0,0,2001,", 1}, {",mcfctcce,", 1}, {",sci,", 0}};
    j.pixels = {{"full.png", inDialog(260, 215, {340, 240}), kDialogPanel, false, "the message"}};
    play(j, "cave-full");
}

}  // namespace journeys
