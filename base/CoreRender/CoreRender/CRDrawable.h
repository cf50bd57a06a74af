#pragma once
// What a render queue can draw: draw objects, particle emitter groups and emitters, and
// frame-buffer clears.

#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRAsset.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"

class CRStateGroup;
struct GLUniformBytes;

class CRDrawable : public CRAsset {
public:
    // True when draw needs no update first; every drawable of the game answers false.
    virtual bool isStatic() const { return false; }
    // Prepares this frame's draw.
    virtual void update() {}
    virtual void draw() = 0;
    // What the render list does with each drawable: update unless static, then draw.
    virtual void updateAndDraw() {
        if (!isStatic()) update();
        draw();
    }
    // The render states a pass may take from the drawable; none by default.
    virtual CRStateGroup* stateGroup() { return nullptr; }
    // The GL draw call of the drawable's vertices, issued by each pass of its effect.
    virtual void drawGeometry() {}
    // The render properties by key a pass binds from; none by default. One call per pass
    // draw, then plain table reads.
    virtual const CRPropertyTable* propertyTable() const { return nullptr; }
    bool hasProperty(int key) const;
    CRRenderProperty* property(int key) const;
    // A clear drawable, which the render list frees once drawn.
    virtual bool isClear() const { return false; }

    // The properties the last pass drawn found for its bindings, with what they were found
    // under; a pass looks them up again only when the pass or either table changed.
    struct ResolvedBindings {
        struct Entry {
            CRRenderProperty* property;
            int32_t location;
            // How a repeated draw binds it, read without reaching the property: the property's
            // kind, or other for a uniform without cached bytes (bound in full).
            CRBindKind kind;
            // A uniform whose location has its bytes in the program's cache (sent below).
            bool cached = false;
        };
        // The cache's binding count after the last draw of the pass, when that draw changed no
        // binding of GL; 0 otherwise. While the count and the stamps below stay the same, the
        // draw can be repeated with only its uniforms, array pointers and draw call. (What a
        // repeated draw reads comes first.)
        uint64_t steadyAt = 0;
        // The program's cache of the bytes sent to each uniform location, taken when the draw
        // became repeatable.
        GLUniformBytes* sent = nullptr;
        // Where the entries' closing run of client arrays starts (entries.size(): none).
        uint32_t firstArray = 0;
        uint64_t pass = 0;  // 0: nothing resolved yet
        uint64_t ownChanges = 0;
        uint64_t environmentChanges = 0;
        std::vector<Entry> entries;
        std::vector<CRRenderProperty*> unbound;  // the entries' attributes and textures
        // Every entry is a uniform, a client-memory attribute with its array, or a kind bound
        // through its own functions that needs no unbind.
        bool repeatable = false;
    };
    ResolvedBindings resolvedBindings;
};

// Clears the frame-buffer buffers of its mask (colour, depth, stencil bits) when drawn,
// enabling writes to them first. Drawn once: the render list frees it after the walk of
// its queue.
class CRGLClearDrawable : public CRDrawable {
public:
    explicit CRGLClearDrawable(uint32_t mask) : mask_(mask) {}
    void draw() override;
    bool isClear() const override { return true; }
    uint64_t memorySize() const override { return sizeof(*this); }
    uint32_t mask() const { return mask_; }

private:
    uint32_t mask_;
};
