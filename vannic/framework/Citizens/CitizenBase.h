#pragma once
// The framework layer of a citizen: one creature standing on the world board, drawn by a
// drive star of its own. The board keeps its citizens by the decimal text of their id;
// the genre and the game add the creature's data (the game's leaf class is Citizen).

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/ShellModel.h"

class ItemBase;

#define CITIZEN_BASE_FIELDS(F, G, S, A) \
    F(int32_t, citizenId, setCitizenId) \
    F(int32_t, itemId, setItemId)       \
    F(String, name, setName)

class CitizenBase : public DriveModel {
    DECLARE_SHELL_MODEL(CitizenBase, DriveModel, CITIZEN_BASE_FIELDS)
public:
    CitizenBase();
    ~CitizenBase() override;

    // A new, empty citizen of the game's class ("Citizen"), else of this one.
    static Ref<CitizenBase> newCitizen();

    // The definition of `itemId`, cached while the id stays.
    Ref<ItemBase> item() const;
    String description() const override;

    // ---- drawing, in grid units ----
    // Where it stands relative to its cell.
    Vertex position() const override { return position_; }
    void setPosition(const Vertex& position) { position_ = position; }
    // Where its figure is drawn from: its own position here; the genre adds its cell's.
    virtual Vertex worldPosition() const { return position(); }
    const Vertex& offset() const { return offset_; }
    void setOffset(const Vertex& offset) { offset_ = offset; }
    const Vertex& motionOffset() const { return motionOffset_; }
    void setMotionOffset(const Vertex& offset) { motionOffset_ = offset; }
    float scale() const { return scale_; }
    void setScale(float scale) { scale_ = scale; }
    Size cachedBaseSize() const { return {1.5, 1.5}; }
    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority) { priority_ = priority; }
    // 0 to 3, from the direction of its step.
    int32_t orientation() const { return orientation_; }
    void setOrientation(int32_t orientation) { orientation_ = orientation; }

    // Told by its drive star while an animation plays, and once when it has ended.
    virtual void animationUpdated(float progress) {}
    virtual void animationStopped() {}

private:
    mutable Ref<ItemBase> cachedItem_;
    Vertex position_;
    Vertex offset_;
    Vertex motionOffset_;
    float scale_ = 1;
    int32_t priority_ = 0;
    int32_t orientation_ = 0;
};
