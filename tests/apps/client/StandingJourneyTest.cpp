// A scripted player's visit to a neighbour whose valley pays a visit bonus (an addition of the
// world: Eli gives 20 experience points and no coins): the greeting shows the experience
// alone, centred, and its button closes it over her valley; the header's karma bar shows the
// player's progress by the server's karma schedule.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// Dialogs lie from (272, 224): the tutorial's visit button, the greeting's okay button, and
// the middle of the greeting's experience icon, which the centring moves left of where the
// file puts it (its superview runs from 282 to 582).
const glm::vec2 kVisit{422, 368}, kGreetingOkay{432, 412}, kCentredExperienceIcon{419, 354};
// The greeting's experience icon (0.3, 0.6, 0.95).
const Color kExperienceIcon(77, 153, 242, 255);
// The header's karma bar, which fills from x 36 as far as the progress to the next level.
const Color kKarmaBar(243, 204, 76, 255);
}  // namespace

TEST_F(Journeys, AVisitBonusGreetsThePlayerWithTheExperienceGainedCentred) {
    startServer({"additions/visitBonus.json"});
    Journey j;
    j.script = "at 6.5 snapshot {out}/offer.png\n" + at(7, "tap", kVisit) + "at 10 snapshot {out}/bonus.png\n" +
               at(10.5, "tap", kGreetingOkay) + "at 12.5 snapshot {out}/valley.png\nat 13 quit\n";
    j.logLines = {"page: GameViewController", "dialog: TutorialVisitDialogView shown", "dialog: TutorialVisitDialogView closed",
                  "dialog: NeighborVisitBonusView shown", "dialog: NeighborVisitBonusView closed"};
    j.pixels = {{"offer.png", {600, 500}, kDialogPanel, false, "the visit offer"},
                {"bonus.png", kCentredExperienceIcon, kExperienceIcon, false, "the experience icon, centred"},
                {"bonus.png", {600, 500}, kDialogPanel, false, "the greeting's panel"},
                {"valley.png", kCentredExperienceIcon, kExperienceIcon, true, "the greeting closed"},
                // The world's 30 karma: level 2 of the schedule 0, 10, 50, 100, half-way to level 3.
                {"valley.png", {56, 51}, kKarmaBar, false, "the karma bar's first half"},
                {"valley.png", {104, 51}, kKarmaBar, true, "the karma bar's second half still empty"}};
    play(j, "visit-bonus");
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "getBoardForProfileId"), 1) << ::testing::PrintToString(methods);
}

}  // namespace journeys
