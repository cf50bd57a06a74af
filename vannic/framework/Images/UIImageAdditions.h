#pragma once
// What the game adds to the platform's image class: its memory cost, bundle pictures read
// without the platform's image cache, and the blur with tint, saturation and mask behind
// dialogs.

#include <cstdint>

#include "base/platform/foundation/String.h"

class UIColor;
class UIImage;

// Bits per pixel x height x width / 8 of its bitmap (0 without one).
int64_t imageByteSize(const UIImage& image);

// A ".png" (".jpg") ending, in any case, is optional. nil for an empty name or a missing
// or undecodable picture; a missing one is reported as a picture nobody has.
Ref<UIImage> nonCachedPngImageNamed(const String& name);
Ref<UIImage> nonCachedJpgImageNamed(const String& name);
// The PNG, else the JPEG, of the name when the bundle holds one; silent when it holds
// neither, for a caller that fetches the picture elsewhere then.
Ref<UIImage> bundledPngOrJpgIfAny(const String& name);

// The odd box size of three box passes that approximate a Gaussian blur of the radius in
// points on a screen of the scale.
uint32_t blurBoxSize(double radiusInPoints, double screenScale);

// applyBlurWithRadius:tintColor:saturationDeltaFactor:maskImage:. The image blurred by
// three box passes, its saturation scaled (1 keeps it, 0 is grey by the BT.709 weights),
// drawn over the image inside the mask, then the tint over everything. nil, with a log
// line, for an image smaller than a point or without pixels, or a mask without pixels.
Ref<UIImage> applyBlurWithRadius(const UIImage* image, double blurRadius, const UIColor* tintColor,
                                 double saturationDeltaFactor, const UIImage* maskImage);
