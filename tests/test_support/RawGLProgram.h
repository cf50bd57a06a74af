#pragma once
// A GLES2 program written straight in raw GL calls, for frames that check the render core
// against a hand-written draw.

#include <initializer_list>
#include <utility>

#include "base/platform/gl/GLFunctions.h"

// Compiles both sources, binds the attributes to locations 0, 1, ... in the order given and
// links; the caller uses the program.
inline GLuint linkRawProgram(GLFunctions& gl, const char* vertex, const char* fragment,
                             std::initializer_list<const char*> attributes) {
    const GLuint program = gl.createProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = gl.createShader(type);
        gl.shaderSource(shader, 1, &source, nullptr);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
        gl.deleteShader(shader);
    }
    GLuint location = 0;
    for (const char* name : attributes) gl.bindAttribLocation(program, location++, name);
    gl.linkProgram(program);
    return program;
}
