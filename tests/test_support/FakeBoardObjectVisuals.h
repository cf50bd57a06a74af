#pragma once
// Stand-ins for what the board's drive stars ask of the scene and the game screen: plain
// billboards with a particle decorator that records every request, and a game screen whose
// answers a test sets.

#include <cstdio>
#include <string>
#include <vector>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

class RecordingParticles : public BoardParticles {
public:
    std::vector<std::string> calls;
    void showParticle(const String& scheme) override { calls.push_back("show " + std::string(scheme.isNil() ? "ambient" : scheme.view())); }
    void killParticles() override { calls.push_back("kill"); }
    void reviveParticles() override { calls.push_back("revive"); }
    void showStatusParticle(const String& scheme, bool) override { calls.push_back("status " + std::string(scheme.view())); }
    void removeStatusParticle(const String& scheme) override { calls.push_back("remove " + std::string(scheme.view())); }
    void removeStatusParticles() override { calls.push_back("remove all"); }
    void killStatusParticles() override { calls.push_back("kill status"); }
    void setEventParticlesHidden(bool hidden) override { calls.push_back(hidden ? "hide events" : "show events"); }
    void setStatusParticleOffset(const String& scheme, const Vertex& at) override {
        calls.push_back("offset " + std::string(scheme.view()) + " " + std::to_string(at.x));
    }
    Ref<Object> showEventParticle(const ParticleRequest& request) override {
        calls.push_back("event " + std::string(request.scheme.view()) + " at " + std::to_string(request.position.x) + "," +
                        std::to_string(request.position.z));
        return {};
    }
    bool contains(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
};

// A motion figure that records what it is asked to play and reports a play position to its
// owner as the motion system's would.
class RecordingAnimation : public AnimationPrimitive {
public:
    using AnimationPrimitive::AnimationPrimitive;
    using AnimationPrimitive::loadMotionFile;
    using AnimationPrimitive::switchMotionFile;
    std::vector<std::string> calls;
    void loadMotionFile(const String& file, const String& atlas, const String& imageBase, const String& package) override {
        calls.push_back("load " + std::string(file.view()) + " " + std::string(atlas.view()) + " " + std::string(imageBase.view()));
    }
    void switchMotionFile(const String& file, const String& atlas, const String& imageBase, const String&) override {
        calls.push_back("switch " + std::string(file.view()) + " " + std::string(atlas.view()) + " " + std::string(imageBase.view()));
    }
    void stop() override { calls.push_back("stop"); }
    void report(float progress) {
        if (auto* delegate = dynamic_cast<MotionDelegate*>(owner())) delegate->animated(progress, this);
    }
};

class RecordingVisuals : public BoardObjectVisuals {
public:
    std::vector<Ref<RecordingAnimation>> figures;
    Ref<AnimationPrimitive> newAnimationPrimitive(DriveStar* owner) override {
        figures.push_back(make<RecordingAnimation>(owner));
        return figures.back();
    }
    std::vector<Ref<RecordingParticles>> decorators;
    Ref<BoardParticles> newParticleDecorator(DriveStar*, int32_t) override {
        decorators.push_back(make<RecordingParticles>());
        return decorators.back();
    }
    RecordingParticles& last() { return *decorators.back(); }
};

// Also ground and wall models (one triangle each) and 3D billboards, recording the model
// files asked for.
class ModelVisuals : public RecordingVisuals {
public:
    std::vector<std::string> modelFiles, billboardModels;
    Ref<ModelPrimitive> newModelPrimitive(const String& file) override {
        static const CRInterleavedVertex kTriangle[3] = {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0, 0}};
        modelFiles.emplace_back(file.view());
        return make<ModelPrimitive>(kTriangle, 3, file);
    }
    Ref<Billboard3DPrimitive> newModelBillboard(DriveStar* owner, const String& file) override {
        billboardModels.emplace_back(file.view());
        return make<Billboard3DPrimitive>(owner);
    }
};

class FakeGameScreenServices : public GameScreenServices {
public:
    int32_t displayStateValue = 0, modeValue = 0, placeMode = 0;
    bool movingOrEditing = false, detailView = false, showStatus = true, placing = false, oneTap = false, placingWall = false;
    Vertex detailPoint;
    int32_t detailItemId = 0, citizenDetailsId = 0;
    int32_t displayState() const override { return displayStateValue; }
    int32_t mode() const override { return modeValue; }
    bool isInMovingOrEditingMode() const override { return movingOrEditing; }
    bool isInDetailView() const override { return detailView; }
    Vertex detailViewSelectedCellPoint() const override { return detailPoint; }
    int32_t detailViewSelectedItemId() const override { return detailItemId; }
    int32_t shownCitizenDetailsId() const override { return citizenDetailsId; }
    bool shouldShowCellStatus() const override { return showStatus; }
    bool placingCitizen() const override { return placing; }
    int32_t placeCitizenMode() const override { return placeMode; }
    bool isOneTapPurchaseEnabled() const override { return oneTap; }
    bool placingWallItems() const override { return placingWall; }

    // Reward billboards: one size and header place for every type; the labels shown.
    Size rewardSize{-1, -1}, collectSize{-1, -1};
    Point collectPoint{-1, -1};
    struct RewardLabel {
        std::vector<std::pair<int64_t, String>> values;
        Point at;
    };
    std::vector<RewardLabel> rewardLabels;
    Size rewardTargetSize(int32_t, int64_t) const override { return rewardSize; }
    Point collectTargetPoint(int32_t) const override { return collectPoint; }
    Size collectTargetSize(int32_t) const override { return collectSize; }
    void showAnimatedLabelWithValuesAndIconPaths(const std::vector<std::pair<int64_t, String>>& values, const Point& at) override {
        rewardLabels.push_back({values, at});
    }
    bool currentScreen = true;
    bool isCurrentScreen() const override { return currentScreen; }

    // Text summaries: names by reward type ("skill 3" for skill type 3), lines as
    // "text @ x,y colour-red".
    double textLineHeight = 0;
    std::vector<std::string> textLines, skillAnimations;
    double animatedTextLabelHeight() const override { return textLineHeight; }
    String nameForRewardType(int64_t type, int64_t value) const override {
        return String(type == 2048 ? "skill " + std::to_string(value) : "type " + std::to_string(type));
    }
    Ref<UIColor> textColorForRewardType(int64_t type, int64_t) const override {
        return UIColor::colorWithRed(static_cast<float>(type) / 10000, 0, 0, 1);
    }
    void showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& at) override {
        char place[64];
        std::snprintf(place, sizeof place, " @ %g,%g red %g", at.x, at.y, color ? color->red() * 10000 : -1.0);
        textLines.push_back(std::string(text.view()) + place);
    }
    void startRewardAnimation(int64_t skillType, int64_t points) override {
        skillAnimations.push_back(std::to_string(skillType) + ":" + std::to_string(points));
    }
};
