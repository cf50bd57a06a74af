#include "vannic/lumora/Combat/CreatureBackgroundModel.h"

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(CreatureBackgroundDriveStar)
DEFINE_CLASS(CreatureBackgroundModel)

namespace {
constexpr int kFourInchPhone = 30;
}  // namespace

CreatureBackgroundDriveStar::~CreatureBackgroundDriveStar() {
    if (backgroundBillboard_) backgroundBillboard_->ownerRelease();
}

void CreatureBackgroundDriveStar::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    backgroundFileName_ = "arena_BG_final.q7i";
}

int32_t CreatureBackgroundDriveStar::billboardList(std::span<Primitive*> list) {
    if (!backgroundBillboard_ || list.empty()) return 0;
    list[0] = backgroundBillboard_.get();
    return 1;
}

Size CreatureBackgroundDriveStar::screenSize(double width, double height, bool tablet, bool fourInchPhone) {
    double a = width / 65.0;
    double b = height / 60.0;
    if (tablet) {
        a = b = std::floor(std::max(a, b) / 1.7);
    } else if (fourInchPhone) {
        b = height / 55.0;
        a = width / 60.0;
    }
    // The battle layer's camera turns with the interface, so the picture's width lies along
    // the screen's: turned, a phone's picture would leave bands at both sides.
    return Size{a, b};
}

BillboardPrimitive* CreatureBackgroundDriveStar::backgroundBillboard() {
    if (!backgroundBillboard_) {
        backgroundBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        Ref<Dictionary> data = GameContextBase::instance().driveStarData();
        Ref<Dictionary> fixed = data ? data->dictionaryForKey("combatBackground") : Ref<Dictionary>();
        Size size = fixed ? Size{fixed->floatForKey("width"), fixed->floatForKey("height")}
                          : screenSize(ScreenMetrics::width(), ScreenMetrics::height(), ViewUtil::isTablet(),
                                       ViewUtil::screenType() == kFourInchPhone);
        backgroundBillboard_->setWidth(static_cast<float>(size.width));
        backgroundBillboard_->setHeight(static_cast<float>(size.height));
        backgroundBillboard_->setOffset(Vertex{});
        backgroundBillboard_->setPosition(Vertex{});
        backgroundBillboard_->setLayer(10);
        backgroundBillboard_->setPriority(1000);
        backgroundBillboard_->setCachedBaseWidth(static_cast<float>(size.width), static_cast<float>(size.height));
        backgroundBillboard_->setTextureFile(backgroundFileName_);
        backgroundBillboard_->setSceneLayerName("battleLayer");
    }
    return backgroundBillboard_.get();
}

void CreatureBackgroundDriveStar::updateBackgroundFile(const String& fileName) {
    backgroundFileName_ = fileName;
    backgroundBillboard()->setTextureFile(fileName);
}

Ref<DriveStar> CreatureBackgroundModel::driveStarInstanceForThisModel() {
    Ref<CreatureBackgroundDriveStar> star = make<CreatureBackgroundDriveStar>();
    star->initWithModel(this);
    return star;
}

void CreatureBackgroundModel::updateBackgroundFile(const String& fileName) {
    if (fileName.isNil()) return;
    if (auto star = cast<CreatureBackgroundDriveStar>(associatedView())) star->updateBackgroundFile(fileName);
    refreshView();
}
