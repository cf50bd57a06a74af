#include "base/CoreRender/CoreRender/CRGLStateCache.h"

#include <cstring>

namespace {

GLenum capability(bool on) { return on ? GL_TRUE : GL_FALSE; }

void setEnabled(GLenum cap, bool on) {
    if (on) crGL().enable(cap);
    else crGL().disable(cap);
}

}  // namespace

void CRGLStateCache::reset() {
    const uint64_t changes = fixedStateChanges_, bindings = bindingChanges_;
    *this = CRGLStateCache();
    fixedStateChanges_ = changes + 1;
    bindingChanges_ = bindings + 1;
}

void CRGLStateCache::setUpDefaults() {
    if (setUp_) return;
    setUp_ = true;
    GLFunctions& g = crGL();
    g.clearColor(0, 0, 0, 1);
    g.bindBuffer(GL_ARRAY_BUFFER, 0);
    g.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    g.disable(GL_DEPTH_TEST);
    g.depthMask(GL_FALSE);
    g.disable(GL_CULL_FACE);
    g.cullFace(GL_BACK);
    g.enable(GL_BLEND);
    g.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.disable(GL_POLYGON_OFFSET_FILL);
    g.polygonOffset(0, 0);
    g.activeTexture(GL_TEXTURE0);
    g.pixelStorei(GL_PACK_ALIGNMENT, 1);
    g.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.lineWidth(1.0f);
    g.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g.disable(GL_STENCIL_TEST);
    g.stencilFunc(GL_ALWAYS, 0, 255);
    g.stencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    g.stencilMask(255);
    // The member defaults are these values.
    const uint64_t changes = fixedStateChanges_, bindings = bindingChanges_;
    *this = CRGLStateCache();
    fixedStateChanges_ = changes + 1;
    bindingChanges_ = bindings + 1;
    setUp_ = true;
}

void CRGLStateCache::setClearColor(float red, float green, float blue, float alpha) {
    if (clearColor_[0] == red && clearColor_[1] == green && clearColor_[2] == blue && clearColor_[3] == alpha) return;
    clearColor_[0] = red, clearColor_[1] = green, clearColor_[2] = blue, clearColor_[3] = alpha;
    crGL().clearColor(red, green, blue, alpha);
}

void CRGLStateCache::setDepthTest(bool on) {
    if (depthTest_ == on) return;
    depthTest_ = on;
    ++fixedStateChanges_;
    setEnabled(GL_DEPTH_TEST, on);
}

void CRGLStateCache::setDepthWrite(bool on) {
    if (depthWrite_ == on) return;
    depthWrite_ = on;
    ++fixedStateChanges_;
    crGL().depthMask(capability(on));
}

void CRGLStateCache::setBlend(bool on) {
    if (blend_ == on) return;
    blend_ = on;
    ++fixedStateChanges_;
    setEnabled(GL_BLEND, on);
}

void CRGLStateCache::setBlendFunction(int source, int destination) {
    if (blendSource_ == source && blendDestination_ == destination) return;
    blendSource_ = source;
    ++fixedStateChanges_;
    blendDestination_ = destination;
    crGL().blendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
}

void CRGLStateCache::setPolygonOffsetFill(bool on) {
    if (polygonOffsetFill_ == on) return;
    polygonOffsetFill_ = on;
    ++fixedStateChanges_;
    setEnabled(GL_POLYGON_OFFSET_FILL, on);
}

void CRGLStateCache::setPolygonOffset(float factor, float units) {
    if (polygonOffsetFactor_ == factor && polygonOffsetUnits_ == units) return;
    polygonOffsetFactor_ = factor;
    ++fixedStateChanges_;
    polygonOffsetUnits_ = units;
    crGL().polygonOffset(factor, units);
}

void CRGLStateCache::setCullMode(int mode) {
    if (mode == cullMode_ || mode < 0 || mode > 3) return;
    ++fixedStateChanges_;
    if (mode == 0) {
        crGL().disable(GL_CULL_FACE);
    } else {
        if (cullMode_ == 0) crGL().enable(GL_CULL_FACE);
        const int face = mode == 1 ? GL_BACK : mode == 2 ? GL_FRONT : GL_FRONT_AND_BACK;
        if (face != cullFace_) {
            cullFace_ = face;
            crGL().cullFace(static_cast<GLenum>(face));
        }
    }
    cullMode_ = mode;
}

void CRGLStateCache::setColorWrite(bool on) {
    if (colorWrite_ == on) return;
    colorWrite_ = on;
    ++fixedStateChanges_;
    const GLboolean value = capability(on);
    crGL().colorMask(value, value, value, value);
}

