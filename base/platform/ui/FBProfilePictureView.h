#pragma once
// The social network client's profile-picture view: it shows the picture of a profile
// identifier, cropped square or kept whole. This platform has no such client, so the view
// keeps the identifier and cropping it is given and shows nothing of its own.

#include "base/platform/ui/UIView.h"

class FBProfilePictureView : public UIView {
    DECLARE_CLASS(FBProfilePictureView, UIView)
public:
    enum class Cropping { Original, Square };

    FBProfilePictureView() = default;
    explicit FBProfilePictureView(const Rect& frame) : UIView(frame) {}

    const String& profileID() const { return profileID_; }
    void setProfileID(const String& profileID) { profileID_ = profileID; }
    Cropping pictureCropping() const { return pictureCropping_; }
    void setPictureCropping(Cropping cropping) { pictureCropping_ = cropping; }

private:
    String profileID_;
    Cropping pictureCropping_ = Cropping::Square;
};
