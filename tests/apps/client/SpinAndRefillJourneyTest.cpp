// What a player buys with gems shows at once where the player looks: a spin bought on the
// prize wheel lowers the wheel's gem button with the header, and the prize it wins names
// itself, not the one before; an energy refill bought on the campaign map fills the energy
// on the map's header, with nothing put into storage.

#include "tests/apps/client/JourneySteps.h"

namespace journeys {

// A point of the wheel's interface file (480 x 320), centred on the screen.
static glm::vec2 wheelAt(float x, float y) { return (glm::vec2{kWidth, kHeight} - glm::vec2{480, 320}) / 2.0f + glm::vec2{x, y}; }

// How many pixels of the prize's name (170 x 40 from (300, 40) of the wheel's file) differ from
// the dialog's background (0.16, 0.22, 0.36): the ink of the name shown there.
static int prizeNameInk(const fs::path& frame) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return -1;
    }
    const Color background(41, 56, 92, 255);
    int ink = 0;
    for (float y = 40; y < 80; y += 0.5f)
        for (float x = 300; x < 470; x += 0.5f)
            if (channelOff(pixelAt(picture, wheelAt(x, y) * static_cast<float>(kScale)), background) > 40) ++ink;
    return ink;
}

// The sample player holds 40 gems; the wheel's one free spin lands on the crystal lamp; out
// of spins, one is bought for 5 gems: the wheel's gem button and, once it is closed, the
// header show 35, and the lamp's name is gone until the bought spin's prize, three coin
// sacks, names itself.
TEST_F(Journeys, ASpinBoughtOnTheWheelShowsTheGemsLeftAndTheNextPrizesName) {
    startServer({"additions/wheel.json"});
    // Across the wheel above its middle, left to right.
    const glm::vec2 flickFrom = wheelAt(58, 96), flickTo = wheelAt(232, 96);
    const std::string flick = "drag " + std::to_string(std::lround(flickFrom.x)) + " " + std::to_string(std::lround(flickFrom.y)) + " " +
                              std::to_string(std::lround(flickTo.x)) + " " + std::to_string(std::lround(flickTo.y)) + " 0.1\n";
    Journey j;
    j.script = "at 5 await page: GameViewController\n" + awaitView(5.5, "40 in GameViewController") +
               tap(6, "actionButton in ActiveNoticeItemView") + "at 6.5 await dialog: SpinWheelDialogView shown\n" +
               awaitView(7.5, "40 in SpinWheelDialogView") + "at 8.5 " + flick + "at 9 await wheel: lands on wedge 0\n" +
               "at 9.5 await wheel: prize 1105 x1 shown\nat 10.5 snapshot {out}/lamp.png\n" + tap(11, "Collect") +
               "at 11.5 await wheel: out of spins, one for 5\n" + tap(13, "Buy") + "at 13.5 await wheel: a spin bought\n" +
               awaitView(14, "35 in SpinWheelDialogView") + "at 15 snapshot {out}/bought.png\nat 16 " + flick +
               "at 16.5 await wheel: lands on wedge 1\nat 17 await wheel: prize 1522 x3 shown\nat 18 snapshot {out}/sacks.png\n" +
               tap(18.5, "Collect") + tap(20.5, "X") + "at 21 await dialog: SpinWheelDialogView closed\n" +
               awaitView(21.5, "35 in GameViewController") + "at 22 quit\n";
    j.logLines = {"wheel: prize 1105 x1 shown", "wheel: prize named \"Crystal Lamp\"", "wheel: a spin bought", "wheel: gem button shows 35",
                  "wheel: prize 1522 x3 shown", "wheel: prize named \"3x Coin Sack\"", "dialog: SpinWheelDialogView closed"};
    j.events = {{",buySpin,1,500,5", 1}};
    play(j, "bought-spin");
    const fs::path out = temp_ / "bought-spin";
    EXPECT_GT(prizeNameInk(out / "lamp.png"), 0) << "the lamp's name with its prize";
    EXPECT_EQ(prizeNameInk(out / "bought.png"), 0) << "no prize on show after the purchase: no name";
    EXPECT_GT(prizeNameInk(out / "sacks.png"), 0) << "the sacks' name with their prize";
    // The wedge that stopped under the pointer shows its prize's picture by the rim (40 x 40,
    // 20 points in from the rim of the wheel (250 x 250 from (20, 45) of the file), upright
    // under the pointer): the lamp, then the sacks, each of many colours where its wedge is
    // plain, and unlike each other.
    for (const char* frame : {"lamp.png", "sacks.png"})
        EXPECT_GT(squaresApart(out / frame, wheelAt(133, 58), wheelAt(133, 58), 24).firstColours, 20u) << frame << ": no prize picture on the wedge";
    PngPicture lamp, sacks;
    ASSERT_TRUE(readPng((out / "lamp.png").string(), lamp) && readPng((out / "sacks.png").string(), sacks));
    int differing = 0;
    for (float y = 58; y < 82; ++y)
        for (float x = 133; x < 157; ++x)
            if (channelOff(pixelAt(lamp, wheelAt(x, y) * static_cast<float>(kScale)), pixelAt(sacks, wheelAt(x, y) * static_cast<float>(kScale))) > 40)
                ++differing;
    EXPECT_GT(differing, 24 * 24 / 10) << "the lamp's wedge and the sacks' show the same picture";
}

