// The way home from a neighbour's valley: the player's own header and HUD come back, "Welcome
// home!" shows, and a harvest at home counts up in the header.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The visitor's header (0.42, 0.3, 0.55) right of its labels.
const glm::vec2 kVisitorHeaderPoint{520, 18};
const Color kVisitorHeader(107, 77, 140, 255);
// The player's header: its bar (0.13, 0.42, 0.55) across the top above the counts, the
// level's green ring (36 points square at (2, 0)) at its top, the cash's and the favour's
// pills (the art palette's brown half way to its foot, from (42, 4) 86 wide and from (132, 4)
// 70 wide) right of their counts; the first quest button on the left, its cream plate (0.96,
// 0.84, 0.5) left of its scroll.
const glm::vec2 kHeaderBar{256, 2}, kLevelRing{20, 4}, kCashPill{120, 18}, kFavourPill{190, 18}, kQuestButton{15, 90};
const Color kHeaderBarColour(33, 107, 140, 255), kLevelRingGreen(60, 180, 70, 255), kCountPlate(98, 69, 41, 255),
    kButtonPlate(245, 214, 128, 255);
// The banner's message in black at the screen's right under the header: a point of the stroke
// of the "l" of "Welcome home!" on its one line, where the two lines of the visit's watering
// hint leave a gap of the banner's own colour.
const glm::vec2 kWelcomeStroke{437.5f, 86};
// The stem of the "h" of "home", at the banner's right where the achievements button lay
// before it moved left of the banner's lane.
const glm::vec2 kHomeStem{494, 82.5f};
const Color kBlack(0, 0, 0, 255);
// The cash's count, white on its pill: a point of the last digit's left stroke in "1,500",
// plain pill in "1,537".
const glm::vec2 kCashLastDigit{103.5f, 16.5f};
const Color kWhite(255, 255, 255, 255);
}  // namespace

// From the social page, which opens on its karma board, the player visits Bram (his header and
// the visitor's menu), and the menu's Home brings back the player's header with its level, counts and the quest buttons,
// and "Welcome home!"; the first garden plot's harvest then leaves its 12 coins in a pile on the
// board, and once the sunberry quest it completes is collected (25 coins), the pile tapped adds
// them to the count; the server hears the way home and the harvest once each.
TEST_F(Journeys, HomeFromANeighboursValleyBringsBackTheHeaderAndAHarvestCountsOnIt) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Friends") + "at 7.5 await page: SocialViewController\n" +
               tap(8, "Visit") + "at 10 await context menu: visit-menu\nat 10.5 snapshot {out}/visit.png\n" + tap(11, "Home") +
               "at 11.8 snapshot {out}/welcome.png\nat 14 snapshot {out}/home.png\n" + tap(15, "cell Garden Plot") +
               "at 15.5 await dialog: CreatureQuestCompleteDialogView shown\n" + tap(16, "Collect") +
               "at 16.5 await dialog: CreatureQuestCompleteDialogView closed\n" + tap(17, "reward coins") +
               "at 19 snapshot {out}/harvested.png\nat 19.5 quit\n";
    j.logLines = {"page: SocialViewController", "context menu: visit-menu (home, switchBoard, comments, gift, invite)",
                  "context menu: main-menu", "dialog: CreatureQuestCompleteDialogView closed", "tap reward coins",
                  "header: coinsAnimation counted to 1537"};
    j.events = {{",pace,gohome,", 1}, {",hfc,480,480,3002,", 1}, {",hfc,", 1}};
    j.pixels = {{"visit.png", kVisitorHeaderPoint, kVisitorHeader, false, "his header over his valley"},
                {"visit.png", kWelcomeStroke, kBlack, true, "no welcome on his valley"},
                {"welcome.png", kWelcomeStroke, kBlack, false, "\"Welcome home!\""},
                {"welcome.png", kHomeStem, kBlack, false, "\"home\" whole, no button over it"},
                {"home.png", kHeaderBar, kHeaderBarColour, false, "the player's header bar"},
                {"home.png", kLevelRing, kLevelRingGreen, false, "the level's ring"},
                {"home.png", kCashPill, kCountPlate, false, "the cash's pill"},
                {"home.png", kFavourPill, kCountPlate, false, "the favour's pill"},
                {"home.png", kQuestButton, kButtonPlate, false, "the quest button"},
                {"home.png", kCashLastDigit, kWhite, false, "the cash's count before the harvest"},
                {"harvested.png", kCashLastDigit, kWhite, true, "the cash's count changed by the harvest"},
                {"harvested.png", kHeaderBar, kHeaderBarColour, false, "the header still the player's"}};
    play(j, "homecoming");
}

// On Bram's valley the player's own tools are gone: Move, Lab, Market and Photo each refused as
// hidden, the script stopping there with the reason; the visitor's header stays.
TEST_F(Journeys, OnANeighboursValleyTheEditToolsAreHiddenAndCannotBeTapped) {
    const std::string visit = "at 5 await page: GameViewController\n" + tap(6, "Friends") + "at 7.5 await page: SocialViewController\n" +
                              tap(8, "Visit") + "at 10 await context menu: visit-menu\n";
    int n = 0;
    for (const char* tool : {"Move", "Lab", "Market", "Photo"}) {
        SCOPED_TRACE(tool);
        startServer();
        const fs::path out = fs::path(temp_ / ("visit-" + std::to_string(++n)));
        fs::create_directories(out);
        const std::string script = (out / "script.txt").string();
        std::ofstream(script) << visit << "at 10.5 snapshot " << (out / "visit.png").string() << "\n" << tap(11, tool) << "at 12 quit\n";
        ClientProcess client({"--base-host", server_->hostAndPort(), "--data-dir", (out / "data").string(), "--play", script},
                             (out / "client.log").string());
        EXPECT_EQ(client.waitForExit(kRealSeconds), 1) << client.log();
        EXPECT_NE(client.log().find(script + ":7: tap " + tool + ": hidden"), std::string::npos) << client.log();
        expectPixel(out / "visit.png", kVisitorHeaderPoint, kVisitorHeader, false, "his header over his valley");
        EXPECT_EQ(countContaining(server_->receivedChangeEvents(), ",pace,gohome,"), 0u) << "still on his valley";
    }
}

// Home again from the visit, the HUD's Move is the player's once more: it opens the edit menu
// in place of the header, and the menu's Done brings the header back; nothing of the visit or
// the edit moved or sold a cell.
TEST_F(Journeys, HomeFromAVisitTheEditToolsAreBackAndNoCellWasMoved) {
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Friends") + "at 7.5 await page: SocialViewController\n" + tap(8, "Visit") +
               "at 10 await context menu: visit-menu\n" + tap(11, "Home") + "at 12 await context menu: main-menu\n" + awaitView(13, "Move") +
               tap(13, "Move") + "at 14 snapshot {out}/edit.png\n" + tap(15, "Done") + "at 16 snapshot {out}/home.png\nat 16.5 quit\n";
    j.logLines = {"context menu: visit-menu (home, switchBoard, comments, gift, invite)", "context menu: main-menu", "tap Move from",
                  "tap Done from"};
    j.events = {{",pace,gohome,", 1}, {",m,", 0}, {",s,", 0}};
    j.pixels = {{"edit.png", kHeaderBar, kHeaderBarColour, true, "the edit menu in the header's place"},
                {"home.png", kHeaderBar, kHeaderBarColour, false, "the player's header after the edit"}};
    const std::string log = play(j, "tools-back");
    EXPECT_EQ(log.find("no interface file"), std::string::npos) << "every view the screens load has its file\n" << log;
}

}  // namespace journeys
