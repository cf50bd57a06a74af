#pragma once
// One level on the region map: a tappable badge whose picture tells completed, current and
// locked levels apart, the level's number or name, an optional reward picture, an optional
// animated end-reward creature and, on the current mini-boss level, the boss's health ring.
// The pictures and sizes come from the drive-star data's presets. Main thread only.

#include <cstdint>

#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/GLButtonDriveModel.h"
#include "vannic/framework/Scene/GLButtonDriveStar.h"

class BillboardAnimationQueue;
class Billboard3DPrimitive;
class BillboardPrimitive;
class Font;
class MotionBillboardPrimitive;
class RadialProgressBarBillboardPrimitive;

// Told the level id when a level's badge is tapped.
class LevelIconDelegate {
public:
    virtual ~LevelIconDelegate() = default;
    virtual void levelIconTapped(int32_t levelId) = 0;
};

class LevelIconDriveModel;

class LevelIconDriveStar : public GLButtonDriveStar, public MotionDelegate {
    DECLARE_CLASS(LevelIconDriveStar, GLButtonDriveStar)
public:
    static constexpr const char* kLayerName = "regionSceneLayer";

    LevelIconDriveStar() = default;
    ~LevelIconDriveStar() override;

    void initWithModel(DriveModel* model) override;
    LevelIconDriveModel* iconModel() const;
    void refresh() override;
    void updateIconTextures();
    void updateEndRewardTexture();
    // Below 0 reads 0; the ring's picture follows the preset's thresholds (strictly below).
    void updateProgress(float fraction);
    void pulseIcon(bool current);
    void pokeAnimal();
    void animated(float, AnimationPrimitive*) override {}
    void animationStopped(AnimationPrimitive* sender) override;
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;
    Vertex buttonCenter();
    void setHidden(bool hidden) override;
    void setCurrentAlpha(float alpha);
    void recreateIconBillboardForDownload();
    int32_t billboardList(std::span<Primitive*> list) override;
    static Font& levelTextFontInstance();

    // The badge's preset: current, complete or locked, with "Reward" or as "levelIconEndReward".
    static String presetNameForLevel(const Level* level, int32_t userCurrentLevel);
    // The motion file's base and suffix of the end-reward creature of the item.
    static String endRewardBaseName(const String& animationBaseName, long stage);

    Billboard3DPrimitive* badge() const { return badge_.get(); }
    Billboard3DPrimitive* levelText() const { return levelText_.get(); }
    Billboard3DPrimitive* rewardBillboard() const { return reward_.get(); }
    MotionBillboardPrimitive* endRewardBillboard() const { return endReward_.get(); }
    RadialProgressBarBillboardPrimitive* progressBillboard() const { return progress_.get(); }
    // The ring's layer picture.
    const String& progressTexture() const { return progressTexture_; }
    BillboardAnimationQueue* animationQueue() const { return animationQueue_.get(); }
    BillboardAnimationQueue* extraAnimationQueue() const { return extraAnimationQueue_.get(); }
    bool showText() const { return showText_; }
    bool showEndReward() const { return showEndReward_; }
    bool animalPoked() const { return animalPoked_; }
    bool animalBillboardIntersected() const { return animalBillboardIntersected_; }
    bool hiddenState() const { return hiddenState_; }
    float currentAlpha() const { return currentAlpha_; }

private:
    const Level* level() const;
    bool isCurrentLevel() const;
    Billboard3DPrimitive* makeBadge();
    Billboard3DPrimitive* makeLevelText();
    Billboard3DPrimitive* makeReward();
    MotionBillboardPrimitive* makeEndReward();
    RadialProgressBarBillboardPrimitive* makeProgress();
    void loadEndRewardAnimation(bool tapped);

    Ref<Billboard3DPrimitive> badge_;
    Ref<Billboard3DPrimitive> levelText_;
    Ref<Billboard3DPrimitive> reward_;
    Ref<MotionBillboardPrimitive> endReward_;
    Ref<RadialProgressBarBillboardPrimitive> progress_;
    Ref<BillboardAnimationQueue> animationQueue_;
    Ref<BillboardAnimationQueue> extraAnimationQueue_;
    String progressTexture_;
    float currentAlpha_ = 1.0f;
    bool showText_ = false;
    bool showEndReward_ = false;
    bool animalPoked_ = false;
    bool animalBillboardIntersected_ = false;
    bool hiddenState_ = false;
};

class LevelIconDriveModel : public GLButtonDriveModel {
    DECLARE_CLASS(LevelIconDriveModel, GLButtonDriveModel)
public:
    LevelIconDriveModel() = default;

    void initWithLevel(const Ref<Level>& level);
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    Vertex position() const override { return position_; }
    // The level view's offset plus the point.
    void updatePosition(const Vertex& point);
    void updateForUserCurrentLevel(int32_t level);
    void pulseIcon();
    void updateProgress(double fraction);
    // Completed levels and later ones without a reward take no touch.
    bool intersectsWithPoint(const Point& point) override;
    void touchUpInside() override;
    LevelIconDriveStar* levelIconDriveStar();

    const Ref<Level>& level() const { return level_; }
    int32_t userCurrentLevel() const { return userCurrentLevel_; }
    LevelIconDelegate* delegate() const { return delegate_; }
    void setDelegate(LevelIconDelegate* delegate) { delegate_ = delegate; }
    bool tappedBillboard() const { return tappedBillboard_; }

private:
    Ref<Level> level_;
    Vertex position_;
    int32_t userCurrentLevel_ = 0;
    LevelIconDelegate* delegate_ = nullptr;
    bool tappedBillboard_ = false;
};
