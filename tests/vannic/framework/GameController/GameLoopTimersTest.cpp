// Game-loop timers kept by the controller and fired from its frames, on a manual clock:
// catching up after a stall, keys by operation name or unique identity, removal by
// invalidation, firing and resetting by name, work queued for the next frame, the
// tutorial's tick, and the craft-queue and redraw passes over the board's cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Items/ItemBase.h"

namespace {

class Counter : public Object {
    DECLARE_CLASS(Counter, Object)
public:
    std::vector<std::string> calls;
    std::function<void()> onTick;
    void tick() {
        calls.push_back("tick");
        if (onTick) onTick();
    }
    void tock() { calls.push_back("tock"); }
    size_t ticks() const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), "tick")); }
};

// An item whose cells are queueable craft shops, or redraw as time passes.
class LoopTestItem : public ItemBase {
    DECLARE_CLASS(LoopTestItem, ItemBase)
public:
    bool queueable = false;
    bool redraws = false;
    bool isCraftShop() const override { return queueable; }
    bool isQueueableCraftShop() const override { return queueable; }
    bool updatesFrame() const override { return redraws; }
};

// A cell that counts its redraws.
class LoopTestCell : public CellBase {
    DECLARE_CLASS(LoopTestCell, CellBase)
public:
    int redraws = 0;
    void refreshView() override { ++redraws; }
};
}  // namespace

BEGIN_METHODS(Counter)
METHOD("tick", &Counter::tick)
METHOD("tock", &Counter::tock)
END_METHODS
DEFINE_CLASS(LoopTestItem)
DEFINE_CLASS(LoopTestCell)

namespace {

class GameLoopTimersTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        makeController();
        for (const GameLoopTimerTable::Entry& entry : controller().timedSelectors().entries())
            controller().removeGameLoopTimedSelector(entry.timer);
        frame(1000);  // drops the standard timers
    }
    Ref<GameLoopTimerSelector> timer(const char* selector, double delay, double interval, Counter* target = nullptr) {
        return GameLoopTimerSelector::timerSelectorWithTarget(target ? target : counter.get(), selector, delay, nullptr, interval);
    }
    void frame(double time) {
        clock_->set(time);
        controller().drawView(nullptr, 1.0 / 60);
    }
    // Frames 1/60 s apart from the time; answers how many of them ticked.
    std::vector<bool> frames(double start, int count) {
        std::vector<bool> fired;
        for (int i = 0; i < count; ++i) {
            const size_t before = counter->ticks();
            frame(start + i / 60.0);
            fired.push_back(counter->ticks() > before);
        }
        return fired;
    }

    Ref<Counter> counter = make<Counter>();
};

TEST_F(GameLoopTimersTest, ALateRepeatingTimerCatchesUpOneFiringPerFrameUnlessFarBehind) {
    struct Case {
        double late;                  // seconds past its fire time at the first frame
        std::vector<bool> firstFrames;
        double nextFireAfterFirstFrame;  // the fire time once caught up, from the first frame
    };
    const Case cases[] = {
        {2, {true, true, true, false, false}, 1},    // fire times t-2, t-1, t; then t+1
        {4, {true, true, true, true, true, false}, 1},  // exactly four intervals: five frames
        {10, {true, false, false}, 2},               // once, then two seconds later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.late);
        counter->calls.clear();
        clock_->set(1000);
        Ref<GameLoopTimerSelector> t = timer("tick", 0, 1);
        controller().addGameLoopWithTimedSelector(t);
        const double start = 1000 + c.late;
        EXPECT_EQ(frames(start, static_cast<int>(c.firstFrames.size())), c.firstFrames);
        EXPECT_DOUBLE_EQ(t->fireTime(), start + c.nextFireAfterFirstFrame);
        const size_t ticks = counter->ticks();
        frame(t->fireTime() - 0.001);
        EXPECT_EQ(counter->ticks(), ticks);
        frame(t->fireTime());
        EXPECT_EQ(counter->ticks(), ticks + 1);
        controller().removeGameLoopTimedSelector(t);
    }
}

