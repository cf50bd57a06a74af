#include "vannic/lumora/Citizens/CreatureSelectRowView.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

DEFINE_CLASS(CreatureSelectRowView)

void CreatureSelectRowView::setWithCreature(const CreatureCitizen* citizen, bool selected, int32_t) {
    if (nameLabel_) nameLabel_->setText(citizen ? citizen->name() : String());
    if (levelLabel_) levelLabel_->setText(citizen ? format("%d", citizen->level()) : String());
    if (creatureImageView_ && citizen)
        creatureImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(citizen->getThumbNailImagePath()));
    if (selectedView_) selectedView_->setHidden(!selected);
}

void CreatureSelectRowView::setDisabled(bool disabled) {
    if (disabledView_) disabledView_->setHidden(!disabled);
}
