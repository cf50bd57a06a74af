#pragma once
// The game view: owns the OpenGL ES 2 context and the framebuffer the world is drawn into,
// drives the frame loop from a run-loop timer of the frame interval × 1/60 s, hands each
// frame's elapsed time to its delegate, then executes the render core's render list and
// presents. Where a display exists the context is a window's (closing it quits the
// application; its mouse is one finger, a touch screen's fingers are fingers); without one it is headless EGL with its own
// framebuffer; when EGL cannot start either, the loop still runs and hands out frames, and
// nothing is drawn. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/String.h"
#include "base/platform/ui/LayerCompositor.h"
#include "base/platform/window/MouseFinger.h"

class DriveViewDelegate;
class GLContext;
class Timer;
class UIWindow;
class WindowGLContext;

// One finger on the view, in points.
using ViewTouch = MouseFinger::Touch;
// The fingers that changed together.
using ViewTouches = std::vector<ViewTouch>;

class EAGLView : public Object {
    DECLARE_CLASS(EAGLView, Object)
public:
    EAGLView();
    ~EAGLView() override;

    // Sets the landscape base orientation, makes the context (a window's when a display
    // exists, else headless; none when neither can be made), sets the viewport from the
    // screen metrics and observes the keyboard.
    void create();
    // On the first layout only: builds the framebuffer and starts the render core, with
    // vertex array objects when the context offers them.
    void layoutSubviews();
    bool hasLaidOutSubviews() const { return hasLaidOutSubviews_; }
    // Whether frames reach a GL context (headless or windowed), and whether it is a window's.
    bool hasContext() const { return context_ != nullptr; }
    bool isWindowed() const { return window_ != nullptr; }

    // ---- frame driver ----
    // Refused while the keyboard is up; a second start changes nothing. Starting (and
    // startDrawing) restarts the render core's idle clocks, so the pause unloads nothing.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    int64_t animationFrameInterval() const { return animationFrameInterval_; }
    // Values below 1 are ignored; a running driver restarts with the new interval.
    void setAnimationFrameInterval(int64_t interval);
    const Ref<Timer>& animationTimer() const { return animationTimer_; }

    // Screens covering the world stop drawing; the driver keeps firing.
    void startDrawing();
    void stopDrawing() { drawing_ = false; }
    bool drawing() const { return drawing_; }
    // Draws the next `count` frames even while drawing is off, then calls `notify` once
    // (after one frame when count is 0 or less).
    void advanceDrawingForNumFrames(int32_t count, std::function<void()> notify);

    // One frame: the driver's callback.
    void drawView(const Ref<Object>& sender);
    // Executes the render list, writes the frame when one was asked for, drops depth and
    // stencil, presents.
    void swapBuffers();

    // Off by default: every frame is rasterised. On, a headless view rasterises only the
    // frames whose pixels are asked for (a snapshot); the rest run every step but the clears
    // and draws (the views over the world are laid out and displayed into nothing). A window's
    // frames are shown.
    static void setRasterisesOnDemand(bool on);
    static bool rasterisesOnDemand();
    // On, every frame written out also draws the window's whole tree at once and logs where
    // the composed views differ from it by more than rounding allows (for checks).
    static void setChecksComposition(bool on);

    // The next drawn frame, views included: straight RGBA rows from the top.
    struct FramePixels {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // Hands the next drawn frame to `read`, as it is drawn (the views it shows are as they
    // were drawn); at once with nullptr when there is no context to read from. A later
    // request replaces one not yet served (its `read` hears nullptr).
    void readNextFrame(std::function<void(const FramePixels* frame)> read);
    // Writes the next drawn frame to a PNG file, then calls `done` with whether it was
    // written, after `seen` (when given) has looked at it; as readNextFrame otherwise.
    void writeNextFrameToPng(const String& path, std::function<void(bool written)> done,
                             std::function<void(const FramePixels& frame)> seen = {});

