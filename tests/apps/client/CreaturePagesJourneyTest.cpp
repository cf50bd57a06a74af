// Scripted players on the creature pages: breeding from the breeding cave's breed item
// (the sample world's empty cave at (720, 240), Pip and Wren at home in the habitat at
// (480, 0), Moss, Fern and Reed in the storage cave), and a creature's details page from its
// habitat's menu
// (additions/creatureDetails.json: creature 1, named "Em", and Wren in that habitat, Meadow
// Sprites of the Meadow type).

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
const std::string kBreedingCave = "cell Love Grotto", kHabitat = "cell Meadow Habitat#2";

// The breeding page (its 568 x 320 file): the left list from (6, 48) and the right from
// (290, 48), rows 272 wide every 55 points, the highest level first (Reed, then Pip and Wren);
// a point of a row right of its type icons and below its level. Its background (0.35, 0.25,
// 0.35) shows left of the caption.
glm::vec2 leftRow(int index) { return {6 + 262, 48 + 40 + 55 * index}; }
glm::vec2 rightRow(int index) { return {290 + 262, 48 + 40 + 55 * index}; }
const glm::vec2 kBreedingBackgroundPoint{80, 22};
const Color kBreedingBackground(89, 64, 89, 255);
// A picked row's colour (0.45, 0.75, 0.35).
const Color kSelectedRow(115, 191, 89, 255);

// The details page (its 568 x 320 file): its panel picture on the left, from (4, 4), 296 x 262;
// a point of it right of the trait icons, below the text.
const glm::vec2 kPanel{250, 200};
// A point of the board right of the details panel, away from the HUD.
const glm::vec2 kBoardPoint{330, 220};
// The panel's row of four trait icons (24 wide, 4 apart, from (14, 191)); the Meadow type's
// served icon (content/type_icon_Meadow.png) is a herb over the cream plate (0.96, 0.84, 0.5),
// which shows at its top left inside the rim; the second place's middle.
const glm::vec2 kFirstTrait{17, 194}, kSecondTrait{54, 203};
const Color kMeadowIcon(245, 214, 128, 255);
// The top (0.27, 0.67, 0.31) of the creature's own habitat, which alone of the board's
// buildings stays drawn behind the page: zoomed in about the camera's focus, which the sample
// world never pans, it leaves the screen at the top right but for a strip right of the close
// button (520, 4, 44 x 44).
const glm::vec2 kHabitatTop{566, 12};
const Color kHabitatTopColour(70, 170, 80, 255);

// A row's name is tapped through to the row: the right list lies in front, so Pip's on the
// left is the second "Pip" and Wren's on the right the first "Wren".
std::string breedingScript(const std::string& button) {
    return "at 5 await page: GameViewController\n" + tap(6, kBreedingCave) + "at 6.5 await context menu: building-menu (breed\n" +
           tap(7.5, "Breed") + "at 8 await page: CreatureBreedingViewController\nat 9 snapshot {out}/page.png\n" +
           tap(9.5, "Pip#2") + tap(10, "Wren") + "at 11 snapshot {out}/picked.png\n" + tap(11.5, button) +
           "at 12 await page: GameViewController\nat 13 snapshot {out}/back.png\nat 13.5 quit\n";
}
}  // namespace

// The cave's breed item opens the breeding page listing Pip and Wren on both sides; Pip
// picked on the left and Wren on the right, the breed button sends the pair to the server
// and the page returns to the board.
TEST_F(Journeys, TheCavesBreedItemOpensTheBreedingPageWhoseButtonBreedsThePickedPair) {
    startServer({});
    Journey j;
    j.script = breedingScript("Breed");
    j.logLines = {"context menu: building-menu (breed", "page: CreatureBreedingViewController", "page: GameViewController"};
    j.pixels = {{"page.png", kBreedingBackgroundPoint, kBreedingBackground, false, "the breeding page"},
                {"picked.png", leftRow(1), kSelectedRow, false, "Pip picked on the left"},
                {"picked.png", rightRow(2), kSelectedRow, false, "Wren picked on the right"},
                {"back.png", kBreedingBackgroundPoint, kBreedingBackground, true, "the board again"}};
    play(j, "breed");
    EXPECT_EQ(server_->breedingCalls(), (std::vector<std::string>{"1 2 0"}));
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "breed") / "picked.png", LUMORA_BINARY_DIR "/creature-breeding.png", fs::copy_options::overwrite_existing, ignored);
}

