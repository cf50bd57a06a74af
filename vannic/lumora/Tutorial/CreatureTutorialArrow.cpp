#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"

#include <cmath>

#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(CreatureTutorialArrowModel)
BEGIN_METHODS(CreatureTutorialArrowDriveStar)
METHOD("selfRefresh", &CreatureTutorialArrowDriveStar::selfRefresh)
END_METHODS

namespace {
constexpr int32_t kGameRefreshes = 30;
constexpr float kArrowX = 0.14f;
constexpr float kArrowHeight = 1.7f;
constexpr float kSwing = 0.1f;
}  // namespace

Ref<DriveStar> CreatureTutorialArrowModel::driveStarInstanceForThisModel() {
    Ref<CreatureTutorialArrowDriveStar> star = make<CreatureTutorialArrowDriveStar>();
    star->initWithModel(this);
    return star;
}

void CreatureTutorialArrowDriveStar::initWithModel(DriveModel* model) {
    creature_ = dynamic_cast<CreatureTutorialArrowModel*>(model);
    TutorialArrowDriveStar::initWithModel(model);
    setRefreshFrequency(kGameRefreshes);
    GameContextBase& context = GameContextBase::instance();
    leftSpeed_ = context.appConstantForKey("tutorialArrowLeftBounceAnimationSpeed").floatValue();
    downSpeed_ = context.appConstantForKey("tutorialArrowDownBounceAnimationSpeed").floatValue();
}

String CreatureTutorialArrowDriveStar::arrowPicture() const {
    CreatureTutorialArrowModel* model = arrow();
    return model && model->arrowDirection() == CreatureTutorialArrowModel::kLeft ? String(kLeftArrowPicture) : String(kArrowPicture);
}

void CreatureTutorialArrowDriveStar::bounce() {
    CreatureTutorialArrowModel* model = arrow();
    const bool left = model && model->arrowDirection() == CreatureTutorialArrowModel::kLeft;
    float& phase = bouncePhase();
    phase += left ? leftSpeed_ : downSpeed_;
    const float c = std::cos(phase);
    if (!left) {
        billboard()->setOffset(Vertex{kArrowX, kArrowHeight + kSwing * c, 0});
        return;
    }
    Vertex right{};
    DriveScene* scene = DriveEngine::currentScene();
    if (VannicCameraBase* camera = scene ? scene->camera() : nullptr) right = camera->rightVector();
    billboard()->setOffset(Vertex{kArrowX + kSwing * c * right.x, kArrowHeight + kSwing * c * right.y, kSwing * c * right.z});
}
