#pragma once
// A widget view that slides in and out at one edge of its parent like a drawer: slid out it
// lies inside the parent against that edge; slid in, only a strip of the visible offset
// stays inside. Each slide is a short frame animation; the state changes at once.

#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLPanel : public GLView {
    DECLARE_CLASS(GLPanel, GLView)
public:
    // Takes points and keeps them scaled by the widget scaling factor, toward zero.
    void setVisibleOffset(int points);
    int visibleOffset() const { return visibleOffset_; }
    // 1 left, 2 top, 4 right, 8 bottom; anything else attaches to no edge.
    void setAttachAlignment(int alignment) { attachAlignment_ = alignment; }
    int attachAlignment() const { return attachAlignment_; }
    // Does not move the panel.
    void setIsSlidOut(bool slidOut) { isSlidOut_ = slidOut; }
    bool isSlidOut() const { return isSlidOut_; }

    void togglePanel();
    void slideOut();
    void slideIn();
    // A quarter-second ease-out of the frame to the new origin.
    void animateLeftTop(int left, int top);

private:
    int visibleOffset_ = 0;
    int attachAlignment_ = 0;
    bool isSlidOut_ = false;
};
