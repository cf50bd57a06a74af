#pragma once
// The game's guide overlay: the guide's message in a second label too, a board-specific
// bubble, an explanation style that shows a full-screen panel and takes touches, and a
// continue button that counts as accepting the step and opens the market category the step
// allows. It always covers the whole screen. Main thread only.

#include "vannic/framework/Tutorial/GuideViews.h"

#define CREATURE_GUIDE_OVERLAY_FIELDS(F) F(Ref<UILabel>, messageLabel2, setMessageLabel2)

class CreatureGuideOverlayView : public GuideOverlayView {
    DECLARE_MODEL(CreatureGuideOverlayView, GuideOverlayView, CREATURE_GUIDE_OVERLAY_FIELDS)
public:
    CreatureGuideOverlayView() = default;
    static Ref<CreatureGuideOverlayView> viewWithGuideImage(const String& imageUrl);

    void drawRect(const Rect& rect) override;
    // In explanation style the overlay takes the touch; otherwise it passes it on.
    UIView* hitTest(const Point& point, UIEvent* event) override;
    void setMessage(const String& message) override;
    void pressContinueButton(Object* sender);
    bool explanationStyle() const { return explanationStyle_; }
    void setExplanationStyle(bool on) { explanationStyle_ = on; }

private:
    bool explanationStyle_ = false;
};
