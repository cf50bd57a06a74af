// Scripted players of a new player's first steps and of a level-up: the second sample player
// (log-in profile id 1002), whose tutorial has not started, plays its steps by clicks and
// typing alone, and goes on to feed a first hatchling; the sample player, a harvest short of
// level 2, is offered the quest that level opens while the client runs on.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

// The ripe crop beside the forge, the third garden plot (at (480, 600)).
const std::string kRipeCrop = "cell Garden Plot#3";
// The last step's words, which send the player to the quest button.
const std::string kQuestStepText = "\"Your goals wait behind the quest button. Tap it to see them.\"";
// The message and name dialogs (340 x 240) are centred from (114, 40), the level-up dialog
// (340 x 260) from (114, 30): a point of their panels right of the message's OK button, below
// the name field and above the level-up's buy button (322, 200 and 322, 210 in their files), clear
// of the shade inside the pictures' rims, over the board's grass.
const glm::vec2 kPanelPoint{114 + 322, 40 + 200};
// Where the name dialog's field (90, 110 in its file, 240 x 34) shows the first characters
// typed into it, in points.
constexpr int kFieldLeft = 114 + 94, kFieldTop = 40 + 114, kFieldRight = 114 + 248, kFieldBottom = 40 + 140;

// Pixels of the frame's rectangle darker than any the field's white, its grey placeholder or
// the panel shows: the typed text's.
size_t darkPixelsInField(const fs::path& frame) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) return 0;
    size_t dark = 0;
    for (int y = kFieldTop * kScale; y < kFieldBottom * kScale; ++y)
        for (int x = kFieldLeft * kScale; x < kFieldRight * kScale; ++x) {
            const Color c = pixelAt(picture, {x, y});
            if (c.r < 100 && c.g < 100 && c.b < 100) ++dark;
        }
    return dark;
}

// The welcome step's success message closes with its button; the harvest step lets the crop
// under its arrow be harvested; the name step opens the name dialog, whose field shows what is
// typed and whose button sends it to the server; on the server's word the last step tells the
// player where the goals are and points its arrow at the quest button, whose quest list
// finishes the tutorial.
TEST_F(Journeys, ANewPlayerClicksAndTypesThroughTheFirstTutorialStepsAndTheServerGetsTheName) {
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = "at 7 snapshot {out}/welcome.png\n" + tap(7.5, "OK") + "at 9 snapshot {out}/harvest.png\n" +
               tap(9.5, kRipeCrop) + "at 12 snapshot {out}/name.png\nat 12.5 type Mira Lumen\nat 13 snapshot {out}/typed.png\n" +
               tap(13.5, "OK") + "at 16 snapshot {out}/done.png\n" + awaitView(16.5, kQuestStepText) +
               awaitView(16.6, "tutorialQuestArrow") + tap(17, "questManagerButton") +
               "at 18 await page: QuestMenuViewController\nat 18.5 quit\n";
    j.logLines = {"dialog: MessageDialogView shown", "dialog: MessageDialogView closed", "dialog: ChangeUserNameDialogView shown",
                  "dialog: ChangeUserNameDialogView closed", "page: QuestMenuViewController"};
    j.events = {{",tutorialState,1,", 1}, {",hfc,480,600,3002", 1}, {",tutorialState,2,", 1}, {",tutorialState,3,", 1},
                {",tutorialState,65536,", 1}};
    j.pixels = {{"welcome.png", kPanelPoint, kDialogPanel, false, "the success message's panel"},
                {"harvest.png", kPanelPoint, kDialogPanel, true, "the board again"},
                {"name.png", kPanelPoint, kDialogPanel, false, "the name dialog's panel"},
                {"name.png", {114 + 318, 40 + 126}, Color(255, 255, 255, 255), false, "its empty field"},
                {"done.png", kPanelPoint, kDialogPanel, true, "the board once the name was taken"}};
    const std::string log = play(j, "tutorial");
    EXPECT_EQ(server_->acceptedUserNames(), std::vector<std::string>{"Mira Lumen"});
    EXPECT_EQ(darkPixelsInField(temp_ / "tutorial/name.png"), 0u) << "nothing typed yet";
    EXPECT_GT(darkPixelsInField(temp_ / "tutorial/typed.png"), 20u) << "the typed name in the field";
    // Each step was saved before the next began: the harvest between the first two saves.
    const std::vector<std::string> events = server_->receivedChangeEvents();
    auto position = [&](const std::string& part) {
        return std::find_if(events.begin(), events.end(), [&](const std::string& r) { return r.find(part) != std::string::npos; });
    };
    EXPECT_LT(position(",tutorialState,1,"), position(",hfc,480,600,3002"));
    EXPECT_LT(position(",hfc,480,600,3002"), position(",tutorialState,2,"));
    EXPECT_LT(position(",tutorialState,3,"), position(",tutorialState,65536,"));
    EXPECT_LT(log.find("dialog: ChangeUserNameDialogView closed"), log.find("page: QuestMenuViewController"));
}