void CRGLStateCache::setStencilWriteMask(int mask) {
    if (stencilWriteMask_ == mask) return;
    stencilWriteMask_ = mask;
    ++fixedStateChanges_;
    stencilTouched_ = true;
    crGL().stencilMask(static_cast<GLuint>(mask));
}

void CRGLStateCache::setStencilMode(int mode) {
    if (mode < 0 || mode > 3 || (mode == 0 && !stencilTouched_)) return;
    struct Mode { bool test; int function, reference, pass, writeMask; };
    static constexpr Mode modes[4] = {{false, GL_ALWAYS, 0, GL_KEEP, 255},
                                      {true, GL_ALWAYS, 1, GL_REPLACE, 255},
                                      {true, GL_EQUAL, 1, GL_KEEP, 0},
                                      {true, GL_EQUAL, 0, GL_KEEP, 0}};
    const Mode& m = modes[mode];
    if (stencilTest_ != m.test) {
        stencilTest_ = m.test;
        ++fixedStateChanges_;
        stencilTouched_ = true;
        setEnabled(GL_STENCIL_TEST, m.test);
    }
    if (stencilFunction_ != m.function || stencilReference_ != m.reference || stencilFunctionMask_ != 255) {
        stencilFunction_ = m.function;
        ++fixedStateChanges_;
        stencilReference_ = m.reference;
        stencilFunctionMask_ = 255;
        stencilTouched_ = true;
        crGL().stencilFunc(static_cast<GLenum>(m.function), m.reference, 255);
    }
    if (stencilFail_ != GL_KEEP || stencilDepthFail_ != GL_KEEP || stencilPass_ != m.pass) {
        stencilFail_ = GL_KEEP;
        ++fixedStateChanges_;
        stencilDepthFail_ = GL_KEEP;
        stencilPass_ = m.pass;
        stencilTouched_ = true;
        crGL().stencilOp(GL_KEEP, GL_KEEP, static_cast<GLenum>(m.pass));
    }
    setStencilWriteMask(m.writeMask);
}

void CRGLStateCache::sendTextureBinding(GLenum target, GLuint name) {
    ++bindingChanges_;
    boundTexture_ = name;
    crGL().bindTexture(target, name);
}

void CRGLStateCache::unbindTexture(GLenum target) {
    ++bindingChanges_;
    boundTexture_ = 0;
    crGL().bindTexture(target, 0);
}

void CRGLStateCache::sendActiveTextureUnit(int unit) {
    ++bindingChanges_;
    activeTextureUnit_ = unit;
    boundTexture_ = 0;  // nothing is known of the new unit's binding
    crGL().activeTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
}

