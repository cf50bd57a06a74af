#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Mining/MiningSetupViewController.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/CallCenter.h"

void registerMiningClasses() {
    registerMiningResourceClass();
    registerClass<MiningGameState>();
    registerClass<UnlockMiningDialogView>();
    registerClass<InsufficientToolsDialogView>();
    registerClass<MiningReplayDialogView>();
    registerClass<MiningProcessingView>();
    registerClass<MiningViewController>();
    registerClass<MiningSetupViewController>();
    CallCenter::registerViewControllerClass(MiningViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(MiningSetupViewController::staticClassInfo());
}
