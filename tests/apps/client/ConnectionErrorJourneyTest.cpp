// The connection-error page as a player meets it: the game server refuses the log-in, the page
// says so in full, and its try-again button brings the player onto the board; a server that
// does not answer at all gets the page's plain words.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The message wraps beside the guide picture, down to the try-again button: the full stop
// that ends it, black, after the third line's one word.
const glm::vec2 kMessageEnd{346.5f, 182.5f};
const Color kBlack(0, 0, 0, 255);
}  // namespace

TEST_F(Journeys, ARefusedLogInShowsTheWholeConnectionErrorMessageAndTryAgainLogsIn) {
    server_->refuseNextLogins(1);
    Journey j;
    j.script = "at 4 await page: ConnectionErrorViewController\n" + awaitView(4.5, "\"The game server refused the log-in. Try again in a moment.\"") +
               "at 5 snapshot {out}/error.png\n" + tap(6, "Try again") + "at 9 await page: GameViewController\nat 9.5 quit\n";
    j.logLines = {"page: ConnectionErrorViewController", "page: GameViewController"};
    j.events = {{"connectionError:Login Failed", 1}};
    j.pixels = {{"error.png", kMessageEnd, kBlack, false, "the message's last full stop: the text is not cut"}};
    play(j, "connection-error");
}

// A log-in nobody answers (nothing listens on the server's port): the page's own words, not an
// empty panel.
TEST_F(Journeys, ALogInNobodyAnswersShowsThePlainConnectionErrorText) {
    Journey j;
    j.arguments = {"--base-host", "127.0.0.1:1"};
    j.script = "at 4 await page: ConnectionErrorViewController\n" + awaitView(4.5, "Oops!") +
               awaitView(4.5, "\"The game server did not answer. Check your connection and try again.\"") +
               "at 5 snapshot {out}/no-answer.png\nat 5.5 quit\n";
    j.logLines = {"page: ConnectionErrorViewController"};
    j.events = {};
    play(j, "no-answer");
}

}  // namespace journeys
