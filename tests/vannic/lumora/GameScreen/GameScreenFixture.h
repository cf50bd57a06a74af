#pragma once
// The game's screen over a fresh quest game: the game's board manager and game controller,
// fresh context menu and overlays, and the screen's class known to CallCenter. Leaves no
// cell on the cursor.

#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

class GameScreenTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<ViewUtilOverlays>::reset();
        GameControllerBase::useClass<GameController>();
        CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
    }
    void TearDown() override {
        CursorBase::instance().setAttachedCell({});
        SingletonSlot<ViewUtilOverlays>::reset();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
};