// The name dialog's OK (284, 242) tapped twice a tenth of a second apart: the second tap lands
// while the dialog fades out and must not reach the garden plot under it.
TEST_F(Journeys, ADoubleTapOnTheNameDialogsOkLeavesTheBoardUnderItUntouched) {
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = tap(7.5, "OK") + tap(9.5, kRipeCrop) + "at 12.5 type Mira Lumen\n" + tap(13.5, "OK") + at(13.6, "tap", {284, 242}) +
               "at 16.5 quit\n";
    j.logLines = {"dialog: ChangeUserNameDialogView shown", "dialog: ChangeUserNameDialogView closed"};
    const std::string log = play(j, "double");
    const std::string closed = "dialog: ChangeUserNameDialogView closed";
    const std::string after = log.substr(std::min(log.find(closed) + closed.size(), log.size()));
    EXPECT_EQ(after.find("page: "), std::string::npos) << after;
    EXPECT_EQ(after.find("dialog: "), std::string::npos) << after;
}

// The tutorial's name dialog holds its close button (306, 4, 30 x 30 in its file) disabled: a
// tap on it leaves the keyboard on the field with what was typed, so typing goes on there and
// OK sends the whole name once.
TEST_F(Journeys, ATapOnTheNameDialogsDisabledCloseKeepsTheTypedNameInTheField) {
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = tap(7.5, "OK") + tap(9.5, kRipeCrop) + "at 12.5 type Mira\n" + at(13, "tap", {114 + 321, 40 + 19}) + "at 13.5 type Lumen\n" +
               tap(14, "OK") + "at 16.5 quit\n";
    j.logLines = {"dialog: ChangeUserNameDialogView shown", "dialog: ChangeUserNameDialogView closed"};
    play(j, "close");
    EXPECT_EQ(server_->acceptedUserNames(), std::vector<std::string>{"MiraLumen"});
}

// Past the first tutorial, which ends on the quest list the player closes, the new player
// breeds Pip and Wren at the Love Grotto; a minute
// later their egg moves into the nest, which hatches it into the first habitat (tapped at the
// front of its picture, below the header), where the young creature (Thistle, one of its type's
// default names, the same in every run of the seeded client) takes its first feeding: its page
// reads the player's 200 food, then 195.
TEST_F(Journeys, ANewPlayerFeedsItsFirstHatchlingFromItsOwnFood) {
    const glm::vec2 firstHabitat = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(0, 0) + glm::vec2(0, 12);
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = tap(7.5, "OK") + tap(9.5, kRipeCrop) + "at 12.5 type Mira Lumen\n" + tap(13.5, "OK") + awaitView(15, kQuestStepText) +
               tap(15.5, "questManagerButton") + "at 16 await page: QuestMenuViewController\n" +
               tap(17, "closeButton in QuestMenuViewController") + "at 18 await page: GameViewController\n" + tap(20, "cell Love Grotto") +
               tap(21.5, "Breed") + "at 22 await page: CreatureBreedingViewController\n" + tap(23, "Pip#2") + tap(23.5, "Wren") +
               tap(24, "Breed") + "at 25 await page: GameViewController\n" + tap(85, "cell Love Grotto") +
               "at 86 await context menu: building-menu (ready\n" + tap(88, "cell Nest") + "at 89 await dialog: CollectDialogView shown\n" +
               tap(90.5, "Place") + "at 91 await context menu: cancel-menu\n" + at(91.5, "tap", firstHabitat) +
               "at 92 await context menu: habitat-menu\n" + tap(94, "Thistle") + "at 95 await page: CitizenDetailsViewController\n" +
               awaitView(95.5, "200 in CitizenDetailsViewController") + tap(96.5, "Feed") +
               awaitView(97, "195 in CitizenDetailsViewController") + "at 97.5 quit\n";
    j.logLines = {"dialog: ChangeUserNameDialogView closed", "page: QuestMenuViewController", "page: GameViewController",
                  "page: CreatureBreedingViewController",    "context menu: building-menu (ready", "dialog: CollectDialogView shown",
                  "context menu: habitat-menu",              "page: CitizenDetailsViewController"};
    j.events = {{",tutorialState,65536,", 1},
                {",mcfctcce,720,240,3020,7001,0,360,960,3006,", 1},
                {",mcfctcce,360,960,3006,7001,13,0,0,2001,", 1},
                {",fcc,13,", 1}};
    play(j, "hatchling");
}

