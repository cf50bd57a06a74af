#include "base/platform/gl/GLFunctions.h"

#include <EGL/egl.h>

GLFunctions& GLFunctions::nothing() {
    static GLFunctions table;
    return table;
}

void GLFunctions::setRasterising(bool on) {
    if (!on && rasterising_) {
        // The binding as it stands, whoever made it: the frame buffer the frame draws into.
        GLint bound = 0;
        current().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        boundFramebuffer_ = unseenFramebuffer_ = static_cast<GLuint>(bound);
    }
    rasterising_ = on;
}

GLESFunctions::GLESFunctions() {
#define LUMORA_GL_LOOKUP(ret, name, glName, params, args) \
    name##_ = reinterpret_cast<decltype(name##_)>(eglGetProcAddress(#glName));
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_LOOKUP)
#undef LUMORA_GL_LOOKUP
}
