#pragma once
// A framed promotion picture standing beyond the far edge of the home board; a tap shows its
// ad's dialog. A new ad is taken only once the server's pacing says a promotion is due.
// Main thread only.

#include "base/PAL/Vertex.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include <utility>

#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"

class PromotionAdDialogView;

#define PROMOTION_AD_BILLBOARD_MODEL_FIELDS(F)                \
    F(Ref<PromotionAdBillboard>, cachedAd, setCachedAd)       \
    F(Ref<Object>, touchDelegate, setTouchDelegate)

class PromotionAdBillboardModelBase : public DriveModel {
    DECLARE_MODEL(PromotionAdBillboardModelBase, DriveModel, PROMOTION_AD_BILLBOARD_MODEL_FIELDS)
public:
    PromotionAdBillboardModelBase() = default;
    static PromotionAdBillboardModelBase& instance();
    // Forgets the shared models (tests start afresh).
    static void resetInstances();
    void initWithTouchDelegate(const Ref<Object>& delegate) { touchDelegate_ = delegate; }

    // The first "billboard" ad, taken when none is held and a promotion is due.
    Ref<PromotionAdBillboard> ad();
    // An ad is held and its files are here (missing ones are requested).
    virtual bool shouldShow();
    // In grid units.
    virtual Vertex getPosition() { return {}; }
    // The held ad's dialog, untracked; the ad is used up and the pacing restarts.
    Ref<PromotionAdDialogView> popAd();
    // The drive star was hit where the picture shows.
    bool wasTapped(const Point& point);
    virtual void gameDataDidUpdate(const String& key) { refreshView(); }
    virtual void dialogDidClose(Object* dialog) {}
    Ref<DriveStar> driveStarInstanceForThisModel() override;

protected:
    // The "billboard" section's list, or nil.
    static Ref<Array> billboardAds();
};

// The game's billboard: only on the home board, outside the tutorial and while the game
// screen allows it, behind the board and the blocks being opened.
class PromotionAdBillboardModel : public PromotionAdBillboardModelBase {
    DECLARE_CLASS(PromotionAdBillboardModel, PromotionAdBillboardModelBase)
public:
    PromotionAdBillboardModel() = default;
    static PromotionAdBillboardModel& instance();
    // Listens to the "ads" game data from now on.
    void init();
    bool shouldShow() override;
    Vertex getPosition() override;
    void gameDataDidUpdate(const String& key) override;
    void dialogDidClose(Object* dialog) override;

    // 1.5 grid units beyond the farthest of the rectangles (server units, 120 a grid unit),
    // halfway along the board's x.
    static Vertex positionBeyond(const Rect& board, std::initializer_list<Rect> pending);

private:
    void refreshBoard();
    bool listening_ = false;
};

// The frame and, over it, the ad's picture; each plays its motion file when the ad names
// one, else shows its texture still.
class PromotionAdBillboardDriveStar : public DriveStar {
    DECLARE_CLASS(PromotionAdBillboardDriveStar, DriveStar)
public:
    static constexpr int32_t kLayer = 100;
    PromotionAdBillboardDriveStar() = default;
    ~PromotionAdBillboardDriveStar() override;

    Ref<PromotionAdBillboard> ad() const;
    // Hidden unless the model should show; placed when shown.
    void refresh() override;
    void updatePosition() override;
    void setHidden(bool hidden) override;
    // Made on first use while the model holds an ad.
    BillboardPrimitive* billboard();
    BillboardPrimitive* adBillboard();
    using DriveStar::billboardList;
    int32_t billboardList(std::span<Primitive*> list) override;

    // Draws over the board unless the ad asks for the depth test.
    static int32_t stillBuildType(const PromotionAdBillboard& ad) { return ad.zTest() ? 4 : 6; }
    // An animated one without a blend mode is opaque.
    static int32_t animatedBuildType(const PromotionAdBillboard& ad) { return ad.blendMode() == 0 ? 0 : stillBuildType(ad); }
    // A motion player when animated, else the camera view's still billboard; owned here.
    Ref<BillboardPrimitive> createBillboard(bool animated);
    // Where the picture and the frame stand: the offsets are absolute grid positions with
    // the static flag, else they move the model's position.
    static std::pair<Vertex, Vertex> anchors(const PromotionAdBillboard& ad, const Vertex& modelPosition, bool isStatic);

private:
    // From the motion file when one is named, else the still texture.
    Ref<BillboardPrimitive> makePicture(const String& motionFile, const String& texture, float width, float height, int32_t priority);
    Ref<BillboardPrimitive> billboard_;
    Ref<BillboardPrimitive> adBillboard_;
};
