#include "base/platform/ui/CAEmitterLayer.h"

#include <algorithm>
#include <cmath>

#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/LayerState.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(CAEmitterCell)
BEGIN_METHODS(CAEmitterLayer)
    METHOD("setBirthRate:", &CAEmitterLayer::setBirthRate)
END_METHODS

CAEmitterCell::~CAEmitterCell() = default;

CAEmitterLayer::CAEmitterLayer() {
    rates_.push_back({CACurrentMediaTime(), birthRate_});
    setEmitterPosition({});
}

Point CAEmitterLayer::emitterPosition() const { return pointFromValue(valueForKeyPath("emitterPosition")); }

void CAEmitterLayer::setEmitterPosition(const Point& position) {
    setValueForKeyPath(Value(make<GeometryValue>(position)), "emitterPosition");
}

void CAEmitterLayer::setBirthRate(float rate) {
    if (!std::isfinite(rate) || rate < 0) rate = 0;
    birthRate_ = rate;
    const double now = CACurrentMediaTime();
    if (!rates_.empty() && rates_.back().time >= now) rates_.pop_back();
    rates_.push_back({now, rate});
    setNeedsDisplay();
}

namespace {
// Births are counted in doubles and numbered by 64-bit integers, which stay exact for years below
// this rate; above it the drawn youngest are all born within microseconds anyway.
constexpr double kMaxBirthRate = 1e8;

// A number from -1 to 1 fixed by the seed, the cell, the particle and which draw it is.
double spread(unsigned seed, size_t cell, uint64_t particle, unsigned draw) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (cell * 0x9E3779B97F4A7C15ULL) ^ (particle * 0xBF58476D1CE4E5B9ULL) ^
                 (static_cast<uint64_t>(draw) * 0x94D049BB133111EBULL);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 52) - 1;
}
}  // namespace

std::vector<CAEmitterLayer::Particle> CAEmitterLayer::particles() const {
    std::vector<Particle> out;
    const double now = CACurrentMediaTime();
    const Point origin = pointFromValue(presentationValueForKeyPath("emitterPosition"));
    for (size_t ci = 0; ci < cells_.size(); ++ci) {
        const CAEmitterCell& cell = *cells_[ci];
        if (!cell.enabled || !(cell.birthRate > 0)) continue;
        const double longest = std::max(0.0, (static_cast<double>(cell.lifetime) + std::fabs(cell.lifetimeRange)) * lifetime);
        // Particle k is born when the births so far reach k.
        double born = 0;  // births before the current stretch of constant rate
        for (size_t r = 0; r < rates_.size(); ++r) {
            const double from = rates_[r].time;
            const double to = r + 1 < rates_.size() ? std::min(rates_[r + 1].time, now) : now;
            const double rate = std::min(rates_[r].rate * static_cast<double>(cell.birthRate), kMaxBirthRate);
            if (to <= from || !(rate > 0)) continue;
            // Only those that can still live: born after now - longest.
            const double firstTime = std::max(from, now - longest);
            if (firstTime > to) {
                born += rate * (to - from);
                continue;
            }
            const double last = born + rate * (to - from);
            // Only the youngest can be drawn: older candidates are skipped, not walked.
            const double start = std::max(born + rate * (firstTime - from), last - 4.0 * kMaxParticles);
            const bool upToNow = r + 1 == rates_.size() || rates_[r + 1].time >= now;
            for (uint64_t k = static_cast<uint64_t>(std::ceil(start));; ++k) {
                const double kk = static_cast<double>(k);
                if (upToNow ? kk > last : kk >= last) break;
                const double birth = from + (static_cast<double>(k) - born) / rate;
                if (birth > now) break;
                const double age = now - birth;
                auto rnd = [&](unsigned draw) { return spread(seed, ci, k, draw); };
                const double life = (cell.lifetime + cell.lifetimeRange * rnd(0)) * lifetime;
                if (age >= life) continue;
                const double angle = cell.emissionLongitude + cell.emissionRange * rnd(1);
                const double speed = (cell.velocity + cell.velocityRange * rnd(2)) * velocity;
                Point at = origin;
                if (emitterShape == "line") {
                    at.x += emitterSize.width / 2 * rnd(3);
                } else if (emitterShape == "rectangle" || emitterShape == "cuboid") {
                    at.x += emitterSize.width / 2 * rnd(3);
                    at.y += emitterSize.height / 2 * rnd(4);
                } else if (emitterShape == "circle" || emitterShape == "sphere") {
                    const double a = M_PI * rnd(3), radius = emitterSize.width / 2 * std::sqrt((rnd(4) + 1) / 2);
                    at.x += radius * std::cos(a);
                    at.y += radius * std::sin(a);
                }
                at.x += speed * std::cos(angle) * age + cell.xAcceleration * age * age / 2;
                at.y += speed * std::sin(angle) * age + cell.yAcceleration * age * age / 2;
                const float white = 1;
                const UIColor* c = cell.color.get();
                auto channel = [&](float base, float range, float speedOf, unsigned draw) {
                    return std::clamp(static_cast<float>(base + range * rnd(draw) + speedOf * age), 0.f, 1.f);
                };
                Particle p{ci,
                           at,
                           std::max(0.0, (cell.scale + cell.scaleRange * rnd(5) + cell.scaleSpeed * age) * scale),
                           (cell.spin + cell.spinRange * rnd(6)) * spin * age,
                           channel(c ? c->red() : white, cell.redRange, cell.redSpeed, 7),
                           channel(c ? c->green() : white, cell.greenRange, cell.greenSpeed, 8),
                           channel(c ? c->blue() : white, cell.blueRange, cell.blueSpeed, 9),
                           channel(c ? c->alpha() : white, cell.alphaRange, cell.alphaSpeed, 10)};
                out.push_back(p);
            }
            born = last;
        }
    }
    if (out.size() > kMaxParticles) out.erase(out.begin(), out.end() - kMaxParticles);
    return out;
}

void CAEmitterLayer::drawInContext(GraphicsContext& context) {
    const std::vector<Particle> list = particles();
    // Particles move and are born between drawings.
    if (!list.empty() || (birthRate_ > 0 && !cells_.empty())) changesAsItDraws();
    if (list.empty()) return;
    GraphicsContext::Impl& d = context.impl();
    const bool additive = renderMode == "additive";
    d.draw([&](cairo_t* cr) {
        cairo_save(cr);
        if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        for (const Particle& p : list) {
            const UIImage* image = cells_[p.cell]->contents.get();
            if (!image || !image->bitmap() || p.scale <= 0 || p.alpha <= 0) continue;
            const ImageBitmap& b = *image->bitmap();
            const Size s = image->size();
            cairo_save(cr);
            cairo_translate(cr, p.position.x, p.position.y);
            if (p.angle != 0) cairo_rotate(cr, p.angle);
            cairo_scale(cr, p.scale * s.width / b.width, p.scale * s.height / b.height);
            cairo_translate(cr, -b.width / 2.0, -b.height / 2.0);
            // Tinted: the particle's colour through the picture's alpha; white keeps the picture.
            if (p.red == 1 && p.green == 1 && p.blue == 1) {
                cairo_set_source_surface(cr, b.surface.get(), 0, 0);
                cairo_paint_with_alpha(cr, p.alpha);
            } else {
                cairo_set_source_rgba(cr, p.red, p.green, p.blue, p.alpha);
                cairo_mask_surface(cr, b.surface.get(), 0, 0);
            }
            cairo_restore(cr);
        }
        cairo_restore(cr);
    });
}
