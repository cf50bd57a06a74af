// The stage event's screens reached by a scripted player: the real client against the local
// game server with the festival's notice on the HUD.

#include "tests/apps/client/EventFaces.h"

#include <ctime>

namespace journeys {

// The offer, the book and the reward dialog (480 x 320 each) lie from (44, 0).
const glm::vec2 kEventDialog{44, 0};
const std::string kSkipAct = R"("2")";
// The gem beside the skip button's price: the bundle's 24-point picture 8 points in from the
// button's left, level with its middle.
const glm::vec2 kSkipActGem = kEventDialog + kSkipActFace.origin + glm::vec2(8 + 12, 20);

// The festival's button opens its offer; starting it tells the server once and opens the book
// on chapter 1, act 1, over which the new chapter's banner plays. Skipping the act (2 gems, the
// price beside the gem's picture) closes the book; the act's reward dialog follows, and
// collecting returns to the book on the next act, whose close leads back to the game.
TEST_F(Journeys, TheFestivalsButtonOpensItsOfferWhoseStartOpensTheBookAndASkipItsReward) {
    startServer({"additions/stageEventBook.json"});
    Journey j;
    j.script = tap(7, "Festival!") + "at 9 snapshot {out}/offer.png\n" + tap(9.5, "Start now") +
               "at 14 snapshot {out}/book.png\n" + tap(14.5, kSkipAct) + "at 20 snapshot {out}/reward.png\n" +
               tap(20.5, "Collect") + "at 23 snapshot {out}/next-act.png\n" + tap(23.5, "X") + "at 25.5 quit\n";
    j.logLines = {"page: GameViewController",
                  "dialog: StageEventStartDialogView shown",
                  "dialog: StageEventProgressDialogView shown",
                  "dialog: StageEventStartDialogView closed",
                  "dialog: StageEventCompleteDialogView shown",
                  "dialog: StageEventProgressDialogView shown",
                  "dialog: StageEventCompleteDialogView closed",
                  "dialog: StageEventProgressDialogView closed"};
    j.events = {{",sea,501,51", 1}, {",sescwf,501,0,0,11,101,51,2", 1}};
    j.pixels = {{"offer.png", kStartNowFace.onPhone(), kStartNowFace.colour(), false, "the offer's start button"},
                {"book.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the act page's skip button"},
                {"book.png", kSkipActGem, bundlePicturePixel("gem_small.png", {0, 0}), false, "the gem beside the skip's price"},
                {"reward.png", kCollectFace.onPhone(), kCollectFace.colour(), false, "the reward's collect button"},
                {"next-act.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the next act's skip button"}};
    play(j, "stage-event-book");
}

}  // namespace journeys

namespace journeys {

// Both acts of the first chapter skipped and collected: the book turns to the locked second
// chapter with its countdown and its price (5 gems), and the unlock button opens it at once,
// telling the server once; the book then shows the second chapter's first act.
TEST_F(Journeys, TheBooksLockedChapterOpensForItsPriceOnceTheFirstChapterIsDone) {
    startServer({"additions/stageEventBook.json"});
    Journey j;
    j.script = tap(7, "Festival!") + "at 8 await dialog: StageEventStartDialogView shown\n" + tap(9.5, "Start now") +
               "at 10 await dialog: StageEventProgressDialogView shown\n" + tap(14.5, kSkipAct) +
               "at 15 await dialog: StageEventCompleteDialogView shown\n" + tap(20.5, "Collect") +
               "at 21 await dialog: StageEventCompleteDialogView closed\n" + tap(23.5, kSkipAct) +
               "at 24 await dialog: StageEventCompleteDialogView shown\n" + tap(29.5, "Collect") +
               "at 30 await dialog: StageEventCompleteDialogView closed\nat 34 snapshot {out}/locked.png\n" + tap(34.5, R"("5")") +
               "at 38 snapshot {out}/unlocked.png\nat 38.5 quit\n";
    j.logLines = {"dialog: StageEventProgressDialogView shown", "dialog: StageEventCompleteDialogView closed",
                  "dialog: StageEventCompleteDialogView closed"};
    j.events = {{",sescwf,501,0,0,11,101,51,2,", 1}, {",sescwf,501,0,1,11,102,51,2,", 1}, {",seud,501,51,1,5,", 1}};
    j.pixels = {{"locked.png", kUnlockFace.onPhone(), kUnlockFace.colour(), false, "the locked chapter's unlock button"},
                {"unlocked.png", kUnlockFace.onPhone(), kUnlockFace.colour(), true, "the unlock button gone"},
                {"unlocked.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the second chapter's first act to skip"}};
    play(j, "chapter-unlock");
}

}  // namespace journeys

