// The scenes a hostile server could send (tests/vannic/framework/Lua/HostileScenes.h), each
// loaded into the engine with its scripts and run for its frames: the longest frame of each,
// in wall-clock time, and the process's resident peak over all of them.
//
// Goals: every scene's longest frame at most 300 ms; the resident peak at most 300 MB.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/BestTimes.h"

#include "tests/test_support/ScriptedSceneFolder.h"
#include "tests/vannic/framework/Lua/HostileScenes.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LuaSandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string bundle;

void write(const std::string& name, const std::string& text) {
    if (FILE* f = std::fopen((bundle + "/" + name).c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

void setUp() {
    bundle = scriptedSceneFolder("bench_hostile_scenes");
    write("idle.esl", "function update() end\n");
}

// One run of the scene; the iteration's time is its longest frame.
void runScene(benchmark::State& state, const hostile::HostileScene& scene) {
    ESEngine& engine = ESEngine::instance();
    for (auto _ : state) {
        write("hostile.esl", scene.script);
        double longest = 0;
        // Loaded inside a frame, as the client loads a scene in the engine's update.
        const Clock::time_point loading = Clock::now();
        LuaSandbox::beginFrame();
        if (!scene.prefabs.empty()) engine.addFromJSON(String(scene.prefabs), true);
        engine.addFromJSON(String(scene.entities), false);
        LuaSandbox::endFrame();
        longest = std::chrono::duration<double>(Clock::now() - loading).count();
        for (int frame = 0; frame < scene.frames; ++frame) {
            const Clock::time_point began = Clock::now();
            engine.update();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - began).count());
        }
        state.SetIterationTime(longest);
        engine.destroyAllEntities();
        engine.destroyAllPrefabs();
        engine.update();
    }
}

}  // namespace

int main(int argc, char** argv) {
    setUp();
    static const std::vector<hostile::HostileScene> scenes = hostile::hostileScenes();
    for (const hostile::HostileScene& scene : scenes)
        benchmark::RegisterBenchmark(scene.name, [&scene](benchmark::State& state) { runScene(state, scene); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->Apply(bench::withMin);
    hostile::resetResidentPeak();
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        double longest = 0;
        for (const hostile::HostileScene& scene : scenes) {
            const double ms = t.bestReal(std::string(scene.name) + "/iterations:1/manual_time");
            longest = std::max(longest, ms);
            std::printf("%-62s longest frame %6.1f ms\n", scene.name, ms);
        }
        std::printf("the longest frame of any hostile scene: %.1f ms (goal <= 300 ms)\n", longest);
        std::printf("resident peak: %.0f MB (goal <= 300 MB)\n", static_cast<double>(hostile::residentPeak()) / (1 << 20));
    });
}
