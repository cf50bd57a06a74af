// Scripted players of the board's edit commands and of travel: a decoration taken out of
// storage, placed and confirmed on its move overlay, turned and sold and stored from the
// modify overlay over the cell, moved by a drag; and a visit to a neighbour's valley with the
// way home. What the server hears is checked in order, each change once.

#include "tests/apps/client/Journey.h"

#include <algorithm>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/EditOverlays.h"

namespace journeys {

namespace {
const BoardCamera kCamera(kSampleHome, kWidth, kHeight);

// A point of a dialog's interface file (480 x 320 unless named): the overlays centre the
// dialog on the screen, a 480 x 320 one from (44, 0).
glm::vec2 dialogFilePoint(float x, float y, glm::vec2 file = {480, 320}) { return (glm::vec2(kWidth, kHeight) - file) / 2.0f + glm::vec2(x, y); }
// The tutorial's visit offer (300 x 180): a point of its panel below its visit button, right
// of the guide's bubble.
const glm::vec2 kVisitFile{300, 180};
const glm::vec2 kVisitOfferPanel = dialogFilePoint(270, 140, kVisitFile);
// The sale's question (300 x 220): a point of its panel right of the item's picture.
const glm::vec2 kSalePanel = dialogFilePoint(240, 80, {300, 220});
// The visitor's header (0.42, 0.3, 0.55) across the top, right of its labels.
const glm::vec2 kVisitorHeaderPoint{520, 18};
const Color kVisitorHeader(107, 77, 140, 255);
// A point of a page's panel picture beyond the interface files' 480 points, away from its controls.
const glm::vec2 kBeyondThePageFile{540, 250};
// A ticked box (tickBox) shows an X whose strokes cross just above the box's middle, in the
// tick's title colour (0.1).
const Color kTickTitle(26, 26, 26, 255);

// A recipient column's avatar (6, 6, 48 x 48, left of its tick box at (152, 10, 40 x 40)): a
// neighbour without an avatar shows the default thumbnail (avatar_male_1_thumb.png), whose
// face's background inside its rim, 8 points in and 20 down, is (245, 215, 128).
const Color kDefaultAvatarFill(245, 215, 128, 255);

// A point of an overlay's panel below its buttons.
glm::vec2 panel(glm::vec2 a) { return a + glm::vec2(0, -8); }

// The overlays' panels: the move overlay's (0.2, 0.6, 0.3), the modify overlay's (0.55, 0.3, 0.6).
const Color kMovePanel(51, 153, 77, 255), kModifyPanel(140, 77, 153, 255);

// Where each part of the journey leaves its record, the index in the list; npos when missing.
size_t indexOf(const std::vector<std::string>& events, const std::string& part) {
    const auto found = std::find_if(events.begin(), events.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    return found == events.end() ? std::string::npos : static_cast<size_t>(found - events.begin());
}
}  // namespace

// The arch from storage lands on the nearest free cell to the screen's middle (3, 4), its move
// overlay over it; confirmed with the last one stored, the overlay goes. In move mode a tap on
// the arch shows its modify overlay: rotate turns it, a drag moves it one cell left, and the
// edit bar's Done ends the move. The orb's menu's Move brings its modify overlay, whose sale
// asks first and whose yes sells it, and the arch's store puts it away.
TEST_F(Journeys, AStoredDecorationIsPlacedConfirmedTurnedMovedAndStoredAndAnOrbSoldFromTheOverlays) {
    const glm::vec2 placed = overlayAnchor(360, 480), moved = overlayAnchor(240, 480), orb = overlayAnchor(840, 120);
    Journey j;
    // The bottom bar's storage and done items, each the second of its title; the stash's garden
    // arch, its sixth card; the overlays' confirm, rotate (R), sell ($) and store (S) buttons.
    j.script = tap(6, "Storage") + tap(8.5, "itemButton#4") + "at 10 snapshot {out}/placing.png\n" +
               tap(10.5, "OK") + "at 12.5 snapshot {out}/placed.png\n" +
               tap(13, "cell Garden Arch") + "at 15 snapshot {out}/modify.png\n" +
               tap(15.5, "Rotate item") +
               dragLine(17.5, kCamera.cellPicture(360, 480), kCamera.cellPicture(240, 480), 0.6) + tap(19.5, "Done") +
               tap(21, "cell Violet Orb") + tap(22, "Move") + "at 23 snapshot {out}/orb.png\n" + tap(23.5, "Sell item") +
               "at 25.5 snapshot {out}/sell.png\n" + tap(26, "Yes") + "at 28 snapshot {out}/sold.png\n" +
               tap(28.5, "cell Garden Arch") + "at 30.5 snapshot {out}/arch.png\n" + tap(31, "Store item") +
               "at 33 snapshot {out}/stored.png\nat 36 quit\n";
    j.logLines = {"page: GameViewController", "page: StashViewController", "page: GameViewController", "game screen: mode 10, display state 3",
                  "dialog: ConfirmSellDialogView shown"};
    j.events = {{",ust,360,480,5201,", 1},
                {",m,360,480,5201,360,480,5301,", 1},
                {",m,360,480,5301,240,480,", 1},
                {",s,840,120,5001,", 1},
                {",st,240,480,5301,", 1},
                {",m,", 2}};
    j.pixels = {{"placing.png", panel(placed), kMovePanel, false, "the move overlay over the phantom"},
                {"placed.png", panel(placed), kMovePanel, true, "the last stored one placed: the overlay went"},
                {"modify.png", panel(placed), kModifyPanel, false, "the modify overlay over the arch"},
                {"orb.png", panel(orb), kModifyPanel, false, "the modify overlay over the orb"},
                {"sell.png", kSalePanel, kDialogPanel, false, "the sale's question"},
                {"sold.png", panel(orb), kModifyPanel, true, "no overlay over the sold orb"},
                {"sold.png", kSalePanel, kDialogPanel, true, "the question answered"},
                {"arch.png", panel(moved), kModifyPanel, false, "the modify overlay over the moved arch"},
                {"stored.png", panel(moved), kModifyPanel, true, "the stored arch's overlay went with it"}};
    play(j, "edit");
    const std::vector<std::string> events = server_->receivedChangeEvents();
    const std::vector<size_t> order = {indexOf(events, ",ust,360,480,5201,"), indexOf(events, ",m,360,480,5201,360,480,5301,"),
                                       indexOf(events, ",m,360,480,5301,240,480,"), indexOf(events, ",s,840,120,5001,"),
                                       indexOf(events, ",st,240,480,5301,")};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(events);
}

// In the tutorial (additions/tutorialSpot.json) a decoration bought in the market goes to the
// tutorial's spot rather than near the screen's middle: its second habitat's, (1090, 130) in
// whole cells, as creatures live on the board already.
TEST_F(Journeys, InTheTutorialABoughtItemIsPlacedAtTheTutorialsSpot) {
    startServer({"additions/tutorialSpot.json"});
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Market") + "at 7 await page: ShopViewController\n" + tap(8.5, "Decorations") +
               tap(10, "Stone Path") + "at 11 await page: GameViewController\nat 12 snapshot {out}/placing.png\n" + tap(12.5, "OK") +
               "at 14.5 quit\n";
    j.logLines = {"page: ShopViewController", "page: GameViewController", "game screen: mode 6, display state 3"};
    j.events = {{",a,", 1}, {",a,1080,120,1201,", 1}};
    j.pixels = {{"placing.png", panel(overlayAnchor(1080, 120)), kMovePanel, false, "the move overlay over the phantom at the spot"}};
    play(j, "tutorial-spot");
}

// With a garden arch on the board (an addition of the world, its turned form in stone), a tap
// on it offers its menu, whose Move brings the edit menu; there Turn names its mode and a tap
// on the arch turns it, once, to its stone face; a tap on the orb, which has no turned form,
// is refused and records nothing.
TEST_F(Journeys, TheEditMenusTurnTurnsAPlacedDecorationWithATap) {
    startServer({"additions/turnArch.json"});
    const glm::vec2 arch = kCamera.cellPicture(720, 360);
    // The arch's purple (0.59, 0.35, 0.78) before the turn.
    const Color decoration(150, 90, 200, 255);
    Journey j;
    // "Move" is the arch's menu item; the edit menu's own Move is hidden until then.
    j.script = "at 5 await page: GameViewController\n" + tap(6, "cell Garden Arch") + "at 7.5 snapshot {out}/before.png\n" +
               tap(8, "Move") + awaitView(9.5, "Turn") + tap(10, "Turn") + "at 11 snapshot {out}/mode.png\n" +
               tap(11.5, "cell Garden Arch") + "at 13.5 snapshot {out}/turned.png\n" + tap(14, "cell Violet Orb") +
               "at 16 snapshot {out}/refused.png\nat 16.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: edit-menu (cancel, done)"};
    j.events = {{",m,720,360,5201,720,360,5301,", 1}, {",m,", 1}};
    j.pixels = {{"before.png", arch, decoration, false, "the arch before the turn"},
                {"mode.png", arch, decoration, false, "the mode alone turns nothing"},
                {"turned.png", arch, decoration, true, "the arch turned to its stone face"},
                {"refused.png", arch, decoration, true, "the orb's refusal leaves the arch turned"}};
    play(j, "turn");
}

// A new player's tutorial offers a visit to Ada (an addition of the world): the visit button
// brings her valley with the visitor's menu, whose home item brings the player back, once.
TEST_F(Journeys, TheTutorialsVisitLeadsToANeighboursValleyAndItsHomeItemBack) {
    startServer({"additions/visitNeighbour.json"});
    Journey j;
    j.script = "at 6.5 snapshot {out}/offer.png\n" + tap(7, "Visit") + "at 10 snapshot {out}/visit.png\n" +
               tap(10.5, "Home") + "at 13 snapshot {out}/home.png\nat 14 quit\n";
    j.logLines = {"page: GameViewController", "dialog: TutorialVisitDialogView shown", "dialog: TutorialVisitDialogView closed",
                  "context menu: visit-menu (home, switchBoard, comments, gift, invite)", "context menu: main-menu"};
    j.events = {{",pace,gohome,", 1}};
    // At home the forge being built shows its bar again, whose frame the bundle's bar art
    // paints (220, 170, 50): a point of the frame's left edge.
    const Color barFrame(220, 170, 50, 255);
    const glm::vec2 forgeBarFrame{141.5f, 143};
    j.pixels = {{"offer.png", kVisitOfferPanel, kDialogPanel, false, "the visit offer"},
                {"visit.png", kVisitorHeaderPoint, kVisitorHeader, false, "the neighbour's name over her valley"},
                {"visit.png", forgeBarFrame, barFrame, true, "no building bar on her valley"},
                {"home.png", forgeBarFrame, barFrame, false, "the forge's bar on the player's own board again"}};
    play(j, "visit");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getBoardForProfileId"), 1) << ::testing::PrintToString(methods);
    // The periodic save's reports (frame rate, memory, notifications) are no changes of the player's.
    std::vector<std::string> changes;
    for (const std::string& e : server_->receivedChangeEvents())
        if (e.find(",dps,") == std::string::npos && e.find(",trackerce,") == std::string::npos && e.find(",slnce,") == std::string::npos)
            changes.push_back(e);
    ASSERT_FALSE(changes.empty());
    EXPECT_NE(changes.back().find(",pace,gohome,"), std::string::npos) << "going home is the last change\n" << ::testing::PrintToString(changes);
}

// On the visit to Ada, who may get a gift now (an addition of the world with the group and the
// items that may be gifted), the visitor's menu's gift item opens the gift page; the timber
// leads to the neighbours who may get one, Ada first and ticked; sent, the gift reaches the
// server for her alone and the page closes onto her valley. She is a neighbour already, so
// the menu offers no invitation and the gift item stands at the right edge.
TEST_F(Journeys, AGiftFromANeighboursValleyGoesToHerThroughTheGiftAndRecipientPages) {
    startServer({"additions/visitGift.json"});
    Journey j;
    // The visitor's menu's gift item, the second "Gift"; the timber, the gift page's first card.
    j.script = "at 6.5 snapshot {out}/offer.png\n" + tap(7, "Visit") + "at 10 snapshot {out}/visit.png\n" +
               tap(10.5, "Gift") + "at 12.5 snapshot {out}/gifts.png\n" + tap(13, "itemButton#2") +
               "at 15 snapshot {out}/recipients.png\n" +
               tap(15.5, "Send") + "at 18 snapshot {out}/valley.png\nat 18.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: TutorialVisitDialogView shown", "dialog: TutorialVisitDialogView closed",
                  "context menu: visit-menu (home, switchBoard, comments, gift, invite)", "page: GiftViewController",
                  "page: GiftRecipientViewController", "page: GameViewController"};
    j.pixels = {{"offer.png", kVisitOfferPanel, kDialogPanel, false, "the visit offer"},
                {"gifts.png", kBeyondThePageFile, kDialogPanel, false, "the gift page"},
                {"recipients.png", kBeyondThePageFile, kDialogPanel, false, "the recipient page"},
                {"recipients.png", tickBox(0, 0) - glm::vec2(0, 1), kTickTitle, false, "Ada ticked, as the one whose valley this is"},
                {"recipients.png", tickBox(0, 1), kTickBox, false, "Bram, right on the first row, not ticked"},
                {"recipients.png", tickBox(0, 0) - glm::vec2(158, 4), kDefaultAvatarFill, false, "Ada's avatar picture, the default one"},
                {"valley.png", kVisitorHeaderPoint, kVisitorHeader, false, "her valley again, the page closed"}};
    play(j, "visit-gift");
    EXPECT_EQ(server_->socialCalls(), std::vector<std::string>{"sendGifts 2201 2001"});
}

