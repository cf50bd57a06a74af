#pragma once
// The board's rating: one star view per criterion, the overall rating (their average) and
// a hint on the weakest criterion, or the text for a perfect board. The criteria come
// from a game's subclass through the two hooks; this class has none. Rating views are any
// views answering "setRating:" with a floating-point number of stars. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define BOARD_RATING_DIALOG_VIEW_FIELDS(F)                 \
    F(Ref<UIView>, overallRatingView, setOverallRatingView) \
    F(Ref<UILabel>, improvementLabel, setImprovementLabel)

class BoardRatingDialogView : public XibDialogView {
    DECLARE_MODEL(BoardRatingDialogView, XibDialogView, BOARD_RATING_DIALOG_VIEW_FIELDS)
public:
    BoardRatingDialogView() = default;
    // The star rating of each criterion, in the criteria's order (5 the top).
    void initWithRatings(const Ref<Array>& ratings);

    // One rating view per criterion; the hints per criterion, then the perfect board's text.
    virtual Ref<Array> gameRatingViews() const { return {}; }
    virtual Ref<Array> improvementStrings() const { return {}; }
};
