// A scene from the server that asks for what scenes have no business with, in a player's
// client: the scene es_refused_pages (additions/refusedPagesScene.json) answers each tap over
// the board with a jump to the combat page, which only a fight sets up, and with a script
// that asks the object bridge for a developer's dialog class and shows its dialog. Both are
// refused, each told once however often the player taps, and the board plays on: a ripe
// plot tapped through the scene (a second tap on it) is harvested and its quest completes.
#include "tests/apps/client/Journey.h"

#include "tests/apps/client/BoardCamera.h"

namespace journeys {
namespace {
// Empty meadow, where a tap only moves the ground's plowing suggestion.
const glm::vec2 kMeadow = BoardCamera(kSampleHome, kWidth, kHeight).pixel({1.3f, 0, 7.6f});
const char* const kPageRefused = "ESJumpToPageComponent: the page CombatViewController is no page a scene may open, staying on this page";
const char* const kClassRefused =
    "ESLuaComponent: @es_refused_pages.esl: loc.toclass(\"DebugFontStyleDialogView\") refused: no class made for scenes has that name";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}
}  // namespace

TEST_F(Journeys, AScenesCombatPageJumpAndDebugDialogAreRefusedAndTheBoardPlaysOn) {
    startServer({"additions/refusedPagesScene.json"});
    Journey j;
    j.arguments = {"--es-scene", "es_refused_pages"};
    j.script = "at 5 await es-scene: es_refused_pages loaded\n" + at(6, "tap", kMeadow) + tap(7, "cell Garden Plot#3") +
               "at 8 await dialog: CreatureQuestCompleteDialogView shown\nat 9 quit\n";
    j.logLines = {"page: GameViewController", "es-scene: es_refused_pages loaded, 1 entities", kPageRefused, kClassRefused,
                  "dialog: CreatureQuestCompleteDialogView shown"};
    j.events = {{",hfc,480,600,3002", 1}};
    const std::string log = play(j, "refused-pages");
    EXPECT_EQ(log.find("page: CombatViewController"), std::string::npos) << "the jump was taken";
    EXPECT_EQ(log.find("DebugFontStyleDialogView shown"), std::string::npos) << "the developer's dialog opened";
    EXPECT_EQ(occurrences(log, kPageRefused), 1u) << "two taps, one line";
    EXPECT_EQ(occurrences(log, kClassRefused), 1u) << "two taps, one line";
}

}  // namespace journeys
