#include "base/platform/gl/GLFunctions.h"

#include <EGL/egl.h>

namespace {

GLFunctions& noGL() {
    static GLFunctions table;
    return table;
}

GLFunctions* currentTable = nullptr;

}  // namespace

GLFunctions& GLFunctions::current() { return currentTable ? *currentTable : noGL(); }

void GLFunctions::setCurrent(GLFunctions* functions) { currentTable = functions; }

GLESFunctions::GLESFunctions() {
#define LUMORA_GL_LOOKUP(ret, name, glName, params, args) \
    name##_ = reinterpret_cast<decltype(name##_)>(eglGetProcAddress(#glName));
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_LOOKUP)
#undef LUMORA_GL_LOOKUP
}