TEST_F(Journeys, TheBoostedBreedButtonAsksForABoostedBreeding) {
    startServer({});
    Journey j;
    j.script = breedingScript("Boosted breed");
    j.logLines = {"page: CreatureBreedingViewController", "page: GameViewController"};
    play(j, "boosted");
    EXPECT_EQ(server_->breedingCalls(), (std::vector<std::string>{"1 2 1"}));
}

// A creature's item in its habitat's menu opens its details over the zoomed habitat, which
// stays drawn, with the icon of its one type first in the trait row and the rest of the row
// hidden; one feeding reaches the server once; the rename dialog's field holds "Em", "ber" typed after it
// makes "Ember", which reaches the server once; closing the page puts the camera back where
// it was.
TEST_F(Journeys, ACreaturesMenuItemOpensItsDetailsWhereItIsFedAndRenamed) {
    startServer({"additions/creatureDetails.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 5.5 snapshot {out}/board.png\n" + tap(6, kHabitat) +
               "at 6.5 await context menu: habitat-menu\nat 7.5 snapshot {out}/menu.png\n" + tap(8, "Em") +
               "at 8.5 await page: CitizenDetailsViewController\nat 11 snapshot {out}/details.png\n" + tap(11.5, "Feed") +
               "at 12.5 snapshot {out}/fed.png\n" + tap(13, "Rename") +
               "at 13.5 await dialog: ChangeCitizenNameDialogView shown\n" + tap(14, "nameField") + "at 14.5 type ber\n" +
               "at 15 snapshot {out}/rename.png\n" + tap(15.5, "OK") + "at 16 await dialog: ChangeCitizenNameDialogView closed\n" +
               tap(17, "backButton") + "at 17.5 await page: GameViewController\nat 21 snapshot {out}/back.png\nat 21.5 quit\n";
    j.logLines = {"context menu: habitat-menu", "page: CitizenDetailsViewController", "dialog: ChangeCitizenNameDialogView shown",
                  "page: GameViewController"};
    j.events = {{",fcc,1,", 1}, {",cncce,", 1}, {",cncce,1,Ember,", 1}};
    j.pixels = {{"details.png", kPanel, kDialogPanel, false, "the details panel"},
                {"details.png", kFirstTrait, kMeadowIcon, false, "the Meadow type's icon"},
                {"details.png", kSecondTrait, kDialogPanel, false, "no second type"},
                {"details.png", kHabitatTop, kHabitatTopColour, false, "the creature's habitat behind the page"},
                {"back.png", kPanel, kDialogPanel, true, "the board again"}};
    play(j, "details");
    // The camera is back where it was: the board looks as before at a point the page left open.
    PngPicture before, after, zoomed;
    ASSERT_TRUE(readPng((fs::path(temp_ / "details") / "board.png").string(), before));
    ASSERT_TRUE(readPng((fs::path(temp_ / "details") / "back.png").string(), after));
    const glm::vec2 boardPixel = kBoardPoint * static_cast<float>(kScale);
    EXPECT_LE(channelOff(pixelAt(before, boardPixel), pixelAt(after, boardPixel)), 8);
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "details") / "details.png", LUMORA_BINARY_DIR "/creature-details.png", fs::copy_options::overwrite_existing, ignored);
}

