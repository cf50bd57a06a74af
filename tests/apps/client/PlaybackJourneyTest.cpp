// The playback tool, reached as support would reach it: a player harvests a habitat and a
// crop and quits, then a client started with --debug opens the settings page, presses
// Playback, and replays the player's history step by step with the panel's Play Next until
// Stop gives the game back its own context and client.

#include "tests/apps/client/Journey.h"

#include <algorithm>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/EditOverlays.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The ripe crop beside the forge (the third garden plot), and the habitat with two creatures.
const std::string kRipeCrop = "cell Garden Plot#3", kHabitat = "cell Meadow Habitat#2";
// The panel lies over the whole window: the middle of its Play Next button (90 x 30 from
// (20, 250)), a point of its face's dark rim at its left end, and that point on the face's
// picture (board_button_accept.png, 120 x 36).
const glm::vec2 kPlayNext{65, 265}, kPlayNextRim{-44.5f, 0}, kPlayNextRimOnPicture = kPlayNextRim * glm::vec2(120.0f / 90, 36.0f / 30);

// The sample world's breeding cave at (720, 240); Pip and Wren live in the second habitat.
const std::string kBreedingCave = "cell Love Grotto";

// Support's way to the panel: main menu, settings, the list scrolled to the debug actions,
// Playback, and the checkpoint's records loaded.
std::string toPlayback() { return toSettingsDebugPanel() + tap(12, "Playback") + "at 13 await Playback: checkpoint loaded\n"; }
}  // namespace

TEST_F(Journeys, SupportReplaysAPlayersHistoryStepByStepFromTheSettingsPage) {
    // The quest the crop's harvest completes shows its dialog over the habitat's picture on the
    // phone's screen, so the habitat goes first; its menu's Collect is the menu item's.
    Journey run;
    run.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" +
                 tap(7.5, "Collect in BottomContextMenuItemView") + tap(9, kRipeCrop) + "at 9.5 await dialog: CreatureQuestCompleteDialogView shown\n" +
                 "at 11 quit\n";
    run.events = {{",hfc,480,600,3002", 1}, {",hh,480,0,2001,", 1}};
    play(run, "run");

    Journey replay;
    replay.arguments = {"--debug"};
    replay.script = toPlayback();
    // One record a press, each press after the step before has shown its message: the
    // history's first records are the log-in's, the harvests follow in their order.
    double t = 14;
    for (int step = 0; step < 12; ++step, t += 1) replay.script += tap(t, "Play Next") + "at " + std::to_string(t + 0.5) + " await Playback: \n";
    replay.script += "at " + std::to_string(t) + " snapshot {out}/panel.png\n" + tap(t + 0.5, "Stop") + "at " +
                     std::to_string(t + 1) + " await Playback: stopped\nat " + std::to_string(t + 2) + " snapshot {out}/stopped.png\nat " +
                     std::to_string(t + 3) + " quit\n";
    // Each harvest replayed records its event again, compared with its record as it goes by:
    // the habitat's at the harvest's millisecond, which its record holds, and the quest the
    // crop completes ("Pick the sunberries", 9401) with that quest's own record.
    replay.logLines = {"page: SettingsViewController", "Playback: started", "Playback: the panel shows", "Playback: checkpoint loaded",
                       "Playback: replayed", ",hh,480,0,2001,", " matches its record", "Playback: Applied HarvestHabitatCellChangeEvent",
                       "Playback: replayed", ",hfc,480,600,3002,0 matches its record", "Playback: Applied HarvestContractCellChangeEvent",
                       ",qc,9401,0 matches its record", "Playback: stopped"};
    // The replay's own events never reached the server: each harvest is there once.
    replay.events = {{",hfc,480,600,3002", 1}, {",hh,480,0,2001,", 1}};
    const Color rim = bundlePicturePixel("board_button_accept.png", kPlayNextRimOnPicture);
    replay.pixels = {{"panel.png", kPlayNext + kPlayNextRim, rim, false, "the panel's Play Next button"},
                     {"stopped.png", kPlayNext + kPlayNextRim, rim, true, "the panel gone after Stop"}};
    const std::string log = play(replay, "replay");
    EXPECT_EQ(log.find("differs from its record"), std::string::npos) << "no replayed event differs from its record\n" << log;
    // Of the replay's calls only its log-in and its pages of records reached the server.
    const std::vector<std::string> methods = server_->calledMethods();
    const auto lastLogIn = std::find(methods.rbegin(), methods.rend(), "login");
    for (auto it = methods.rbegin(); it != lastLogIn; ++it) EXPECT_TRUE(*it == "playback" || *it == "applyChanges") << *it;
}

