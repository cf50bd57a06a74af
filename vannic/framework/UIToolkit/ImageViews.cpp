#include "vannic/framework/UIToolkit/ImageViews.h"

#include <cmath>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

BEGIN_METHODS(Q7ImageView)
    METHOD("setImageUrl:", &Q7ImageView::setImageUrl)
    METHOD("setShowImageOnSet:", &Q7ImageView::setShowImageOnSet)
    METHOD("setImageRelativeUrl:", &Q7ImageView::setImageRelativeUrl)
    METHOD("setImageByFbuid:avatarBackupName:useCached:inSize:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool, const String&)>(&Q7ImageView::setImageByFbuid))
    METHOD("setImageByFbuid:avatarBackupName:useCached:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool)>(&Q7ImageView::setImageByFbuid))
    METHOD("setImageByFbuid:avatarBackupName:useCached:width:height:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool, int32_t, int32_t)>(&Q7ImageView::setImageByFbuid))
    METHOD("setImageByFbuid:avatarIndexImageBackupName:useCached:inSize:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool, const String&)>(&Q7ImageView::setImageByFbuidAvatarIndex))
    METHOD("setImageByFbuid:avatarIndexImageBackupName:useCached:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool)>(&Q7ImageView::setImageByFbuidAvatarIndex))
    METHOD("setImageByFbuid:avatarIndexImageBackupName:useCached:width:height:",
           static_cast<void (Q7ImageView::*)(const String&, const String&, bool, int32_t, int32_t)>(
               &Q7ImageView::setImageByFbuidAvatarIndex))
END_METHODS
DEFINE_CLASS(Q7NoClearImageView)
BEGIN_METHODS(Q7SlicedImageView)
    METHOD("setCapInsets:", &Q7SlicedImageView::setCapInsetsRect)
    METHOD("setUseCapInsets:", &Q7SlicedImageView::setUseCapInsets)
END_METHODS
DEFINE_CLASS(Q7Sliced3ImageView)
DEFINE_CLASS(Q7RepeatableImageView)
DEFINE_CLASS(Q7FBProfilePictureView)
BEGIN_METHODS(Q7RadiallyCroppedImageView)
    METHOD("setStartAngle:", &Q7RadiallyCroppedImageView::setStartAngle)
    METHOD("setEndAngle:", &Q7RadiallyCroppedImageView::setEndAngle)
    METHOD("setClockwise:", &Q7RadiallyCroppedImageView::setClockwise)
END_METHODS

namespace {
// Half the picture less the middle point, in single precision.
double middleCap(double side) { return std::floor(static_cast<float>((side - 1) / 2)); }
}  // namespace

// ---- Q7ImageView ----

Q7ImageView::~Q7ImageView() {
    if (holder_) holder_->setView(nullptr);
}

ViewHolder* Q7ImageView::holder() {
    if (!holder_) {
        holder_ = make<ViewHolder>();
        holder_->setView(this);
    }
    return holder_.get();
}

void Q7ImageView::setImage(const Ref<UIImage>& image) {
    UIImageView::setImage(image);
    if (holder_) holder_->setShowActivity(false);
}

void Q7ImageView::setImageUrl(const String& url) {
    ViewHolder* h = holder();
    h->setFullURL(url);
    h->setFilename(String());
    ImagePort::placeImageInHolder(h, !showImageOnSet_);
}

void Q7ImageView::flipImageHorizontally() { ViewUtil::flipHoziontal(this); }

void Q7ImageView::awakeFromNib() {
    UIImageView::awakeFromNib();
    if (!imageRelativeUrl_.isEmpty()) setImageUrl(ImagePort::uiKitImageUrlWithFileName(imageRelativeUrl_));
}

void Q7ImageView::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7ImageView: Undefined user defined runtime attribute '%@' | %@", String(key), Value(image()));
}

bool Q7NoClearImageView::initWithCoder(NibDecoder& coder) {
    if (!Q7ImageView::initWithCoder(coder)) return false;
    setShowImageOnSet(true);
    return true;
}

// ---- sliced ----

bool Q7SlicedImageView::initWithCoder(NibDecoder& coder) {
    if (!Q7ImageView::initWithCoder(coder)) return false;
    useCapInsets_ = false;
    return true;
}

void Q7SlicedImageView::awakeFromNib() {
    UIImageView::awakeFromNib();
    // The file's pictures again, now that its attributes gave the insets.
    const Ref<UIImage> current = image(), highlighted = highlightedImage();
    setImage(current);
    setHighlightedImage(highlighted);
}

void Q7SlicedImageView::setCapInsetsRect(const Rect& r) {
    const double f = ConfigManager::instance().C_SCALING_FACTOR();
    capInsets_ = {r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f};
    useCapInsets_ = true;
}

EdgeInsets Q7SlicedImageView::computeSlicedEdgeInsets(const UIImage& image) const {
    if (useCapInsets_) return capInsets_;
    const double vertical = middleCap(image.size().height), horizontal = middleCap(image.size().width);
    return {vertical, horizontal, vertical, horizontal};
}

Ref<UIImage> Q7SlicedImageView::sliced(const Ref<UIImage>& image) const {
    if (!image) return nullptr;
    Ref<UIImage> resized = ImagePort::resizeRetinaImage(image.get());
    return resized ? resized->resizableImageWithCapInsets(computeSlicedEdgeInsets(*resized)) : nullptr;
}

void Q7SlicedImageView::setImage(const Ref<UIImage>& image) { Q7ImageView::setImage(sliced(image)); }

void Q7SlicedImageView::setHighlightedImage(const Ref<UIImage>& image) { Q7ImageView::setHighlightedImage(sliced(image)); }

// ---- three-sliced ----

namespace {
Ref<UIImage> stretchedFromMiddle(const Ref<UIImage>& image) {
    if (!image) return nullptr;
    Ref<UIImage> resized = ImagePort::resizeRetinaImage(image.get());
    if (!resized) return nullptr;
    return resized->stretchableImageWithLeftCapWidth(static_cast<long>(middleCap(resized->size().width)),
                                                     static_cast<long>(middleCap(resized->size().height)));
}
}  // namespace

bool Q7Sliced3ImageView::initWithCoder(NibDecoder& coder) {
    if (!Q7ImageView::initWithCoder(coder)) return false;
    const Ref<UIImage> current = image(), highlighted = highlightedImage();
    setImage(current);
    setHighlightedImage(highlighted);
    return true;
}

void Q7Sliced3ImageView::setImage(const Ref<UIImage>& image) { Q7ImageView::setImage(stretchedFromMiddle(image)); }

void Q7Sliced3ImageView::setHighlightedImage(const Ref<UIImage>& image) { Q7ImageView::setHighlightedImage(stretchedFromMiddle(image)); }

// ---- repeated ----

bool Q7RepeatableImageView::initWithCoder(NibDecoder& coder) {
    if (!Q7ImageView::initWithCoder(coder)) return false;
    setImage(image());
    return true;
}

void Q7RepeatableImageView::setImage(const Ref<UIImage>& image) {
    if (image) setBackgroundColor(UIColor::colorWithPatternImage(ImagePort::resizeRetinaImage(image.get())));
    Q7ImageView::setImage(nullptr);
}

// ---- profile picture ----

namespace {
Q7ImageView::ProfilePictureLoader& profilePictureLoader() {
    static Q7ImageView::ProfilePictureLoader loader;
    return loader;
}

void loadProfilePicture(Q7ImageView& view, ProfilePictureRequest request) {
    if (const auto& loader = profilePictureLoader()) loader(view, request);
}
}  // namespace

void Q7ImageView::setProfilePictureLoader(ProfilePictureLoader loader) { profilePictureLoader() = std::move(loader); }

void Q7ImageView::setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached, const String& size) {
    loadProfilePicture(*this, {fbuid, avatarBackupName, false, useCached, size});
}
void Q7ImageView::setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached) {
    setImageByFbuid(fbuid, avatarBackupName, useCached, String("large"));
}
void Q7ImageView::setImageByFbuid(const String& fbuid, const String& avatarBackupName, bool useCached, int32_t width, int32_t height) {
    loadProfilePicture(*this, {fbuid, avatarBackupName, false, useCached, String(), width, height});
}
void Q7ImageView::setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached,
                                             const String& size) {
    loadProfilePicture(*this, {fbuid, avatarIndexImageBackupName, true, useCached, size});
}
void Q7ImageView::setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached) {
    setImageByFbuidAvatarIndex(fbuid, avatarIndexImageBackupName, useCached, String("large"));
}
void Q7ImageView::setImageByFbuidAvatarIndex(const String& fbuid, const String& avatarIndexImageBackupName, bool useCached, int32_t width,
                                             int32_t height) {
    loadProfilePicture(*this, {fbuid, avatarIndexImageBackupName, true, useCached, String(), width, height});
}

