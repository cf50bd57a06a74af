// A build finished for gems outlives the client and the server: a player finishes the forge's
// build for its 5 gems and quits; the client started again, and then the server started again
// on its players' folder, show the 35 gems left and the forge built, no longer offering its
// finish.

#include <string>

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

TEST_F(Journeys, TheForgeFinishedForGemsOutlivesAClientAndAServerRestart) {
    progressFolder_ = temp_ / "progress";
    startServer();
    const fs::path data = temp_ / "data";
    Tour play;
    play.await("page: GameViewController").tap("cell Forge", 0.5).await("dialog: FertilizeBuildingDialogView shown", 1);
    play.tap("Finish now", 0.5).await("dialog: FertilizeBuildingDialogView closed", 1).await("view \"35\"", 2);
    Journey first;
    first.script = play.script();
    first.events = {{",fb,240,600,3003,5,", 1}};
    this->play(first, "play", data);

    // After a restart: the gems as they were left; the forge built, so its tap offers no finish.
    // The server's clock starts each run on the same second: the tap comes later than the finish.
    Tour after;
    after.await("page: GameViewController").await("view \"35\"", 5).tap("cell Forge", 2);
    Journey again;
    again.script = after.script();
    again.logLines = {"page: GameViewController"};
    for (const char* restarted : {"client-again", "server-again"}) {
        SCOPED_TRACE(restarted);
        if (std::string(restarted) == "server-again") startServer();
        again.events = {{",fb,", std::string(restarted) == "client-again" ? 1u : 0u}};
        const std::string log = this->play(again, restarted, data);
        EXPECT_EQ(log.find("dialog: FertilizeBuildingDialogView shown"), std::string::npos) << "the forge is built";
    }
}

}  // namespace journeys
