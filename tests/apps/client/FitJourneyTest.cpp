// Scripted players looking at how the client fills its window: the real client (lumora_client
// --play) against the local game server with the sample world. Each full-screen page a player
// reaches from the board covers the whole window with its own background; a dialog lies in the
// middle of the screen; the bottom bar's buttons keep to the window's corners. On a tablet the
// phone layouts are scaled up by 1.8: the stash still covers the window and the prize dialog
// stays in its middle.

#include "tests/apps/client/Journey.h"

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "tests/apps/client/BoardCamera.h"

namespace journeys {

namespace {

// A colour as the interface files write it, channels from 0 to 1.
Color fromFile(float r, float g, float b) {
    return Color(static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)), 255);
}

// A script line at that second: "await page: X", "snapshot {out}/x.png", "quit".
std::string lineAt(double seconds, const std::string& what) {
    std::ostringstream line;
    line << "at " << seconds << " " << what << "\n";
    return line.str();
}
std::string awaitLine(double seconds, const std::string& what) { return lineAt(seconds, "await " + what); }

// The four corners of a window of that many points, two points in, and the middle of its
// left and right edges, the left one at that share of the height.
std::vector<std::pair<glm::vec2, std::string>> windowEdges(float width, float height, float leftEdge = 0.5f) {
    return {{{2, 2}, "top left"},
            {{width - 2, 2}, "top right"},
            {{2, height - 2}, "bottom left"},
            {{width - 2, height - 2}, "bottom right"},
            {{2, height * leftEdge}, "left edge"},
            {{width - 2, height / 2}, "right edge"}};
}

// The stash's category tabs lie down its left edge's middle: its own background shows below
// them, at four fifths of the height, on the phone and scaled up on a tablet.
constexpr float kBelowTheStashTabs = 0.8f;

// A dialog's panel whose interface file is `size` points, `scaling` times that on the screen
// and centred on it: its colour two points inside each edge, level with the screen's middle,
// and not two points beyond an edge that lies inside the screen.
std::vector<PixelCheck> centredPanel(const std::string& snapshot, glm::vec2 screen, glm::vec2 size, float scaling, Color panel,
                                     const std::string& what) {
    const glm::vec2 middle = screen / 2.0f, half = size * scaling / 2.0f;
    std::vector<PixelCheck> checks;
    const std::pair<glm::vec2, std::string> edges[] = {
        {{-half.x, 0}, "left"}, {{half.x, 0}, "right"}, {{0, -half.y}, "top"}, {{0, half.y}, "bottom"}};
    for (const auto& edge : edges) {
        const glm::vec2 inward = -glm::sign(edge.first) * 2.0f;
        const glm::vec2 at = middle + edge.first;
        checks.push_back({snapshot, at + inward, panel, false, what + " inside its " + edge.second + " edge"});
        const glm::vec2 beyond = at - inward;
        if (beyond.x > 0 && beyond.y > 0 && beyond.x < screen.x && beyond.y < screen.y)
            checks.push_back({snapshot, beyond, panel, true, what + " ends at its " + edge.second + " edge"});
    }
    return checks;
}

// A full-screen page reached from the board: the way there (from that second, the page up
// `seconds` later), its background and what its file lays across its top corners (a band or
// a header as wide as the page, or the background itself).
struct FullPage {
    std::string page;
    std::function<std::string(double)> way;
    double seconds;
    Color background, top;
    bool leavesForTheBoard = true;  // else the next page is reached from this one, or the journey ends on it
    // At the side edges' middles, where the page's picture stretched over the window shows its
    // rim; the background where it has none.
    std::optional<Color> sides = std::nullopt;
    float leftEdge = 0.5f;  // the share of the height the left edge is looked at
    std::optional<Color> bottomLeft = std::nullopt;  // where the page's own control lies there
};

// The market's way in: two taps on empty ground (grid (2, 2), nothing built there) offer the
// plot, whose categories page leads to the decorations.
const glm::vec2 kEmptyGround = BoardCamera(kSampleHome, kWidth, kHeight).pixel({2.5f, 0, 2.5f});

}  // namespace

