// What the game screen does for the board's land expansions: the purchase of a block and what
// follows it, the page of the quest that unlocks a block, and the finishing of the block
// being built.

#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Shell/CallCenter.h"

void GameViewControllerBase::addExpansion(int64_t expansionId) {
    if (!BoardManagerBase::instance().addExpansion(expansionId, false)) return;
    SoundEffect::playForAction("buyExpansion");
    // A block bought from its sign or by its quest leaves the screen as it is.
    if (!ExpansionDialogs::inSelectExpansionMode()) return;
    ExpansionDialogs::exitSelectExpansionMode();
    Ref<Expansion> expansion = ExpansionDialogs::expansionWithId(expansionId);
    if (expansion) ExpansionDialogs::showWhatFollowsPurchase(expansionId, expansion->maturity());
}

void GameViewControllerBase::showBlockExpansionQuestView(const Ref<QuestBase>& quest) {
    Ref<QuestPartViewController> part = cast<QuestPartViewController>(CallCenter::getInstanceOfViewController("QuestPartViewController"));
    if (!part) return;
    part->setQuest(quest);
    GameControllerServices::instance().jumpToPageNamed("QuestPartViewController", 1, false);
}

void GameViewControllerBase::showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion) {
    if (expansion) ExpansionDialogs::showFinishEarly(expansion->expansionId(), true);
}
