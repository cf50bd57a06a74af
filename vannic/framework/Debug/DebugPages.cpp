#include "vannic/framework/Debug/DebugPages.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

namespace DebugPages {
void returnToHub(const String& onClosePageName) {
    if (auto* hub = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController(kHubPageName).get()))
        hub->setOnClosePageName(onClosePageName);
    PageSupport::switchTo(kHubPageName, 0);
}
}  // namespace DebugPages