// From the board, in turn: the market (its file's root (0.55, 0.4, 0.25)), the stash (0.6,
// 0.45, 0.3), the shop (its 568-point file's root (0.35, 0.5, 0.4) under its header (0.25,
// 0.35, 0.3)), the social page (0.3, 0.4, 0.55) and the profile (0.35, 0.45, 0.3), each under
// its seasonal band (0.3, 0.6, 0.3) and framed at its sides by its picture's rim, crafting
// (0.45, 0.32, 0.2) and the mine's set-up page (0.22, 0.18, 0.14) and mining page (0.16, 0.12,
// 0.1). Each page stretches over the whole 568 x 320 window: its colours at the corners and at
// the side edges beyond its file's 480 points, with no board showing.
TEST_F(Journeys, EachFullScreenPageCoversTheWholeWindowWithItsOwnBackground) {
    startServer({});
    const Color seasonalBand = fromFile(0.3f, 0.6f, 0.3f);
    const auto byName = [](const std::string& name, const std::string& page) {
        return [name, page](double t) { return tap(t, name) + awaitLine(t + 0.5, "page: " + page); };
    };
    const std::vector<FullPage> pages = {
        {"MarketViewController",
         [](double t) {
             return at(t, "tap", kEmptyGround) + at(t + 1.5, "tap", kEmptyGround) + awaitLine(t + 2, "page: CategoryViewController") +
                    tap(t + 4, "Decorations") + awaitLine(t + 4.5, "page: MarketViewController");
         },
         4.5, fromFile(0.55f, 0.4f, 0.25f), fromFile(0.55f, 0.4f, 0.25f)},
        {"StashViewController", byName("Storage", "StashViewController"), 0.5, fromFile(0.55f, 0.4f, 0.25f), fromFile(0.55f, 0.4f, 0.25f), true,
         std::nullopt, kBelowTheStashTabs},
        // Its category tabs run down the left past the window's foot: the last one's blue rim
        // (the sample world's tabs) at the bottom left.
        {"ShopViewController", byName("Market#2", "ShopViewController"), 0.5, fromFile(0.35f, 0.5f, 0.4f), fromFile(0.25f, 0.35f, 0.3f), true,
         std::nullopt, 0.5f, fromFile(0.15f, 0.3f, 0.55f)},
        {"SocialViewController", byName("Friends", "SocialViewController"), 0.5, fromFile(0.3f, 0.4f, 0.55f), seasonalBand, true, kDialogRim},
        {"ProfileViewController",
         [](double t) { return tap(t, "Menu") + awaitLine(t + 0.5, "page: MainMenuController") + tap(t + 1, "Profile") +
                               awaitLine(t + 1.5, "page: ProfileViewController"); },
         1.5, fromFile(0.35f, 0.45f, 0.3f), seasonalBand, true, kDialogRim},
        {"CraftViewController", byName("cell Workshop", "CraftViewController"), 0.5, fromFile(0.45f, 0.32f, 0.2f),
         fromFile(0.45f, 0.32f, 0.2f)},
        // The mine's door transition before its set-up page, whose start button (titled with
        // the one pickaxe a round spends) opens the mining page.
        {"MiningSetupViewController", byName("cell Mine", "MiningSetupViewController"), 4, fromFile(0.22f, 0.18f, 0.14f),
         fromFile(0.22f, 0.18f, 0.14f), false},
        {"MiningViewController", byName(R"("1")", "MiningViewController"), 0.5, fromFile(0.16f, 0.12f, 0.1f), fromFile(0.16f, 0.12f, 0.1f),
         false},
    };
    Journey j;
    j.script = "at 5 await page: GameViewController\n";
    double t = 6;
    for (const FullPage& p : pages) {
        const std::string frame = p.page + ".png";
        // Time for the page's pictures to come before its frame.
        j.script += p.way(t) + lineAt(t + p.seconds + 2, "snapshot {out}/" + frame);
        t += p.seconds + 2.5;
        if (p.leavesForTheBoard) {
            j.script += tap(t, "X in " + p.page) + awaitLine(t + 0.5, "page: GameViewController");
            t += 1.5;
        }
        j.logLines.push_back("page: " + p.page);
        for (const auto& [point, where] : windowEdges(kWidth, kHeight, p.leftEdge)) {
            const bool top = point.y < kHeight / 2.0f - 1, side = std::abs(point.y - kHeight / 2.0f) < 1;
            const Color bottom = where == "bottom left" ? p.bottomLeft.value_or(p.background) : p.background;
            j.pixels.push_back({frame, point, top ? p.top : side ? p.sides.value_or(p.background) : bottom, false,
                                p.page + " at the window's " + where});
        }
    }
    j.script += lineAt(t, "quit");
    play(j, "pages");
}

