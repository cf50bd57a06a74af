#pragma once
// The game's own object graph for a test, as start-up wires it: a manual clock, the game's
// class factory and ports, and the model parser set up for the game's classes. Each test
// starts from fresh singletons.

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/lumora/Shell/AppInit.h"

class GameGraphTest : public ::testing::Test {
protected:
    static constexpr double kStartTime = 100000;

    void SetUp() override {
        Clock::setCurrent(make<ManualClock>(kStartTime));
        resetSlots();
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    }

    void TearDown() override {
        RunLoop::main().cancelAll();
        resetSlots();
        Clock::setCurrent(nullptr);
    }

    static void resetSlots() {
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<ChangeEventServices>::reset();
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<ApiServices>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<RootGameContext>::reset();
    }
};
