#pragma once
// Every object shown in the game world is a model (DriveModel: a cell, a citizen, a
// reward) drawn by a view (DriveStar) that the model makes the first time it is asked
// for one. The model keeps its drive star; the drive star points back at its model
// without keeping it, and the model clears that pointer when it goes. Main thread only.
//
// Drive stars are made only while the game controller can render items; it installs
// that answer (setCanRenderItemsHook), and without it none are made.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class Array;
class DriveModel;
class Primitive;
struct Line;

class DriveStar : public Object {
    DECLARE_CLASS(DriveStar, Object)
public:
    DriveStar() = default;
    ~DriveStar() override;

    // Keeps the model (not retained) and takes its position.
    virtual void initWithModel(DriveModel* model);
    DriveModel* model() const { return model_; }
    void setModel(DriveModel* model) { model_ = model; }

    const Vertex& position() const { return position_; }
    // A position equal in all three coordinates changes nothing; another one is stored and
    // sent on with updatePosition.
    void setPosition(const Vertex& position);
    float alphaMultiplier() const { return alphaMultiplier_; }
    virtual void setAlphaMultiplier(float alpha) { alphaMultiplier_ = alpha; }

    // The callers' lists hold this many primitives.
    static constexpr size_t kMaxPrimitives = 50;
    // Writes the drive star's primitives into `list` (never more than it holds) and answers
    // how many; entries may be null.
    virtual int32_t billboardList(std::span<Primitive*> list) { return 0; }
    // The same as a new array.
    Ref<Array> billboardList();

    // What drawing drive stars replace: rebuild from the model, hide, let go.
    virtual void refresh() {}
    // Sent on to every listed primitive.
    virtual void updatePosition();
    virtual void setHidden(bool hidden) {}
    virtual void clear() { model_ = nullptr; }
    virtual float progress() const { return 1.0f; }
    virtual bool hasDynamicPosition() const { return false; }
    virtual void setOverrideLayer(int32_t layer);
    virtual void updateLevelOfDetail(int32_t level) {}
    // Joins the level-of-detail category of the name (leaving the one held before; nil
    // joins none), which sends updateLevelOfDetail now and on every change of its level.
    // Destruction leaves it.
    void setPerformanceCategoryName(const String& name);
    const String& performanceCategoryName() const { return performanceCategoryName_; }
    virtual void primitiveEntersScreen(Primitive* primitive) {}
    virtual void primitiveExitsScreen(Primitive* primitive) {}

    // ---- hit tests: the distance from the line's start to the nearest primitive hit, or
    // kNoHit; *hits (when given) receives every primitive hit, in list order. Hidden and
    // untappable primitives are never hit.
    static constexpr float kNoHit = std::numeric_limits<float>::max();
    float isIntersectingWithScreenPoint(const Point& pixels, std::vector<Primitive*>* hits);
    bool isIntersectingWithScreenPoint(const Point& pixels) { return isIntersectingWithScreenPoint(pixels, nullptr) < kNoHit; }
    // A point in points, scaled to pixels by the screen scale.
    bool wasTapped(const Point& points);
    virtual float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits);
    bool isIntersectingWithRay(const Line& line);

private:
    // The line for one primitive: the given one, or through the screen point.
    float nearestHit(const Line* ray, const Point& pixels, std::vector<Primitive*>* hits);

    DriveModel* model_ = nullptr;
    Vertex position_;
    float alphaMultiplier_ = 1.0f;
    String performanceCategoryName_;
};

class DriveModel : public Object {
    DECLARE_CLASS(DriveModel, Object)
public:
    DriveModel() = default;
    ~DriveModel() override;

    // A new drive star for this model: a plain one here; models that are drawn make their own.
    virtual Ref<DriveStar> driveStarInstanceForThisModel();
    // The drive star, made (or remade when dirty) on demand; nil while items cannot be
    // rendered or when the model makes none.
    virtual Ref<DriveStar> associatedView();
    // The drive star made so far, without making one.
    DriveStar* existingAssociatedView() const { return associatedView_.get(); }
    void setAssociatedView(const Ref<DriveStar>& view);
    bool associatedViewDirty() const { return associatedViewDirty_; }
    // YES makes the next associatedView clear the drive star and make a new one.
    void setAssociatedViewDirty(bool dirty) { associatedViewDirty_ = dirty; }
    virtual void refreshView();
    // Clears and drops the drive star.
    virtual void clearAssociatedView();
    virtual void setHidden(bool hidden);
    virtual bool isTappable() const { return false; }
    virtual Vertex position() const { return {}; }

    // The game controller's answer to whether drive stars may be made now.
    static void setCanRenderItemsHook(std::function<bool()> hook);
    static bool canRenderItems();

private:
    Ref<DriveStar> associatedView_;
    bool associatedViewDirty_ = false;
};