// The sample player has 20 of 25 energy points: the campaign map's energy button opens the
// refill, which sells the 5 missing points for a gem each; the map's header shows 25/25 and
// 35 gems, and the server raised the energy without storing any refill.
TEST_F(Journeys, AnEnergyRefillBoughtOnTheMapFillsTheEnergyOnItsHeader) {
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" +
               awaitView(10, "20/25 in RegionMapViewController") + "at 10.5 snapshot {out}/before.png\n" + tap(11, "energyButton") +
               "at 12 await dialog: InsufficientEnergyRefillDialogView shown\n" + tap(13, "refillButton") +
               "at 13.5 await dialog: InsufficientEnergyRefillDialogView closed\n" + awaitView(14, "35 in RegionMapViewController") +
               "at 15 snapshot {out}/after.png\nat 15.5 quit\n";
    j.logLines = {"page: RegionMapViewController", "dialog: InsufficientEnergyRefillDialogView shown",
                  "dialog: InsufficientEnergyRefillDialogView closed"};
    // The energy bar under the energy button, 80 points from (6, 45), green (0.3, 0.85, 0.35)
    // as far as the energy goes: a point past 20 of 25 is filled only when the energy is full.
    // A full bar's button is disabled, so its "25/25" takes no taps to wait for.
    const glm::vec2 pastFourFifths{80, 46};
    const Color barGreen(77, 217, 89, 255);
    j.pixels = {{"before.png", pastFourFifths, barGreen, true, "the bar at 20 of 25"},
                {"after.png", pastFourFifths, barGreen, false, "the bar full after the refill"}};
    play(j, "energy-refill");
    EXPECT_EQ(server_->purchaseCalls(), std::vector<std::string>{R"(buyItem {"itemId":1450,"count":5})"});
    const Ref<Dictionary> state = server_->purchasedState("");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->dictionaryForKey("userInfo")->longLongForKey("energy"), 25);
    const Ref<Dictionary> stored = state->dictionaryForKey("storedItems");
    EXPECT_FALSE(stored && stored->containsKey("1450")) << "a refill is energy, not an item to store";
}

// The map's header follows the energy as it comes back while the map stays open: 20 of 25,
// a point each 300 s of game time, is 24 after 1,200 s and full after 3,000 s, as the server
// counts it too.
TEST_F(Journeys, TheMapsEnergyComesBackOverGameTime) {
    Journey j;
    j.script = tap(8, "cell Battle Grounds") + "at 9 await page: RegionMapViewController\n" +
               awaitView(10, "20/25 in RegionMapViewController") + awaitView(1210, "24/25 in RegionMapViewController") +
               "at 3010 snapshot {out}/full.png\nat 3011 quit\n";
    j.logLines = {"page: RegionMapViewController"};
    // The energy bar's point past four fifths of 25 (see above) is filled only when it is full.
    j.pixels = {{"full.png", {80, 46}, Color(77, 217, 89, 255), false, "the bar full after 3,000 s"}};
    play(j, "energy-back");
    const Ref<Dictionary> state = server_->purchasedState("");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->dictionaryForKey("userInfo")->longLongForKey("energy"), 25);
}

}  // namespace journeys