namespace journeys {

// The festival's three days over an hour ago (a run begun 3 days and an hour before the
// client's game time starts, written into a copy of the world): the HUD's button opens the
// book on the final offer, whose buy
// button takes the grand prize for its 10 gems, tells the server once and shows the prize.
TEST_F(Journeys, TheFestivalsFinalOfferSellsTheGrandPrizeOnceTheDaysAreOver) {
    const fs::path world = temp_ / "world";
    fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
    const long long created = gameDayStart() - 3 * 86400 - 3600;
    std::ofstream(world / "additions/finalOffer.json")
        << R"({"activeNotices": [{"type": "StageEventNotice", "iconImage": "notice_festival.png", "action": "showStageEvent:hud", "priority": 1}],)"
        << R"( "userStageEventActivated": {"type": "StageEventUser", "userId": 1001, "eventId": 501, "groupId": 51, "dayIndex": 1,)"
        << R"( "challengeIndex": 0, "completeState": 0, "createdTime": )" << created << "}}";
    startServer({"additions/finalOffer.json"}, world.string());
    Journey j;
    j.script = tap(7, "Last chance") + "at 8 await dialog: StageEventProgressDialogView shown\nat 10 snapshot {out}/offer.png\n" +
               tap(10.5, R"("10")") + "at 11 await dialog: StageEventCompleteDialogView shown\nat 14 snapshot {out}/prize.png\nat 14.5 quit\n";
    j.logLines = {"dialog: StageEventProgressDialogView shown", "dialog: StageEventProgressDialogView closed",
                  "dialog: StageEventCompleteDialogView shown"};
    j.events = {{",seuce,501,51,10,", 1}};
    j.pixels = {{"offer.png", kBuyPrizeFace.onPhone(), kBuyPrizeFace.colour(), false, "the final offer's buy button"},
                {"prize.png", kBuyPrizeFace.onPhone(), kBuyPrizeFace.colour(), true, "the prize in its place"}};
    play(j, "final-offer");
}

}  // namespace journeys

