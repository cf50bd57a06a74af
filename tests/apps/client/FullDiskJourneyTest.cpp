// A disk that fills while the player plays: the client runs under a file-size limit (its
// log leaves through a pipe, which the limit does not touch). Saving stops and the player is
// told once, in an alert with the reason; the client neither dies of the limit nor leaves
// temporary files, and the purchase made meanwhile reaches the server.

#include <regex>

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// Files up to 16 KiB are written whole (the settings, the kept change events); the system
// data, the manifest and the pictures are not.
const std::vector<std::string> kSixteenKilobytes = {"/bin/sh", "-c", "prlimit --fsize=16384 -- \"$0\" \"$@\" 2>&1 | cat"};

// The temporary files an atomic write leaves when it is cut off: ".NAME.XXXXXX".
std::vector<std::string> leftoverTemporaries(const fs::path& folder) {
    static const std::regex temporary(R"(^\..+\.[A-Za-z0-9]{6}$)");
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (std::regex_match(entry.path().filename().string(), temporary)) found.push_back(entry.path().string());
    return found;
}
}  // namespace

TEST_F(Journeys, AFullDiskIsToldOnceAndThePurchaseStillReachesTheServer) {
    Journey j;
    j.launcher = kSixteenKilobytes;
    j.script = "at 4 await alert: \"Cannot save\" shown\n" + tap(5, "OK") + "at 5.5 await alert: \"Cannot save\" closed\n" + tap(6, "Market") +
               "at 6.5 await page: ShopViewController\n" + tap(8, "Buildings") + tap(9, "\"120\"") +
               "at 9.5 await page: GameViewController\n" + tap(11, "OK") + "at 20 quit\n";
    j.logLines = {"alert: \"Cannot save\" shown", "page: ShopViewController"};
    j.events = {{",a,360,480,3013,", 1}};
    const std::string log = play(j, "full-disk");
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("alert: \"Cannot save\" shown"), 1u);
    EXPECT_EQ(count("cannot write "), 1u) << "the log says it once, not a line a write";
    EXPECT_EQ(count("saving has stopped: The game cannot save in "), 1u);
    EXPECT_NE(log.find("File too large"), std::string::npos) << "the reason";
    EXPECT_EQ(leftoverTemporaries(fs::path(temp_ / "full-disk") / "data"), std::vector<std::string>{});
}

}  // namespace journeys
