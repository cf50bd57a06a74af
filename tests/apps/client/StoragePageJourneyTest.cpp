// Scripted players on the storage pages: the storage page, reached as the received gifts' use
// button opens it, and the stash with its silo tab: the real client (lumora_client --play)
// against the local game server with the sample world's stored records and Ada's gift of
// timber in the news.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

// The eight records lie three to a page over three pages; views are held for the page shown
// and the pages on either side, so the window grows and slides as the arrows turn the pages.
// The timber (a building material) only says what it is for; the garden arch is placed on the
// board and confirmed, the one unstoring the server hears of.
TEST_F(Journeys, AnAcceptedGiftsUseOpensTheStoragePageWhosePagesTurnAndWhoseArchIsPlacedOnce) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") +
               "at 8 await page: ProfileViewController\n" + tap(8.5, "News") + "at 9 await profile: news with 1 entries\n" +
               tap(9.5, "Accept") + "at 10 await profile: gift g1 accepted\n" + tap(10.5, "Use") +
               "at 11 await page: StorageViewController\n" +
               tap(12, "rightScrollArrow in StorageViewController") +
               tap(14, "rightScrollArrow in StorageViewController") +
               tap(16, "leftScrollArrow in StorageViewController") + tap(17, "leftScrollArrow in StorageViewController") +
               tap(18, "Timber") + "at 18.5 await dialog: MessageDialogView shown\n" +
               tap(19.5, "OK") + "at 20 await dialog: MessageDialogView closed\n" + tap(20.5, "Garden Arch") +
               "at 21 await page: GameViewController\n" + tap(22.5, "OK") + "at 24 quit\n";
    j.logLines = {"page: MainMenuController", "page: ProfileViewController", "profile: gift g1 accepted",
                  "page: StorageViewController", "storage: records 1 to 6 of 8 loaded", "storage: records 1 to 8 of 8 loaded",
                  "storage: records 3 to 8 of 8 loaded", "storage: records 1 to 8 of 8 loaded", "storage: records 1 to 6 of 8 loaded",
                  "dialog: MessageDialogView shown", "dialog: MessageDialogView closed", "page: GameViewController"};
    j.events = {{",ust,", 1}};
    play(j, "storage-page");
}

// A Violet Orb crafted at the workshop and collected with Store is counted in the stash, where
// the world's one orb becomes two (its count then reads as the stone paths' "x2" beside it),
// as the server hears it stored; the 30 timber, a material the silo holds, are listed on the
// silo's page, which the stash's silo tab (its third, a picture without a title) opens.
TEST_F(Journeys, ACraftedOrbStoredFromTheWorkshopIsCountedInTheStashAndTheTimberInTheSilo) {
    // The stash's cards lie 148.33 points apart in a row from (113.53, 44) and 130 between
    // rows, their texts on whole pixels, so 148.5 apart: the quantity of the first card of the
    // top row (Stone Path) and of the second card of the next (Violet Orb).
    const glm::vec2 kPathsCount{117.75f, 151}, kOrbsCount{117.75f + 148.5f, 281};
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + tap(5.5, "Storage") + "at 6.5 await page: StashViewController\n" +
               "at 7.5 snapshot {out}/before.png\n" + tap(8, "closeButton in StashViewController") + "at 9 await page: GameViewController\n" +
               tap(10, "cell Workshop") + "at 11 await page: CraftViewController\n" + tap(12, "Start") +
               "at 13 await page: GameViewController\n" + tap(140, "cell Workshop") + tap(141, "Collect") +
               "at 141.5 await dialog: CollectDragonDialogView shown\n" + tap(143, "Store") + "at 144 await page: StashViewController\n" +
               "at 145 snapshot {out}/after.png\n" + tap(146, "Silo") + "at 147 await page: SiloViewController\n" +
               awaitView(147.5, "Timber in SiloViewController") + awaitView(148, "x30 in SiloViewController") + "at 148.5 quit\n";
    j.logLines = {"page: StashViewController", "page: CraftViewController", "dialog: CollectDragonDialogView shown",
                  "dialog: CollectDragonDialogView closed", "page: StashViewController", "page: SiloViewController"};
    j.events = {{",startcraft,0,480,3001,102,", 1}, {",storecraftwithq,0,480,3001,1,", 1}};
    const fs::path out = temp_ / "orb-stored";
    play(j, "orb-stored");
    const SquaresApart before = squaresApart(out / "before.png", kPathsCount, kOrbsCount, 16);
    const SquaresApart after = squaresApart(out / "after.png", kPathsCount, kOrbsCount, 16);
    EXPECT_GT(before.differing, 0) << "x2 beside the one orb's x1";
    EXPECT_GT(after.firstColours, 1u) << "the paths' count is written there";
    EXPECT_EQ(after.differing, 0) << "two orbs now, as two paths";
}

}  // namespace journeys