namespace journeys {

// The festival's stage on the board (additions/stageEventStage.json: the display building at
// (600, 840)): a tap opens the festival's offer as the HUD's button does, and its start button
// starts the run once at the server.
TEST_F(Journeys, ATapOnTheFestivalStageOpensTheOfferWhoseStartBeginsTheRun) {
    startServer({});
    Journey j;
    j.script = tap(7, "cell Festival Stage") + "at 8 await dialog: StageEventStartDialogView shown\nat 9 snapshot {out}/offer.png\n" +
               tap(9.5, "Start now") + "at 10 await dialog: StageEventProgressDialogView shown\nat 13 snapshot {out}/book.png\n" +
               tap(13.5, "X") + "at 15 quit\n";
    j.logLines = {"page: GameViewController", "dialog: StageEventStartDialogView shown", "dialog: StageEventProgressDialogView shown",
                  "dialog: StageEventStartDialogView closed", "dialog: StageEventProgressDialogView closed"};
    j.events = {{",sea,501,51", 1}};
    j.pixels = {{"offer.png", kStartNowFace.onPhone(), kStartNowFace.colour(), false, "the offer's start button"},
                {"book.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the act page's skip button"}};
    play(j, "stage-event-stage");
}

// On a 1024 x 768 tablet the book and the reward dialog are their phone files 1.8 times over,
// from (80, 96): the act page fills the book's right side and the prize page the reward
// dialog, their buttons' faces the phone's scaled, from one end to the other.
TEST_F(Journeys, OnATabletTheBooksActPageAndTheRewardsPrizePageFillTheirScaledDialogs) {
    startServer({});
    const auto onTablet = [](glm::vec2 phone) { return glm::vec2(80, 96) + (phone - kEventDialog) * 1.8f; };
    Journey j;
    j.screen = "1024x768@2:tablet";
    j.script = tap(7, "cell Festival Stage") + "at 8 await dialog: StageEventStartDialogView shown\n" + tap(9, "Start now") +
               "at 9.5 await dialog: StageEventProgressDialogView shown\nat 13 snapshot {out}/book.png\n" + tap(13.5, kSkipAct) +
               "at 14 await dialog: StageEventCompleteDialogView shown\nat 17.5 snapshot {out}/reward.png\nat 18 quit\n";
    j.logLines = {"page: GameViewController", "dialog: StageEventStartDialogView shown", "dialog: StageEventProgressDialogView shown",
                  "dialog: StageEventCompleteDialogView shown"};
    j.pixels = {{"book.png", onTablet(kSkipActFace.onPhone()), kSkipActFace.colour(), false, "the act page's skip button at its left end"},
                {"book.png", onTablet(kSkipActFace.onPhone(true)), kSkipActFace.colour(true), false, "the act page's skip button at its right end"},
                {"reward.png", onTablet(kCollectFace.onPhone()), kCollectFace.colour(), false, "the prize page's collect button at its left end"},
                {"reward.png", onTablet(kCollectFace.onPhone(true)), kCollectFace.colour(true), false,
                 "the prize page's collect button at its right end"}};
    play(j, "stage-event-tablet");
}

}  // namespace journeys

namespace journeys {

// A run of an earlier festival (event 400, on its second chapter's second act, begun an hour
// before the client's game day) left in the player's record, written into a copy of the world:
// it is no run of the Lantern Festival, so the HUD's button invites to the new one rather than
// counting the old run down, and its start tells the server once and opens the book on act 1.
// The crop's harvest then completes that act, and only it, at the server.
TEST_F(Journeys, ARunOfAnEarlierFestivalLeavesTheNewOneToStartAndItsFirstActToAHarvest) {
    const fs::path world = temp_ / "world";
    fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", world, fs::copy_options::recursive);
    std::ofstream(world / "additions/earlierFestival.json")
        << R"({"activeNotices": [{"type": "StageEventNotice", "iconImage": "notice_festival.png", "action": "showStageEvent:hud", "priority": 1}],)"
        << R"( "userStageEventActivated": {"type": "StageEventUser", "userId": 1001, "eventId": 400, "groupId": 40, "dayIndex": 1,)"
        << R"( "challengeIndex": 1, "completeState": 0, "createdTime": )" << gameDayStart() - 3600 << "}}";
    startServer({"additions/earlierFestival.json"}, world.string());
    Journey j;
    j.script = tap(7, "Festival!") + "at 8 await dialog: StageEventStartDialogView shown\n" + tap(9.5, "Start now") +
               "at 10 await dialog: StageEventProgressDialogView shown\nat 13 snapshot {out}/book.png\n" + tap(13.5, "X") +
               "at 14 await dialog: StageEventProgressDialogView closed\n" + tap(15, "cell Garden Plot#3") +
               "at 16 await dialog: StageEventCompleteDialogView shown\nat 18 snapshot {out}/reward.png\nat 18.5 quit\n";
    j.logLines = {"page: GameViewController", "dialog: StageEventStartDialogView shown", "dialog: StageEventProgressDialogView shown",
                  "dialog: StageEventStartDialogView closed", "dialog: StageEventProgressDialogView closed",
                  "dialog: StageEventCompleteDialogView shown"};
    j.events = {{",sea,501,51", 1}, {",hfc,480,600,", 1}, {",secc,501,0,0,11,101,51", 1}, {",secc,", 1}};
    j.pixels = {{"book.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the first act's skip button"},
                {"reward.png", kCollectFace.onPhone(), kCollectFace.colour(), false, "the act's reward"}};
    play(j, "earlier-festival");
}

}  // namespace journeys
