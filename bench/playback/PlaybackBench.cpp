// Ten thousand steps of the playback tool (each record parsed, offered to the handler
// chain, replayed and shown on the panel), beside a reference measured in the same run:
// parsing the same record texts alone; prints the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Api/Api.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
constexpr int kSteps = 10000;

// Reports, counters and quest records: the kinds a history holds most of.
Ref<Array> records() {
    Ref<Array> texts = Array::mutableArray();
    const char* kinds[] = {R"("qc",%d)", R"("cc","payload %d")", R"("qt",1,%d,9702,0)"};
    for (int i = 0; i < kSteps; ++i)
        texts->addObject(Value(format("[%d,%d,%s]", i + 1, 1700000000 + i, format(kinds[i % 3], i).c_str())));
    return texts;
}

struct Game {
    Ref<Array> texts = records();
    Game() {
        registerFoundationClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerApiClasses();
        Log::setSink([](std::string_view) {});
        ConfigManager::instance().setC_ENV_PROD(false);
        // Nothing answers here: the checkpoint request is refused at once and never arrives.
        ConfigManager::instance().setC_BASE_HOST("127.0.0.1:9");
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase::instance().setUserInfo(make<UserInfoBase>());
        PlayBackManager::instance().startPlaybackSimulation();
        PlayBackManager::instance().gameContext()->context()->setUserInfo(make<UserInfoBase>());
    }
    // Loads the page as a checkpoint answer would, at position 0.
    void load() {
        PlayBackManager& manager = PlayBackManager::instance();
        manager.receiveCheckpointWithEvents(Dictionary::mutableWith({{"success", Value(1)},
                                                                     {"playBackEvents", Value(texts)},
                                                                     {"total", Value(kSteps)},
                                                                     {"startIndex", Value(0)}}));
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_PlayTenThousandSteps(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        state.PauseTiming();
        g.load();
        state.ResumeTiming();
        int applied = 0;
        for (int i = 0; i < kSteps; ++i) applied += PlayBackManager::instance().playForward() ? 1 : 0;
        if (applied != kSteps) state.SkipWithError("a step was not applied");
    }
}
BENCHMARK(BM_PlayTenThousandSteps)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);

// Reference: the same record texts parsed, and their first elements read.
void BM_ReferenceParseRecords(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        long long sum = 0;
        for (const Value& text : *g.texts) {
            Ref<Array> record = JsonParser::JSONValue(text.stringValue().view()).as<Array>();
            if (record) sum += record->intAtIndex(0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReferenceParseRecords)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("10,000 playback steps / parsing the records alone = %.2fx (goal: within 1.5x)\n",
                    t.ratio("BM_PlayTenThousandSteps", "BM_ReferenceParseRecords"));
    });
}
