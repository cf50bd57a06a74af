#pragma once
// The land around the board made from the board itself rather than from a scene file: a
// grass field, cars along two lines just outside the board, rocks, shrubs and trees, fences
// and a gate on the near edges, brick walls on the far edges and around every completed
// expansion (a door on an edge leaves a gap), two sidewalks and more grass further out. The
// cars and foliage come from running hashes of the grid, so every build of the same board
// looks the same. Main thread only.

#include <cstdint>
#include <vector>

#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;
class ModelPrimitive;
class Primitive;

class LandDriveStar : public DriveStar {
    DECLARE_CLASS(LandDriveStar, DriveStar)
public:
    LandDriveStar();
    ~LandDriveStar() override;

    // Sets the grey clear colour and turns the scene's border off.
    void initWithModel(DriveModel* model) override;
    DriveModel* land() const { return model(); }

    // Made again whenever the allowed board size changed since the last one; nil while the
    // scene gives no ground model.
    ModelPrimitive* grassPrimitive();
    void resize();
    // Made on first use, in the order they were added.
    const std::vector<Ref<Primitive>>& decorPrimitives();
    // Angles 0-3 pick a car picture, any other none.
    void addCarDecoration(const Vertex& point, int32_t angle);
    // Indices 0-5 pick a rock, shrub or tree, any other none.
    void addFoliageDecoration(const Vertex& point, int32_t index);
    void removeBillboards();
    // Builds the whole land again from the current board.
    void refresh() override;
    void clear() override;

    int32_t currentWidth() const { return currentWidth_; }
    int32_t currentHeight() const { return currentHeight_; }

private:
    void buildDecorations();
    void addCars(int32_t gridWidth, int32_t gridHeight);
    void addFoliage(int32_t gridWidth, int32_t gridHeight);
    void addEdging(int32_t gridWidth, int32_t gridHeight);
    void addExpansionEdging();
    void addGroundModels();
    // A 0.65-square edging billboard.
    void addEdge(const Vertex& at, const Vertex& offset, int32_t layer, const char* texture);
    BillboardPrimitive& addBillboard(const Vertex& at, const Vertex& offset, float width, float height, int32_t layer);

    Ref<ModelPrimitive> grass_;
    std::vector<Ref<Primitive>> decor_;
    bool decorMade_ = false;
    int32_t currentWidth_ = 0;
    int32_t currentHeight_ = 0;
};
