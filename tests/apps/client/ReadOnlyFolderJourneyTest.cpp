// A data folder the player may read but not write (it exists, and the client runs as a user
// who does not own it): saving never starts, the player is told once, in an alert with the
// reason, that nothing is lost; the game plays on, the pictures it downloads drawn from memory
// as a writable folder draws them, and the purchase made meanwhile reaches the server; the
// client ends as it should, and nothing lands in the folder.

#include <sys/stat.h>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {

TEST_F(Journeys, AFolderThatCannotBeWrittenIsToldOnceAndThePurchaseStillReachesTheServer) {
    // The Violet Orb at (840, 120) draws the world's decoration picture, downloaded at the start.
    const glm::vec2 orb = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(840, 120) * static_cast<float>(kScale);
    Journey writable;
    writable.script = "at 5 await page: GameViewController\nat 5.7 snapshot {out}/board.png\nat 6 quit\n";
    play(writable, "writable");

    const fs::path data = temp_ / "read-only";
    fs::create_directories(data);
    // The client, as nobody, reaches its script through the test's folder and reads the data
    // folder but writes nothing there.
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    // Its snapshots go to the journey's folder, which it may write.
    const fs::path out = temp_ / "read-only-play";
    fs::create_directories(out);
    ASSERT_EQ(::chmod(out.c_str(), 0777), 0);
    Journey j;
    j.launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    j.script = "at 4 await alert: \"Cannot save\" shown\n" + tap(5, "OK") + "at 5.5 await alert: \"Cannot save\" closed\n" +
               "at 5.7 snapshot {out}/board.png\n" + tap(6, "Market") +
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
    EXPECT_NE(log.find("You can play on and nothing is lost"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(data));
    PngPicture drawn, fromMemory;
    ASSERT_TRUE(readPng(temp_ / "writable/board.png", drawn));
    ASSERT_TRUE(readPng(temp_ / "read-only-play/board.png", fromMemory));
    const Color was = pixelAt(drawn, orb), is = pixelAt(fromMemory, orb);
    EXPECT_LE(channelOff(was, is), 8) << "the orb as a writable folder draws it: " << describe(was) << ", here " << describe(is);
}

}  // namespace journeys