// The invitation tab's mail button on a system without mail: the message dialog (its 340 x 240
// file) in the middle of the screen around (284, 160), from (114, 40) to (454, 280), over the
// dimmed social page: its picture's rim along its edges.
TEST_F(Journeys, AMessageDialogLiesInTheMiddleOfTheWindow) {
    Journey j;
    j.script = tap(6, "Friends") + "at 7 await page: SocialViewController\n" + tap(8, "Invite") +
               "at 8.5 await social: section SocialInviteView\n" + tap(9.5, "Mail") +
               "at 10 await dialog: MessageDialogView shown\nat 11.5 snapshot {out}/message.png\nat 12 quit\n";
    j.logLines = {"page: SocialViewController", "social: section SocialInviteView", "dialog: MessageDialogView shown"};
    j.pixels = centredPanel("message.png", {kWidth, kHeight}, {340, 240}, 1, kDialogRim, "the message dialog's rim");
    // Its header picture (100 x 40 at the middle of its top), a failure's red (0.85, 0.25, 0.2).
    for (PixelCheck& check : j.pixels)
        if (check.why == "the message dialog's rim inside its top edge") {
            check.colour = Color(217, 64, 51, 255);
            check.why = "the failure header inside the message dialog's top edge";
        }
    play(j, "message");
}

// On a 1024 x 768 tablet a dialog and a list made from phone files fill their frames 1.8 times
// the files' size: the message dialog's rim along the edges of its 612 x 432 panel in the
// middle of the window, and the neighbour list's request row (0.9, 0.85, 0.7) across the
// list's 792 points from (111, 232), past the 440 points of its file.
TEST_F(Journeys, OnATabletTheMessageDialogAndTheNeighbourListFillTheirScaledFrames) {
    Journey j;
    j.screen = "1024x768@2:tablet";
    j.script = tap(6, "Friends") + "at 7 await page: SocialViewController\n" + tap(8, "Neighbours") +
               "at 8.5 await social: section NeighborListView\nat 10 snapshot {out}/neighbours.png\n" + tap(10.5, "Invite") +
               "at 11 await social: section SocialInviteView\n" + tap(12, "Mail") +
               "at 12.5 await dialog: MessageDialogView shown\nat 14 snapshot {out}/message.png\nat 14.5 quit\n";
    j.logLines = {"page: SocialViewController", "social: section NeighborListView", "social: section SocialInviteView",
                  "dialog: MessageDialogView shown"};
    j.pixels = centredPanel("message.png", {1024, 768}, {340, 240}, 1.8f, kDialogRim, "the message dialog's rim");
    for (PixelCheck& check : j.pixels)
        if (check.why == "the message dialog's rim inside its top edge") {
            // Inside the header's rim, which the tablet widens, beside its sign.
            check.at += glm::vec2(60, 6);
            check.colour = Color(217, 64, 51, 255);
            check.why = "the failure header inside the message dialog's top edge";
        }
    // Right of the row's text, to the list's far end.
    for (const float x : {600.0f, 880.0f})
        j.pixels.push_back({"neighbours.png", {x, 258}, fromFile(0.9f, 0.85f, 0.7f), false, "the neighbour requests' row"});
    play(j, "tablet-lists");
}

