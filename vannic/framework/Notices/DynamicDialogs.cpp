#include "vannic/framework/Notices/DynamicDialogs.h"

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(DynamicDialogViewBase)
METHOD("initWithNotice:", &DynamicDialogViewBase::initWithNotice)
CLASS_METHOD("dialogForNotice:", &DynamicDialogViewBase::dialogForNotice)
METHOD("closeButtonTapped:", &DynamicDialogViewBase::closeButtonTapped)
METHOD("mainButtonClicked:", &DynamicDialogViewBase::mainButtonClicked)
METHOD("secondButtonClicked:", &DynamicDialogViewBase::secondButtonClicked)
METHOD("playTapSound:", &DynamicDialogViewBase::playTapSound)
END_METHODS
DEFINE_CLASS(DynamicItemDialogViewBase)
DEFINE_CLASS(CreatureDynamicItemDialogView)
DEFINE_CLASS(DynamicItemDialogView)
DEFINE_CLASS(CongratsDialogView)
DEFINE_CLASS(NewPromoDialogView)
DEFINE_CLASS(CreatureSaleDialogView)
DEFINE_CLASS(CreatureDynamicDialogView)
DEFINE_CLASS(DynamicDialogView)

namespace {

constexpr int32_t kDayTextAfterSeconds = 259200;  // three days

void hide(std::initializer_list<UIView*> views) {
    for (UIView* view : views)
        if (view) view->setHidden(true);
}

void showText(UILabel* label, const String& text) {
    if (!label || text.isEmpty()) return;
    label->setHidden(false);
    label->setText(text);
}

String costText(long long cost) { return format("%lld", cost); }

}  // namespace

// ---- DynamicDialogViewBase ----

UIView* DynamicDialogViewBase::customizableView(const String& name) const {
    if (name == "headerText") return headerTextLabel_.get();
    if (name == "subTitle") return subTitle_.get();
    if (name == "bodyText") return bodyTextLabel_.get();
    if (name == "timerView") return timerView_.get();
    if (name == "sideImage") return sideImageView_.get();
    return nullptr;
}

Ref<Object> DynamicDialogViewBase::initWithNotice(const Ref<DynamicNoticeBase>& notice) {
    if (!notice) return {};
    init();
    notice_ = notice;
    if (Ref<Dictionary> customization = notice->customization()) {
        for (const Dictionary::Entry& entry : *customization) {
            UIView* view = customizableView(entry.key.string());
            const Dictionary* layout = entry.value.ptr<Dictionary>();
            if (view && layout) ViewUtil::setupView(view, layout);
        }
    }
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
    refresh();
    return Ref<Object>(this);
}

void DynamicDialogViewBase::refresh() {
    if (!notice_) return;
    const DynamicNoticeBase& n = *notice_;
    hide({headerTextLabel_.get(), subTitle_.get(), bodyTextLabel_.get(), mainButton_.get(), timerView_.get(),
          timerView_ ? timerView_->imageView().get() : nullptr});
    setupSideImage();
    if (alreadyDismissed()) return;
    if (backgroundImageView_) {
        if (!n.backgroundImageUrl().isEmpty())
            backgroundImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(n.backgroundImageUrl()));
        else
            backgroundImageView_->setImage(
                DialogSupport::resourceImage(DialogServices::instance().stringWithBoardPrefix("announcement_dialog_bg.png")));
    }
    showText(headerTextLabel_.get(), n.headerText());
    showText(subTitle_.get(), n.subTitle());
    showText(bodyTextLabel_.get(), n.bodyText());
    if (bodyTextLabel_ && !n.bodyText().isEmpty()) bodyTextLabel_->setBackgroundColor(UIColor::clearColor());
    if (mainButton_ && !n.mainAction().isEmpty()) {
        mainButton_->setHidden(false);
        if (!n.mainActionText().isEmpty()) mainButton_->setTitle(n.mainActionText(), 0);
        if (UILabel* title = mainButton_->titleLabel()) title->setTextAlignment(1);
    }
    if (timerView_ && n.timer() == 1 && n.startTime() >= 1 && n.endTime() > 0) {
        timerView_->setHidden(false);
        setupTimer();
    }
}

void DynamicDialogViewBase::setupTimer() {
    if (!timerView_ || !notice_) return;
    const int64_t left = static_cast<int64_t>(notice_->endTime()) - GameContextBase::instance().now();
    if (left <= kDayTextAfterSeconds) timerView_->setupWithEndTime(notice_->endTime());
    else timerView_->setupWithDay(StringFormats::stringWithTimeFormat(left));
}

void DynamicDialogViewBase::setupSideImage() {
    hide({sideImageView_.get(), itemCostLabel_.get(), itemImageView_.get(), itemCostImageView_.get(),
          itemBackgroundImageView_.get(), itemCostBackgroundImageView_.get()});
    if (sideImageView_ && notice_ && !notice_->sideImageUrl().isEmpty()) {
        sideImageView_->setHidden(false);
        sideImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(notice_->sideImageUrl()));
    }
}

void DynamicDialogViewBase::mainButtonClicked(Object* sender) {
    if (notice_) DialogSupport::handleAction(notice_->mainAction());
    dismissed(sender);
}

void DynamicDialogViewBase::secondButtonClicked(Object* sender) {
    if (notice_) DialogSupport::handleAction(notice_->secondAction());
    dismissed(sender);
}

