// Scripted players at the market's offers: the real client (lumora_client --play) against the
// local game server with the ornament offers added. Two taps on empty ground open the market's
// categories, whose ornaments button lists the Builder's Pack first, the Ember Crate on the
// second page and the Golden Fountain (more coins than the player holds) last:
// the crate tile buys the crate, whose result buys it again; the pack's info button shows
// what it holds and buys it; the fountain offers the missing coins for gems. On the crafting
// page a recipe that costs more coins than the player holds leads to the coin store. The
// creatures button lists the Meadow Sprite, whose tile buys it into the world's nest, and the
// creatures' subcategory buttons list the creatures of their kind.

#include <algorithm>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {
namespace offers {

// Empty ground in the camera's first view (grid (2, 2), nothing built there); on the market
// page (480 x 320 from the top left), the third tile of a page. Categories and tiles are
// tapped by their titles.
const glm::vec2 kEmptyGround = BoardCamera(kSampleHome, kWidth, kHeight).pixel({2.5f, 0, 2.5f});
const glm::vec2 kThirdTile{386, 137};
// Points of the dialogs (480 x 320 from (44, 0)): the crate result's panel below its button
// and its button, the pack information's panel, its coins picture (the coin's face left of the
// temple engraved on it) and where its gems picture would be, the redeem offer's coins layout
// (its panel picture's body), the pack information's seasonal band along the panel's foot.
const glm::vec2 kCratePanel{414, 270}, kCrateButton{222, 240}, kPackPanel{414, 250}, kPackCoins{145, 141}, kPackGems{319, 141},
    kRedeemCoins{394, 200}, kPackInfoBand{172, 310};
// The colour font's coin, whose gold is #F2BC1A; the pack information's seasonal band (0.3,
// 0.6, 0.9) along its foot, its interface file's colour. A market tile shows its card's body.
const Color kCoinGold(242, 188, 26, 255), kSeasonalBand(77, 153, 230, 255);

// The ornaments' first page after log-in, written to market.png.
std::string toOrnaments() {
    return at(6, "tap", kEmptyGround) + at(7.5, "tap", kEmptyGround) + tap(10, "Ornaments") + "at 12 snapshot {out}/market.png\n";
}

// The server's purchase calls of that method whose parameters start with those fields; the
// client may add its pending changes after them.
size_t purchaseCalls(const DevServer& server, const std::string& method, const std::string& fields) {
    const std::vector<std::string> calls = server.purchaseCalls();
    const std::string start = method + " {" + fields;
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.rfind(start, 0) == 0 && call.size() > start.size() && (call[start.size()] == '}' || call[start.size()] == ',');
    }));
}

}  // namespace offers

using namespace offers;

// The ornaments' page shows the player's coins and gems once, each on its button beside its
// picture: the header between the back button (40 wide from 4 of the page's 480, the 568-point
// screen's extra width shared among its margins) and the coins button (96 wide from 230) is
// bare, and the coin count leads to the coin store.
TEST_F(Journeys, TheMarketShowsTheCoinsAndGemsOnceOnTheirButtonsAndTheCoinsLeadToTheCoinStore) {
    Journey j;
    j.script = toOrnaments() + tap(12.5, R"("1,500")") + "at 13 await page: StoreViewController\nat 14 quit\n";
    j.logLines = {"page: MarketViewController", "page: StoreViewController"};
    play(j, "balances");
    const double extra = kWidth - 480;
    const float backEnd = static_cast<float>(44 + 4 * extra / 440), coinsStart = static_cast<float>(230 + 230 * extra / 384);
    const Color page(140, 102, 64, 255);  // the page's (0.55, 0.4, 0.25)
    PngPicture market;
    ASSERT_TRUE(readPng((fs::path(temp_ / "balances") / "market.png").string(), market));
    size_t inked = 0;
    for (float y = 6; y < 36; y += 0.5f)
        for (float x = backEnd + 2; x < coinsStart - 2; x += 0.5f)
            if (channelOff(pixelAt(market, glm::vec2(x, y) * static_cast<float>(kScale)), page) > 8) ++inked;
    EXPECT_EQ(inked, 0u) << "the header between the back and coins buttons shows something";
    expectPixel(fs::path(temp_ / "balances") / "market.png", {coinsStart + 8 + 12, 6 + 15}, bundlePicturePixel("coins_small.png", {0, 0}),
                false, "the coin beside the coin count");
}

