#pragma once
// The headless GL context of a test program: one per process, created on first use and
// current on the main thread from then on. GL tests skip, saying why, when EGL cannot start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/platform/gl/HeadlessGLContext.h"

inline HeadlessGLContext* sharedGLContext(std::string* failure = nullptr) {
    static std::string reason;
    static std::unique_ptr<HeadlessGLContext> context = HeadlessGLContext::create(128, 128, &reason);
    if (failure) *failure = reason;
    if (context) context->makeCurrent();
    return context.get();
}

// Declares `context` (a HeadlessGLContext&) or skips the test.
#define LUMORA_GL_CONTEXT_OR_SKIP(context)                                           \
    std::string glFailure_;                                                          \
    HeadlessGLContext* glContext_ = sharedGLContext(&glFailure_);                    \
    if (!glContext_) GTEST_SKIP() << "no headless OpenGL ES context: " << glFailure_; \
    HeadlessGLContext& context = *glContext_
