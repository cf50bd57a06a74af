#include "base/platform/gl/GLFunctions.h"

#include <EGL/egl.h>

GLFunctions& GLFunctions::nothing() {
    static GLFunctions table;
    return table;
}

GLESFunctions::GLESFunctions() {
#define LUMORA_GL_LOOKUP(ret, name, glName, params, args) \
    name##_ = reinterpret_cast<decltype(name##_)>(eglGetProcAddress(#glName));
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_LOOKUP)
#undef LUMORA_GL_LOOKUP
}
