// Scripted players on the game screen's header and HUD: the real client (lumora_client
// --play) against the local game server with the sample world. The header's counts, bar and
// buttons as drawn after log-in, a harvest's coins counted into the cash, and each HUD button
// that leads to a page or dialog, with the way back to the game page.

#include "tests/apps/client/EventFaces.h"

#include <algorithm>
#include <regex>

namespace journeys {

// The game screen's layout (its 480 x 320 file stretched over the 568 x 320 screen: the
// header across the top, the bottom bars at the bottom edge, the right column at the right
// edge): the level in its ring (the green ring picture, 36 points square at (2, 0)); each of
// the header's counts on its pill, 28 high from y 4, the art palette's brown (0.55, 0.38, 0.2)
// darkening to (0.22, 0.16, 0.12) at its foot, its icon (24 square) at its left end from 2
// points in: the cash's at (42, 4) 86 wide, the favour's at (132, 4) 70 wide, the experience's
// at (206, 4) 80 wide with its bar from (230, 20), 50 x 6 (its track (0.6, 0.45, 0.2), its fill
// (0.45, 0.75, 0.35)), the food's at (290, 4) 72 wide; the notice button, 48 square, kept 8
// points from the right edge at (512, 44), its picture the newspaper on the cream plate (0.96,
// 0.84, 0.5) of buttons.
const Color kCountPlate(98, 69, 41, 255), kBarTrack(153, 115, 51, 255), kBarFill(115, 191, 89, 255), kButtonPlate(245, 214, 128, 255),
    kLevelRing(60, 180, 70, 255);
// Level with the counts' middle, where the plate is half way to its foot's colour.
constexpr float kCountsMiddle = 18;
// The notice button's plate between its rim and its newspaper.
const glm::vec2 kNoticeButtonAt{517, 68};
// The icons' middles: the cash's coin, the favour's gem.
const glm::vec2 kCoinIcon{56, kCountsMiddle}, kGemIcon{146, kCountsMiddle};
// The hot tip: 320 x 100 at the bottom centre (from (124, 220)), its close button at the top
// right, its picture (the served button_bg_blue.png) the link left of it, above the bottom
// bar's items, its clear button called "Hot tip".
const glm::vec2 kHotTipFrom{124, 220}, kHotTipPicture = kHotTipFrom + glm::vec2{68, 22};
// An active notice's button in the first slot of the column at the right edge; it has no title.
const char* const kActiveNotice = "actionButton in ActiveNoticeItemView";
// The active notices' first slot, 44 x 44: the column (48 wide, kept 4 points from the right
// edge, at (516, 130)) and the slot's 2 points into it.
const glm::vec2 kFirstNoticeSlot{518, 130};
// A point of a dialog's interface file (480 x 320 unless named), which is centred on the screen.
static glm::vec2 hudDialogAt(float x, float y, glm::vec2 file = {480, 320}) {
    return (glm::vec2{kWidth, kHeight} - file) / 2.0f + glm::vec2{x, y};
}

// The addition's player has 25 of the 50 points of level 2: the bar is half full. Its hot tip
// lies at the bottom centre and its optional notice stands behind the notice button; the
// button opens the notice's message and the hot tip's close tells the server.
TEST_F(Journeys, TheHeaderShowsTheCountsAndTheBarAndTheNoticeButtonAndHotTipAnswerTaps) {
    startServer({"additions/hud.json"});
    Journey j;
    j.script = "at 6 snapshot {out}/header.png\n" + tap(6.5, "noticeButton") + "at 8 snapshot {out}/notice.png\n" +
               tap(8.5, "OK") + tap(10, "X") + "at 11 snapshot {out}/closed.png\nat 12 quit\n";
    j.logLines = {"page: GameViewController", "header: coinsAnimation counted to 1500", "dialog: MessageDialogView shown",
                  "dialog: MessageDialogView closed"};
    j.pixels = {{"header.png", {120, kCountsMiddle}, kCountPlate, false, "the cash's plate right of its count"},
                {"header.png", {190, kCountsMiddle}, kCountPlate, false, "the favour's plate right of its count"},
                {"header.png", {240, 23}, kBarFill, false, "the bar's fill at its left"},
                {"header.png", {272, 23}, kBarTrack, false, "the bar's track at its right"},
                {"header.png", kNoticeButtonAt, kButtonPlate, false, "the notice button's plate"},
                {"notice.png", hudDialogAt(20, 210, {340, 240}), kDialogPanel, false, "the notice's message below its guide"},
                {"closed.png", kNoticeButtonAt, kButtonPlate, true, "the notice was used up"}};
    play(j, "header");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "closeHotTip"), 1) << ::testing::PrintToString(methods);
}

