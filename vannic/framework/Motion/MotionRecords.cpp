#include "vannic/framework/Motion/MotionRecords.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Motion/MotionSystem.h"

DEFINE_CLASS(MotionContainer)
DEFINE_CLASS(MotionSymbolItem)
DEFINE_CLASS(MotionElement)
DEFINE_CLASS(MotionDriveStar)

MotionContainer::MotionContainer() {
    layers_ = Array::mutableArray();
    width_ = 550.0f;
    height_ = 400.0f;
    frameRate_ = 24.0f;
}

MotionSymbolItem::MotionSymbolItem() {
    images_ = Dictionary::mutableDictionary();
    setContainerType(1);
}

MotionDriveStar::~MotionDriveStar() {
    if (motionBillboard_) motionBillboard_->ownerRelease();
}

void MotionDriveStar::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model);
    motionBillboard()->loadMotionFile("RedDragon_STG1_Walk02.json", "Stage1");
}

MotionBillboardPrimitive* MotionDriveStar::motionBillboard() {
    if (!motionBillboard_) {
        motionBillboard_ = make<MotionBillboardPrimitive>(this);
        motionBillboard_->setHidden(false);
        motionBillboard_->setLayer(100);
        motionBillboard_->setPriority(50);
        motionBillboard_->setWidth(2.0f);
        motionBillboard_->setHeight(2.0f);
    }
    return motionBillboard_.get();
}

void registerMotionClasses() {
    ModelObjectManager::instance().registerClass<MotionContainer>();
    ModelObjectManager::instance().registerClass<MotionSymbolItem>();
    ModelObjectManager::instance().registerClass<MotionElement>();
    registerClass<MotionSystem>();
    registerClass<MotionBillboardPrimitive>();
    registerClass<MotionDriveStar>();
    MotionSystem::registerSchemas();
}
