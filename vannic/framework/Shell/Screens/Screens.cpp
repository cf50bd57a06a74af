#include "vannic/framework/Shell/Screens/Screens.h"

#include "vannic/framework/Shell/Screens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/Screens/SettingsViewController.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

DEFINE_CLASS(VannicViewController)

void registerShellScreenClasses() {
    registerClass<ViewControllerBase>();
    registerClass<VannicViewController>();
    registerClass<MasterViewControllerBase>();
    registerClass<SettingsViewController>();
}
