// Scripted players at the creature dialogs and the hospital: the real client (lumora_client
// --play) against the local game server. A tap on the nest with a ripe egg hatches it into
// the den, a creature goes on a trade from the trading post's picker, a tap on the post with
// a finished trade collects it and offers the next, a creature bought from an offer goes into
// the free nest, and the hospital's menu item opens its page.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// A tap on a ready building collects it at once: its menu comes up and its dialog over it.
// additions/hatch.json: the nest at (360, 960) holding a ripe egg, the Meadow den at (480, 480).
const std::string kNest = "cell Nest", kDen = "cell Meadow Den";
// The sample world's trading post at (720, 840) (additions/creatureSelect.json adds a creature
// to trade) and its hospital at (720, 720).
const std::string kPost = "cell Trading Post", kHospital = "cell Hospital";
// A point of a dialog's interface file (480 x 320 unless named): the overlays centre the
// dialog on the screen, a 480 x 320 one from (44, 0).
glm::vec2 inDialog(float x, float y, glm::vec2 file = {480, 320}) { return (glm::vec2(kWidth, kHeight) - file) / 2.0f + glm::vec2(x, y); }
// A point near the corner of the hatch dialog's place button (180, 235), of the trade dialogs'
// main button (170, 240) and of the collected item's place button (30, 240) shows its green.
const glm::vec2 kHatchPlaceEdge = inDialog(186, 241), kTradeButtonEdge = inDialog(176, 246), kCollectedPlaceEdge = inDialog(36, 246);
// The hospital page (its 568 x 320 file): a point of its empty note (24, 138, 310 x 80; (0.85,
// 0.8, 0.65)) left of the note's text, and of its background (0.25, 0.35, 0.4) below the heal
// price.
const glm::vec2 kEmptyNote{40, 150}, kHospitalBack{450, 250};
const Color kNoteColour(217, 204, 166, 255), kHospitalColour(64, 89, 102, 255);
}  // namespace