// The rename dialog confirmed without a change, in a world with the name's bounds and in one
// without (additions/noNameBounds.json): the name reaches the server as it was, never empty.
TEST_F(Journeys, ARenameConfirmedUnchangedKeepsTheNameWithOrWithoutBounds) {
    for (const bool bounds : {true, false}) {
        SCOPED_TRACE(bounds ? "bounds" : "no bounds");
        startServer(bounds ? std::vector<std::string>{} : std::vector<std::string>{"additions/noNameBounds.json"});
        Journey j;
        j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" + tap(8, "Pip") +
                   "at 8.5 await page: CitizenDetailsViewController\n" + tap(10, "Rename") +
                   "at 10.5 await dialog: ChangeCitizenNameDialogView shown\n" + tap(11.5, "OK") +
                   "at 12 await dialog: ChangeCitizenNameDialogView closed\nat 12.5 quit\n";
        j.logLines = {"dialog: ChangeCitizenNameDialogView shown", "dialog: ChangeCitizenNameDialogView closed"};
        j.events = {{",cncce,", 1}, {",cncce,1,Pip,", 1}};
        play(j, bounds ? "rename-bounds" : "rename-no-bounds");
    }
}

}  // namespace journeys

namespace journeys {

// A promotion due at once with the billboard stood at the player's home point
// (additions/billboardDue.json, where the camera shows it; the game stands it beyond the
// board's far edge). Its pictures arrive after log-in, and the board shows it at its next
// refresh: the details page hides it while it shows, and its close shows it (its yellow
// picture) over the board, seen above the ready sign of the garden plot whose corner it
// stands on.
TEST_F(Journeys, TheDueBillboardShowsOnTheBoardOnceADetailsPageCloses) {
    startServer({"additions/billboardDue.json"});
    const glm::vec2 billboard = kCamera.pixel(glm::vec3(4, 1.5f, 4));
    const Color kBillboardYellow(250, 210, 40, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               tap(8, "Wren") + "at 8.5 await page: CitizenDetailsViewController\nat 10.5 snapshot {out}/details.png\n" +
               tap(11, "backButton") + "at 11.5 await page: GameViewController\nat 14 snapshot {out}/board.png\nat 14.5 quit\n";
    j.logLines = {"page: CitizenDetailsViewController", "page: GameViewController"};
    j.pixels = {{"details.png", billboard, kBillboardYellow, true, "no billboard over the details page"},
                {"board.png", billboard, kBillboardYellow, false, "the billboard's picture at the home point"}};
    play(j, "billboard");
}

// The billboard where the game stands it, beyond the far edge of the board and its built
// expansions (additions/billboardBeyond.json over additions/billboardDue.json), out of the
// first view: once shown (a details page closed), a drag brings it into view, and a tap on
// it, off the board, opens its ad.
TEST_F(Journeys, TheBillboardBeyondTheBoardIsDraggedIntoViewAndItsTapOpensItsAd) {
    startServer({"additions/billboardDue.json", "additions/billboardBeyond.json"});
    // Dragged up and right, the view shows the billboard's yellow picture on the left; the tap
    // falls on its lower part, in front of ground beyond the board (a point higher up the
    // picture stands in front of the built expansion, and the board takes the tap).
    const glm::vec2 billboard{120, 230};
    const Color kBillboardYellow(250, 210, 40, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
               tap(8, "Wren") + "at 8.5 await page: CitizenDetailsViewController\n" + tap(10, "backButton") +
               "at 10.5 await page: GameViewController\nat 12 snapshot {out}/home.png\nat 12.5 drag 100 258 251 34 1.0\n"
               "at 15 snapshot {out}/beyond.png\n" + at(15.5, "tap", billboard) +
               "at 16 await dialog: PromotionAdDialogView shown\nat 18 snapshot {out}/ad.png\nat 18.5 quit\n";
    j.logLines = {"page: CitizenDetailsViewController", "page: GameViewController", "dialog: PromotionAdDialogView shown"};
    j.pixels = {{"home.png", billboard, kBillboardYellow, true, "the billboard out of the first view"},
                {"beyond.png", billboard, kBillboardYellow, false, "the billboard dragged into view"},
                // The served button_bg_blue.png's face, the art palette's blue (0.3, 0.55, 0.85).
                {"ad.png", {kWidth / 2, kHeight / 2}, Color(76, 140, 217, 255), false, "the ad's picture (the served button_bg_blue.png)"},
                {"ad.png", billboard, kBillboardYellow, true, "the billboard's ad used up"}};
    play(j, "billboard-tap");
}

}  // namespace journeys
