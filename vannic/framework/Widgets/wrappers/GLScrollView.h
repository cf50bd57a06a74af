#pragma once
// The wrapper of a widget scroll view: the content offset in layout units, how the content's
// subviews are arranged, and the two scroll axes.

#include "vannic/framework/Widgets/widgets/ScrollView.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLScrollView : public GLView {
    DECLARE_CLASS(GLScrollView, GLView)
public:
    enum LayoutType { kLayoutPlain = 0, kLayoutVertical = 1, kLayoutHorizontal = 2 };

    Views::View* createHandleView() override;
    Widgets::ScrollView* scrollView() const { return dynamic_cast<Widgets::ScrollView*>(handle()); }

    // Written straight into the content position: no clamping, no adapter told.
    void setContentOffset(const Point& offset);
    Point contentOffset() const;
    // 1 a vertical stack, 2 a horizontal one, anything else the plain manager.
    void setLayoutType(int layoutType);
    int layoutType() const { return layoutType_; }
    void setCanScrollHorizontally(bool can);
    void setCanScrollVertically(bool can);

private:
    int layoutType_ = kLayoutPlain;
};
