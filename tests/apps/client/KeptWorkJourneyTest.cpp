// Work under way outlives the client and the server: a player starts the Violet Orb at the
// workshop, sends Wren on the Trading Post's trade and starts the festival, whose first act a
// harvest completes, and quits; the client started again, and then the server started again
// on its players' folder, show each as it was left.

#include <string>

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

namespace {

std::string firstPlay() {
    Tour t;
    t.await("page: GameViewController");
    t.tap("cell Workshop").await("page: CraftViewController", 1).tap("Start", 0.5).await("page: GameViewController", 1);
    t.tap("cell Trading Post", 0.5).await("context menu: trade-menu (", 1).tap("Trade", 0.5).await("page: CreatureSelectViewController", 2);
    t.tap("backgroundImageView").tap("Trade", 0.5).await("dialog: CreatureConfirmTradeDialogView shown", 1);
    t.tap("Trade in CreatureConfirmTradeDialogView", 0.5).await("dialog: CreatureConfirmTradeDialogView closed", 2);
    t.tap("cell Festival Stage", 0.5).await("dialog: StageEventStartDialogView shown", 2).tap("Start now", 0.5);
    t.await("dialog: StageEventProgressDialogView shown", 4).tap("X", 0.5);
    t.await("dialog: StageEventProgressDialogView closed", 1.5).tap("cell Garden Plot#3", 0.5);
    t.await("dialog: StageEventCompleteDialogView shown", 2).tap("Collect", 0.5);
    t.await("dialog: StageEventProgressDialogView shown").await("dialog: StageEventCompleteDialogView closed", 3).tap("X", 0.5);
    t.await("dialog: StageEventProgressDialogView closed", 1);
    // The harvest also completed the sunberry quest.
    t.await("dialog: CreatureQuestCompleteDialogView shown", 1).tap("Collect", 0.5).await("dialog: CreatureQuestCompleteDialogView closed", 2);
    return t.script();
}

// After a restart: the workshop's craft and the post's trade run on, each offering its
// finishing; the festival's stage opens the run's book, not its start.
std::string afterwards() {
    Tour t;
    t.await("page: GameViewController", 1);
    for (const char* building : {"cell Workshop", "cell Trading Post"}) {
        t.tap(building, 0.5).await("dialog: FertilizeBuildingDialogView shown", 1.5).await("dialog: FertilizeBuildingDialogView closed", 1);
    }
    t.tap("cell Festival Stage", 0.5).await("dialog: StageEventProgressDialogView shown", 3).tap("X", 0.5);
    t.await("dialog: StageEventProgressDialogView closed", 2);
    return t.script();
}

}  // namespace

TEST_F(Journeys, TheCraftTheTradeAndTheFestivalOutliveAClientAndAServerRestart) {
    progressFolder_ = temp_ / "progress";
    startServer();
    const fs::path data = temp_ / "data";
    Journey first;
    first.script = firstPlay();
    first.events = {{",startcraft,0,480,3001,102,", 1}, {",starttrade,720,840,3081,2,", 1}, {",sea,501,51,", 1},
                    {",secc,501,0,0,11,101,51,", 1}};
    play(first, "play", data);
    Journey again;
    again.script = afterwards();
    again.logLines = {"page: GameViewController",        "context menu: craft-menu (fertilize", "dialog: FertilizeBuildingDialogView shown",
                      "context menu: trade-menu (fertilize", "dialog: FertilizeBuildingDialogView shown",
                      "dialog: StageEventProgressDialogView shown"};
    for (const char* restarted : {"client-again", "server-again"}) {
        SCOPED_TRACE(restarted);
        // Nothing is done again: the first server heard each once, the second hears none.
        const size_t heard = std::string(restarted) == "client-again" ? 1 : 0;
        if (heard == 0) startServer();
        again.events = {{",startcraft,", heard}, {",starttrade,", heard}, {",sea,", heard}};
        const std::string log = play(again, restarted, data);
        EXPECT_EQ(log.find("StageEventStartDialogView"), std::string::npos) << "the festival runs: no offer to start it";
    }
}

}  // namespace journeys
