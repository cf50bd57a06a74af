// A data folder the player may read but not write (it exists, and the client runs as a user
// who does not own it): saving never starts, the player is told once, in an alert with the
// reason, the game plays on and the purchase made meanwhile reaches the server; the client
// ends as it should, and nothing lands in the folder.

#include <sys/stat.h>

#include "tests/apps/client/Journey.h"

namespace journeys {

TEST_F(Journeys, AFolderThatCannotBeWrittenIsToldOnceAndThePurchaseStillReachesTheServer) {
    const fs::path data = temp_ / "read-only";
    fs::create_directories(data);
    // The client, as nobody, reaches its script through the test's folder and reads the data
    // folder but writes nothing there.
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    Journey j;
    j.launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    j.script = "at 4 await alert: \"Cannot save\" shown\n" + tap(5, "OK") + "at 5.5 await alert: \"Cannot save\" closed\n" + tap(6, "Market") +
               "at 6.5 await page: ShopViewController\n" + tap(8, "Buildings") + tap(9, "\"120\"") +
               "at 9.5 await page: GameViewController\n" + tap(11, "OK") + "at 20 quit\n";
    j.logLines = {"alert: \"Cannot save\" shown", "page: ShopViewController"};
    j.events = {{",a,360,480,3013,", 1}};
    const std::string log = play(j, "read-only-play", data);
    size_t told = 0;
    for (size_t at = log.find("alert: \"Cannot save\" shown"); at != std::string::npos; at = log.find("alert: \"Cannot save\" shown", at + 1)) ++told;
    EXPECT_EQ(told, 1u);
    EXPECT_NE(log.find("saving has stopped: The game cannot save in "), std::string::npos);
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << "the reason";
    EXPECT_TRUE(fs::is_empty(data));
}

}  // namespace journeys