// The bottom bar's main menu keeps its items at the window's bottom corners, 60 points square
// each: the storage item from the left edge, the market item at the right edge (after the
// arena's). An item's button fills (6, 2, 48 x 42) of it, its picture the cream plate (0.96,
// 0.84, 0.5) in a rim with its icon in the middle; its title plate (0.12, 0.2, 0.3 at 0.85) the
// item's foot from 47, over the bar that runs along the window's foot. Each button answers a
// tap by its name, from its middle.
TEST_F(Journeys, TheBottomBarsButtonsKeepToTheWindowsCornersAndAnswerTheirNames) {
    const Color button = fromFile(0.96f, 0.84f, 0.5f), plate = fromFile(0.12f, 0.2f, 0.3f);
    const glm::vec2 storageItem{0, kHeight - 60}, marketItem{kWidth - 60, kHeight - 60};
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 5.5 snapshot {out}/board.png\n" + tap(6, "Storage") +
               "at 6.5 await page: StashViewController\n" + tap(7.5, "X in StashViewController") + "at 8 await page: GameViewController\n" +
               tap(9, "Market") + "at 9.5 await page: ShopViewController\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "page: StashViewController", "page: GameViewController", "page: ShopViewController"};
    for (const auto& [item, name] : {std::pair{storageItem, std::string("storage")}, std::pair{marketItem, std::string("market")}}) {
        const glm::vec2 from = item + glm::vec2(6, 2), to = from + glm::vec2(48, 42);
        // Inside the rim, beside the icon, along each edge.
        for (const glm::vec2 edge : {from + glm::vec2(4, 21), glm::vec2(to.x - 4, from.y + 21), from + glm::vec2(24, 4), glm::vec2(from.x + 24, to.y - 4)})
            j.pixels.push_back({"board.png", edge, button, false, "the " + name + " button's plate inside its edge"});
        j.pixels.push_back({"board.png", from + glm::vec2(-3, 21), button, true, "the " + name + " button's left edge"});
        j.pixels.push_back({"board.png", glm::vec2(to.x + 2, from.y + 21), button, true, "the " + name + " button's right edge"});
    }
    const std::string log = play(j, "bottom-bar");
    EXPECT_LE(glm::length(tappedAt(log, "Storage") - (storageItem + glm::vec2(30, 23))), 1.0f) << "the storage button's middle";
    EXPECT_LE(glm::length(tappedAt(log, "Market") - (marketItem + glm::vec2(30, 23))), 1.0f) << "the market button's middle";
    // The title plates reach the window's bottom corners: whatever lies under it there (the
    // bar, its end, the board), the plate's 0.85 of its colour puts each channel between 0.85
    // of the plate's and that plus 0.15 of full.
    PngPicture board;
    ASSERT_TRUE(readPng((fs::path(temp_ / "bottom-bar") / "board.png").string(), board));
    const auto within = [](int seen, int plateChannel) { return seen >= 0.85 * plateChannel - 2 && seen <= 0.85 * plateChannel + 0.15 * 255 + 2; };
    for (const glm::vec2 item : {storageItem, marketItem})
        for (const glm::vec2 corner : {item + glm::vec2(1, 59), item + glm::vec2(59, 59)}) {
            const Color seen = pixelAt(board, corner * static_cast<float>(kScale));
            EXPECT_TRUE(within(seen.r, plate.r) && within(seen.g, plate.g) && within(seen.b, plate.b))
                << "the title plate at (" << corner.x << ", " << corner.y << "): " << describe(seen);
        }
}

// The world event of additions/worldEvent.json pays its first tier at log-in: its prize dialog
// (its 480 x 320 file's root, (0.98, 0.9, 0.7)) lies in the middle of the screen, `scaling`
// times its file's size, and its button leads to the stash, which covers the window with its
// background (0.55, 0.4, 0.25). The screen is the default one unless named.
namespace {
Journey prizeDialogThenStash(const std::string& screen, glm::vec2 size, float scaling) {
    Journey j;
    j.screen = screen;
    j.script = "at 5 await dialog: WorldEventPrizeUnlockedDialogView shown\nat 6 snapshot {out}/prize.png\n" +
               tap(6.5, "\"View in storage\"") + "at 7 await page: StashViewController\nat 8.5 snapshot {out}/stash.png\nat 9 quit\n";
    j.logLines = {"dialog: WorldEventPrizeUnlockedDialogView shown", "page: StashViewController"};
    j.pixels = centredPanel("prize.png", size, {480, 320}, scaling, fromFile(0.98f, 0.9f, 0.7f), "the prize dialog");
    for (const auto& [point, where] : windowEdges(size.x, size.y, kBelowTheStashTabs))
        j.pixels.push_back({"stash.png", point, fromFile(0.55f, 0.4f, 0.25f), false, "the stash at the window's " + where});
    return j;
}
}  // namespace