Q7FBProfilePictureView::Q7FBProfilePictureView(const Rect& frame) : UIView(frame) { addPictureViews(); }

bool Q7FBProfilePictureView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    addPictureViews();
    return true;
}

void Q7FBProfilePictureView::addPictureViews() {
    const Rect whole = makeRect(0, 0, frame().size.width, frame().size.height);
    fbPictureView_ = make<FBProfilePictureView>(whole);
    nonFbPictureView_ = make<Q7ImageView>(whole);
    for (UIView* view : {static_cast<UIView*>(fbPictureView_.get()), static_cast<UIView*>(nonFbPictureView_.get())}) {
        view->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
        addSubview(view);
    }
    fbPictureView_->setPictureCropping(FBProfilePictureView::Cropping::Square);
}

void Q7FBProfilePictureView::setFbPicture(const String& profileId, const String& pictureUrl) {
    if (!pictureUrl.isNil()) {
        if (pictureUrl != nonFbImageName_) {
            nonFbImageName_ = pictureUrl;
            nonFbPictureView_->setImageUrl(pictureUrl);
        }
        fbPictureView_->setHidden(true);
        nonFbPictureView_->setHidden(false);
        return;
    }
    setProfileId(profileId);
    fbPictureView_->setHidden(false);
    nonFbPictureView_->setHidden(true);
}

