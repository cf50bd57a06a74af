#pragma once
// The scenery around the board read from a background scene file: made once when the drive
// star is created and never changed (the land makes a new drive star when its view is
// dirty). BackgroundSceneDriveStar is the game's: the ground plane covers the board, the
// model props draw in one batch far below everything and a particle decorator shows the
// land's event particles. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class BillboardPrimitive;
class Billboard3DPrimitive;
class BoardParticles;
class ModelPrimitive;
struct BackgroundObject;
struct BackgroundScene;

class BackgroundSceneDriveStarBase : public DriveStar {
    DECLARE_CLASS(BackgroundSceneDriveStarBase, DriveStar)
public:
    BackgroundSceneDriveStarBase();
    ~BackgroundSceneDriveStarBase() override;

    // Loads the board's own background file, or the default one for none or "empty".
    void initWithModel(DriveModel* model) override;

    virtual String backgroundFileName() const { return "backgroundDay.q7s"; }
    // What the ground plane covers, in server units.
    virtual Rect groundBoundingBox() const;
    static ColorF nightColor() { return {0.43f, 0.43f, 0.5f, 1.0f}; }

    // Reads "name.type" from the application's resources and builds the scene; a missing
    // file leaves the drive star empty.
    virtual void loadFromLocalDrive(const String& fileName);
    // Makes the primitives of the scene's objects and its ground plane.
    void build(const BackgroundScene& scene);
    void updateModelPrimitivesLayer(int32_t layer);

    const std::vector<Ref<BillboardPrimitive>>& billboards() const { return billboards_; }
    const std::vector<Ref<Billboard3DPrimitive>>& billboards3d() const { return billboards3d_; }
    const std::vector<Ref<ModelPrimitive>>& models() const { return models_; }

    void clear() override;

private:
    void addBillboards(const BackgroundObject& object);
    void addModelBillboards(const BackgroundObject& object);
    void addModels(const BackgroundObject& object);
    void addGround(const BackgroundScene& scene);
    void releasePrimitives();

    std::vector<Ref<BillboardPrimitive>> billboards_;
    std::vector<Ref<Billboard3DPrimitive>> billboards3d_;
    std::vector<Ref<ModelPrimitive>> models_;
};

class BackgroundSceneDriveStar : public BackgroundSceneDriveStarBase {
    DECLARE_CLASS(BackgroundSceneDriveStar, BackgroundSceneDriveStarBase)
public:
    BackgroundSceneDriveStar();
    ~BackgroundSceneDriveStar() override;

    // Made on first use, in draw layer 100.
    BoardParticles* particleDecorator();
    void updateParticles();
    // The current board at the origin.
    Rect groundBoundingBox() const override;
    void loadFromLocalDrive(const String& fileName) override;
    // The model props: one sorted overlay batch per texture, under everything.
    void setLayers();
    void clear() override;

private:
    Ref<BoardParticles> particleDecorator_;
};
