// What the game screen answers about the board behind it: the camera may move, the game view
// stops drawing the board while a full-screen page covers it and draws it again when the page
// goes, and the tutorial banner shows only while the tutorial runs.

#include <gtest/gtest.h>

#include "base/platform/foundation/ClassInfo.h"
#include "tests/vannic/lumora/GameScreen/GameScreenFixture.h"
#include "vannic/framework/Events/SpinWheelDialogViewBase.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Social/ChangeAvatarDialogView.h"
#include "vannic/framework/StoreDialogs/StoreScreens.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace board_drawing_test {

// The game's view, never started: only whether it draws is read.
class ViewHoldingApp : public AppServices {
public:
    Ref<EAGLView> view = make<EAGLView>();
    EAGLView* glView() const override { return view.get(); }
};

class GameScreenDrawingTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        SingletonSlot<AppServices>::install(app_);
    }
    void TearDown() override {
        MasterViewControllerBase::forgetInstance();
        SingletonSlot<AppServices>::reset();
        GameScreenTest::TearDown();
    }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    bool drawing() const { return app_->view->drawing(); }

    Ref<ViewHoldingApp> app_ = make<ViewHoldingApp>();
};

TEST_F(GameScreenDrawingTest, TheBoardInputMayMoveTheCameraAndTheGameScreenStopsAndResumesTheBoardsDrawing) {
    Ref<GameViewController> game = screen();
    ASSERT_TRUE(respondsToSelector(game.get(), "canMoveCamera"));
    EXPECT_TRUE(performSelector(game.get(), "canMoveCamera").boolValue());

    performSelector(game.get(), "stopDrawing");
    EXPECT_FALSE(drawing());
    performSelector(game.get(), "startDrawing");
    EXPECT_TRUE(drawing());
}

// The mine stops the board's drawing on entering and draws it again on leaving for the board,
// but not for a trip to the gem store, which comes back to the same round.
TEST_F(GameScreenDrawingTest, TheMineCoversTheBoardUntilThePlayerLeavesForTheBoard) {
    screen();
    Ref<MasterViewControllerBase> root = make<MasterViewControllerBase>();
    MasterViewControllerBase::adopt(root.get());
    Ref<MiningViewController> mine = make<MiningViewController>();

    mine->didJumpIntoPage();
    EXPECT_FALSE(drawing());
    Ref<StoreViewController> store = make<StoreViewController>();
    root->setCurrentViewController(store.get());
    mine->didJumpOutOfPage();
    EXPECT_FALSE(drawing()) << "the gem store keeps the round";
    mine->didJumpIntoPage();
    root->setCurrentViewController(screen().get());
    mine->didJumpOutOfPage();
    EXPECT_TRUE(drawing());
}

// On a phone the wheel covers the board while it is open; the avatar dialog's close draws the
// board again when the game screen is the page under it.
TEST_F(GameScreenDrawingTest, TheSpinWheelCoversTheBoardWhileOpenAndTheAvatarDialogsCloseDrawsItAgain) {
    screen();
    Ref<SpinWheelDialogViewBase> wheel = make<SpinWheelDialogViewBase>();
    wheel->initWithDictionary({});
    EXPECT_FALSE(drawing());
    wheel->dismissed(nullptr);
    EXPECT_TRUE(drawing());

    Ref<MasterViewControllerBase> root = make<MasterViewControllerBase>();
    MasterViewControllerBase::adopt(root.get());
    app_->view->stopDrawing();
    Ref<ChangeAvatarDialogView> avatars = make<ChangeAvatarDialogView>();
    avatars->closeButtonTapped(nullptr);
    EXPECT_FALSE(drawing()) << "no game screen under the dialog";
    root->setCurrentViewController(screen().get());
    make<ChangeAvatarDialogView>()->closeButtonTapped(nullptr);
    EXPECT_TRUE(drawing());
}

// In the tutorial a hidden banner fades in from nothing and a showing one stays at full;
// outside it the banner hides.
TEST_F(GameScreenDrawingTest, TheTutorialBannerShowsOnlyInTheTutorial) {
    struct Tutorial : TutorialHelper {
        bool running = true;
        bool isUserInTutorial() override { return running; }
    };
    Ref<Tutorial> tutorial = make<Tutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    struct Case {
        const char* name;
        bool inTutorial, hidden;
        double alpha;
        bool hiddenAfter;
    } cases[] = {
        {"hidden, in the tutorial", true, true, 1, false},
        {"half faded, in the tutorial", true, false, 0.4, false},
        {"showing, after the tutorial", false, false, 1, true},
    };
    for (const Case& c : cases) {
        tutorial->running = c.inTutorial;
        Ref<GameViewControllerBase> game = make<GameViewControllerBase>();
        Ref<UIView> banner = make<UIView>();
        banner->setHidden(c.hidden);
        banner->setAlpha(c.alpha);
        game->setTutorialView(banner);
        performSelector(game.get(), "showTutorial");
        EXPECT_EQ(banner->isHidden(), c.hiddenAfter) << c.name;
        if (!c.hiddenAfter) EXPECT_DOUBLE_EQ(banner->alpha(), 1) << c.name;
    }
    ClassFactory::instance().setObject({}, "TutorialHelper");
}

}  // namespace board_drawing_test
