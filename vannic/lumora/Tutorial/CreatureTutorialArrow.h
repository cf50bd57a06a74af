#pragma once
// The game's tutorial arrows: they point down or, with direction 1, left, bounce at the
// speeds the server sets and refresh thirty times a second. A left arrow swings along the
// screen's horizontal (the scene camera's right vector). Main thread only.

#include <cstdint>

#include "vannic/framework/Tutorial/TutorialArrowModel.h"

class CreatureTutorialArrowModel : public TutorialArrowModel {
    DECLARE_CLASS(CreatureTutorialArrowModel, TutorialArrowModel)
public:
    static constexpr int32_t kLeft = 1;

    CreatureTutorialArrowModel() = default;
    void initWithAnimation(int32_t animation, int32_t direction) {
        TutorialArrowModel::initWithAnimation(animation);
        arrowDirection_ = direction;
    }
    int32_t arrowDirection() const { return arrowDirection_; }
    void setArrowDirection(int32_t direction) { arrowDirection_ = direction; }
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    int32_t arrowDirection_ = 0;
};

class CreatureTutorialArrowDriveStar : public TutorialArrowDriveStar {
    DECLARE_CLASS(CreatureTutorialArrowDriveStar, TutorialArrowDriveStar)
public:
    static constexpr const char* kLeftArrowPicture = "tutorialVisitorHomeArrowLeft.q7i";

    CreatureTutorialArrowDriveStar() = default;
    // Thirty refreshes a second; the bounce speeds are the server's at this moment.
    void initWithModel(DriveModel* model) override;
    CreatureTutorialArrowModel* arrow() const { return TutorialArrowDriveStar::arrow() ? creature_ : nullptr; }
    void bounce() override;

protected:
    String arrowPicture() const override;
    bool setsUpDrawProperties() const override { return false; }

private:
    CreatureTutorialArrowModel* creature_ = nullptr;
    float leftSpeed_ = 0;
    float downSpeed_ = 0;
};
