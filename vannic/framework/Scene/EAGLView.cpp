#include "vannic/framework/Scene/EAGLView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/gl/HeadlessGLContext.h"
#include "base/platform/gl/PngWriter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/LayerCompositor.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/window/WindowGLContext.h"
#include "vannic/framework/Scene/DriveViewDelegate.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(EAGLView)

namespace {
constexpr double kDisplayRefreshInterval = 0.016666666666666666;
constexpr const char* kWindowTitle = "Lumora";

// The screen in pixels, landscape when the base orientation is.
void landscapePixelSize(int* width, int* height) {
    const double scale = ScreenMetrics::scale();
    double w = ScreenMetrics::width(), h = ScreenMetrics::height();
    if (!ScreenMetrics::baseOrientationLandscape()) std::swap(w, h);
    *width = static_cast<int>(scale * w);
    *height = static_cast<int>(scale * h);
}

// The black first frame is shown once per process, not after every restart.
bool firstStartDone = false;
bool rasteriseOnDemand = false;
bool checkComposition = false;
// The view whose views the core's overlay shows.
EAGLView* overlayOwner = nullptr;
}  // namespace

void EAGLView::setRasterisesOnDemand(bool on) { rasteriseOnDemand = on; }
bool EAGLView::rasterisesOnDemand() { return rasteriseOnDemand; }
void EAGLView::setChecksComposition(bool on) { checkComposition = on; }

EAGLView::EAGLView() = default;

EAGLView::~EAGLView() {
    if (overlayOwner == this) {
        CoreRenderApi::setScreenOverlayRefresher(nullptr);
        overlayOwner = nullptr;
    }
    if (animationTimer_) animationTimer_->invalidate();
    if (keyboardTimer_) keyboardTimer_->invalidate();
    if (frameReader_) frameReader_(nullptr);
    if (context_) {
        context_->makeCurrent();
        GLFunctions::setCurrent(nullptr);
    }
}

