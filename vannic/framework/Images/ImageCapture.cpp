// Captures of views and of the screen, the game world read back from the GL frame buffer,
// and textures made from them.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/gl/GLFunctions.h"
#include "base/platform/gl/PngWriter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/ScreenCaptureServices.h"

DEFINE_CLASS(ScreenCaptureServices)

namespace {

// The game world's frame buffer size: the screen's landscape size in pixels.
int frameWidth() { return static_cast<int>(ScreenMetrics::width() * ScreenMetrics::scale()); }
int frameHeight() { return static_cast<int>(ScreenMetrics::height() * ScreenMetrics::scale()); }

// The layer drawn into an opaque (black) or transparent context of the size at scale 1.
Ref<UIImage> renderLayer(UIView* view, const Size& size, bool opaque) {
    if (!view) return nullptr;
    Ref<GraphicsContext> context = GraphicsContext::bitmap(size, 1, opaque);
    if (!context) return nullptr;
    const Rect bounds = view->bounds();
    context->translate(-bounds.origin.x, -bounds.origin.y);
    view->layer()->renderInContext(*context);
    return context->makeImage();
}

// The picture as the image object takes it in: premultiplied RGBA, top row first.
Ref<Q7i> q7iOf(const UIImage* image) {
    if (!image || !image->bitmap()) return nullptr;
    DecodedPicture picture{image->pixelWidth(), image->pixelHeight(), image->rgbaPixels()};
    for (size_t p = 0; p < picture.rgba.size(); p += 4) {
        const uint32_t a = picture.rgba[p + 3];
        for (size_t c = 0; c < 3; ++c) picture.rgba[p + c] = static_cast<uint8_t>((picture.rgba[p + c] * a + 127) / 255);
    }
    return Q7i::initWithImage(&picture);
}

}  // namespace

Ref<UIImage> ImageUtil::resizeRetinaImage(const UIImage* image) {
    if (!image) return nullptr;
    const double k = ScreenMetrics::scale();
    const double f = ConfigManager::instance().C_SCALING_FACTOR();
    const Size size = image->size();
    const double width = std::floor(static_cast<float>(k * (size.width * 0.5) * f));
    const double height = std::floor(static_cast<float>(k * (size.height * 0.5) * f));
    Ref<UIImage> result(const_cast<UIImage*>(image));
    if (width != size.width || height != size.height) {
        Ref<GraphicsContext> context = GraphicsContext::bitmap({width, height}, 1);
        if (!context) return nullptr;
        context->drawImage({{0, 0}, {width, height}}, image);
        result = context->makeImage();
    }
    if (k != 1 && result->bitmap()) return UIImage::imageWithBitmap(result->bitmap(), k);
    return result;
}

Ref<UIImage> ImageUtil::captureView(UIView* view) {
    return view ? renderLayer(view, view->bounds().size, true) : nullptr;
}

Ref<UIImage> ImageUtil::takeFullApplicationScreenshotLowRes(bool lowRes) {
    const Rect oriented = ScreenMetrics::orientedRect();
    Ref<GraphicsContext> context = GraphicsContext::bitmap(oriented.size, ScreenMetrics::scaleNotUsingOpenGL(lowRes ? 0.5 : 1.0), true);
    if (!context) return nullptr;
    // The game view draws through GL only: the world read back, the interface over it.
    // Drawn as it shows: a surface already shaped like the turned screen needs only the row flip
    // (orientation 1), not the turn a photo of it gets.
    const bool surfaceLikeScreen = (frameWidth() > frameHeight()) == (oriented.size.width > oriented.size.height);
    const long long turn = surfaceLikeScreen ? 1 : ScreenMetrics::orientation();
    if (Ref<UIImage> world = takeScreenShotGivenOrientation(turn, 1)) context->drawImage(oriented, world.get());
    if (UIView* interface = ScreenCaptureServices::instance().interfaceView()) interface->layer()->renderInContext(*context);
    return context->makeImage();
}

ImageUtil::FramePixels ImageUtil::readGLFrame(int width, int height) {
    FramePixels frame;
    if (width <= 0 || height <= 0 || width > GraphicsContext::kMaxSide || height > GraphicsContext::kMaxSide) return frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * height * 4);
    GLFunctions& gl = GLFunctions::current();
    gl.pixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    return frame;
}

