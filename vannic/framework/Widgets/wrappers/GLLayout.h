#pragma once
// The wrapper of a screen built from a layout file: its view is a Views::Layout filled from
// the named file, whatever class the file's root element names.

#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLLayout : public GLView {
    DECLARE_CLASS(GLLayout, GLView)
public:
    static Ref<GLLayout> layoutWithName(const String& name);
    // The name is kept before the view is made, since making it reads the file.
    GLLayout* initWithLayoutName(const String& name);
    Views::View* createHandleView() override;

    const String& layoutName() const { return layoutName_; }
    // Loads nothing: the view stays as it was built.
    void setLayoutName(const String& name) { layoutName_ = name; }

private:
    String layoutName_;
};
