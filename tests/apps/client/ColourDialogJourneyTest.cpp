// A scripted player picks the market's Garden Lantern, which comes in colours, on each screen
// size: the colour dialog's panel (360 x 220, cream) stands in the middle of the screen, its
// Close on its wooden face where the panel puts it, not in the top-left corner of the box the
// market gives the dialog.

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/ClientChecks.h"
#include "tests/apps/client/Gallery.h"
#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

namespace {

struct ColourDialogScreen {
    const char* name;
    const char* screen;  // LUMORA_SCREEN; empty for the default phone
    int width, height;
    float scale;  // the dialog's points a file point: the tablet scales dialogs up by 1.8
};

// Points of the panel from its middle, in its file's points: the gap between the price and
// Buy (from (150, 200) of the panel), and the left of Close's face (from (265, 194)); and the
// top-left corner of the dialog's 480 x 320 box, outside the panel, where the market shows.
const glm::vec2 kPriceGap{150 - 180, 200 - 110}, kCloseFace{265 - 180, 194 - 110}, kBoxCorner{5 - 240, 5 - 160};

class ColourDialog : public Journeys, public ::testing::WithParamInterface<ColourDialogScreen> {};

}  // namespace

TEST_P(ColourDialog, StandsWholeInTheMiddleOfTheScreen) {
    const ColourDialogScreen& s = GetParam();
    Journey j;
    j.screen = s.screen;
    Tour t;
    t.await(kBoard);
    // Empty ground tapped twice opens the market.
    const glm::vec2 ground = BoardCamera(kSampleHome, s.width, s.height).pixel({2.5f, 0, 2.5f});
    t.tapAt(ground).tapAt(ground).tap("Ornaments").tap("Garden Lantern");
    t.await("view Close in CustomizeDialogView", 1.5).snapshot("colours");
    t.tap("Close in CustomizeDialogView", 1);
    j.script = t.script();
    const glm::vec2 middle{s.width / 2.0f, s.height / 2.0f};
    j.pixels = {{"colours.png", middle + kPriceGap * s.scale, kDialogPanel, false, "the panel beside its price"},
                {"colours.png", middle + kCloseFace * s.scale, kDialogPanel, true, "Close's face, in the panel's lower right"},
                {"colours.png", middle + kBoxCorner * s.scale, kDialogPanel, true, "the market round the panel"}};
    play(j, std::string("colours-") + s.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ColourDialog,
                         ::testing::Values(ColourDialogScreen{"phone", "", kWidth, kHeight, 1},
                                           ColourDialogScreen{"small", "480x320@2", 480, 320, 1},
                                           ColourDialogScreen{"wide", "667x375@2", 667, 375, 1},
                                           ColourDialogScreen{"tablet", "1024x768@2:tablet", 1024, 768, 1.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace journeys