void EAGLView::create() {
    if (Ref<AppDelegateBase> appDelegate = AppDelegateBase::instance()) appDelegate->setUpDefaultScreenOrientation();
    int width = 0, height = 0;
    landscapePixelSize(&width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::string failure;
    if (WindowGLContext::displayPresent()) {
        std::unique_ptr<WindowGLContext> window = WindowGLContext::open(kWindowTitle, width, height, &failure);
        if (window) {
            window_ = window.get();
            context_ = std::move(window);
        } else {
            LOG_DIAG("game view: no window (%s); drawing headless", failure.c_str());
        }
    }
    if (!context_) {
        context_ = HeadlessGLContext::create(width, height, &failure);
        if (!context_) LOG_DIAG("game view: no GL context (%s); frames run without drawing", failure.c_str());
    }
    // Without a window, clicks still come through SDL's queue (a scripted player's).
    if (!window_) {
        headlessInput_ = MouseFinger::openQueue(&failure);
        if (headlessInput_) headlessInput_->setFrameSize({static_cast<double>(width), static_cast<double>(height)});
        else LOG_DIAG("game view: no input queue (%s)", failure.c_str());
    }
    if (context_) LOG_DIAG("game view: drawing %dx%d pixels %s", context_->width(), context_->height(), window_ ? "in a window" : "headless");
    makeCurrent();
    setDefaultViewport();
    keyboardWillShowObserver_ =
        NotificationCenter::defaultCenter().observe("UIKeyboardWillShowNotification", nullptr, [this](const Notification&) { keyboardWillShow(); });
    keyboardDidHideObserver_ =
        NotificationCenter::defaultCenter().observe("UIKeyboardDidHideNotification", nullptr, [this](const Notification&) { keyboardDidHide(); });
}

void EAGLView::makeCurrent() {
    if (context_) context_->makeCurrent();
}

void EAGLView::setDefaultViewport() {
    int width = 0, height = 0;
    landscapePixelSize(&width, &height);
    GLFunctions::current().viewport(0, 0, width, height);
}

void EAGLView::layoutSubviews() {
    if (hasLaidOutSubviews_) return;
    makeCurrent();
    // The context's own framebuffer (8/8/8/8 colour, packed depth-stencil) stays bound, a
    // window's as a headless one's.
    if (context_) {
        backingWidth_ = context_->width();
        backingHeight_ = context_->height();
        canDiscard_ = context_->hasExtension("GL_EXT_discard_framebuffer");
    }
    hasLaidOutSubviews_ = true;
    CoreRenderApi::init();
    // Frames not rasterised leave the overlay behind the views: a capture drawn between them
    // shows the views as they are.
    CoreRenderApi::setScreenOverlayRefresher([this] {
        if (!pixelsWanted()) refreshViewTree();
    });
    overlayOwner = this;
    // ES 2 has vertex array objects only through the extension.
    CRRenderSettings::instance().useVertexArrayObjects = context_ && context_->hasExtension("GL_OES_vertex_array_object");
}

void EAGLView::startAnimation() {
    if (keyboardShowing_) return;
    if (!firstStartDone) {
        firstStartDone = true;
        GLFunctions& gl = GLFunctions::current();
        gl.clearColor(0, 0, 0, 1);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
    }
    // Assets idle while the driver stood are not counted as unused at the next collection.
    TextureManager::preventBulkUnload();
    if (animating_) return;
    // The first frame carries the time since the driver started, not the whole clock.
    if (renderTime_ == 0) renderTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    animationTimer_ = RunLoop::main().scheduleTimer(0, static_cast<double>(animationFrameInterval_) * kDisplayRefreshInterval,
                                                    [this] { drawView(Ref<Object>(animationTimer_)); });
    animating_ = true;
}

void EAGLView::stopAnimation() {
    if (animating_) {
        if (animationTimer_) animationTimer_->invalidate();
        animationTimer_ = nullptr;
        animating_ = false;
    }
    GLFunctions::current().finish();
}

void EAGLView::setAnimationFrameInterval(int64_t interval) {
    if (interval < 1) return;
    animationFrameInterval_ = interval;
    if (animating_) {
        stopAnimation();
        startAnimation();
    }
}

void EAGLView::startDrawing() {
    TextureManager::preventBulkUnload();
    drawing_ = true;
}

void EAGLView::advanceDrawingForNumFrames(int32_t count, std::function<void()> notify) {
    notify_ = std::move(notify);
    notificationScheduled_ = true;
    framesToContinue_ = count;
}

void EAGLView::pumpWindowEvents() {
    if (window_ && window_->isClosed()) return;
    if (!window_ && !headlessInput_) return;
    const double scale = ScreenMetrics::scale() > 0 ? ScreenMetrics::scale() : 1;
    auto hand = [&](const ViewTouches& touches) {
        if (!touchHandler_) return;
        ViewTouches inPoints = touches;
        for (ViewTouch& touch : inPoints) {
            touch.location = {touch.location.x / scale, touch.location.y / scale};
            touch.previousLocation = {touch.previousLocation.x / scale, touch.previousLocation.y / scale};
        }
        touchHandler_(inPoints);
    };
    auto typed = [&](const std::string& text) {
        if (textHandler_) textHandler_(text);
    };
    auto pressed = [&](UIWindow::Key key) {
        if (keyHandler_) keyHandler_(key);
    };
    const bool open = window_ ? window_->pumpEvents(hand, typed, pressed) : headlessInput_->pumpEvents(hand, typed, pressed);
    if (!open) {
        LOG_DIAG("game view: the window was closed");
        Application::sharedApplication().requestQuit();
    }
}

bool EAGLView::pixelsWanted() const { return !rasteriseOnDemand || window_ || frameReader_; }

void EAGLView::drawView(const Ref<Object>& sender) {
    // Decided before the frame starts: the scene clears the frame as it begins drawing.
    GLFunctions::setRasterising(pixelsWanted());
    // Touches reach the input queue before the frame that handles them.
    pumpWindowEvents();
    if (!drawing_ && !notificationScheduled_) {
        // The world stands still, the views over it need not: the last frame's render list
        // again under views that changed, or for a picture asked of the still frame.
        if (context_ && (CALayer::displayRevision() != drawnViewRevision_ || frameReader_) && !viewTree_.expired()) swapBuffers();
        return;
    }
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    const double elapsed = now - renderTime_;
    renderTime_ = now;
    Ref<EAGLView> keep(this);
    if (delegate_) delegate_->drawView(sender, elapsed);
    swapBuffers();
    if (notificationScheduled_ && --framesToContinue_ <= 0) {
        notificationScheduled_ = false;
        std::function<void()> notify = std::move(notify_);
        notify_ = nullptr;
        if (notify) notify();
    }
}

void EAGLView::setViewTree(UIWindow* window) {
    viewTree_ = window;
    drawnViewRevision_ = CALayer::displayRevision() - 1;  // draw at the next frame
}

bool EAGLView::refreshViewTree() {
    Ref<UIWindow> window = viewTree_.lock();
    if (!window) {
        if (viewTreeDrawn_) CoreRenderApi::setScreenPictures({}, 0, 0);
        compositor_.picturesDropped();
        viewTreeDrawn_ = false;
        return false;
    }
    // A frame to be read settles every picture on whole pixels.
    const bool settle = frameReader_ != nullptr;
    if (CALayer::displayRevision() == drawnViewRevision_) {
        compositor_.unchangedFrame();
        return false;
    }
    window->layoutIfNeeded();
    drawnViewRevision_ = CALayer::displayRevision();
    const Rect bounds = window->bounds();
    const double scale = bounds.size.width > 0 ? backingWidth_ / bounds.size.width : 0;
    const bool fits = scale > 0 && std::ceil(bounds.size.width * scale) == backingWidth_ &&
                      std::ceil(bounds.size.height * scale) == backingHeight_;
    if (!fits) {
        if (!std::exchange(misfitLogged_, true))
            LOG_DIAG("game view: the window's views (%.0fx%.0f points) do not fit the %dx%d frame", bounds.size.width,
                     bounds.size.height, backingWidth_, backingHeight_);
        CoreRenderApi::setScreenPictures({}, 0, 0);
        compositor_.picturesDropped();
        viewTreeDrawn_ = false;
        return true;
    }
    const std::vector<ComposedPicture>& composed = compositor_.compose(*window->layer(), backingWidth_, backingHeight_, scale, settle);
    viewTreeDrawings_ += compositor_.figures().layersDrawn;
    if (settle && checkComposition) {
        Ref<GraphicsContext> whole = GraphicsContext::pixelBitmap(backingWidth_, backingHeight_, scale);
        Ref<GraphicsContext> laid = compositor_.laidOver(backingWidth_, backingHeight_, scale);
        if (whole && laid) {
            whole->translate(-bounds.origin.x, -bounds.origin.y);
            window->layer()->renderInContext(*whole);
            int x = 0, y = 0;
            if (const int off = LayerCompositor::largestExcess(*whole, *laid, &x, &y); off > 0)
                LOG_DIAG("game view: the composed views differ from the whole tree drawn at once by %d levels more than rounding allows at "
                         "pixel (%d, %d)",
                         off, x, y);
        }
    }
    std::vector<CRScreenOverlay::Picture> pictures(composed.size());
    for (size_t i = 0; i < composed.size(); ++i) {
        const ComposedPicture& c = composed[i];
        CRScreenOverlay::Picture& p = pictures[i];
        p.kind = c.kind == ComposedPicture::Kind::GroupStart ? CRScreenOverlay::Picture::Kind::GroupStart
                 : c.kind == ComposedPicture::Kind::GroupEnd   ? CRScreenOverlay::Picture::Kind::GroupEnd
                                                               : CRScreenOverlay::Picture::Kind::Picture;
        p.id = c.id;
        p.rows = c.rows;
        p.width = c.width;
        p.height = c.height;
        p.stride = c.stride;
        for (int k = 0; k < 4; ++k) {
            p.corners[k][0] = static_cast<float>(c.corners[k].x);
            p.corners[k][1] = static_cast<float>(c.corners[k].y);
        }
        p.opacity = static_cast<float>(c.opacity);
        p.exact = c.exact;
        p.clipped = c.clipped;
        std::copy(std::begin(c.clip), std::end(c.clip), p.clip);
    }
    if (!pictures.empty() || viewTreeDrawn_) CoreRenderApi::setScreenPictures(pictures, backingWidth_, backingHeight_);
    viewTreeDrawn_ = !pictures.empty();
    return true;
}

void EAGLView::displayViewTreeUnseen() {
    Ref<UIWindow> window = viewTree_.lock();
    if (!window || CALayer::displayRevision() == displayedViewRevision_) return;
    window->layoutIfNeeded();
    displayedViewRevision_ = CALayer::displayRevision();
    // Drawn into nothing: every drawing call is clipped away, and what the views do as
    // they draw (some arrange their subviews then, which taps are hit-tested against) is done.
    Ref<GraphicsContext> canvas = GraphicsContext::bitmap({1, 1}, 1);
    if (!canvas) return;
    canvas->clipToRect({{0, 0}, {0, 0}});
    window->layer()->renderInContext(*canvas);
}

void EAGLView::swapBuffers() {
    if (!context_) return;
    const bool rasterise = pixelsWanted();
    GLFunctions::setRasterising(rasterise);
    if (rasterise) refreshViewTree();
    else displayViewTreeUnseen();
    CoreRenderApi::render();
    if (frameReader_) writeFrame();
    // Depth and stencil are never needed again: tell GL it need not keep them.
    if (canDiscard_) {
        const GLenum attachments[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        GLFunctions::current().discardFramebufferEXT(GL_FRAMEBUFFER, 2, attachments);
    }
    // Headless, the frame stays in the view's own framebuffer for read-back.
    context_->present();
}

void EAGLView::readNextFrame(std::function<void(const FramePixels* frame)> read) {
    if (frameReader_) std::exchange(frameReader_, nullptr)(nullptr);
    if (!context_) {
        if (read) read(nullptr);
        return;
    }
    frameReader_ = read ? std::move(read) : [](const FramePixels*) {};
}

void EAGLView::writeNextFrameToPng(const String& path, std::function<void(bool written)> done,
                                   std::function<void(const FramePixels& frame)> seen) {
    if (!context_) LOG_DIAG("game view: no GL context, so no frame for %@", path);
    readNextFrame([path, done = std::move(done), seen = std::move(seen)](const FramePixels* frame) {
        bool written = false;
        if (frame) {
            written = writePng(path.view(), frame->width, frame->height, frame->rgba.data(), false);
            if (written) LOG_DIAG("game view: wrote the frame to %@", path);
            else LOG_DIAG("game view: cannot write the frame to %@", path);
            if (seen) seen(*frame);
        }
        if (done) done(written);
    });
}

// The one place a frame leaves the view as a picture: what GL drew, views included.
void EAGLView::writeFrame() {
    FramePixels frame;
    frame.width = context_->width();
    frame.height = context_->height();
    const std::vector<uint8_t> rows = context_->readPixels();  // from the bottom up
    const size_t row = static_cast<size_t>(frame.width) * 4;
    frame.rgba.resize(rows.size());
    for (size_t y = 0; row > 0 && y < rows.size() / row; ++y)
        std::copy_n(rows.begin() + static_cast<long>((rows.size() / row - 1 - y) * row), row, frame.rgba.begin() + static_cast<long>(y * row));
    std::exchange(frameReader_, nullptr)(&frame);
}

void EAGLView::keyboardWillShow() {
    keyboardShowing_ = true;
    stopAnimation();
    if (!keyboardTimer_)
        keyboardTimer_ = RunLoop::main().scheduleTimer(0, static_cast<double>(animationFrameInterval_) * kDisplayRefreshInterval,
                                                       [this] { keyboardPass(); });
}

void EAGLView::keyboardPass() {
    pumpWindowEvents();
    if (context_ && !viewTree_.expired() && (CALayer::displayRevision() != drawnViewRevision_ || frameReader_)) swapBuffers();
}

void EAGLView::keyboardDidHide() {
    if (keyboardTimer_) keyboardTimer_->invalidate();
    keyboardTimer_ = nullptr;
    keyboardShowing_ = false;
    makeCurrent();
    startAnimation();
}
