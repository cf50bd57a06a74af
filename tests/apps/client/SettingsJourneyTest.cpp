// A scripted player of the settings page: its switches show, and a tap on one flips it as
// the player reads it beside the switch and as the server records it.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The page (480 x 320) from (44, 0), its list from (40, 48), the music switch (80 x 24) from
// (300, 2) in it: the middles of its knob at the right end (on) and at the left (off).
const glm::vec2 kKnobOn{452, 62}, kKnobOff{396, 62};
const Color kKnob(255, 255, 255, 255);
}  // namespace

// The sample player has music on. A tap on its switch turns it off and the state reads
// "Music off"; a second tap turns it on again. Each tap reaches the server once.
TEST_F(Journeys, ATapOnTheMusicSwitchFlipsItAsItsStateReads) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(8, "Settings") +
               "at 9 await page: SettingsViewController\n" + awaitView(9.5, "Music on") + "at 10 snapshot {out}/on.png\n" +
               tap(10.5, "musicSwitch in SettingsViewController") + awaitView(11, "Music off") + "at 11.5 snapshot {out}/off.png\n" +
               tap(12, "musicSwitch in SettingsViewController") + awaitView(12.5, "Music on") + "at 13 check\nat 14 quit\n";
    j.logLines = {"page: GameViewController", "page: MainMenuController", "page: SettingsViewController"};
    j.events = {{",user,isMusicSoundEnabled,0", 1}, {",user,isMusicSoundEnabled,1", 1}};
    j.pixels = {{"on.png", kKnobOn, kKnob, false, "the knob at the switch's right end while on"},
                {"on.png", kKnobOff, kKnob, true, "no knob at its left end while on"},
                {"off.png", kKnobOff, kKnob, false, "the knob at the left end once off"},
                {"off.png", kKnobOn, kKnob, true, "no knob at the right end once off"}};
    play(j, "settings-music");
}

}  // namespace journeys
