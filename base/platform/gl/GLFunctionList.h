#pragma once
// Every OpenGL ES 2 entry point the game calls, one row each: result type, table name, GL
// name, parameters, arguments. The tables of GLFunctions.h are generated from these lists.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// Exported by libGLESv2.
#define LUMORA_GL_CORE_FUNCTIONS(F)                                                                           \
    F(void, activeTexture, glActiveTexture, (GLenum texture), (texture))                                        \
    F(void, attachShader, glAttachShader, (GLuint program, GLuint shader), (program, shader))                   \
    F(void, bindAttribLocation, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name),       \
      (program, index, name))                                                                                   \
    F(void, bindBuffer, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))                         \
    F(void, bindRenderbuffer, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer)) \
    F(void, bindTexture, glBindTexture, (GLenum target, GLuint texture), (target, texture))                     \
    F(void, blendFunc, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                       \
    F(void, bufferData, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),         \
      (target, size, data, usage))                                                                              \
    F(void, bufferSubData, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data), \
      (target, offset, size, data))                                                                             \
    F(GLenum, checkFramebufferStatus, glCheckFramebufferStatus, (GLenum target), (target))                      \
    F(void, clearColor, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),                \
      (red, green, blue, alpha))                                                                                \
    F(void, colorMask, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),          \
      (red, green, blue, alpha))                                                                                \
    F(void, compileShader, glCompileShader, (GLuint shader), (shader))                                          \
    F(void, compressedTexImage2D, glCompressedTexImage2D,                                                       \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,          \
       GLsizei imageSize, const void* data),                                                                    \
      (target, level, internalformat, width, height, border, imageSize, data))                                  \
    F(GLuint, createProgram, glCreateProgram, (), ())                                                           \
    F(GLuint, createShader, glCreateShader, (GLenum type), (type))                                              \
    F(void, cullFace, glCullFace, (GLenum mode), (mode))                                                        \
    F(void, deleteBuffers, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                   \
    F(void, deleteFramebuffers, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers)) \
    F(void, deleteProgram, glDeleteProgram, (GLuint program), (program))                                        \
    F(void, deleteRenderbuffers, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers),               \
      (n, renderbuffers))                                                                                       \
    F(void, deleteShader, glDeleteShader, (GLuint shader), (shader))                                            \
    F(void, deleteTextures, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))               \
    F(void, depthMask, glDepthMask, (GLboolean flag), (flag))                                                   \
    F(void, disable, glDisable, (GLenum cap), (cap))                                                            \
    F(void, disableVertexAttribArray, glDisableVertexAttribArray, (GLuint index), (index))                      \
    F(void, enable, glEnable, (GLenum cap), (cap))                                                              \
    F(void, enableVertexAttribArray, glEnableVertexAttribArray, (GLuint index), (index))                        \
    F(void, finish, glFinish, (), ())                                                                           \
    F(void, flush, glFlush, (), ())                                                                             \
    F(void, framebufferRenderbuffer, glFramebufferRenderbuffer,                                                 \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                       \
      (target, attachment, renderbuffertarget, renderbuffer))                                                   \
    F(void, framebufferTexture2D, glFramebufferTexture2D,                                                       \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                        \
      (target, attachment, textarget, texture, level))                                                          \
    F(void, genBuffers, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                               \
    F(void, generateMipmap, glGenerateMipmap, (GLenum target), (target))                                        \
    F(void, genFramebuffers, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))           \
    F(void, genRenderbuffers, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))       \
    F(void, genTextures, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))                           \
    F(GLint, getAttribLocation, glGetAttribLocation, (GLuint program, const GLchar* name), (program, name))     \
    F(GLenum, getError, glGetError, (), ())                                                                     \
    F(void, getIntegerv, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))                             \
    F(void, getProgramInfoLog, glGetProgramInfoLog,                                                             \
      (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog), (program, bufSize, length, infoLog)) \
    F(void, getProgramiv, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params)) \
    F(void, getShaderInfoLog, glGetShaderInfoLog,                                                               \
      (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog), (shader, bufSize, length, infoLog))   \
    F(void, getShaderiv, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))  \
    F(const GLubyte*, getString, glGetString, (GLenum name), (name))                                            \
    F(GLint, getUniformLocation, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))   \
    F(void, lineWidth, glLineWidth, (GLfloat width), (width))                                                   \
    F(void, linkProgram, glLinkProgram, (GLuint program), (program))                                            \
    F(void, pixelStorei, glPixelStorei, (GLenum pname, GLint param), (pname, param))                            \
    F(void, polygonOffset, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                   \
    F(void, readPixels, glReadPixels,                                                                           \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),               \
      (x, y, width, height, format, type, pixels))                                                              \
    F(void, renderbufferStorage, glRenderbufferStorage,                                                         \
      (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height)) \
    F(void, scissor, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))       \
    F(void, shaderSource, glShaderSource,                                                                       \
      (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length), (shader, count, string, length)) \
    F(void, stencilFunc, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))               \
    F(void, stencilMask, glStencilMask, (GLuint mask), (mask))                                                  \
    F(void, stencilOp, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))            \
    F(void, texImage2D, glTexImage2D,                                                                           \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,           \
       GLenum format, GLenum type, const void* pixels),                                                         \
      (target, level, internalformat, width, height, border, format, type, pixels))                             \
    F(void, texParameteri, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    F(void, texSubImage2D, glTexSubImage2D,                                                                     \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,  \
       GLenum type, const void* pixels),                                                                        \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                   \
    F(void, uniform1f, glUniform1f, (GLint location, GLfloat v0), (location, v0))                               \
    F(void, uniform1fv, glUniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value)) \
    F(void, uniform1i, glUniform1i, (GLint location, GLint v0), (location, v0))                                 \
    F(void, uniform1iv, glUniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value)) \
    F(void, uniform2fv, glUniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value)) \
    F(void, uniform3fv, glUniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value)) \
    F(void, uniform4fv, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value)) \
    F(void, uniformMatrix4fv, glUniformMatrix4fv,                                                               \
      (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value), (location, count, transpose, value)) \
    F(void, useProgram, glUseProgram, (GLuint program), (program))                                              \
    F(void, vertexAttribPointer, glVertexAttribPointer,                                                         \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),       \
      (index, size, type, normalized, stride, pointer))                                                         \
    F(void, viewport, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Extensions: looked up through eglGetProcAddress; absent ones do nothing and answer 0.
#define LUMORA_GL_EXTENSION_FUNCTIONS(F)                                                                      \
    F(void, bindVertexArrayOES, glBindVertexArrayOES, (GLuint array), (array))                                  \
    F(void, deleteVertexArraysOES, glDeleteVertexArraysOES, (GLsizei n, const GLuint* arrays), (n, arrays))     \
    F(void, genVertexArraysOES, glGenVertexArraysOES, (GLsizei n, GLuint* arrays), (n, arrays))                 \
    F(void, discardFramebufferEXT, glDiscardFramebufferEXT,                                                     \
      (GLenum target, GLsizei numAttachments, const GLenum* attachments), (target, numAttachments, attachments)) \
    F(void*, mapBufferRangeEXT, glMapBufferRangeEXT,                                                            \
      (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access), (target, offset, length, access)) \
    F(GLboolean, unmapBufferOES, glUnmapBufferOES, (GLenum target), (target))

// Exported by libGLESv2: the calls that touch a frame buffer's pixels, and the binding that
// says which frame buffer they touch.
#define LUMORA_GL_RASTER_FUNCTIONS(F)                                                                         \
    F(void, bindFramebuffer, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))     \
    F(void, clear, glClear, (GLbitfield mask), (mask))                                                          \
    F(void, drawArrays, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))          \
    F(void, drawElements, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),       \
      (mode, count, type, indices))

#define LUMORA_GL_FUNCTIONS(F) LUMORA_GL_CORE_FUNCTIONS(F) LUMORA_GL_RASTER_FUNCTIONS(F) LUMORA_GL_EXTENSION_FUNCTIONS(F)