// The mean colour of the frame's pixels in the square of that half side about a point.
Color meanAround(const PngPicture& frame, glm::vec2 centre, float half) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (float y = (centre.y - half) * kScale; y < (centre.y + half) * kScale; ++y)
        for (float x = (centre.x - half) * kScale; x < (centre.x + half) * kScale; ++x, ++count) {
            const Color c = pixelAt(frame, {x, y});
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return Color(static_cast<int>(r / count), static_cast<int>(g / count), static_cast<int>(b / count), 255);
}

// After log-in every button of the game screen shows its picture. The row along the foot (56 x
// 40 each, 60 apart from (70, 276) and from (268, 276): the menu, the friends, the camera; the
// lab, the move, the market) shows each icon over the cream plate and the title in the plate's
// dark foot (0.22, 0.16, 0.12). The bottom bar's corner buttons (48 x 42 from 6 points into
// their items: the storage at the left, the arena and the market at the right) show their icons
// with no title written over them: their plates below write it. The header's coin is gold and
// its gem blue; the quest button (48 square from (8, 70)) shows the quests' scroll on its plate,
// whose paper lies lighter at its foot; the achievements button (40 square from (324, 48)) its
// trophy, and the count to collect a red badge (20 across from (352, 44)), left of its number.
TEST_F(Journeys, TheHudsButtonsShowTheirIconsOnTheirPlatesAndTheirTitlesOnce) {
    const Color titleFoot(56, 41, 31, 255), badgeRed(217, 64, 51, 255);
    const struct {
        const char* name;
        glm::vec2 from;
    } row[] = {{"menu", {70, 276}}, {"friends", {130, 276}}, {"camera", {190, 276}},
               {"lab", {268, 276}}, {"move", {328, 276}},    {"market", {388, 276}}};
    const glm::vec2 storageButton{6, kHeight - 58}, cornerButtons[] = {storageButton, {kWidth - 114, kHeight - 58}, {kWidth - 54, kHeight - 58}};
    Journey j;
    j.script = "at 6 snapshot {out}/hud.png\nat 6.5 quit\n";
    j.logLines = {"page: GameViewController"};
    for (const auto& button : row) {
        const std::string name = std::string("the ") + button.name + " button's ";
        j.pixels.push_back({"hud.png", button.from + glm::vec2(5, 10), kButtonPlate, false, name + "plate"});
        j.pixels.push_back({"hud.png", button.from + glm::vec2(28, 16), kButtonPlate, true, name + "icon"});
        j.pixels.push_back({"hud.png", button.from + glm::vec2(5, 34), titleFoot, false, name + "title's foot"});
    }
    for (const glm::vec2 corner : cornerButtons) j.pixels.push_back({"hud.png", corner + glm::vec2(24, 21), kButtonPlate, true, "a corner button's icon"});
    j.pixels.insert(j.pixels.end(), {{"hud.png", {13, 94}, kButtonPlate, false, "the quest button's plate"},
                                     {"hud.png", {32, 102}, kButtonPlate, true, "the scroll's paper on it"},
                                     {"hud.png", {328, 80}, kButtonPlate, false, "the achievements button's plate"},
                                     {"hud.png", {344, 68}, kButtonPlate, true, "the trophy on it"},
                                     {"hud.png", {356, 54}, badgeRed, false, "the badge of the collectable achievement"}});
    play(j, "hud");
    PngPicture frame;
    ASSERT_TRUE(readPng((fs::path(temp_ / "hud") / "hud.png").string(), frame));
    const Color coin = meanAround(frame, kCoinIcon, 4), gem = meanAround(frame, kGemIcon, 4);
    EXPECT_GT(coin.r, coin.b + 60) << "the coin is gold: " << describe(coin);
    EXPECT_GT(coin.g, coin.b + 30) << "the coin is gold: " << describe(coin);
    EXPECT_GT(gem.b, gem.r + 30) << "the gem is blue: " << describe(gem);
    // A title written across the storage's box would leave white strokes through its middle.
    std::vector<glm::vec2> white;
    for (float y = 280; y <= 286; y += 3)
        for (float x = storageButton.x + 2; x < storageButton.x + 46; x += 0.5f) {
            const Color seen = pixelAt(frame, glm::vec2(x, y) * static_cast<float>(kScale));
            if (seen.r > 235 && seen.g > 235 && seen.b > 235) white.push_back({x, y});
        }
    EXPECT_TRUE(white.empty()) << "a title's white over the storage's icon, first at (" << white.front().x << ", " << white.front().y << ")";
}

