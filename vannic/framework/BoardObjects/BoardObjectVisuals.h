#pragma once
// Where the board's drive stars get the things they draw with that other parts of the
// scene make: billboards, ground models, the particle decorator of a cell, the motion
// figures of the tournament arena and of creatures and the compressed name of a texture
// file. The game installs its own factory at start-up
// (SingletonSlot<BoardObjectVisuals>::install); the base answers with a plain billboard,
// no ground model, a particle decorator that plays nothing, no arena figure, a creature
// figure that plays nothing, no text billboard and the file name unchanged. Main thread
// only.

#include <cstdint>
#include <span>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class AnimationPrimitive;
class BillboardPrimitive;
class Billboard3DPrimitive;
class DriveStar;
class ModelPrimitive;
class Primitive;
struct ParticleRequest;

// The particles of one cell: the ambient scheme its owner names, event particles and
// status particles. This one plays nothing; the scene's particle decorator stands behind
// the game's.
class BoardParticles : public Object {
    DECLARE_CLASS(BoardParticles, Object)
public:
    BoardParticles() = default;

    // The ambient particle: nil asks the owner for its scheme and whether to show it.
    virtual void showParticle(const String& scheme) {}
    // Drops event particles that have finished.
    virtual void updateParticles() {}
    virtual void killParticles() {}
    virtual void reviveParticles() {}
    // A one-off particle for an event of the cell; nil when none plays.
    virtual Ref<Object> showEventParticle(const ParticleRequest& request) { return {}; }
    virtual bool isPlayingParticle(const String& scheme, float size) { return false; }
    virtual void showStatusParticle(const String& scheme, bool waitOnEvent) {}
    virtual void setStatusParticleOffset(const String& scheme, const Vertex& offset) {}
    virtual void removeStatusParticle(const String& scheme) {}
    virtual void removeStatusParticles() {}
    virtual void resumeStatusParticles() {}
    virtual void killStatusParticles() {}
    virtual void setEventParticlesHidden(bool hidden) {}
    virtual void setStatusParticlesHidden(bool hidden) {}
    virtual void setOverrideLayer(int32_t layer) {}
    // Where the ambient particle draws, the one there is and one made later.
    virtual void setLayer(int32_t layer, int32_t priority) {}
    virtual int32_t billboardList(std::span<Primitive*> list) { return 0; }
};

class BoardObjectVisuals : public Object {
    DECLARE_CLASS(BoardObjectVisuals, Object)
    DECLARE_SINGLETON(BoardObjectVisuals)
public:
    BoardObjectVisuals() = default;

    // A board billboard owned by the drive star.
    virtual Ref<BillboardPrimitive> newBillboard(DriveStar* owner);
    // A model of the file (cached by the scene); nil when it cannot be loaded.
    virtual Ref<ModelPrimitive> newModelPrimitive(const String& modelFile);
    // A billboard drawn from the model file's mesh, owned by the drive star; without a mesh
    // when the file cannot be read.
    virtual Ref<Billboard3DPrimitive> newModelBillboard(DriveStar* owner, const String& modelFile);
    virtual Ref<BoardParticles> newParticleDecorator(DriveStar* owner, int32_t layer);
    // An animated figure loaded from a motion file and its texture atlas; nil when none.
    virtual Ref<BillboardPrimitive> newMotionBillboard(DriveStar* owner, const String& motionFile, const String& atlas);
    // A creature's motion figure owned by the drive star, reporting its play to it; it
    // loads a motion file when asked. The base's plays nothing.
    virtual Ref<AnimationPrimitive> newAnimationPrimitive(DriveStar* owner);
    // A camera-facing line of text of the font size; nil when none.
    virtual Ref<BillboardPrimitive> newTextBillboard(DriveStar* owner, const String& text, float size);
    // A billboard playing the particle scheme file, owned by the drive star.
    virtual Ref<BillboardPrimitive> newParticleBillboard(DriveStar* owner, const String& schemeFile);
    // The file's name when compressed textures are used.
    virtual String compressedTexFileName(const String& file) const { return file; }
};
