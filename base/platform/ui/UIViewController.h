#pragma once
// A view controller: makes its view when first asked (from its interface file when it has
// a nib name, else a plain view the size of the screen), hears when the view appears and
// disappears, presents other controllers modally over its window, and turns with the
// device within the orientations it supports.

#include <functional>

#include "base/platform/ui/UIResponder.h"

class Bundle;
class UIView;

class UIViewController : public UIResponder {
    DECLARE_CLASS(UIViewController, UIResponder)
public:
    // Interface orientations and their mask bits (1 << orientation), as the platform
    // numbers them.
    enum : long {
        InterfaceOrientationPortrait = 1,
        InterfaceOrientationPortraitUpsideDown = 2,
        InterfaceOrientationLandscapeRight = 3,
        InterfaceOrientationLandscapeLeft = 4,
    };
    enum : unsigned long {
        OrientationMaskPortrait = 1ul << 1,
        OrientationMaskPortraitUpsideDown = 1ul << 2,
        OrientationMaskLandscapeRight = 1ul << 3,
        OrientationMaskLandscapeLeft = 1ul << 4,
        OrientationMaskLandscape = (1ul << 3) | (1ul << 4),
        OrientationMaskAllButUpsideDown = (1ul << 1) | (1ul << 3) | (1ul << 4),
        OrientationMaskAll = 30,
    };

    UIViewController();
    // initWithNibName:bundle: (a nil bundle is the main bundle).
    UIViewController(const String& nibName, const Ref<Bundle>& bundle);
    ~UIViewController() override;

    const String& nibName() const { return nibName_; }
    // Made on first use: loadView, then viewDidLoad.
    UIView* view();
    void setView(UIView* view);
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    // Loads the interface file with this controller as owner (it connects "view"), else
    // makes a plain view. A file that fails or leaves no view gives a plain view and a
    // log line.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void didReceiveMemoryWarning() {}

    // ---- modal presentation ----
    // The controller's view covers this controller's window (flexible size). Refused with
    // a log line while this controller presents another, when the controller is already
    // presented, or when this controller's view is in no window. The completion runs
    // after the appearance calls; nothing is animated here.
    void presentViewController(const Ref<UIViewController>& controller, bool animated, std::function<void()> completion);
    void presentModalViewController(const Ref<UIViewController>& controller, bool animated) {
        presentViewController(controller, animated, nullptr);
    }
    // Dismisses what this controller presents, or, when it presents nothing, this
    // controller from its presenter.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    void dismissModalViewControllerAnimated(bool animated) { dismissViewControllerAnimated(animated, nullptr); }
    const Ref<UIViewController>& presentedViewController() const { return presented_; }
    Ref<UIViewController> presentingViewController() const { return presenting_.lock(); }

    // ---- orientation ----
    long interfaceOrientation() const { return interfaceOrientation_; }
    virtual bool shouldAutorotate() { return true; }
    virtual unsigned long supportedInterfaceOrientations() { return OrientationMaskAllButUpsideDown; }
    virtual void willRotateToInterfaceOrientation(long orientation, double duration) {}
    virtual void willAnimateRotationToInterfaceOrientation(long orientation, double duration) {}
    virtual void didRotateFromInterfaceOrientation(long fromOrientation) {}
    // Turns to the orientation when it is allowed, then the presented controller too.
    void rotateToInterfaceOrientation(long orientation);

    UIResponder* nextResponder() const override;
    bool initWithCoder(NibDecoder& coder) override;

protected:
    UIWindow* responderWindow() const override;

private:
    String nibName_;
    Ref<Bundle> nibBundle_;
    Ref<UIView> view_;
    Ref<UIViewController> presented_;
    WeakRef<UIViewController> presenting_;
    long interfaceOrientation_ = InterfaceOrientationPortrait;
};
