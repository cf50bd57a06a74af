#pragma once
// A page of the game: the root controller switches between pages by class name and tells
// each one when it comes and goes. A page has a widget view of its own drawn over the game,
// and the UI layers see its touches before the page does. VannicViewController adds where
// the page's back and close buttons go. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIViewController.h"

class GLView;
class UIEvent;

class ViewControllerBase : public UIViewController {
    DECLARE_CLASS(ViewControllerBase, UIViewController)
public:
    ViewControllerBase();
    ViewControllerBase(const String& nibName, const Ref<Bundle>& bundle);
    ~ViewControllerBase() override;

    // The call context the API client sends while this page shows.
    virtual String apiContext() const { return className(); }
    // Whether the container swallows the touches this page leaves.
    virtual bool eatTouches() const { return true; }
    virtual void refresh() {}
    void refreshPage() { refreshPageWithParams(nullptr); }
    virtual void refreshPageWithParams(const Ref<Dictionary>& params) { refresh(); }
    virtual void jumpToSection(const String& section) {}
    virtual bool isFullScreen() const { return false; }
    bool isCurrentViewController() const;
    virtual void orientationChangingTo(long orientation) {}
    virtual void orientationChangedFrom(long orientation) {}

    // ---- page events, from the root controller's switch ----
    // Shows the page's widget view; the widget root lays out at the next frame.
    virtual void willJumpIntoPage();
    virtual void didJumpIntoPage() {}
    // Hides the page's widget view.
    virtual void willJumpOutOfPage();
    virtual void didJumpOutOfPage() {}

    // The main UI layer's widget root; nil before the root controller has one.
    GLView* glRootView() const;
    // Made at the first call, the size of the widget root, and kept under it.
    GLView* glView();
    GLView* existingGlView() const { return glView_.get(); }
    void initializeOutletsForLayout(GLView* layout);

    // ---- touches: the UI layers first, then the page's own handling ----
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    virtual void handleTouchesBegan(const TouchSet& touches, UIEvent* event) { UIViewController::touchesBegan(touches, event); }
    virtual void handleTouchesMoved(const TouchSet& touches, UIEvent* event) { UIViewController::touchesMoved(touches, event); }
    virtual void handleTouchesEnded(const TouchSet& touches, UIEvent* event) { UIViewController::touchesEnded(touches, event); }

    virtual void backPressed();

    // Whether the page's phone layout has been scaled up for a tablet (done once per view),
    // and whether its own code scales its parts there instead.
    bool isScaledForTablet() const { return scaledForTablet_; }
    virtual bool scalesItselfForTablet() const { return false; }
    void setScaledForTablet(bool scaled) { scaledForTablet_ = scaled; }

private:
    Ref<GLView> glView_;
    bool scaledForTablet_ = false;
};

// Where the page's back and close buttons switch to, and with which animation; set by
// whoever opens the page.
class VannicViewController : public ViewControllerBase {
    DECLARE_CLASS(VannicViewController, ViewControllerBase)
public:
    using ViewControllerBase::ViewControllerBase;

    const String& onBackPageName() const { return onBackPageName_; }
    void setOnBackPageName(const String& name) { onBackPageName_ = name; }
    const String& onClosePageName() const { return onClosePageName_; }
    void setOnClosePageName(const String& name) { onClosePageName_ = name; }
    int32_t onBackAnimation() const { return onBackAnimation_; }
    void setOnBackAnimation(int32_t animation) { onBackAnimation_ = animation; }
    int32_t onCloseAnimation() const { return onCloseAnimation_; }
    void setOnCloseAnimation(int32_t animation) { onCloseAnimation_ = animation; }

private:
    String onBackPageName_;
    String onClosePageName_;
    int32_t onBackAnimation_ = 0;
    int32_t onCloseAnimation_ = 0;
};
