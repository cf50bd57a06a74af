#include "vannic/framework/Events/ContestDialogs.h"

#include "vannic/framework/Images/ImageUtil.h"

DEFINE_CLASS(ContestNotice)
DEFINE_CLASS(ContestDialogView)

void ContestDialogView::refresh() {
    DynamicDialogView::refresh();
    if (!notice_) return;
    if (sideImageView()) {
        sideImageView()->setHidden(false);
        sideImageView()->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(notice_->sideImageUrl()));
    }
    if (subTitle()) {
        subTitle()->setHidden(false);
        subTitle()->setText(notice_->subTitle());
    }
}

void registerContestClasses() {
    ModelObjectManager::instance().registerClass<ContestNotice>();
    registerClass<ContestDialogView>();
}