// The header shows the level in its ring and the food beside its picture; the food button
// opens the store on food, whose crate (200 food for 15 gems, through the server) moves the
// player's 200 to 400 back on the game page.
TEST_F(Journeys, TheHeaderShowsTheLevelRingAndTheFoodWhichABoughtCrateMoves) {
    Journey j;
    j.script = "at 6 snapshot {out}/header.png\n" + tap(6.5, "foodButton") + "at 7 await page: StoreViewController\n" + tap(8, "Buy") +
               "at 8.5 await dialog: MessageDialogView shown\n" + tap(9.5, "OK") + tap(10, "X") + "at 10.5 await page: GameViewController\n" +
               awaitView(11, "400 in GameViewController") + "at 11.5 snapshot {out}/fed.png\nat 12 quit\n";
    j.logLines = {"page: GameViewController", "page: StoreViewController", "dialog: MessageDialogView shown", "page: GameViewController"};
    j.pixels = {{"header.png", {20, 3}, kLevelRing, false, "the ring above the level"},
                {"header.png", {5, 18}, kLevelRing, false, "the ring left of the level"},
                {"header.png", {354, kCountsMiddle}, kCountPlate, false, "the food's plate right of its count"},
                {"header.png", {302, kCountsMiddle}, kCountPlate, true, "the food picture at its left end"},
                {"fed.png", {20, 33}, kLevelRing, false, "the ring below the level"}};
    const std::string log = play(j, "food");
    EXPECT_EQ(log.find("not within"), std::string::npos) << "the count of 400 shows on the header";
    const std::vector<std::string> calls = server_->purchaseCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), R"(buyItem {"itemId":1512,"count":1})"), 1) << ::testing::PrintToString(calls);
}

// The hot tip's picture is a link to the app it names: a tap records the store's address with
// that id (no browser here) and leaves the tip up; the close tells the server once.
TEST_F(Journeys, ATapOnTheHotTipOpensItsAppsStoreAddress) {
    startServer({"additions/hud.json"});
    PngPicture tip;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png", tip));
    // The 31 x 21 picture stretched over the tip.
    const Color tipColour = pixelAt(tip, {(kHotTipPicture.x - kHotTipFrom.x) * 31 / 320, (kHotTipPicture.y - kHotTipFrom.y) * 21 / 100});
    Journey j;
    // The snapshot waits for the picture, which comes from the server after the log-in.
    j.script = tap(6, "Hot tip") + "at 9 snapshot {out}/tapped.png\n" + tap(9.5, "X") + "at 11 quit\n";
    j.logLines = {"page: GameViewController",
                  "Application: no URL can be opened on this platform: "
                  "https://apps.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=4242&mt=8"};
    j.pixels = {{"tapped.png", kHotTipPicture, tipColour, false, "the hot tip still up"}};
    play(j, "hot-tip");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "closeHotTip"), 1) << ::testing::PrintToString(methods);
}

