#pragma once
// The overlay half of the view service: every dialog goes on screen as a modal overlay
// above the top-level view, inside a full-screen touch-eating wrapper with a translucent
// black background (only the newest greyed wrapper shows its grey), and comes off through
// it again; slider dialogs float unwrapped above the stack. Notifications tell when an
// overlay is shown, dismissed and removed; new overlays can be held back until a time;
// dialogs are dismissed in bulk. The processing indicator lives here too: a blocking view
// that freezes input at once and, a quarter of a second later, a processing view.
//
// Dialog operations are sent by name ("dismissed:", "startInteractionTimerWithDelay:",
// "viewDidAppear", "stickyView"), and kinds are told by the registered class names
// "XibDialogView", "XibSliderDialogView" and "ProcessingView": a name no class is
// registered under matches nothing. Main thread only.

#include <vector>

#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UIView.h"

class Array;
class Dictionary;
class Timer;
class TouchEatingView;
class UIColor;
class UIImage;
class UIImageView;

class ViewUtilOverlays : public Object {
    DECLARE_CLASS(ViewUtilOverlays, Object)
    DECLARE_SINGLETON(ViewUtilOverlays)
public:
    static constexpr const char* kShownNotification = "kViewUtilOverlayShownNotification";
    static constexpr const char* kDismissedNotification = "kViewUtilOverlayDismissedNotification";
    static constexpr const char* kRemovedNotification = "kViewUtilOverlayRemovedNotification";
    static constexpr const char* kBlockingViewDidShowNotification = "kViewUtilBlockingViewDidShowNotification";
    static constexpr const char* kBlockingViewDidHideNotification = "kViewUtilBlockingViewDidHideNotification";

    ViewUtilOverlays();
    ~ViewUtilOverlays() override;

    static void setTopLevelView(UIView* view);
    static UIView* topLevelView();
    // A page put in front of the view goes back under the dialogs shown in it (oldest
    // first) and the floating overlays over those.
    static void bringOverlaysToFront(UIView* view);
    // The stack of wrappers (oldest first) and the floating overlays, in the order added.
    const std::vector<Ref<UIView>>& overlays() const { return overlays_; }
    const std::vector<Ref<UIView>>& floatingOverlays() const { return floatingOverlays_; }
    double dontShowDialogsUntil() const { return dontShowDialogsUntil_; }
    void setDontShowDialogsUntil(double time) { dontShowDialogsUntil_ = time; }
    void resetDelay() { dontShowDialogsUntil_ = 0; }
    // Black at the single-precision 0.7.
    static Ref<UIColor> defaultBackground();
    // While something covers the board before it first shows (the title screen), a dialog's
    // blurred backdrop would picture the cover: those taken meanwhile are taken again, each
    // without its own and the newer dialogs, once the board is uncovered.
    static void setBoardCovered(bool covered);

    // ---- showing ----
    // A dialog: slider dialogs go first; the full form, then centred, popped in after
    // 0.2 s, and told when it may take touches (0.5 s) and that it appeared.
    static void showOverlay(UIView* overlay, UIView* underView = nullptr, bool fade = true, bool eatsTouches = true);
    static void showNoFadeOverlay(UIView* overlay);
    // The full form: wrapped, the older grey cleared (with fade), sized for the device
    // (isIpad: the oriented screen; else 480x320 or 320x480 scaled unless both orientations
    // are allowed), centred, announced, then on screen now or once the hold-back time is
    // reached. A nil colour is the default grey; a nil under view the top-level view.
    static void showOverlayFull(UIView* overlay, bool fade, UIColor* backgroundColor = nullptr, UIView* underView = nullptr,
                                bool isIpad = false, bool eatsTouches = true);
    // The second form: no sizing and no blur; centred afterwards with all margins free.
    static void showOverlayCentred(UIView* overlay, bool fade, UIColor* backgroundColor = nullptr, UIView* underView = nullptr);
    static void showOverlayScalePopIn(UIView* overlay, bool scalePopIn);
    static void showFloatingOverlay(UIView* view, UIView* underView = nullptr);
    // A floating overlay starting to close: until dismissFloatingOverlay takes it away, a clear
    // view where it stood takes the taps that follow, so a second tap on its button reaches
    // nothing under it.
    static void shieldClosingFloatingOverlay(UIView* view);

