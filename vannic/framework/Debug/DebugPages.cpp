#include "vannic/framework/Debug/DebugPages.h"

#include "vannic/framework/Debug/GraphicsDebugViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

namespace DebugPages {
bool openHub(const String& onClosePageName) {
    auto* hub = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController(GraphicsDebugViewController::kPageName).get());
    if (!hub) return false;
    hub->setOnClosePageName(onClosePageName);
    PageSupport::switchTo(GraphicsDebugViewController::kPageName, 0);
    return true;
}
}  // namespace DebugPages
