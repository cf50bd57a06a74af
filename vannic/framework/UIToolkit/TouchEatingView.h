#pragma once
// A full-screen view that swallows every touch while eatTouches is on (the default), and
// otherwise passes them on up the responder chain. Overlays are wrapped in one; the
// blocking view is one. Main thread only.

#include "base/platform/ui/UIView.h"

class TouchEatingView : public UIView {
    DECLARE_CLASS(TouchEatingView, UIView)
public:
    TouchEatingView();
    explicit TouchEatingView(const Rect& frame);
    bool initWithCoder(NibDecoder& coder) override;

    bool eatTouches() const { return eatTouches_; }
    void setEatTouches(bool eat) { eatTouches_ = eat; }

    // While it eats touches and still shows, a fading-out view takes them itself: a dialog's
    // backdrop keeps them from what lies under it until it is gone, and its dialog gets none.
    UIView* hitTest(const Point& point, UIEvent* event) override;

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

private:
    bool eatTouches_ = true;
};
