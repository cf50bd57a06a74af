#include "vannic/framework/Widgets/wrappers/WidgetClasses.h"

#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/GLImageView.h"
#include "vannic/framework/Widgets/wrappers/GLLabel.h"
#include "vannic/framework/Widgets/wrappers/GLLayout.h"
#include "vannic/framework/Widgets/wrappers/GLPanel.h"
#include "vannic/framework/Widgets/wrappers/GLScrollView.h"
#include "vannic/framework/Widgets/wrappers/GLTableView.h"
#include "vannic/framework/Widgets/wrappers/GLViewManager.h"

void registerWidgetClasses() {
    registerClass<GLView>();
    registerClass<GLButton>();
    registerClass<GLButtonMode>();
    registerClass<GLImage>();
    registerClass<GLImageView>();
    registerClass<GLLabel>();
    registerClass<GLLayout>();
    registerClass<GLScrollView>();
    registerClass<GLTableView>();
    registerClass<GLTableViewCell>();
    registerClass<GLPanel>();
    registerClass<GLViewManager>();
    registerClass<ViewObject>();
}
