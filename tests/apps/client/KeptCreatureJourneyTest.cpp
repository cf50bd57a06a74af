// A creature taken out of storage outlives the client and the server: a player takes Reed out
// of the Storage Cave by name into the first Meadow Habitat and quits; the client started
// again, and then the server started again on its players' folder, show Reed in that habitat,
// whose page feeds him, and the server takes each feeding.

#include <string>

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

TEST_F(Journeys, ACreatureTakenOutOfStorageOutlivesAClientAndAServerRestart) {
    progressFolder_ = temp_ / "progress";
    startServer();
    const fs::path data = temp_ / "data";
    Tour play;
    play.await("page: GameViewController").tap("cell Storage Cave", 0.5).await("context menu: building-menu (store", 1).tap("Stable", 0.5);
    play.await("page: CreatureSelectViewController", 2).tap("Reed").tap("Take out", 0.5).await("context menu: cancel-menu", 1);
    play.tap("cell Meadow Habitat", 0.5).await("context menu: habitat-menu", 1.5);
    Journey first;
    first.script = play.script();
    first.logLines = {"page: CreatureSelectViewController", "context menu: cancel-menu", "context menu: habitat-menu"};
    first.events = {{",usci,0,0,0,7001,12,0,0,2001,", 1}};
    this->play(first, "play", data);

    // After a restart: Reed in the first habitat, whose menu names him; his page feeds him.
    Tour after;
    after.await("page: GameViewController").tap("cell Meadow Habitat", 0.5).await("context menu: habitat-menu", 1.5);
    after.tap("Reed", 0.5).await("page: CitizenDetailsViewController", 2).tap("Feed", 1);
    after.tap("backButton", 0.5).await("page: GameViewController", 2);
    Journey again;
    again.script = after.script();
    again.logLines = {"context menu: habitat-menu", "page: CitizenDetailsViewController", "page: GameViewController"};
    for (const char* restarted : {"client-again", "server-again"}) {
        SCOPED_TRACE(restarted);
        const bool sameServer = std::string(restarted) == "client-again";
        if (!sameServer) startServer();
        // Reed is taken out once; each run feeds him once.
        again.events = {{",usci,", sameServer ? 1u : 0u}, {",fcc,12,", 1u}};
        this->play(again, restarted, data);
        const Ref<Dictionary> state = server_->purchasedState("");
        ASSERT_TRUE(state);
        const std::string citizens = state->dictionaryForKey("board")->stringForKey("serializedCitizens").str();
        EXPECT_NE(citizens.find(sameServer ? "'name':'Reed','experience':13,'homeCellId':1" : "'name':'Reed','experience':14,'homeCellId':1"),
                  std::string::npos)
            << citizens;
    }
}

}  // namespace journeys
