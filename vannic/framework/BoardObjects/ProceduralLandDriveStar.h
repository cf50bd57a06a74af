#pragma once
// The land outside the owned board, drawn from the player's progress. The base covers every
// expansion not owned yet with a grey overlay. The game's leaf replaces that with foliage
// overlays over the locked expansions (each picture picked from the player's id, the same on
// every device), signs in front of the next expansions, the bouncing arrow at the light
// tree, particles by board version, two drifting clouds, a waterfall and, while the board is
// edited or an expansion chosen, a tinted ground over the board and its completed
// expansions. The land model tests taps against the signs. Main thread only.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "base/PAL/Vertex.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class Array;
class BillboardPrimitive;
class Billboard3DPrimitive;
class Dictionary;
class Expansion;
class ModelPrimitive;
class Primitive;
struct CRInterleavedVertex;

class ProceduralLandDriveStarBase : public SelfRefreshDriveStar {
    DECLARE_CLASS(ProceduralLandDriveStarBase, SelfRefreshDriveStar)
public:
    ProceduralLandDriveStarBase();
    ~ProceduralLandDriveStarBase() override;

    void initWithModel(DriveModel* model) override;

    virtual void addScenicPrimitives();
    // Grey overlays over the expansions in reach that the current board does not own.
    void addExpansionPrimitives();
    void createExpansionBillboard(const Expansion& expansion);
    Ref<Billboard3DPrimitive> expansionBillboard(const Expansion& expansion);
    virtual float expansionBillboardTextureScaleX() const { return 0.5f; }
    virtual float expansionBillboardTextureScaleY() const { return 0.5f; }

    const std::vector<Ref<Primitive>>& propPrimitives() const { return propPrimitives_; }
    void setPropPrimitives(std::vector<Ref<Primitive>> primitives);
    const std::vector<Ref<BillboardPrimitive>>& expansionArrowPrimitives() const { return expansionArrowPrimitives_; }
    // The signs as an array, for the land model's tap test.
    Ref<Array> expansionArrowPrimitiveArray() const;

    void clear() override;

protected:
    std::vector<Ref<Primitive>> propPrimitives_;
    std::vector<Ref<BillboardPrimitive>> expansionArrowPrimitives_;
};

class ProceduralLandDriveStar : public ProceduralLandDriveStarBase {
    DECLARE_CLASS(ProceduralLandDriveStar, ProceduralLandDriveStarBase)
public:
    ProceduralLandDriveStar();
    ~ProceduralLandDriveStar() override;

    void initWithModel(DriveModel* model) override;

    static int32_t randomSeed(int32_t version, int32_t expansionId, int32_t userId);
    static int32_t syncedRandom(int32_t min, int32_t max, int32_t seed);

    void addFoliageOverlayPrimitives();
    // Grid units; the expansion of that id on the player's board.
    void addFoliageOverlayBillboard(int32_t x, int32_t z, int32_t width, int32_t height, int64_t expansionId);
    void createMotionOverlay(int32_t x, int32_t z, const Dictionary& info);
    // Replaces the signs made before.
    void addExpansionSign();
    void addScenicPrimitives() override;
    void addWaterFall();
    void addFountainParticles();
    void addWispParticles();
    void addFlurryParticles();
    Ref<BillboardPrimitive> createCloud();
    // Each made on first use.
    BillboardPrimitive* cloudA();
    BillboardPrimitive* cloudB();
    BillboardPrimitive* arrowBillboard();

    // A ground quad at height -0.02 (position and texture coordinates of 4 vertices) and its
    // texture coordinates, 0.1 per grid unit.
    static void setVertices(CRInterleavedVertex* vertices, float x, float z, float width, float height);
    static void setUV(CRInterleavedVertex* vertices, int32_t count);

    void selfRefresh() override;
    void selfRefreshArrowBillboard();
    void refresh() override;
    void clear() override;

    const std::vector<Ref<BillboardPrimitive>>& foliageOverlayPrimitives() const { return foliageOverlayPrimitives_; }
    const std::vector<Ref<BillboardPrimitive>>& foliageOverlayWithExpansionSigns() const { return foliageOverlayWithExpansionSigns_; }
    Ref<Array> foliageOverlayWithExpansionSignsArray() const;
    const std::vector<Ref<BillboardPrimitive>>& aspirationalExpansionPrimitives() const { return aspirationalExpansionPrimitives_; }
    const std::vector<Ref<BillboardPrimitive>>& islandPrimitives() const { return islandPrimitives_; }
    const std::vector<Ref<ModelPrimitive>>& modelPrimitives() const { return modelPrimitives_; }
    BillboardPrimitive* waterfallBillboard() const { return waterfallBillboard_.get(); }
    float cloudProgressA() const { return cloudProgressA_; }
    float cloudProgressB() const { return cloudProgressB_; }
    float arrowBounceAnimation() const { return arrowBounceAnimation_; }
    float arrowBounceDistance() const { return arrowBounceDistance_; }

private:
    struct OverlayLookups;
    void addFoliageOverlayBillboard(int32_t x, int32_t z, int32_t width, int32_t height, int64_t expansionId, OverlayLookups& lookups);
    void addParticles(const char* scheme, const Vertex& at, float scale);
    void addEditModeGround();
    void releaseSigns();
    void releaseAll();

    std::vector<Ref<BillboardPrimitive>> foliageOverlayPrimitives_;
    std::vector<Ref<BillboardPrimitive>> foliageOverlayWithExpansionSigns_;
    std::vector<Ref<BillboardPrimitive>> aspirationalExpansionPrimitives_;
    std::vector<Ref<BillboardPrimitive>> islandPrimitives_;
    std::vector<Ref<ModelPrimitive>> modelPrimitives_;
    Ref<BillboardPrimitive> cloudA_, cloudB_, waterfallBillboard_, arrowBillboard_;
    float cloudProgressA_ = 0, cloudProgressB_ = 0.5f;
    float arrowBounceAnimation_ = 0, arrowBounceDistance_ = 0;
};
