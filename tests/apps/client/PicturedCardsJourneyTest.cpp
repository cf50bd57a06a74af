// Scripted players looking at the cards: the real client (lumora_client --play) against the
// local game server with the sample world, at the default screen. A card of the shop, the
// market, the stash and the album shows its item's picture from the content server, the
// shop's header its coin and gem icons beside the counts and a card's price its currency's.
// Each checked point shows the colour of the picture's own middle, read from the served or
// bundled file, where the card or header would otherwise show its plain colour.

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {
namespace cards {

const fs::path kContent = LUMORA_SOURCE_DIR "/apps/devserver/world/content", kBundle = LUMORA_BINARY_DIR "/apps/client/resources";

// The middle pixel of a picture file, which the view showing it whole has at its middle.
Color middleOf(const fs::path& file) {
    PngPicture picture;
    EXPECT_TRUE(readPng(file.string(), picture)) << file;
    const Color middle = pixelAt(picture, {picture.width / 2.0f, picture.height / 2.0f});
    EXPECT_EQ(middle.a, 255) << file << ": a see-through middle shows the card, not the picture";
    return middle;
}

// A view of the frame at `middle` (points) that shows the picture: its colour there, and not
// the plain colour the view lies on.
void expectShown(Journey& j, const std::string& frame, glm::vec2 middle, const fs::path& picture, Color plain, const std::string& why) {
    j.pixels.push_back({frame, middle, middleOf(picture), false, why});
    j.pixels.push_back({frame, middle, plain, true, why + ", not its plain colour"});
}

// The shop's creatures lead with the featured creature's banner (357 x 200, centred in the
// table's 432 points from (136, 48), so from (173.5, 48)): its picture (12, 44, 100 x 100) and
// its price's coin (241, 152, 20 x 20) on its buy button (0.3, 0.6, 0.3). The header's coin and
// gem buttons (from (296, 6) and (412, 6), 36 high) show their 24-point icons 8 in from their
// left edge.
const glm::vec2 kBannerPicture{173.5f + 62, 48 + 94}, kBannerCoin{173.5f + 251, 48 + 162};
const Color kBannerBuyButton(77, 153, 77, 255);
const glm::vec2 kHeaderCoin{296 + 8 + 12, 24}, kHeaderGem{412 + 8 + 12, 24};
const Color kShopHeader(64, 89, 77, 255);
// The stash's table (its file's 400 points and most of the screen's 88 more: 473.33 wide)
// from (85.2, 44): three cards of 120 x 130 a row, 28.33 apart; the violet orb's, the second
// row's middle card, from (261.87, 174), its picture (30, 24, 60 x 60).
const glm::vec2 kStashOrbPicture{261.87f + 60, 174 + 54};
// The market's buildings page (its file's tiles from (20, 72), centred on the screen from
// (64, 72)): three tiles of 140 x 130 a page, the forge's the third, from (360.67, 72), its
// picture (40, 20, 60 x 60); the workshops before it have reached their limit.
const glm::vec2 kForgePicture{360.67f + 70, 72 + 50};
// The album's first tile (from (20, 54), 120 x 120 from 5 down), the owned sprite's: its
// picture (20, 12, 80 x 80) on the tile's plain colour (0.85, 0.8, 0.65).
const glm::vec2 kAlbumSpritePicture{20 + 60, 54 + 52};
const Color kAlbumTile(217, 204, 166, 255);

}  // namespace cards

using namespace cards;

// The shop opens on its creatures, the featured one's banner first, then the stash, then two
// taps on empty ground open the market's categories, whose buildings button lists the buildings.
TEST_F(Journeys, TheShopStashAndMarketCardsShowTheirItemsPicturesAndTheShopHeaderItsCurrencyIcons) {
    // Empty ground in the first view: grid (2, 2), where nothing is built.
    const glm::vec2 ground = BoardCamera(kSampleHome, kWidth, kHeight).pixel({2.5f, 0, 2.5f});
    Journey j;
    j.script = tap(6, "Market#2") + "at 7 await page: ShopViewController\nat 8.5 snapshot {out}/shop.png\n" +
               tap(9, "closeButton in ShopViewController") + "at 10 await page: GameViewController\n" + tap(11, "Storage") +
               "at 12 await page: StashViewController\nat 13 snapshot {out}/stash.png\n" + tap(13.5, "closeButton in StashViewController") +
               "at 14.5 await page: GameViewController\n" + at(15.5, "tap", ground) + at(17, "tap", ground) +
               "at 18.5 await page: CategoryViewController\n" + tap(19.5, "Buildings") +
               "at 20.5 await page: MarketViewController\nat 21.5 snapshot {out}/market.png\nat 22 quit\n";
    j.logLines = {"page: ShopViewController", "page: GameViewController", "page: StashViewController", "page: GameViewController",
                  "page: CategoryViewController", "page: MarketViewController"};
    expectShown(j, "shop.png", kBannerPicture, kContent / "dusk_sprite.png", kCardBody, "the shop banner's dusk sprite");
    expectShown(j, "shop.png", kBannerCoin, kBundle / "coins_xsmall@2x.png", kBannerBuyButton, "the coin beside the banner's price");
    expectShown(j, "shop.png", kHeaderCoin, kBundle / "coins_small@2x.png", kShopHeader, "the header's coin icon");
    expectShown(j, "shop.png", kHeaderGem, kBundle / "gem_small@2x.png", kShopHeader, "the header's gem icon");
    expectShown(j, "stash.png", kStashOrbPicture, kContent / "violet_orb.png", kCardBody, "the stash card's violet orb");
    expectShown(j, "market.png", kForgePicture, kContent / "forge.png", kCardBody, "the market tile's forge");
    play(j, "cards");
}

// The main menu's catalogue button opens the album, whose owned sprite shows its album picture.
TEST_F(Journeys, TheAlbumsTileShowsItsCreaturesAlbumPicture) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Catalogue") +
               "at 8.5 await page: CatalogueViewController\nat 9.5 snapshot {out}/album.png\nat 10 quit\n";
    j.logLines = {"page: MainMenuController", "page: CatalogueViewController"};
    expectShown(j, "album.png", kAlbumSpritePicture, kContent / "meadow_sprite-0.png", kAlbumTile, "the album tile's sprite");
    play(j, "album");
}

}  // namespace journeys
