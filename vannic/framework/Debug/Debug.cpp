#include "vannic/framework/Debug/Debug.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Debug/DebugFunctions.h"
#include "vannic/framework/Debug/JsonCacheSamples.h"
#include "vannic/framework/Debug/LanguageDebugDialogView.h"
#include "vannic/framework/Debug/XibDebugAids.h"

void registerDebugClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<TestObject>();
    models.registerClass<TestCacheObject>();
    registerClass<DebugFunctions>();
    registerClass<XibDebugBottomMessageLabel>();
    registerClass<XibDebugTouchGestureRecognizer>();
    registerClass<XibDebugHoldGestureRecognizer>();
    registerClass<LanguageDebugSwipeGestureRecognizer>();
    registerClass<XibDebugAids>();
    registerClass<LanguageDebugDialogView>();
}
