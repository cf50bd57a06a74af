// The game's permit dialog: a block whose requirement names its own permit item offers the
// way to the mine instead of asking neighbours, and going there leaves select-expansion mode.
#include <gtest/gtest.h>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/BoardDialogs/PermitExpansionConfirmDialogView.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"

namespace {

// The game screen while the player chooses a block: what it was told.
class PermitDialogGameScreen : public Object {
    DECLARE_CLASS(PermitDialogGameScreen, Object)
public:
    void exitSelectExpansionMode() { calls.push_back("exitSelectExpansionMode"); }
    void handleAction(const String& action) { calls.push_back("handleAction " + action.str()); }
    std::vector<std::string> calls;
};

class PermitDialogScreenMode : public GameScreenServices {
    DECLARE_CLASS(PermitDialogScreenMode, GameScreenServices)
public:
    int32_t mode() const override { return 24; }
};

}  // namespace

BEGIN_METHODS(PermitDialogGameScreen)
METHOD("exitSelectExpansionMode", &PermitDialogGameScreen::exitSelectExpansionMode)
METHOD("handleAction:", &PermitDialogGameScreen::handleAction)
END_METHODS
DEFINE_CLASS(PermitDialogScreenMode)

namespace {

class GamePermitDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        Ref<Dictionary> expansions = Dictionary::mutableDictionary();
        for (int32_t id : {5, 6}) {
            Ref<Expansion> block = make<Expansion>();
            block->setId(id);
            if (id == 5) block->setRequirement(Dictionary::with({{"permitItemId", 800}}));
            expansions->setObject(Value(block), Value(std::to_string(id)));
        }
        GameContextBase::instance().setExpansions(expansions);
        SingletonSlot<GameScreenServices>::install(make<PermitDialogScreenMode>());
        SingletonSlot<CallCenter>::reset();
        CallCenter::registerViewController(screen_, "GameViewController");
    }
    void TearDown() override {
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<RootGameContext>::reset();
    }
    // The dialog with its two buttons, as its interface file connects them.
    static Ref<PermitExpansionConfirmDialogView> dialogFor(int64_t expansionId) {
        Ref<PermitExpansionConfirmDialogView> dialog = make<PermitExpansionConfirmDialogView>();
        dialog->setAskFriendsButton(make<UIButton>());
        dialog->setGoToMineButton(make<Q7Button>());
        dialog->initWithBlockExpansion(expansionId);
        dialog->clearTimer();
        return dialog;
    }

    Ref<PermitDialogGameScreen> screen_ = make<PermitDialogGameScreen>();
};

TEST_F(GamePermitDialogTest, ABlockNamingItsOwnPermitOffersTheMineInsteadOfAskingNeighbours) {
    Ref<PermitExpansionConfirmDialogView> own = dialogFor(5);
    EXPECT_FALSE(own->goToMineButton()->isHidden());
    EXPECT_TRUE(own->askFriendsButton()->isHidden());
    Ref<PermitExpansionConfirmDialogView> shared = dialogFor(6);
    EXPECT_TRUE(shared->goToMineButton()->isHidden());
    EXPECT_FALSE(shared->askFriendsButton()->isHidden());

    own->goToMine();
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"exitSelectExpansionMode", "handleAction showMine"}));
    EXPECT_TRUE(own->alreadyDismissed());
}

}  // namespace

TEST(GameDialogManager, KnowsTheBoardsDialogsByNameFromTheStart) {
    Ref<DialogManager> manager = make<DialogManager>();
    for (const char* name : {"BlockExpansionDialogView", "BoardRatingDialogView", "FertilizeBlockExpansionDialogView"})
        EXPECT_TRUE(manager->classForKey(name)) << name;
    EXPECT_FALSE(manager->classForKey("LandExpansionDialogView")) << "made only through its class operation";
}
