// Scripted players of what lies behind a dialog: a new player's welcome, shown while the title
// screen still covers the board, has the board dimmed behind it once the title is gone; the
// reward labels of a harvest float on the board, under a dialog that opens right after it; a
// sliding dialog closing takes the taps that follow on its place until it is gone.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {

// The ripe crop beside the forge, the third garden plot, at (480, 600), and the middle of its
// picture: the sample art's ripe crop (230, 200, 60) until it is harvested.
const std::string kRipeCrop = "cell Garden Plot#3";
const glm::vec2 kRipeCropPicture = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(480, 600);
const Color kRipeCropColour(230, 200, 60, 255);

// Pixels of the rectangle (in points) that pass the test.
template <class Test>
size_t pixelsIn(const fs::path& frame, int left, int top, int right, int bottom, Test test) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return 0;
    }
    size_t found = 0;
    for (int y = top * kScale; y < bottom * kScale; ++y)
        for (int x = left * kScale; x < right * kScale; ++x)
            if (test(pixelAt(picture, {x, y}))) ++found;
    return found;
}

bool nearWhite(Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }

}  // namespace

// A dialog's backdrop is the screen blurred under black at alpha 0.4: the board's colours at
// 0.6. Points at the screen's edges, outside the welcome dialog, on plain grass.
TEST_F(Journeys, ANewPlayersWelcomeDialogShowsTheBoardDimmedBehindIt) {
    Journey j;
    j.arguments = {"--profile-id", "1002"};
    j.script = "at 7 snapshot {out}/welcome.png\n" + tap(7.5, "OK") + "at 8.5 snapshot {out}/board.png\nat 9 quit\n";
    j.logLines = {"dialog: MessageDialogView shown", "dialog: MessageDialogView closed"};
    play(j, "welcome");
    PngPicture welcome, board;
    ASSERT_TRUE(readPng(temp_ / "welcome/welcome.png", welcome));
    ASSERT_TRUE(readPng(temp_ / "welcome/board.png", board));
    for (const glm::vec2 at : {glm::vec2{20, 300}, glm::vec2{548, 300}, glm::vec2{20, 200}, glm::vec2{548, 200}}) {
        const Color behind = pixelAt(welcome, at * static_cast<float>(kScale)), grass = pixelAt(board, at * static_cast<float>(kScale));
        const auto dim = [](uint8_t channel) { return static_cast<int>(std::lround(channel * 0.6)); };
        const Color dimmed(dim(grass.r), dim(grass.g), dim(grass.b), 255);
        EXPECT_GT(int{std::max({behind.r, behind.g, behind.b})}, 40) << "not black at " << at.x << "," << at.y;
        EXPECT_LE(channelOff(behind, dimmed), 10)
            << "the board dimmed at " << at.x << "," << at.y << ": " << describe(behind) << " for " << describe(dimmed);
    }
}

