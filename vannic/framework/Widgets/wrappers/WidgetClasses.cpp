#include "vannic/framework/Widgets/wrappers/WidgetClasses.h"

#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/GLLayout.h"

void registerWidgetClasses() {
    registerClass<GLView>();
    registerClass<GLButton>();
    registerClass<GLLayout>();
}
