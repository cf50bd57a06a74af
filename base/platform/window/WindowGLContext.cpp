#include "base/platform/window/WindowGLContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "base/platform/window/WindowFit.h"

namespace {
// The frame on the window: a quad over the viewport, row 0 of the texture at the bottom as GL
// drew it.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
varying vec2 uv;
void main() {
    uv = (position + 1.0) * 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";
constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D frame;
void main() {
    gl_FragColor = texture2D(frame, uv);
}
)";
constexpr GLfloat kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

// The program that puts the frame on the window, current in the copying context; 0 when it
// cannot be made.
GLuint makeCopyProgram() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader), fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, "position");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (program == 0) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "frame"), 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    glEnableVertexAttribArray(0);
    glClearColor(0, 0, 0, 1);
    return program;
}
}  // namespace

// Two contexts share the frame's texture: the game view's draws the frame into it at the
// screen's pixel size, whatever the window's size; the copying one, whose GL state no one
// else touches, puts it on the window. So the render core's cache of GL state stays true.
struct WindowGLContext::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GLContext copying = nullptr;
    GLuint copyProgram = 0;
    GLuint framebuffer = 0, texture = 0, depthStencil = 0;  // the game view's context's
    int shownWidth = 0, shownHeight = 0;                    // the drawable the frame was last shown on
    ~Sdl() {
        if (copying) SDL_GL_DeleteContext(copying);
        if (context) {
            if (SDL_GL_MakeCurrent(window, context) == 0) {
                glDeleteFramebuffers(1, &framebuffer);
                glDeleteTextures(1, &texture);
                glDeleteRenderbuffers(1, &depthStencil);
            }
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

std::string sdlFailure(const char* step) { return std::string(step) + ": " + SDL_GetError(); }
}  // namespace

bool WindowGLContext::displayPresent() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER"); }

std::unique_ptr<WindowGLContext> WindowGLContext::open(const std::string& title, int width, int height, std::string* failure) {
    auto fail = [&](std::string reason) -> std::unique_ptr<WindowGLContext> {
        if (failure) *failure = std::move(reason);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the window needs a positive size");
    // EGL on X11 too, so the context is the same kind as the headless one and GL's
    // extension entry points come from eglGetProcAddress.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(sdlFailure("no display"));
    std::unique_ptr<WindowGLContext> context(new WindowGLContext);
    context->sdl_ = std::make_unique<Sdl>();
    Sdl& s = *context->sdl_;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) return fail(sdlFailure("cannot open a window"));
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail(sdlFailure("cannot make an ES 2 context"));
    int r = 0, g = 0, b = 0, a = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    if (r != 8 || g != 8 || b != 8 || a != 8) return fail("the window has no 8/8/8/8 colour buffer");
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    s.copying = SDL_GL_CreateContext(s.window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!s.copying) return fail(sdlFailure("cannot make a second ES 2 context"));
    s.copyProgram = makeCopyProgram();
    if (s.copyProgram == 0) return fail("the program that shows the frame does not build");

    context->width_ = width;
    context->height_ = height;
    context->finger_.setFrameSize({static_cast<double>(width), static_cast<double>(height)});
    if (SDL_GL_MakeCurrent(s.window, s.context) != 0) return fail(sdlFailure("cannot make the context current"));
    context->functions_ = std::make_unique<GLESFunctions>();
    context->makeCurrent();
    GLFunctions& gl = *context->functions_;
    gl.genTextures(1, &s.texture);
    gl.bindTexture(GL_TEXTURE_2D, s.texture);
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Filtered when a resized window scales it; a frame the window's own size is copied texel for pixel.
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    gl.genRenderbuffers(1, &s.depthStencil);
    gl.bindRenderbuffer(GL_RENDERBUFFER, s.depthStencil);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    gl.genFramebuffers(1, &s.framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depthStencil);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depthStencil);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("the frame's framebuffer is incomplete");
    gl.viewport(0, 0, width, height);
    SDL_GL_GetDrawableSize(s.window, &s.shownWidth, &s.shownHeight);
    return context;
}

WindowGLContext::~WindowGLContext() {
    if (&GLFunctions::current() == functions_.get()) GLFunctions::setCurrent(nullptr);
}

void WindowGLContext::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    GLFunctions::setCurrent(functions_.get());
}

void WindowGLContext::present() {
    // The frame is finished before the other context reads it.
    functions_->finish();
    showFrame();
}

void WindowGLContext::showFrame() {
    Sdl& s = *sdl_;
    SDL_GL_MakeCurrent(s.window, s.copying);
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &pw, &ph);
    s.shownWidth = pw;
    s.shownHeight = ph;
    SDL_GetWindowSize(s.window, &w, &h);
    const WindowFit fit{{double(width_), double(height_)}, {double(pw), double(ph)}, {double(w), double(h)}};
    const WindowFit::PixelRect r = fit.frameInDrawable();
    glViewport(0, 0, pw, ph);
    glClear(GL_COLOR_BUFFER_BIT);
    if (r.width > 0) {
        // GL counts rows from the bottom.
        glViewport(r.x, ph - r.y - r.height, r.width, r.height);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    SDL_GL_SwapWindow(s.window);
    SDL_GL_MakeCurrent(s.window, s.context);
}

bool WindowGLContext::pumpEvents(const MouseFinger::TouchHandler& touches, const std::function<void(const std::string&)>& text,
                                 const MouseFinger::KeyHandler& keys) {
    if (!finger_.pumpEvents(touches, text, keys)) closed_ = true;
    // A resized window is shown the last frame at once: while the world stands still no
    // new one may come.
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &pw, &ph);
    if (!closed_ && (pw != sdl_->shownWidth || ph != sdl_->shownHeight)) showFrame();
    return !closed_;
}
