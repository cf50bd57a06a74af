#pragma once
// The drive star of every placed board object (building, habitat, crop, decoration,
// ground tile, foliage). It draws the item's picture for the cell's frame, a tinted halo
// while the cell is selected, carried or highlighted, the construction overlay, stage
// picture or scaffolding while the cell is under construction, the build-stage picture and
// a progress bar while it is being built, the item's ambient particles and, once the last
// picture shows, the item's frame animation. Every update compares the cell's state with
// the value last applied and touches the billboards only on change. Subclasses pick the
// main picture. Main thread only.

#include <cstdint>
#include <vector>

#include "vannic/framework/Scene/ParticleDecorator.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class BillboardPrimitive;
class BoardParticles;
class CellBase;
class Dictionary;
class ItemBase;
class ModelPrimitive;
class ProgressBarBillboardPrimitive;

// It answers its particle decorator: the item (whose size and particle offset place the
// particles), the ambient scheme, whether to show it and the override layer.
class FarmDriveStar : public SelfRefreshDriveStar, public ParticleDecoratorCallBack {
    DECLARE_CLASS(FarmDriveStar, SelfRefreshDriveStar)
public:
    FarmDriveStar();
    ~FarmDriveStar() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;

    // The model as a cell (nil once cleared).
    CellBase* cell() const { return model() ? cell_ : nullptr; }
    const ItemBase* item() const override;
    Dictionary* itemView() const;

    // ---- parts, made on first use ----
    BillboardPrimitive* billboard();
    BillboardPrimitive* halo();
    BillboardPrimitive* constructableOverlayBillboard();
    virtual ProgressBarBillboardPrimitive* progressBillboard();
    BoardParticles* particleDecorator() const { return particleDecorator_.get(); }
    // The parts made so far (nil when not).
    BillboardPrimitive* existingBillboard() const { return billboard_.get(); }
    BillboardPrimitive* existingHalo() const { return halo_.get(); }
    BillboardPrimitive* existingConstructableOverlay() const { return constructableOverlay_.get(); }
    ProgressBarBillboardPrimitive* existingProgressBillboard() const { return progressBillboard_.get(); }
    const std::vector<Ref<BillboardPrimitive>>& constructableScaffolding() const { return scaffolding_; }

    int64_t showingFrameId() const { return showingFrameId_; }
    void setShowingFrameId(int64_t frame) { showingFrameId_ = frame; }
    int64_t showingAnimFrameId() const { return showingAnimFrameId_; }
    void setShowingAnimFrameId(int64_t frame) { showingAnimFrameId_ = frame; }
    bool showingHalo() const { return showingHalo_; }
    bool underConstruction() const { return underConstruction_; }
    bool beingAdded() const { return beingAdded_; }

    int32_t billboardList(std::span<Primitive*> list) override;
    void refresh() override;
    void selfRefresh() override;
    void clear() override;
    void setOverrideLayer(int32_t layer) override;
    void animatedHideDidStart() override;
    void animatedUnhideDidStart() override;

    // ---- state updates, each acting only on change ----
    virtual void updateHaloState();
    virtual String haloTexture();
    String animationHaloTexture();
    virtual void updateConstructableState();
    virtual void updateBuildState();
    virtual void updateProgressBar();
    // Build progress, 0 to 1.
    float progress() const override;

    // ---- frame animation ----
    bool canStartAnimation() const;
    // The animation frame due now (starting or ending cycles); -1 when none may start.
    int64_t animationFrameId();
    void updateAnimation();
    bool isInAnimation() const { return showingAnimFrameId_ >= 0; }
    // Whether a subclass may change the main picture now.
    virtual bool shouldUpdateBillboard();
    virtual bool shouldHaveRandomDelay() const { return false; }

    // ---- drive-star data entries for the item's size; nil when absent ----
    Ref<Dictionary> constructableOverlayView() const;
    Ref<Dictionary> constructableStageView() const;
    virtual Ref<Dictionary> buildStageView() const;
    Ref<Dictionary> constructableScaffoldingItemView() const;
    void buildScaffolding();

    // ---- particles: what the decorator asks ----
    String particleScheme() const override;
    bool shouldShowParticle() const override;
    int32_t overrideLayer() const override;
    virtual void updateParticles();
    bool shouldHideForFight() const;

protected:
    // Drops a part: off its layer, no owner.
    static void releasePrimitive(Ref<BillboardPrimitive>& primitive);
    static void releaseProgressBar(Ref<ProgressBarBillboardPrimitive>& bar);
    void releaseConstructableOverlay() { releasePrimitive(constructableOverlay_); }
    // Answers the halo for a cell that is highlighted: the selection, the carried cell or the
    // tutorial's pick.
    bool cellIsHighlighted() const;
    // The item's size string completing a drive-star data key.
    Ref<Dictionary> sizedEntry(const char* prefix) const;

    int64_t showingFrameId_ = -1;
    int64_t showingAnimFrameId_ = -1;
    double animationStartTime_ = 0;
    bool showingHalo_ = false;
    bool underConstruction_ = false;
    bool beingAdded_ = false;

private:
    CellBase* cell_ = nullptr;
    Ref<BillboardPrimitive> billboard_;
    Ref<BillboardPrimitive> halo_;
    Ref<BillboardPrimitive> constructableOverlay_;
    std::vector<Ref<BillboardPrimitive>> scaffolding_;
    Ref<ProgressBarBillboardPrimitive> progressBillboard_;
    Ref<BoardParticles> particleDecorator_;
};

// Flat ground tiles, drawn as a ground model batched with every tile of the same texture.
class GroundTileDriveStar : public FarmDriveStar {
    DECLARE_CLASS(GroundTileDriveStar, FarmDriveStar)
public:
    GroundTileDriveStar();
    ~GroundTileDriveStar() override;

    // Nil while the scene gives no ground model.
    ModelPrimitive* modelPrimitive();
    void updatePosition() override;
    String haloTexture() override;
    void updateColor();
    void refresh() override;
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

protected:
    Ref<ModelPrimitive> modelPrimitive_;
    bool modelPrimitiveTried_ = false;
    bool showingQueued_ = false;
};
