#pragma once
// The particle billboards of one drive star: the main particle (one looping effect of the
// object, its scheme from the owner), event particles (one-shot effects, any number at a
// time, recycled once ended) and status particles (looping, one per scheme name, optionally
// starting only after the running event particles). The owner lists the decorator's
// billboards with its own and tells it when it hides, shows or changes state. Main thread
// only.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/PAL/Vertex.h"

class DriveStar;
class ItemBase;
class ParticleEmittersBillboardPrimitive;
class Primitive;

// What a decorator asks its owner, when the owner answers it.
class ParticleDecoratorCallBack {
public:
    virtual ~ParticleDecoratorCallBack() = default;
    // The owner's item definition, or nil.
    virtual const ItemBase* item() const = 0;
    // The main particle's scheme.
    virtual String particleScheme() const = 0;
    virtual bool shouldShowParticle() const = 0;
    virtual int32_t overrideLayer() const = 0;
};

class ParticleDecorator : public Object {
    DECLARE_CLASS(ParticleDecorator, Object)
public:
    ParticleDecorator() = default;
    ~ParticleDecorator() override;

    // The owner is not retained; it is the callback when it answers the protocol.
    void initWithOwner(DriveStar* owner);
    // Forgets the owner and the callback.
    void ownerClear();
    // The same; the owner lets go of its reference afterwards.
    void ownerRelease() { ownerClear(); }

    // A "...ptkbin" name as it is, any other with ".sch" appended.
    static String resolvedSchemeName(const String& name);

    // ---- main particle ----
    // Made hidden, at the decorator's layer with the main particle's priority (2 unless
    // set), on first use.
    ParticleEmittersBillboardPrimitive* particleBillboard();
    // The decorator's layer and the main particle's priority, for the main billboard there
    // is and one made later: setting them makes none.
    void setParticleLayer(int32_t layer, int32_t priority);
    void setParticleBillboard(const Ref<ParticleEmittersBillboardPrimitive>& billboard);
    ParticleEmittersBillboardPrimitive* showParticle(const String& name) { return showParticle(name, -1); }
    // Without a name the owner's scheme; with none at all the main billboard goes.
    ParticleEmittersBillboardPrimitive* showParticle(const String& name, int32_t cycles);

    // ---- event particles: played once at a position (the origin), the decorator's layer,
    // priority 21, not flipped unless given ----
    ParticleEmittersBillboardPrimitive* showEventParticle(const String& name) { return showEventParticle(name, Vertex{}); }
    ParticleEmittersBillboardPrimitive* showEventParticle(const String& name, const Vertex& position) {
        return showEventParticle(name, position, layer_);
    }
    ParticleEmittersBillboardPrimitive* showEventParticle(const String& name, const Vertex& position, int32_t layer) {
        return showEventParticle(name, position, layer, 21);
    }
    ParticleEmittersBillboardPrimitive* showEventParticle(const String& name, const Vertex& position, int32_t layer,
                                                          int32_t priority) {
        return showEventParticle(name, position, layer, priority, false);
    }
    ParticleEmittersBillboardPrimitive* showEventParticle(const String& name, const Vertex& position, int32_t layer,
                                                          int32_t priority, bool horizontalFlip);

    // ---- status particles: loop without end; nil for an empty name ----
    ParticleEmittersBillboardPrimitive* showStatusParticle(const String& name) { return showStatusParticle(name, true, String()); }
    ParticleEmittersBillboardPrimitive* showStatusParticle(const String& name, const String& package) {
        return showStatusParticle(name, true, package);
    }
    ParticleEmittersBillboardPrimitive* showStatusParticle(const String& name, bool waitOnEvent) {
        return showStatusParticle(name, waitOnEvent, String());
    }
    // With waitOnEvent the particles start once every event particle now playing has ended.
    ParticleEmittersBillboardPrimitive* showStatusParticle(const String& name, bool waitOnEvent, const String& package);

    // Whether an event particle plays the scheme the game data's "eventParticles" names for
    // the event; a name ending in "%dx%d" takes the size for both numbers.
    bool isPlayingParticle(const String& eventName, int32_t size) const;

    void removeEventParticles();
    void removeEventParticlesWithScheme(const String& name);
    void removeStatusParticles();
    void removeStatusParticle(const String& name);
    void setEventParticlesHidden(bool hidden);
    void setStatusParticlesHidden(bool hidden);
    // Drops the event particles that have ended.
    void updateParticles();

    // Stop and resume making particles (live ones finish); event particles are not touched.
    void killParticles();
    void reviveParticles();
    void killStatusParticles();
    void reviveStatusParticles();

    void setOverrideLayer(int32_t layer);
    // Appends the main, event and status billboards from position count on, never past the
    // list's end; answers the new count.
    int32_t billboardList(std::span<Primitive*> list, int32_t count) const;

    int32_t layer() const { return layer_; }
    void setLayer(int32_t layer) { layer_ = layer; }
    bool showingParticle() const { return showingParticle_; }
    void setShowingParticle(bool showing) { showingParticle_ = showing; }
    bool showingStatusParticle() const { return showingStatusParticle_; }
    void setShowingStatusParticle(bool showing) { showingStatusParticle_ = showing; }
    bool useItemParticleOffset() const { return useItemParticleOffset_; }
    void setUseItemParticleOffset(bool use) { useItemParticleOffset_ = use; }
    const String& sceneLayerName() const { return sceneLayerName_; }
    void setSceneLayerName(const String& name) { sceneLayerName_ = name; }
    DriveStar* owner() const { return owner_; }
    void setOwner(DriveStar* owner) { owner_ = owner; }
    ParticleDecoratorCallBack* callBack() const { return callBack_; }
    const std::vector<Ref<ParticleEmittersBillboardPrimitive>>& eventParticleBillboards() const { return eventParticleBillboards_; }
    const std::vector<std::pair<String, Ref<ParticleEmittersBillboardPrimitive>>>& statusParticleBillboards() const {
        return statusParticleBillboards_;
    }

private:
    Ref<ParticleEmittersBillboardPrimitive> newBillboard() const;

    DriveStar* owner_ = nullptr;
    ParticleDecoratorCallBack* callBack_ = nullptr;
    Ref<ParticleEmittersBillboardPrimitive> particleBillboard_;
    std::vector<Ref<ParticleEmittersBillboardPrimitive>> eventParticleBillboards_;
    // In the order they were made.
    std::vector<std::pair<String, Ref<ParticleEmittersBillboardPrimitive>>> statusParticleBillboards_;
    bool showingParticle_ = true;
    bool showingStatusParticle_ = true;
    bool useItemParticleOffset_ = true;
    int32_t layer_ = 0;
    int32_t particlePriority_ = 2;
    String sceneLayerName_ = "main";
};
