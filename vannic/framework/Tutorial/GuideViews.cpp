#include "vannic/framework/Tutorial/GuideViews.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(GuideOverlayView)
METHOD("setMessage:", &GuideOverlayView::setMessage)
METHOD("setBubbleImageName:", &GuideOverlayView::setBubbleImageName)
METHOD("hide", &GuideOverlayView::hide)
METHOD("hideOnly", &GuideOverlayView::hideOnly)
METHOD("showAgain", &GuideOverlayView::showAgain)
END_METHODS
BEGIN_METHODS(FullScreenGuideOverlayView)
METHOD("accepted:", &FullScreenGuideOverlayView::accepted)
METHOD("dismissed:", &FullScreenGuideOverlayView::dismissed)
END_METHODS
DEFINE_CLASS(FullScreenIntroView)
BEGIN_METHODS(FullScreenTutorialIntroView)
METHOD("accepted:", &FullScreenTutorialIntroView::accepted)
END_METHODS

namespace {
constexpr unsigned long kEaseIn = UIView::AnimationOptionCurveEaseIn;
constexpr unsigned long kLinear = UIView::AnimationOptionCurveLinear;
constexpr double kPanMargin = 10;

Ref<Object> guideRootController() { return CallCenter::getInstanceOfViewController("MasterViewController"); }

// The view's frame scaled for the device (unless its file was scaled up whole), centred in
// its parent when asked.
void scaleGuideFrame(const XibView& owner, UIView* view, bool centre) {
    if (!view) return;
    if (!owner.contentScaledUp()) ViewArrangement::setScaledFrame(*view, view->frame());
    if (!centre || !view->superview()) return;
    const Rect parent = view->superview()->bounds();
    Rect frame = view->frame();
    frame.origin = Point{(parent.size.width - frame.size.width) / 2, (parent.size.height - frame.size.height) / 2};
    view->setFrame(frame);
}

bool guideInside(UIView* ancestor, const UIView* view) {
    for (const UIView* v = view; v; v = v->superview())
        if (v == ancestor) return true;
    return false;
}

String guideText(const Dictionary& d, const char* key) {
    const Value v = d.objectForKey(key);
    return v.isString() ? v.string() : String();
}

float guideSeconds(const Dictionary& d, const char* key) {
    const Value v = d.objectForKey(key);
    if (!v.isNumber()) return 0;
    const float f = v.floatValue();
    // Durations stay finite and within an hour.
    return f > 0 && f < 3600 ? f : 0;
}
}  // namespace

// ---------------------------------------------------------------- guide overlay

Ref<GuideOverlayView> GuideOverlayView::viewWithGuideImage(const String& imageUrl) {
    Ref<GuideOverlayView> view = make<GuideOverlayView>();
    view->initWithGuideImage(imageUrl);
    return view;
}

void GuideOverlayView::initWithGuideImage(const String& imageUrl) {
    init();
    if (guideImageView()) guideImageView()->setImageUrl(imageUrl);
    setEatTouches(false);
    scaleGuideFrame(*this, guideView().get(), false);
    scaleGuideFrame(*this, fullScreenImageExplanationView().get(), true);
}

void GuideOverlayView::setBubbleImageName(const String& name) {
    if (bubbleImage()) bubbleImage()->setImageUrl(ImageUtil::guideBubbleImageUrl(name));
}

String GuideOverlayView::message() const { return messageLabel() ? messageLabel()->text() : String(); }

void GuideOverlayView::setMessage(const String& text) {
    Ref<UILabel> label = messageLabel();
    if (!label) return;
    const String current = label->text();
    if (!text.isEmpty()) {
        if (text == current) return;
        if (current.isEmpty()) {
            Ref<UIView> bubble = bubbleImage();
            UIView::animateWithDuration(kMessageFadeSeconds, [label, bubble] {
                label->setAlpha(1);
                if (bubble) bubble->setAlpha(1);
            });
        }
        label->setText(text);
        return;
    }
    if (current.isEmpty()) return;
    Ref<UIView> bubble = bubbleImage();
    UIView::animateWithDuration(kMessageFadeSeconds, [label, bubble] {
        label->setAlpha(0);
        if (bubble) bubble->setAlpha(0);
    });
    label->setText(String());
}

void GuideOverlayView::displayWithUnderView(UIView* underView) {
    ViewUtilOverlays::showOverlay(this, underView, false, false);
    AnimUtils::fadeIn(this);
}

void GuideOverlayView::hide() {
    AnimUtils::fadeOut(this, nullptr, String(), Value());
    dismissed(this);
}

void GuideOverlayView::hideOnly() {
    for (const Ref<UIView>& view : subviews()) view->setHidden(true);
}

void GuideOverlayView::showAgain() {
    for (const Ref<UIView>& view : subviews()) view->setHidden(false);
}