// On the phone the prize dialog spans the window's height from (44, 0).
TEST_F(Journeys, OnThePhoneThePrizeDialogIsCentredAndTheStashCoversTheWindow) {
    startServer({"additions/worldEvent.json"});
    play(prizeDialogThenStash("", {kWidth, kHeight}, 1), "prize-phone");
}

// On a 1024 x 768 tablet the phone layouts are 1.8 times their size: the dialog 864 x 576 from
// (80, 96), the stash stretched over the whole window.
TEST_F(Journeys, OnATabletThePrizeDialogIsCentredAndTheStashCoversTheWindow) {
    startServer({"additions/worldEvent.json"});
    play(prizeDialogThenStash("1024x768@2:tablet", {1024, 768}, 1.8f), "prize-tablet");
}

// On a 1024 x 768 tablet the HUD lies inside the window: the lab, move and market buttons and
// the bottom bar's storage button scaled by 1.8 as the game screen and the bar's items are,
// each one's picture around the middle its tap names, the middle inside the window, and the
// main menu's button where a tap reaches it inside the window, in the row of the lab's. The
// two rows stand on the bar's items (60 points square, 108 on the tablet), so a cell's menu,
// whose two left items (the grotto's information and move) reach past the main menu's
// button's left edge, leaves that button's picture whole and its tap open. From the board a
// player opens the main menu, a dialog (the festival's start) and the market's categories by
// name, each passing the screen check.
TEST_F(Journeys, OnATabletTheHudLiesInsideTheWindowAndTheMainMenuADialogAndTheMarketsCategoriesOpenByName) {
    const glm::vec2 screen{1024, 768};
    constexpr float kTablet = 1.8f;
    // Empty ground, grid (2, 2), as the tablet's camera shows the board.
    const glm::vec2 ground = BoardCamera(kSampleHome, static_cast<int>(screen.x), static_cast<int>(screen.y)).pixel({2.5f, 0, 2.5f});
    Journey j;
    j.screen = "1024x768@2:tablet";
    j.script = "at 5 await page: GameViewController\nat 6 snapshot {out}/board.png\n" + tap(8, "Market#2") + "at 8.5 await page: ShopViewController\n" + tap(9.5, "closeButton in ShopViewController") +
               "at 10 await page: GameViewController\n" + tap(11, "Storage") + "at 11.5 await page: StashViewController\n" +
               tap(12.5, "X in StashViewController") + "at 13 await page: GameViewController\n" + tap(14, "Menu") +
               "at 14.5 await page: MainMenuController\nat 16 snapshot {out}/menu.png\n" + tap(16.5, "closeButton in MainMenuController") +
               "at 17 await page: GameViewController\n" + tap(18, "cell Festival Stage") +
               "at 18.5 await dialog: StageEventStartDialogView shown\nat 20 snapshot {out}/dialog.png\n" + tap(20.5, "Later") +
               "at 21 await dialog: StageEventStartDialogView closed\n" + at(22, "tap", ground) + at(23.5, "tap", ground) +
               "at 24 await page: CategoryViewController\nat 26 snapshot {out}/categories.png\n" + tap(26.5, "Decorations") +
               "at 27 await page: MarketViewController\n" + tap(28.5, "X in MarketViewController") + "at 29 await page: GameViewController\n" +
               tap(30, "cell Love Grotto") + awaitView(30.5, "Breed") + "at 32 snapshot {out}/grotto.png\n" + tap(32.5, "Menu") +
               "at 33 await page: MainMenuController\nat 34 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController", "page: GameViewController", "page: StashViewController",
                  "page: GameViewController", "page: MainMenuController", "page: GameViewController", "dialog: StageEventStartDialogView shown",
                  "dialog: StageEventStartDialogView closed", "page: CategoryViewController", "page: MarketViewController",
                  "page: GameViewController", "page: MainMenuController"};
    const std::string log = play(j, "tablet-hud");
    PngPicture board, grotto;
    ASSERT_TRUE(readPng((fs::path(temp_ / "tablet-hud") / "board.png").string(), board));
    ASSERT_TRUE(readPng((fs::path(temp_ / "tablet-hud") / "grotto.png").string(), grotto));
    // Each button by the middle of the one tapped and its file's distance from that one (the
    // lab's and the move's left of the market's in their row).
    struct HudButton {
        std::string name, tapped, picture;
        glm::vec2 fromTapped;
    };
    const HudButton buttons[] = {{"lab", "Market#2", "hud_row_lab.png", {-120, 0}},
                                 {"move", "Market#2", "hud_row_move.png", {-60, 0}},
                                 {"market", "Market#2", "hud_row_market.png", {0, 0}},
                                 {"storage", "Storage", "hud_button_storage.png", {0, 0}}};
    const glm::vec2 menu = tappedAt(log, "Menu");
    EXPECT_TRUE(menu.x > 0 && menu.y > 0 && menu.x < screen.x && menu.y < screen.y) << "the menu at (" << menu.x << ", " << menu.y << ")";
    // The lab, move and market row keeps to the main menu's row, and both stand on the bar's
    // items: the buttons' feet (20 points below their middles) within 40 points above the
    // items' tops, not over the middle of the board.
    EXPECT_NEAR(tappedAt(log, "Market#2").y, menu.y, 1) << "the market's row";
    const float itemsTop = screen.y - 60 * kTablet, foot = menu.y + 20 * kTablet;
    EXPECT_TRUE(foot <= itemsTop && foot > itemsTop - 40) << "the main menu's row's foot at " << foot << ", the items' tops at " << itemsTop;
    const auto pictureAround = [&](const PngPicture& frame, const std::string& frameName, const std::string& name, const std::string& picture,
                                   glm::vec2 middle) {
        // Near the plate's corners, inside its rim, away from the icon and the title.
        for (const glm::vec2 off : {glm::vec2(-20, -14), glm::vec2(20, -14)}) {
            const Color want = bundlePicturePixel(picture, off), seen = pixelAt(frame, (middle + off * kTablet) * static_cast<float>(kScale));
            EXPECT_LE(channelOff(seen, want), 8) << name << "'s picture at (" << off.x << ", " << off.y << ") from its middle in " << frameName
                                                 << ": " << describe(seen) << " for " << describe(want);
        }
    };
    for (const HudButton& b : buttons) {
        const glm::vec2 middle = tappedAt(log, b.tapped) + b.fromTapped * kTablet;
        EXPECT_TRUE(middle.x > 0 && middle.y > 0 && middle.x < screen.x && middle.y < screen.y) << b.name << " at (" << middle.x << ", " << middle.y << ")";
        pictureAround(board, "board.png", b.name, b.picture, middle);
    }
    // The grotto's menu leaves the main menu's button whole, and the button answers its name.
    EXPECT_NEAR(glm::length(tappedAt(log, "Menu", 2) - menu), 0, 1) << "the main menu's button under the grotto's menu";
    pictureAround(grotto, "grotto.png", "the main menu", "hud_row_menu.png", menu);
}

