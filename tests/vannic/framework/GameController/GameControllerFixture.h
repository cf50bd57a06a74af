#pragma once
// A fresh game controller for each test, on the shell's fixture (manual clock at 1000, a
// new game context): the recording services, the server constants, a delegate past the
// title sequence, and new input handlers.

#include <string>
#include <vector>

#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/RawInputHandler.h"

// Writes the controller's own steps into the services' log, so one log shows a frame.
class LoggingController : public GameControllerBase {
public:
    explicit LoggingController(FakeGameControllerServices& log) : log_(log) {}
    bool checkIfUserLeveledUp() override {
        log_.calls.push_back("checkIfUserLeveledUp");
        return GameControllerBase::checkIfUserLeveledUp();
    }
    bool performTimedOutLogin() override {
        log_.calls.push_back("performTimedOutLogin");
        return timedOutLoginStarts;
    }
    void showHighLightExpansion(int64_t expansionId) override { log_.calls.push_back("showHighLightExpansion:" + std::to_string(expansionId)); }
    bool timedOutLoginStarts = false;

private:
    FakeGameControllerServices& log_;
};

class GameControllerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Game logic runs on the main thread; set here, not by whichever earlier test first ran the loop.
        RunLoop::setMainThread();
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_UI_DRAGGING_MIN_DISTANCE(5.0f);  // as the launch sets it
        SingletonSlot<GameControllerServices>::install(services);
        SingletonSlot<GameInputHandler>::reset();
        SingletonSlot<RawInputHandler>::reset();
        SingletonSlot<AuthenticationManager>::reset();
        constants = make<AppConstants>();
        context().setAppConstants(constants);
        delegate = make<AppDelegateBase>();
        delegate->setHasLoadedBefore(true);
        Application::sharedApplication().setDelegate(delegate);
        GameControllerBase::setRandomSeeder([this](uint32_t seed) { seeds.push_back(seed); });
    }
    void TearDown() override {
        releaseController();
        GameControllerBase::setRandomSeeder(nullptr);
        SingletonSlot<GameControllerBase>::setFactory(nullptr);
        SingletonSlot<AuthenticationManager>::reset();
        SingletonSlot<TavrelApi>::reset();
        SingletonSlot<RawInputHandler>::reset();
        SingletonSlot<GameInputHandler>::reset();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        ShellTest::TearDown();
    }

    // The shared controller, made and initialised now.
    LoggingController& makeController() {
        SingletonSlot<GameControllerBase>::setFactory([this] { return Ref<GameControllerBase>(make<LoggingController>(*services)); });
        return static_cast<LoggingController&>(GameControllerBase::instance());
    }
    GameControllerBase& controller() { return GameControllerBase::instance(); }
    // The controller's own timers hold it: drop them, so it goes with its observers.
    static void releaseController() {
        if (GameControllerBase* existing = SingletonSlot<GameControllerBase>::existing()) {
            for (const GameLoopTimerTable::Entry& entry : existing->timedSelectors().entries())
                existing->removeGameLoopTimedSelector(entry.timer);
            existing->updateGameState(0);
        }
        GameControllerBase::resetInstance();
    }

    Ref<FakeGameControllerServices> services = make<FakeGameControllerServices>();
    Ref<AppConstants> constants;
    Ref<AppDelegateBase> delegate;
    std::vector<uint32_t> seeds;
};
