#include "base/platform/gl/RecordingGLFunctions.h"

#include <sstream>

size_t RecordingGLCalls::count(std::string_view name) const {
    size_t n = 0;
    for (const RecordedGLCall& call : calls_)
        if (name == call.name) ++n;
    return n;
}

std::string RecordingGLCalls::transcript() const {
    std::ostringstream out;
    for (const RecordedGLCall& call : calls_) {
        out << call.name << '(';
        for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
        out << ")\n";
    }
    return out.str();
}

namespace {

enum NameKind { Buffers, Framebuffers, Renderbuffers, Textures, VertexArrays };

void handOut(GLuint& next, GLsizei n, GLuint* names) {
    if (!names) return;
    for (GLsizei i = 0; i < n; ++i) names[i] = next++;
}

}  // namespace

void RecordingGLFunctions::genBuffers(GLsizei n, GLuint* names) {
    RecordingGLCalls::genBuffers(n, names);
    handOut(nextName_[Buffers], n, names);
}

void RecordingGLFunctions::genFramebuffers(GLsizei n, GLuint* names) {
    RecordingGLCalls::genFramebuffers(n, names);
    handOut(nextName_[Framebuffers], n, names);
}

void RecordingGLFunctions::genRenderbuffers(GLsizei n, GLuint* names) {
    RecordingGLCalls::genRenderbuffers(n, names);
    handOut(nextName_[Renderbuffers], n, names);
}

void RecordingGLFunctions::genTextures(GLsizei n, GLuint* names) {
    RecordingGLCalls::genTextures(n, names);
    handOut(nextName_[Textures], n, names);
}

void RecordingGLFunctions::genVertexArraysOES(GLsizei n, GLuint* names) {
    RecordingGLCalls::genVertexArraysOES(n, names);
    handOut(nextName_[VertexArrays], n, names);
}

GLuint RecordingGLFunctions::createProgram() {
    RecordingGLCalls::createProgram();
    return nextProgramOrShader_++;
}

GLuint RecordingGLFunctions::createShader(GLenum type) {
    RecordingGLCalls::createShader(type);
    return nextProgramOrShader_++;
}

void RecordingGLFunctions::setLocation(GLuint program, const std::string& name, GLint location) {
    locations_[{program, name}] = location;
}

GLint RecordingGLFunctions::location(GLuint program, const char* name) {
    auto [it, added] = locations_.try_emplace({program, name ? name : ""}, 0);
    if (added) it->second = nextLocation_[program]++;
    return it->second;
}

GLint RecordingGLFunctions::getAttribLocation(GLuint program, const GLchar* name) {
    RecordingGLCalls::getAttribLocation(program, name);
    return location(program, name);
}

GLint RecordingGLFunctions::getUniformLocation(GLuint program, const GLchar* name) {
    RecordingGLCalls::getUniformLocation(program, name);
    return location(program, name);
}

GLenum RecordingGLFunctions::checkFramebufferStatus(GLenum target) {
    RecordingGLCalls::checkFramebufferStatus(target);
    return GL_FRAMEBUFFER_COMPLETE;
}

void RecordingGLFunctions::getIntegerv(GLenum pname, GLint* data) {
    RecordingGLCalls::getIntegerv(pname, data);
    if (data) *data = pname == GL_VERTEX_ARRAY_BINDING_OES ? static_cast<GLint>(boundVertexArray_) : 0;
}

void RecordingGLFunctions::getProgramiv(GLuint program, GLenum pname, GLint* params) {
    RecordingGLCalls::getProgramiv(program, pname, params);
    if (params) *params = pname == GL_LINK_STATUS || pname == GL_VALIDATE_STATUS ? GL_TRUE : 0;
}

void RecordingGLFunctions::getShaderiv(GLuint shader, GLenum pname, GLint* params) {
    RecordingGLCalls::getShaderiv(shader, pname, params);
    if (params) *params = pname == GL_COMPILE_STATUS ? GL_TRUE : 0;
}

const GLubyte* RecordingGLFunctions::getString(GLenum name) {
    RecordingGLCalls::getString(name);
    static const char empty[] = "";
    return reinterpret_cast<const GLubyte*>(name == GL_EXTENSIONS ? extensions_.c_str() : empty);
}

void RecordingGLFunctions::bindVertexArrayOES(GLuint array) {
    RecordingGLCalls::bindVertexArrayOES(array);
    boundVertexArray_ = array;
}

void* RecordingGLFunctions::mapBufferRangeEXT(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) {
    RecordingGLCalls::mapBufferRangeEXT(target, offset, length, access);
    mapped_.assign(length > 0 ? static_cast<size_t>(length) : 0, 0);
    return mapped_.data();
}

GLboolean RecordingGLFunctions::unmapBufferOES(GLenum target) {
    RecordingGLCalls::unmapBufferOES(target);
    return GL_TRUE;
}
