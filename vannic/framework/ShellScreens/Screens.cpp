#include "vannic/framework/ShellScreens/Screens.h"

#include "vannic/framework/ShellScreens/HelpViewController.h"
#include "vannic/framework/ShellScreens/LevelUpView.h"
#include "vannic/framework/ShellScreens/MainMenuControllerBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/MultiXibViewController.h"
#include "vannic/framework/ShellScreens/SaveScreenShotDialogView.h"
#include "vannic/framework/ShellScreens/ScreenShotViewController.h"
#include "vannic/framework/ShellScreens/SettingsViewController.h"
#include "vannic/framework/ShellScreens/TouchViewController.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

DEFINE_CLASS(VannicViewController)
DEFINE_CLASS(WebView)
DEFINE_CLASS(WebUtil)

void registerShellScreenClasses() {
    registerClass<ViewControllerBase>();
    registerClass<VannicViewController>();
    registerClass<TouchViewController>();
    registerClass<MasterViewControllerBase>();
    registerClass<MultiXibViewController>();
    registerClass<SettingsViewController>();
    registerClass<MainMenuControllerBase>();
    registerClass<HelpViewController>();
    registerClass<WebView>();
    registerClass<WebUtil>();
    registerClass<LevelUpView>();
    registerClass<SaveScreenShotDialogView>();
    registerClass<UnblockCapDialogView>();
    registerClass<ScreenShotViewController>();
}