// On a visit to Cleo (an addition of the world), who got a gift today and keeps two valleys,
// the visitor's menu shows no gift item; its switch item asks the server for her second
// valley and shows it with the visitor's menu (a neighbour's: no invitation).
TEST_F(Journeys, AGiftedNeighboursMenuHasNoGiftItemAndTheSwitchItemLoadsHerNextValley) {
    startServer({"additions/visitBoards.json"});
    // The switch item's button (from (66, kHeight - 58), 48 x 42): its plate by the lower left
    // corner, below its title and beside its picture's glyph.
    const glm::vec2 switchMenuItem{70, kHeight - 22};
    const Color menuButton(245, 214, 128, 255);
    Journey j;
    j.script = tap(7, "Visit") + "at 9 await context menu: visit-menu\nat 9.5 snapshot {out}/menu.png\n" + tap(10, "Other island") +
               "at 11 await context menu: visit-menu\nat 13 snapshot {out}/second.png\nat 13.5 quit\n";
    j.logLines = {"page: GameViewController", "context menu: visit-menu (home, switchBoard, comments, gift, invite)", "context menu: visit-menu"};
    j.pixels = {{"menu.png", kFirstRightMenuItem, menuButton, true, "no gift item for her today"},
                {"menu.png", switchMenuItem, menuButton, false, "the switch item"},
                {"second.png", kVisitorHeaderPoint, kVisitorHeader, false, "her second valley under the visitor's header"}};
    play(j, "visit-boards");
    EXPECT_TRUE(server_->socialCalls().empty());
    const std::vector<std::string> boards = server_->boardRequests();
    ASSERT_EQ(boards.size(), 2u) << ::testing::PrintToString(boards);
    EXPECT_EQ(boards[1], "2003 2");
}

}  // namespace journeys

