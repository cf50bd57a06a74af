#pragma once
// A road cell drawn as a flat ground model, its picture picked by the cell's item and frame
// (the night picture while the board is dark). Roads draw in one batch per picture, under
// everything, without depth test or depth write. Main thread only.

#include <cstdint>

#include "vannic/framework/Scene/DriveModel.h"

class CellBase;
class ModelPrimitive;

class RoadDriveStar : public DriveStar {
    DECLARE_CLASS(RoadDriveStar, DriveStar)
public:
    RoadDriveStar();
    ~RoadDriveStar() override;

    void initWithModel(DriveModel* model) override;
    CellBase* cell() const;

    // Made on first use; nil while the scene gives no ground model.
    ModelPrimitive* modelPrimitive();
    // Moves the model and shows a changed frame's picture.
    void updateModelPrimitive();
    // The picture of the current frame for the board's day or night.
    void updateDayNight();
    int64_t showingFrameId() const { return showingFrameId_; }
    // "item<id>-<frame>.q7i", the id shifted by the night offset on a dark board.
    String roadTexture(int64_t frameId) const;

    void refresh() override;
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

private:
    void updateModelGroup();

    Ref<ModelPrimitive> modelPrimitive_;
    int64_t showingFrameId_ = 0;
};
