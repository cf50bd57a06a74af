#pragma once
// Every GL state change of the render core goes through this cache of GL's state, which
// skips calls that would set what GL already holds. Per linked program it also keeps the
// bytes last sent to each uniform location and the attribute arrays the program wants, so
// uniforms go out only when they change and arrays are switched only at draw time.
// Used on the thread that owns the GL context, under the core's lock.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

// The GL table the render core calls.
inline GLFunctions& crGL() { return GLFunctions::current(); }

// The bytes last sent to one uniform location: up to a 4x4 matrix in place, so the compare
// of a steady draw touches no other memory; longer arrays on the heap.
struct GLUniformBytes {
    static constexpr size_t kInPlace = 64;
    uint32_t length = 0;  // 0: nothing sent yet
    alignas(8) uint8_t inPlace[kInPlace];
    std::vector<uint8_t> onHeap;

    // True when the bytes differ from those kept, which are then kept instead. The sizes of a
    // steady draw's float uniforms are compared in line (a call costs more than the compare).
    [[gnu::always_inline]] bool changed(const void* bytes, size_t count) {
        switch (count) {
            case 16: return changed<16>(bytes);
            case 48: return changed<48>(bytes);
            default:
                if (holds(bytes, count)) return false;
                keep(bytes, count);
                return true;
        }
    }
    template <size_t N>
    [[gnu::always_inline]] bool changed(const void* bytes) {
        static_assert(N <= kInPlace);
        if (length == N && std::memcmp(inPlace, bytes, N) == 0) return false;
        std::memcpy(inPlace, bytes, N);
        length = N;
        return true;
    }

private:
    bool holds(const void* bytes, size_t count) const {
        if (count != length) return false;
        return count <= kInPlace ? sameBytes(inPlace, static_cast<const uint8_t*>(bytes), count)
                                 : std::memcmp(onHeap.data(), bytes, count) == 0;
    }
    void keep(const void* bytes, size_t count) {
        switch (count) {
            case 4: std::memcpy(inPlace, bytes, 4); break;
            case 16: std::memcpy(inPlace, bytes, 16); break;
            case 48: std::memcpy(inPlace, bytes, 48); break;
            case 64: std::memcpy(inPlace, bytes, 64); break;
            default:
                if (count <= kInPlace) std::memcpy(inPlace, bytes, count);
                else keepOnHeap(bytes, count);
        }
        length = static_cast<uint32_t>(count);
    }
    // The sizes of steady draws' values (a float, vec4, four vec3, mat4) compared in line: a
    // call to memcmp costs more than the compare.
    static bool sameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
        switch (count) {
            case 4: return std::memcmp(a, b, 4) == 0;
            case 8: return std::memcmp(a, b, 8) == 0;
            case 16: return std::memcmp(a, b, 16) == 0;
            case 48: return std::memcmp(a, b, 48) == 0;
            case 64: return std::memcmp(a, b, 64) == 0;
            default: return std::memcmp(a, b, count) == 0;
        }
    }
    void keepOnHeap(const void* bytes, size_t count);
};

struct GLProgramState {
    static constexpr int kAttributeSlots = 16;

    bool vaoBound = false;  // a vertex array object holds the arrays: leave them alone
    int32_t uniformCapacity = 0;
    int32_t maxUniformLocation = 0;
    int32_t maxAttributeLocation = 0;
    std::vector<GLUniformBytes> uniformValues;  // per location
    // Attribute arrays by location, one bit each: the program's, those the next draw wants,
    // those enabled in GL.
    uint32_t usedAttributes = 0;
    uint32_t requestedAttributes = 0;
    uint32_t enabledAttributes = 0;
};

class CRGLStateCache {
public:
    // In line and without a guard: every bind and draw asks for it.
    static CRGLStateCache& instance();

    // Puts GL and the cache into the default state; once per context (further calls do nothing).
    void setUpDefaults();
    // Forgets everything, programs included, so the next setUpDefaults runs again (a new
    // context).
    void reset();

    void setClearColor(float red, float green, float blue, float alpha);
    const float* clearColor() const { return clearColor_; }
    void setDepthTest(bool on);
    void setDepthWrite(bool on);
    void setBlend(bool on);
    void setBlendFunction(int source, int destination);
    void setPolygonOffsetFill(bool on);
    void setPolygonOffset(float factor, float units);
    // 0 no culling, 1 back faces, 2 front faces, 3 both.
    void setCullMode(int mode);
    void setColorWrite(bool on);
    void setStencilWriteMask(int mask);
    // 0 off, 1 write ones, 2 draw where the stencil is 1, 3 draw where it is 0.
    void setStencilMode(int mode);
    // Counts the changes the setters above sent to GL (and resets of the cache): equal counts
    // mean GL's fixed-function settings are as they were.
    uint64_t fixedStateChanges() const { return fixedStateChanges_; }
    // Counts the changes of what draws bind (program, texture units and textures, buffers,
    // vertex arrays, enabled arrays, links, resets): equal counts mean GL's bindings are as
    // they were.
    uint64_t bindingChanges() const { return bindingChanges_; }
    // The attribute arrays marked for the next draw; none between draws.
    uint32_t requestedAttributes() const { return currentState_ ? currentState_->requestedAttributes : 0; }

