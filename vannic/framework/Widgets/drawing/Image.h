#pragma once
// The pictures and fonts views draw with, and the hooks the UI scene layer fills to make
// them from names, files and point sizes.

#include <string>

#include "vannic/framework/Widgets/drawing/Layer.h"

namespace Drawing {

class Image : public Core::Object {
public:
    Image(std::string name, float density) : name_(std::move(name)), density_(density) {}
    // The empty image: no name, density 0; it stands in wherever a view has no picture.
    static Image* defaultInstance();

    const std::string& name() const { return name_; }
    float density() const { return density_; }
    // In widget units; (-1, -1) when the picture is not known.
    virtual IntSize size() const { return {-1, -1}; }
    virtual void setUVRect(float u1, float v1, float u2, float v2) {}

private:
    std::string name_;
    float density_;
};

class Font : public Core::Object {
public:
    Font(std::string name, unsigned pointSize) : name_(std::move(name)), pointSize_(pointSize) {}
    const std::string& name() const { return name_; }
    unsigned pointSize() const { return pointSize_; }

private:
    std::string name_;
    unsigned pointSize_;
};

// Each returns a new object in the innermost release scope, or null; none until installed.
using ImageNameLoader = Image* (*)(const std::string& name, float density);
using ImagePathLoader = Image* (*)(const std::string& path, float density);
using FontMaker = Font* (*)(const std::string& name, unsigned pointSize);
extern ImageNameLoader ImageLoader;
extern ImagePathLoader ImageFileLoader;
extern FontMaker FontLoader;

}  // namespace Drawing