// The harvest leaves its coins and experience in piles beside the crop; tapped once the
// sunberry quest it completes is collected, their "+12" coins and "+5" experience rise from
// them for over a second, their white figures over the board. The new player's harvest opens
// the name dialog at once, and its plain panel under the name field (and the field itself,
// white and grey) shows no coloured pixel besides its own: no coin, star or brown outline of a
// label.
TEST_F(Journeys, AHarvestsRewardLabelsFloatOnTheBoardButUnderTheDialogItOpens) {
    Journey board;
    board.script = "at 5.5 snapshot {out}/ripe.png\n" + tap(6, kRipeCrop) + "at 6.5 await dialog: CreatureQuestCompleteDialogView shown\n" +
                   tap(7.5, "Collect") + "at 8 await dialog: CreatureQuestCompleteDialogView closed\n" + tap(8.5, "reward coins") +
                   "at 8.9 snapshot {out}/labels.png\nat 10.6 snapshot {out}/gone.png\nat 11 quit\n";
    board.events = {{",hfc,480,600,3002", 1}};
    // The plot harvested shows its turned soil, not the ripe crop it showed.
    board.pixels = {{"ripe.png", kRipeCropPicture, kRipeCropColour, false, "the ripe crop"},
                    {"gone.png", kRipeCropPicture, kRipeCropColour, true, "the harvested plot unlike the ripe one"}};
    play(board, "board");
    EXPECT_GT(pixelsIn(temp_ / "board/labels.png", 230, 140, 320, 210, nearWhite), 200u) << "the labels' figures over the crops";
    EXPECT_EQ(pixelsIn(temp_ / "board/gone.png", 230, 140, 320, 210, nearWhite), 0u) << "risen and gone";

    startServer();
    Journey dialog;
    dialog.arguments = {"--profile-id", "1002"};
    dialog.script = tap(7.5, "OK") + tap(9.5, kRipeCrop) + "at 10.4 snapshot {out}/name.png\nat 11 quit\n";
    dialog.logLines = {"dialog: ChangeUserNameDialogView shown"};
    dialog.events = {{",hfc,480,600,3002", 1}};
    play(dialog, "dialog");
    const auto labelColour = [](Color c) {
        return channelOff(c, kDialogPanel) > 8 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 30;
    };
    EXPECT_EQ(pixelsIn(temp_ / "dialog/name.png", 200, 130, 440, 220, labelColour), 0u) << "the dialog's panel and field alone";
}

// The crop's harvest completes the sunberry quest, whose dialog slides up from the screen's foot
// (320 x 230, centred) with its reward, 25 coins and 5 experience, and a green Collect (120 x 36,
// from (100, 186) in its file); the harvest's own coins wait on the board in a pile. Collect
// tapped twice, 0.08 s apart, collects once: the second tap lands on what the dialog leaves
// behind it while it slides out, which takes it, so no page, no edit bar and no second reward
// follow.
TEST_F(Journeys, TheQuestDialogsCollectTappedTwiceCollectsOnceAndOpensNothingElse) {
    // The prize pulses between its size and a tenth larger about its middle (x 205 in the file):
    // a point of the coin at either size.
    const glm::vec2 collect{124 + 160, 90 + 204}, collectEdge{124 + 108, 90 + 194}, coin{124 + 105, 90 + 153}, panel{124 + 60, 90 + 60};
    Journey j;
    // The second tap aims at where Collect stood: by then the closing dialog is covered, so a
    // tap by name would be refused before it could reach anything.
    j.script = tap(6, kRipeCrop) + "at 6.5 await dialog: CreatureQuestCompleteDialogView shown\n" + awaitView(7, "Collect") +
               "at 7.5 snapshot {out}/quest.png\n" + tap(8, "Collect") + at(8.08, "tap", collect) + "at 10 snapshot {out}/after.png\nat 11 quit\n";
    j.logLines = {"dialog: CreatureQuestCompleteDialogView shown", "tap Collect from (284, 294)",
                  "tap from (284, 294): reaches TouchEatingView", "dialog: CreatureQuestCompleteDialogView closed",
                  "header: coinsAnimation counted to 1525"};
    j.events = {{",hfc,480,600,3002", 1}, {",qc,9401,", 1}};
    j.pixels = {{"quest.png", panel, kDialogPanel, false, "the dialog's panel"},
                {"quest.png", coin, kDialogPanel, true, "the reward's coin"},
                {"quest.png", collectEdge, kBuyButtonGreen, false, "Collect's green face"},
                {"after.png", panel, kDialogPanel, true, "the dialog gone"}};
    const std::string log = play(j, "collect-twice");
    const size_t closed = log.find("dialog: CreatureQuestCompleteDialogView closed");
    ASSERT_NE(closed, std::string::npos);
    for (const char* after : {"page: ", "context menu: edit-menu", "counted to 1550", "dialog: "})
        EXPECT_EQ(log.find(after, closed + 1), std::string::npos) << after << " after the dialog closed\n" << log;
}

}  // namespace journeys
