#pragma once
// How a draw object is drawn: an effect holds techniques (the first is drawn with), a
// technique holds passes and says which properties come from the object and which from the
// environment, and a pass is one GL program with its state group and its bindings from
// property keys to uniform and attribute locations.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CRStateGroup.h"
#include "base/platform/gl/GLFunctions.h"

class CRDrawable;
class CRRenderTechnique;
class EffectPB;
class RenderPassBinderPB;
class RenderTechniquePB;

// The pass file of each pass name, keyed by crHashStringLowercase of the name.
using CRPassFileMap = std::unordered_map<uint64_t, std::string>;

struct MaterialOwnedPropertyDescriptor {
    int32_t type = 0;
    int32_t value = 0;
    std::string data;
};

class CRRenderPass {
public:
    explicit CRRenderPass(CRRenderTechnique* technique) : technique_(technique) {}
    ~CRRenderPass();
    CRRenderPass(const CRRenderPass&) = delete;
    CRRenderPass& operator=(const CRRenderPass&) = delete;

    // Reads the pass file; false when it is missing or not a render pass.
    bool load(const RenderPassBinderPB& binder, const std::string& path);
    // Compiles and links; false (logged) when a shader does not compile or the program does
    // not link.
    bool compile();
    // Uses the program, applies the state group, binds the inputs and draws.
    void bind(CRDrawable& drawable);
    // Unbinds the attributes and textures bind bound for the drawable.
    void unbind(CRDrawable& drawable);
    // The drawable's last draw with this pass again, as bind and unbind would make it, with
    // only its uniforms, array pointers and draw call of count vertices in the mode; false
    // (nothing done) unless that draw changed no binding of GL, no binding changed since and
    // the drawable's tables are as they were. own and group are the drawable's table and
    // state group.
    bool drawSteady(CRDrawable& drawable, const CRPropertyTable* own, const CRStateGroup* group, GLenum mode,
                    GLsizei count);

    bool useDrawableStateGroup() const { return useDrawableStateGroup_; }
    const CRStateGroup* stateGroup() const { return stateGroup_.get(); }
    GLuint program() const { return program_; }
    const std::vector<CRPropertyKey>& bindingKeys() const { return bindingKeys_; }
    const std::vector<int32_t>& bindingLocations() const { return bindingLocations_; }

    // A compiled shader of the source; 0 (logged) when it does not compile or is empty.
    static GLuint compileShader(GLenum type, const std::string& source);

private:
    CRRenderTechnique* technique_;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    bool useDrawableStateGroup_ = false;
    GLuint program_ = 0;
    std::vector<CRPropertyKey> bindingKeys_;
    std::vector<int32_t> bindingLocations_;
    // The bindings the program has (location not -1), each read from the drawable or else
    // the environment.
    struct Binding {
        CRPropertyKey key;
        int32_t location;
        bool fromObject;
    };
    std::vector<Binding> activeBindings_;
    std::map<CRPropertyKey, std::string> uniformAliases_;
    std::map<CRPropertyKey, std::string> attributeAliases_;
    std::unique_ptr<CRStateGroup> stateGroup_;
    std::string vertexSource_;
    std::string fragmentSource_;
    uint64_t id_ = 0;  // unique per successful compile; 0 before
};

class CRRenderTechnique {
public:
    bool load(const RenderTechniquePB& message, const CRPassFileMap& passFiles);
    bool compile();
    void render(CRDrawable& drawable);

    // True for a property the drawn object supplies; false (the environment's) otherwise.
    bool isObjectProperty(CRPropertyKey key) const { return propertyScope_.get(key); }
    const std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor>& materialProperties() const { return materialProperties_; }
    const std::vector<std::unique_ptr<CRRenderPass>>& passes() const { return passes_; }

private:
    CROptimizedHashMap<bool> propertyScope_;
    std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor> materialProperties_;
    std::vector<std::unique_ptr<CRRenderPass>> passes_;
};

class CREffect : public CRAsset {
public:
    using CRAsset::load;  // the collector's reload, beside the load from a message
    // Builds the techniques and reads their passes; loaded when all of them loaded.
    void load(const EffectPB& message, const CRPassFileMap& passFiles);
    // Compiles the current technique; a pass that fails leaves the effect not loaded.
    void compile();
    void render(CRDrawable& drawable);
    // CRRenderPass::drawSteady of the current technique's pass, when it is compiled and has
    // one pass; false otherwise.
    bool drawSteady(CRDrawable& drawable, const CRPropertyTable* own, const CRStateGroup* group, GLenum mode,
                    GLsizei count) {
        return steadyPass_ && steadyPass_->drawSteady(drawable, own, group, mode, count);
    }

    bool loaded() const { return loaded_; }
    const std::map<CRPropertyKey, MaterialOwnedPropertyDescriptor>& materialProperties() const;
    CRRenderTechnique* currentTechnique() const { return techniques_.empty() ? nullptr : techniques_.front().get(); }
    uint64_t memorySize() const override { return sizeof(*this); }

private:
    std::vector<std::unique_ptr<CRRenderTechnique>> techniques_;
    bool loaded_ = false;
    CRRenderPass* steadyPass_ = nullptr;  // see drawSteady
};

class CREffectManager : public CRAssetManager<CREffect>, public CRHighlander<CREffectManager> {
public:
    void createAsset(int key, int kind) override { setAsset(key, std::make_unique<CREffect>()); }
};
