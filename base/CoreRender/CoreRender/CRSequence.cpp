#include "base/CoreRender/CoreRender/CRSequence.h"

#include <algorithm>
#include <utility>

bool crLineIntersectsBox(const CRVertex& point1, const CRVertex& point2, const CRVertex& boxMin, const CRVertex& boxMax) {
    CRVertex d{point2.x - point1.x, point2.y - point1.y, point2.z - point1.z};
    d.normalize();
    const auto slab = [](float lo, float hi, float p, float dir) {
        float t1 = (lo - p) / dir, t2 = (hi - p) / dir;
        if (t1 > t2) std::swap(t1, t2);
        return std::pair<float, float>{t1, t2};
    };
    const auto [nearX, farX] = slab(boxMin.x, boxMax.x, point1.x, d.x);
    const auto [nearY, farY] = slab(boxMin.y, boxMax.y, point1.y, d.y);
    if (nearX > farY || farX < nearY) return false;
    const float nearXY = std::max(nearX, nearY), farXY = std::min(farX, farY);
    const auto [nearZ, farZ] = slab(boxMin.z, boxMax.z, point1.z, d.z);
    return !(nearXY > farZ || farXY < nearZ);
}
