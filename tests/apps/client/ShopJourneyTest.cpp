// Scripted players in the shop: the real client (lumora_client --play) against the local game
// server with the sample world. The HUD's market button opens the shop on its first category
// (creatures), the featured creature (the Dusk Sprite) leads as a banner over the grid of
// cards, the banner opens the creature's details and their buy button puts the creature into
// the one nest, which the server hears once.

#include "tests/apps/client/Journey.h"

namespace journeys {

// The shop fills the screen (its 568 x 320 file): the categories (72 wide) and the creatures'
// subcategories (64 wide) on the left under a 48-point header, the table from x 136 and y 48,
// 432 wide: two cards of 160 x 200 a row with 37.33 points around them. The banner row leads,
// the banner (357 x 200) centred in it; the first row of cards lies under it from (173.33,
// 285.33), its top under the name showing above the screen's foot, clear of the shade inside
// its rim. The shop's background shows between the banner and the cards.
const glm::vec2 kBannerBody{352, 148}, kFirstCardBody{184, 312}, kShopBackgroundPoint{552, 266};
// The creature's details (480 x 320) from (44, 0): a point of their panel right of the
// picture's frame, below the description's first lines (300, 150 of the file).
const glm::vec2 kDetailsPanel{44 + 300, 150};

TEST_F(Journeys, TheMarketButtonOpensTheShopWhoseBannerShowsTheDetailsWhoseBuyPutsTheCreatureInTheNest) {
    Journey j;
    // The HUD's market button, the third "Market" on the screen; the banner's button; the
    // details' buy button, which shows the price and no title.
    j.script = tap(6, "Market#2") + "at 8.5 snapshot {out}/shop.png\n" + tap(9, "itemButton") +
               "at 10.5 snapshot {out}/details.png\n" + tap(11, "buyButton in CitizenShopItemInfoDialogView") + "at 13 snapshot {out}/home.png\nat 13.5 quit\n";
    // The purchase leaves the shop, then its dialog closes.
    j.logLines = {"page: GameViewController", "page: ShopViewController", "dialog: CitizenShopItemInfoDialogView shown",
                  "page: GameViewController", "dialog: CitizenShopItemInfoDialogView closed"};
    j.events = {{",bctr,", 1}, {",bctr,360,960,3006,7002", 1}};
    j.pixels = {{"shop.png", kShopBackgroundPoint, kShopBackground, false, "the shop's background beside the cards"},
                {"shop.png", kBannerBody, kCardBody, false, "the featured creature's banner"},
                {"shop.png", kFirstCardBody, kCardBody, false, "the first card of the grid"},
                {"details.png", kDetailsPanel, kDialogPanel, false, "the creature's details"},
                {"home.png", kBannerBody, kCardBody, true, "the board again, without the banner"},
                {"home.png", kFirstCardBody, kCardBody, true, "the board again, without the cards"}};
    play(j, "shop");
    // The shop's frame beside the tests, for a person to look at.
    std::error_code ignored;
    fs::copy_file(fs::path(temp_ / "shop") / "shop.png", LUMORA_BINARY_DIR "/shop.png", fs::copy_options::overwrite_existing, ignored);
}

// A card is bought by a tap on its price, which lies over the card's button and leaves its
// taps to it: the Ember Drake for 300 coins goes to the nest, the coins are counted down, once.
// The cards' prices lie below the screen's foot until the table is scrolled up. The first row
// holds the Ember Whelp and the Ember Drake, both for 300 coins; views are found front to back,
// so the first "300" is the later card's, the drake's.
TEST_F(Journeys, AShopCardIsBoughtByATapOnItsPrice) {
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\n" +
               "at 7.5 drag itemTableView in ShopViewController 0 -150 0.5\n" + awaitView(8.5, "\"300\" in CitizenShopItemView") +
               tap(8.5, "\"300\" in CitizenShopItemView") +
               "at 9 await header: coinsAnimation counted to 1200\nat 10 quit\n";
    j.logLines = {"page: ShopViewController", "page: GameViewController", "header: coinsAnimation counted to 1200"};
    j.events = {{",bctr,", 1}, {",bctr,360,960,3006,7101", 1}};
    play(j, "price");
}

// The shop's coin count opens the coin store over the shop.
TEST_F(Journeys, TheShopsCoinCountOpensTheCoinStore) {
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\n" + tap(8.5, "coinsButton in ShopViewController") +
               "at 9 await page: StoreViewController\nat 10 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController", "page: StoreViewController"};
    play(j, "coin-count");
}