// The sample world's world event notice (its icon the served notice_world_event.png, its
// action "showWorldEvent"), the first of its active notices, stands in the first slot of the
// column at the right edge below the notice button; a tap there performs its action, which
// opens the event's menu (480 x 320 from (44, 0)) with its bar's background (0.35, 0.3, 0.25)
// right of the few timber gathered. Every slot's button has the same name; counted front to
// back, the first slot's of the three is the third.
TEST_F(Journeys, AnActiveNoticesButtonPerformsItsAction) {
    startServer({"additions/hud.json"});
    PngPicture icon;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/notice_world_event.png", icon));
    // The first slot's middle.
    const glm::vec2 slot = kFirstNoticeSlot + glm::vec2{22, 22};
    const Color iconColour = pixelAt(icon, {(slot.x - kFirstNoticeSlot.x) * icon.width / 44, (slot.y - kFirstNoticeSlot.y) * icon.height / 44});
    const Color bar(89, 77, 64, 255);
    Journey j;
    j.script = "at 6 snapshot {out}/hud.png\n" + tap(6.5, "actionButton#3 in ActiveNoticeItemView") + "at 7 await dialog: WorldEventMenuDialogView shown\n" +
               "at 9 snapshot {out}/menu.png\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "dialog: WorldEventMenuDialogView shown"};
    j.pixels = {{"hud.png", slot, iconColour, false, "the active notice's icon"},
                {"menu.png", hudDialogAt(328, 90), bar, false, "the world event's menu"}};
    play(j, "active-notice");
}

// In a developer build (--debug, whose test store lets offers show) an active notice that
// names a value pack opens its offer over the game screen: the pack's coins and timber in
// its slots and its price of 5 gems, which no store sells it for, and no countdown, the offer
// having no end (where the countdown's first colon would stand, from (268, 212) of the file,
// the panel); its button closes it and buys the pack, for gems, once.
TEST_F(Journeys, AnActiveNoticeOpensTheValuePackOfferWhoseButtonBuysThePackOnce) {
    startServer({"additions/valuePack.json"});
    // A point of the offer's buy button (its interface file's 160, 262, 160 x 48) beside its
    // title.
    const glm::vec2 kBuyEdge = hudDialogAt(178, 301);
    Journey j;
    j.arguments = {"--debug"};
    j.script = tap(6.5, kActiveNotice) + "at 7 await dialog: ValuePackDialogView shown\n" + awaitView(7.5, "5 gems") +
               "at 8 snapshot {out}/offer.png\n" + tap(8.5, "Buy") + "at 9 await dialog: ValuePackDialogView closed\n" +
               "at 10 snapshot {out}/bought.png\nat 10.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: ValuePackDialogView shown", "dialog: ValuePackDialogView closed"};
    j.events = {{",bpac,1901,", 1}};
    j.pixels = {{"offer.png", kBuyEdge, kBuyButtonGreen, false, "the offer's buy button"},
                {"bought.png", kBuyEdge, kBuyButtonGreen, true, "the offer closed"}};
    for (float y = 212; y <= 225; ++y) j.pixels.push_back({"offer.png", hudDialogAt(268.5f, y), kDialogPanel, false, "no countdown"});
    play(j, "value-pack");
}

