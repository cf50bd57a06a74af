#pragma once
// A translucent black sheet over a screen with a clear rectangular hole: touches inside
// the hole reach the view underneath, touches elsewhere stop at the sheet. The hole is cut
// with an even-odd mask, so the sheet needs no drawing of its own. Main thread only.

#include "base/platform/ui/UIView.h"

class TutorialOverlayView : public UIView {
    DECLARE_CLASS(TutorialOverlayView, UIView)
public:
    static constexpr double kSheetAlpha = 0.6;

    TutorialOverlayView() = default;
    TutorialOverlayView(const Rect& outerFrame, const Rect& innerFrame);

    // Keeps the hole (in the view's coordinates) and builds the sheet and its mask.
    void setupWithOuterFrame(const Rect& outerFrame, const Rect& innerFrame);
    const Rect& innerFrame() const { return innerFrame_; }
    void setInnerFrame(const Rect& frame) { innerFrame_ = frame; }
    UIView* hitTest(const Point& point, UIEvent* event) override;

private:
    Rect innerFrame_{};
};
