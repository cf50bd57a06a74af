#pragma once
// A framed promotion picture standing beyond the far edge of the home board; a tap shows its
// ad's dialog. A new ad is taken only once the server's pacing says a promotion is due.
// Main thread only.

#include "base/PAL/Vertex.h"
#include "vannic/framework/Promotions/PromotionAds.h"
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
