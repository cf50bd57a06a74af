#pragma once
// The views through which the tutorial speaks: the guide in a corner with a speech bubble
// (it never takes a touch: touches go to the dialog above it or the page beneath), the
// full-screen guide the player closes, the full-screen intro that opens a further dialog
// when accepted, and the cinematic intro whose picture pans behind messages fading in and
// out, ending with a button or closing by itself. The intro's sequence is driven by the
// ends of view animations, each step starting the next. Main thread only.

#include <deque>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"

#define GUIDE_OVERLAY_FIELDS(F)                                                   \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)                        \
    F(Ref<Q7ImageView>, bubbleImage, setBubbleImage)                              \
    F(Ref<UILabel>, messageLabel, setMessageLabel)                                \
    F(Ref<UIView>, guideView, setGuideView)                                       \
    F(Ref<UIView>, fullScreenImageExplanationView, setFullScreenImageExplanationView)

class GuideOverlayView : public XibDialogView {
    DECLARE_MODEL(GuideOverlayView, XibDialogView, GUIDE_OVERLAY_FIELDS)
public:
    static constexpr double kMessageFadeSeconds = 0.2;

    GuideOverlayView() = default;
    static Ref<GuideOverlayView> viewWithGuideImage(const String& imageUrl);
    void initWithGuideImage(const String& imageUrl);

    void setBubbleImageName(const String& name);
    String message() const;
    // The same text again changes nothing; a first text fades the bubble in, no text out.
    virtual void setMessage(const String& message);
    void displayWithUnderView(UIView* underView) override;
    void hide();
    void hideOnly();
    void showAgain();
    // Never the guide itself: the first floating overlay, else the first overlay without
    // the guide, else the current page.
    UIView* hitTest(const Point& point, UIEvent* event) override;
};

#define FULL_SCREEN_GUIDE_FIELDS(F)                               \
    F(Ref<UIView>, fullScreenView, setFullScreenView)             \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)        \
    F(Ref<UILabel>, messageLabel, setMessageLabel)                \
    F(Ref<UIButton>, continueButton, setContinueButton)           \
    F(Ref<UIButton>, closeButton, setCloseButton)

class FullScreenGuideOverlayView : public TutorialDialogView {
    DECLARE_MODEL(FullScreenGuideOverlayView, TutorialDialogView, FULL_SCREEN_GUIDE_FIELDS)
public:
    FullScreenGuideOverlayView() = default;
    static Ref<FullScreenGuideOverlayView> viewWithMessage(const String& message, const String& guide);
    void init() override;
    void initWithMessage(const String& message, const String& guide);
    void setupWithMessage(const String& message, const String& guide);
    // "message" and "guide".
    void setupWithDictionary(const Ref<Object>& dictionary) override;
    void displayWithUnderView(UIView* underView) override;
    // The dialog's close, then the arrow timer stops.
    void accepted(Object* sender) override;
    void dismissedWithInfo(const Value& info, Object* sender) override;
};

#define FULL_SCREEN_INTRO_FIELDS(F) F(Ref<XibDialogView>, detailsDialogView, setDetailsDialogView)

class FullScreenIntroView : public FullScreenGuideOverlayView {
    DECLARE_MODEL(FullScreenIntroView, FullScreenGuideOverlayView, FULL_SCREEN_INTRO_FIELDS)
public:
    FullScreenIntroView() = default;
    static Ref<FullScreenIntroView> viewWithMessage(const String& message, const String& guide);
    String nibName() const override { return "FullScreenGuideOverlayView"; }
    // The details dialog first, when there is one.
    void accepted(Object* sender) override;
};

#define FULL_SCREEN_TUTORIAL_INTRO_FIELDS(F)                      \
    F(Ref<UIView>, fullScreenView, setFullScreenView)             \
    F(Ref<UIView>, containerView, setContainerView)               \
    F(Ref<UIImageView>, frameImageView, setFrameImageView)        \
    F(Ref<Q7ImageView>, imageView, setImageView)                  \
    F(Ref<UILabel>, messageLabel, setMessageLabel)                \
    F(Ref<UIButton>, okButton, setOkButton)

class FullScreenTutorialIntroView : public TutorialDialogView {
    DECLARE_MODEL(FullScreenTutorialIntroView, TutorialDialogView, FULL_SCREEN_TUTORIAL_INTRO_FIELDS)
public:
    static constexpr double kMessageFadeSeconds = 0.5;

    FullScreenTutorialIntroView() = default;
    static Ref<FullScreenTutorialIntroView> viewWithMessages(const std::vector<String>& messages, const String& image);
    void init() override;
    void setupWithMessages(const std::vector<String>& messages, const String& image);
    // "messages", "image", "messageDuration", "endPause", "fadeIn", "fadeOut", "buttonText".
    void setupWithDictionary(const Ref<Object>& dictionary) override;
    void displayWithUnderView(UIView* underView) override;
    void accepted(Object* sender) override;

    // The steps, each started by the end of the one before.
    void startIntro();
    void showNextMessage();
    void hideMessage();
    void endIntro();

    // At least one second.
    float messageDuration() const { return messageDuration_ < 1 ? 1 : messageDuration_; }
    float endPause() const { return endPause_; }
    float fadeIn() const { return fadeIn_; }
    float fadeOut() const { return fadeOut_; }
    bool showButtonAtEnd() const { return showButtonAtEnd_; }
    const std::deque<String>& messages() const { return messages_; }

private:
    std::deque<String> messages_;
    float messageDuration_ = 0;
    float endPause_ = 0;
    float fadeIn_ = 0;
    float fadeOut_ = 0;
    bool showButtonAtEnd_ = false;
};