// A tutorial whose first step waits for a recipe to be chosen: starting one on the workshop's
// crafting page finishes it, saved after the craft, and the next step waits on.
TEST_F(Journeys, StartingARecipeOnTheCraftingPageFinishesATutorialStepWaitingForACraftingChoice) {
    startServer({"additions/craftTutorial.json"});
    Journey j;
    j.script = tap(8.5, "cell Workshop") + tap(10, "Craft") + tap(13, "Start") + "at 16 quit\n";
    j.logLines = {"page: CraftViewController", "page: GameViewController"};
    j.events = {{",startcraft,0,480,3001,", 1}, {",tutorialState,1,", 1}};
    play(j, "crafttutorial");
    const std::vector<std::string> events = server_->receivedChangeEvents();
    auto position = [&](const std::string& part) {
        return std::find_if(events.begin(), events.end(), [&](const std::string& r) { return r.find(part) != std::string::npos; });
    };
    EXPECT_LT(position(",startcraft,0,480,3001,"), position(",tutorialState,1,"));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& r) { return r.find(",tutorialState,2,") != std::string::npos; }), 0)
        << "the second step still waits for its tap";
}

// A tutorial whose first step waits for a market category to be chosen: the market's
// Decorations tab finishes it, and the next step waits on.
TEST_F(Journeys, ChoosingACategoryInTheMarketFinishesATutorialStepWaitingForThatChoice) {
    startServer({"additions/marketCategoryTutorial.json"});
    Journey j;
    j.script = tap(8, "Market") + "at 9 await page: ShopViewController\n" + tap(10, "Decorations") + "at 12 quit\n";
    j.logLines = {"page: ShopViewController"};
    j.events = {{",tutorialState,1,", 1}};
    play(j, "categorytutorial");
    const std::vector<std::string> events = server_->receivedChangeEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& r) { return r.find(",tutorialState,2,") != std::string::npos; }), 0)
        << "the second step still waits for its tap";
}

// A point of the header bar, which placing hides, and its colour.
const glm::vec2 kHeaderPoint{256, 2};
const Color kHeaderColour(33, 107, 140, 255);

// A tutorial step waiting for the edit bar's Done while a bought building waits to be placed:
// Done ends the placement and the step only once the step allows it; until then the player
// stays in the placement.
TEST_F(Journeys, TheEditBarsDoneEndsAPlacementInTheTutorialOnlyWhenTheStepAllowsIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "Done allowed" : "Done not allowed");
        const fs::path world = temp_ / (allowed ? "world-done" : "world-held");
        fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
        const fs::path addition = world / "additions/editDoneTutorial.json";
        if (allowed) {
            const std::string data = readText(addition);
            ASSERT_NE(data.find("\"doneButton\": 0"), std::string::npos);
            std::ofstream(addition) << replaced(data, "\"doneButton\": 0", "\"doneButton\": 1");
        }
        startServer({"additions/editDoneTutorial.json"}, world.string());
        Journey j;
        // The shop's Lumber Mill for 120 coins among its buildings.
        j.script = tap(8, "Market") + "at 9 await page: ShopViewController\n" + tap(10, "Buildings") + tap(11, "\"120\"") +
                   "at 12 await game screen: mode 6, display state 3\n" + tap(13, "exitEditModeButton") +
                   "at 14.5 snapshot {out}/after.png\nat 15 quit\n";
        j.logLines = {"page: ShopViewController", "game screen: mode 6, display state 3", "tap exitEditModeButton"};
        if (allowed) j.logLines.push_back("context menu: main-menu");
        j.events = {{",tutorialState,1,", allowed ? 1u : 0u}};
        j.pixels = {{"after.png", kHeaderPoint, kHeaderColour, !allowed, allowed ? "the header back after Done" : "no header: still placing"}};
        const std::string log = play(j, allowed ? "done" : "held");
        if (!allowed) EXPECT_EQ(log.find("context menu:", log.find("tap exitEditModeButton")), std::string::npos) << "still placing";
    }
}

// A world whose sample player is one harvest (5 points) short of level 2, which opens the
// quest "The second season" (9701, started by itself).
class LevelUpJourneys : public Journeys {
protected:
    void SetUp() override {
        Journeys::SetUp();
        const fs::path world = temp_ / "world";
        fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
        std::string data = readText(world / "gameData.json");
        const std::string before = "\"experience\": 0";
        ASSERT_EQ(data.find(before), data.rfind(before)) << "the player's experience alone";
        std::ofstream(world / "gameData.json") << replaced(data, before, "\"experience\": 45");
        startServer({}, world.string());
    }
};

TEST_F(LevelUpJourneys, AHarvestThatLevelsUpShowsTheLevelUpDialogAndStartsTheQuestOfThatLevelAtOnce) {
    Journey j;
    j.script = tap(6, kRipeCrop) + "at 10 snapshot {out}/level.png\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: CreatureLevelUpView shown"};
    j.events = {{",hfc,480,600,3002", 1}, {",sq,9701,", 1}};
    j.pixels = {{"level.png", kPanelPoint, kDialogPanel, false, "the level-up dialog"}};
    const std::string log = play(j, "level");
    EXPECT_EQ(log.find("lumora_client: starting"), log.rfind("lumora_client: starting")) << "one run of the client";
}

}  // namespace journeys
