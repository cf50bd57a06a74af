#include "apps/devserver/SampleArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "apps/devserver/WorldPictures.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {
constexpr int kSize = 64;
constexpr double kMiddle = kSize / 2.0;
// The meadow's model repeats its picture this many times along a side.
constexpr float kMeadowWidth = 80;
const Color kClear(0, 0, 0, 0);

// Paints the pixel whose centre is at (x, y), rows counted from the top.
using Painter = std::function<Color(double x, double y)>;

// The colour with its red, green and blue scaled by percent / 100.
Color shade(Color c, int percent) {
    auto channel = [&](int v) { return std::min(255, v * percent / 100); };
    return Color(channel(c.r), channel(c.g), channel(c.b), c.a);
}

// Below 1 inside a diamond (a square seen from the isometric camera: twice as wide as high).
double diamond(double x, double y, double cx, double cy, double halfWidth, double halfHeight) {
    return std::abs(x - cx) / halfWidth + std::abs(y - cy) / halfHeight;
}

// Below 1 inside an ellipse.
double ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

// A ground diamond over the picture's width standing on a strip of soil whose right face is
// darker; clear around it. `top` paints the diamond's surface.
Color tile(double x, double y, Color edge, const std::function<Color(double, double)>& top) {
    const double d = diamond(x, y, kMiddle, kMiddle, kMiddle, kMiddle / 2);
    if (d <= 1) return d > 0.9 ? edge : top(x, y);
    const Color soil(120, 85, 50, 255);
    if (y > kMiddle && diamond(x, y - 4, kMiddle, kMiddle, kMiddle, kMiddle / 2) <= 1) return x < kMiddle ? soil : shade(soil, 70);
    return kClear;
}

// Blocks in rows `height` high from `firstRow`, each `width` long, every other row shifted by
// half a block: joints between them, each block lit on its upper and left rims and shadowed
// on its lower and right ones.
Color masonry(double x, double y, Color stone, Color joint, int firstRow, int height, int width) {
    const int fromFirst = static_cast<int>(y) - firstRow + height * 16;  // kept positive
    const int row = fromFirst / height, inRow = fromFirst % height;
    const int inBlock = (static_cast<int>(x) + (row % 2 != 0 ? width / 2 : 0)) % width;
    if (inRow == 0 || inBlock == 0) return joint;
    if (inRow == 1 || inBlock == 1) return shade(stone, 118);
    if (inRow == height - 1 || inBlock == width - 1) return shade(stone, 80);
    return stone;
}

// Whether the pixel lies within `width` of the picture's edge.
bool inBorder(double x, double y, double width) { return x < width || y < width || x >= kSize - width || y >= kSize - width; }

// A scattering of spots away from the middle, where the key colour shows.
bool speckle(double x, double y, int every) {
    const int xi = static_cast<int>(x), yi = static_cast<int>(y);
    if (std::abs(xi - kSize / 2) <= 3 && std::abs(yi - kSize / 2) <= 3) return false;
    uint32_t h = static_cast<uint32_t>(xi) * 374761393u + static_cast<uint32_t>(yi) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) % static_cast<uint32_t>(every) == 0;
}

// Below 0 inside a heart `size` across each lobe, its middle at (cx, cy), its tip down.
double heart(double x, double y, double cx, double cy, double size) {
    const double u = (x - cx) / size, v = (cy - y) / size, a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v;
}

// A hill of boulders on the picture's foot, each lit on its upper left and darker at its rim,
// the right side of the hill in shadow, with a cave mouth of `mouth` in the middle of its foot;
// clear around it.
Color cave(double x, double y, Color rock, Color mouth) {
    const double opening = ellipse(x, y, kMiddle, kSize, 16, 30);
    if (opening <= 1) return mouth;
    if (ellipse(x, y, kMiddle, kSize, 31, 52) > 1) return kClear;
    if (opening <= 1.2) return shade(rock, 55);
    const Color side = x < kMiddle ? rock : shade(rock, 82);
    static const struct {
        double x, y, r;
    } boulders[] = {{32, 19, 10}, {17, 27, 9}, {47, 27, 9}, {32, 31, 7}, {8, 42, 8}, {56, 42, 8}, {22, 40, 7},
                    {42, 40, 7},  {6, 56, 7},  {58, 56, 7},  {15, 53, 6}, {49, 53, 6}};
    for (const auto& b : boulders) {
        const double e = ellipse(x, y, b.x, b.y, b.r, b.r * 0.8);
        if (e > 1) continue;
        if (e > 0.75) return shade(side, 72);
        return (x - b.x) + (y - b.y) < -b.r * 0.6 ? shade(side, 118) : side;
    }
    return shade(side, 60);
}

// An oval arena seen from above: a stone ring with arches along its front wall around a field
// of `field`, and a pennant of `field` on each of four poles along its back; clear around it.
Color arena(double x, double y, Color field) {
    const Color stone(200, 188, 165, 255), pole(110, 75, 45, 255);
    for (const double px : {10.0, 24.0, 40.0, 54.0}) {
        const double top = 4 + std::abs(px - kMiddle) / 2;  // the poles stand on the ring's curve
        if (x >= px && x < px + 1.5 && y >= top && y < top + 16) return pole;
        if (x >= px + 1.5 && y >= top && y < top + 7 && x < px + 1.5 + 8 * (1 - std::abs(y - top - 3.5) / 3.5)) return field;
    }
    if (ellipse(x, y, kMiddle, 33, 21, 11) <= 1) return field;
    const double ring = ellipse(x, y, kMiddle, 33, 31, 17);
    if (ring <= 1) {
        if (ellipse(x, y, kMiddle, 33, 22.5, 12.3) <= 1) return shade(stone, 70);  // the field's kerb
        return ring > 0.9 ? shade(stone, 80) : stone;
    }
    // The front wall below the ring's near half, its arches dark.
    if (y > 33 && ellipse(x, y - 9, kMiddle, 33, 31, 17) <= 1) {
        const bool arch = std::fmod(x + 2, 9.0) >= 3 && y > 33 + 17 * std::sqrt(std::max(0.0, 1 - std::pow((x - kMiddle) / 31, 2))) + 1;
        return arch ? Color(60, 50, 45, 255) : shade(stone, x < kMiddle ? 90 : 72);
    }
    return kClear;
}