UIView* GuideOverlayView::hitTest(const Point& point, UIEvent* event) {
    ViewUtilOverlays& overlays = ViewUtilOverlays::instance();
    if (!overlays.floatingOverlays().empty()) {
        UIView* floating = overlays.floatingOverlays().front().get();
        return floating->hitTest(convertPointToView(point, floating), event);
    }
    for (const Ref<UIView>& overlay : overlays.overlays()) {
        if (guideInside(overlay.get(), this)) continue;
        return overlay->hitTest(convertPointToView(point, overlay.get()), event);
    }
    Ref<UIViewController> page = performSelector(guideRootController().get(), "currentViewController").as<UIViewController>();
    UIView* view = page ? page->view() : nullptr;
    return view ? view->hitTest(convertPointToView(point, view), event) : nullptr;
}

// ---------------------------------------------------------------- full-screen guide

Ref<FullScreenGuideOverlayView> FullScreenGuideOverlayView::viewWithMessage(const String& message, const String& guide) {
    Ref<FullScreenGuideOverlayView> view = make<FullScreenGuideOverlayView>();
    view->initWithMessage(message, guide);
    return view;
}

void FullScreenGuideOverlayView::init() {
    TutorialDialogView::init();
    setEatTouches(true);
    scaleGuideFrame(*this, fullScreenView().get(), true);
}

void FullScreenGuideOverlayView::initWithMessage(const String& message, const String& guide) {
    init();
    setupWithMessage(message, guide);
}

void FullScreenGuideOverlayView::setupWithMessage(const String& message, const String& guide) {
    if (guideImageView()) guideImageView()->setImageUrl(ImageUtil::guideFullScreenImageUrl(guide));
    if (messageLabel()) messageLabel()->setText(message);
}

void FullScreenGuideOverlayView::setupWithDictionary(const Ref<Object>& object) {
    Ref<Dictionary> entry = cast<Dictionary>(object);
    if (!entry) return;
    setupWithMessage(guideText(*entry, "message"), guideText(*entry, "guide"));
}

void FullScreenGuideOverlayView::displayWithUnderView(UIView* underView) {
    ViewUtilOverlays::showOverlayFull(this, true, nullptr, underView);
    if (superview()) AnimUtils::fadeIn(superview());
    AnimUtils::slideIn(this);
    viewWillAppear();
}

void FullScreenGuideOverlayView::accepted(Object* sender) {
    TutorialDialogView::accepted(sender);
    setTimer(nullptr);
}

void FullScreenGuideOverlayView::dismissedWithInfo(const Value& info, Object* sender) {
    TutorialDialogView::dismissedWithInfo(info, sender);
    setTimer(nullptr);
}

// ---------------------------------------------------------------- full-screen intro

Ref<FullScreenIntroView> FullScreenIntroView::viewWithMessage(const String& message, const String& guide) {
    Ref<FullScreenIntroView> view = make<FullScreenIntroView>();
    view->initWithMessage(message, guide);
    return view;
}

void FullScreenIntroView::accepted(Object* sender) {
    if (Ref<XibDialogView> details = detailsDialogView()) details->show();
    FullScreenGuideOverlayView::accepted(sender);
}

// ---------------------------------------------------------------- cinematic intro

Ref<FullScreenTutorialIntroView> FullScreenTutorialIntroView::viewWithMessages(const std::vector<String>& messages,
                                                                               const String& image) {
    Ref<FullScreenTutorialIntroView> view = make<FullScreenTutorialIntroView>();
    view->init();
    view->setupWithMessages(messages, image);
    return view;
}

void FullScreenTutorialIntroView::init() {
    TutorialDialogView::init();
    if (messageLabel()) messageLabel()->setAlpha(0);
    if (okButton()) {
        okButton()->setAlpha(0);
        okButton()->setEnabled(false);
    }
    messageDuration_ = endPause_ = fadeIn_ = fadeOut_ = 0;
    showButtonAtEnd_ = false;
    setEatTouches(true);
}

void FullScreenTutorialIntroView::setupWithMessages(const std::vector<String>& messages, const String& image) {
    if (!image.isEmpty() && imageView()) imageView()->setImageUrl(ImageUtil::tutorialImageUrl(image));
    messages_.assign(messages.begin(), messages.end());
}

