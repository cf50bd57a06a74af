// Scripted players of the game screen's menus and HUD groups: the main menu after a tap on a
// road takes no name plate and a decoration's plate leaves the notices clear, a building's menu
// moves the main menu's row clear of its items, a building's menu reached right after the plow
// suggestion stays, the inbox button shows at home while a gift waits, the gift button on a
// neighbour's valley takes its tap, and the third active notice's button reaches the market.

#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// Empty ground (grid (2, 2), nothing built there) and the road's flat at its cell (2, 3).
const glm::vec2 kBareGround = kCamera.pixel({2.5f, 0, 2.5f}), kRoad = kCamera.pixel({2.5f, 0.01f, 3.5f});
// The active notices' column at the right edge: the second slot (the wheel's, 44 x 44 from
// (518, 176)) and a point of it.
const glm::vec2 kWheelSlot{518, 176}, kInTheWheel{540, 199};
// The menu's name plate stands right-aligned below the header, from y 96 to 122, above the
// column (from y 130): a point of its band right of a short title, and its slate (0.12, 0.2,
// 0.3) at 0.85 over the board.
const glm::vec2 kInThePlate{564, 104};
Color overBoard(Color board) {
    const auto mix = [](double plate, int under) { return static_cast<int>(std::lround(plate * 255 * 0.85 + under * 0.15)); };
    return Color(mix(0.12, board.r), mix(0.2, board.g), mix(0.3, board.b), 255);
}
// The main menu's row: the Menu button, 56 x 40 from (70, 276) along the bottom edge.
const glm::vec2 kMenuMiddle{70 + 28, 276 + 20};
}  // namespace

// A tap on a road leaves the main menu up, with no name plate. A decoration's menu puts its
// name on the plate, which leaves the wheel's icon whole below it.
TEST_F(Journeys, TheMainMenuAfterATapOnARoadShowsNoNamePlateAndADecorationsPlateLeavesTheNoticesClear) {
    PngPicture icon;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/notice_wheel.png", icon));
    const glm::vec2 inIcon = (kInTheWheel - kWheelSlot) * glm::vec2(icon.width / 44.0f, icon.height / 44.0f);
    const Color wheel = pixelAt(icon, inIcon);
    ASSERT_EQ(wheel.a, 255) << "the icon is see-through there";
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kRoad) + "at 7 snapshot {out}/road.png\n" + tap(7.5, "cell Violet Orb") +
               "at 8 await context menu: building-menu (info\nat 9 snapshot {out}/orb.png\nat 9.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: building-menu (info"};
    j.pixels = {{"road.png", kInTheWheel, wheel, false, "the wheel's icon, with no name plate"},
                {"orb.png", kInTheWheel, wheel, false, "the wheel's icon below the orb's name plate"}};
    const std::string log = play(j, "road");
    EXPECT_EQ(log.find("context menu: main-menu", log.find("page: GameViewController")), std::string::npos) << "the main menu shown again";
    const fs::path frames(temp_ / "road");
    PngPicture road;
    ASSERT_TRUE(readPng((frames / "road.png").string(), road));
    const Color plate = overBoard(pixelAt(road, kInThePlate * static_cast<float>(kScale)));
    expectPixel(frames / "road.png", kInThePlate, plate, true, "no plate after the road's tap");
    expectPixel(frames / "orb.png", kInThePlate, plate, false, "the orb's name plate over the board");
}

// The orb's menu lays its Info and Move along the bottom edge from the left, 60 points square
// each, where the main menu's row stands: the row moves right of them, 4 points clear, and Menu
// takes its tap at its middle. Back to the main menu (a road tapped), whose one left item
// leaves the row's place free, it is at its place again.
TEST_F(Journeys, ABuildingsMenuMovesTheMainMenusRowClearOfItsItemsAndTheMainMenuPutsItBack) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Violet Orb") + "at 7 await context menu: building-menu (info\n" +
               "at 8 snapshot {out}/orb.png\n" + tap(8.5, "Menu") + "at 9 await page: MainMenuController\n" +
               tap(10, "closeButton in MainMenuController") + "at 10.5 await page: GameViewController\n" + at(11.5, "tap", kRoad) +
               "at 12 await context menu: main-menu\n" + tap(13, "Menu") + "at 13.5 await page: MainMenuController\nat 14.5 quit\n";
    j.logLines = {"context menu: building-menu (info", "page: MainMenuController", "page: GameViewController", "context menu: main-menu",
                  "page: MainMenuController"};
    const std::string log = play(j, "moved-row");
    EXPECT_EQ(tappedAt(log, "Menu", 1), glm::vec2(2 * 60 + 4 + 28, kMenuMiddle.y)) << "Menu's middle, right of the orb's items";
    EXPECT_EQ(tappedAt(log, "Menu", 2), kMenuMiddle) << "Menu's middle at its place";
}

// After a tap on empty ground has suggested plowing it, a tap on the love grotto with its egg
// due (one-tap purchase off) keeps the grotto's menu, whose speed-up opens its dialog.
TEST_F(Journeys, ABuildingTappedAfterThePlowSuggestionKeepsItsMenu) {
    startServer({"additions/breedingUnderway.json", "additions/oneTapOff.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + at(6, "tap", kBareGround) + tap(7.5, "cell Love Grotto") +
               "at 8 await context menu: building-menu (speedUp\n" + tap(9, "Speed up") + "at 9.5 await dialog: FertilizeView shown\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: building-menu (speedUp", "dialog: FertilizeView shown"};
    const std::string log = play(j, "ground-then-grotto");
    EXPECT_EQ(log.find("context menu: main-menu", log.find("context menu: building-menu")), std::string::npos) << "the main menu took the grotto's place";
}

// Ada's gift waits (an addition of the world: its notice and the gift in the news): the inbox
// button shows at home and opens the inbox.
TEST_F(Journeys, TheInboxButtonShowsAtHomeWhileAGiftWaitsAndOpensTheInbox) {
    startServer({"additions/giftWaiting.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + awaitView(6, "myGiftsButton") + tap(6.5, "myGiftsButton") +
               "at 7 await page: MessageCenterViewController\nat 8 quit\n";
    j.logLines = {"page: GameViewController", "page: MessageCenterViewController"};
    play(j, "inbox");
}

// On Ada's valley (a neighbour who may get a gift) the HUD's gift button, above the visit
// menu's row, opens the gift page.
TEST_F(Journeys, TheGiftButtonOnANeighboursValleyOpensTheGiftPage) {
    startServer({"additions/visitGift.json"});
    Journey j;
    j.script = tap(7, "Visit") + "at 8 await context menu: visit-menu\n" + tap(10, "neighborGiftingButton") +
               "at 10.5 await page: GiftViewController\nat 11.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: visit-menu", "page: GiftViewController"};
    play(j, "neighbour-gift");
}

// The sample world's three active notices fill the column; the third's, the market's, is not
// covered by the empty mode menu beside it and opens the market on its category's shelf.
TEST_F(Journeys, TheThirdActiveNoticesButtonOpensTheMarket) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "actionButton in ActiveNoticeItemView") +
               "at 6.5 await page: ShopViewController\nat 7.5 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController"};
    const std::string log = play(j, "third-notice");
    EXPECT_EQ(tappedAt(log, "actionButton in ActiveNoticeItemView").y, 130 + 92 + 22) << "the third slot's middle";
}

}  // namespace journeys
