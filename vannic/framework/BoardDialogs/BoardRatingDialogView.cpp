#include "vannic/framework/BoardDialogs/BoardRatingDialogView.h"

#include <algorithm>
#include <cmath>

BEGIN_METHODS(BoardRatingDialogView)
METHOD("initWithRatings:", &BoardRatingDialogView::initWithRatings)
END_METHODS

void BoardRatingDialogView::initWithRatings(const Ref<Array>& ratings) {
    init();
    Ref<Array> hints = improvementStrings();
    Ref<Array> views = gameRatingViews();
    const size_t shown = std::min(ratings ? ratings->count() : 0, views ? views->count() : 0);
    if (shown == 0) return;
    // The weakest rating is kept as a whole number: a rating replaces it only when below it.
    double weakest = std::trunc(ratings->objectAtIndex(0).doubleValue());
    size_t weakestIndex = 0;
    double sum = 0;
    for (size_t i = 0; i < shown; ++i) {
        const double rating = ratings->objectAtIndex(i).doubleValue();
        performSelector(views->objectAtIndex(i).object(), "setRating:", {Value(rating)});
        if (rating < weakest) {
            weakest = std::trunc(rating);
            weakestIndex = i;
        }
        sum += rating;
    }
    const double overall = sum / static_cast<double>(shown);
    performSelector(overallRatingView_.get(), "setRating:", {Value(overall)});
    if (!improvementLabel_) return;
    const size_t hintCount = hints ? hints->count() : 0;
    if (overall == 5.0 && hintCount > shown)
        improvementLabel_->setText(hints->objectAtIndex(shown).stringValue());
    else if (weakestIndex < hintCount)
        improvementLabel_->setText(hints->objectAtIndex(weakestIndex).stringValue());
}
