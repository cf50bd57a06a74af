#include "vannic/lumora/Social/ProfileDetailsView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/lumora/Social/ChangeZooKeeperDialogView.h"

BEGIN_METHODS(ProfileDetailsView)
CLASS_METHOD("viewWithProfileId:", &ProfileDetailsView::viewWithProfileId)
METHOD("showSocialRatings", &ProfileDetailsView::showSocialRatings)
METHOD("animalAttractionsInfoButtonPressed", &ProfileDetailsView::animalAttractionsInfoButtonPressed)
END_METHODS

namespace {
Ref<Array> names(std::initializer_list<const char*> list) {
    Ref<Array> array = Array::mutableArray();
    for (const char* name : list) array->addObject(Value(name));
    return array;
}
}  // namespace

Ref<ProfileDetailsView> ProfileDetailsView::viewWithProfileId(const String& profileId) {
    Ref<ProfileDetailsView> view = make<ProfileDetailsView>();
    view->initWithProfileId(profileId);
    return view;
}

double ProfileDetailsView::experienceBarFraction() {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return 0;
    const int64_t level = player->level();
    int64_t low = 0, high = 0;
    if (!levelScheduleEntry(level - 1, high)) return 1.0;
    if (level >= 2) {
        if (!levelScheduleEntry(level - 2, low)) return 1.0;
        if (player->displayExperience() < low) player->setDisplayExperience(player->experience());
    }
    if (high <= low) return 1.0;
    return static_cast<double>(player->displayExperience() - low) / static_cast<double>(high - low);
}

void ProfileDetailsView::refresh() {
    if (!showsOwnProfile()) return;
    ProfileDetailsViewBase::refresh();
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    if (neighborLabel_) neighborLabel_->setText(StringFormats::stringWithAmount(static_cast<long long>(player->groupSize()) - 1));
    PageSupport::setBoardImage(statsBackgroundImageView_.get(), "profile_stats_backgr.png");
    PageSupport::setBoardImage(levelOverlayImageView_.get(), "profile_level_overlay.png");
    PageSupport::setBoardImage(experienceBarBackgr_.get(), "profile_level_backgr.png");
    setCountLabel(animalAttractionsLabel_.get(), names({"isHabitat"}).get(), names({"habitatLimitMap"}).get());
    setCountLabel(farmsCountLabel_.get(), names({"isFarm"}).get(), names({"farmLimitMap"}).get());
    setCountLabel(evoTemplesCountLabel_.get(), names({"isMetamorphosisCave"}).get(), names({"metamorphosisCaveLimit"}).get());
    setCountLabel(breedingDensCountLabel_.get(), names({"isBreedingCave"}).get(), names({"breedingCaveLimit"}).get());
    if (dragonsCountLabel_) {
        const Ref<BoardBase> board = BoardBase::currentBoard();
        const unsigned long creatures = board && board->citizens() ? board->citizens()->count() : 0;
        dragonsCountLabel_->setText(format("%lu", creatures));
    }
    if (experienceBarView_ && experienceBarBackgr_) {
        Rect bar = experienceBarView_->frame();
        bar.size.width = experienceBarFraction() * experienceBarBackgr_->frame().size.width;
        experienceBarView_->setFrame(bar);
    }
    if (experienceLabel_)
        experienceLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_XP_OBJ").c_str(), StringFormats::stringWithAmount(player->experience())));
    if (starRatingView_) starRatingView_->setRatingWithInt(player->happiness());
    if (karmaRatingView_) karmaRatingView_->setRating(static_cast<float>(KarmaHelper::getKarmaLevel(player->karmaAmount())));
    if (hasNameView_) ViewArrangement::horizontallyStackSubviewsWithSpacing(*hasNameView_, 5, false);
}

void ProfileDetailsView::setCountLabel(UILabel* label, const Array* selectors, const Array* buildingLimits) {
    if (!label) return;
    int32_t count = 0;
    if (selectors)
        for (const Value& test : *selectors)
            count = static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(BoardManagerBase::instance().numItems(test.stringValue().view())));
    int64_t limit = 0;
    const Ref<UserInfo> player = cast<UserInfo>(GameContextBase::instance().userInfo());
    if (buildingLimits && player)
        for (const Value& key : *buildingLimits) limit += player->limitAtCurrentLevel(key.stringValue());
    label->setText(format("%d/%d", count, static_cast<int>(limit)));
}

void ProfileDetailsView::chooseAvatarButtonTapped() { ChangeZooKeeperDialogView::dialog()->display(); }

void ProfileDetailsView::showSocialRatings() {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const float level = static_cast<float>(KarmaHelper::getKarmaLevel(player ? player->karmaAmount() : 0));
    SocialRatingDialogView::viewWithRating(level)->show();
}

void ProfileDetailsView::animalAttractionsInfoButtonPressed() {
    Ref<Dictionary> texts = Dictionary::with({{Value("headerLabel"), Value(StringFormats::localizedString("S_HEADER_SUCCESS"))},
                                              {Value("headerImage"), Value("header_success.png")},
                                              {Value("description"), Value(StringFormats::localizedString("S_BASE_ANIMAL_ATTRACTION_INSTRUCTION"))}});
    MessageDialogView::viewWithDictionary(texts.get())->display();
}