// A tap on the nest with the ripe egg opens the hatch dialog; its place button leaves the
// creature to be put down, and a tap on the den hatches it there: the server hears the move once.
TEST_F(Journeys, ATapOnTheReadyNestHatchesTheEggIntoTheDen) {
    startServer({"additions/hatch.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kNest) + "at 7 await context menu: building-menu (ready\n" +
               "at 9 await dialog: CollectDialogView shown\nat 10 snapshot {out}/hatch.png\n" + tap(10.5, "Place") +
               "at 11 await context menu: cancel-menu\n" + tap(12, kDen) +
               "at 13 await context menu: habitat-menu\nat 14 snapshot {out}/placed.png\nat 14.5 quit\n";
    j.logLines = {"context menu: building-menu (ready", "dialog: CollectDialogView shown", "context menu: cancel-menu",
                  "dialog: CollectDialogView closed", "context menu: habitat-menu"};
    // The hatched creature takes the id after the storage cave's (10 to 12).
    j.events = {{",mcfctcce,360,960,3006,7001,", 1}, {",360,960,3006,7001,13,480,480,2091,", 1}};
    j.pixels = {{"hatch.png", kHatchPlaceEdge, kBuyButtonGreen, false, "the hatch dialog's place button"},
                {"placed.png", kHatchPlaceEdge, kBuyButtonGreen, true, "the dialog gone"}};
    play(j, "hatch");
}

// The same egg put down and then the placement's cancel item taken: nothing moves, and a tap
// on the nest offers its ready egg again.
TEST_F(Journeys, ThePlacementsCancelItemLeavesTheEggInTheNest) {
    startServer({"additions/hatch.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kNest) + "at 7 await context menu: building-menu (ready\n" +
               "at 9 await dialog: CollectDialogView shown\n" + tap(10.5, "Place") + "at 11 await context menu: cancel-menu\n" +
               tap(12.5, "Cancel") + "at 13 await context menu: main-menu\n" + tap(14, kNest) +
               "at 15 await context menu: building-menu (ready\nat 15.5 quit\n";
    j.logLines = {"context menu: cancel-menu", "context menu: main-menu", "context menu: building-menu (ready"};
    j.events = {{",mcfctcce,", 0}};
    play(j, "hatch-cancel");
}

// The trading post's trade item opens the picker; the picked creature's trade button asks
// for confirmation, whose button sends it away: the server hears the trade once.
TEST_F(Journeys, ThePostsTradeItemLeadsThroughThePickerToTheConfirmationThatTrades) {
    startServer({"additions/creatureSelect.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kPost) + "at 7 await context menu: trade-menu (\n" +
               tap(8, "Trade") + "at 9 await page: CreatureSelectViewController\n" + tap(10, "backgroundImageView") +
               tap(11, "Trade") + "at 12 await dialog: CreatureConfirmTradeDialogView shown\nat 13 snapshot {out}/confirm.png\n" +
               tap(13.5, "Trade in CreatureConfirmTradeDialogView") +
               "at 14 await dialog: CreatureConfirmTradeDialogView closed\nat 15 snapshot {out}/traded.png\nat 15.5 quit\n";
    j.logLines = {"context menu: trade-menu (", "page: CreatureSelectViewController", "dialog: CreatureConfirmTradeDialogView shown",
                  "dialog: CreatureConfirmTradeDialogView closed"};
    j.events = {{",starttrade,", 1}};
    j.pixels = {{"confirm.png", kTradeButtonEdge, kBuyButtonGreen, false, "the confirmation's trade button"},
                {"traded.png", kTradeButtonEdge, kBuyButtonGreen, true, "the confirmation gone"}};
    play(j, "trade");
}

// A tap on the post with a finished trade collects it and shows what it brought; its new-trade
// button opens the picker for the same post. The server hears the harvest once.
TEST_F(Journeys, ACollectedTradeShowsWhatItBroughtAndOffersTheNext) {
    startServer({"additions/creatureSelect.json", "additions/tradeCollect.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kPost) + "at 7 await context menu: trade-menu (\n" +
               "at 9 await dialog: SuccessTradeDialogView shown\nat 10 snapshot {out}/success.png\n" +
               tap(10.5, "New trade") + "at 11 await page: CreatureSelectViewController\nat 12 snapshot {out}/next.png\nat 12.5 quit\n";
    j.logLines = {"dialog: SuccessTradeDialogView shown", "dialog: SuccessTradeDialogView closed", "page: CreatureSelectViewController"};
    j.events = {{",harvesttrade,", 1}};
    j.pixels = {{"success.png", kTradeButtonEdge, kBuyButtonGreen, false, "the new-trade button"}};
    play(j, "trade-collected");
}

// A creature bought from an offer is stored and shown in the collected-item dialog; its place
// button puts it into the only free nest: the server hears the egg leave the storage once.
TEST_F(Journeys, ACreatureBoughtIntoStorageIsShownAndPlacedIntoTheFreeNest) {
    startServer({"additions/creatureOffer.json"});
    Journey j;
    j.script = "at 5 await dialog: DynamicItemDialogView shown\n" + tap(6.5, "Buy") +
               "at 7 await dialog: CollectDragonDialogView shown\nat 8 snapshot {out}/collected.png\n" + tap(8.5, "Place") +
               "at 9 await dialog: CollectDragonDialogView closed\nat 10 quit\n";
    j.logLines = {"dialog: DynamicItemDialogView shown", "dialog: CollectDragonDialogView shown", "dialog: CollectDragonDialogView closed"};
    j.events = {{",unstoreSecondary,360,960,3006,", 1}};
    j.pixels = {{"collected.png", kCollectedPlaceEdge, kBuyButtonGreen, false, "the collected item's place button"}};
    play(j, "bought-creature");
}

// The hospital's heal item opens its page; the game's creatures never tire, so it says no
// creature needs healing. Its close button leads back to the board.
TEST_F(Journeys, TheHospitalsHealItemOpensItsPage) {
    startServer({});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHospital) + "at 7 await context menu: building-menu (heal\n" +
               tap(8, "Heal") + "at 9 await page: CreatureHospitalViewController\nat 10 snapshot {out}/hospital.png\n" +
               tap(10.5, "X") + "at 11 await page: GameViewController\nat 12 snapshot {out}/back.png\nat 12.5 quit\n";
    j.logLines = {"context menu: building-menu (heal", "page: CreatureHospitalViewController", "page: GameViewController"};
    // Its close (44 x 44 from (518, 6)) shows the close picture: the white cross at its
    // middle, the red disc between the cross's arms.
    const Color cross = bundlePicturePixel("close_button.png", {0, 0}), disc = bundlePicturePixel("close_button.png", {-14, 0});
    EXPECT_GT(channelOff(cross, disc), 100) << "the close picture's cross stands out from its disc";
    j.pixels = {{"hospital.png", kEmptyNote, kNoteColour, false, "the empty note"},
                {"hospital.png", {540, 28}, cross, false, "the close's cross"},
                {"hospital.png", {526, 28}, disc, false, "the close's disc beside its cross"},
                {"hospital.png", kHospitalBack, kHospitalColour, false, "the page"},
                {"back.png", kHospitalBack, kHospitalColour, true, "the board again"}};
    play(j, "hospital");
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "hospital") / "hospital.png", LUMORA_BINARY_DIR "/hospital.png", fs::copy_options::overwrite_existing, ignored);
}

}  // namespace journeys
