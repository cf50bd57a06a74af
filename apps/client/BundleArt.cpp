#include "apps/client/BundleArt.h"

#include <array>
#include <functional>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {

constexpr int kAtlasSide = 256, kCell = 16, kGlyphScale = 2;
constexpr int kBarWidth = 64, kBarHeight = 16;
constexpr int kGraynessSide = 16;

const Color kText(255, 255, 255, 255), kOutline(30, 30, 40, 255), kClear(0, 0, 0, 0);
const Color kBarBackground(70, 50, 40, 255), kBarFill(80, 190, 60, 255), kBarLines(120, 220, 90, 255),
    kBarFrame(220, 170, 50, 255);
const Color kGrayness(0, 0, 0, 255);

// 5 x 7 glyphs, one string per row, '#' set.
struct Glyph {
    char character;
    std::array<const char*, 7> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
};

// Whether the atlas pixel (x, y from the top) lies inside a glyph's stroke.
bool inGlyph(int x, int y) {
    if (x < 0 || y < 0 || x >= kAtlasSide || y >= kAtlasSide) return false;
    const int code = (y / kCell) * kCell + x / kCell;
    const int gx = (x % kCell - 3) / kGlyphScale, gy = (y % kCell - 1) / kGlyphScale;
    if (x % kCell < 3 || y % kCell < 1 || gx >= 5 || gy >= 7) return false;
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == code) return glyph.rows[static_cast<size_t>(gy)][gx] == '#';
    return false;
}

Color atlasPixel(int x, int y) {
    if (inGlyph(x, y)) return kText;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inGlyph(x + dx, y + dy)) return kOutline;
    return kClear;
}

struct Picture {
    std::string fileName;
    int width, height;
    std::function<Color(int x, int y)> paint;  // rows counted from the top
};

std::vector<Picture> pictures() {
    auto border = [](int x, int y, int w) { return x < w || y < w || x >= kBarWidth - w || y >= kBarHeight - w; };
    return {
        {"arial_bold.q7i", kAtlasSide, kAtlasSide, atlasPixel},
        {"progressbar_background_hq.q7i", kBarWidth, kBarHeight, [](int, int) { return kBarBackground; }},
        // Slanted lines, which scroll along the bar.
        {"progressbar_fill_with_lines_hq.q7i", kBarWidth, kBarHeight,
         [](int x, int y) { return (x + y) % 8 < 2 ? kBarLines : kBarFill; }},
        // A faint light band over the top.
        {"progressbar_shine_hq.q7i", kBarWidth, kBarHeight,
         [](int, int y) { return y >= 3 && y < 6 ? Color(255, 255, 255, 50) : kClear; }},
        {"progressbar_frame_hq.q7i", kBarWidth, kBarHeight,
         [border](int x, int y) { return border(x, y, 2) ? kBarFrame : kClear; }},
        // The widget dialogs' grey layer: opaque black, dimming by the layer's alpha.
        {"grayness.q7i", kGraynessSide, kGraynessSide, [](int, int) { return kGrayness; }},
    };
}

}  // namespace

Color bundleTextColour() { return kText; }

std::vector<Color> bundleBarColours() { return {kBarBackground, kBarFill, kBarFrame}; }

std::vector<std::string> bundleArtFiles() {
    std::vector<std::string> names;
    for (const Picture& picture : pictures()) names.push_back(picture.fileName);
    return names;
}

bool writeBundleArt(const std::string& folder, std::string& error) {
    for (const Picture& picture : pictures()) {
        CRQ7i image;
        image.allocate(picture.width, picture.height, 2, 32, false);
        // The file keeps the bottom row first.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) image.setPixel(x, picture.height - 1 - y, picture.paint(x, y));
        const std::string path = folder + "/" + picture.fileName;
        if (!image.writeFile(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
