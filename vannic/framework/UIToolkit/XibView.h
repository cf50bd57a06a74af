#pragma once
// The base of every view whose content comes from an interface file: the file named after
// the class (or its nibName), chosen for the device and the interface orientation, is
// loaded with the view as its owner, its root view becomes the view's content, and the view
// takes the content's size, scaled up on tablets. A class with different portrait and
// landscape files reloads its content when the device turns. Views code adds go into the
// content. Main thread only.
//
// Code makes these views with make<T>() followed by init() (or one of the subclass's
// initialisers), so the loading sees the subclass's nibName and outlets.

#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIView.h"

class XibView : public UIView {
    DECLARE_CLASS(XibView, UIView)
public:
    XibView() = default;
    ~XibView() override;

    // Loads the content; the view's frame becomes the content's (scaled) frame.
    virtual void init();
    // Placed in another interface file: loads its own content, keeps the decoded frame.
    bool initWithCoder(NibDecoder& coder) override;

    // The base name of the class's interface files.
    virtual String nibName() const;
    virtual String layoutName() const { return {}; }
    void initNibNames();
    String nibNameForInterfaceOrientation(long long orientation) const;
    void setupView();
    virtual void setupUIKitView();
    virtual void setupQ7UIView() {}
    void loadNibObjects(const String& name);
    void transitionToInterfaceOrientation(long long orientation);
    void orientationChanged();
    Rect loadedFrameRect() const;

    // The loaded content keeps the view's size at the origin.
    void setFrame(const Rect& frame) override;
    void setFrameSuper(const Rect& frame) { UIView::setFrame(frame); }
    // Into the loaded content; only the content itself is added directly.
    void addSubview(UIView* view) override;
    void addSubviewSuper(UIView* view) { UIView::addSubview(view); }

    // YES when C_SCALING_FACTOR is above 1.
    virtual bool allowIPadScaling() const;
    virtual void playTapSound();
    void playTapConfirmSound();
    virtual void backPressed() {}
    // One log line naming the key and the base name; the key is ignored.
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

    UIView* loadedView() const { return loadedView_.get(); }
    // The content is a phone file scaled up whole for the tablet: its frames and texts are
    // already at the tablet's size, so a class scales none of them again.
    bool contentScaledUp() const;
    // Scales the content for the tablet now, once, keeping the view's origin: for a view that
    // keeps its file's size where it loads but shows on a page scaled up whole.
    void scaleUpContent();
    const String& portraitNibName() const { return portraitNibName_; }
    const String& landscapeNibName() const { return landscapeNibName_; }
    bool observesRotation() const { return static_cast<bool>(rotationObserver_); }
    // The widget framework's view; set only by an interface-file connection.
    const Ref<Object>& glView() const { return glView_; }
    void setGlView(const Ref<Object>& view) { glView_ = view; }

    // Forgets the names chosen per base name (tests change device and files).
    static void resetNibNameCaches();

private:
    void scaleLoadedView();

    Ref<UIView> loadedView_;
    // The file's top-level views after the first, which its outlets keep.
    std::vector<WeakRef<UIView>> fileViews_;
    String loadedNibName_;
    String portraitNibName_;
    String landscapeNibName_;
    Ref<Object> glView_;
    ObserverToken rotationObserver_;
};