    // The platform's views laid over every frame (held weakly): each layer's picture, at
    // the frame's pixel scale, drawn again only when what it draws changed, then placed,
    // faded and clipped by the GPU.
    void setViewTree(UIWindow* window);
    // How many layer pictures were drawn so far, for checks.
    uint64_t viewTreeDrawings() const { return viewTreeDrawings_; }
    // The last frame's figures (one whose views did not change draws and uploads nothing).
    const CompositorFigures& compositorFigures() const { return compositor_.figures(); }

    // Where the window's touches go, once per change of fingers (those that changed
    // together); each frame takes them first.
    void setTouchHandler(std::function<void(const ViewTouches&)> handler) { touchHandler_ = std::move(handler); }
    // Where the keyboard's typed text goes (UTF-8), as it arrives with the touches.
    void setTextHandler(std::function<void(const std::string&)> handler) { textHandler_ = std::move(handler); }
    void setKeyHandler(MouseFinger::KeyHandler handler) { keyHandler_ = std::move(handler); }

    void setDelegate(DriveViewDelegate* delegate) { delegate_ = delegate; }
    DriveViewDelegate* delegate() const { return delegate_; }

    // ---- keyboard ----
    // While the keyboard is up the frame loop stands (the world does not move), but the
    // window's input is still taken and the views over the still frame are drawn again when
    // they change, since here the keyboard is the window's own.
    void keyboardWillShow();
    void keyboardDidHide();
    bool keyboardShowing() const { return keyboardShowing_; }

    int32_t backingWidth() const { return backingWidth_; }
    int32_t backingHeight() const { return backingHeight_; }
    // The viewport the view sets at creation: the landscape screen in pixels.
    static void setDefaultViewport();
    // The context, for code that reads the finished frame back; nullptr without one.
    GLContext* context() const { return context_.get(); }

private:
    void makeCurrent();
    // Touches and text to the handlers, a closed window to the application.
    void pumpWindowEvents();
    // A pass while the keyboard is up: input, and the views over the still frame.
    void keyboardPass();
    void writeFrame();
    // Composes the views over the frame when they changed; true when they did.
    bool refreshViewTree();
    // Whether this frame's pixels will be read or shown.
    bool pixelsWanted() const;
    // For a frame not rasterised: the views' display pass when they changed, drawing nothing.
    void displayViewTreeUnseen();

    bool animating_ = false;
    bool drawing_ = true;
    bool keyboardShowing_ = false;
    int64_t animationFrameInterval_ = 1;
    Ref<Timer> animationTimer_;
    std::function<void()> notify_;
    int32_t framesToContinue_ = 0;
    bool notificationScheduled_ = false;
    std::unique_ptr<GLContext> context_;
    WindowGLContext* window_ = nullptr;  // the context, when it is a window's
    std::unique_ptr<MouseFinger> headlessInput_;  // SDL's queue, when there is no window
    std::function<void(const ViewTouches&)> touchHandler_;
    std::function<void(const std::string&)> textHandler_;
    MouseFinger::KeyHandler keyHandler_;
    Ref<Timer> keyboardTimer_;
    WeakRef<UIWindow> viewTree_;
    LayerCompositor compositor_;
    uint64_t drawnViewRevision_ = 0;
    uint64_t displayedViewRevision_ = 0;
    bool viewTreeDrawn_ = false;  // the overlay holds a picture of the views
    bool misfitLogged_ = false;
    uint64_t viewTreeDrawings_ = 0;
    std::function<void(const FramePixels*)> frameReader_;
    int32_t backingWidth_ = 0;
    int32_t backingHeight_ = 0;
    DriveViewDelegate* delegate_ = nullptr;
    double renderTime_ = 0;
    bool hasLaidOutSubviews_ = false;
    bool canDiscard_ = false;
    ObserverToken keyboardWillShowObserver_;
    ObserverToken keyboardDidHideObserver_;
};
