#pragma once
// A GL table that draws nothing: it logs every call (name and numeric arguments; pointers
// are not kept) and hands out names the way a driver would, so call counts can be tested
// and the cost of the code above GL measured without a GPU.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

struct RecordedGLCall {
    const char* name;          // the table name, e.g. "bindTexture"
    std::vector<double> args;  // numeric arguments in order; pointer arguments are skipped
};

// The logging half: every function records itself and answers 0.
class RecordingGLCalls : public GLFunctions {
public:
#define LUMORA_GL_RECORD(ret, name, glName, params, args) \
    ret name params override {                           \
        recordCall(#name LUMORA_GL_RECORD_ARGS args);    \
        return glNoAnswer<ret>();                        \
    }
#define LUMORA_GL_RECORD_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
    LUMORA_GL_FUNCTIONS(LUMORA_GL_RECORD)
#undef LUMORA_GL_RECORD_ARGS
#undef LUMORA_GL_RECORD

    const std::vector<RecordedGLCall>& calls() const { return calls_; }
    // Calls of one function since the last clear.
    size_t count(std::string_view name) const;
    // Every call since the last clear, "bindTexture(3553, 5)" one a line.
    std::string transcript() const;
    void clear() { calls_.clear(); }
    // Off: calls are counted in total only (benchmarks).
    void setLogging(bool on) { logging_ = on; }
    size_t totalCalls() const { return total_; }

private:
    template <typename... Args>
    void recordCall(const char* name, const Args&... args) {
        ++total_;
        if (!logging_) return;
        RecordedGLCall& call = calls_.emplace_back(RecordedGLCall{name, {}});
        (appendArgument(call.args, args), ...);
    }
    template <typename T>
    static void appendArgument(std::vector<double>& out, const T& value) {
        if constexpr (std::is_arithmetic_v<T>) out.push_back(static_cast<double>(value));
    }

    std::vector<RecordedGLCall> calls_;
    size_t total_ = 0;
    bool logging_ = true;
};

// The answering half: names from 1 upwards per kind of object, locations from 0 upwards per
// program in the order names are first asked for, complete framebuffers, successful
// compiles and links, no errors, and an extension string tests can set.
class RecordingGLFunctions : public RecordingGLCalls {
public:
    void genBuffers(GLsizei n, GLuint* names) override;
    void genFramebuffers(GLsizei n, GLuint* names) override;
    void genRenderbuffers(GLsizei n, GLuint* names) override;
    void genTextures(GLsizei n, GLuint* names) override;
    void genVertexArraysOES(GLsizei n, GLuint* names) override;
    GLuint createProgram() override;
    GLuint createShader(GLenum type) override;
    GLint getAttribLocation(GLuint program, const GLchar* name) override;
    GLint getUniformLocation(GLuint program, const GLchar* name) override;
    GLenum checkFramebufferStatus(GLenum target) override;
    void getIntegerv(GLenum pname, GLint* data) override;
    void getProgramiv(GLuint program, GLenum pname, GLint* params) override;
    void getShaderiv(GLuint shader, GLenum pname, GLint* params) override;
    const GLubyte* getString(GLenum name) override;
    void bindVertexArrayOES(GLuint array) override;
    void* mapBufferRangeEXT(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) override;
    GLboolean unmapBufferOES(GLenum target) override;

    // What getString(GL_EXTENSIONS) answers; empty by default.
    void setExtensions(std::string extensions) { extensions_ = std::move(extensions); }
    // A location of -1 makes the name absent from the program.
    void setLocation(GLuint program, const std::string& name, GLint location);

private:
    GLint location(GLuint program, const char* name);

    GLuint nextName_[5] = {1, 1, 1, 1, 1};
    GLuint nextProgramOrShader_ = 1;
    GLuint boundVertexArray_ = 0;
    std::map<std::pair<GLuint, std::string>, GLint> locations_;
    std::map<GLuint, GLint> nextLocation_;
    std::string extensions_;
    std::vector<unsigned char> mapped_;
};
