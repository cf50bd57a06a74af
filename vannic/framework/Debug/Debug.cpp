#include "vannic/framework/Debug/Debug.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Debug/BillboardDebugViewController.h"
#include "vannic/framework/Debug/CameraDebugViewController.h"
#include "vannic/framework/Debug/DebugFontStyleDialogView.h"
#include "vannic/framework/Debug/DebugFunctions.h"
#include "vannic/framework/Debug/DialogDebugViewController.h"
#include "vannic/framework/Debug/GraphicsDebugManager.h"
#include "vannic/framework/Debug/GraphicsDebugViewController.h"
#include "vannic/framework/Debug/JsonCacheSamples.h"
#include "vannic/framework/Debug/LanguageDebugDialogView.h"
#include "vannic/framework/Debug/XibDebugAids.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/DebugTools.h"

void registerDebugClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<TestObject>();
    models.registerClass<TestCacheObject>();
    registerClass<GraphicsDebugManager>();
    registerClass<GraphicsDebugViewController>();
    registerClass<BillboardDebugViewController>();
    registerClass<CameraDebugViewController>();
    registerClass<DialogDebugViewController>();
    registerClass<DebugFontStyleDialogView>();
    registerClass<DebugFunctions>();
    registerClass<XibDebugBottomMessageLabel>();
    registerClass<XibDebugTouchGestureRecognizer>();
    registerClass<XibDebugHoldGestureRecognizer>();
    registerClass<LanguageDebugSwipeGestureRecognizer>();
    registerClass<XibDebugAids>();
    registerClass<LanguageDebugDialogView>();
}

bool registerDebugPages() {
    if (!DebugTools::isEnabled()) return false;
    CallCenter::registerViewControllerClass(GraphicsDebugViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(BillboardDebugViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(CameraDebugViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(DialogDebugViewController::staticClassInfo());
    return true;
}
