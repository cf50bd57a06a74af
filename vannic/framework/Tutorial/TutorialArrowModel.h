#pragma once
// The tutorial's arrows over board objects: a scene model per step arrow, drawn as one
// camera-facing picture that flashes (animation 1) or bobs (animation 2) from the game
// loop. The picture is made once; afterwards only its alpha, offset, picture file and
// hidden flag change, so a refresh allocates nothing. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class BillboardPrimitive;

class TutorialArrowModel : public DriveModel {
    DECLARE_CLASS(TutorialArrowModel, DriveModel)
public:
    static constexpr int32_t kFlash = 1;
    static constexpr int32_t kBounce = 2;

    TutorialArrowModel() = default;
    // Shown, at the origin.
    void initWithAnimation(int32_t animation) { animation_ = animation; }

    int32_t animation() const { return animation_; }
    Vertex position() const override { return position_; }
    // An equal position changes nothing; another one reaches the drawable.
    void setPosition(const Vertex& position);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) override;
    bool updatesFrame() const { return true; }
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    int32_t animation_ = 0;
    Vertex position_{};
    bool hidden_ = false;
};

class TutorialArrowDriveStar : public SelfRefreshDriveStar {
    DECLARE_CLASS(TutorialArrowDriveStar, SelfRefreshDriveStar)
public:
    static constexpr const char* kArrowPicture = "tutorialArrow.q7i";

    TutorialArrowDriveStar() = default;
    ~TutorialArrowDriveStar() override;

    // Ten refreshes a second.
    void initWithModel(DriveModel* model) override;
    // Kept from initWithModel: the refreshes look it up without a cast.
    TutorialArrowModel* arrow() const { return model() ? arrow_ : nullptr; }
    void clear() override;
    // Made on first use.
    BillboardPrimitive* billboard();
    int32_t billboardList(std::span<Primitive*> list) override;

    virtual void updateVisibility();
    // Alpha 255 holds for half a second, then fades out and in at 510 a second.
    void flash();
    virtual void bounce();
    void refresh() override;
    void selfRefresh() override { refresh(); }

    float bounceAnimation() const { return bounceAnimation_; }
    bool fadingIn() const { return fadingIn_; }
    double lastRefreshedTime() const { return lastRefreshedTime_; }

protected:
    // The arrow's picture while shown.
    virtual String arrowPicture() const { return kArrowPicture; }
    // The framework's picture takes its draw properties from build type 7.
    virtual bool setsUpDrawProperties() const { return true; }
    float& bouncePhase() { return bounceAnimation_; }

private:
    Ref<BillboardPrimitive> billboard_;
    TutorialArrowModel* arrow_ = nullptr;
    float bounceAnimation_ = 0;
    bool fadingIn_ = false;
    double lastRefreshedTime_ = 0;
};