const ClassInfo* DynamicDialogViewBase::dialogClassForNotice(const DisplayNotice& notice) {
    if (notice.isKindOfClass(NewPromoNotice::staticClassInfo())) return &NewPromoDialogView::staticClassInfo();
    if (notice.isKindOfClass(CreatureSaleNotice::staticClassInfo())) return &CreatureSaleDialogView::staticClassInfo();
    if (notice.isKindOfClass(CongratsNotice::staticClassInfo())) return &CongratsDialogView::staticClassInfo();
    // Contest notices and their dialog live with the world events, found by name.
    if (notice.isKindOfClassNamed("ContestNotice")) return ClassRegistry::classNamed("ContestDialogView");
    if (notice.isKindOfClass(DynamicItemNotice::staticClassInfo())) return &DynamicItemDialogView::staticClassInfo();
    if (notice.isKindOfClass(DynamicAnnouncement::staticClassInfo())) return &DynamicDialogView::staticClassInfo();
    return nullptr;
}

Ref<DynamicDialogViewBase> DynamicDialogViewBase::dialogForNotice(const Ref<DisplayNotice>& notice) {
    Ref<DynamicNoticeBase> dynamic = cast<DynamicNoticeBase>(notice);
    const ClassInfo* cls = dynamic ? dialogClassForNotice(*dynamic) : nullptr;
    Ref<DynamicDialogViewBase> dialog = cls ? cast<DynamicDialogViewBase>(cls->createInstance()) : nullptr;
    if (!dialog || !dialog->initWithNotice(dynamic)) return {};
    return dialog;
}

// ---- the item dialogs ----

Ref<ItemBase> DynamicItemDialogViewBase::noticeItem() const {
    const DynamicItemNotice* itemNotice = dynamic_cast<const DynamicItemNotice*>(notice_.get());
    if (itemNotice) return itemNotice->item();
    const CongratsNotice* congrats = dynamic_cast<const CongratsNotice*>(notice_.get());
    return congrats ? ItemBase::loadById(congrats->itemId()) : Ref<ItemBase>();
}

Ref<Object> DynamicItemDialogViewBase::initWithNotice(const Ref<DynamicNoticeBase>& notice) {
    if (!notice) return {};
    notice_ = notice;
    if (!noticeItem()) return {};
    return DynamicDialogViewBase::initWithNotice(notice);
}

void DynamicItemDialogViewBase::setupSideImage() {
    Ref<ItemBase> item = noticeItem();
    if (!item) {
        dismissed(nullptr);
        return;
    }
    if (itemCostLabel_) itemCostLabel_->setText(costText(item->itemCost()));
    if (itemCostImageView_) itemCostImageView_->setImage(DialogSupport::resourceImage(item->costLabel()));
    if (subTitle_) subTitle_->setText(item->name());
    if (itemImageView_) {
        const String picture = notice_->sideImageUrl().isEmpty() ? item->imagePath() : notice_->sideImageUrl();
        itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(picture));
    }
    for (UIView* view : {static_cast<UIView*>(itemBackgroundImageView_.get()), static_cast<UIView*>(itemCostBackgroundImageView_.get())})
        if (view) view->setHidden(false);
    if (sideImageView_) sideImageView_->setHidden(true);
}

void CreatureDynamicItemDialogView::setupSideImage() {
    DynamicItemDialogViewBase::setupSideImage();
    Ref<ItemBase> item = noticeItem();
    if (!item) return;
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {traitIcon1_, traitIcon2_, traitIcon3_, traitIcon4_})
        if (icon) icons->addObject(Value(icon));
    NoticeServices::instance().populateTraitViewSequence(icons, performSelector(item.get(), "typeImages").as<Array>());
}

void CreatureDynamicItemDialogView::setupTimer() {
    if (timerView_ && notice_) timerView_->setupWithEndTime(notice_->endTime());
}

void CreatureDynamicDialogView::setupTimer() {
    if (timerView_ && notice_) timerView_->setupWithEndTime(notice_->endTime());
}

void DynamicItemDialogView::refresh() {
    CreatureDynamicItemDialogView::refresh();
    const DynamicItemNotice* n = dynamic_cast<const DynamicItemNotice*>(notice_.get());
    const String promo = n ? n->promoLabel() : String();
    if (tagView_) tagView_->setHidden(promo.isEmpty());
    if (tagLabel_ && !promo.isEmpty()) tagLabel_->setText(promo);
}

void CongratsDialogView::refresh() {
    CreatureDynamicItemDialogView::refresh();
    if (sideImageView_) sideImageView_->setHidden(false);
}

void NewPromoDialogView::refresh() {
    CreatureDynamicItemDialogView::refresh();
    if (sideImageView_) sideImageView_->setHidden(false);
    const DynamicItemNotice* n = dynamic_cast<const DynamicItemNotice*>(notice_.get());
    if (promoLabel_ && n && !n->promoLabel().isEmpty()) promoLabel_->setText(n->promoLabel());
}

void CreatureSaleDialogView::refresh() {
    CreatureDynamicItemDialogView::refresh();
    Ref<ItemBase> item = noticeItem();
    if (!item || alreadyDismissed()) return;
    const long long cost = item->itemCost();
    const long long before = item->preSaleCost();
    if (before != 0 && before != cost) {
        if (itemCostLabel_) itemCostLabel_->setText(costText(before));
        const long long discount = (before - cost) * 100 / std::max(before, 1LL);
        if (saleLabel_) saleLabel_->setText(format("%lld%% %@", discount, DialogSupport::localizedText("S_XIB_OFF")));
        if (salePrice_) salePrice_->setText(costText(cost));
    } else {
        hide({priceSlash_.get(), saleBackground_.get(), saleFlag_.get(), saleLabel_.get(), salePrice_.get(), promoLabel_.get()});
        if (itemCostLabel_) itemCostLabel_->setText(costText(cost));
    }
    const DynamicItemNotice* n = dynamic_cast<const DynamicItemNotice*>(notice_.get());
    if (promoLabel_ && n && !n->promoLabel().isEmpty()) promoLabel_->setText(n->promoLabel());
}
