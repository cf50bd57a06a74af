#include "base/CoreRender/CoreRender/CREffect.h"

#include <cstdio>
#include <cstring>

#include "base/CoreRender/CoreRender/CRDrawable.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CRUniform.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"

namespace {

// The kinds every draw binds, called by their own (final) type so that their in-line binds
// are compiled in here.
void bindProperty(CRRenderProperty* p, int location) {
    switch (p->bindKind) {
        case CRBindKind::attribute: static_cast<CRAttribute*>(p)->bind(location); break;
        case CRBindKind::floats1: static_cast<CRUniformFloat1*>(p)->bind(location); break;
        case CRBindKind::floats2: static_cast<CRUniformFloat2*>(p)->bind(location); break;
        case CRBindKind::floats3: static_cast<CRUniformFloat3*>(p)->bind(location); break;
        case CRBindKind::floats4: static_cast<CRUniformFloat4*>(p)->bind(location); break;
        case CRBindKind::boolean: static_cast<CRUniformBoolean*>(p)->bind(location); break;
        case CRBindKind::matrix4: static_cast<CRUniformMatrix4*>(p)->bind(location); break;
        case CRBindKind::texture: static_cast<CRUniformTexture*>(p)->bind(location); break;
        default: p->bind(location); break;
    }
}

// A float uniform's values, sent as CRGLStateCache::setUniformFloats would send them.
template <int N>
[[gnu::always_inline]] inline void sendFloats(GLUniformBytes& sent, int location, const CRUniformFloatN<N>& uniform) {
    const GLsizei count = uniform.dataCount();
    const float* values = uniform.data.data();
    if (count > 0 && sent.changed(values, sizeof(float) * N * static_cast<size_t>(count)))
        CRGLStateCache::sendUniformFloats(location, N, count, values);
}

// A client array's pointer, as a repeated draw sends it.
[[gnu::always_inline]] inline void sendArray(GLFunctions& gl, int location, const CRAttribute& a) {
    gl.vertexAttribPointer(static_cast<GLuint>(location), a.components, a.type, a.normalized, a.stride, a.data);
}

void unbindProperty(CRRenderProperty* p) {
    switch (p->bindKind) {
        case CRBindKind::attribute: static_cast<CRAttribute*>(p)->unbind(); break;
        case CRBindKind::texture: static_cast<CRUniformTexture*>(p)->unbind(); break;
        default: p->unbind(); break;
    }
}

const std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor>& noDescriptors() {
    static const std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor> none;
    return none;
}

std::string infoLog(GLuint object, bool program) {
    char log[1024] = {};
    GLsizei length = 0;
    if (program) crGL().getProgramInfoLog(object, sizeof log - 1, &length, log);
    else crGL().getShaderInfoLog(object, sizeof log - 1, &length, log);
    return std::string(log, static_cast<size_t>(std::max<GLsizei>(0, std::min<GLsizei>(length, sizeof log - 1))));
}

}  // namespace

CRRenderPass::~CRRenderPass() {
    if (vertexShader_) crGL().deleteShader(vertexShader_);
    if (fragmentShader_) crGL().deleteShader(fragmentShader_);
    if (program_) crGL().deleteProgram(program_);
}

bool CRRenderPass::load(const RenderPassBinderPB& binder, const std::string& path) {
    RenderPassPB message;
    if (!crReadMessageFromFile(path, message)) return false;
    for (const PropertyAliasPairPB& alias : binder.uniformalias())
        uniformAliases_[crPropertyKeyForName(alias.nameintechnique().c_str())] = alias.nameinshader();
    for (const PropertyAliasPairPB& alias : binder.attributealias())
        attributeAliases_[crPropertyKeyForName(alias.nameintechnique().c_str())] = alias.nameinshader();
    useDrawableStateGroup_ = binder.has_ignorepassstategroup() && binder.ignorepassstategroup();
    if (!useDrawableStateGroup_) {
        if (message.has_stategroup()) {
            stateGroup_ = std::make_unique<CRStateGroup>();
            stateGroup_->loadFromMessage(message.stategroup());
        } else {
            useDrawableStateGroup_ = true;
        }
    }
    vertexSource_ = message.vertexshader();
    fragmentSource_ = message.fragmentshader();
    return true;
}

