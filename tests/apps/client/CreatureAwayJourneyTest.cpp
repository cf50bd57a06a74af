// Scripted players sending creatures away from their habitat and back: the real client
// (lumora_client --play) against the local game server. The sample world's habitats walk
// their creatures along one path that starts and ends at (1, 1) from the habitat's corner,
// so a creature at home stands still there; the Meadow Sprite's picture is pink
// (sample_sprite_1.q7i), drawn from its place plus the figures' offset (0.65, 0.5, 0.65).

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
const Color kSprite(240, 120, 180, 255);

// Where a habitat at (x, z) server units draws the creatures at home in it.
glm::vec2 creatureAtHome(int x, int z) { return kCamera.pixel(glm::vec3(x / 120.0f + 1.65f, 0.5f, z / 120.0f + 1.65f)); }
}  // namespace

// With additions/creatureSelect.json creature 3 waits in the first habitat (0, 0) for its
// metamorphosis, which the sample world's evolution cave finishes at once. Sent into the
// cave from the select page, it is no longer drawn in its habitat, and the cave's menu no
// longer offers to evolve but to collect; collected with Return home, it stands at home again.
TEST_F(Journeys, AnEvolvingCreatureLeavesItsHabitatAndIsDrawnThereAgainOnceHome) {
    startServer({"additions/creatureSelect.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 7 snapshot {out}/home.png\n" + tap(8, "cell Evolution Cave") +
               "at 9 await context menu: building-menu (morph, info, move)\n" + tap(10, "Evolve") +
               "at 11 await page: CreatureSelectViewController\n" + tap(12.5, "backgroundImageView") +
               tap(14, "Evolve in CreatureSelectViewController") + "at 15 await page: GameViewController\nat 16 snapshot {out}/away.png\n" +
               tap(17, "cell Evolution Cave") + "at 18 await dialog: CollectDialogView shown\n" + tap(19, "Return home") +
               "at 20 await dialog: CollectDialogView closed\nat 22 snapshot {out}/back.png\nat 23 quit\n";
    j.logLines = {"context menu: building-menu (morph, info, move)", "page: CreatureSelectViewController",
                  "context menu: building-menu (finish, info, move)", "page: GameViewController", "dialog: CollectDialogView shown",
                  "dialog: CollectDialogView closed"};
    j.events = {{",mcfctcce,0,0,2001,7001,3,600,840,3080,", 1}, {",mcfctcce,600,840,3080,7001,3,0,0,2001,", 1}};
    j.pixels = {{"home.png", creatureAtHome(0, 0), kSprite, false, "the creature at home"},
                {"away.png", creatureAtHome(0, 0), kSprite, true, "gone from its habitat while in the cave"},
                {"back.png", creatureAtHome(0, 0), kSprite, false, "home again"}};
    const std::string log = play(j, "evolve");
    const size_t picked = log.find("page: CreatureSelectViewController");
    EXPECT_EQ(log.find("context menu: building-menu (morph", picked), std::string::npos) << "no evolve item on the busy cave\n" << log;
}

// Pip and Wren, at home in the second habitat (480, 0), each moved from their details page to
// the first (0, 0), where the Cancel bar alone waits for the habitat's tap, the HUD's buttons
// hidden: each is drawn at the new home in the frame right after the tap, and once both have
// gone the old one shows none.
TEST_F(Journeys, ACreatureMovedToAnotherHabitatIsDrawnThereInTheNextFrame) {
    // The HUD's Friends button, its cream plate (0.96, 0.84, 0.5) above its title, at its place
    // (56 wide from 130) and beside the habitat menu's two left items (60 points each), its row
    // 4 points clear of them.
    const glm::vec2 kFriendsPlate{158, 285}, kFriendsPlateBesideMenu = kFriendsPlate + glm::vec2(2 * 60 + 4 - 70, 0);
    const Color kButtonPlate(245, 214, 128, 255);
    Journey j;
    const auto move = [](double at, const std::string& name, const std::string& frame) {
        return tap(at, "cell Meadow Habitat#2") + "at " + std::to_string(at + 0.5) + " await context menu: habitat-menu\n" +
               tap(at + 1, name) + "at " + std::to_string(at + 1.5) + " await page: CitizenDetailsViewController\n" + tap(at + 2.5, "Move") +
               "at " + std::to_string(at + 3) + " await context menu: cancel-menu\nat " + std::to_string(at + 3.5) + " snapshot {out}/" +
               frame + "-placing.png\n" + tap(at + 4, "cell Meadow Habitat") + "at " +
               std::to_string(at + 4.1) + " snapshot {out}/" + frame + ".png\n";
    };
    j.script = "at 5 await page: GameViewController\nat 5.5 snapshot {out}/home.png\n" + move(6, "Pip", "pip") + move(11, "Wren", "wren") +
               "at 17 quit\n";
    j.logLines = {"page: CitizenDetailsViewController", "context menu: cancel-menu (cancel)", "page: CitizenDetailsViewController",
                  "context menu: cancel-menu (cancel)"};
    j.events = {{",mcfctcce,480,0,2001,7001,1,0,0,2001,Pip,", 1}, {",mcfctcce,480,0,2001,7001,2,0,0,2001,Wren,", 1}};
    j.pixels = {{"home.png", creatureAtHome(480, 0), kSprite, false, "both at home in the second habitat"},
                {"home.png", creatureAtHome(0, 0), kSprite, true, "none in the first"},
                {"pip.png", creatureAtHome(0, 0), kSprite, false, "Pip drawn at the new home at once"},
                {"pip.png", creatureAtHome(480, 0), kSprite, false, "Wren still at the old"},
                {"wren.png", creatureAtHome(0, 0), kSprite, false, "both at the new home"},
                {"wren.png", creatureAtHome(480, 0), kSprite, true, "none left drawn at the old"},
                {"pip-placing.png", kFriendsPlate, kButtonPlate, true, "no HUD button under the Cancel bar"},
                {"pip.png", kFriendsPlateBesideMenu, kButtonPlate, false, "the HUD back once placed, beside the habitat's menu"}};
    play(j, "habitat-move");
}

// The first habitat (0, 0) lies under the header in the first view, the middle of its picture
// covered. Pip, moved from his details page, waits under the Cancel bar while the player drags
// the board 60 points down: the habitat comes out below the header, where its tap takes him in
// and selects it, its name plate showing.
TEST_F(Journeys, TheTopHabitatScrollsOutFromUnderTheHeaderAndTakesTheCreatureMovedToIt) {
    const Color kHeaderColour(33, 107, 140, 255);
    const glm::vec2 picture = kCamera.cellPicture(0, 0), dragged = picture + glm::vec2(0, 60);
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 5.5 snapshot {out}/home.png\n" + tap(6, "cell Meadow Habitat#2") +
               "at 6.5 await context menu: habitat-menu\n" + tap(7, "Pip") + "at 7.5 await page: CitizenDetailsViewController\n" +
               tap(8.5, "Move") + "at 9 await context menu: cancel-menu\nat 10 drag 284 100 284 160 0.5\nat 11.5 snapshot {out}/scrolled.png\n" +
               tap(12, "cell Meadow Habitat") + awaitView(13, "Meadow Habitat") + "at 13.5 snapshot {out}/plate.png\nat 14 quit\n";
    j.logLines = {"context menu: cancel-menu (cancel)", "tap cell Meadow Habitat from",
                  "context menu: habitat-menu (buyegg, dragon1, info, move, collect_coins, collect_gem)"};
    j.events = {{",mcfctcce,480,0,2001,7001,1,0,0,2001,Pip,", 1}};
    j.pixels = {{"home.png", picture, kHeaderColour, false, "the habitat's middle under the header"},
                {"scrolled.png", dragged, kHeaderColour, true, "the habitat's middle out below it"},
                {"plate.png", creatureAtHome(0, 0) + glm::vec2(0, 60), kSprite, false, "Pip in his new home"}};
    const std::string log = play(j, "top-habitat");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, std::regex("tap cell Meadow Habitat from \\((\\d+), (\\d+)\\)"))) << log;
    EXPECT_GE(std::stoi(found[2].str()), 60) << "tapped clear of the header (36 points)";
}