// In a developer build, whose test store is ready with the world's gem packs, a sale notice
// (the three packs at half price) or a gift sale notice (the packs with a stone path) shows
// its dialog after log-in; a pack's buy asks the test store's question, whose "Yep" sends
// the purchase, which the server grants once.
TEST_F(Journeys, InADeveloperBuildASaleNoticesDialogSellsAPackAtTheTestStore) {
    // The pack's buy button, the sale's first and the gift sale's second of the three at 40, 190
    // and 340, 230 (100 x 40) in their interface files, counted from the last; a point of it
    // beside its title.
    const struct {
        const char* addition;
        const char* dialog;
        const char* buy;
        glm::vec2 buyEdge;
        long long gems;
    } cases[] = {
        {"additions/saleNotice.json", "SaleDialogView", "Buy#3", hudDialogAt(53, 264), 100},
        {"additions/giftSaleNotice.json", "GiftSaleDialogView", "Buy#2", hudDialogAt(203, 264), 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        testStoreServer_ = true;
        startServer({c.addition});
        const long long before = server_->favorBalance("");
        Journey j;
        j.arguments = {"--debug"};
        j.script = std::string("at 5 await dialog: ") + c.dialog + " shown\nat 7 snapshot {out}/sale.png\n" + tap(7.5, c.buy) +
                   "at 9 snapshot {out}/alert.png\n" + tap(9.5, "Yep") + "at 12 snapshot {out}/bought.png\nat 13.5 quit\n";
        j.logLines = {"page: GameViewController", std::string("dialog: ") + c.dialog + " shown"};
        j.pixels = {{"sale.png", c.buyEdge, kBuyButtonGreen, false, "the pack's buy button"},
                    {"alert.png", kTestStoreYesEdge, kAlertButton, false, "the test store's question"},
                    {"bought.png", kTestStoreYesEdge, kAlertButton, true, "the question answered"}};
        play(j, c.dialog);
        EXPECT_EQ(server_->grantedTransactions().size(), 1u);
        EXPECT_EQ(server_->favorBalance("") - before, c.gems);
    }
}

// The festival of the stage-event addition takes the first slot with its activation picture
// (the served category_decorations.png); a tap starts the run, which the server hears once,
// and the slot then shows the notice's own icon (the lantern of notice_festival.png) with the
// time left. The start adds the first act's quest at once, which asks for a harvest: the first
// ripe crop finishes the quest before it and the act, whose completion the server hears once
// and whose reward dialog follows.
TEST_F(Journeys, TheStageEventsButtonStartsTheFestivalWhoseFirstActAHarvestCompletes) {
    startServer({"additions/stageEvent.json"});
    PngPicture activation, running;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/category_decorations.png", activation));
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/notice_festival.png", running));
    // Below the slot's title, in the first slot: where the lantern's red body stands out from the
    // activation picture's plain ground.
    const glm::vec2 belowTitle = kFirstNoticeSlot + glm::vec2{21, 30};
    const auto colourAt = [&](const PngPicture& picture) {
        return pixelAt(picture, {(belowTitle.x - kFirstNoticeSlot.x) * picture.width / 44, (belowTitle.y - kFirstNoticeSlot.y) * picture.height / 44});
    };
    Journey j;
    j.script = "at 7 snapshot {out}/offer.png\n" + tap(7.5, "Festival!") + "at 9.5 snapshot {out}/running.png\n" +
               tap(10, "cell Garden Plot#3") + "at 15 quit\n";
    j.logLines = {"page: GameViewController", "dialog: StageEventCompleteDialogView shown"};
    j.events = {{",sea,501,51", 1}, {",hfc,", 1}, {",sq,9801", 1}, {",qc,9801", 1}, {",secc,501,0,0,11,101,51", 1}};
    j.pixels = {{"offer.png", belowTitle, colourAt(activation), false, "the festival's activation picture"},
                {"running.png", belowTitle, colourAt(running), false, "the running festival's icon"}};
    play(j, "stage-event-button");
}

// The world event of its addition pays its first tier at log-in: the prize dialog (480 x 320
// in the middle of the window, from (44, 0), as every dialog here) shows the stone paths, and its button leads to
// the stash. Back on the game page the event's notice in the first slot opens its menu (480 x
// 320 from (44, 0)), whose bar (from (64, 82), 440 wide) is filled to 12 of the ladder 10,
// 25, 40: a fifth for the first tier and 2/15 of the next two fifths, with the bar's lead,
// 0.261, 115 points. Below the bar the second prize is under way, its missing 13 timber for
// 6 gems (the event's schedule). Its Info button opens the information dialog in its place,
// which closes again; the prize's buy button buys the timber once, which takes the player's
// count to 25, past the valley's entry of 20: what that brings shows one at a time, each once
// the one before is gone: the second tier's prize, whose button leads to the stash, the
// prize after it, then the eligibility notice, whose button leads to the event's menu again;
// once that closes nothing is left open.
TEST_F(Journeys, TheWorldEventsPrizeLeadsToTheStashAndItsNoticeOpensItsMenu) {
    startServer({"additions/worldEvent.json"});
    // The second prize's buy button (no name: it has no title and no outlet) and the eligibility
    // notice's button (180 x 40 from (150, 264)).
    const glm::vec2 buyRow = hudDialogAt(251, 191);
    const DialogFace eligible{{150, 264}, {180, 40}, kAcceptFace};
    const Color fill(242, 153, 26, 255), bar(89, 77, 64, 255), buyButton(217, 89, 77, 255);
    Journey j;
    j.script = "at 5 await dialog: WorldEventPrizeUnlockedDialogView shown\nat 6 snapshot {out}/prize.png\n" + tap(6.5, "\"View in storage\"") +
               "at 7 await page: StashViewController\n" + tap(8, "X") + "at 9 await page: GameViewController\n" +
               tap(10, kActiveNotice) + "at 10.5 await dialog: WorldEventMenuDialogView shown\nat 11.5 snapshot {out}/menu.png\n" +
               tap(12, "Info") + "at 12.5 await dialog: WorldEventInfoDialogView shown\n" + tap(13.5, "OK") +
               "at 14 await dialog: WorldEventInfoDialogView closed\n" + at(14.5, "tap", buyRow) +
               "at 15 await dialog: WorldEventPrizeUnlockedDialogView shown\n" + tap(16, "\"View in storage\"") +
               "at 16.5 await page: StashViewController\nat 17 await dialog: WorldEventPrizeUnlockedDialogView shown\n" +
               tap(18, "\"View in storage\"") + "at 18.5 await dialog: WorldEventPrizeEligibilityNoticeDialogView shown\n" +
               "at 19 snapshot {out}/eligible.png\n" + tap(19.5, "View progress") +
               "at 20 await dialog: WorldEventPrizeEligibilityNoticeDialogView closed\n" +
               "at 20.5 await dialog: WorldEventMenuDialogView shown\n" + tap(21.5, "Close") +
               "at 22 await dialog: WorldEventMenuDialogView closed\nat 23 quit\n";
    j.logLines = {"dialog: WorldEventPrizeUnlockedDialogView shown", "page: StashViewController", "page: GameViewController",
                  "dialog: WorldEventMenuDialogView shown", "dialog: WorldEventInfoDialogView shown",
                  "dialog: WorldEventInfoDialogView closed", "dialog: WorldEventPrizeUnlockedDialogView shown",
                  "dialog: WorldEventPrizeUnlockedDialogView closed", "page: StashViewController",
                  "dialog: WorldEventPrizeUnlockedDialogView shown", "dialog: WorldEventPrizeUnlockedDialogView closed",
                  "dialog: WorldEventPrizeEligibilityNoticeDialogView shown", "dialog: WorldEventPrizeEligibilityNoticeDialogView closed",
                  "dialog: WorldEventMenuDialogView shown", "dialog: WorldEventMenuDialogView closed"};
    j.events = {{",receiveWorldEventPrize,301,10,12,1201,0,2", 1}, {",buyWorldEventResource,", 1}};
    j.pixels = {{"menu.png", hudDialogAt(78, 90), fill, false, "the bar's fill below a quarter"},
                {"menu.png", hudDialogAt(328, 90), bar, false, "the bar's background past the fill"},
                {"menu.png", buyRow, buyButton, false, "the second prize's buy button"},
                {"eligible.png", eligible.onPhone(), eligible.colour(), false, "the eligibility notice's button"}};
    const std::string log = play(j, "world-event");
    // One at a time: no prize or notice shows while the one before it is up, and none is left.
    const size_t bought = log.find("tap from (" + std::to_string(std::lround(buyRow.x)));
    ASSERT_NE(bought, std::string::npos);
    int up = 0;
    std::istringstream lines(log.substr(bought));
    for (std::string line; std::getline(lines, line);) {
        const bool inTurn = line.find("dialog: WorldEventPrizeUnlockedDialogView ") != std::string::npos ||
                            line.find("dialog: WorldEventPrizeEligibilityNoticeDialogView ") != std::string::npos;
        if (inTurn && line.find(" shown") != std::string::npos) EXPECT_EQ(up++, 0) << line;
        if (inTurn && line.find(" closed") != std::string::npos) --up;
    }
    EXPECT_EQ(up, 0) << "every prize and notice closed";
}

// An active notice that names the prize wheel opens it. A flick asks the server for a spin,
// which lands on the first wedge (the crystal lamp, sent to storage); out of spins, the
// purchase view sells one for 5 gems; the next flick lands on the second wedge (three coin
// sacks of 50 coins, to the purse). The wheel stands at (64, 45), 250 across, under the
// pointer at its top; the dialog's collect button, buy button and close button.
TEST_F(Journeys, AnActiveNoticeOpensThePrizeWheelWhoseFlicksTheServerDecides) {
    startServer({"additions/wheel.json"});
    const glm::vec2 top = hudDialogAt(145, 80), bottom = hudDialogAt(145, 260);
    // Across the wheel above its middle, left to right.
    const glm::vec2 flickFrom = hudDialogAt(58, 96), flickTo = hudDialogAt(232, 96);
    const std::string flick = "drag " + std::to_string(std::lround(flickFrom.x)) + " " + std::to_string(std::lround(flickFrom.y)) + " " +
                              std::to_string(std::lround(flickTo.x)) + " " + std::to_string(std::lround(flickTo.y)) + " 0.1\n";
    // The prize on show dims the wheel behind it.
    const Color lamp(224, 176, 64, 255), dimmedSacks(53, 88, 123, 255), paths(128, 192, 96, 255);
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(6, kActiveNotice) + "at 6.5 await dialog: SpinWheelDialogView shown\n" +
               "at 8 snapshot {out}/wheel.png\nat 8.5 " + flick + "at 9 await wheel: lands on wedge 0\n" +
               "at 9.5 await wheel: prize 1105 x1 shown\nat 10.5 snapshot {out}/prize.png\n" + tap(11, "Collect") +
               "at 11.5 await wheel: out of spins, one for 5\nat 12.5 snapshot {out}/purchase.png\n" + tap(13, "Buy") + "at 14.5 await wheel: a spin bought\nat 16 " + flick +
               "at 16.5 await wheel: lands on wedge 1\nat 17 await wheel: prize 1522 x3 shown\nat 18 snapshot {out}/coins.png\n" +
               tap(18.5, "Collect") + tap(20.5, "X") + "at 21 await dialog: SpinWheelDialogView closed\nat 22 quit\n";
    j.logLines = {"dialog: SpinWheelDialogView shown", "wheel: lands on wedge 0", "wheel: prize 1105 x1 shown", "wheel: out of spins, one for 5",
                  "wheel: a spin bought",
                  "wheel: lands on wedge 1", "wheel: prize 1522 x3 shown", "dialog: SpinWheelDialogView closed"};
    j.events = {{",buySpin,", 1}};
    j.pixels = {{"wheel.png", top, lamp, false, "the grand prize's wedge under the pointer"},
                {"wheel.png", bottom, paths, false, "the third wedge opposite"},
                {"prize.png", kWheelCollectFace.onPhone(), kWheelCollectFace.colour(), false,
                 "the prize's collect button"},
                {"purchase.png", kBuySpinFace.onPhone(), kBuySpinFace.colour(), false,
                 "the spin's buy button, out of spins"},
                {"coins.png", top, dimmedSacks, false, "the second wedge landed under the pointer"}};
    play(j, "prize-wheel");
    const std::vector<std::string> calls = server_->calledMethods();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bonusSpin"), 2) << "one spin a flick";
}

// A contest's notice shows after log-in in the dynamic dialog's layout (400 x 280, centred)
// with the notice's side picture (the served button_bg_blue.png, 120 x 140 from (20, 60)) and
// subtitle; its button performs the notice's action, which opens the shop.
TEST_F(Journeys, AContestNoticeShowsItsSidePictureAndItsButtonLeadsOn) {
    startServer({"additions/contest.json"});
    PngPicture side;
    ASSERT_TRUE(readPng(LUMORA_SOURCE_DIR "/apps/devserver/world/content/button_bg_blue.png", side));
    const glm::vec2 sideAt = hudDialogAt(80, 130, {400, 280});
    Journey j;
    j.script = "at 4 await dialog: ContestDialogView shown\nat 6 snapshot {out}/contest.png\n" + tap(6.5, "Take part") +
               "at 7 await page: ShopViewController\nat 7.5 await dialog: ContestDialogView closed\nat 8 quit\n";
    j.logLines = {"dialog: ContestDialogView shown", "page: ShopViewController", "dialog: ContestDialogView closed"};
    j.pixels = {{"contest.png", sideAt, pixelAt(side, {side.width / 2, side.height / 2}), false, "the side picture's middle"}};
    play(j, "contest");
}

// The values each count of the log ended on, in order.
std::vector<long long> countsOf(const std::string& log, const std::string& count) {
    std::vector<long long> counts;
    const std::regex line("header: " + count + " counted to (-?[0-9]+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        counts.push_back(std::stoll((*it)[1].str()));
    return counts;
}

// A ripe crop harvested: its experience points and coins pop out, fly to their counters by
// themselves, and the counters count up: experience from the player's 0 to the harvest's 5,
// cash from 1,500 to 1,512.
TEST_F(Journeys, AHarvestsRewardsFlyToTheirCountersWhichCountUp) {
    Journey j;
    j.script = tap(6, "cell Garden Plot#3") + "at 27 quit\n";
    j.logLines = {"page: GameViewController", "header: coinsAnimation counted to 1500"};
    j.events = {{",hfc,480,600,3002", 1}};
    const std::string log = play(j, "harvest");
    const std::vector<long long> counts = countsOf(log, "experienceAnimation");
    EXPECT_EQ(counts, (std::vector<long long>{0, 5})) << "the harvest's points were counted in";
    EXPECT_EQ(countsOf(log, "coinsAnimation"), (std::vector<long long>{1500, 1512})) << "the harvest's coins were counted in";
}

// The quest manager button (its picture the quests' scroll) opens the quest list, whose close
// returns to the game page.
TEST_F(Journeys, TheQuestButtonOpensTheQuestListAndItsCloseLeadsBack) {
    Journey j;
    j.script = tap(6, "questManagerButton") + "at 8 snapshot {out}/quests.png\n" + tap(8.5, "closeButton") + "at 10.5 quit\n";
    j.logLines = {"page: GameViewController", "page: QuestMenuViewController", "page: GameViewController"};
    play(j, "quest-button");
}

// The HUD's Photo opens the camera page over the board, whose close leads back.
TEST_F(Journeys, ThePhotoButtonOpensTheCameraPageWhoseCloseLeadsBack) {
    Journey j;
    j.script = tap(6, "Photo") + "at 6.5 await page: ScreenShotViewController\n" + tap(8, "X in ScreenShotViewController") +
               "at 8.5 await page: GameViewController\nat 9 quit\n";
    j.logLines = {"page: GameViewController", "page: ScreenShotViewController", "page: GameViewController"};
    play(j, "photo");
}

// The menu button opens the main menu; from it the settings, the help and the stash, each of
// which closes onto the game page.
TEST_F(Journeys, TheMenuButtonOpensTheMainMenuAndFromItSettingsHelpAndTheStash) {
    Journey j;
    j.script = tap(6, "Menu") + tap(7.5, "Settings") + tap(9, "closeButton") + tap(10.5, "Menu") + tap(12, "Help") + tap(13.5, "closeButton") +
               tap(15, "Menu") + tap(16.5, "Storage") + tap(18.5, "X") + "at 20 quit\n";
    j.logLines = {"page: GameViewController", "page: MainMenuController", "page: SettingsViewController", "page: GameViewController",
                  "page: MainMenuController", "page: HelpViewController",     "page: GameViewController",     "page: MainMenuController",
                  "page: StashViewController", "page: GameViewController"};
    play(j, "main-menu");
}

// The news icon of an addition's ads (at the top left below the header, once its pictures are
// on the device) opens its ad dialog, which reports the impression to the server; the icon's
// only ad then stays shown no more.
TEST_F(Journeys, TheNewsIconOpensItsAdWhichReportsTheImpression) {
    startServer({"additions/newsIcon.json"});
    Journey j;
    j.script = "at 8 snapshot {out}/icon.png\n" + tap(8.5, "promotionButton") + "at 10.5 snapshot {out}/ad.png\nat 13 quit\n";
    j.logLines = {"page: GameViewController", "dialog: PromotionAdDialogView shown"};
    j.events = {{",trackerce,xi,2|5151", 1}};
    play(j, "news-icon");
}

// The world event's button in the first notice slot shows the player's count of the sample
// world's 4 timber on the caption along the slot's foot, over the button's icon, in the
// caption's black: the upright of the 4 right of the slot's middle.
TEST_F(Journeys, TheWorldEventsButtonShowsThePlayersCount) {
    const glm::vec2 fourUpright = kFirstNoticeSlot + glm::vec2{23.5f, 37};
    Journey j;
    j.script = awaitView(6, "4 in ActiveNoticeItemView") + "at 6.5 snapshot {out}/hud.png\nat 7 quit\n";
    j.logLines = {"page: GameViewController"};
    j.pixels = {{"hud.png", fourUpright, Color(0, 0, 0, 255), false, "the count's 4"}};
    play(j, "world-event-count");
}

}  // namespace journeys
