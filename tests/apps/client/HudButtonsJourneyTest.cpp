// Scripted players on the game screen's header buttons: the quest button tapped in a tutorial
// step that waits for it, and the experience bar, which leads to the player's own profile.

#include "tests/apps/client/Journey.h"

namespace journeys {

// The second sample player (profile 1002) in a tutorial whose second step waits for the quest
// button instead of a harvest: the tap opens the quest list and the step is done, so the
// server hears the next step saved.
TEST_F(Journeys, TheQuestButtonFinishesATutorialStepWaitingForIt) {
    const fs::path world = temp_ / "world";
    fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
    const std::string player = readText(world / "players/1002.json");
    const std::string message = R"("message": "Tap the ripe crop to harvest it.",)", action = R"("action": "harvestContract")";
    ASSERT_NE(player.find(message), std::string::npos);
    ASSERT_NE(player.find(action), std::string::npos);
    std::ofstream(world / "players/1002.json") << replaced(
        replaced(player, message, R"("message": "Your quests are behind this button.", "allowed": {"questButton": 1},)"), action,
        R"("action": "tapOnQuestButton")");
    startServer({}, world.string());
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = tap(7.5, "OK") + tap(9, "questManagerButton") + "at 10 await page: QuestMenuViewController\nat 12 quit\n";
    j.logLines = {"dialog: MessageDialogView closed", "page: QuestMenuViewController"};
    j.events = {{",tutorialState,1,", 1}, {",tutorialState,2,", 1}};
    play(j, "tutorial-quests");
}

// The experience bar opens the profile page on the player's own details; its close leads
// back to the board.
TEST_F(Journeys, TheExperienceBarOpensThePlayersOwnProfile) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "experienceButton") + "at 7 await page: ProfileViewController\n" +
               "at 7.5 await profile: tab ProfileDetailsView\n" + tap(8.5, "X") + "at 9.5 await page: GameViewController\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "page: ProfileViewController", "profile: tab ProfileDetailsView", "page: GameViewController"};
    play(j, "experience-profile");
}

// The stash's gem count sends the player to the gems through the game screen, which opens the
// store page (its gem tab, StoreScreensAgainstServerTest); its close leads back to the board.
TEST_F(Journeys, TheStashsGemCountOpensTheStorePage) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Storage") + "at 7 await page: StashViewController\n" +
               tap(8, "\"40\" in StashViewController") + "at 9 await page: StoreViewController\n" + tap(10, "X") +
               "at 11 await page: GameViewController\nat 12 quit\n";
    j.logLines = {"page: StashViewController", "page: StoreViewController", "page: GameViewController"};
    play(j, "stash-gems");
}

}  // namespace journeys