void CRGLStateCache::setPackAlignment(int alignment) {
    if (packAlignment_ == alignment) return;
    packAlignment_ = alignment;
    crGL().pixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void CRGLStateCache::setUnpackAlignment(int alignment) {
    if (unpackAlignment_ == alignment) return;
    unpackAlignment_ = alignment;
    crGL().pixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void CRGLStateCache::setTextureWrapS(int mode) {
    if (mode != GL_REPEAT) crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
}

void CRGLStateCache::setTextureWrapT(int mode) {
    if (mode != GL_REPEAT) crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void CRGLStateCache::setTextureMinFilter(int filter) {
    if (filter != GL_NEAREST_MIPMAP_LINEAR) crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void CRGLStateCache::setTextureMagFilter(int filter) {
    if (filter != GL_LINEAR) crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void CRGLStateCache::setTextureMaxLevel(int level) {
    if (level != 1000) crGL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, level);
}

void CRGLStateCache::sendBufferBinding(GLenum target, GLuint name) {
    ++bindingChanges_;
    (target == GL_ELEMENT_ARRAY_BUFFER ? elementBuffer_ : arrayBuffer_) = name;
    crGL().bindBuffer(target, name);
}

void CRGLStateCache::deleteBuffers(GLsizei count, const GLuint* names) {
    ++bindingChanges_;
    crGL().deleteBuffers(count, names);
    for (GLsizei i = 0; names && i < count; ++i) {
        if (names[i] == arrayBuffer_) arrayBuffer_ = 0;
        if (names[i] == elementBuffer_) elementBuffer_ = 0;
    }
}

void CRGLStateCache::bindBufferUncached(GLenum target, GLuint name) {
    ++bindingChanges_;
    if (target == GL_ARRAY_BUFFER) arrayBuffer_ = name;
    crGL().bindBuffer(target, name);
}

void CRGLStateCache::writeBuffer(GLenum target, GLintptr offset, GLsizeiptr length, const void* bytes) {
    void* mapped = crGL().mapBufferRangeEXT(target, offset, length, GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_RANGE_BIT_EXT);
    if (mapped && bytes && length > 0) std::memcpy(mapped, bytes, static_cast<size_t>(length));
    crGL().unmapBufferOES(target);
}

void CRGLStateCache::switchProgram(GLuint program) {
    ++bindingChanges_;
    if (currentState_) leaveProgramState();
    crGL().useProgram(program);
    currentProgram_ = program;
    currentState_ = findProgramState(program);
}

void CRGLStateCache::leaveProgramState() {
    GLProgramState& state = *currentState_;
    state.requestedAttributes = 0;
    const GLuint remembered = vertexArray_;
    unbindVertexArray();
    bringAttributesInLine();
    if (remembered != 0) bindVertexArray(remembered);
    state.vaoBound = false;
}

void CRGLStateCache::bindVertexArray(GLuint name) {
    if (name == 0 || name == vertexArray_) return;
    ++bindingChanges_;
    vertexArray_ = name;
    crGL().bindVertexArrayOES(name);
    if (currentState_) currentState_->vaoBound = true;
}

void CRGLStateCache::sendVertexArrayUnbinding() {
    ++bindingChanges_;
    vertexArray_ = 0;
    crGL().bindVertexArrayOES(0);
    if (currentState_) currentState_->vaoBound = false;
}

void CRGLStateCache::deleteVertexArrays(GLsizei count, const GLuint* names) {
    ++bindingChanges_;
    crGL().deleteVertexArraysOES(count, names);
    for (GLsizei i = 0; names && i < count; ++i)
        if (names[i] == vertexArray_) vertexArray_ = 0;
}

GLuint CRGLStateCache::boundVertexArrayInGL() {
    GLint name = 0;
    crGL().getIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &name);
    return static_cast<GLuint>(name);
}

void CRGLStateCache::linkProgram(GLuint program) {
    ++bindingChanges_;
    crGL().linkProgram(program);
    if (!programStates_) programStates_ = std::make_unique<ProgramStates>();
    auto& slot = (*programStates_)[program];
    slot = std::make_unique<GLProgramState>();
    if (program == currentProgram_) currentState_ = slot.get();
}

GLProgramState* CRGLStateCache::findProgramState(GLuint program) const {
    if (!programStates_) return nullptr;
    const auto found = programStates_->find(program);
    return found == programStates_->end() ? nullptr : found->second.get();
}

const GLProgramState* CRGLStateCache::programState(GLuint program) const { return findProgramState(program); }

GLint CRGLStateCache::uniformLocation(GLuint program, const char* name) {
    const GLint location = crGL().getUniformLocation(program, name);
    GLProgramState* found = findProgramState(program);
    if (!found || location < 0) return location;
    GLProgramState& state = *found;
    if (location > state.maxUniformLocation) state.maxUniformLocation = location;
    if (location >= state.uniformCapacity) {
        state.uniformCapacity = state.maxUniformLocation + 1;
        state.uniformValues.assign(static_cast<size_t>(state.uniformCapacity), GLUniformBytes{});
    }
    return location;
}

GLint CRGLStateCache::attributeLocation(GLuint program, const char* name) {
    const GLint location = crGL().getAttribLocation(program, name);
    GLProgramState* found = findProgramState(program);
    if (!found || location < 0 || location >= GLProgramState::kAttributeSlots) return location;
    GLProgramState& state = *found;
    if (location > state.maxAttributeLocation) state.maxAttributeLocation = location;
    state.usedAttributes |= 1u << location;
    return location;
}

void CRGLStateCache::switchAttributes() {
    ++bindingChanges_;
    GLProgramState& state = *currentState_;
    for (int location = 0; location <= state.maxAttributeLocation; ++location) {
        const uint32_t bit = 1u << location;
        if (!(state.usedAttributes & bit)) continue;
        const bool requested = state.requestedAttributes & bit;
        if (requested == static_cast<bool>(state.enabledAttributes & bit)) continue;
        if (requested) crGL().enableVertexAttribArray(static_cast<GLuint>(location));
        else crGL().disableVertexAttribArray(static_cast<GLuint>(location));
        state.enabledAttributes ^= bit;
    }
}

void GLUniformBytes::keepOnHeap(const void* bytes, size_t count) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    onHeap.assign(first, first + count);  // same size: no new allocation
}


