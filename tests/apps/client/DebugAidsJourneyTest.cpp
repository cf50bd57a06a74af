// The developers' aids as a developer reaches them in a --debug client: the script menu
// that a drag out of the promotion menu's close button puts in the menu's table, the
// class-name label on a page switch, the red outline of a long press, and the language
// dialog from a two-finger swipe and from the settings page. A player's client (no
// --debug) shows none of them.

#include "tests/apps/client/Journey.h"

#include <string>

namespace journeys {

namespace {
// The promotion button opens the menu over the screen: the account entry's and the offer's
// rows before the script takes the table over (from 42 down, 70 a row), right of their texts:
// the account entry's colour and the offer row's card.
const glm::vec2 kAccountRow{400, 104}, kOfferRow{400, 160};
const Color kAccountBlue(217, 235, 255, 255);
// The menu's left edge, where the red outline lies, away from the class-name label at the
// window's left edge (a point of its dark background, over the grass of the main menu).
const glm::vec2 kMenuEdge{1, 300}, kLabel{8, 160};
const Color kGrass(86, 137, 62, 255);
// The language dialog (480 x 320 from (44, 0)): its panel.
const glm::vec2 kLanguagePanel{52, 8};
const Color kOutlineRed(255, 0, 0, 255);
// Two fingers from the screen's right part, 300 points to the left.
const std::string kSwipeLeft = "swipe 460 110 460 210 -300 0 0.3";
// Out of the promotion menu's close button, down and to the left.
const std::string kDragOutOfClose = "drag X in PromotionMenuView -104 180 0.5";
// The settings page's list scrolled to its end.
const std::string kScrollSettings = "drag scrollView in SettingsViewController 0 -230 0.5";
// Where that list, scrolled so, shows the debug panel's Graphics, Language and Playback in a
// --debug client: the page (480 x 320) from (44, 0), its list from (40, 48) scrolled by 188,
// the panel from 318 down the list, its buttons' middles at (55, 73), (55, 43) and (249, 43).
const glm::vec2 kGraphicsAt{139, 251}, kLanguageAt{139, 221}, kPlaybackAt{333, 221};

}  // namespace

TEST_F(Journeys, ADeveloperReachesTheScriptMenuTheClassLabelsAndTheLanguageDialog) {
    startServer({"additions/account.json"});
    Journey j;
    j.arguments = {"--debug"};
    // The script's functions fill the menu's table; its third row is "LogPlayer". The
    // language dialog's picker holds the sample bundle's one language, English.
    j.script = "at 5 await page: GameViewController\n" + tap(6, "Promotions") + "at 7 await account entry: Guest\n" +
               "at 8 snapshot {out}/menu.png\nat 8.5 " + kDragOutOfClose + "\nat 9.5 await debug functions: 3 in the table\n" +
               "at 10 snapshot {out}/functions.png\n" + tap(10.5, "LogPlayer") + "at 11 await script: debug functions: player\n" +
               "at 11.5 drag 300 250 300 250 1.0\nat 13 await xib debug label: PromotionMenuView shown\n" +
               "at 13.5 snapshot {out}/outlined.png\n" + tap(14, "X") + tap(15.5, "Menu") +
               "at 16 await page: MainMenuController\nat 16.5 await xib debug label: MainMenuController shown\n" +
               "at 17 snapshot {out}/label.png\n" + tap(17.5, "Settings") + "at 18 await page: SettingsViewController\n" +
               "at 19 " + kScrollSettings + "\n" + tap(20.5, "Language") +
               "at 21 await dialog: LanguageDebugDialogView shown\nat 21.5 snapshot {out}/fromsettings.png\n" + tap(22, "Close") +
               "at 22.5 await dialog: LanguageDebugDialogView closed\n" + "at 23 " + kSwipeLeft + "\n" +
               "at 24 await dialog: LanguageDebugDialogView shown\nat 24.5 " + kSwipeLeft + "\nat 25.5 snapshot {out}/language.png\n" +
               tap(25.8, "en English") + tap(26.3, "Change") + "at 26.8 await language: display language en\n" +
               "at 27 await dialog: LanguageDebugDialogView closed\nat 27.5 quit\n";
    j.logLines = {"page: GameViewController", "account entry: Guest", "debug functions: 3 in the table",
                  "script: debug functions: player", "xib debug: long press on PromotionMenuView, outlined",
                  "xib debug label: PromotionMenuView shown", "page: MainMenuController", "xib debug label: MainMenuController shown",
                  "page: SettingsViewController", "dialog: LanguageDebugDialogView shown", "dialog: LanguageDebugDialogView closed",
                  "dialog: LanguageDebugDialogView shown", "language: display language en", "dialog: LanguageDebugDialogView closed"};
    j.pixels = {{"menu.png", kAccountRow, kAccountBlue, false, "the menu's account entry"},
                {"menu.png", kOfferRow, kCardBody, false, "the menu's offer"},
                {"functions.png", kAccountRow, kAccountBlue, true, "the script's names instead of the account entry"},
                {"functions.png", kOfferRow, kCardBody, true, "the script's names instead of the offer"},
                {"outlined.png", kMenuEdge, kOutlineRed, false, "the promotion menu outlined in red"},
                {"menu.png", kMenuEdge, kOutlineRed, true, "no outline before the long press"},
                {"label.png", kLabel, kGrass, true, "the class-name label over the main menu's grass"},
                {"fromsettings.png", kLanguagePanel, kDialogPanel, false, "the language dialog from the settings page"},
                {"language.png", kLanguagePanel, kDialogPanel, false, "the language dialog from the swipe"}};
    const std::string log = play(j, "developer");
    // The Language button is where a player's client gets its tap.
    EXPECT_NE(log.find("tap Language from (" + std::to_string(static_cast<int>(kLanguageAt.x)) + ", " +
                       std::to_string(static_cast<int>(kLanguageAt.y)) + ")"),
              std::string::npos)
        << "the player's taps of the debug panel are no longer where it shows";
    // The second swipe, with the dialog open, opened no other one.
    EXPECT_EQ(occurrences(log, "dialog: LanguageDebugDialogView shown"), 2u) << log;
    // The game screen's own name never shows.
    EXPECT_EQ(occurrences(log, "xib debug label: GameViewController"), 0u) << log;
}

TEST_F(Journeys, APlayersClientShowsNoneOfTheDevelopersAids) {
    startServer({"additions/account.json"});
    Journey j;
    // Every way in: two fingers right over the board (the graphics hub), the drag out of the
    // promotion menu's close button, a long press, two fingers left (the language dialog), and
    // taps where the settings page's debug panel would show Graphics, Language and Playback
    // (points, as there is nothing there to name).
    j.script = "at 5 await page: GameViewController\nat 5.5 swipe 80 100 80 220 400 0 0.15\n" + tap(6, "Promotions") +
               "at 7 await account entry: Guest\n" +
               "at 8.5 " + kDragOutOfClose + "\nat 9.5 drag 300 250 300 250 1.0\nat 11 snapshot {out}/menu.png\n" +
               tap(11.5, "X") + tap(12.5, "Menu") + "at 13 await page: MainMenuController\n" + "at 14 snapshot {out}/page.png\nat 14.5 " +
               kSwipeLeft + "\n" + tap(15.5, "Settings") +
               "at 16 await page: SettingsViewController\nat 17 snapshot {out}/settings.png\nat 17.5 " + kScrollSettings + "\n" +
               at(19, "tap", kGraphicsAt) + at(19.5, "tap", kLanguageAt) + at(20, "tap", kPlaybackAt) + "at 21.5 quit\n";
    j.logLines = {"page: GameViewController", "account entry: Guest", "page: MainMenuController", "page: SettingsViewController"};
    j.pixels = {{"menu.png", kAccountRow, kAccountBlue, false, "the menu's own rows in a player's client"},
                {"menu.png", kMenuEdge, kOutlineRed, true, "no outline in a player's client"},
                {"page.png", kLabel, kGrass, false, "no class-name label in a player's client"},
                {"settings.png", kLanguagePanel, kDialogPanel, true, "no language dialog in a player's client"}};
    const std::string log = play(j, "player");
    for (const char* line : {"debug functions:", "xib debug", "LanguageDebugDialogView", "GraphicsDebug", "graphics debug on", "Playback: started"})
        EXPECT_EQ(log.find(line), std::string::npos) << line;
}

}  // namespace journeys
