#pragma once
// The toolkit's image views: pictures by content address through an image holder (with an
// activity indicator while downloading), pictures kept until the next one arrives,
// nine- and three-sliced stretching, and a picture clipped to a pie wedge for circular
// gauges. Main thread only.

#include <functional>

#include "base/platform/ui/FBProfilePictureView.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

// A social-network user's picture for an image view, with the player's avatar in its
// place: the avatar thumbnail, or the avatar's index image. By a size word ("square",
// "small", "normal", "large") or, when width is above 0, by pixel size.
struct ProfilePictureRequest {
    String fbuid;
    String avatar;
    bool avatarIndexImage = false;
    bool useCached = false;
    String sizeWord;
    int32_t width = 0;
    int32_t height = 0;
};

class Q7ImageView : public UIImageView {
    DECLARE_CLASS(Q7ImageView, UIImageView)
public:
    Q7ImageView() = default;
    explicit Q7ImageView(const Rect& frame) : UIImageView(frame) {}
    ~Q7ImageView() override;

    // Made on first use, with this view as its view.
    ViewHolder* holder();
    void setImage(const Ref<UIImage>& image) override;
    // Blanks the picture first unless showImageOnSet.
    void setImageUrl(const String& url);
    void flipImageHorizontally();
    // Loads the interface kit's picture of imageRelativeUrl, when set.
    void awakeFromNib() override;
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

    // The social network's pictures: the social layer installs what shows them; until then
    // the view is left as it is.
    using ProfilePictureLoader = std::function<void(Q7ImageView& view, const ProfilePictureRequest& request)>;
    static void setProfilePictureLoader(ProfilePictureLoader loader);
    void setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached, const String& size);
    void setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached);
    void setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached, int32_t width, int32_t height);
    void setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached, const String& size);
    void setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached);
    void setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached, int32_t width,
                                    int32_t height);

    bool showImageOnSet() const { return showImageOnSet_; }
    void setShowImageOnSet(bool show) { showImageOnSet_ = show; }
    const String& imageRelativeUrl() const { return imageRelativeUrl_; }
    void setImageRelativeUrl(const String& name) { imageRelativeUrl_ = name; }

private:
    Ref<ViewHolder> holder_;
    bool showImageOnSet_ = false;
    String imageRelativeUrl_;
};

// Keeps its picture until the new one is placed.
class Q7NoClearImageView : public Q7ImageView {
    DECLARE_CLASS(Q7NoClearImageView, Q7ImageView)
public:
    using Q7ImageView::Q7ImageView;
    bool initWithCoder(NibDecoder& coder) override;
};

// Nine-sliced pictures, resized for the screen, with the interface file's cap insets
// (a rectangle read as top, left, bottom, right; scaled by C_SCALING_FACTOR) or ones that
// stretch the middle point. The interface kit's picture is not loaded for these views.
class Q7SlicedImageView : public Q7ImageView {
    DECLARE_CLASS(Q7SlicedImageView, Q7ImageView)
public:
    using Q7ImageView::Q7ImageView;
    bool initWithCoder(NibDecoder& coder) override;
    void awakeFromNib() override;
    void setImage(const Ref<UIImage>& image) override;
    void setHighlightedImage(const Ref<UIImage>& image) override;
    // Applies from the next picture.
    void setCapInsetsRect(const Rect& insets);
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool useCapInsets() const { return useCapInsets_; }
    void setUseCapInsets(bool use) { useCapInsets_ = use; }
    EdgeInsets computeSlicedEdgeInsets(const UIImage& image) const;

private:
    Ref<UIImage> sliced(const Ref<UIImage>& image) const;
    EdgeInsets capInsets_;
    bool useCapInsets_ = false;
};

// Pictures resized for the screen and stretched from their middle point.
class Q7Sliced3ImageView : public Q7ImageView {
    DECLARE_CLASS(Q7Sliced3ImageView, Q7ImageView)
public:
    using Q7ImageView::Q7ImageView;
    bool initWithCoder(NibDecoder& coder) override;
    void setImage(const Ref<UIImage>& image) override;
    void setHighlightedImage(const Ref<UIImage>& image) override;
};

// The picture, resized for the screen, tiled over the whole view as its background.
class Q7RepeatableImageView : public Q7ImageView {
    DECLARE_CLASS(Q7RepeatableImageView, Q7ImageView)
public:
    using Q7ImageView::Q7ImageView;
    bool initWithCoder(NibDecoder& coder) override;
    void setImage(const Ref<UIImage>& image) override;
};

// A player's social profile picture, or a fallback picture loaded by address.
class Q7FBProfilePictureView : public UIView {
    DECLARE_CLASS(Q7FBProfilePictureView, UIView)
public:
    Q7FBProfilePictureView() = default;
    explicit Q7FBProfilePictureView(const Rect& frame);
    bool initWithCoder(NibDecoder& coder) override;
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

    // With an address the fallback shows it (fetched only when it changed); without one
    // the profile's picture shows.
    void setFbPicture(const String& profileId, const String& pictureUrl);
    // Not given again when the same profile already shows, so it is not fetched again.
    void setProfileId(const String& profileId);
    void setNonFbPictureImage(const Ref<UIImage>& image);

    FBProfilePictureView* fbPictureView() const { return fbPictureView_.get(); }
    Q7ImageView* nonFbPictureView() const { return nonFbPictureView_.get(); }

private:
    void addPictureViews();

    Ref<FBProfilePictureView> fbPictureView_;
    Ref<Q7ImageView> nonFbPictureView_;
    String nonFbImageName_;
};

// The picture clipped to the wedge between two angles (degrees, 0 pointing right, -90 up)
// of a circle around the centre whose radius is the smaller side, so it reaches the
// corners; clockwise sweeps through increasing angles.
class Q7RadiallyCroppedImageView : public UIView {
    DECLARE_CLASS(Q7RadiallyCroppedImageView, UIView)
public:
    using UIView::UIView;
    void setupWithImage(const Ref<UIImage>& image, float startAngle, float endAngle, bool clockwise);
    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image);
    float startAngle() const { return startAngle_; }
    void setStartAngle(float degrees);
    float endAngle() const { return endAngle_; }
    void setEndAngle(float degrees);
    bool clockwise() const { return clockwise_; }
    void setClockwise(bool clockwise);
    void drawRect(const Rect& rect) override;
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

private:
    bool clockwise_ = false;
    float startAngle_ = 0;
    float endAngle_ = 0;
    Ref<UIImage> image_;
};
