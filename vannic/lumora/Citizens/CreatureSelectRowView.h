#pragma once
// One creature of a picker list: its picture, name and level, a mark while the row is
// selected, and a veil over a creature that cannot do what the building asks. Main thread only.

#include <cstdint>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

class CreatureCitizen;

#define CREATURE_SELECT_ROW_VIEW_FIELDS(F)                    \
    F(Ref<Q7ImageView>, creatureImageView, setCreatureImageView) \
    F(Ref<UILabel>, nameLabel, setNameLabel)                  \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                \
    F(Ref<UIView>, selectedView, setSelectedView)             \
    F(Ref<UIView>, disabledView, setDisabledView)

class CreatureSelectRowView : public XibView {
    DECLARE_MODEL(CreatureSelectRowView, XibView, CREATURE_SELECT_ROW_VIEW_FIELDS)
public:
    CreatureSelectRowView() = default;
    void setWithCreature(const CreatureCitizen* citizen, bool selected, int32_t itemId);
    // Set by the list, which knows the building's rules.
    void setDisabled(bool disabled);
};
