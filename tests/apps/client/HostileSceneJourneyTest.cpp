// Scenes a hostile server could send, in a player's client. First, one that asks for what
// scenes have no business with: the scene es_refused_pages (additions/refusedPagesScene.json) answers each tap over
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

// Then scenes that would take the client's time or memory (additions/hostile*.json, written by
// apps/devserver/world/es_hostile/make_es_hostile.py), one test each: each runs over the board
// for three seconds of game time, every stop or refusal told once however many frames and
// scripts meet it, the client stays under 300 MB (in the plain build), and a tap on a ripe plot
// afterwards harvests it.
struct HostileScene {
    const char* addition;
    const char* package;
    const char* ready;  // the line once the scene is in place
    std::vector<std::string> toldOnce;
};
const HostileScene kHostileScenes[] = {
    {"additions/hostilePrefabs.json", "es_hostile_prefabs", "es-scene: es_hostile_prefabs loaded",
     {"ESLuaComponent: @es_hostile_maker.esl: the prefab big is not made: the scene holds 4000 entities, components and interpreters"}},
    {"additions/hostileMemory.json", "es_hostile_memory", "es-scene: es_hostile_memory loaded", {"ESLuaComponent: @es_hostile_hog.esl: not enough memory"}},
    {"additions/hostileLibrary.json", "es_hostile_library", "es-scene: es_hostile_library loaded",
     {"ESLuaComponent: @es_hostile_load.esl: script stopped", "ESLuaComponent: @es_hostile_sort.esl: script stopped",
      "ESLuaComponent: @es_hostile_gc.esl: script stopped", "ESLuaComponent: @es_hostile_concat.esl: script stopped",
      "ESLuaComponent: @es_hostile_pattern.esl: script stopped"}},
    {"additions/hostileValues.json", "es_hostile_values", "ESEngine: scene es_hostile_values holds more than",
     {"ESEngine: scene es_hostile_values holds more than 16777216 bytes or 200000 JSON values: it loads nothing"}},
};

void PrintTo(const HostileScene& scene, std::ostream* out) { *out << scene.package; }

class HostileScenes : public Journeys, public ::testing::WithParamInterface<HostileScene> {};

TEST_P(HostileScenes, EndWithinTheClientsMemoryAndTheBoardStillAnswersATap) {
    const HostileScene& scene = GetParam();
    startServer({scene.addition});
    Journey j;
    j.arguments = {"--es-scene", scene.package};
    j.script = std::string("at 5 await ") + scene.ready + "\n" + tap(8, "cell Garden Plot#3") +
               "at 9 await dialog: CreatureQuestCompleteDialogView shown\nat 10 quit\n";
    j.logLines = {"page: GameViewController", scene.ready, "dialog: CreatureQuestCompleteDialogView shown"};
    j.events = {{",hfc,480,600,3002", 1}};
    const std::string log = play(j, scene.package);
    for (const std::string& line : scene.toldOnce) EXPECT_EQ(occurrences(log, line), 1u) << line;
#ifndef SANITIZED_BUILD  // a sanitized client's resident size holds the sanitizer's shadow and quarantine
    EXPECT_LE(clientPeakKilobytes_, 300 * 1024) << "the client's resident peak";
#endif
}

INSTANTIATE_TEST_SUITE_P(Packages, HostileScenes, ::testing::ValuesIn(kHostileScenes),
                         [](const ::testing::TestParamInfo<HostileScene>& info) { return std::string(info.param.package); });

}  // namespace journeys
