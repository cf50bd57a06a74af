#include "vannic/framework/Widgets/wrappers/GLLayout.h"

#include "vannic/framework/Widgets/layout/Layout.h"

DEFINE_CLASS(GLLayout)

Ref<GLLayout> GLLayout::layoutWithName(const String& name) {
    Ref<GLLayout> wrapper = make<GLLayout>();
    wrapper->initWithLayoutName(name);
    return wrapper;
}

GLLayout* GLLayout::initWithLayoutName(const String& name) {
    setLayoutName(name);
    init();
    return this;
}

Views::View* GLLayout::createHandleView() {
    Views::Layout* layout = Views::Layout::create();
    Views::Layout::load(layoutName_.isNil() ? std::string() : layoutName_.str(), layout);
    return layout;
}