// Pip and Wren, at home in the second habitat (480, 0), bred in the grotto: they leave the
// habitat for the grotto, and the grotto's menu offers to finish the breeding as soon as the
// server has chosen the egg, without being tapped again.
TEST_F(Journeys, BreedingParentsLeaveTheirHabitatAndTheGrottosMenuOffersTheFinish) {
    startServer({});
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 5.5 snapshot {out}/home.png\n" + tap(6, "cell Love Grotto") +
               "at 6.5 await context menu: building-menu (breed\n" + tap(7.5, "Breed") + "at 8 await page: CreatureBreedingViewController\n" +
               tap(9.5, "Pip#2") + tap(10, "Wren") + tap(11.5, "Breed") + "at 12 await page: GameViewController\n" +
               "at 13 await context menu: building-menu (one_tap_purchase, info, move)\nat 14 snapshot {out}/breeding.png\nat 14.5 quit\n";
    j.logLines = {"context menu: building-menu (breed, info, move)", "page: CreatureBreedingViewController", "page: GameViewController",
                  "context menu: building-menu (one_tap_purchase, info, move)"};
    j.pixels = {{"home.png", creatureAtHome(480, 0), kSprite, false, "the parents at home"},
                {"breeding.png", creatureAtHome(480, 0), kSprite, true, "gone from their habitat while breeding"}};
    play(j, "breed");
    EXPECT_EQ(server_->breedingCalls(), (std::vector<std::string>{"1 2 0"}));
}

}  // namespace journeys
