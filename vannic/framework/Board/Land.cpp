#include "vannic/framework/Board/Land.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

DEFINE_CLASS(Land)
DEFINE_CLASS(ProceduralLandBase)
DEFINE_CLASS(ProceduralLand)

Ref<DriveStar> Land::driveStarInstanceForThisModel() { return board_detail::driveStarNamed(*this, driveStarName_.c_str()); }

void Land::refreshView() {
    setAssociatedViewDirty(true);
    DriveModel::refreshView();
}

Ref<Object> Land::showEventParticle(const String& scheme, const Vertex& position) {
    Ref<DriveStar> view = associatedView();
    if (!view) return {};
    ParticleRequest request;
    request.scheme = scheme;
    request.atPosition = true;
    request.position = position;
    return BoardServices::instance().showEventParticle(*view, request);
}

Ref<Object> Land::showEventParticle(const String& scheme, const Vertex& position, int32_t layer) {
    Ref<DriveStar> view = associatedView();
    if (!view) return {};
    ParticleRequest request;
    request.scheme = scheme;
    request.atPosition = true;
    request.position = position;
    request.withLayer = true;
    request.layer = layer;
    return BoardServices::instance().showEventParticle(*view, request);
}

Ref<DriveStar> ProceduralLandBase::driveStarInstanceForThisModel() {
    return board_detail::driveStarNamed(*this, "ProceduralLandDriveStar");
}

Ref<Array> ProceduralLandBase::expansionArrowPrimitives() {
    Ref<DriveStar> view = associatedView();
    return performSelector(view.get(), "expansionArrowPrimitives").as<Array>();
}

Ref<Array> ProceduralLandBase::foliageOverlayWithExpansionSigns() {
    Ref<DriveStar> view = associatedView();
    return performSelector(view.get(), "foliageOverlayWithExpansionSigns").as<Array>();
}

Primitive* ProceduralLandBase::getBillboardFrom(const Ref<Array>& billboards, const Point& screenPoint) const {
    if (!billboards) return nullptr;
    const double scale = ScreenMetrics::scale();
    const Line ray = BoardServices::instance().rayThroughScreenPoint(Point{screenPoint.x * scale, screenPoint.y * scale});
    for (const Value& element : *billboards) {
        auto* billboard = element.ptr<Primitive>();
        Vertex hit;
        if (billboard && !billboard->hidden() && billboard->intersectsWithRay(ray, &hit)) return billboard;
    }
    return nullptr;
}

bool ProceduralLandBase::tappedOnOverlays(const Ref<Array>& billboards, const Point& screenPoint) const {
    return getBillboardFrom(billboards, screenPoint) != nullptr;
}

bool ProceduralLandBase::tappedOnExpansionArrows(const Point& screenPoint) {
    if (!tappedOnOverlays(expansionArrowPrimitives(), screenPoint)) return false;
    BoardServices::instance().playSoundForAction("tappedExpansionArrow");
    return true;
}

bool ProceduralLand::tappedOnExpansionOverlay(const Point& screenPoint) {
    return tappedOnOverlays(foliageOverlayWithExpansionSigns(), screenPoint);
}