    // Binding name 0 does nothing: use unbindTexture.
    void bindTexture(GLenum target, GLuint name) {
        if (name != 0 && name != boundTexture_) sendTextureBinding(target, name);
    }
    void unbindTexture(GLenum target);
    void setActiveTextureUnit(int unit) {
        if (unit != activeTextureUnit_) sendActiveTextureUnit(unit);
    }
    void setPackAlignment(int alignment);
    void setUnpackAlignment(int alignment);
    // Parameters of the texture bound to GL_TEXTURE_2D; values equal to a new texture's
    // defaults are not sent.
    void setTextureWrapS(int mode);
    void setTextureWrapT(int mode);
    void setTextureMinFilter(int filter);
    void setTextureMagFilter(int filter);
    void setTextureMaxLevel(int level);

    void bindBuffer(GLenum target, GLuint name) {
        GLuint& bound = target == GL_ELEMENT_ARRAY_BUFFER ? elementBuffer_ : arrayBuffer_;
        if (bound != name) sendBufferBinding(target, name);
    }
    void unbindBuffers() {
        bindBuffer(GL_ARRAY_BUFFER, 0);
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    void deleteBuffers(GLsizei count, const GLuint* names);
    // While a vertex array object is bound: an element-array binding goes into the object,
    // the cache's own is left as it was. The array-buffer binding is no part of the object,
    // so the cache follows it: client-memory attributes must find it unbound.
    void bindBufferUncached(GLenum target, GLuint name);
    // Copies bytes into a range of the bound buffer through a mapped write.
    void writeBuffer(GLenum target, GLintptr offset, GLsizeiptr length, const void* bytes);

    void useProgram(GLuint program) {
        if (program != currentProgram_) switchProgram(program);
        if (currentState_) currentState_->vaoBound = vertexArray_ != 0;
    }
    void bindVertexArray(GLuint name);
    void unbindVertexArray() {
        if (vertexArray_ != 0) sendVertexArrayUnbinding();
    }
    void deleteVertexArrays(GLsizei count, const GLuint* names);
    GLuint boundVertexArrayInGL();

    // A new program state replaces the program's old one.
    void linkProgram(GLuint program);
    GLint uniformLocation(GLuint program, const char* name);
    GLint attributeLocation(GLuint program, const char* name);
    // Marks the attribute array the next draw wants; no GL call.
    void requestAttribute(int location) {
        if (currentState_ && location >= 0 && location < GLProgramState::kAttributeSlots)
            currentState_->requestedAttributes |= 1u << location;
    }
    void releaseAttribute(int location) {
        if (currentState_ && location >= 0 && location < GLProgramState::kAttributeSlots)
            currentState_->requestedAttributes &= ~(1u << location);
    }

    // Sent only when the bytes differ from those last sent to the location by the current
    // program; location -1 (not in the program) is ignored.
    // In line: every draw sets several, and most are unchanged.
    void setUniformFloats(GLint location, int components, GLsizei count, const float* values) {
        if (location < 0 || !values || count <= 0 || components < 1 || components > 4) return;
        if (uniformChanged(location, values, sizeof(float) * static_cast<size_t>(components * count)))
            sendUniformFloats(location, components, count, values);
    }
    // Sends the values unchecked, for callers that compared them with uniformSlot's bytes.
    static void sendUniformFloats(GLint location, int components, GLsizei count, const float* values) {
        switch (components) {
            case 1: crGL().uniform1fv(location, count, values); break;
            case 2: crGL().uniform2fv(location, count, values); break;
            case 3: crGL().uniform3fv(location, count, values); break;
            default: crGL().uniform4fv(location, count, values); break;
        }
    }
    void setUniformInts(GLint location, GLsizei count, const GLint* values) {
        if (location < 0 || !values || count <= 0) return;
        if (uniformChanged(location, values, sizeof(GLint) * static_cast<size_t>(count))) crGL().uniform1iv(location, count, values);
    }
    void setUniformTextureUnit(GLint location, GLint unit) {
        if (location >= 0 && uniformChanged(location, &unit, sizeof unit)) crGL().uniform1i(location, unit);
    }
    // As 1.0 or -1.0.
    void setUniformBool(GLint location, bool value) {
        const float f = value ? 1.0f : -1.0f;
        if (location >= 0 && uniformChanged(location, &f, sizeof f)) crGL().uniform1f(location, f);
    }
    // The bytes last sent to the location by the current program; null for a location the
    // program never reported (sent every time). Valid until the program is linked again or
    // the cache reset, both of which count as binding changes.
    GLUniformBytes* uniformSlot(GLint location) {
        GLProgramState* state = currentState_;
        if (!state || location < 0 || location >= state->uniformCapacity) return nullptr;
        return &state->uniformValues[static_cast<size_t>(location)];
    }
    void setUniformMatrix4(GLint location, const float* values) {
        if (location < 0 || !values) return;
        if (uniformChanged(location, values, 16 * sizeof(float))) crGL().uniformMatrix4fv(location, 1, GL_FALSE, values);
    }

    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
        bringAttributesInLine();
        crGL().drawElements(mode, count, type, indices);
    }
    void drawArrays(GLenum mode, GLint first, GLsizei count) {
        bringAttributesInLine();
        crGL().drawArrays(mode, first, count);
    }

