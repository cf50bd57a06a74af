#pragma once
// The drive stars of block expansions: the arrow and outline over the block that may be
// bought next (faded while the player's level is too low), and while a block is being
// built its flat construction ground, an outline and a progress bar that reads the build's
// progress each time it draws. They never tick: each refresh rebuilds them from the
// board. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class Billboard3DPrimitive;
class BillboardPrimitive;
class Dictionary;
class Expansion;
class ModelPrimitive;
class OnBoardBlockExpansion;
class ProgressBarBillboardPrimitive;
class UserExpansion;

namespace board_objects {
// A flat model owned by the drive star: two triangles over the rectangle from (0, 0, 0)
// to (width, 0, height), the texture repeating once per grid unit.
Ref<ModelPrimitive> newGroundRectangle(DriveStar* owner, float width, float height, const String& name);
}  // namespace board_objects

class OnBoardBlockExpansionDriveStarBase : public SelfRefreshDriveStar {
    DECLARE_CLASS(OnBoardBlockExpansionDriveStarBase, SelfRefreshDriveStar)
public:
    OnBoardBlockExpansionDriveStarBase() = default;
    ~OnBoardBlockExpansionDriveStarBase() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    void clear() override;
    // The model when it is a block expansion (nil once cleared).
    OnBoardBlockExpansion* onBoardBlockExpansion() const { return onBoardBlockExpansion_; }

    // ---- parts, made on first use ----
    BillboardPrimitive* arrowBillboard();
    virtual Billboard3DPrimitive* borderBillboard();
    BillboardPrimitive* existingArrowBillboard() const { return arrowBillboard_.get(); }
    Billboard3DPrimitive* existingBorderBillboard() const { return borderBillboard_.get(); }
    // Nil until the construction pieces were built.
    const std::optional<std::vector<Ref<BillboardPrimitive>>>& constructionBillboards() const { return constructionBillboards_; }
    ModelPrimitive* construction3DGround() const { return construction3DGround_.get(); }

    // ---- construction pieces ----
    virtual void removeConstructionBillboards();
    void addConstructionBillboard(const Vertex& position, const Vertex& offset, const String& texture, bool flip,
                                  float scale = 1.0f);
    // Places the construction ground (grid units); nothing here.
    virtual void setupContructionGround(int32_t x, int32_t z, int32_t width, int32_t height) {}
    // Once per refresh: the pieces of the board's expansion under way.
    virtual void updateConstructionBillboards();
    void updateConstructionBillboardsRaw(const Expansion* expansion);

    // ---- arrow and outline ----
    virtual bool canUpdateArrowAndBorderBillboards(const Expansion* expansion) const;
    void updateArrowAndBorderBillboards();
    // The arrow's sizes, offsets and picture: by the expansion's direction here.
    virtual Ref<Dictionary> getItemView(const Expansion& expansion) const;

    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    // The construction ground takes taps too.
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

protected:
    // The game data's expansion of the model's id, or nil.
    Ref<Expansion> modelExpansion() const;
    static void releaseBillboard(Ref<BillboardPrimitive>& billboard);
    // A new empty construction list in place of the one there is.
    void startConstructionList(size_t room);
    void releaseConstructionList();
    static float nearerHit(float distance, ModelPrimitive* ground, const Line& line);

private:
    OnBoardBlockExpansion* onBoardBlockExpansion_ = nullptr;
    Ref<BillboardPrimitive> arrowBillboard_;
    Ref<Billboard3DPrimitive> borderBillboard_;
    std::optional<std::vector<Ref<BillboardPrimitive>>> constructionBillboards_;
    Ref<ModelPrimitive> construction3DGround_;
};

class OnBoardBlockExpansionDriveStar : public OnBoardBlockExpansionDriveStarBase {
    DECLARE_CLASS(OnBoardBlockExpansionDriveStar, OnBoardBlockExpansionDriveStarBase)
public:
    OnBoardBlockExpansionDriveStar() = default;
    ~OnBoardBlockExpansionDriveStar() override;

    Ref<Expansion> getExpansion() const;
    Ref<UserExpansion> getUserExpansion() const;

    // Only in the select-expansion mode, for a block next to the open land.
    bool canUpdateArrowAndBorderBillboards(const Expansion* expansion) const override;
    Billboard3DPrimitive* borderBillboard() override;
    void updateConstructionBillboards() override;
    void setupContructionGround(int32_t x, int32_t z, int32_t width, int32_t height) override;
    // By the block's width: "onBoardExpansion" for 4 grid units, else "onBoardExpansion<n>x<n>".
    Ref<Dictionary> getItemView(const Expansion& expansion) const override;

    // ---- the block under way ----
    Billboard3DPrimitive* constructionBorderBillboard();
    Billboard3DPrimitive* existingConstructionBorderBillboard() const { return constructionBorderBillboard_.get(); }
    bool canShowConstructionBorderBillboard(const Expansion* expansion) const;
    void updateConstructionBorderBillboards();
    // The outline and the bar give way to a detail view.
    void refreshExpansionBillboards() const;
    // The build's progress, 0 to 1; read by the bar each time it draws.
    float progress() const override;
    ProgressBarBillboardPrimitive* progressBillboard();
    ProgressBarBillboardPrimitive* existingProgressBillboard() const { return progressBillboard_.get(); }
    void updateProgressBar();

    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

private:
    void releaseProgressBar();

    Ref<Billboard3DPrimitive> constructionBorderBillboard_;
    Ref<ProgressBarBillboardPrimitive> progressBillboard_;
    // Whether the last update placed the outline; a detail view closing shows it only then.
    bool constructionBorderWanted_ = false;
};
