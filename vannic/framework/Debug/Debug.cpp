#include "vannic/framework/Debug/Debug.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Debug/CameraDebugViewController.h"
#include "vannic/framework/Debug/DebugFontStyleDialogView.h"
#include "vannic/framework/Debug/DialogDebugViewController.h"
#include "vannic/framework/Debug/JsonCacheSamples.h"
#include "vannic/framework/Shell/CallCenter.h"

void registerDebugClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<TestObject>();
    models.registerClass<TestCacheObject>();
    registerClass<CameraDebugViewController>();
    registerClass<DialogDebugViewController>();
    registerClass<DebugFontStyleDialogView>();
    CallCenter::registerViewControllerClass(CameraDebugViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(DialogDebugViewController::staticClassInfo());
}
