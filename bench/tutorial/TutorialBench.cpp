// The board's halo question, asked of the tutorial 2,000 times as the board asks it (the
// service looked up on each call) against the same questions on a held tutorial, in a step
// with eight highlights none of which is the cell's, and the allocations the looked-up
// questions make.
//
// Goals: the looked-up questions at most 3x the held ones; no allocation.
//
// Also: ten bouncing game arrows refreshed as the game loop does thirty times a second
// against setting ten billboard offsets directly with the same bounce, and the
// allocations of the arrows' refreshes.
//
// Goals: the arrows at most 2x the direct offsets; no allocation.

#include <cmath>
#include <vector>

#include "bench/common/AllocationCount.h"
#include "bench/common/BestTimes.h"
#include "tests/test_support/GameDataSetUp.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/framework/Scene/BillboardFactory.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"
#include "vannic/lumora/Tutorial/TutorialParse.h"

namespace {

constexpr int kQueries = 2000;
constexpr int kArrows = 10;
constexpr int kFrames = 30;
constexpr float kBounceSpeed = 0.3f;

struct Game {
    Ref<CellBase> cell = CellBase::cellWithX(1200, 1200, 7, 0);

    Game() {
        setUpGameData();
        std::string highlights;
        for (int i = 0; i < 8; ++i)
            highlights += (i ? ", " : "") + std::string(R"({"coordinates": {"x": )") + std::to_string(i * 120) + R"(, "z": 0}})";
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 1, "tutorialState": 0},
            "appConstants": {"type": "AppConstants", "tutorialFinishState": 65536, "tutorialArrowDownBounceAnimationSpeed": 0.3},
            "tutorialData": [{"highlights": [)" + highlights + R"(], "advance": [{"action": "tapOnScreen"}]}, {}]})";
        GameContext::instance().update(JsonParser::parseWithString(String(text)).as<Dictionary>());
        TutorialParse::instance().resumeTutorialIfNeeded();
        if (!TutorialHelper::service()->isUserInTutorial()) std::abort();
        for (int i = 0; i < kArrows; ++i) {
            Ref<CreatureTutorialArrowModel> arrow = make<CreatureTutorialArrowModel>();
            arrow->initWithAnimation(TutorialArrowModel::kBounce, 0);
            arrow->setPosition(Vertex{static_cast<float>(i), 0, 2});
            Ref<CreatureTutorialArrowDriveStar> star = make<CreatureTutorialArrowDriveStar>();
            star->initWithModel(arrow.get());
            star->refresh();
            arrows.push_back(arrow);
            stars.push_back(star);
            pictures.push_back(BillboardFactory::newBillboardWithOwner(nullptr));
        }
    }

    std::vector<Ref<CreatureTutorialArrowModel>> arrows;
    std::vector<Ref<CreatureTutorialArrowDriveStar>> stars;
    std::vector<Ref<BillboardPrimitive>> pictures;
    float phase = 0;
};

Game& game() {
    static Game instance;
    return instance;
}

void throughService(benchmark::State& state) {
    const Ref<Object> cell(game().cell);
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i) benchmark::DoNotOptimize(TutorialHelper::service()->shouldBeHighlighted(cell));
}

void onHeldObject(benchmark::State& state) {
    const Ref<Object> cell(game().cell);
    Ref<TutorialHelper> held = TutorialHelper::service();
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i) benchmark::DoNotOptimize(held->shouldBeHighlighted(cell));
}

// One second of the game loop: thirty refreshes of each arrow.
void gameArrows(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            for (const Ref<CreatureTutorialArrowDriveStar>& star : g.stars) star->refresh();
}

void directOffsets(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            for (const Ref<BillboardPrimitive>& picture : g.pictures) {
                g.phase += kBounceSpeed;
                picture->setOffset(Vertex{0.14f, 1.7f + 0.1f * std::cos(g.phase), 0});
            }
}

void printSummary(const bench::BestTimes& times) {
    const Ref<Object> cell(game().cell);
    const long before = bench::allocations.load();
    for (int i = 0; i < kQueries; ++i) benchmark::DoNotOptimize(TutorialHelper::service()->shouldBeHighlighted(cell));
    std::printf("%d shouldBeHighlighted through service() / on a held tutorial: %.3f (goal <= 3)\n", kQueries,
                times.ratio("throughService", "onHeldObject"));
    std::printf("allocations in %d looked-up queries: %ld (goal 0)\n", kQueries, bench::allocations.load() - before);
    const long beforeArrows = bench::allocations.load();
    for (int frame = 0; frame < kFrames; ++frame)
        for (const Ref<CreatureTutorialArrowDriveStar>& star : game().stars) star->refresh();
    std::printf("%d game arrows for a second at %d Hz / setting their offsets directly: %.3f (goal <= 2)\n", kArrows, kFrames,
                times.ratio("gameArrows", "directOffsets"));
    std::printf("allocations in a second of %d arrows: %ld (goal 0)\n", kArrows, bench::allocations.load() - beforeArrows);
}

}  // namespace

int main(int argc, char** argv) {
    Clock::setCurrent(make<ManualClock>(100000));
    game();
    benchmark::RegisterBenchmark("throughService", throughService)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("onHeldObject", onHeldObject)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("gameArrows", gameArrows)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("directOffsets", directOffsets)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}
