// A scripted player and the stage event of the sample world: the HUD's event button (the
// first active-notice slot, right of the board below the notice button) invites with the
// festival's activation picture; a tap on it starts the run, which the server hears of once,
// and the button then shows the notice's own picture with the time left.

#include "tests/apps/client/Journey.h"

namespace journeys {

// The slot's middle: the notice column stands at the right edge from 96 points down.
const glm::vec2 kEventButton{990, 128};
// The served pictures: the activation picture (category_decorations.png) and the notice's own
// (button_bg_blue.png).
const Color kActivatePicture(120, 200, 90, 255), kNoticePicture(120, 180, 255, 255);

TEST_F(Journeys, TheHudsEventButtonStartsTheFestivalAndThenCountsDown) {
    startServer({"additions/stageEvent.json"});
    Journey j;
    j.script = "at 6 snapshot {out}/offer.png\n" + at(6.5, "tap", kEventButton) + "at 8.5 snapshot {out}/running.png\nat 9 quit\n";
    j.logLines = {"page: GameViewController"};
    j.events = {{",sea,501,51", 1}};
    j.pixels = {{"offer.png", kEventButton, kActivatePicture, false, "the festival's activation picture"},
                {"running.png", kEventButton, kNoticePicture, false, "the notice's own picture once the run started"}};
    play(j, "stage_event");
}

}  // namespace journeys