GLuint CRRenderPass::compileShader(GLenum type, const std::string& source) {
    if (source.empty()) return 0;
    GLFunctions& gl = crGL();
    const GLuint shader = gl.createShader(type);
    const GLchar* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    gl.shaderSource(shader, 1, &text, &length);
    gl.compileShader(shader);
    GLint status = GL_FALSE;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        std::fprintf(stderr, "render pass: %s shader does not compile: %s\n",
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        gl.deleteShader(shader);
        return 0;
    }
    return shader;
}

bool CRRenderPass::compile() {
    GLFunctions& gl = crGL();
    vertexShader_ = compileShader(GL_VERTEX_SHADER, vertexSource_);
    fragmentShader_ = compileShader(GL_FRAGMENT_SHADER, fragmentSource_);
    vertexSource_.clear();
    fragmentSource_.clear();
    bool ok = vertexShader_ != 0 && fragmentShader_ != 0;
    if (ok) {
        program_ = gl.createProgram();
        gl.attachShader(program_, vertexShader_);
        gl.attachShader(program_, fragmentShader_);
        CRGLStateCache& cache = CRGLStateCache::instance();
        cache.linkProgram(program_);
        GLint status = GL_FALSE;
        gl.getProgramiv(program_, GL_LINK_STATUS, &status);
        if (status != GL_TRUE) {
            std::fprintf(stderr, "render pass: program does not link: %s\n", infoLog(program_, true).c_str());
            ok = false;
        } else {
            for (const auto& [key, name] : uniformAliases_) {
                bindingKeys_.push_back(key);
                bindingLocations_.push_back(cache.uniformLocation(program_, name.c_str()));
            }
            for (const auto& [key, name] : attributeAliases_) {
                bindingKeys_.push_back(key);
                bindingLocations_.push_back(cache.attributeLocation(program_, name.c_str()));
            }
            for (size_t i = 0; i < bindingKeys_.size(); ++i)
                if (bindingLocations_[i] != -1)
                    activeBindings_.push_back({bindingKeys_[i], bindingLocations_[i], technique_->isObjectProperty(bindingKeys_[i])});
            static uint64_t compiled = 0;
            id_ = ++compiled;
        }
    }
    uniformAliases_.clear();
    attributeAliases_.clear();
    return ok;
}

void CRRenderPass::bind(CRDrawable& drawable) {
    CRGLStateCache::instance().useProgram(program_);
    const CRStateGroup* group = useDrawableStateGroup_ ? drawable.stateGroup() : stateGroup_.get();
    if (group) group->apply();
    const CRPropertyTable* own = drawable.propertyTable();
    const CRPropertyTable& environment = crEnvironmentProperties();
    CRDrawable::ResolvedBindings& resolved = drawable.resolvedBindings;
    const uint64_t ownChanges = own ? own->changes() : 0;
    if (resolved.pass != id_ || resolved.ownChanges != ownChanges || resolved.environmentChanges != environment.changes()) {
        resolved.entries.clear();
        resolved.unbound.clear();
        resolved.repeatable = true;
        for (const Binding& binding : activeBindings_) {
            const CRPropertyTable* table = binding.fromObject ? own : &environment;
            CRRenderProperty* property = table ? table->get(binding.key) : nullptr;  // nil when absent
            if (!property) continue;
            resolved.entries.push_back({property, binding.location, property->bindKind, false});
            if (property->unbindsAfterDraw) resolved.unbound.push_back(property);
            // A client array, once there, only moves (its buffer never frees it).
            if (property->bindKind == CRBindKind::attribute ? !static_cast<CRAttribute*>(property)->data
                                                             : property->bindKind == CRBindKind::other && property->unbindsAfterDraw)
                resolved.repeatable = false;
        }
        resolved.pass = id_;
        resolved.ownChanges = ownChanges;
        resolved.environmentChanges = environment.changes();
    }
    for (const CRDrawable::ResolvedBindings::Entry& entry : resolved.entries) bindProperty(entry.property, entry.location);
    drawable.drawGeometry();
}

