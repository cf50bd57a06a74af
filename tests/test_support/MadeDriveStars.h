#pragma once
// The drive stars a test made from a model itself, cleared when the test ends as the model
// clears the view it made: a refreshing star and its timer hold each other until then.

#include <vector>

#include "vannic/framework/Scene/DriveModel.h"

class MadeDriveStars {
public:
    template <class T>
    Ref<T> keep(Ref<T> star) {
        if (star) stars_.push_back(star);
        return star;
    }
    // Before the services the stars call go.
    void clear() {
        for (const Ref<DriveStar>& star : stars_) star->clear();
        stars_.clear();
    }

private:
    std::vector<Ref<DriveStar>> stars_;
};