// The banner's buy button buys its creature at once, as a card's price does: into the one
// nest, which the server hears once, and back to the board.
TEST_F(Journeys, TheBannersBuyButtonPutsItsCreatureInTheNest) {
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\n" + tap(8.5, "miniBuyButton in ShopBannerView") +
               "at 10.5 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController", "page: GameViewController"};
    j.events = {{",bctr,", 1}, {",bctr,360,960,3006,7002", 1}};
    play(j, "banner-buy");
}

// The stash's coin count opens the coin store, whose back button returns to the stash.
TEST_F(Journeys, TheStashsCoinCountOpensTheCoinStoreWhichGoesBackToTheStash) {
    Journey j;
    j.script = tap(6, "Storage") + "at 7 await page: StashViewController\n" + tap(8, "coinsButton in StashViewController") +
               "at 9 await page: StoreViewController\n" + tap(10, "backButton in StoreViewController") + "at 12 quit\n";
    j.logLines = {"page: GameViewController", "page: StashViewController", "page: StoreViewController", "page: StashViewController"};
    play(j, "stash-coin-count");
}

// The share of pixels that differ between two frames inside (or outside) a rectangle of
// points, at the frames' two pixels a point.
double changedShare(const PngPicture& a, const PngPicture& b, glm::vec2 from, glm::vec2 to, bool inside) {
    size_t changed = 0, total = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            const bool in = x >= from.x * kScale && x < to.x * kScale && y >= from.y * kScale && y < to.y * kScale;
            if (in != inside) continue;
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            ++total;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > 8) {
                    ++changed;
                    break;
                }
        }
    return total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
}

// The featured creature's offer ends at a server time (additions/shopCountdown.json): its
// banner counts down to it, so two frames two seconds apart differ in the countdown (its
// holder at 176, 8 of the banner; the countdown's own 120 x 26 from there) and nowhere else.
TEST_F(Journeys, TheShopBannersCountdownCountsTheSecondsDown) {
    startServer({"additions/shopCountdown.json"});
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\nat 8.5 snapshot {out}/first.png\nat 10.5 snapshot {out}/second.png\nat 11 quit\n";
    j.logLines = {"page: GameViewController", "page: ShopViewController"};
    play(j, "countdown");
    PngPicture first, second;
    ASSERT_TRUE(readPng((fs::path(temp_ / "countdown") / "first.png").string(), first));
    ASSERT_TRUE(readPng((fs::path(temp_ / "countdown") / "second.png").string(), second));
    const glm::vec2 from{173.5f + 176, 48 + 8}, to{173.5f + 296, 48 + 34};
    EXPECT_GT(changedShare(first, second, from, to, true), 0.01) << "the countdown moved";
    EXPECT_EQ(changedShare(first, second, from, to, false), 0) << "nothing else did";
}

// The Crystal Shrine must be powered again every three days (additions/repowerShrine.json,
// with two-tap buying, so a tap on a card opens its details): the details of its card among
// the buildings price it with the span.
TEST_F(Journeys, TheDetailsOfABuildingPoweredAgainEveryThreeDaysPriceItWithTheSpan) {
    startServer({"additions/repowerShrine.json"});
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\n" + tap(8, "Buildings") + awaitView(9, "Crystal Shrine") +
               tap(10, "Crystal Shrine") + awaitView(11, "\"250 every 3 days\" in ShopItemInfoDialogView") +
               "at 12 snapshot {out}/details.png\nat 12.5 quit\n";
    j.logLines = {"page: ShopViewController", "dialog: ShopItemInfoDialogView shown"};
    j.pixels = {{"details.png", kDetailsPanel, kDialogPanel, false, "the building's details beside its picture"}};
    play(j, "repower");
}

}  // namespace journeys
