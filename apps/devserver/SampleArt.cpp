#include "apps/devserver/SampleArt.h"

#include <cmath>
#include <functional>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {
constexpr int kSize = 64;

// Paints the pixel at (x, y), rows counted from the top.
using Painter = std::function<Color(int x, int y)>;

Color darker(Color c) { return Color(c.r * 2 / 3, c.g * 2 / 3, c.b * 2 / 3, c.a); }

bool inBorder(int x, int y, int width) { return x < width || y < width || x >= kSize - width || y >= kSize - width; }

struct Kind {
    SampleArt art;
    Painter paint;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = [] {
        const Color habitat(70, 170, 80, 255), building(170, 80, 60, 255), crop(230, 200, 60, 255), soil(120, 85, 50, 255),
            decoration(150, 90, 200, 255), road(128, 128, 128, 255), wall(90, 90, 100, 255), mortar(170, 170, 170, 255);
        std::vector<Kind> k;
        // Grass in a darker frame.
        k.push_back({{"sample_habitat.q7i", habitat}, [=](int x, int y) { return inBorder(x, y, 3) ? darker(habitat) : habitat; }});
        // A wall under a roof band.
        k.push_back({{"sample_building.q7i", building}, [=](int x, int y) { return y < 20 ? darker(building) : building; }});
        // Round plants on soil, one of them in the middle.
        k.push_back({{"sample_crop.q7i", crop}, [=](int x, int y) {
                         const int dx = (x + 8) % 16 - 8, dy = (y + 8) % 16 - 8;
                         return dx * dx + dy * dy <= 25 ? crop : soil;
                     }});
        // A disc, clear around it.
        k.push_back({{"sample_decoration.q7i", decoration}, [=](int x, int y) {
                         const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
                         return std::sqrt(dx * dx + dy * dy) <= 24 ? decoration : Color(0, 0, 0, 0);
                     }});
        // Paving with lighter kerbs on two sides.
        k.push_back({{"sample_road.q7i", road}, [=](int x, int y) { return x < 4 || x >= kSize - 4 ? mortar : road; }});
        // Stone courses between mortar lines, which keep clear of the middle.
        k.push_back({{"sample_wall.q7i", wall}, [=](int x, int y) {
                         const bool joint = y % 16 == 8 || (x + (y / 16 % 2) * 8) % 16 == 4;
                         return joint ? mortar : wall;
                     }});
        // The face of a wall model: stone in a darker frame, plain enough to stay even when
        // the wall is drawn small.
        k.push_back({{"sample_wall_face.q7i", wall}, [=](int x, int y) { return inBorder(x, y, 4) ? darker(wall) : wall; }});
        // Sand with a darker rim: a ground tile, drawn flat on its model.
        const Color sand(215, 185, 120, 255), shade(40, 40, 70, 255);
        k.push_back({{"sample_ground.q7i", sand}, [=](int x, int y) { return inBorder(x, y, 2) ? darker(sand) : sand; }});
        // A creature's shadow: a flat oval, clear around it.
        k.push_back({{"sample_shadow.q7i", shade}, [=](int x, int y) {
                         const double dx = (x + 0.5 - kSize / 2.0) / 30, dy = (y + 0.5 - kSize / 2.0) / 16;
                         return dx * dx + dy * dy <= 1 ? shade : Color(0, 0, 0, 0);
                     }});
        // The placement cursor's pictures, white so the cursor's colour tints them: a
        // footprint diamond with a solid rim, a framed cell, the guide grid's lines, and the
        // outline's quadrants (centre, corner, edge along x, edge along z).
        const Color rim(255, 255, 255, 255), faint(255, 255, 255, 64), clear(0, 0, 0, 0);
        const Painter diamond = [=](int x, int y) {
            const double d = std::abs(x + 0.5 - kSize / 2.0) / (kSize / 2.0) + 2 * std::abs(y + 0.5 - kSize / 2.0) / (kSize / 2.0);
            return d > 1 ? clear : d >= 0.8 ? rim : faint;
        };
        const Painter framed = [=](int x, int y) { return inBorder(x, y, 6) ? rim : faint; };
        k.push_back({{"select1x1.q7i", faint}, diamond});
        k.push_back({{"select2x2.q7i", faint}, diamond});
        k.push_back({{"select.q7i", faint}, framed});
        k.push_back({{"cursor.q7i", faint}, framed});
        k.push_back({{"gridLines.q7i", clear}, [=](int x, int y) { return inBorder(x, y, 2) ? Color(255, 255, 255, 160) : clear; }});
        k.push_back({{"cursor3d.q7i", faint}, [=](int x, int y) {
                         const int half = kSize / 2, border = 12;
                         const bool right = x >= half, lower = y >= half;
                         const bool outer = !right && lower   ? x < border || y >= kSize - border  // corner
                                            : right && lower  ? y >= kSize - border                // edge along x
                                            : right && !lower ? x >= kSize - border                // edge along z
                                                              : false;                             // centre
                         return outer ? rim : faint;
                     }});
        return k;
    }();
    return list;
}
}  // namespace

const std::vector<SampleArt>& sampleArt() {
    static const std::vector<SampleArt> list = [] {
        std::vector<SampleArt> arts;
        for (const Kind& kind : kinds()) arts.push_back(kind.art);
        return arts;
    }();
    return list;
}

bool writeSampleArt(const std::string& folder, std::string& error) {
    for (const Kind& kind : kinds()) {
        CRQ7i image;
        image.allocate(kSize, kSize, 2, 32, false);
        // The file keeps the bottom row first.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) image.setPixel(x, kSize - 1 - y, kind.paint(x, y));
        const std::string path = folder + "/" + kind.art.fileName;
        if (!image.writeFile(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