void Q7FBProfilePictureView::setProfileId(const String& profileId) {
    if (!fbPictureView_->profileID().isNil() && fbPictureView_->profileID() == profileId) return;
    fbPictureView_->setProfileID(profileId);
}

void Q7FBProfilePictureView::setNonFbPictureImage(const Ref<UIImage>& image) {
    fbPictureView_->setHidden(true);
    nonFbPictureView_->setHidden(false);
    nonFbPictureView_->setImage(image);
}

void Q7FBProfilePictureView::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7FBProfilePictureView: Undefined user defined runtime attribute '%@' | %@", String(key), Value(Ref<Object>(this)));
}

// ---- radially cropped ----

void Q7RadiallyCroppedImageView::setupWithImage(const Ref<UIImage>& image, float startAngle, float endAngle, bool clockwise) {
    image_ = image;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    clockwise_ = clockwise;
    setNeedsDisplay();
}

void Q7RadiallyCroppedImageView::setImage(const Ref<UIImage>& image) {
    image_ = image;
    setNeedsDisplay();
}

void Q7RadiallyCroppedImageView::setStartAngle(float degrees) {
    startAngle_ = degrees;
    setNeedsDisplay();
}

void Q7RadiallyCroppedImageView::setEndAngle(float degrees) {
    endAngle_ = degrees;
    setNeedsDisplay();
}

void Q7RadiallyCroppedImageView::setClockwise(bool clockwise) {
    clockwise_ = clockwise;
    setNeedsDisplay();
}

void Q7RadiallyCroppedImageView::drawRect(const Rect& rect) {
    UIView::drawRect(rect);
    GraphicsContext* context = UIGraphicsGetCurrentContext();
    if (!context || !image_) return;
    // An empty wedge: the arc would otherwise be read as a whole turn.
    if (startAngle_ == endAngle_) return;
    const Size size = frame().size;
    const Point centre{size.width / 2, size.height / 2};
    const double radius = std::min(size.width, size.height);
    const float start = static_cast<float>(startAngle_ / 180.0f * std::numbers::pi);
    const float end = static_cast<float>(endAngle_ / 180.0f * std::numbers::pi);
    context->saveGState();
    context->moveTo(centre);
    // This context's arc direction is the one seen on the screen already.
    context->addArc(centre, radius, start, end, clockwise_);
    context->closePath();
    context->clip();
    context->drawImage(bounds(), image_.get());
    context->restoreGState();
}

void Q7RadiallyCroppedImageView::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7RadiallyCroppedImageView: Undefined user defined runtime attribute '%@' | %@", String(key), Value(image_));
}