namespace journeys {

namespace {
// The habitat with the two creatures, 2 x 2 squares at (480, 0), and a square further right
// where it may stand.
const std::string kHabitat = "cell Meadow Habitat#2";
const glm::vec2 kHabitatPicture = kCamera.cellPicture(480, 0), kHabitatMoved = kCamera.cellPicture(600, 0);
// The header's bar (0.13, 0.42, 0.55) across the top, above its counts; hidden while the
// player edits.
const glm::vec2 kHeaderBar{256, 2};
const Color kHeaderBarColour(33, 107, 140, 255);

// From the board: the habitat's menu's Move, then its modify overlay's move (M), and a drag of the
// habitat one square right; the bar's Done or Cancel at 13.
std::string habitatCarriedRight() {
    return "at 5 await page: GameViewController\n" + tap(6, kHabitat) + "at 6.5 await context menu: habitat-menu\n" + tap(7.5, "Move") +
           "at 8 await context menu: edit-menu\n" + tap(9, "Move item") + dragLine(10, kHabitatPicture, kHabitatMoved, 0.6) +
           "at 12 snapshot {out}/carried.png\n";
}
}  // namespace

// The edit bar's Done ends the move where the habitat stands: the server hears it once, the
// board is back in play with its header, and a later tap on the habitat offers its menu.
TEST_F(Journeys, TheEditBarsDoneEndsAHabitatsMoveWhereItStands) {
    Journey j;
    j.script = habitatCarriedRight() + tap(13, "Done") + "at 15 snapshot {out}/done.png\n" + tap(16, kHabitat) +
               "at 17 await context menu: habitat-menu\nat 17.5 quit\n";
    j.logLines = {"context menu: edit-menu (cancel, done)", "tap Done", "context menu: main-menu", "context menu: habitat-menu"};
    j.events = {{",m,480,0,2001,600,0,", 1}, {",m,", 1}};
    j.pixels = {{"carried.png", kHeaderBar, kHeaderBarColour, true, "no header while the habitat is carried"},
                {"done.png", kHeaderBar, kHeaderBarColour, false, "the header back after Done"}};
    play(j, "move-done");
}

// The edit bar's Cancel puts the carried habitat back and ends the move: the server hears
// nothing, the header is back, and the habitat's menu answers the next tap at its old place.
TEST_F(Journeys, TheEditBarsCancelPutsACarriedHabitatBack) {
    Journey j;
    j.script = habitatCarriedRight() + tap(13, "Cancel") + "at 15 snapshot {out}/cancelled.png\n" + at(16, "tap", kHabitatPicture) +
               "at 17 await context menu: habitat-menu\nat 17.5 quit\n";
    j.logLines = {"context menu: edit-menu (cancel, done)", "tap Cancel", "context menu: main-menu", "context menu: habitat-menu"};
    j.events = {{",m,", 0}};
    j.pixels = {{"cancelled.png", kHeaderBar, kHeaderBarColour, false, "the header back after Cancel"}};
    play(j, "move-cancel");
}

// The edit bar's Cancel while an arch from storage waits on its move overlay gives the
// placement up: no move mode, no overlay, nothing taken out; the same arch can then be
// taken out and placed, once.
TEST_F(Journeys, TheEditBarsCancelLeavesAStoredDecorationInStorage) {
    const glm::vec2 placing = overlayAnchor(360, 480);
    Journey j;
    j.script = tap(6, "Storage") + tap(8.5, "itemButton#4") + "at 10 snapshot {out}/placing.png\n" + tap(10.5, "Cancel") +
               "at 12.5 snapshot {out}/cancelled.png\n" + tap(13, "Storage") + tap(15.5, "itemButton#4") + tap(17.5, "OK") +
               "at 19.5 quit\n";
    j.logLines = {"game screen: mode 10, display state 3", "tap Cancel", "context menu: main-menu", "page: StashViewController",
                  "game screen: mode 10, display state 3"};
    j.events = {{",ust,", 1}, {",ust,360,480,5201,", 1}, {",m,", 0}};
    j.pixels = {{"placing.png", panel(placing), kMovePanel, false, "the move overlay over the phantom"},
                {"cancelled.png", panel(placing), kMovePanel, true, "the overlay went with the placement"},
                {"cancelled.png", kHeaderBar, kHeaderBarColour, false, "the header back"}};
    play(j, "storage-cancel");
}

}  // namespace journeys