void CRRenderPass::unbind(CRDrawable& drawable) {
    for (CRRenderProperty* property : drawable.resolvedBindings.unbound) unbindProperty(property);
}

bool CRRenderPass::drawSteady(CRDrawable& drawable, const CRPropertyTable* own, const CRStateGroup* group, GLenum mode,
                              GLsizei count) {
    CRGLStateCache& cache = CRGLStateCache::instance();
    const CRDrawable::ResolvedBindings& resolved = drawable.resolvedBindings;
    if (resolved.steadyAt != cache.bindingChanges() || resolved.pass != id_ ||
        resolved.ownChanges != (own ? own->changes() : 0) ||
        resolved.environmentChanges != crEnvironmentProperties().changes() || cache.requestedAttributes() != 0 ||
        crNextTextureUnit() != 0)
        return false;
    // GL's bindings are those the last draw left, which it found as they were: the program is
    // in use, no buffer or vertex array is bound and the arrays the attributes ask for are on,
    // so the attributes' bookkeeping would change nothing.
    if (const CRStateGroup* applied = useDrawableStateGroup_ ? group : stateGroup_.get()) applied->apply();
    GLFunctions& gl = crGL();
    const CRDrawable::ResolvedBindings::Entry* entry = resolved.entries.data();
    const CRDrawable::ResolvedBindings::Entry* const arrays = entry + resolved.firstArray;
    const CRDrawable::ResolvedBindings::Entry* const end = entry + resolved.entries.size();
    bool textured = false;
    for (; entry != arrays; ++entry) {
        CRRenderProperty* property = entry->property;
        const int location = entry->location;
        // The bytes the program's cache keeps for a uniform's location (uniforms only).
        const auto sent = [&]() -> GLUniformBytes& { return resolved.sent[location]; };
        switch (entry->kind) {
            case CRBindKind::attribute: sendArray(gl, location, *static_cast<const CRAttribute*>(property)); break;
            case CRBindKind::floats1: sendFloats(sent(), location, *static_cast<const CRUniformFloat1*>(property)); break;
            case CRBindKind::floats2: sendFloats(sent(), location, *static_cast<const CRUniformFloat2*>(property)); break;
            case CRBindKind::floats3: sendFloats(sent(), location, *static_cast<const CRUniformFloat3*>(property)); break;
            case CRBindKind::floats4: sendFloats(sent(), location, *static_cast<const CRUniformFloat4*>(property)); break;
            case CRBindKind::boolean: {
                const float value = static_cast<const CRUniformBoolean*>(property)->value ? 1.0f : -1.0f;
                if (sent().changed<sizeof value>(&value)) gl.uniform1f(location, value);
                break;
            }
            case CRBindKind::matrix4: {
                const auto* matrix = static_cast<const CRUniformMatrix4*>(property);
                if (matrix->hasValue && sent().changed<sizeof matrix->values>(matrix->values.data()))
                    gl.uniformMatrix4fv(location, 1, GL_FALSE, matrix->values.data());
                break;
            }
            case CRBindKind::texture: {
                auto* uniform = static_cast<CRUniformTexture*>(property);
                textured = true;
                // A texture of one unit, as CRUniformTexture::bind binds it.
                int& unit = crNextTextureUnit();
                const CRTexture* texture = CRTextureManager::instance().touch(uniform->textureKey);
                if (!entry->cached || !texture || texture->attachmentGlName()) {
                    uniform->bindTexture(location, texture);
                    break;
                }
                cache.setActiveTextureUnit(unit);
                cache.bindTexture(uniform->target, texture->glName());
                if (sent().changed<sizeof unit>(&unit)) gl.uniform1i(location, unit);
                uniform->unitsUsed = 1;
                unit += 1;
                break;
            }
            default: bindProperty(property, location); break;
        }
    }
    for (; entry != end; ++entry) sendArray(gl, entry->location, *static_cast<const CRAttribute*>(entry->property));
    gl.drawArrays(mode, 0, count);
    // What the textures' unbinds do: each gives back the units its bind took (counted from 0,
    // as checked above) and makes unit 0 active.
    if (textured) {
        crNextTextureUnit() = 0;
        cache.setActiveTextureUnit(0);
    }
    return true;
}

