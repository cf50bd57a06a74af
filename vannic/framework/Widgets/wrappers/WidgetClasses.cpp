#include "vannic/framework/Widgets/wrappers/WidgetClasses.h"

#include "vannic/framework/Widgets/wrappers/GLButton.h"

void registerWidgetClasses() {
    registerClass<GLView>();
    registerClass<GLButton>();
}
