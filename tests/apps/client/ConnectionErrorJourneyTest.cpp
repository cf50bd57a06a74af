// The connection-error page as a player meets it: the game server refuses the log-in, the page
// says so in full, and its try-again button brings the player onto the board.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The message wraps beside the guide picture, down to the try-again button: the full stop
// that ends it, black, at the right of its third line.
const glm::vec2 kMessageEnd{408.5f, 182.5f};
const Color kBlack(0, 0, 0, 255);
}  // namespace

TEST_F(Journeys, ARefusedLogInShowsTheWholeConnectionErrorMessageAndTryAgainLogsIn) {
    server_->refuseNextLogins(1);
    Journey j;
    j.script = "at 4 await page: ConnectionErrorViewController\nat 5 snapshot {out}/error.png\n" + tap(6, "Try again") +
               "at 9 await page: GameViewController\nat 9.5 quit\n";
    j.logLines = {"page: ConnectionErrorViewController", "page: GameViewController"};
    j.events = {{"connectionError:Login Failed", 1}};
    j.pixels = {{"error.png", kMessageEnd, kBlack, false, "the message's last full stop: the text is not cut"}};
    play(j, "connection-error");
}

}  // namespace journeys
