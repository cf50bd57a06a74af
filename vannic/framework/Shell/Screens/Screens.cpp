#include "vannic/framework/Shell/Screens/Screens.h"

#include "vannic/framework/Shell/Screens/HelpViewController.h"
#include "vannic/framework/Shell/Screens/LevelUpView.h"
#include "vannic/framework/Shell/Screens/MainMenuControllerBase.h"
#include "vannic/framework/Shell/Screens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/Screens/MultiXibViewController.h"
#include "vannic/framework/Shell/Screens/SaveScreenShotDialogView.h"
#include "vannic/framework/Shell/Screens/ScreenShotViewController.h"
#include "vannic/framework/Shell/Screens/SettingsViewController.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

DEFINE_CLASS(VannicViewController)
DEFINE_CLASS(WebView)
DEFINE_CLASS(WebUtil)

void registerShellScreenClasses() {
    registerClass<ViewControllerBase>();
    registerClass<VannicViewController>();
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
