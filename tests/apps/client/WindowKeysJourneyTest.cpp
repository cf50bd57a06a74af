// A player at a keyboard and a mouse, in a window (SDL's offscreen driver stands in for a
// display): Backspace mends a name being typed and Escape closes a dialog, as the creature
// rename dialog shows (additions/creatureDetails.json: creature 1, "Em", in the second
// habitat); the mouse wheel zooms the board about the pointer.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {

const std::string kHabitat = "cell Meadow Habitat#2";

// Of two frames of one size, the share of pixels that differ by more than a little.
double shareChanged(const PngPicture& a, const PngPicture& b) {
    size_t changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) changed += channelOff(pixelAt(a, {x, y}), pixelAt(b, {x, y})) > 24;
    return double(changed) / (double(a.width) * a.height);
}

class WindowJourneys : public Journeys {
protected:
    // The journey in a window; false when SDL could not open one here.
    bool playInWindow(Journey j, const std::string& folder, std::string* log = nullptr) {
        ScopedEnv windowed("SDL_VIDEODRIVER", "offscreen");
        j.arguments.push_back("--game-time");
        const std::string played = play(j, folder);
        if (log) *log = played;
        return played.find("pixels in a window") != std::string::npos;
    }
};

// The name field holds "Em": "berr" typed and one Backspace make "Ember", which reaches the
// server once; the dialog opened again and closed with Escape sends nothing more.
TEST_F(WindowJourneys, BackspaceMendsATypedNameAndEscapeClosesTheDialog) {
    startServer({"additions/creatureDetails.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" + tap(8, "Em") +
               "at 8.5 await page: CitizenDetailsViewController\n" + tap(10, "Rename") +
               "at 10.5 await dialog: ChangeCitizenNameDialogView shown\n" + tap(11, "nameField") + "at 11.5 type berr\n" +
               "at 12 key Backspace\nat 12.5 snapshot {out}/typed.png\n" + tap(13, "OK") +
               "at 13.5 await dialog: ChangeCitizenNameDialogView closed\n" + tap(14.5, "Rename") +
               "at 15 await dialog: ChangeCitizenNameDialogView shown\nat 16 key Escape\n"
               "at 16.5 await dialog: ChangeCitizenNameDialogView closed\nat 17 quit\n";
    j.logLines = {"dialog: ChangeCitizenNameDialogView shown", "key Backspace", "dialog: ChangeCitizenNameDialogView closed",
                  "dialog: ChangeCitizenNameDialogView shown", "key Escape", "dialog: ChangeCitizenNameDialogView closed"};
    j.events = {{",cncce,", 1}, {",cncce,1,Ember,", 1}};
    if (!playInWindow(j, "keys")) GTEST_SKIP() << "SDL could not open a GL window here (its offscreen driver or EGL is missing)";
}

// Three notches away from the player at a point of the board: the board is drawn larger
// about that point, which keeps its colour while most of the frame changes.
TEST_F(WindowJourneys, TheWheelZoomsTheBoardAboutThePointer) {
    const glm::vec2 pointer{200, 200};
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/before.png\nat 6.5 wheel 200 200 3\n"
               "at 8 snapshot {out}/after.png\nat 8.5 quit\n";
    j.logLines = {"page: GameViewController", "wheel 3 at (200, 200)"};
    std::string log;
    if (!playInWindow(j, "wheel", &log)) GTEST_SKIP() << "SDL could not open a GL window here (its offscreen driver or EGL is missing)";
    PngPicture before, after;
    ASSERT_TRUE(readPng(temp_ / "wheel/before.png", before));
    ASSERT_TRUE(readPng(temp_ / "wheel/after.png", after));
    ASSERT_EQ(before.width, after.width);
    EXPECT_GT(shareChanged(before, after), 0.3) << "the board did not zoom";
    const glm::vec2 at = pointer * static_cast<float>(kScale);
    EXPECT_LE(channelOff(pixelAt(before, at), pixelAt(after, at)), 24)
        << describe(pixelAt(before, at)) << " before, " << describe(pixelAt(after, at)) << " after: the zoom moved the point under the pointer";
}

}  // namespace

}  // namespace journeys