    // ---- dismissing ----
    // Fades the wrapper out and pops the overlay out; once faded the wrapper leaves, and
    // the newest greyed wrapper left gets its grey back.
    static void dismissOverlay(UIView* overlay);
    static void overlayDismissed(UIView* overlay);
    void fadedOut(UIView* overlay) { overlayDismissed(overlay); }
    // The overlay's wrapper off the screen and the stack; a view not wrapped by the stack
    // just leaves its superview. The removed notification follows either way.
    static void removeOverlay(UIView* overlay);
    static void dismissFloatingOverlay(UIView* view);
    static void dismissDialogs(bool topOnly, bool pressedBack);
    static void dismissTopDialog() { dismissDialogs(true, false); }
    static void dismissTopDialogWithBackPress() { dismissDialogs(true, true); }
    static void dismissAllDialogs() { dismissDialogs(false, false); }
    static void dismissSliderDialogs(bool all);
    static void dismissAllSliderDialogs() { dismissSliderDialogs(true); }
    static void dismissNonStickySliderDialogs() { dismissSliderDialogs(false); }
    // The wrappers of dialogs of the class leave the screen and the stack (each announced
    // removed once); floating overlays of the class are dismissed.
    static void dismissDialogsOfClass(const String& className);
    // Every wrapper leaves the screen and the stack, each announced removed once; the
    // dialogs are not told.
    static void dismissAllNonSliderDialogs();

    // ---- queries ----
    // The dialog a back press or dismissTopDialog reaches: the first floating slider dialog,
    // else the dialog of the newest wrapper that has one; nil for none.
    static UIView* topDialog();
    // The oldest dialog of the class (or a subclass); nil for none or an unknown class.
    static UIView* overlayOfClass(const String& className);
    static bool showingOverlay();
    static bool showingOverlay(const String& className);
    static bool showingOverlayExcept(const String& className);
    static void resetAllOverlayFrames();
    // Shows or hides every view of the collection; other elements are skipped.
    static void showCollection(const Array* views);
    static void hideCollection(const Array* views);

    // ---- processing ----
    static bool processing();
    static void setProcessing(bool on, UIView* customView = nullptr);
    static void setProcessing(bool on, const String& animationName, UIView* customView = nullptr);
    // Input blocked by a transparent view; setProcessing(NO) ends it.
    static void setProcessingWithNoVisibleEffect();
    // On for at least the time; a second request restarts the time.
    static void setProcessingWithTimeout(double seconds);
    // Announces input blocked, then shows the quit dialog.
    static void showQuitPopup();
    // The operation at once, with no indicator.
    static void showProcessingForObject(Object* object, const String& selector);
    // A system alert of the dictionary's "title" and "message" with one "OK" button.
    static void showAlert(const Dictionary* alert);
    UIView* blockingView() const;
    UIView* processingView() const { return processingView_.get(); }

private:
    void internalShow(const Ref<UIView>& wrapper, UIView* underView);
    // The wrapper made, announced and put on screen (now or when held back until).
    void present(const Ref<TouchEatingView>& wrapper, UIView* overlay, UIView* underView);
    Ref<TouchEatingView> wrap(UIView* overlay, bool fade, UIColor* background, bool eatsTouches);
    void bringFloatingToFront(UIView* underView);
    void retakeCoveredBackdrops();
    // The screen blurred for a new dialog's backdrop, without the dialogs fading out.
    Ref<UIImage> backdropScreenshot();
    // Takes the wrappers off screen and out of the stack, each announced removed.
    void dropWrappers(const std::vector<Ref<UIView>>& wrappers);
    void internalSetProcessing(bool on, const String& animationName, UIView* customView);
    void showProcessingView(const String& animationName, const Ref<UIView>& customView);
    void showBlockingViewWithAlpha(float alpha);
    void hideBlockingView();
    void onProcessingTimer();

    std::vector<Ref<UIView>> overlays_;
    std::vector<Ref<UIView>> floatingOverlays_;
    std::vector<WeakRef<UIImageView>> coveredBackdrops_;  // oldest first
    std::vector<WeakRef<UIView>> closingWrappers_;       // fading out, still on screen
    struct ClosingShield {
        WeakRef<UIView> overlay;
        Ref<UIView> shield;
    };
    std::vector<ClosingShield> closingShields_;
    void dropClosingShields(const UIView* overlay);
    bool boardCovered_ = false;
    Ref<UIView> processingView_;
    Ref<TouchEatingView> blockingView_;
    WeakRef<UIView> topView_;
    Ref<Timer> processingTimer_;
    bool processing_ = false;
    double dontShowDialogsUntil_ = 0;
};
