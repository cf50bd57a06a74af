#include "base/platform/gl/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <vector>

struct HeadlessGLContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// Mesa hands every surfaceless context of the process the same display, and terminating it
// would pull it from under the others: the last context to go terminates it.
int liveDisplayUsers = 0;

std::string eglFailure(const char* step) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", step, static_cast<unsigned>(eglGetError()));
    return text;
}

// The first configuration with exactly 8 bits in each colour channel: Mesa lists
// 10-10-10-2 configurations first.
bool chooseRgba8888(EGLDisplay display, EGLConfig& chosen) {
    const EGLint wanted[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) return false;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (!eglChooseConfig(display, wanted, configs.data(), count, &count)) return false;
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            chosen = configs[i];
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height, std::string* failure) {
    auto fail = [&](std::string reason) -> std::unique_ptr<HeadlessGLContext> {
        if (failure) *failure = std::move(reason);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the framebuffer needs a positive size");

    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
    std::unique_ptr<HeadlessGLContext> context(new HeadlessGLContext);
    context->egl_ = std::make_unique<Egl>();
    Egl& egl = *context->egl_;
    egl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY) return fail(eglFailure("the surfaceless display"));
    if (!eglInitialize(egl.display, nullptr, nullptr)) {
        egl.display = EGL_NO_DISPLAY;
        return fail(eglFailure("eglInitialize"));
    }
    ++liveDisplayUsers;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(eglFailure("eglBindAPI"));
    EGLConfig config = nullptr;
    if (!chooseRgba8888(egl.display, config)) return fail("no 8/8/8/8 ES 2 configuration");
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, attributes);
    if (egl.context == EGL_NO_CONTEXT) return fail(eglFailure("eglCreateContext"));
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context))
        return fail(eglFailure("eglMakeCurrent without a surface"));

    context->width_ = width;
    context->height_ = height;
    context->functions_ = std::make_unique<GLESFunctions>();
    GLFunctions& gl = *context->functions_;
    gl.genFramebuffers(1, &context->framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER, context->framebuffer_);
    gl.genRenderbuffers(1, &context->colour_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, context->colour_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, context->colour_);
    gl.genRenderbuffers(1, &context->depthStencil_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, context->depthStencil_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, context->depthStencil_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, context->depthStencil_);
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char text[64];
        std::snprintf(text, sizeof text, "framebuffer incomplete (0x%04x)", static_cast<unsigned>(status));
        return fail(text);
    }
    gl.viewport(0, 0, width, height);
    context->makeCurrent();
    return context;
}

HeadlessGLContext::~HeadlessGLContext() {
    if (!egl_ || egl_->display == EGL_NO_DISPLAY) return;
    if (&GLFunctions::current() == functions_.get()) GLFunctions::setCurrent(nullptr);
    if (egl_->context != EGL_NO_CONTEXT) {
        if (eglGetCurrentContext() == egl_->context && functions_) {
            functions_->deleteFramebuffers(1, &framebuffer_);
            const GLuint renderbuffers[] = {colour_, depthStencil_};
            functions_->deleteRenderbuffers(2, renderbuffers);
        }
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
    if (--liveDisplayUsers == 0) eglTerminate(egl_->display);
}

void HeadlessGLContext::makeCurrent() {
    if (eglGetCurrentContext() != egl_->context)
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
    GLFunctions::setCurrent(functions_.get());
}