void FullScreenTutorialIntroView::setupWithDictionary(const Ref<Object>& object) {
    Ref<Dictionary> entry = cast<Dictionary>(object);
    if (!entry) return;
    std::vector<String> messages;
    if (Ref<Array> list = entry->objectForKey("messages").as<Array>())
        for (const Value& message : *list)
            if (message.isString()) messages.push_back(message.string());
    setupWithMessages(messages, guideText(*entry, "image"));
    messageDuration_ = guideSeconds(*entry, "messageDuration");
    endPause_ = guideSeconds(*entry, "endPause");
    fadeIn_ = guideSeconds(*entry, "fadeIn");
    fadeOut_ = guideSeconds(*entry, "fadeOut");
    const String buttonText = guideText(*entry, "buttonText");
    if (!buttonText.isEmpty()) {
        if (okButton()) okButton()->setTitle(buttonText, UIControl::StateNormal);
        showButtonAtEnd_ = true;
    }
    if (fadeIn_ > 0 && imageView()) imageView()->setAlpha(0);
}

void FullScreenTutorialIntroView::displayWithUnderView(UIView* underView) {
    performSelector(guideRootController().get(), "setShouldAutorotate:", {Value(false)});
    ViewUtilOverlays::showOverlayFull(this, true, nullptr, underView);
    viewWillAppear();
    startIntro();
}

void FullScreenTutorialIntroView::startIntro() {
    Ref<UIView> picture = imageView();
    Ref<UIView> container = containerView();
    if (picture && container) {
        const int64_t orientation = RawInputHandler::instance().orientation();
        const double screen = orientation == 3 || orientation == 4 ? ScreenMetrics::height() : ScreenMetrics::width();
        Rect frame = picture->frame();
        if (frame.size.height > 0) frame.size.width *= screen / frame.size.height;
        const Rect box = container->frame();
        frame.origin.x = box.origin.x + box.size.width;
        picture->setFrame(frame);
        if (fadeIn_ > 0) UIView::animateWithDuration(fadeIn_, 0, kEaseIn, [picture] { picture->setAlpha(1); }, {});
        const double pan = static_cast<double>(messages_.size()) * (messageDuration() + 1);
        const double endX = box.size.width - frame.size.width - kPanMargin;
        UIView::animateWithDuration(pan, 0, kLinear, [picture, endX] {
            Rect moved = picture->frame();
            moved.origin.x = endX;
            picture->setFrame(moved);
        }, {});
    }
    // With nothing to say the intro ends at once rather than holding the screen.
    if (messages_.empty()) {
        endIntro();
        return;
    }
    showNextMessage();
}

void FullScreenTutorialIntroView::showNextMessage() {
    if (messages_.empty()) return;
    Ref<UILabel> label = messageLabel();
    const String next = messages_.front();
    messages_.pop_front();
    WeakRef<FullScreenTutorialIntroView> weak(this);
    if (label) {
        label->setText(next);
        label->setAlpha(0);
    }
    UIView::animateWithDuration(kMessageFadeSeconds, 0, kEaseIn, [label] { if (label) label->setAlpha(1); }, [weak](bool) {
        if (Ref<FullScreenTutorialIntroView> intro = weak.lock()) intro->hideMessage();
    });
}

void FullScreenTutorialIntroView::hideMessage() {
    Ref<UILabel> label = messageLabel();
    WeakRef<FullScreenTutorialIntroView> weak(this);
    if (!messages_.empty()) {
        UIView::animateWithDuration(kMessageFadeSeconds, messageDuration_, kEaseIn, [label] { if (label) label->setAlpha(0); },
                                    [weak](bool) {
                                        if (Ref<FullScreenTutorialIntroView> intro = weak.lock()) intro->showNextMessage();
                                    });
        return;
    }
    const double wait = static_cast<double>(messageDuration_) + endPause_;
    if (showButtonAtEnd_) {
        UIView::animateWithDuration(kMessageFadeSeconds, wait, kEaseIn, [label] { if (label) label->setAlpha(0); }, [weak](bool) {
            if (Ref<FullScreenTutorialIntroView> intro = weak.lock()) intro->endIntro();
        });
        return;
    }
    std::vector<Ref<UIView>> fading{imageView(), containerView(), fullScreenView(), frameImageView()};
    UIView::animateWithDuration(fadeOut_, wait, kEaseIn, [fading] {
        for (const Ref<UIView>& view : fading)
            if (view) view->setAlpha(0);
    }, [weak](bool) {
        if (Ref<FullScreenTutorialIntroView> intro = weak.lock()) intro->endIntro();
    });
}

void FullScreenTutorialIntroView::endIntro() {
    if (!showButtonAtEnd_) {
        accepted(this);
        return;
    }
    Ref<UIButton> button = okButton();
    if (!button) return;
    button->setEnabled(true);
    button->setAlpha(0);
    UIView::animateWithDuration(kMessageFadeSeconds, 0, kEaseIn, [button] { button->setAlpha(1); }, {});
}

void FullScreenTutorialIntroView::accepted(Object* sender) {
    performSelector(guideRootController().get(), "setShouldAutorotate:", {Value(true)});
    TutorialDialogView::accepted(sender);
}
