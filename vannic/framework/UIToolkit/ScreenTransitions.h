#pragma once
// Views that hide a change of screen content: the doors transition, whose key-frame file
// closes two doors over the screen, runs the caller's block while they are shut and opens
// them again; and the covering view, which lays its interface file over everything, calls
// the caller's method while the screen is covered and removes itself. Both end by
// themselves; pending delayed calls keep them alive until then. Main thread only.

#include <functional>

#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define FULL_SCREEN_TRANSITION_VIEW_FIELDS(F)                   \
    F(Ref<UIImageView>, leftDoor, setLeftDoor)                  \
    F(Ref<UIImageView>, leftDoorOverlay, setLeftDoorOverlay)    \
    F(Ref<UIImageView>, rightDoor, setRightDoor)                \
    F(Ref<UIImageView>, rightDoorOverlay, setRightDoorOverlay)  \
    F(Ref<UIImageView>, centerGlow, setCenterGlow)              \
    F(String, jsonFileName, setJsonFileName)

class FullScreenTransitionView : public XibDialogView {
    DECLARE_MODEL(FullScreenTransitionView, XibDialogView, FULL_SCREEN_TRANSITION_VIEW_FIELDS)
public:
    void initWithJsonFileName(const String& fileName);
    // The block runs on the main queue at half the longest animation; the view dismisses
    // itself at its end.
    void showWithTransitionBlock(std::function<void()> block);
    void animateTransition();
    // The longest total of the five door animations; 0 when the file has none of them.
    float transitionDuration() const;
    bool isFullScreen() const override { return true; }
};

#define TRANSITIONAL_ANIMATION_VIEW_FIELDS(F) \
    F(String, transitionSelector, setTransitionSelector) \
    F(Ref<Object>, transitionObject, setTransitionObject)

class TransitionalAnimationView : public XibView {
    DECLARE_MODEL(TransitionalAnimationView, XibView, TRANSITIONAL_ANIMATION_VIEW_FIELDS)
public:
    // Shows the cover over the top-level view; the caller gets nothing back.
    static void performAnimationWithTransitionDelegate(Object* delegate, const String& selector, Object* object = nullptr);

    void initWithTransitionDelegate(Object* delegate, const String& selector, Object* object);
    // Subclasses animate the cover in, then call coveringCompleteWithDelay.
    virtual void performCoveringAnimation();
    // Calls the delegate's method with the object, then uncovers after the delay.
    void coveringCompleteWithDelay(double delay);
    // Subclasses animate the cover out, then call uncoveringComplete.
    virtual void performUncoveringAnimation();
    void uncoveringComplete();

    Ref<Object> transitionDelegate() const { return transitionDelegate_.lock(); }
    void setTransitionDelegate(Object* delegate) { transitionDelegate_ = WeakRef<Object>(delegate); }

private:
    WeakRef<Object> transitionDelegate_;
};
