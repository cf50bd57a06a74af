// A scripted player photographs the board: the HUD's Photo opens the camera page, its close
// and camera buttons where its interface file's masks put them on the wider screen; Snap
// offers the picture, Save writes it to the data folder without the page's buttons in it,
// the game screen says so, and the offer's close leads back to the board.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The camera page's buttons, laid out on 480 x 320 with free margins all round: the 88 points
// more of a 568-point screen go to their margins in proportion, so X (430, 8, 40 x 30) moves
// 86 points to 516..556 and Snap (212, 267, 56 x 40) 44 points to 256..312.
const glm::vec2 kSnapMiddle{284, 287};
// The X's title, white on the board: a stroke where it crosses and a gap right of it, where
// the board shows.
const glm::vec2 kCloseStroke{536, 22}, kCloseGap{542, 22};
const Color kTitleWhite(255, 255, 255, 255);
// Snap's face, the HUD's camera picture: a point of its plate left of the camera.
const glm::vec2 kSnapSize{56, 40}, kSnapPlate{6, 13}, kSnapPlateOnScreen = kSnapMiddle - kSnapSize / 2.0f + kSnapPlate;
// A point of the offer's panel left of its picture (the dialog is 340 x 260, in the middle).
const glm::vec2 kOfferPanel{140, 200};
// A point of the game screen's banner at the top right, white at 0.9 over the grass (80, 129, 57).
const glm::vec2 kBanner{540, 112};
const Color kBannerOverGrass(238, 242, 235, 255);
// The stem of the "h" of "photo" in "The photo was saved.", where the achievements button lay
// before it moved left of the banner's lane.
const glm::vec2 kPhotoStem{465.5f, 75};
const Color kTextBlack(0, 0, 0, 255);

std::vector<fs::path> savedPictures(const fs::path& data) {
    std::vector<fs::path> saved;
    if (fs::is_directory(data / "screenshots"))
        for (const auto& entry : fs::directory_iterator(data / "screenshots")) saved.push_back(entry.path());
    return saved;
}
}  // namespace

TEST_F(Journeys, TheCameraPagesPictureIsTheBoardWithoutItsButtonsAndItsOfferClosesOntoTheBoard) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Photo") + "at 6.5 await page: ScreenShotViewController\n" +
               "at 7.5 snapshot {out}/camera.png\n" + tap(8, "Snap in ScreenShotViewController") +
               "at 8.5 await dialog: SaveScreenShotDialogView shown\n" + "at 10 snapshot {out}/offer.png\n" +
               tap(10.5, "Save in SaveScreenShotDialogView") + "at 11 await dialog: SaveScreenShotDialogView closed\n" +
               "at 11.5 snapshot {out}/saved.png\n" + tap(12, "Photo") + "at 12.5 await page: ScreenShotViewController\n" +
               tap(13.5, "Snap in ScreenShotViewController") +
               "at 14 await dialog: SaveScreenShotDialogView shown\n" + tap(15.5, "X in SaveScreenShotDialogView") +
               "at 16 await dialog: SaveScreenShotDialogView closed\n" + "at 17 snapshot {out}/board.png\nat 17.5 quit\n";
    j.logLines = {"page: GameViewController",          "page: ScreenShotViewController",          "tap Snap in ScreenShotViewController",
                  "dialog: SaveScreenShotDialogView shown", "page: GameViewController",          "dialog: SaveScreenShotDialogView closed",
                  "page: ScreenShotViewController",    "dialog: SaveScreenShotDialogView shown", "tap X in SaveScreenShotDialogView",
                  "dialog: SaveScreenShotDialogView closed"};
    j.pixels = {{"camera.png", kCloseStroke, kTitleWhite, false, "the camera page's X at the top right"},
                {"camera.png", kSnapPlateOnScreen, facePixel("hud_row_camera.png", kSnapSize, kSnapPlate), false,
                 "the camera page's Snap at the bottom middle"},
                {"offer.png", kOfferPanel, kDialogPanel, false, "the offer over the board"},
                {"saved.png", kBanner, kBannerOverGrass, false, "the banner saying the photo was saved"},
                {"saved.png", kPhotoStem, kTextBlack, false, "\"photo\" whole, no button over it"},
                {"board.png", kOfferPanel, kDialogPanel, true, "the board, the offer closed"}};
    const std::string log = play(j, "camera");
    EXPECT_EQ(tappedAt(log, "Snap in ScreenShotViewController"), kSnapMiddle);

    const fs::path out = temp_ / "camera";
    const std::vector<fs::path> saved = savedPictures(out / "data");
    ASSERT_EQ(saved.size(), 1u) << "one picture saved, none for the offer closed";
    // The saved picture is the board as the camera page showed it, without the page's buttons:
    // where the X's stroke was, the board as it shows through its title's gap; where Snap's
    // face was, no face.
    PngPicture camera, picture;
    ASSERT_TRUE(readPng((out / "camera.png").string(), camera));
    ASSERT_TRUE(readPng(saved[0].string(), picture));
    ASSERT_EQ(picture.width, camera.width);
    ASSERT_EQ(picture.height, camera.height);
    const Color board = pixelAt(camera, kCloseGap * float(kScale)), seen = pixelAt(picture, kCloseStroke * float(kScale));
    EXPECT_GT(channelOff(board, kTitleWhite), 40) << "the board through the X's gap";
    EXPECT_LE(channelOff(seen, board), 8) << "the board, not the X: " << describe(seen) << " for " << describe(board);
    const Color face = pixelAt(camera, kSnapPlateOnScreen * float(kScale)), underSnap = pixelAt(picture, kSnapPlateOnScreen * float(kScale));
    EXPECT_GT(channelOff(underSnap, face), 40) << "the board, not Snap's face: " << describe(underSnap);
}

}  // namespace journeys