bool CRRenderTechnique::load(const RenderTechniquePB& message, const CRPassFileMap& passFiles) {
    for (const std::string& name : message.objrenderproperties()) propertyScope_.put(crPropertyKeyForName(name.c_str()), true);
    for (const std::string& name : message.envrenderproperties()) propertyScope_.put(crPropertyKeyForName(name.c_str()), false);
    bool loaded = true;
    for (const RenderPassBinderPB& binder : message.passbinders()) {
        auto pass = std::make_unique<CRRenderPass>(this);
        if (loaded) {
            std::string name = binder.passfilename();
            const auto found = passFiles.find(crHashStringLowercase(name));
            loaded = found != passFiles.end() && pass->load(binder, found->second);
        }
        passes_.push_back(std::move(pass));
    }
    for (const MaterialOwnedPropertyPB& owned : message.materialownedproperties()) {
        MaterialOwnedPropertyDescriptor descriptor;
        descriptor.type = owned.propertytype();
        descriptor.value = owned.defaultvalue().value();
        if (owned.defaultvalue().has_data()) descriptor.data = owned.defaultvalue().data();
        materialProperties_[crPropertyKeyForName(owned.propertyname().c_str())] = std::move(descriptor);
    }
    return loaded;
}

bool CRRenderTechnique::compile() {
    bool ok = true;
    for (auto& pass : passes_) ok = pass->compile() && ok;
    return ok;
}

void CRRenderTechnique::render(CRDrawable& drawable) {
    CRGLStateCache& cache = CRGLStateCache::instance();
    const uint64_t before = cache.bindingChanges();
    const bool quiet = cache.requestedAttributes() == 0 && crNextTextureUnit() == 0;
    for (auto& pass : passes_) {
        pass->bind(drawable);
        pass->unbind(drawable);
    }
    // A draw of one pass that found GL's bindings as it left them can be repeated.
    CRDrawable::ResolvedBindings& resolved = drawable.resolvedBindings;
    const bool steady = passes_.size() == 1 && quiet && resolved.repeatable && cache.bindingChanges() == before &&
                        cache.requestedAttributes() == 0 && crNextTextureUnit() == 0;
    resolved.steadyAt = steady ? before : 0;
    if (!steady) return;
    // The program of the pass is in use: its cache of sent bytes for each uniform.
    resolved.sent = cache.uniformSlot(0);
    for (CRDrawable::ResolvedBindings::Entry& entry : resolved.entries) {
        entry.kind = entry.property->bindKind;
        if (entry.kind == CRBindKind::attribute) continue;
        entry.cached = cache.uniformSlot(entry.location) != nullptr;
        // A uniform without cached bytes is bound in full, as its own bind does.
        if (!entry.cached && entry.kind != CRBindKind::texture) entry.kind = CRBindKind::other;
    }
    // Passes list their attributes last: the client arrays at the end are sent without
    // asking each entry's kind.
    size_t firstArray = resolved.entries.size();
    while (firstArray > 0 && resolved.entries[firstArray - 1].kind == CRBindKind::attribute) --firstArray;
    resolved.firstArray = static_cast<uint32_t>(firstArray);
}

void CREffect::load(const EffectPB& message, const CRPassFileMap& passFiles) {
    steadyPass_ = nullptr;
    techniques_.clear();
    bool loaded = true;
    for (const RenderTechniquePB& technique : message.techniques()) {
        auto made = std::make_unique<CRRenderTechnique>();
        if (loaded) loaded = made->load(technique, passFiles);
        techniques_.push_back(std::move(made));
    }
    loaded_ = loaded && !techniques_.empty();
}

void CREffect::compile() {
    if (!loaded_) return;
    loaded_ = currentTechnique()->compile();
    const auto& passes = currentTechnique()->passes();
    steadyPass_ = loaded_ && passes.size() == 1 ? passes.front().get() : nullptr;
}

void CREffect::render(CRDrawable& drawable) {
    if (loaded_) currentTechnique()->render(drawable);
}

const std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor>& CREffect::materialProperties() const {
    return loaded_ ? currentTechnique()->materialProperties() : noDescriptors();
}
