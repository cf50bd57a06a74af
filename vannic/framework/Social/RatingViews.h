#pragma once
// Values drawn as rows of icons (hearts for karma, stars for happiness): the first icons
// shown, the rest hidden; and the dialog that shows the player's karma level in large hearts.

#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define RATING_VIEW_FIELDS(F) F(Ref<Array>, imageViews, setImageViews)

class RatingView : public XibView {
    DECLARE_MODEL(RatingView, XibView, RATING_VIEW_FIELDS)
public:
    RatingView() = default;
    // Both ways of making the view gather its named icons, starting at rating 1.
    void init() override;
    bool initWithCoder(NibDecoder& coder) override;
    // Icon i is shown while i < rating: 2.5 shows three, 0 none.
    virtual void setRating(float rating);
    // Hundredths: 250 shows three icons.
    void setRatingWithInt(int64_t value) { setRating(static_cast<float>(static_cast<double>(value) / 100.0)); }

protected:
    // The named icons in order; none in the base, which uses its imageViews as connected.
    virtual std::vector<UIImageView*> icons() const { return {}; }

private:
    void collectIcons();
};

#define RATING_KARMA_VIEW_FIELDS(F)                        \
    F(Ref<UIImageView>, firstHeart, setFirstHeart)         \
    F(Ref<UIImageView>, secondHeart, setSecondHeart)       \
    F(Ref<UIImageView>, thirdHeart, setThirdHeart)         \
    F(Ref<UIImageView>, fourthHeart, setFourthHeart)

class RatingKarmaView : public RatingView {
    DECLARE_MODEL(RatingKarmaView, RatingView, RATING_KARMA_VIEW_FIELDS)
public:
    RatingKarmaView() = default;

protected:
    std::vector<UIImageView*> icons() const override;
};

#define RATING_STAR_VIEW_FIELDS(F)                     \
    F(Ref<UIImageView>, firstStar, setFirstStar)       \
    F(Ref<UIImageView>, secondStar, setSecondStar)     \
    F(Ref<UIImageView>, thirdStar, setThirdStar)       \
    F(Ref<UIImageView>, fourthStar, setFourthStar)     \
    F(Ref<UIImageView>, fifthStar, setFifthStar)

class RatingStarView : public RatingView {
    DECLARE_MODEL(RatingStarView, RatingView, RATING_STAR_VIEW_FIELDS)
public:
    RatingStarView() = default;

protected:
    std::vector<UIImageView*> icons() const override;
};

class RatingMultiKarmaView : public RatingKarmaView {
    DECLARE_CLASS(RatingMultiKarmaView, RatingKarmaView)
public:
    RatingMultiKarmaView() = default;
};

class RatingBigKarmaView : public RatingKarmaView {
    DECLARE_CLASS(RatingBigKarmaView, RatingKarmaView)
public:
    RatingBigKarmaView() = default;
};

class RatingBigStarView : public RatingStarView {
    DECLARE_CLASS(RatingBigStarView, RatingStarView)
public:
    RatingBigStarView() = default;
};

#define SOCIAL_RATING_DIALOG_VIEW_FIELDS(F)               \
    F(Ref<UIButton>, okButton, setOkButton)               \
    F(Ref<RatingBigKarmaView>, karmaView, setKarmaView)   \
    F(Ref<UIImageView>, guideImageView, setGuideImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class SocialRatingDialogView : public XibDialogView {
    DECLARE_MODEL(SocialRatingDialogView, XibDialogView, SOCIAL_RATING_DIALOG_VIEW_FIELDS)
public:
    SocialRatingDialogView() = default;
    static Ref<SocialRatingDialogView> viewWithRating(float karmaLevel);
    void initWithKarma(float karmaLevel);
};