// A crate bought on the ornaments' second page: once its result is closed the market is still
// on that page, the crate's tile under the player's finger again.
TEST_F(Journeys, AfterABuyTheMarketStaysOnThePageItWasOn) {
    startServer({"additions/ornamentOffers.json"});
    Journey j;
    j.script = toOrnaments() + tap(12.5, ">") + awaitView(13.5, "Page 2 of 3") + tap(14.5, "itemButton in CrateItemView") +
               "at 15 await dialog: CrateResultView shown\n" + tap(17.5, "X in CrateResultView") + awaitView(18.5, "Page 2 of 3") +
               awaitView(19, "itemButton in CrateItemView") + "at 19.5 quit\n";
    j.logLines = {"page: MarketViewController", "dialog: CrateResultView shown", "dialog: CrateResultView closed"};
    play(j, "page-kept");
    EXPECT_EQ(purchaseCalls(*server_, "buyCrate", R"("itemId":1950)"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

TEST_F(Journeys, TheCrateTileBuysTheCrateWhoseResultNamesTheItemAndBuysTheSameCrateAgain) {
    startServer({"additions/ornamentOffers.json"});
    Journey j;
    j.script = toOrnaments() + tap(12.5, ">") + "at 14 snapshot {out}/crates.png\n" + tap(14.5, "itemButton in CrateItemView") +
               "at 17 snapshot {out}/result.png\n" + tap(17.5, "Open another") + "at 20 snapshot {out}/again.png\n" + tap(20.5, "Open another") +
               "at 23 snapshot {out}/third.png\nat 23.5 quit\n";
    j.logLines = {"page: MarketViewController", "dialog: CrateResultView shown", "dialog: CrateResultView closed",
                  "dialog: CrateResultView shown", "dialog: CrateResultView closed", "dialog: CrateResultView shown"};
    j.pixels = {{"crates.png", kThirdTile, kCardBody, false, "the crate's tile"},
                {"result.png", kCratePanel, kDialogPanel, false, "the crate's result"},
                {"result.png", kCrateButton, kBuyButtonGreen, false, "its button to open another"},
                {"again.png", kCratePanel, kDialogPanel, false, "the second crate's result"}};
    play(j, "crate");
    EXPECT_EQ(purchaseCalls(*server_, "buyCrate", R"("itemId":1950)"), 3u) << ::testing::PrintToString(server_->purchaseCalls());
    // Each result's backdrop is the market dimmed once, not the closing result's dim again: a
    // point of it left of the panels is as bright behind the third as behind the first.
    PngPicture first, third;
    ASSERT_TRUE(readPng((fs::path(temp_ / "crate") / "result.png").string(), first));
    ASSERT_TRUE(readPng((fs::path(temp_ / "crate") / "third.png").string(), third));
    for (const glm::vec2 point : {glm::vec2{20, 160}, glm::vec2{20, 60}}) {
        const glm::vec2 pixel = point * static_cast<float>(kScale);
        EXPECT_LE(channelOff(pixelAt(first, pixel), pixelAt(third, pixel)), 6)
            << describe(pixelAt(first, pixel)) << " then " << describe(pixelAt(third, pixel));
    }
}

TEST_F(Journeys, ThePackTilesInfoButtonShowsWhatThePackHoldsAndItsBuyButtonBuysThePack) {
    startServer({"additions/ornamentOffers.json"});
    Journey j;
    j.script = toOrnaments() + tap(12.5, "infoButton in PackItemView") + "at 14.5 snapshot {out}/info.png\n" + tap(15, "Buy") +
               "at 17 snapshot {out}/bought.png\nat 19 quit\n";
    // Both pack dialogs are shown as plain overlays, which log nothing: their frames tell.
    j.logLines = {"page: MarketViewController"};
    // Five gems for the pack, charged on the device and recorded once.
    j.events = {{",bpac,1901,", 1}};
    j.pixels = {{"info.png", kPackPanel, kDialogPanel, false, "the pack's information"},
                {"info.png", kPackCoins, kCoinGold, false, "the coins it holds"},
                {"info.png", kPackGems, kDialogPanel, false, "no gems: their picture hidden"},
                {"info.png", kPackInfoBand, kSeasonalBand, false, "the information's seasonal band"},
                {"bought.png", kPackPanel, kDialogPanel, false, "the opened pack"},
                {"bought.png", kPackInfoBand, kSeasonalBand, true, "the information closed"}};
    play(j, "pack");
}

TEST_F(Journeys, AnItemBeyondThePlayersCoinsOffersTheMissingCoinsForGemsBoughtThroughTheServer) {
    startServer({"additions/ornamentOffers.json"});
    Journey j;
    // 1,800 coins against the player's 1,500: 300 coins for 30 gems.
    j.script = toOrnaments() + tap(12.5, ">") + tap(14, ">") + tap(15.5, "Golden Fountain") + "at 17.5 snapshot {out}/redeem.png\n" +
               tap(18, "OK") + "at 20.5 snapshot {out}/bought.png\nat 21 quit\n";
    j.logLines = {"page: MarketViewController", "dialog: RedeemDialogView shown", "dialog: RedeemDialogView closed"};
    j.pixels = {{"redeem.png", kRedeemCoins, kDialogPanel, false, "the offer's coins layout"},
                {"bought.png", kRedeemCoins, kDialogPanel, true, "the offer closed"}};
    play(j, "redeem");
    EXPECT_EQ(purchaseCalls(*server_, "buyCash", R"("fp":30)"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

// The store page's coin tab: its first pack's tile (its Buy the third from the front, the last
// pack's first) left of its picture, a point of the tile the purchase's answer covers, and the
// tab's panel right of its title, the page laid from (44, 0).
const glm::vec2 kCoinPackTile{79, 154}, kCoinPackCovered{124, 106}, kCoinStorePanel{350, 64};
const Color kCoinTile(217, 242, 204, 255);

TEST_F(Journeys, ARecipeBeyondThePlayersCoinsLeadsToTheCoinStoreWhosePackIsBoughtThroughTheServer) {
    startServer({"additions/craftCoins.json"});
    Journey j;
    j.script = tap(6, "cell Workshop") + "at 9 snapshot {out}/crafting.png\n" + tap(9.5, "$") +
               "at 12 snapshot {out}/coins.png\n" + tap(12.5, "Buy#3") + "at 15.5 snapshot {out}/bought.png\nat 16 quit\n";
    j.logLines = {"page: CraftViewController", "page: StoreViewController", "dialog: MessageDialogView shown"};
    j.pixels = {{"coins.png", kCoinStorePanel, kDialogPanel, false, "the store page's coin tab"},
                {"coins.png", kCoinPackTile, kCoinTile, false, "its first pack"},
                {"bought.png", kCoinPackCovered, kDialogPanel, false, "the purchase's answer over the pack"}};
    play(j, "coins");
    EXPECT_EQ(purchaseCalls(*server_, "buyItem", R"("itemId":1501,"count":1)"), 1u) << ::testing::PrintToString(server_->purchaseCalls());
}

// The market's first tile, where its card's body shows.
const glm::vec2 kFirstTile{92, 137};

// The market opened from a plowed plot lists the Meadow Sprite among the creatures; its tile
// buys it into the sample world's one nest (the plot is no roost), which the server hears once.
TEST_F(Journeys, TheMarketsCreatureTileBuysTheCreatureIntoTheOnlyNest) {
    Journey j;
    j.script = at(6, "tap", kEmptyGround) + at(7.5, "tap", kEmptyGround) + tap(10, "Creatures") +
               "at 11 await page: MarketViewController\nat 12 snapshot {out}/creatures.png\n" + tap(12.5, "Meadow Sprite") +
               "at 13 await page: GameViewController\nat 20 quit\n";
    j.logLines = {"page: CategoryViewController", "page: MarketViewController", "page: GameViewController"};
    j.events = {{",bctr,360,960,3006,7001", 1}};
    j.pixels = {{"creatures.png", kFirstTile, kCardBody, false, "the creature's tile"}};
    play(j, "creature");
}

// The second tile of a page, and the market page's background (0.55, 0.4, 0.25); a stroke of
// the next page's arrow, right of the tiles, which the last page hides.
const glm::vec2 kSecondTile{239, 137}, kNextPageArrow{561, 180};
const Color kMarketBackground(140, 102, 64, 255);

// The creatures' page lists every creature of the world over three pages. Its Ember button
// lists the Ember ones, by subcategory or by type, over two: the Ember Drake, the Storm Wyrm
// (locked) and the Elder Guardian, then the Ember Whelp; its Meadow button the Meadow ones
// over two: the Meadow Sprite, the Frost Dragon and the Elder Guardian, then the Dusk Sprite.
// A last page shows the list's last three.
TEST_F(Journeys, TheCreaturesSubcategoryButtonsListOnlyTheirSubcategorysCreatures) {
    Journey j;
    j.script = at(6, "tap", kEmptyGround) + at(7.5, "tap", kEmptyGround) + tap(10, "Creatures") +
               "at 11 await page: MarketViewController\nat 12 snapshot {out}/all.png\n" + tap(12.5, "Ember") + awaitView(13, "Ember Drake") +
               "at 13.5 snapshot {out}/ember.png\n" + tap(14, ">") + awaitView(14.5, "Ember Whelp") + "at 15.5 snapshot {out}/ember2.png\n" +
               tap(16, "Meadow") + awaitView(16.5, "Meadow Sprite") + tap(17, ">") + awaitView(17.5, "Dusk Sprite") +
               "at 18.5 snapshot {out}/meadow2.png\nat 19 quit\n";
    j.logLines = {"page: CategoryViewController", "page: MarketViewController"};
    j.pixels = {{"all.png", kFirstTile, kCardBody, false, "the first creature"},
                {"all.png", kSecondTile, kCardBody, false, "the second creature"},
                {"all.png", kNextPageArrow, kMarketBackground, true, "more pages"},
                {"ember.png", kSecondTile, kCardBody, true, "the locked Storm Wyrm second"},
                {"ember2.png", kThirdTile, kCardBody, false, "the whelp"},
                {"ember2.png", kNextPageArrow, kMarketBackground, false, "no other Ember creature"},
                {"meadow2.png", kThirdTile, kCardBody, false, "the dusk sprite"},
                {"meadow2.png", kNextPageArrow, kMarketBackground, false, "no other Meadow creature"}};
    play(j, "subcategories");
}

}  // namespace journeys
