#include "vannic/framework/Images/Images.h"

#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Images/Q7iConverter.h"
#include "vannic/framework/Images/ScreenCaptureServices.h"
#include "vannic/framework/Images/TextureImageLoader.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

void registerImageClasses() {
    registerClass<ImageUtil>();
    registerClass<Q7iConverter>();
    registerClass<Convert>();
    registerClass<TextureImageLoader>();
    registerClass<ImageLoadingTask>();
    registerClass<ScreenCaptureServices>();
    // Holders find pictures already in memory in the image cache.
    ViewHolder::setMemoryCacheLookup(&ImageUtil::savedImageAtUrl);
    // Toolkit buttons and image views fill their holders and size their pictures here.
    ImagePort::install({&ImageUtil::placeImageInHolder, &ImageUtil::resizeRetinaImage, &ImageUtil::uiKitImageUrlWithFileName,
                        &ImageUtil::defaultImageUrlWithFileName, [] {
                            Ref<UIImage> screen = ImageUtil::takeFullApplicationScreenshotLowRes(true);
                            return screen ? applyBlurWithRadius(screen.get(), 3.0, UIColor::colorWithWhite(0, 0.4f).get(), 1.0, nullptr)
                                          : Ref<UIImage>();
                        },
                        &ImageUtil::itemCategoryImageUrlWithFileName});
}
