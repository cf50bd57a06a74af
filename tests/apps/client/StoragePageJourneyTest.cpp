// Scripted players on the storage page, reached as the received gifts' use button opens it:
// the real client (lumora_client --play) against the local game server with the sample
// world's stored records and Ada's gift of timber in the news.

#include "tests/apps/client/Journey.h"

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

}  // namespace journeys
