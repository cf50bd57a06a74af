// The playback tool, reached as support would reach it: a player harvests a crop and a
// habitat and quits, then a client started with --debug opens the settings page, presses
// Playback, and replays the player's history step by step with the panel's Play Next until
// Stop gives the game back its own context and client.

#include "tests/apps/client/Journey.h"

#include <algorithm>

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The ripe crop beside the forge, and the habitat with two creatures with its collect item
// (the second from the right of the bottom bar).
const glm::vec2 kRipeCrop = kCamera.cellPicture(480, 600), kHabitat = kCamera.cellPicture(480, 0),
                kCollectItem{kWidth - 120.0f + 15, kHeight - 55};
// The settings page's Playback button once its list is scrolled to the debug actions.
const glm::vec2 kPlaybackButton{561, 445};
// The panel lies over the whole window: Play Next at (20, 250) and Stop at (280, 285).
const glm::vec2 kPlayNext{65, 265}, kStop{305, 300};
}  // namespace

TEST_F(Journeys, SupportReplaysAPlayersHistoryStepByStepFromTheSettingsPage) {
    Journey run;
    run.script = "at 5 await page: GameViewController\n" + at(6, "tap", kRipeCrop) + at(7.5, "tap", kHabitat) +
                 "at 8 await context menu: habitat-menu\n" + at(9, "tap", kCollectItem) + "at 11 quit\n";
    run.events = {{",hfc,480,600,3002", 1}, {",hh,480,0,2001,", 1}};
    play(run, "run");

    Journey replay;
    replay.arguments = {"--debug"};
    replay.script = "at 5 await page: GameViewController\n" + at(6, "tap", kHudMenuButton) + "at 7 await page: MainMenuController\n" +
                    at(8, "tap", kMenuSettingsDoor) + "at 9 await page: SettingsViewController\nat 10 drag 512 480 512 250 0.5\n" +
                    at(12, "tap", kPlaybackButton) + "at 13 await Playback: checkpoint loaded\n";
    // One record a press, each press after the step before has shown its message: the
    // history's first records are the log-in's, the harvests follow.
    double t = 14;
    for (int step = 0; step < 12; ++step, t += 1) replay.script += at(t, "tap", kPlayNext) + "at " + std::to_string(t + 0.5) + " await Playback: \n";
    replay.script += "at " + std::to_string(t) + " snapshot {out}/panel.png\n" + at(t + 0.5, "tap", kStop) + "at " +
                     std::to_string(t + 1) + " await Playback: stopped\nat " + std::to_string(t + 2) + " snapshot {out}/stopped.png\nat " +
                     std::to_string(t + 3) + " quit\n";
    // Each harvest replayed records its event again, compared with its record as it goes by
    // (the habitat's records differ only in the milliseconds of the harvest's moment, which
    // the replay's clock, whole seconds of the records, does not hold).
    replay.logLines = {"page: SettingsViewController", "Playback: started", "Playback: the panel shows", "Playback: checkpoint loaded",
                       "Playback: replayed", ",hfc,480,600,3002,0 matches its record", "Playback: Applied HarvestContractCellChangeEvent",
                       "Playback: replayed", ",hh,480,0,2001,", "Playback: Applied HarvestHabitatCellChangeEvent", "Playback: stopped"};
    // The replay's own events never reached the server: each harvest is there once.
    replay.events = {{",hfc,480,600,3002", 1}, {",hh,480,0,2001,", 1}};
    replay.pixels = {{"panel.png", kPlayNext + glm::vec2(-40, 10), Color(255, 255, 255, 255), false, "the panel's Play Next button"},
                     {"stopped.png", kPlayNext + glm::vec2(-40, 10), Color(255, 255, 255, 255), true, "the panel gone after Stop"}};
    const std::string log = play(replay, "replay");
    // Of the replay's calls only its log-in and its pages of records reached the server.
    const std::vector<std::string> methods = server_->calledMethods();
    const auto lastLogIn = std::find(methods.rbegin(), methods.rend(), "login");
    for (auto it = methods.rbegin(); it != lastLogIn; ++it) EXPECT_TRUE(*it == "playback" || *it == "applyChanges") << *it;
}

}  // namespace journeys
