// A purchase survives a hard kill: the client is killed (SIGKILL) at one of ten moments from
// the purchase's tap to its upload's answer and started again on the same data folder; the
// server then holds the purchase once and the client shows it.

#include <signal.h>

#include <cctype>
#include <functional>

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {

// The shop's Lumber Mill for 120 of the player's 1,500 coins, placed where the game puts it
// (360, 480); the upload follows a few seconds on.
// It plays on long after the purchase: game time runs ahead of real time, and the kill must
// come while it plays.
const std::string kPurchase = "at 5 await page: GameViewController\n" + tap(6, "Market") + "at 6.5 await page: ShopViewController\n" +
                              tap(8, "Buildings") + tap(9, "\"120\"") + "at 9.5 await page: GameViewController\n" + tap(11, "OK") +
                              "at 400 quit\n";
const std::string kPlaced = ",a,360,480,3013,";
// After the restart: the coins counted in are those left, and the mill is there to tap (the
// second on the board: the world has one in its far corner).
const std::string kAfterwards = "at 5 await page: GameViewController\nat 6 await header: coinsAnimation counted to 1380\n" +
                                tap(8, "cell Lumber Mill#2") + "at 10 quit\n";

enum class Trigger {
    kOnDisk,         // the user data holds the placement
    kUploadArrived,  // the upload waits at the server before its events are taken
    kUploadTaken,    // taken, its answer held
    kAnswered,       // the answer released
    kAcknowledged,   // the user data no longer holds the placement
};

struct Moment {
    const char* what;
    Trigger trigger;
    int laterMilliseconds;
};

const Moment kMoments[] = {
    {"on disk", Trigger::kOnDisk, 0},
    {"on disk, 20 ms on", Trigger::kOnDisk, 20},
    {"on disk, 80 ms on", Trigger::kOnDisk, 80},
    {"on disk, 250 ms on", Trigger::kOnDisk, 250},
    {"the upload at the server", Trigger::kUploadArrived, 0},
    {"the upload taken, not answered", Trigger::kUploadTaken, 0},
    {"the answer sent", Trigger::kAnswered, 0},
    {"the answer sent, 15 ms on", Trigger::kAnswered, 15},
    {"the answer on disk", Trigger::kAcknowledged, 0},
    {"the answer on disk, 150 ms on", Trigger::kAcknowledged, 150},
};

// The user-data file of the client's caches, whatever its environment calls it.
std::string userData(const fs::path& data) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "caches", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("userData", 0) == 0 && name.find('.') == std::string::npos) return readText(entry.path());
    }
    return {};
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

bool holdsPlacement(const std::string& text) { return text.find("\"AddCellChangeEvent\"") != std::string::npos; }

class KeptPurchase : public Journeys, public ::testing::WithParamInterface<Moment> {
protected:
    // Waits for the condition (polling), with the journeys' bound.
    static bool waitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRealSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    size_t placements() const { return countContaining(server_->receivedChangeEvents(), kPlaced); }
};

TEST_P(KeptPurchase, KilledAtAnyMomentTheBoughtBuildingIsKeptOnceAndShown) {
    const Moment& moment = GetParam();
    const fs::path out = temp_ / "kill", data = out / "data";
    fs::create_directories(out);
    std::ofstream(out / "purchase.txt") << kPurchase;
    if (moment.trigger == Trigger::kUploadArrived || moment.trigger == Trigger::kUploadTaken)
        server_->holdCalls("applyChanges", moment.trigger == Trigger::kUploadTaken);
    {
        ClientProcess client({"--base-host", server_->hostAndPort(), "--log-url", server_->logUrl(), "--data-dir", data.string(), "--play",
                              (out / "purchase.txt").string()},
                             (out / "purchase.log").string());
        ASSERT_TRUE(client.started());
        bool reached = false;
        switch (moment.trigger) {
            case Trigger::kOnDisk: reached = waitFor([&] { return holdsPlacement(userData(data)); }); break;
            case Trigger::kUploadArrived:
            case Trigger::kUploadTaken:
                reached = waitFor([&] { return server_->waitingCalls() > 0 && holdsPlacement(userData(data)); });
                break;
            case Trigger::kAnswered:
                reached = waitFor([&] { return placements() == 1; });
                break;
            case Trigger::kAcknowledged:
                reached = waitFor([&] { return placements() == 1 && !holdsPlacement(userData(data)); });
                break;
        }
        ASSERT_TRUE(reached) << moment.what << " never came\n" << client.log();
        std::this_thread::sleep_for(std::chrono::milliseconds(moment.laterMilliseconds));
        client.signal(SIGKILL);
        EXPECT_EQ(client.waitForExit(kRealSeconds), 128 + SIGKILL);
        server_->holdCalls("", false);
    }

    Journey again;
    again.script = kAfterwards;
    again.logLines = {"page: GameViewController", "header: coinsAnimation counted to 1380"};
    again.events = {{kPlaced, 1}};
    play(again, "again", data);

    const Ref<Dictionary> kept = server_->purchasedState("");
    EXPECT_EQ(kept->dictionaryForKey("userInfo")->longLongForKey("cash"), 1500 - 120);
    const std::string cells = kept->dictionaryForKey("board")->stringForKey("serializedCells").str();
    EXPECT_EQ(countContaining(split(cells, ';'), "#360,480,3013,"), 1u) << cells;
}

INSTANTIATE_TEST_SUITE_P(Moments, KeptPurchase, ::testing::ValuesIn(kMoments), [](const ::testing::TestParamInfo<Moment>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace

}  // namespace journeys
