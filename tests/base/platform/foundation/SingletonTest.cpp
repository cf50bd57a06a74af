#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/platform/foundation/Singleton.h"

namespace {
std::atomic<int> gCreated{0};

class ContextBase : public Object {
    DECLARE_SINGLETON(ContextBase)
    virtual const char* kind() const { return "base"; }

protected:
    ContextBase() { ++gCreated; }
};

class GameContext : public ContextBase {
    DECLARE_SINGLETON_SUBCLASS(GameContext, ContextBase)
    GameContext() = default;
    const char* kind() const override { return "game"; }
};

// Another subclass of the base: installed, it is no GameContext.
class ReplayContext : public ContextBase {
public:
    const char* kind() const override { return "replay"; }
};

class AbstractService : public Object {
    DECLARE_SINGLETON(AbstractService)
    virtual int answer() const = 0;
};

class RealService : public AbstractService {
public:
    int answer() const override { return 42; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        SingletonSlot<ContextBase>::setFactory(nullptr);
        ContextBase::resetInstance();
        gCreated = 0;
    }
};
}  // namespace

TEST_F(SingletonTest, CreatesTheClassItselfByDefault) {
    EXPECT_FALSE(SingletonSlot<ContextBase>::exists());
    ContextBase& context = ContextBase::instance();
    EXPECT_STREQ(context.kind(), "base");
    EXPECT_EQ(&ContextBase::instance(), &context);
    EXPECT_EQ(SingletonSlot<ContextBase>::existing(), &context);
    EXPECT_EQ(gCreated.load(), 1);
}

TEST_F(SingletonTest, CreatesTheMostDerivedRegisteredClass) {
    SingletonSlot<ContextBase>::useClass<GameContext>();
    ContextBase& context = ContextBase::instance();
    EXPECT_STREQ(context.kind(), "game");
    EXPECT_EQ(&GameContext::instance(), &context);

    // A reset keeps the registered class and creates a fresh object on the next use.
    ContextBase::resetInstance();
    EXPECT_FALSE(SingletonSlot<ContextBase>::exists());
    EXPECT_STREQ(ContextBase::instance().kind(), "game");
    EXPECT_EQ(gCreated.load(), 2);
}

TEST_F(SingletonTest, InstallReplacesTheInstance) {
    Ref<GameContext> mine = make<GameContext>();
    SingletonSlot<ContextBase>::install(mine);
    EXPECT_EQ(&ContextBase::instance(), mine.get());
    SingletonSlot<ContextBase>::install(nullptr);
    EXPECT_FALSE(SingletonSlot<ContextBase>::exists());
    EXPECT_EQ(mine->retainCount(), 1u);  // the slot let go of it
}

TEST_F(SingletonTest, TheSubclassFollowsEveryInstall) {
    Ref<GameContext> first = make<GameContext>();
    SingletonSlot<ContextBase>::install(first);
    EXPECT_EQ(&GameContext::instance(), first.get());
    Ref<GameContext> second = make<GameContext>();
    SingletonSlot<ContextBase>::install(second);
    EXPECT_EQ(&GameContext::instance(), second.get());
    // Dropped and made anew by its factory: the fresh object is the one given.
    SingletonSlot<ContextBase>::useClass<GameContext>();
    ContextBase::resetInstance();
    GameContext& made = GameContext::instance();
    EXPECT_NE(&made, second.get());
    EXPECT_EQ(&made, SingletonSlot<ContextBase>::existing());
}

TEST_F(SingletonTest, AnInstallOfAnotherClassIsNoLongerTheSubclass) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SingletonSlot<ContextBase>::install(make<GameContext>());
    EXPECT_STREQ(GameContext::instance().kind(), "game");
    SingletonSlot<ContextBase>::install(make<ReplayContext>());
    EXPECT_DEATH(GameContext::instance(), "the installed instance is not of this class");
}

TEST_F(SingletonTest, TheExistingSubclassFollowsEveryInstallAndMakesNone) {
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), nullptr);
    EXPECT_FALSE(SingletonSlot<ContextBase>::exists()) << "asking made no instance";
    Ref<GameContext> game = make<GameContext>();
    SingletonSlot<ContextBase>::install(game);
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), game.get());
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), game.get()) << "the kept cast";
    SingletonSlot<ContextBase>::install(make<ReplayContext>());
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), nullptr) << "another class since";
    Ref<GameContext> again = make<GameContext>();
    SingletonSlot<ContextBase>::install(again);
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), again.get());
    SingletonSlot<ContextBase>::install(nullptr);
    EXPECT_EQ(SingletonSlot<ContextBase>::existingAs<GameContext>(), nullptr);
}

TEST_F(SingletonTest, AbstractClassUsesItsInstalledFactory) {
    SingletonSlot<AbstractService>::setFactory([] { return Ref<AbstractService>(make<RealService>()); });
    EXPECT_EQ(AbstractService::instance().answer(), 42);
    AbstractService::resetInstance();
    SingletonSlot<AbstractService>::setFactory(nullptr);
}

TEST_F(SingletonTest, ConcurrentFirstUseCreatesOneInstance) {
    constexpr int kThreads = 8;
    std::atomic<int> arrived{0};
    // Creation lasts until every thread has asked, so the others queue up behind it.
    SingletonSlot<ContextBase>::setFactory([&] {
        while (arrived.load() < kThreads) std::this_thread::yield();
        return Ref<ContextBase>(make<GameContext>());
    });
    std::vector<ContextBase*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            ++arrived;
            seen[i] = &ContextBase::instance();
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(gCreated.load(), 1);
    for (ContextBase* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(SingletonDeathTest, MissingClassIsReportedClearly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AbstractService::instance(), "AbstractService: no class installed");
}