    // What the cache holds, for tests.
    GLuint boundTexture() const { return boundTexture_; }
    GLuint vertexArray() const { return vertexArray_; }
    GLuint currentProgram() const { return currentProgram_; }
    const GLProgramState* programState(GLuint program) const;

private:
    GLProgramState* currentState() { return currentState_; }
    void sendTextureBinding(GLenum target, GLuint name);
    void sendActiveTextureUnit(int unit);
    void switchProgram(GLuint program);
    void sendBufferBinding(GLenum target, GLuint name);
    void sendVertexArrayUnbinding();
    // Enables and disables arrays until GL's match the requested ones; nothing to do in a
    // steady run of draws.
    void bringAttributesInLine() {
        const GLProgramState* state = currentState_;
        if (state && !state->vaoBound && ((state->requestedAttributes ^ state->enabledAttributes) & state->usedAttributes))
            switchAttributes();
    }
    void switchAttributes();
    void leaveProgramState();
    // True when the bytes differ from those last sent to the location by the current program
    // (which then keeps them); locations the program never reported are sent every time.
    [[gnu::always_inline]] bool uniformChanged(GLint location, const void* bytes, size_t length) {
        GLProgramState* state = currentState_;
        if (!state || location >= state->uniformCapacity) return true;
        return state->uniformValues[static_cast<size_t>(location)].changed(bytes, length);
    }

    uint64_t fixedStateChanges_ = 0;
    uint64_t bindingChanges_ = 1;
    bool setUp_ = false;
    bool depthTest_ = false;
    bool depthWrite_ = false;
    bool blend_ = true;
    bool polygonOffsetFill_ = false;
    bool colorWrite_ = true;
    bool stencilTouched_ = false;
    bool stencilTest_ = false;
    float clearColor_[4] = {0, 0, 0, 1};
    GLuint vertexArray_ = 0;
    int cullMode_ = 0;
    int cullFace_ = GL_BACK;
    int blendSource_ = GL_SRC_ALPHA;
    int blendDestination_ = GL_ONE_MINUS_SRC_ALPHA;
    float polygonOffsetFactor_ = 0;
    float polygonOffsetUnits_ = 0;
    GLuint boundTexture_ = 0;
    int activeTextureUnit_ = 0;
    int packAlignment_ = 1;
    int unpackAlignment_ = 1;
    GLuint currentProgram_ = 0;
    int stencilFunction_ = GL_ALWAYS;
    int stencilReference_ = 0;
    int stencilFunctionMask_ = 255;
    int stencilFail_ = GL_KEEP;
    int stencilDepthFail_ = GL_KEEP;
    int stencilPass_ = GL_KEEP;
    int stencilWriteMask_ = 255;
    GLuint arrayBuffer_ = 0;
    GLuint elementBuffer_ = 0;
    GLProgramState* currentState_ = nullptr;
    // Made on the first link, so that the cache itself is constant-initialized.
    using ProgramStates = std::unordered_map<GLuint, std::unique_ptr<GLProgramState>>;
    std::unique_ptr<ProgramStates> programStates_;
    GLProgramState* findProgramState(GLuint program) const;
};

// Constant-initialized: there before any code runs, gone after every asset manager made later.
inline constinit CRGLStateCache crTheGLStateCache;

inline CRGLStateCache& CRGLStateCache::instance() { return crTheGLStateCache; }
