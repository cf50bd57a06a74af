#include "vannic/framework/Debug/GraphicsDebugViewController.h"

#include <algorithm>
#include <string>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Debug/GraphicsDebugManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"

BEGIN_METHODS(GraphicsDebugViewController)
METHOD("cameraDebugButtonPressed", &GraphicsDebugViewController::cameraDebugButtonPressed)
METHOD("billboardDebugButtonPressed", &GraphicsDebugViewController::billboardDebugButtonPressed)
METHOD("dialogDebugButtonPressed", &GraphicsDebugViewController::dialogDebugButtonPressed)
METHOD("fontStylePressed:", &GraphicsDebugViewController::fontStylePressed)
METHOD("gameButtonPressed", &GraphicsDebugViewController::gameButtonPressed)
METHOD("returnButtonPressed", &GraphicsDebugViewController::returnButtonPressed)
END_METHODS

namespace {
std::string folded(const Value& name) {
    std::string text = name.string().str();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

GraphicsDebugViewController::GraphicsDebugViewController() : VannicViewController(kPageName, nullptr) {}

void GraphicsDebugViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    if (UIView* page = view()) page->setFrame(ScreenMetrics::orientedRect());
    LOG_DIAG("GraphicsDebug: the hub shows, Return goes to %s", onClosePageName());
}

void GraphicsDebugViewController::didJumpOutOfPage() {
    VannicViewController::didJumpOutOfPage();
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* now = root ? root->currentViewController() : nullptr;
    const std::string_view name = now ? std::string_view(now->className()) : std::string_view();
    if (name != kCameraPageName && name != kBillboardPageName) GraphicsDebugManager::instance().setInDebugView(false);
}

void GraphicsDebugViewController::openDebugPage(const char* pageName) {
    if (Ref<VannicViewController> page = cast<VannicViewController>(CallCenter::getInstanceOfViewController(pageName)))
        page->setOnClosePageName(onClosePageName());
    PageSupport::switchTo(pageName, 0);
}

void GraphicsDebugViewController::cameraDebugButtonPressed() { openDebugPage(kCameraPageName); }

void GraphicsDebugViewController::billboardDebugButtonPressed() { openDebugPage(kBillboardPageName); }

void GraphicsDebugViewController::dialogDebugButtonPressed() {
    Ref<Object> page = CallCenter::getInstanceOfViewController(kDialogPageName);
    if (Ref<Array> names = GraphicsDebugManager::instance().dialogDebugList())
        performSelector(page.get(), "setViewControllerNameList:", {Value(sortedNames(*names))});
    openDebugPage(kDialogPageName);
}

Ref<Array> GraphicsDebugViewController::sortedNames(const Array& names) {
    return names.sortedArrayUsingComparator([](const Value& a, const Value& b) {
        const std::string x = folded(a), y = folded(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    });
}

void GraphicsDebugViewController::fontStylePressed(Object*) {
    const ClassInfo* dialogClass = ClassRegistry::classNamed("DebugFontStyleDialogView");
    Ref<Object> dialog = dialogClass ? dialogClass->invokeClassMethod("dialog").as<Object>() : Ref<Object>();
    performSelector(dialog.get(), "show");
}

void GraphicsDebugViewController::gameButtonPressed() {
    if (auto* receiver = dynamic_cast<GraphicsDebugViewControllerDelegate*>(delegate_.get())) receiver->gameButtonPressed(onClosePageName());
}

void GraphicsDebugViewController::returnButtonPressed() {
    // Opened by name, the hub has no page recorded: the game's page is where play goes on.
    PageSupport::switchTo(onClosePageName().isEmpty() ? String(kGamePageName) : onClosePageName(), 0);
    GraphicsDebugManager::instance().setInDebugView(false);
}
