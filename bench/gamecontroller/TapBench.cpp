// 1,000 taps on a board of 2,000 cells, each from the touch records the raw input handler
// queues to the player action waiting in the action queue (through the board input
// handler, SelectionHelper and the genre's handler), beside references measured in the
// same run: the board's own look-ups of those points that a tap's rules ask for (the cell
// under the finger, the player's cell there, the cell at the tap point for the suggestion
// and for the queued item, the action's target), and the first of them alone. Every
// touch-down also runs the ray hit tests for walking avatars and creatures: 50 creatures
// live in the habitats, and the one carrying the advertisement (the only one that answers
// taps) has its drive star's primitives tested along the scene camera's line, in the render
// core on the recording GL table.
// Goal: the road costs at most three times its look-ups.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/gl/GLFunctions.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {
constexpr int kCells = 2000;
constexpr int kColumns = 50;
constexpr int kTaps = 1000;
constexpr int32_t kNow = 100000;
constexpr double kPointsPerGridUnit = 100;
constexpr int kCreatureEvery = 40;  // cells: one habitat in twenty holds a creature

// The scene seen from straight above: 100 points to a grid unit.
class GroundScene : public LumoraBoardServices {
public:
    Vertex worldPointFromScreenPoint(const Point& p) const override {
        return Vertex{static_cast<float>(p.x / kPointsPerGridUnit), 0, static_cast<float>(p.y / kPointsPerGridUnit)};
    }
};

Ref<Item> makeItem(int32_t id, int32_t category) {
    Ref<Item> item = make<Item>();
    item->setId(id);
    item->setCategory(category);
    item->setIncome(1000);
    item->setMaturity(60);
    item->setWidth(120);
    item->setHeight(120);
    return item;
}

struct World {
    std::vector<Point> taps;  // the middle of every other cell, habitats first

    World() {
        Clock::setCurrent(make<ManualClock>(kNow + 120));
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        SingletonSlot<BoardServices>::install(make<GroundScene>());
        AppInit::setUpDelegates();
        GameContext& context = GameContext::instance();
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setDefaultMaturityTime(60);
        context.setAppConstants(constants);
        Ref<Dictionary> items = Dictionary::mutableDictionary();
        for (const Ref<Item>& item : {makeItem(4001, 4), makeItem(501, 5), makeItem(2001, 1)})
            items->setObject(Value(item), Value(std::to_string(item->id())));
        context.setItems(items);
        Ref<Board> board = make<Board>();
        board->setWidth(kColumns * 120);
        board->setHeight(kCells / kColumns * 120);
        for (int i = 0; i < kCells; ++i) {
            const bool habitat = i % 2 == 0;
            Ref<CreatureCell> cell =
                cast<CreatureCell>(CellBase::cellWithX((i % kColumns) * 120, (i / kColumns) * 120, habitat ? 4001 : 501, kNow - 60, 0));
            cell->setCellId(i + 1);
            board->addCell(cell);
            board->mapCell(cell);
            if (!habitat) continue;
            cell->setStoredIncome(Dictionary::mutableWith({{"amount", 1000}, {"time", kNow}}));
            taps.push_back(Point{((i % kColumns) + 0.5) * kPointsPerGridUnit, ((i / kColumns) + 0.5) * kPointsPerGridUnit});
        }
        for (int i = 0; i < kCells; i += kCreatureEvery) {
            Ref<CreatureCitizen> creature = cast<CreatureCitizen>(board->createCitizen(2001));
            creature->setHomeCellId(i + 1);
            creature->setCurrentCellId(i + 1);
        }
        context.setBoard(board);

        // The scene's camera over the board, and the render core drawing into a recording table.
        RunLoop::setMainThread();
        GLFunctions::setCurrent(&recording);
        recording.setLogging(false);
        CoreRenderApi::init();
        DriveEngine::instance().setInstanceScene(&DriveScene::instance());
        VannicCameraBase* camera = DriveScene::instance().camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setTarget(Vertex{kColumns / 2.0f, 0, kCells / kColumns / 2.0f});
        camera->setZoom(450);
        camera->updateFrustum(0);
        camera->setupOpenGL();

        GameControllerBase& controller = GameControllerBase::instance();
        controller.setupItemMap();
        if (auto* genre = dynamic_cast<CreatureGameController*>(&controller)) genre->setAdShowingCitizenId(1);
        if (Ref<CitizenBase> carrier = board->findCitizen(1)) carrier->associatedView();
    }
    RecordingGLFunctions recording;
};

World& world() {
    static World shared;
    return shared;
}

void BM_TapsToQueuedActions(benchmark::State& state) {
    World& w = world();
    GameInputHandler& input = GameInputHandler::instance();
    ActionQueueBase& queue = ActionQueueBase::instance();
    for (auto _ : state) {
        state.PauseTiming();
        queue.reset();
        state.ResumeTiming();
        for (const Point& p : w.taps) {
            input.enqueueInput(InputWrapper::kTouchDown, p, Point{}, 0);
            input.enqueueInput(InputWrapper::kTouchUp, p, Point{}, 0);
            input.processInputQueue();
        }
    }
    state.counters["queued"] = static_cast<double>(queue.queue().size());
}
BENCHMARK(BM_TapsToQueuedActions)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

// Reference: the look-ups a tap's rules make of its point.
void BM_ReferenceBoardLookups(benchmark::State& state) {
    World& w = world();
    Ref<BoardBase> board = BoardBase::currentBoard();
    for (auto _ : state) {
        int found = 0;
        for (const Point& p : w.taps) {
            Ref<CellBase> cell = BoardManagerBase::selectAtScreenPoint(p);
            const Vertex point = cell->point();
            found += board->exactCellAtPoint(point, cell->itemId()) ? 1 : 0;
            found += board->cellAtPoint(point) ? 1 : 0;
            found += board->cellAtPoint(point) ? 1 : 0;
            found += board->targetCellAtPoint(point, cell->itemId()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ReferenceBoardLookups)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

// Reference: the cell under each finger alone.
void BM_ReferenceCellUnderTheFinger(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        int found = 0;
        for (const Point& p : w.taps) found += BoardManagerBase::selectAtScreenPoint(p) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ReferenceCellUnderTheFinger)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    static_assert(kCells / 2 == kTaps);
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("1,000 taps to queued actions, through the ray hit tests / their board look-ups = %.2fx (goal: at most 3x)\n",
                    t.ratio("BM_TapsToQueuedActions", "BM_ReferenceBoardLookups"));
        std::printf("1,000 taps to queued actions / the cell under each finger = %.2fx\n",
                    t.ratio("BM_TapsToQueuedActions", "BM_ReferenceCellUnderTheFinger"));
    });
}
