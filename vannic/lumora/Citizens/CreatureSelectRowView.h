#pragma once
// One creature of every creature list (the select page, breeding, hospital, adventure and
// battle lists): its picture, name, rarity, kind, level and element icons, the selected or
// greyed state, and at most one status overlay, the first that applies. An exhausted
// creature at an arena shows its recovery countdown and heal price, ticking each second
// until it ends, the row is set up again or goes away. Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

class CreatureCitizen;
class UITableView;
class ItemBase;

#define CREATURE_SELECT_ROW_VIEW_FIELDS(F)                                   \
    F(Ref<Q7ImageView>, creatureImageView, setCreatureImageView)             \
    F(Ref<UILabel>, creatureNameLabel, setCreatureNameLabel)                 \
    F(Ref<UILabel>, creatureRarityLabel, setCreatureRarityLabel)             \
    F(Ref<UILabel>, creatureTypeLabel, setCreatureTypeLabel)                 \
    F(Ref<UILabel>, creatureLevelLabel, setCreatureLevelLabel)               \
    F(Ref<UIView>, backgroundImageView, setBackgroundImageView)              \
    F(Ref<UIView>, backgroundImageSelectedView, setBackgroundImageSelectedView) \
    F(Ref<UIView>, overlayTooYoung, setOverlayTooYoung)                      \
    F(Ref<UIView>, overlayMorphNotReady, setOverlayMorphNotReady)            \
    F(Ref<UIView>, overlayIsMorphing, setOverlayIsMorphing)                  \
    F(Ref<UIView>, overlayIsBreeding, setOverlayIsBreeding)                  \
    F(Ref<UIView>, overlayIsAdventuring, setOverlayIsAdventuring)            \
    F(Ref<UIView>, overlayIsInStorage, setOverlayIsInStorage)                \
    F(Ref<UIView>, overlayIsInHospital, setOverlayIsInHospital)              \
    F(Ref<UIView>, overlayIsExhausted, setOverlayIsExhausted)                \
    F(Ref<UILabel>, exhaustedTimerLabel, setExhaustedTimerLabel)             \
    F(Ref<UILabel>, exhaustedPriceLabel, setExhaustedPriceLabel)             \
    F(Ref<Q7ImageView>, creatureElement1ImageView, setCreatureElement1ImageView) \
    F(Ref<Q7ImageView>, creatureElement2ImageView, setCreatureElement2ImageView) \
    F(Ref<Q7ImageView>, creatureElement3ImageView, setCreatureElement3ImageView) \
    F(Ref<Q7ImageView>, creatureElement4ImageView, setCreatureElement4ImageView) \
    F(int32_t, citizenId, setCitizenId)

class CreatureSelectRowView : public XibView {
    DECLARE_MODEL(CreatureSelectRowView, XibView, CREATURE_SELECT_ROW_VIEW_FIELDS)
public:
    CreatureSelectRowView() = default;
    ~CreatureSelectRowView() override;

    // `itemId` names the building the list is for.
    void setWithCreature(const CreatureCitizen* citizen, bool selected, int32_t itemId);
    void showDefaultState();
    void showSelectedState();
    void showDisabledState();
    // Below the building's least level: breeding for a breeding cave, trading for a trade
    // shop, fighting for an arena; never for another building.
    static bool isTooYoung(int32_t level, const ItemBase* cellItem);
    // One tick of the countdown.
    void updateExhaustedTime();
    // Minutes and seconds, each of two digits at least; minutes go past 59.
    static String timerFromSeconds(long seconds);
    void populateTypeIcons(const CreatureCitizen* citizen);
    void removeExhaustedTimer();
    // Of every row the table shows: its list is going.
    static void removeExhaustedTimers(UITableView* table);
    // Heals the creature shown at once, at the price shown.
    void instantRecoverTapped(Object* sender);

    const Ref<Timer>& exhaustedTimer() const { return exhaustedTimer_; }

private:
    Ref<Timer> exhaustedTimer_;
};