TEST_F(GameLoopTimersTest, OneTimerPerOperationUnlessUnique) {
    Ref<Counter> second = make<Counter>();
    Ref<GameLoopTimerSelector> first = timer("tick", 0, 1);
    controller().addGameLoopWithTimedSelector(first);
    controller().addGameLoopWithTimedSelector(timer("tick", 0, 1, second.get()));
    EXPECT_FALSE(first->isValid());  // replaced: never fires again
    frame(1001);
    EXPECT_EQ(counter->ticks(), 0u);
    EXPECT_EQ(second->ticks(), 1u);

    Ref<GameLoopTimerSelector> a = timer("tock", 0, 1);
    Ref<GameLoopTimerSelector> b = timer("tock", 0, 1);
    controller().addGameLoopWithTimedSelector(a, true);
    controller().addGameLoopWithTimedSelector(b, true);
    frame(1002);
    EXPECT_EQ(std::count(counter->calls.begin(), counter->calls.end(), "tock"), 2);
    EXPECT_TRUE(controller().timedSelectors().contains(format("tock%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(a.get())))));
    // Unique entries are not reached by name.
    EXPECT_FALSE(controller().isInGameLoopTimedSelector("tock"));
    controller().removeGameLoopTimedSelectorWithTarget(counter, "tock");
    EXPECT_TRUE(a->isValid());
}

TEST_F(GameLoopTimersTest, RemovalIsByInvalidationAndByNameIgnoresTheTarget) {
    Ref<GameLoopTimerSelector> t = timer("tick", 0, 1);
    controller().addGameLoopWithTimedSelector(t);
    EXPECT_TRUE(controller().isInGameLoopTimedSelector("tick"));
    controller().removeGameLoopTimedSelectorWithTarget(make<Counter>(), "tick");  // another target
    EXPECT_FALSE(t->isValid());
    EXPECT_FALSE(controller().isInGameLoopTimedSelector("tick"));
    EXPECT_TRUE(controller().timedSelectors().contains("tick"));  // until the next frame
    controller().fireGameLoopTimedSelector("tick");
    frame(1001);
    EXPECT_EQ(counter->ticks(), 0u);
    EXPECT_FALSE(controller().timedSelectors().contains("tick"));
    controller().removeGameLoopTimedSelectorWithTarget(counter, "nothing");  // no entry: nothing happens
}

TEST_F(GameLoopTimersTest, ATimerRemovedByAnotherDuringTheStepIsNotFiredLater) {
    Ref<GameLoopTimerSelector> first = timer("tick", 0, 1);
    Ref<Counter> other = make<Counter>();
    Ref<GameLoopTimerSelector> second = timer("tock", 0, 1, other.get());
    controller().addGameLoopWithTimedSelector(first);  // walked first: keys keep their order
    controller().addGameLoopWithTimedSelector(second);
    counter->onTick = [&] { controller().removeGameLoopTimedSelector(second); };
    frame(1001);
    EXPECT_EQ(counter->ticks(), 1u);
    EXPECT_TRUE(other->calls.empty());
    EXPECT_FALSE(controller().timedSelectors().contains("tock"));
}

TEST_F(GameLoopTimersTest, FiringByNameRunsNowAndMovesARepeatingTimerOnOneInterval) {
    clock_->set(1000);
    Ref<GameLoopTimerSelector> repeating = timer("tick", 0.5, 1);
    Ref<GameLoopTimerSelector> once = timer("tock", 5, 0);
    controller().addGameLoopWithTimedSelector(repeating);
    controller().addGameLoopWithTimedSelector(once);

    controller().fireGameLoopTimedSelector("tick");
    controller().fireGameLoopTimedSelector("tock");
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"tick", "tock"}));
    EXPECT_DOUBLE_EQ(repeating->fireTime(), 1001.5);
    EXPECT_FALSE(once->isValid());
    controller().fireGameLoopTimedSelector("tock");  // retired
    EXPECT_EQ(counter->calls.size(), 2u);

    controller().resetGameLoopTimedSelector("tick");
    EXPECT_DOUBLE_EQ(repeating->fireTime(), 1002.5);
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(GameLoopTimersTest, AOneShotTimerAddedDuringTheRenderStepFiresInTheNextFrame) {
    services->onDrawFrame = [this] {
        services->onDrawFrame = nullptr;
        controller().addGameLoopWithTimedSelector(timer("tick", 0, 0), true);
    };
    frame(1001);
    EXPECT_EQ(counter->ticks(), 0u);
    frame(1001.016);
    EXPECT_EQ(counter->ticks(), 1u);
    frame(1001.033);
    EXPECT_EQ(counter->ticks(), 1u);
    EXPECT_EQ(controller().timedSelectors().count(), 0u);
}

TEST_F(GameLoopTimersTest, TheTutorialTicksEverySecondUntilItEnds) {
    ClassFactory::instance().setObject(counter, "TutorialHelper");
    controller().startTutorial();
    frame(1000);
    frame(1000.5);
    frame(1001);
    EXPECT_EQ(counter->ticks(), 2u);
    controller().endTutorial();
    frame(1002);
    EXPECT_EQ(counter->ticks(), 2u);
}

TEST_F(GameLoopTimersTest, CraftQueuesAdvanceOnlyWhenACellAskedAndOnlyForQueueableShopsNeedingIt) {
    context().setItems(Dictionary::mutableDictionary());
    context().setCrafts(Dictionary::mutableDictionary());
    auto addItem = [this](int32_t id, bool queueable, bool redraws) {
        Ref<LoopTestItem> item = make<LoopTestItem>();
        item->setId(id);
        item->queueable = queueable;
        item->redraws = redraws;
        context().items()->setObject(Value(item), Value(std::to_string(id)));
    };
    addItem(101, true, false);
    addItem(102, false, true);
    Ref<CraftBase> craft = make<CraftBase>();
    craft->setId(1);
    craft->setRecipe(Dictionary::mutableWith({{"maturity", 60}}));
    craft->setProducts(Dictionary::mutableWith({{"itemId", 301}}));
    context().crafts()->setObject(Value(craft), Value("1"));
    Ref<BoardBase> board = make<BoardBase>();
    auto place = [&board](int32_t itemId) {
        Ref<LoopTestCell> cell = make<LoopTestCell>();
        cell->setItemId(itemId);
        cell->setStartTime(1);
        cell->setCraftSlots(1);
        board->addCell(cell);
        return cell;
    };
    Ref<LoopTestCell> shop = place(101), idleShop = place(101), plain = place(102);
    context().setBoard(board);
    clock_->set(1000);
    ASSERT_TRUE(shop->enqueueCraftId(1, 1000));
    plain->setModelRefreshNeeded(true);

    controller().updateCraftQueuesIfNeeded();
    EXPECT_EQ(shop->craftId(), 0) << "no pass was asked for";

    controller().setUpdateCraftQueueNeeded(true);
    controller().updateCraftQueuesIfNeeded();
    EXPECT_EQ(shop->craftId(), 1);
    EXPECT_EQ(shop->craftStartTime(), 1000);
    EXPECT_FALSE(shop->modelRefreshNeeded());
    EXPECT_FALSE(idleShop->modelRefreshNeeded());
    EXPECT_TRUE(plain->modelRefreshNeeded()) << "not a queueable shop";
    EXPECT_FALSE(controller().updateCraftQueueNeeded());
    EXPECT_FALSE(controller().updateCraftQueues());  // nothing needs it any more

    shop->redraws = idleShop->redraws = plain->redraws = 0;
    controller().checkForUpdatedFrame();
    EXPECT_FALSE(shop->modelRefreshNeeded()) << "its craft runs until 1060";
    EXPECT_EQ(std::make_tuple(shop->redraws, idleShop->redraws, plain->redraws), std::make_tuple(0, 0, 1));

    // Once the craft has ended the cell asks for its model to be refreshed; the next pass
    // finishes the craft.
    clock_->set(1061);
    controller().checkForUpdatedFrame();
    EXPECT_TRUE(shop->modelRefreshNeeded());
    EXPECT_TRUE(controller().updateCraftQueues());
    EXPECT_EQ(shop->craftId(), 0);
    EXPECT_EQ(shop->craftQueueItemForHarvest()->productItemId(), 301);
}

}  // namespace