TEST_F(Journeys, OnATabletTheSettingsPageIsItsPhoneFileScaledUpInTheMiddleOfTheWindow) {
    Journey j;
    j.screen = "1024x768@2:tablet";
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Menu") + "at 6.5 await page: MainMenuController\n" + tap(7.5, "Settings") +
               "at 8 await page: SettingsViewController\nat 9.5 snapshot {out}/settings.png\n" + tap(10, "musicSwitch in SettingsViewController") +
               tap(11, "closeButton in SettingsViewController") + "at 11.5 await page: GameViewController\nat 12 quit\n";
    j.logLines = {"page: GameViewController", "page: MainMenuController", "page: SettingsViewController", "page: GameViewController"};
    const std::string log = play(j, "tablet-settings");
    // The phone's 480-point panel times 1.8 spans 80-944: its close stands near its right edge
    // and the switches right of the window's middle, not in the left half as a phone-size
    // panel in the corner put them.
    const glm::vec2 close = tappedAt(log, "closeButton in SettingsViewController");
    const glm::vec2 music = tappedAt(log, "musicSwitch in SettingsViewController");
    EXPECT_TRUE(close.x > 800 && close.x < 944) << "the close at x " << close.x;
    EXPECT_TRUE(music.x > 700 && music.x < 944) << "the music switch at x " << music.x;
}

}  // namespace journeys
