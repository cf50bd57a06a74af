// A warm sound-effect play on the main thread (the gap check, the effects setting, the
// pool's idle player and the start handed to the sound queue), beside a reference measured
// in the same run: one string-keyed map look-up and one enqueue on an idle serial queue. Between
// iterations, untimed, the player is left to start and is stopped and rewound, so every
// play finds it idle. OpenAL Soft mixes into its null driver unless ALSOFT_DRIVERS says otherwise.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_map>

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/OperationQueue.h"
#include "bench/common/BestTimes.h"
#include "tests/test_support/AudioTones.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {

Ref<ManualClock>& benchClock() {
    static Ref<ManualClock> clock = make<ManualClock>(1000);
    return clock;
}

void BM_WarmPlay(benchmark::State& state) {
    const std::string path = Files::join(Files::temporaryDirectory(), "lumora-bench-tone.caf").str();
    if (!writeTone(path, SF_FORMAT_CAF | SF_FORMAT_PCM_16, 0.5, 440, 0.3)) {
        state.SkipWithError("cannot write the tone");
        return;
    }
    SoundEffect::resetInstance();
    SoundEffect& effects = SoundEffect::instance();
    effects.reload("tone", String(path), false, 0, String());
    const std::vector<Ref<Q7SoundEffect>>& players = effects.playersOf("tone");
    if (players.size() != 1) {
        state.SkipWithError("no audio device");
        return;
    }
    for (auto _ : state) {
        benchClock()->advance(1);
        SoundEffect::play("tone");
        state.PauseTiming();
        while (!players[0]->isPlaying()) std::this_thread::yield();
        SoundEffect::stopAndRewind("tone");
        state.ResumeTiming();
    }
    if (players.size() != 1) state.SkipWithError("a play found no idle player");
    SoundEffect::resetInstance();
    std::remove(path.c_str());
}
BENCHMARK(BM_WarmPlay)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

void BM_ReferenceLookupAndEnqueue(benchmark::State& state) {
    std::unordered_map<std::string, double> lastPlayed{{"tone", 0}, {"tap", 0}, {"coin_ching", 0}};
    OperationQueue queue(1);
    const std::string name = "tone";
    for (auto _ : state) {
        auto found = lastPlayed.find(name);
        benchmark::DoNotOptimize(found);
        queue.addOperation([] {});
        // Plays come far apart: each finds the queue idle, as the warm play does.
        state.PauseTiming();
        queue.waitUntilAllOperationsAreFinished();
        state.ResumeTiming();
    }
    queue.waitUntilAllOperationsAreFinished();
}
BENCHMARK(BM_ReferenceLookupAndEnqueue)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    registerFoundationClasses();
    registerPALClasses();
    registerChangeEventClasses();
    registerShellClasses();
    Clock::setCurrent(benchClock());
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("warm play / (look-up + enqueue) = %.2fx (goal: within 3x)\n", t.ratio("BM_WarmPlay", "BM_ReferenceLookupAndEnqueue"));
    });
}
