// What a player reads on the combat page through a tournament fight (the sample world's arena
// at (840, 600): Pip, a Meadow Sprite, against the rival, a Meadow creature too): the
// "Fight!" of the opening and each attack's battle text fade in over the fight and are gone
// a second later, so they never lie on each other; both fighters' element icons are the
// content server's; and each health bar's fill picture follows its share of health, green,
// then yellow, then red.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/JourneySteps.h"

#include <algorithm>

namespace journeys {
namespace {

// The page's texts (its 568 x 320 file) are centred across it: "Fight!" in black about
// y 145, a battle text white inside a dark rim ("weak": (245, 249, 244) down to
// (216, 210, 210), rimmed (33, 33, 33)) about y 98. The boxes hold their middle lines.
struct Box {
    glm::vec2 from, to;
};
const Box kStartText{{224, 130}, {344, 160}}, kBattleText{{204, 86}, {364, 110}};

// The element icons, 18 points square, 5 from their containers' outer ends (the player's
// from (110, 28), the enemy's ending at 458): the served Meadow icon's cream plate
// (0.96, 0.84, 0.5) shows at its top left inside the rim.
const glm::vec2 kPlayerIcon{118, 32}, kEnemyIcon{438, 32};
const Color kMeadowIcon(245, 214, 128, 255);

// The health bars' tracks (160 x 12): the player's from (58, 50), shrinking towards its left
// end, the enemy's from (350, 50), towards its right end; a point of each fill's middle row
// that stays filled.
const glm::vec2 kPlayerFill{62, 56}, kEnemyFill{506, 56};

struct Count {
    int light = 0, dark = 0;
};

// The text's pixels in a box: the battle texts' pale face and any text's dark strokes.
Count textPixels(const fs::path& frame, Box box) {
    PngPicture picture;
    Count count;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return count;
    }
    for (float y = box.from.y; y < box.to.y; y += 0.5f)
        for (float x = box.from.x; x < box.to.x; x += 0.5f) {
            const Color seen = pixelAt(picture, glm::vec2{x, y} * static_cast<float>(kScale));
            const int low = std::min({seen.r, seen.g, seen.b}), high = std::max({seen.r, seen.g, seen.b});
            if (low >= 190 && high - low <= 45) ++count.light;
            if (high <= 70) ++count.dark;
        }
    return count;
}

enum class Fill { green, yellow, red };

// The fill pictures by their hue, as their drawing's colours give it.
bool looksLike(Color c, Fill fill) {
    switch (fill) {
        case Fill::green: return c.g > c.r + 40 && c.g > c.b + 40;
        case Fill::yellow: return c.r > c.b + 100 && c.g > c.b + 60;
        case Fill::red: return c.r > c.g + 80 && c.r > c.b + 80;
    }
    return false;
}

}  // namespace

TEST_F(Journeys, BattleTextsFadeAwayAndTheBarsFollowTheFightersHealth) {
    startServer({});
    Journey j;
    // The opening's text shows at once and the first attack's at its tap; each is looked at
    // soon after and once more a second later. The fill pictures are looked at once each
    // exchange's bars have moved: the fights' fixed rolls leave the rival below 0.65 of its
    // health after the second attack and below 0.32 after the third; it falls at the fourth.
    j.script = tap(8, "cell Tournament Arena") + "at 9 await page: CreatureBattlePlanViewController\n" + tap(10.5, "backgroundImageView#2") +
               tap(11.5, "Fight") + "at 12 await page: CombatViewController\nat 12 snapshot {out}/opening.png\n" +
               "at 13.5 snapshot {out}/opened.png\n" + awaitView(15, "Meadow") + tap(15, "Meadow") +
               "at 15.3 snapshot {out}/attack.png\nat 16.3 snapshot {out}/attacked.png\n" + awaitView(18, "Meadow") + tap(18, "Meadow") +
               "at 20.5 snapshot {out}/second.png\n" + awaitView(21, "Meadow") + tap(21, "Meadow") + "at 23.5 snapshot {out}/third.png\n" +
               awaitView(24, "Meadow") + tap(24, "Meadow") + "at 26 await dialog: CreatureCombatResultWinDialogView shown\nat 27 quit\n";
    j.logLines = {"page: CombatViewController", "dialog: CreatureCombatResultWinDialogView shown"};
    j.events = {{",attackcitizen,840,600,3059,", 4}};
    j.pixels = {{"opened.png", kPlayerIcon, kMeadowIcon, false, "the player's served element icon"},
                {"opened.png", kEnemyIcon, kMeadowIcon, false, "the rival's served element icon"}};
    play(j, "texts");
    const fs::path out = temp_ / "texts";

    const struct {
        const char* frame;
        Box box;
        bool shown;
        const char* why;
    } texts[] = {{"opening.png", kStartText, true, "\"Fight!\" as the page opens"},
                 {"opened.png", kStartText, false, "\"Fight!\" gone a second and a half later"},
                 {"attack.png", kBattleText, true, "the attack's battle text"},
                 {"attack.png", kStartText, false, "no \"Fight!\" under the battle text"},
                 {"attacked.png", kBattleText, false, "the battle text gone a second later"},
                 {"third.png", kBattleText, false, "no battle text left from the exchanges before"}};
    for (const auto& text : texts) {
        const Count count = textPixels(out / text.frame, text.box);
        if (text.shown) EXPECT_GE(count.dark, 200) << text.why << ": its dark strokes in " << text.frame;
        else EXPECT_EQ(count.dark + count.light, 0) << text.why << ": text pixels in " << text.frame;
    }
    EXPECT_GE(textPixels(out / "attack.png", kBattleText).light, 200) << "the battle text's pale face";

    const struct {
        const char* frame;
        glm::vec2 at;
        Fill fill;
        const char* why;
    } bars[] = {{"opened.png", kPlayerFill, Fill::green, "the player's bar at full health"},
                {"opened.png", kEnemyFill, Fill::green, "the rival's bar at full health"},
                {"second.png", kEnemyFill, Fill::yellow, "the rival's bar below 0.65 of its health"},
                {"third.png", kEnemyFill, Fill::red, "the rival's bar below 0.32"},
                {"third.png", kPlayerFill, Fill::green, "the player's bar, most of its health left"}};
    for (const auto& bar : bars) {
        PngPicture picture;
        if (!readPng((out / bar.frame).string(), picture)) {
            ADD_FAILURE() << "no frame " << bar.frame;
            continue;
        }
        const Color seen = pixelAt(picture, bar.at * static_cast<float>(kScale));
        EXPECT_TRUE(looksLike(seen, bar.fill)) << bar.why << ": " << describe(seen) << " in " << bar.frame;
    }
}

}  // namespace journeys
