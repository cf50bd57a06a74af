#pragma once
// The bar over the target of the player action at the head of the action queue (the
// model), and the standard four-layer set-up every board bar uses. The queue's answers
// come through the hooks below, which the game controller's queue drive star fills in;
// without them the queue reports no action (progress -1) and the bar stays hidden.
// Main thread only.

#include <cstdint>

#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;
class ItemBase;
class ProgressBarBillboardPrimitive;

class ProgressDriveStarBase : public DriveStar {
    DECLARE_CLASS(ProgressDriveStarBase, DriveStar)
public:
    ProgressDriveStarBase();
    ~ProgressDriveStarBase() override;

    // "progressBg.q7i" under "progressFg.q7i", which follows the progress.
    static void setupProgressBar(ProgressBarBillboardPrimitive& bar);

    void initWithModel(DriveModel* queue) override;
    DriveModel* queue() const { return model(); }
    ProgressBarBillboardPrimitive* billboard() const { return billboard_.get(); }
    const Ref<Object>& wrapper() const { return wrapper_; }
    BillboardPrimitive* textBillboard() const { return textBillboard_.get(); }
    int32_t billboardList(std::span<Primitive*> list) override;
    void refresh() override;

    // A text billboard of the size over the bar (when the scene's font gives one).
    void setText(const String& text, float size);
    // The item's offset, flattened when x and z differ by more than a tenth.
    static Vertex offsetForItem(const ItemBase* item);
    bool snapToGrid() const { return true; }
    void updateOffset();
    void calculatePosition();
    void updateProgress();

    // ---- what the queue answers ----
    virtual Ref<Object> currentWrapper() const { return {}; }
    // -1 while no action runs.
    virtual float currentProgress() const { return -1; }
    virtual int32_t wrapperItemId(const Object& wrapper) const { return 0; }
    virtual Vertex wrapperTargetPoint(const Object& wrapper) const { return {}; }

protected:
    void replaceBillboard(const Ref<ProgressBarBillboardPrimitive>& bar);

private:
    Ref<ProgressBarBillboardPrimitive> billboard_;
    Ref<Object> wrapper_;
    Ref<BillboardPrimitive> textBillboard_;
};

class ProgressDriveStar : public ProgressDriveStarBase {
    DECLARE_CLASS(ProgressDriveStar, ProgressDriveStarBase)
public:
    ProgressDriveStar() = default;

    // The four standard layers inside margins of 0.115 by 0.2, grow ratios 16 and 4.
    static void setupProgressBar(ProgressBarBillboardPrimitive& bar);
    static void setupProgressBar(ProgressBarBillboardPrimitive& bar, float marginLeft, float marginTop, float marginRight,
                                 float marginBottom);

    // A constant-size bar of 1.2 by 0.3.
    void initWithModel(DriveModel* queue) override;
};