Ref<UIImage> ImageUtil::imageFromGLFrame(const FramePixels& frame, long long orientation, int32_t downSampleRate) {
    // A rate below 1 would divide by zero.
    const int r = std::max(downSampleRate, 1);
    const int n = frame.width / r, c = frame.height / r;
    if (n <= 0 || c <= 0 || frame.rgba.size() < static_cast<size_t>(frame.width) * frame.height * 4) return nullptr;
    const bool turned = orientation != 1 && orientation != 2;
    const int width = turned ? c : n, height = turned ? n : c;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    const uint32_t area = static_cast<uint32_t>(r) * r;
    for (int j = 0; j < c; ++j) {
        for (int i = 0; i < n; ++i) {
            uint32_t sum[4] = {};
            for (int y = r * j; y < r * j + r; ++y) {
                const uint8_t* row = &frame.rgba[(static_cast<size_t>(y) * frame.width + static_cast<size_t>(r) * i) * 4];
                for (int x = 0; x < r; ++x)
                    for (int k = 0; k < 4; ++k) sum[k] += row[x * 4 + k];
            }
            int destRow, destColumn;
            switch (orientation) {
                case 1: destRow = c - 1 - j, destColumn = i; break;
                case 2: destRow = j, destColumn = n - 1 - i; break;
                case 3: destRow = n - 1 - i, destColumn = c - 1 - j; break;
                default: destRow = i, destColumn = j; break;
            }
            uint8_t* cell = &out[(static_cast<size_t>(destRow) * width + destColumn) * 4];
            for (int k = 0; k < 3; ++k) cell[k] = static_cast<uint8_t>(sum[k] / area);
            cell[3] = 255;  // the frame's alpha is not part of the picture
        }
    }
    return UIImage::imageWithRGBA(width, height, out.data());
}

Ref<UIImage> ImageUtil::takeScreenShotGivenOrientation(long long orientation, int32_t downSampleRate) {
    const GLFunctions::Rasterised pixelsRead;
    CoreRenderApi::clearFrameBuffer();
    // The last frame's drawables are still listed (a frame clears the list when it starts):
    // kept, they would be drawn twice and every translucent edge would darken.
    CoreRenderApi::clearRenderList();
    ScreenCaptureServices::instance().drawSceneLayersWithoutInterface();
    CoreRenderApi::render();
    const FramePixels frame = readGLFrame(frameWidth(), frameHeight());
    CoreRenderApi::clearFrameBuffer();
    return imageFromGLFrame(frame, orientation, downSampleRate);
}

bool ImageUtil::writeGLFrameToPng(const String& path, int width, int height) {
    const FramePixels frame = readGLFrame(width, height);
    if (frame.rgba.empty()) return false;
    return writePng(path.view(), frame.width, frame.height, frame.rgba.data(), true);
}

String ImageUtil::saveScreenShotToPhotoAlbumGivenOrientation(long long orientation) {
    Ref<UIImage> image = takeScreenShotGivenOrientation(orientation, 1);
    return image ? saveImageToPhotoAlbum(*image) : String();
}

String ImageUtil::saveImageToPhotoAlbum(const UIImage& image) {
    const String folder = Files::join(Files::userDataDirectory(), "screenshots");
    if (!Files::isDirectory(folder.view()) && !Files::createDirectories(folder.view())) {
        LOG_DIAG("ImageUtil: cannot create %@", folder);
        return String();
    }
    const auto milliseconds = static_cast<long long>(Clock::current()->now() * 1000);
    String path = Files::join(folder.view(), format("screenshot-%lld.png", milliseconds).view());
    for (int n = 1; Files::fileExists(path.view()); ++n)
        path = Files::join(folder.view(), format("screenshot-%lld-%d.png", milliseconds, n).view());
    if (!image.writePNG(path)) {
        LOG_DIAG("ImageUtil: cannot write %@", path);
        return String();
    }
    return path;
}

void ImageUtil::createTextureWithScreenShotGivenOrientation(long long orientation, const String& texturePath, int32_t downSampleRate) {
    Ref<Q7i> image = q7iOf(takeScreenShotGivenOrientation(orientation, downSampleRate).get());
    if (!image) return;
    if (downSampleRate > 1) image->blur();
    ScreenCaptureServices::instance().createTextureForQ7i(image, texturePath);
}

void ImageUtil::createTextureWithView(UIView* view, const String& texturePath) {
    if (!view) return;
    Ref<UIImage> image = renderLayer(view, view->frame().size, false);
    createTextureWithCGImage(image.get(), texturePath);
}

void ImageUtil::createTextureWithCGImage(const UIImage* image, const String& texturePath) {
    if (Ref<Q7i> q7i = q7iOf(image)) ScreenCaptureServices::instance().createTextureForQ7i(q7i, texturePath);
}
