#include "vannic/framework/Widgets/wrappers/WidgetClasses.h"

#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/GLImageView.h"
#include "vannic/framework/Widgets/wrappers/GLLabel.h"
#include "vannic/framework/Widgets/wrappers/GLLayout.h"

void registerWidgetClasses() {
    registerClass<GLView>();
    registerClass<GLButton>();
    registerClass<GLButtonMode>();
    registerClass<GLImage>();
    registerClass<GLImageView>();
    registerClass<GLLabel>();
    registerClass<GLLayout>();
}