struct Kind {
    SampleArt art;
    Painter paint;
};

// The face drawn over the whole picture, read back pixel by pixel.
Painter drawn(const art::Face& face) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    face(cr, kSize, kSize);
    cairo_destroy(cr);
    const std::vector<uint8_t> rgba = art::straightRgba(surface);
    cairo_surface_destroy(surface);
    return [rgba](double x, double y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return Color(p[0], p[1], p[2], p[3]);
    };
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = [] {
        const Color habitat(70, 170, 80, 255), building(170, 80, 60, 255), crop(230, 200, 60, 255), soil(120, 85, 50, 255),
            decoration(150, 90, 200, 255), road(128, 128, 128, 255), wall(90, 90, 100, 255), mortar(170, 170, 170, 255),
            ground(104, 160, 72, 255), field(86, 138, 62, 255), marker(250, 210, 40, 255);
        std::vector<Kind> k;
        // A grass tile with tufts.
        k.push_back({{"sample_habitat.q7i", habitat}, [=](double x, double y) {
                         return tile(x, y, shade(habitat, 70), [=](double tx, double ty) {
                             for (const auto& [sx, sy] : {std::pair{18.0, 30.0}, {44.0, 27.0}, {27.0, 41.0}, {42.0, 38.0}, {33.0, 22.0}})
                                 if (std::abs(tx - sx) + std::abs(ty - sy) * 2 <= 2.5) return shade(habitat, 75);
                             return habitat;
                         });
                     }});
        // A house: the roof's top in the key colour over a lit left wall with a door and a
        // shaded right wall with windows.
        k.push_back({{"sample_building.q7i", building}, [=](double x, double y) {
                         const double roofY = 26, halfWidth = 26, halfHeight = 13;
                         const double d = diamond(x, y, kMiddle, roofY, halfWidth, halfHeight);
                         // The chimney stands in front of the roof.
                         if (x >= 40 && x < 46 && y >= 8 && y < 21) return x < 43 ? Color(130, 115, 105, 255) : Color(100, 88, 80, 255);
                         if (d <= 1) return d > 0.88 ? shade(building, 65) : building;
                         const double dx = std::abs(x - kMiddle);
                         if (dx > halfWidth) return kClear;
                         const double eave = roofY + halfHeight * (1 - dx / halfWidth), below = y - eave;
                         if (below < 0 || below > 20) return kClear;
                         if (x < kMiddle) {
                             if (x >= 15 && x < 22 && below >= 9) return Color(95, 62, 40, 255);
                             return Color(222, 200, 160, 255);
                         }
                         if (((x >= 37 && x < 43) || (x >= 48 && x < 54)) && below >= 5 && below < 11) return Color(120, 170, 200, 255);
                         return Color(160, 138, 108, 255);
                     }});
        // Rows of ripe plants among leaves on a soil tile.
        k.push_back({{"sample_crop.q7i", crop}, [=](double x, double y) {
                         return tile(x, y, shade(soil, 70), [=](double tx, double ty) {
                             // Across and along the rows, which run parallel to the tile's edge.
                             const double u = (tx - kMiddle) + 2 * (ty - kMiddle), v = (tx - kMiddle) - 2 * (ty - kMiddle);
                             const double across = std::fmod(u + 16 * 100 + 8, 16.0) - 8, along = std::fmod(v + 12 * 100 + 6, 12.0) - 6;
                             const double e = ellipse(across, along, 0, 0, 5, 5.5);
                             if (e <= 0.55) return crop;
                             if (e <= 1) return Color(70, 140, 50, 255);
                             return std::abs(across) > 6.5 ? shade(soil, 80) : soil;
                         });
                     }});
        // The garden plot with nothing growing, as a harvest leaves it: furrows of turned
        // soil, no plants. The plot's pictures run from this one through the shoots to the
        // ripe crop as its crop grows.
        k.push_back({{"sample_plot.q7i", soil}, [=](double x, double y) {
                         return tile(x, y, shade(soil, 70), [=](double tx, double ty) {
                             const double u = (tx - kMiddle) + 2 * (ty - kMiddle);
                             const double across = std::fmod(u + 16 * 100 + 8, 16.0) - 8;
                             if (std::abs(across) >= 3 && std::abs(across) < 5) return shade(soil, 65);  // the furrows
                             return std::abs(across) > 6.5 ? shade(soil, 118) : soil;                     // the ridges' lit crests
                         });
                     }});
        // A crop still growing on the plot: small shoots along the furrows' ridges.
        const Color shoot(60, 150, 45, 255);
        k.push_back({{"sample_sprouts.q7i", shoot}, [=](double x, double y) {
                         return tile(x, y, shade(soil, 70), [=](double tx, double ty) {
                             const double u = (tx - kMiddle) + 2 * (ty - kMiddle), v = (tx - kMiddle) - 2 * (ty - kMiddle);
                             const double across = std::fmod(u + 16 * 100 + 8, 16.0) - 8, along = std::fmod(v + 12 * 100 + 6, 12.0) - 6;
                             if (ellipse(across, along, 0, 0, 2.5, 3) <= 1) return shoot;
                             if (std::abs(across) >= 3 && std::abs(across) < 5) return shade(soil, 65);
                             return soil;
                         });
                     }});
        // The mine's finds set on the board: a heap of grey rock studded with nuggets of the
        // ore's colour.
        for (const auto& find : {std::pair{"sample_copper.q7i", Color(200, 110, 50, 255)}, {"sample_silver.q7i", Color(215, 220, 230, 255)},
                                 {"sample_quartz.q7i", Color(235, 170, 230, 255)}}) {
            const Color ore = find.second;
            k.push_back({{find.first, ore}, [=](double x, double y) {
                             const Color rock(120, 115, 110, 255);
                             static const struct {
                                 double x, y, r;
                             } nuggets[] = {{32, 32, 5}, {21, 38, 5}, {43, 38, 6}, {32, 46, 5}, {16, 50, 4}, {48, 50, 4}, {30, 21, 4}};
                             for (const auto& n : nuggets) {
                                 const double e = ellipse(x, y, n.x, n.y, n.r, n.r * 0.8);
                                 if (e <= 1) return e > 0.6 ? shade(ore, 70) : (x < n.x && y < n.y ? shade(ore, 125) : ore);
                             }
                             const double heap = ellipse(x, y, kMiddle, 46, 28, 22);
                             if (heap > 1 || y > 58) return y > 58 && ellipse(x, y, kMiddle, 58, 28, 4) <= 1 ? Color(0, 0, 0, 90) : kClear;
                             if (heap > 0.85) return shade(rock, 70);
                             return speckle(x, y, 11) ? shade(rock, 80) : (x < kMiddle ? shade(rock, 112) : rock);
                         }});
        }
        // The buildings that would otherwise share the house's or the crop's picture, each
        // drawn as what it is. The love grotto: a cave under a heart.
        const Color grotto(230, 60, 120, 255), crystal(120, 245, 215, 255), stall(235, 80, 45, 255), crate(190, 130, 70, 255),
            cart(80, 125, 170, 255), tournament(115, 55, 185, 255), battle(160, 25, 50, 255), tent(40, 150, 140, 255),
            cross(210, 25, 35, 255), curtain(200, 50, 170, 255), timber(140, 95, 50, 255), dark(35, 28, 32, 255);
        k.push_back({{"sample_grotto.q7i", grotto}, [=](double x, double y) {
                         if (heart(x, y, kMiddle, 31, 12) <= 0) return heart(x, y, kMiddle, 31, 10) <= 0 ? grotto : shade(grotto, 60);
                         return cave(x, y, Color(150, 135, 125, 255), Color(60, 30, 45, 255));
                     }});
        // The evolution cave: a crystal glowing in a cave's mouth, its left facet lit and its
        // right one shaded, smaller ones at its foot.
        k.push_back({{"sample_evolution_cave.q7i", crystal}, [=](double x, double y) {
                         const double dx = x - kMiddle, top = 14;
                         const double halfWidth = y < top ? -1 : y < top + 12 ? 10 * (y - top) / 12 : y < 52 ? 10 : -1;
                         if (std::abs(dx) <= halfWidth) return dx < -5 ? shade(crystal, 125) : dx > 5 ? shade(crystal, 70) : crystal;
                         for (const double cx : {18.0, 46.0})
                             if (y >= 48 && y < 60 && std::abs(x - cx) <= (y - 48) * 0.4 + 1) return x < cx ? shade(crystal, 110) : shade(crystal, 75);
                         const Color glow = ellipse(x, y, kMiddle, 40, 14, 22) <= 1 ? shade(crystal, 45) : Color(25, 30, 45, 255);
                         return cave(x, y, Color(120, 120, 135, 255), glow);
                     }});
        // The trading post: a stall under a striped awning with a scalloped edge, goods on its
        // counter.
        k.push_back({{"sample_trading_post.q7i", stall}, [=](double x, double y) {
                         const Color cream(245, 235, 210, 255), wood(150, 100, 55, 255);
                         // Stripes 12 wide, the middle one in the key colour.
                         const Color stripe = static_cast<int>(std::floor((x - 26) / 12)) % 2 == 0 ? stall : cream;
                         const double spread = (y - 10) / 26 * 10;  // the awning widens towards its edge
                         if (y >= 10 && y < 36 && x >= 12 - spread && x < 52 + spread) return y < 12 ? shade(stripe, 80) : stripe;
                         const double inStripe = std::fmod(x + 100 * 12 - 26, 12.0) - 6;
                         if (y >= 36 && x >= 2 && x < 62 && ellipse(inStripe, y, 0, 36, 6, 5) <= 1) return shade(stripe, 88);
                         if (y >= 45 && y < 60 && x >= 6 && x < 58) return y < 47 ? shade(wood, 125) : ((static_cast<int>(x) - 6) % 13 == 0 ? shade(wood, 70) : wood);
                         const struct {
                             double x;
                             Color colour;
                         } goods[] = {{16, Color(250, 200, 50, 255)}, {25, Color(110, 180, 60, 255)}, {40, Color(240, 140, 40, 255)}, {48, Color(170, 60, 150, 255)}};
                         for (const auto& g : goods)
                             if (ellipse(x, y, g.x, 42.5, 3.5, 3) <= 1) return x < g.x - 1 ? shade(g.colour, 120) : g.colour;
                         if (y >= 36 && y < 60 && ((x >= 6 && x < 9) || (x >= 55 && x < 58))) return shade(wood, 80);
                         return kClear;
                     }});
        // The storage cave: crates and a barrel stacked in a cave's mouth.
        k.push_back({{"sample_storage_cave.q7i", crate}, [=](double x, double y) {
                         const auto box = [&](double left, double top, double side) -> std::optional<Color> {
                             if (x < left || x >= left + side || y < top || y >= top + side) return std::nullopt;
                             if (x < left + 2.5 || x >= left + side - 2.5 || y < top + 2.5 || y >= top + side - 2.5) return shade(crate, 72);
                             return crate;
                         };
                         if (const auto front = box(41, 42, 15)) return *front;
                         if (const auto big = box(21, 26, 22)) return *big;
                         if (x >= 8 && x < 20 && y >= 42 && y < 58) {
                             if (std::abs(y - 46) < 1 || std::abs(y - 54) < 1) return Color(70, 70, 75, 255);  // hoops
                             return x < 12 ? shade(timber, 120) : x >= 17 ? shade(timber, 75) : timber;
                         }
                         return cave(x, y, Color(140, 125, 110, 255), Color(40, 32, 28, 255));
                     }});
        // The mine: a timber-framed entrance in a hill, a cart of ore on rails before it.
        k.push_back({{"sample_mine.q7i", cart}, [=](double x, double y) {
                         for (const double wheel : {23.0, 41.0}) {
                             const double e = ellipse(x, y, wheel, 47, 5, 5);
                             if (e <= 1) return e <= 0.15 ? Color(160, 160, 165, 255) : Color(45, 45, 50, 255);
                         }
                         const double inset = (y - 24) / 22 * 4;  // the cart's sides lean in
                         if (y >= 24 && y < 46 && x >= 16 + inset && x < 48 - inset) return y < 27 ? shade(cart, 65) : cart;
                         if (y < 24 && ellipse(x, y, kMiddle, 24, 14, 7) <= 1)
                             return speckle(x, y, 9) ? Color(240, 190, 60, 255) : Color(95, 90, 88, 255);
                         // The rails and their sleepers, spreading towards the viewer.
                         if (y >= 50) {
                             const double left = 25 - (y - 50) * 0.8, right = 38 + (y - 50) * 0.8;
                             if ((x >= left && x < left + 2) || (x >= right && x < right + 2)) return Color(150, 150, 155, 255);
                             if (static_cast<int>(y) % 4 == 0 && x >= left - 2 && x < right + 4) return shade(timber, 80);
                         }
                         if (y >= 10 && y < 16 && x >= 13 && x < 51) return y < 11 ? shade(timber, 125) : timber;
                         if (y >= 16 && ((x >= 16 && x < 21) || (x >= 43 && x < 48))) return x < 18 || (x >= 43 && x < 45) ? shade(timber, 120) : timber;
                         if (y >= 16 && x >= 21 && x < 43) return Color(22, 18, 18, 255);
                         return cave(x, y, Color(130, 120, 110, 255), Color(22, 18, 18, 255));
                     }});
        // The tournament arena and the battle grounds: arenas told apart by their field's and
        // pennants' colours.
        k.push_back({{"sample_tournament_arena.q7i", tournament}, [=](double x, double y) { return arena(x, y, tournament); }});
        k.push_back({{"sample_battle_grounds.q7i", battle}, [=](double x, double y) { return arena(x, y, battle); }});
        // The expedition camp: a big tent with its door open between two smaller ones, a
        // campfire before it.
        k.push_back({{"sample_camp.q7i", tent}, [=](double x, double y) {
                         // A tent's front: a triangle from its apex down to its foot, the side beyond
                         // its right edge in shadow.
                         const auto canvas = [&](double apexX, double apexY, double foot, double halfBase, Color colour) -> std::optional<Color> {
                             if (y < apexY || y >= foot) return std::nullopt;
                             const double half = halfBase * (y - apexY) / (foot - apexY), dx = x - apexX;
                             if (dx >= -half && dx < half) return colour;
                             if (dx >= half && dx < half + halfBase * 0.35 * (y - apexY) / (foot - apexY) + 1) return shade(colour, 65);
                             return std::nullopt;
                         };
                         if (ellipse(x, y, 12, 56, 3, 4.5) <= 1) return y < 55 ? Color(250, 200, 60, 255) : Color(240, 110, 30, 255);
                         if (y >= 58 && y < 61 && x >= 6 && x < 18) return shade(timber, 80);
                         if (y >= 40 && y < 54 && std::abs(x - kMiddle) < (y - 40) * 0.35 + 0.5) return dark;  // the door
                         if (const auto big = canvas(kMiddle, 10, 54, 20, tent)) return *big;
                         const Color sandCanvas(205, 170, 110, 255);
                         if (const auto left = canvas(9, 28, 50, 9, sandCanvas)) return *left;
                         if (const auto right = canvas(56, 30, 50, 8, shade(tent, 120))) return *right;
                         return kClear;
                     }});
        // The hospital: a white building with a red cross over its door.
        k.push_back({{"sample_hospital.q7i", cross}, [=](double x, double y) {
                         const Color white(242, 242, 236, 255);
                         if ((std::abs(x - kMiddle) < 4 && y >= 20 && y < 43) || (std::abs(x - kMiddle) < 11.5 && y >= 27 && y < 36)) return cross;
                         if (y >= 12 && y < 16 && x >= 8 && x < 56) return shade(white, 80);  // the parapet
                         if (y >= 16 && y < 60 && x >= 10 && x < 54) {
                             if (std::abs(x - kMiddle) < 4.5 && y >= 46) return Color(120, 170, 200, 255);
                             if (y >= 46 && y < 53 && ((x >= 14 && x < 22) || (x >= 42 && x < 50))) return Color(120, 170, 200, 255);
                             return white;
                         }
                         const double rise = (x - 54) * 0.5;  // the side wall, seen slanting back
                         if (x >= 54 && x < 61 && y >= 16 - rise && y < 60 - rise) return Color(190, 190, 196, 255);
                         return kClear;
                     }});
        // The festival stage: a curtain between gathered drapes under a beam hung with
        // lanterns, on a plank platform.
        k.push_back({{"sample_stage.q7i", curtain}, [=](double x, double y) {
                         const Color wood(150, 100, 55, 255);
                         const Color lanterns[] = {Color(240, 60, 40, 255), Color(250, 190, 50, 255), Color(240, 120, 30, 255)};
                         for (int i = 0; i < 5; ++i) {
                             const double lx = 12 + i * 10;
                             if (ellipse(x, y, lx, 15, 3.2, 3.6) <= 1) return y < 12.5 ? dark : lanterns[i % 3];
                         }
                         if (y >= 6 && y < 10 && x >= 2 && x < 62) return y < 7 ? shade(wood, 125) : wood;
                         if (y >= 10 && y < 44 && ((x >= 4 && x < 8) || (x >= 56 && x < 60))) return shade(wood, 85);
                         if (y >= 44 && y < 60 && x >= 2 && x < 62) return y < 47 ? shade(wood, 125) : (static_cast<int>(y) - 47) % 4 == 3 ? shade(wood, 70) : wood;
                         if (y >= 10 && y < 44 && x >= 8 && x < 56) {
                             const double drape = x < kMiddle ? x - 8 : 56 - x;
                             if (drape < 10 - (y - 10) * 0.12) return static_cast<int>(drape) % 3 == 0 ? shade(curtain, 60) : shade(curtain, 80);
                             return curtain;
                         }
                         return kClear;
                     }});
        // A round creature in an outline, with eyes, a paler belly and feet, on its shadow.
        k.push_back({{"sample_decoration.q7i", decoration}, [=](double x, double y) {
                         const Color outline(60, 30, 90, 255);
                         for (const auto& [ex, ey] : {std::pair{26.0, 28.0}, {38.0, 28.0}}) {
                             if (ellipse(x, y, ex + 1, ey + 1, 1.6, 1.6) <= 1) return Color(20, 15, 30, 255);
                             if (ellipse(x, y, ex, ey, 3.2, 3.2) <= 1) return Color(250, 250, 250, 255);
                         }
                         for (const double ear : {21.0, 43.0}) {
                             const double e = ellipse(x, y, ear, 19, 4.5, 4.5);
                             if (e <= 1) return e > 0.55 ? outline : decoration;
                         }
                         const double body = ellipse(x, y, kMiddle, 34, 15, 17);
                         if (body <= 1) {
                             if (body > 0.8) return outline;
                             return ellipse(x, y, kMiddle, 43, 8, 5.5) <= 1 ? shade(decoration, 130) : decoration;
                         }
                         for (const double foot : {25.0, 39.0})
                             if (ellipse(x, y, foot, 51, 5, 3) <= 1) return outline;
                         if (ellipse(x, y, kMiddle, 53, 17, 4.5) <= 1) return Color(0, 0, 0, 90);
                         return kClear;
                     }});
        // Cobbles between kerbs, for a flat ground model.
        k.push_back({{"sample_road.q7i", road}, [=](double x, double y) {
                         if (x < 4 || x >= kSize - 4) return x < 1 || x >= kSize - 1 ? shade(mortar, 70) : mortar;
                         return masonry(x, y, road, shade(road, 70), 4, 16, 16);
                     }});
        // The road's tile for each way its neighbours join it (item ID-FRAME.q7i, the frame
        // one bit for each side a road joins): cobbles to the tile's edges, so joined tiles
        // run on as one road whichever way they meet.
        for (int joins = 0; joins < 16; ++joins)
            k.push_back({{"item6001-" + std::to_string(joins) + ".q7i", road},
                         [=](double x, double y) { return masonry(x, y, road, shade(road, 70), 4, 16, 16); }});
        // Stone courses under a coping, for an upright wall model.
        k.push_back({{"sample_wall.q7i", wall}, [=](double x, double y) {
                         if (y < 6) return y < 1 ? shade(mortar, 80) : Color(150, 150, 160, 255);
                         if (y >= kSize - 3) return shade(wall, 60);
                         return masonry(x, y, wall, mortar, 6, 12, 20);
                     }});
        // The land's ground tile, repeated once a grid unit: grass with a darker seam on two
        // sides, so the tiles show as diamonds.
        k.push_back({{"land_ground.q7i", ground}, [=](double x, double y) {
                         if (x < 1 || y < 1) return shade(ground, 78);
                         return speckle(x, y, 29) ? shade(ground, 112) : ground;
                     }});
        // The meadow around the board, repeated once a grid unit: grass with darker spots.
        k.push_back({{"land_field.q7i", field}, [=](double x, double y) {
                         return speckle(x, y, 7) ? shade(field, 90) : field;
                     }});
        // The expansion marker's outline.
        k.push_back({{"yellow.q7i", marker}, [=](double, double) { return marker; }});
        // The sign over a building whose work is ready to collect: a green disc in a darker
        // rim with a pale gold tick below its middle, clear around it.
        const Color ready(60, 190, 90, 255);
        k.push_back({{"status_ready.q7i", ready}, [=](double x, double y) {
                         const double disc = ellipse(x, y, kMiddle, kMiddle, 28, 28);
                         if (disc > 1) return kClear;
                         if (disc > 0.8) return shade(ready, 60);
                         // The tick's two strokes, (20, 36) to (28, 44) and on to (44, 26).
                         const auto nearStroke = [&](double ax, double ay, double bx, double by) {
                             const double dx = bx - ax, dy = by - ay;
                             const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                             return std::hypot(x - ax - t * dx, y - ay - t * dy) <= 3;
                         };
                         return nearStroke(20, 36, 28, 44) || nearStroke(28, 44, 44, 26) ? Color(255, 232, 140, 255) : ready;
                     }});
        // The face of a wall model: stone in a darker frame, plain enough to stay even when
        // the wall is drawn small.
        k.push_back({{"sample_wall_face.q7i", wall}, [=](double x, double y) { return inBorder(x, y, 4) ? shade(wall, 67) : wall; }});
        // Sand with a darker rim: a ground tile, drawn flat on its model.
        const Color sand(215, 185, 120, 255), shadow(40, 40, 70, 255);
        k.push_back({{"sample_ground.q7i", sand}, [=](double x, double y) { return inBorder(x, y, 2) ? shade(sand, 67) : sand; }});
        // A creature's shadow: a flat oval, clear around it.
        k.push_back({{"sample_shadow.q7i", shadow}, [=](double x, double y) {
                         return ellipse(x, y, kMiddle, kMiddle, 30, 16) <= 1 ? shadow : kClear;
                     }});
        // The creature's motion atlas at growth stage 1: a round sprite with eyes and
        // feet, clear around it; its motion file maps the whole picture on one quad.
        const Color sprite(240, 120, 180, 255);
        const auto spriteArt = [=](double x, double y) {
            for (const double ex : {24.0, 40.0})
                if (ellipse(x, y, ex, 24, 3, 3.5) <= 1) return Color(30, 20, 40, 255);
            for (const double fx : {22.0, 42.0})
                if (ellipse(x, y, fx, 55, 7, 4) <= 1) return shade(sprite, 60);
            const double body = ellipse(x, y, kMiddle, kMiddle, 26, 24);
            if (body > 1) return kClear;
            return body > 0.85 ? shade(sprite, 60) : sprite;
        };
        k.push_back({{"sample_sprite_1.q7i", sprite}, spriteArt});
        // The same creature as a fighter: a fight names its atlas by item and stage.
        k.push_back({{"animation7001_1.q7i", sprite}, spriteArt});
        // The tutorial's arrow, the bundle's pointer hanging down: its shaft's middle, below
        // the pale top, is gold.
        const art::Rgb gold = art::palette::kGold;
        const Color arrowGold(std::lround(gold.r * 255), std::lround(gold.g * 255), std::lround(gold.b * 255), 255);
        k.push_back({{"tutorialArrow.q7i", arrowGold}, drawn(art::arrow(art::Pointing::Down))});
        // The sign of the next land expansion: a board on a post with an arrow pointing
        // left, clear around it.
        const Color sign(60, 110, 220, 255), post(110, 75, 45, 255);
        k.push_back({{"expansion_sign_256x256.q7i", sign}, [=](double x, double y) {
                         if (std::abs(x - kMiddle) <= 3 && y >= 44 && y < 62) return post;
                         if (x < 6 || x >= kSize - 6 || y < 12 || y >= 44) return kClear;
                         const bool board = x >= 8 && x < kSize - 8 && y >= 14 && y < 42;
                         if (!board) return shade(sign, 60);
                         const bool head = x >= 14 && x < 28 && std::abs(y - 28) <= (x - 14) * 0.8;
                         const bool shaft = x >= 28 && x < 52 && std::abs(y - 28) <= 3 && std::abs(x - kMiddle) > 4;
                         return head || shaft ? Color(250, 250, 250, 255) : sign;
                     }});
        // The placement cursor's pictures, white so the cursor's colour tints them: a
        // footprint diamond with a solid rim, a framed cell, the guide grid's lines, and the
        // outline's quadrants (centre, corner, edge along x, edge along z).
        const Color rim(255, 255, 255, 255), faint(255, 255, 255, 64);
        const Painter footprint = [=](double x, double y) {
            const double d = diamond(x, y, kMiddle, kMiddle, kMiddle, kMiddle / 2);
            return d > 1 ? kClear : d >= 0.8 ? rim : faint;
        };
        const Painter framed = [=](double x, double y) { return inBorder(x, y, 6) ? rim : faint; };
        k.push_back({{"select1x1.q7i", faint}, footprint});
        k.push_back({{"select2x2.q7i", faint}, footprint});
        k.push_back({{"select.q7i", faint}, framed});
        k.push_back({{"cursor.q7i", faint}, framed});
        k.push_back({{"gridLines.q7i", kClear}, [=](double x, double y) { return inBorder(x, y, 2) ? Color(255, 255, 255, 160) : kClear; }});
        k.push_back({{"cursor3d.q7i", faint}, [=](double x, double y) {
                         const double border = 12;
                         const bool right = x >= kMiddle, lower = y >= kMiddle;
                         const bool outer = !right && lower   ? x < border || y >= kSize - border  // corner
                                            : right && lower  ? y >= kSize - border                // edge along x
                                            : right && !lower ? x >= kSize - border                // edge along z
                                                              : false;                             // centre
                         return outer ? rim : faint;
                     }});
        // The campaign map's level badges: flat in a darker rim, one colour each for the
        // current, completed and locked levels.
        const Color current(255, 140, 20, 255), complete(60, 200, 220, 255), locked(120, 120, 140, 255);
        for (const auto& badge : {std::pair{"level_current.q7i", current}, {"level_complete.q7i", complete}, {"level_locked.q7i", locked}}) {
            const Color colour = badge.second;
            k.push_back({{badge.first, colour}, [=](double x, double y) { return inBorder(x, y, 4) ? shade(colour, 60) : colour; }});
        }
        // The particle effects' sparkle: a round glow with four points along the axes, white
        // at its heart going gold towards the tips, clear around it; an effect tints it.
        const Color sparkle(255, 246, 214, 255), sparkleTip(255, 200, 60, 255);
        k.push_back({{"particle_sparkle.q7i", sparkle}, [=](double x, double y) {
                         const double dx = std::abs(x - kMiddle), dy = std::abs(y - kMiddle), far = std::max(dx, dy);
                         const bool glow = std::hypot(dx, dy) <= 12, point = far < 30 && std::min(dx, dy) <= 4 * (1 - far / 30);
                         if (!glow && !point) return kClear;
                         const double t = std::clamp((far - 6) / 24, 0.0, 1.0);  // white across the heart
                         const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
                         return Color(mix(sparkle.r, sparkleTip.r), mix(sparkle.g, sparkleTip.g), mix(sparkle.b, sparkleTip.b), 255);
                     }});
        // The selection halos of the board's items ("NAME_halo.q7i"): a ring along the inside
        // of each picture's outline, white so the halo's tint colours it, clear inside and
        // around, so the item shows through it.
        for (const char* name : {"sample_habitat", "sample_building", "sample_crop", "sample_plot", "sample_sprouts", "sample_grotto",
                                 "sample_evolution_cave", "sample_trading_post", "sample_storage_cave", "sample_mine",
                                 "sample_tournament_arena", "sample_battle_grounds", "sample_camp", "sample_hospital", "sample_stage",
                                 "sample_decoration", "sample_copper", "sample_silver", "sample_quartz"}) {
            const std::string file = std::string(name) + ".q7i";
            const auto of = std::find_if(k.begin(), k.end(), [&](const Kind& kind) { return kind.art.fileName == file; });
            auto solid = std::make_shared<std::vector<bool>>(kSize * kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) (*solid)[y * kSize + x] = of->paint(x + 0.5, y + 0.5).a > 128;  // not the shadows
            k.push_back({{std::string(name) + "_halo.q7i", kClear}, [solid](double x, double y) {
                             constexpr int kRing = 3;
                             const int px = static_cast<int>(x), py = static_cast<int>(y);
                             if (!(*solid)[py * kSize + px]) return kClear;
                             for (int oy = -kRing; oy <= kRing; ++oy)
                                 for (int ox = -kRing; ox <= kRing; ++ox) {
                                     const int nx = px + ox, ny = py + oy;
                                     if (ox * ox + oy * oy > kRing * kRing) continue;
                                     if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize || !(*solid)[ny * kSize + nx]) return Color(255, 255, 255, 255);
                                 }
                             return kClear;
                         }});
        }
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
        // The file keeps the bottom row first; taps hit the pixels that are not clear.
        CRBitImage hits;
        hits.allocate(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color colour = kind.paint(x + 0.5, y + 0.5);
                image.setPixel(x, kSize - 1 - y, colour);
                hits.setPixel(x, kSize - 1 - y, colour.a > 0);
            }
        image.setMask(hits);
        const std::string path = folder + "/" + kind.art.fileName;
        if (!image.writeFile(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

namespace {
// A blue button: its rounded face with a paler gloss over the upper part, for a title in white.
void blueButton(cairo_t* cr, double width, double height) {
    const double line = std::min(width, height) / 20;
    art::roundedFace(art::palette::kBlue, art::palette::kBlueEdge, line)(cr, width, height);
    art::roundedRectangle(cr, line, line, width - 2 * line, height * 0.45 - line, std::min(width, height) / 5 - line);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
}
}  // namespace

const std::vector<FramePicture>& framePictures() {
    static const std::vector<FramePicture> pictures = [] {
        // The button titles its category along its foot, dark on the card.
        const auto category = [](const char* name, const char* glyph) {
            art::Picture p;
            p.fileName = name;
            p.width = 145;
            p.height = 124;
            p.glyph = glyph;
            p.face = [](cairo_t* cr, double width, double height) {
                art::roundedFace(art::palette::kPanel, art::palette::kPanelEdge, std::min(width, height) / 40)(cr, width, height);
            };
            p.glyphShare = 0.62;
            p.glyphY = 0.4;
            return FramePicture{p, kWorldPictureScale};
        };
        // An active notice's icon fills its 44 x 44 button: what the notice leads to over the
        // cream plate, two thirds of it as on the table's plate pictures.
        const auto notice = [](const char* name, const char* glyph) {
            art::Picture p;
            p.fileName = name;
            p.width = p.height = 44;
            p.glyph = glyph;
            p.face = art::plate();
            p.glyphShare = 0.68;
            return FramePicture{p, kWorldPictureScale};
        };
        // A category's subcategory tab (apps/devserver/world: its categorySlots): the
        // market's bar (60 x 24) and, named "subshop", the shop's column (64 x 44); what the
        // subcategory holds on a blue tab, or on a green one for the chosen tab ("_selected").
        // The shop's category column (72 x 58, named "shop_category") writes the category's
        // title over the lower half, the glyph above it.
        const auto tab = [](const char* name, int width, int height, const char* glyph, bool chosen = false, bool titled = false) {
            art::Picture p;
            p.fileName = name;
            p.width = width;
            p.height = height;
            p.glyph = glyph;
            p.face = [chosen](cairo_t* cr, double w, double h) {
                using namespace art::palette;
                art::roundedFace(chosen ? kReadyPlate : kBlue, chosen ? kReadyPlateEdge : kBlueEdge, std::min(w, h) / 12)(cr, w, h);
            };
            p.glyphShare = titled ? 0.42 : 0.72;
            if (titled) p.glyphY = 0.3;
            return FramePicture{p, kWorldPictureScale};
        };
        const auto shopCategory = [&tab](const char* name, const char* glyph, bool chosen) { return tab(name, 72, 58, glyph, chosen, true); };
        art::Picture button;
        button.fileName = "button_bg_blue.png";
        button.width = 31;
        button.height = 21;
        button.face = blueButton;
        return std::vector<FramePicture>{
            category("category_creatures.png", "\U0001F409"),    // dragon
            category("category_decorations.png", "\u26F2"),      // fountain
            category("category_buildings.png", "\U0001F3E0"),    // house
            category("category_habitats.png", "\U0001F6D6"),     // hut
            category("category_ornaments.png", "\U0001F52E"),    // crystal ball: the violet orb
            tab("subcategory_meadow.png", 60, 24, "\U0001F33C"),     // blossom: the meadow's creatures
            tab("subcategory_ember.png", 60, 24, "\U0001F525"),      // fire: the ember's
            tab("subcategory_workshops.png", 60, 24, "\U0001F6E0"),  // hammer and wrench
            tab("subcategory_gardens.png", 60, 24, "\U0001F337"),    // tulip
            tab("subshop_meadow.png", 64, 44, "\U0001F33C"),
            tab("subshop_ember.png", 64, 44, "\U0001F525"),
            tab("subshop_workshops.png", 64, 44, "\U0001F6E0"),
            tab("subshop_gardens.png", 64, 44, "\U0001F337"),
            tab("subcategory_meadow_selected.png", 60, 24, "\U0001F33C", true),
            tab("subcategory_ember_selected.png", 60, 24, "\U0001F525", true),
            tab("subcategory_workshops_selected.png", 60, 24, "\U0001F6E0", true),
            tab("subcategory_gardens_selected.png", 60, 24, "\U0001F337", true),
            tab("subshop_meadow_selected.png", 64, 44, "\U0001F33C", true),
            tab("subshop_ember_selected.png", 64, 44, "\U0001F525", true),
            tab("subshop_workshops_selected.png", 64, 44, "\U0001F6E0", true),
            tab("subshop_gardens_selected.png", 64, 44, "\U0001F337", true),
            shopCategory("shop_category_creatures.png", "\U0001F409", false),
            shopCategory("shop_category_creatures_selected.png", "\U0001F409", true),
            shopCategory("shop_category_decorations.png", "\u26F2", false),
            shopCategory("shop_category_decorations_selected.png", "\u26F2", true),
            shopCategory("shop_category_buildings.png", "\U0001F3E0", false),
            shopCategory("shop_category_buildings_selected.png", "\U0001F3E0", true),
            shopCategory("shop_category_habitats.png", "\U0001F6D6", false),
            shopCategory("shop_category_habitats_selected.png", "\U0001F6D6", true),
            shopCategory("shop_category_ornaments.png", "\U0001F52E", false),
            shopCategory("shop_category_ornaments_selected.png", "\U0001F52E", true),
            {button, 1},
            notice("notice_market.png", "\U0001F3EA"),       // convenience store
            notice("notice_festival.png", "\U0001F3EE"),     // red paper lantern
            notice("notice_world_event.png", "\U0001F30D"),  // globe
            notice("notice_wheel.png", "\U0001F3A1"),        // ferris wheel
        };
    }();
    return pictures;
}

bool writeFramePictures(const std::string& folder, std::string& error) {
    for (const FramePicture& p : framePictures())
        if (!writeServedPicture(p.picture, p.scale, folder, error)) return false;
    return true;
}

namespace {
// The scene file's numbers are big-endian; texts end at a line feed.
struct SceneWriter {
    std::string bytes;
    void word(uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(v >> shift & 0xff));
    }
    void integer(int32_t v) { word(static_cast<uint32_t>(v)); }
    void real(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    void line(const std::string& text) { bytes += text + "\n"; }
};
}  // namespace

std::string sampleBackgroundScene() {
    SceneWriter w;
    w.line("sample background");
    for (int i = 0; i < 3; ++i) w.integer(0);
    w.integer(0);  // no objects to skip
    w.integer(1);
    // The meadow: a model object of model kind 0, so a model primitive drawn under everything.
    w.integer(2);
    w.line("meadow");
    for (int i = 0; i < 6; ++i) w.integer(0);  // two spares, no row of copies
    w.real(0);
    w.real(0);
    for (int i = 0; i < 3; ++i) w.integer(0);  // no far alignment, the lower layer
    // Centred on the middle of a 10 x 10 board (a model primitive's model stands half a unit
    // on from its place, which the scene's offset of minus half a unit takes back).
    for (float v : {5.0f, -0.05f, 5.0f, 0.0f, 0.0f, 0.0f}) w.real(v);
    w.line("land_field.q7i");
    w.line("field.obj");
    for (float v : {0.0f, 0.0f, 0.0f, kMeadowWidth}) w.real(v);
    w.integer(0);
    // The board's ground plane, one tile a grid unit.
    w.line("land_ground.q7i");
    w.real(1);
    w.real(1);
    return w.bytes;
}

bool writeBackgroundScene(const std::string& path, std::string& error) {
    const std::string bytes = sampleBackgroundScene();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}
