#include "vannic/framework/Scene/EAGLView.h"

#include <cmath>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/gl/HeadlessGLContext.h"
#include "vannic/framework/Scene/DriveViewDelegate.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(EAGLView)

namespace {
constexpr double kDisplayRefreshInterval = 0.016666666666666666;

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
}  // namespace

EAGLView::EAGLView() = default;

EAGLView::~EAGLView() {
    if (animationTimer_) animationTimer_->invalidate();
    if (context_) {
        context_->makeCurrent();
        GLFunctions::setCurrent(nullptr);
    }
}

void EAGLView::create() {
    if (Ref<AppDelegateBase> appDelegate = AppDelegateBase::instance()) appDelegate->setUpDefaultScreenOrientation();
    int width = 0, height = 0;
    landscapePixelSize(&width, &height);
    std::string failure;
    context_ = HeadlessGLContext::create(std::max(width, 1), std::max(height, 1), &failure);
    if (!context_) LOG_DIAG("game view: no GL context (%s); frames run without drawing", failure.c_str());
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
    // The headless context's framebuffer (8/8/8/8 colour, packed depth-stencil) stays bound.
    if (context_) {
        backingWidth_ = context_->width();
        backingHeight_ = context_->height();
        canDiscard_ = context_->hasExtension("GL_EXT_discard_framebuffer");
    }
    hasLaidOutSubviews_ = true;
    CoreRenderApi::init();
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
    // Texture bulk unloading arrives with the texture manager.
    drawing_ = true;
}

void EAGLView::advanceDrawingForNumFrames(int32_t count, std::function<void()> notify) {
    notify_ = std::move(notify);
    notificationScheduled_ = true;
    framesToContinue_ = count;
}

void EAGLView::drawView(const Ref<Object>& sender) {
    if (!drawing_ && !notificationScheduled_) return;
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

void EAGLView::swapBuffers() {
    if (!context_) return;
    CoreRenderApi::render();
    // Depth and stencil are never needed again: tell GL it need not keep them.
    if (canDiscard_) {
        const GLenum attachments[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        GLFunctions::current().discardFramebufferEXT(GL_FRAMEBUFFER, 2, attachments);
    }
    // Headless: the frame stays in the view's own framebuffer for read-back.
}

void EAGLView::keyboardWillShow() {
    keyboardShowing_ = true;
    stopAnimation();
}

void EAGLView::keyboardDidHide() {
    keyboardShowing_ = false;
    makeCurrent();
    startAnimation();
}
