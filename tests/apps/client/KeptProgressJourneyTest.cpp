// The player's progress outlives the client and the server: a player buys and places a
// building, breeds two creatures and hatches their egg into a habitat, and quits; the client
// started again, and then the server started again on its players' folder, show the building,
// the coins and the young creature where they were.

#include <regex>
#include <string>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {

// The first Meadow Habitat (at (0, 0)), where the egg hatches, stands at the board's back
// corner: the header covers the middle of its picture, whose front shows below it.
const glm::vec2 kFirstHabitat = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(0, 0) + glm::vec2(0, 12);
// The hatching's record: the young creature (citizen 13) moves from the nest into the habitat
// under the name the client gave it.
const std::string kHatched = ",mcfctcce,360,960,3006,7001,13,0,0,2001,";

// The shop's Lumber Mill placed where the game puts it; Pip and Wren bred at the Love Grotto;
// a minute later their egg moves into the nest, which hatches it into the first habitat.
const std::string kPlay = "at 5 await page: GameViewController\n" + tap(6, "Market") + "at 6.5 await page: ShopViewController\n" +
                          tap(8, "Buildings") + tap(9, "\"120\"") + "at 9.5 await page: GameViewController\n" + tap(11, "OK") +
                          tap(12.5, "cell Love Grotto") + "at 13 await context menu: building-menu (breed\n" + tap(14, "Breed") +
                          "at 14.5 await page: CreatureBreedingViewController\n" + tap(15.5, "Pip#2") + tap(16.5, "Wren") +
                          tap(17.5, "Breed") + "at 18 await page: GameViewController\n" + tap(78, "cell Love Grotto") +
                          "at 78.5 await context menu: building-menu (ready\n" + tap(80.5, "cell Nest") +
                          "at 81 await dialog: CollectDialogView shown\n" + tap(82, "Place") + "at 82.5 await context menu: cancel-menu\n" +
                          at(83.5, "tap", kFirstHabitat) + "at 84 await context menu: habitat-menu\nat 90 quit\n";

// The coins the header last counted to.
long long lastCoins(const std::string& log) {
    static const std::regex line("header: coinsAnimation counted to (-?[0-9]+)");
    long long coins = -1;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) coins = std::stoll((*it)[1].str());
    return coins;
}

// After a restart: the coins as they were; the young creature in its habitat, whose menu
// names it and opens its page; the mill there to tap (the second on the board: the world has
// one in its far corner).
Journey afterwards(long long coins, const std::string& creature) {
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 6 await header: coinsAnimation counted to " + std::to_string(coins) + "\n" +
               at(8, "tap", kFirstHabitat) + "at 8.5 await context menu: habitat-menu\n" + tap(10, creature) +
               "at 10.5 await page: CitizenDetailsViewController\n" + tap(12, "backButton") + "at 12.5 await page: GameViewController\n" +
               tap(14, "cell Lumber Mill#2") + "at 16 quit\n";
    j.logLines = {"page: GameViewController", "header: coinsAnimation counted to " + std::to_string(coins), "context menu: habitat-menu",
                  "page: CitizenDetailsViewController", "page: GameViewController"};
    return j;
}

}  // namespace

TEST_F(Journeys, TheBoughtBuildingTheCoinsAndTheBredCreatureOutliveAClientAndAServerRestart) {
    progressFolder_ = temp_ / "progress";
    startServer();
    const fs::path data = temp_ / "data";
    Journey first;
    first.script = kPlay;
    first.logLines = {"page: ShopViewController", "page: CreatureBreedingViewController", "dialog: CollectDialogView shown",
                      "context menu: habitat-menu"};
    first.events = {{",a,360,480,3013,", 1}, {kHatched, 1}};
    const long long coins = lastCoins(play(first, "play", data));
    ASSERT_GT(coins, 0);
    EXPECT_LE(coins, 1500 - 120) << "the mill was paid for";
    std::string creature;
    for (const std::string& record : server_->receivedChangeEvents())
        if (const size_t at = record.find(kHatched); at != std::string::npos)
            creature = record.substr(at + kHatched.size(), record.find(',', at + kHatched.size()) - at - kHatched.size());
    ASSERT_FALSE(creature.empty() || creature == "(null)") << "the young creature's name";

    play(afterwards(coins, creature), "client-again", data);
    startServer();
    play(afterwards(coins, creature), "server-again", data);
}

}  // namespace journeys