// A fuller history over two sessions: Ada's gift handed over as the profile's news feed
// opens, a pair bred in the cave (the server's answer recorded with the call) and the ripe
// crop harvested; then a garden arch taken out of storage, placed, turned, moved and stored
// again. Replayed step by step, each event matches its record, the breed is answered from
// the recording, the gift is received under its id, and of the replay's calls only the
// log-in and the pages of records reach the server.
TEST_F(Journeys, SupportReplaysAnEditABreedAndAReceivedGiftWithoutTouchingTheServer) {
    startServer({});
    Journey first;
    // A breeding page row's name is tapped through to the row: the right list lies in front, so
    // Pip's on the left is the second "Pip" and Wren's on the right the first "Wren".
    first.script = "at 5 await page: GameViewController\n" + tap(6, "Menu") + "at 6.5 await page: MainMenuController\n" + tap(7.5, "Profile") +
                   "at 8 await page: ProfileViewController\n" + tap(9, "News") + "at 9.5 await profile: news with 1 entries\n" + tap(10.5, "X") +
                   "at 11 await page: GameViewController\n" + tap(12, kBreedingCave) + "at 12.5 await context menu: building-menu (breed\n" +
                   tap(13.5, "Breed") + "at 14 await page: CreatureBreedingViewController\n" + tap(15.5, "Pip#2") +
                   tap(16, "Wren") + tap(17, "Breed") + "at 17.5 await page: GameViewController\n" + tap(19, kRipeCrop) +
                   "at 20.5 quit\n";
    first.events = {{",hfc,480,600,3002", 1}};
    play(first, "first");
    ASSERT_EQ(server_->breedingCalls(), (std::vector<std::string>{"1 2 0"}));

    // The garden arch's card is the stash's fourth front to back; the move overlay's confirm
    // button reads OK, the modify overlay's rotate and store buttons R and S. The edit bar's
    // Done ends the move, so the arch's own menu brings it back into move mode to be stored.
    Journey second;
    second.script = "at 5 await page: GameViewController\n" + tap(6, "Storage") + "at 6.5 await page: StashViewController\n" +
                    tap(8, "itemButton#4") + "at 8.5 await page: GameViewController\n" + tap(10, "OK") + tap(12, "cell Garden Arch") +
                    tap(14, "Rotate item") + dragLine(16, kCamera.cellPicture(360, 480), kCamera.cellPicture(240, 480), 0.6) + tap(18, "Done") +
                    tap(20, "cell Garden Arch") + tap(21, "Move") + tap(22, "Store item") + "at 24 quit\n";
    second.events = {{",ust,360,480,5201,", 1}, {",m,360,480,5301,240,480,", 1}, {",st,240,480,5301,", 1}};
    play(second, "second");

    Journey replay;
    replay.arguments = {"--debug"};
    replay.script = toPlayback();
    // The history's periodic uploads each add a performance and a memory record, more of them
    // the slower the machine ran the sessions: the presses go on past the stored arch, and
    // those past the history's end only say so.
    double t = 14;
    for (int step = 0; step < 32; ++step, t += 0.7)
        replay.script += tap(t, "Play Next") + "at " + std::to_string(t + 0.3) + " await Playback: \n";
    replay.script += tap(t, "Stop") + "at " + std::to_string(t + 0.5) + " await Playback: stopped\nat " + std::to_string(t + 1.5) + " quit\n";
    replay.logLines = {"Playback: checkpoint loaded",
                       "Playback: Applied receiveGift from g1",
                       "Playback: Applied breedCitizen",
                       ",hfc,480,600,3002,0 matches its record",
                       ",ust,360,480,5201,0 matches its record",
                       ",m,360,480,5201,360,480,5301,0 matches its record",
                       ",m,360,480,5301,240,480,0,0 matches its record",
                       ",st,240,480,5301,0 matches its record",
                       "Playback: Applied StoreCellChangeEvent",
                       "Playback: stopped"};
    // Nothing replayed reached the server again: each change and the breed are there once.
    replay.events = {{",hfc,480,600,3002", 1}, {",ust,360,480,5201,", 1}, {",m,360,480,5301,240,480,", 1}, {",st,240,480,5301,", 1}};
    play(replay, "replay");
    EXPECT_EQ(server_->breedingCalls(), (std::vector<std::string>{"1 2 0"}));
    const std::vector<std::string> methods = server_->calledMethods();
    const auto lastLogIn = std::find(methods.rbegin(), methods.rend(), "login");
    for (auto it = methods.rbegin(); it != lastLogIn; ++it) EXPECT_TRUE(*it == "playback" || *it == "applyChanges") << *it;
}

}  // namespace journeys
