#include "base/platform/ui/LayerCompositor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/platform/ui/CAEmitterLayer.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/LayerState.h"
#include "base/platform/ui/UIColor.h"

struct LayerBacking {
    LayerCompositor* owner = nullptr;
    CALayer* layer = nullptr;
    uint64_t id = 0;
    Ref<GraphicsContext> picture;  // nil: the layer drew nothing
    int x0 = 0, y0 = 0;            // the frame pixel of the picture's first pixel
    cairo_matrix_t drawnAt{};      // layer to frame pixels when drawn
    cairo_matrix_t lastAt{};       // in the frame before
    uint64_t signature = 0;
    bool drawn = false;
    bool live = false;  // it changed as it drew
    bool cut = false;   // it was cut at the frame's edge
    uint64_t pass = 0;
    uint64_t handed = 0;  // the pass that last handed it to GL
};

namespace {
uint64_t nextBackingId = 0;

// FNV-1a over what a picture is drawn from.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void colour(const UIColor* c) {
        add(c);
        if (c) add(std::array<double, 4>{c->red(), c->green(), c->blue(), c->alpha()});
    }
};

bool sameLinear(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
}
bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) { return sameLinear(a, b) && a.x0 == b.x0 && a.y0 == b.y0; }
bool wholeShift(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return sameLinear(a, b) && a.x0 - b.x0 == std::round(a.x0 - b.x0) && a.y0 - b.y0 == std::round(a.y0 - b.y0);
}
bool axisAligned(const cairo_matrix_t& m) { return m.yx == 0 && m.xy == 0; }

// The matrix of a layer placed in its superlayer, as CALayer::renderPlaced sets it.
cairo_matrix_t placed(const cairo_matrix_t& parent, const LayerState& s) {
    cairo_matrix_t m = parent;
    cairo_matrix_translate(&m, s.position.x, s.position.y);
    const AffineTransform& t = s.transform;
    if (!t.isIdentity() && std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
        std::isfinite(t.tx) && std::isfinite(t.ty) && t.a * t.d - t.b * t.c != 0) {
        cairo_matrix_t tm{t.a, t.b, t.c, t.d, t.tx, t.ty};
        cairo_matrix_multiply(&m, &tm, &m);
    }
    cairo_matrix_translate(&m, -s.anchorPoint.x * s.bounds.size.width - s.bounds.origin.x,
                           -s.anchorPoint.y * s.bounds.size.height - s.bounds.origin.y);
    return m;
}

Point apply(const cairo_matrix_t& m, double x, double y) {
    cairo_matrix_transform_point(&m, &x, &y);
    return {x, y};
}

// The frame pixels a rectangle covers under the matrix.
Rect deviceBox(const cairo_matrix_t& m, const Rect& r) {
    const Point p[4] = {apply(m, r.origin.x, r.origin.y), apply(m, r.origin.x + r.size.width, r.origin.y),
                        apply(m, r.origin.x, r.origin.y + r.size.height),
                        apply(m, r.origin.x + r.size.width, r.origin.y + r.size.height)};
    double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

// A clip the GPU can cut exactly: its edges on whole frame pixels.
bool onWholePixels(const Rect& r) {
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    return whole(r.origin.x) && whole(r.origin.y) && whole(r.origin.x + r.size.width) && whole(r.origin.y + r.size.height);
}

size_t pictureBytes(const LayerBacking& b) {
    return b.picture ? size_t(b.picture->stride()) * size_t(b.picture->pixelHeight()) : 0;
}
}  // namespace

void destroyLayerBacking(LayerBacking* backing) {
    if (!backing) return;
    std::erase(backing->owner->backings_, backing);
    delete backing;
}

LayerCompositor::~LayerCompositor() {
    for (LayerBacking* b : backings_) {
        b->layer->backing_ = nullptr;
        delete b;
    }
}

struct LayerCompositor::Walk {
    LayerCompositor& out;
    int width, height;
    double scale;
    bool settle;
    uint64_t pass;

    // Clip in frame pixels.
    struct Clip {
        bool on = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static bool hasDrawnSublayers(const CALayer& l) {
        for (CALayer* sub : l.layersToRender())
            if (sub->isDrawn() && !sub->isHidden()) return true;
        return false;
    }
    // Particles added to what lies under them cannot be a picture of their own: the nearest
    // layer above them that draws something (within a few levels) is drawn whole with them.
    static bool holdsAddedParticles(const CALayer& l, int levels) {
        for (CALayer* sub : l.layersToRender()) {
            if (const auto* e = dynamic_cast<const CAEmitterLayer*>(sub); e && e->renderMode == "additive") return true;
            if (levels > 1 && holdsAddedParticles(*sub, levels - 1)) return true;
        }
        return false;
    }
    static bool addsToWhatIsBelow(const CALayer& l, const LayerState& model) {
        const bool draws = (model.backgroundColor && model.backgroundColor->alpha() > 0) || l.contents() || l.masksToBounds();
        return holdsAddedParticles(l, draws ? 4 : 1);
    }

    // Whether the layer's tree must be drawn as one picture to show as the whole-tree drawing does.
    static bool drawnWhole(const CALayer& l, const LayerState& model, const LayerState& shown, const cairo_matrix_t& at) {
        if (l.mask_ || l.inTransition() || addsToWhatIsBelow(l, model)) return true;
        if (!hasDrawnSublayers(l)) return false;
        if (l.masksToBounds() && (model.cornerRadius > 0 || !axisAligned(at) || !onWholePixels(deviceBox(at, model.bounds)))) return true;
        // Faded at rest, its tree is mixed as one: the picture fades, not each of its layers
        // (while the fade animates, the GPU mixes its pictures as a group).
        const double settled = l.settledOpacity();
        if (settled > 0 && settled < 1) return true;
        return model.borderWidth > 0 && model.borderColor && model.borderColor->alpha() > 0;
    }

    // What the layer's own picture is drawn from.
    static void ownSignature(const CALayer& l, const LayerState& s, Hash& h) {
        h.add(&l);
        h.add(l.contentRevision());
        h.add(s.bounds.size.width), h.add(s.bounds.size.height);
        h.colour(s.backgroundColor.get());
        h.colour(s.borderColor.get());
        h.add(s.borderWidth), h.add(s.cornerRadius);
        h.add(l.masksToBounds());
        h.add(l.contents().get());
        h.add(static_cast<bool>(l.contentsProvider_));
        h.add(l.mask_.get());
        // A kind's own keys (an emitter's position, rate, ...).
        for (const auto& [key, value] : s.extra) {
            h.bytes(key.data(), key.size());
            const String text = value.description();
            h.bytes(text.c_str(), text.size());
        }
    }
    // ... and of the whole tree under it, placed as it is.
    static void treeSignature(const CALayer& l, Hash& h) {
        for (CALayer* sub : l.layersToRender()) {
            const LayerState s = sub->modelState();
            ownSignature(*sub, s, h);
            h.add(s.position.x), h.add(s.position.y), h.add(s.bounds.origin.x), h.add(s.bounds.origin.y);
            h.add(s.anchorPoint.x), h.add(s.anchorPoint.y), h.add(s.transform), h.add(s.opacity), h.add(s.hidden);
            h.add(sub->isDrawn());
            // An animation inside changes the picture at every frame.
            if (sub->animating()) h.add(CACurrentMediaTime());
            treeSignature(*sub, h);
        }
        h.add(size_t(0xfeed));
    }

    void drawBody(CALayer& l, GraphicsContext& c, const LayerState& s, bool whole) {
        c.saveGState();
        // A transition mixes the old and new looks as the layer draws itself (with its opacity).
        if (whole && l.inTransition()) l.renderInContext(c);
        else l.renderBody(c, s, whole);
        c.restoreGState();
    }

    // Draws the layer's picture (its tree's when whole) as it lies under the matrix.
    void draw(CALayer& l, LayerBacking& b, const cairo_matrix_t& at, const cairo_matrix_t& frameAt, bool whole) {
        LayerState s = l.presentationState();
        s.opacity = 1;  // laid on with its opacity
        b.drawnAt = frameAt;
        b.drawn = true;
        const uint64_t live = CALayer::liveRevision();
        Ref<GraphicsContext> probe = GraphicsContext::measuring(scale);
        Rect ink;
        if (probe) {
            cairo_set_matrix(probe->impl().cr, &at);
            drawBody(l, *probe, s, whole);
            ink = probe->inkExtents();
            // Glyphs are measured without the hinting an image gets: a pixel more on each side.
            if (ink.size.width > 0) ink = rectInset(ink, {-2, -2, -2, -2});
        }
        auto within = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
        const int x0 = within(std::floor(ink.origin.x), width), y0 = within(std::floor(ink.origin.y), height);
        const int x1 = within(std::ceil(ink.origin.x + ink.size.width), width);
        const int y1 = within(std::ceil(ink.origin.y + ink.size.height), height);
        b.cut = ink.origin.x < 0 || ink.origin.y < 0 || ink.origin.x + ink.size.width > width || ink.origin.y + ink.size.height > height;
        if (x1 <= x0 || y1 <= y0) {
            b.picture = nullptr;
            b.live = CALayer::liveRevision() != live;
            return;
        }
        if (!b.picture || b.picture->pixelWidth() != x1 - x0 || b.picture->pixelHeight() != y1 - y0) {
            b.picture = GraphicsContext::pixelBitmap(x1 - x0, y1 - y0, scale);
        } else {
            cairo_t* cr = b.picture->impl().cr;
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        b.x0 = x0;
        b.y0 = y0;
        if (b.picture) {
            cairo_matrix_t m = at;
            m.x0 -= x0;
            m.y0 -= y0;
            cairo_set_matrix(b.picture->impl().cr, &m);
            drawBody(l, *b.picture, s, whole);
            b.picture->data();  // flushed for reading
        }
        b.live = CALayer::liveRevision() != live;
        ++out.figures_.layersDrawn;
    }

    // Lays the layer's picture on the frame, drawing it first when it is stale.
    void show(CALayer& l, const LayerState& model, const LayerState& shown, const cairo_matrix_t& at, const cairo_matrix_t& shownAt,
              double alpha, const Clip& clip, bool whole) {
        Hash h;
        ownSignature(l, shown, h);
        h.add(whole);
        if (whole) {
            h.add(model.bounds.origin.x), h.add(model.bounds.origin.y);  // what its sublayers scroll by
            if (l.inTransition()) h.add(CACurrentMediaTime());
            treeSignature(l, h);
        }
        // What the layer draws itself stays in place when its bounds' origin moves (scrolling):
        // pictures are kept in the space of its frame.
        cairo_matrix_t frameAt = at, frameShown = shownAt;
        cairo_matrix_translate(&frameAt, model.bounds.origin.x, model.bounds.origin.y);
        cairo_matrix_translate(&frameShown, shown.bounds.origin.x, shown.bounds.origin.y);
        if (l.backing_ && l.backing_->owner != &out) {
            destroyLayerBacking(l.backing_);
            l.backing_ = nullptr;
        }
        if (!l.backing_) {
            l.backing_ = new LayerBacking;
            l.backing_->owner = &out;
            l.backing_->layer = &l;
            l.backing_->id = ++nextBackingId;
            out.backings_.push_back(l.backing_);
        }
        LayerBacking& b = *l.backing_;
        b.pass = pass;
        bool stale = !b.drawn || b.signature != h.h || b.live;
        if (!stale && !wholeShift(frameAt, b.drawnAt)) {
            // Moved off whole pixels or scaled: drawn again once it stands still.
            stale = settle || sameMatrix(frameAt, b.lastAt);
            if (!stale) out.moving_ = true;
        }
        if (!stale && b.cut && !sameMatrix(frameAt, b.drawnAt)) stale = true;
        b.lastAt = frameAt;
        const bool drewNow = stale;
        if (stale) {
            b.signature = h.h;
            draw(l, b, at, frameAt, whole);
        }
        if (b.live) out.moving_ = true;
        if (!b.picture) return;
        // Picture pixels to frame pixels: back to the layer's space as drawn, then on as shown.
        cairo_matrix_t toLayer = b.drawnAt;
        if (cairo_matrix_invert(&toLayer) != CAIRO_STATUS_SUCCESS) return;
        cairo_matrix_t m;
        cairo_matrix_multiply(&m, &toLayer, &frameShown);
        ComposedPicture p;
        p.id = b.id;
        const double w = b.picture->pixelWidth(), hgt = b.picture->pixelHeight();
        p.width = b.picture->pixelWidth();
        p.height = b.picture->pixelHeight();
        p.stride = b.picture->stride();
        p.corners[0] = apply(m, b.x0, b.y0);
        p.corners[1] = apply(m, b.x0 + w, b.y0);
        p.corners[2] = apply(m, b.x0, b.y0 + hgt);
        p.corners[3] = apply(m, b.x0 + w, b.y0 + hgt);
        auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        p.exact = near(m.xx, 1) && near(m.yy, 1) && near(m.xy, 0) && near(m.yx, 0) && near(m.x0, std::round(m.x0)) &&
                  near(m.y0, std::round(m.y0));
        if (p.exact)
            for (Point& c : p.corners) c = {std::round(c.x), std::round(c.y)};
        p.opacity = alpha;
        const double fx0 = std::min({p.corners[0].x, p.corners[1].x, p.corners[2].x, p.corners[3].x});
        const double fx1 = std::max({p.corners[0].x, p.corners[1].x, p.corners[2].x, p.corners[3].x});
        const double fy0 = std::min({p.corners[0].y, p.corners[1].y, p.corners[2].y, p.corners[3].y});
        const double fy1 = std::max({p.corners[0].y, p.corners[1].y, p.corners[2].y, p.corners[3].y});
        Clip within = clip;
        if (!within.on) within = {true, 0, 0, width, height};
        if (fx1 <= within.x0 || fy1 <= within.y0 || fx0 >= within.x1 || fy0 >= within.y1) return;  // nothing of it shows
        if (clip.on) {
            p.clipped = true;
            p.clip[0] = clip.x0, p.clip[1] = clip.y0, p.clip[2] = clip.x1 - clip.x0, p.clip[3] = clip.y1 - clip.y0;
        }
        // GL lets go of a picture the frame before did not show: it is handed again, undrawn.
        if (drewNow || b.handed == 0 || b.handed != out.handed_) {
            p.rows = b.picture->data();
            out.figures_.bytesUploaded += pictureBytes(b);
        }
        b.handed = pass;
        out.pictures_.push_back(p);
        out.shown_.push_back(b.picture);
    }

    // The layer and its tree; the matrices take the layer's space to frame pixels, at its
    // own values (as drawn) and as shown now.
    void visit(CALayer& l, const cairo_matrix_t& at, const cairo_matrix_t& shownAt, const LayerState& shown, double alpha, Clip clip) {
        // A layer faded out or hidden now may show in the next frame of its animation.
        if (l.animating()) out.moving_ = true;
        if (!l.isDrawn() || shown.hidden || shown.opacity <= 0) return;
        const double above = alpha;
        alpha *= shown.opacity;
        const LayerState model = l.modelState();
        if (drawnWhole(l, model, shown, at)) {
            // In a transition the picture carries the layer's own opacity.
            show(l, model, shown, at, shownAt, l.inTransition() ? above : alpha, clip, true);
            return;
        }
        // Fading with sublayers: its pictures are mixed as one, then faded.
        const size_t start = out.pictures_.size();
        const bool group = shown.opacity < 1 && hasDrawnSublayers(l);
        if (group) {
            ComposedPicture g;
            g.kind = ComposedPicture::Kind::GroupStart;
            g.opacity = alpha;
            if (clip.on) {
                g.clipped = true;
                g.clip[0] = clip.x0, g.clip[1] = clip.y0, g.clip[2] = clip.x1 - clip.x0, g.clip[3] = clip.y1 - clip.y0;
            }
            out.pictures_.push_back(g);
            out.shown_.push_back(nullptr);
            alpha = 1;
        }
        showTree(l, model, shown, at, shownAt, alpha, clip);
        if (!group) return;
        if (out.pictures_.size() == start + 1) {
            // Nothing of it shows.
            out.pictures_.pop_back();
            out.shown_.pop_back();
            return;
        }
        if (out.pictures_.size() == start + 2) {
            // One picture mixed alone is itself: laid on faded, the GPU needs no pass of its own.
            ComposedPicture& only = out.pictures_[start + 1];
            only.opacity *= out.pictures_[start].opacity;
            out.pictures_.erase(out.pictures_.begin() + static_cast<long>(start));
            out.shown_.erase(out.shown_.begin() + static_cast<long>(start));
            return;
        }
        ComposedPicture end;
        end.kind = ComposedPicture::Kind::GroupEnd;
        out.pictures_.push_back(end);
        out.shown_.push_back(nullptr);
    }

    // The layer's own picture, then its sublayers within its clip.
    void showTree(CALayer& l, const LayerState& model, const LayerState& shown, const cairo_matrix_t& at, const cairo_matrix_t& shownAt,
                  double alpha, Clip clip) {
        show(l, model, shown, at, shownAt, alpha, clip, false);
        if (l.masksToBounds()) {
            const Rect box = deviceBox(shownAt, shown.bounds);
            Clip own{true, static_cast<int>(std::lround(box.origin.x)), static_cast<int>(std::lround(box.origin.y)),
                     static_cast<int>(std::lround(box.origin.x + box.size.width)),
                     static_cast<int>(std::lround(box.origin.y + box.size.height))};
            if (clip.on) own = {true, std::max(own.x0, clip.x0), std::max(own.y0, clip.y0), std::min(own.x1, clip.x1), std::min(own.y1, clip.y1)};
            if (own.x1 <= own.x0 || own.y1 <= own.y0) return;
            clip = own;
        }
        for (CALayer* sub : l.layersToRender()) {
            const LayerState subShown = sub->presentationState();
            visit(*sub, placed(at, sub->modelState()), placed(shownAt, subShown), subShown, alpha, clip);
        }
    }
};

const std::vector<ComposedPicture>& LayerCompositor::compose(CALayer& root, int width, int height, double scale, bool settle) {
    static uint64_t passes = 0;
    pictures_.clear();
    shown_.clear();
    figures_ = {};
    moving_ = false;
    Walk walk{*this, width, height, scale, settle, ++passes};
    const LayerState shown = root.presentationState();
    cairo_matrix_t at;
    cairo_matrix_init_scale(&at, scale, scale);
    cairo_matrix_translate(&at, -shown.bounds.origin.x, -shown.bounds.origin.y);
    walk.visit(root, at, at, shown, 1, {});
    handed_ = walk.pass;
    // Pictures of layers hidden, gone from the tree or off the frame are freed.
    std::vector<LayerBacking*> unseen;
    for (LayerBacking* b : backings_)
        if (b->pass != walk.pass) unseen.push_back(b);
    for (LayerBacking* b : unseen) {
        b->layer->backing_ = nullptr;
        destroyLayerBacking(b);
    }
    for (const LayerBacking* b : backings_) figures_.backingBytes += pictureBytes(*b);
    figures_.pictures = static_cast<size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const ComposedPicture& p) { return p.kind == ComposedPicture::Kind::Picture; }));
    // The next frame shows the animations' next step.
    if (moving_) CALayer::displayChanged();
    return pictures_;
}

Ref<GraphicsContext> LayerCompositor::laidOver(int width, int height, double scale) const {
    Ref<GraphicsContext> frame = GraphicsContext::pixelBitmap(width, height, scale);
    if (!frame) return nullptr;
    cairo_t* cr = frame->impl().cr;
    cairo_identity_matrix(cr);
    std::vector<double> groups;  // the opacity of each group open
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const ComposedPicture& p = pictures_[i];
        if (p.kind == ComposedPicture::Kind::GroupStart) {
            cairo_save(cr);
            if (p.clipped) {
                cairo_rectangle(cr, p.clip[0], p.clip[1], p.clip[2], p.clip[3]);
                cairo_clip(cr);
            }
            cairo_push_group(cr);
            groups.push_back(p.opacity);
            continue;
        }
        if (p.kind == ComposedPicture::Kind::GroupEnd) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, groups.back());
            groups.pop_back();
            cairo_restore(cr);
            continue;
        }
        if (!p.exact) return nullptr;
        cairo_save(cr);
        if (p.clipped) {
            cairo_rectangle(cr, p.clip[0], p.clip[1], p.clip[2], p.clip[3]);
            cairo_clip(cr);
        }
        cairo_set_source_surface(cr, shown_[i]->impl().surface.get(), p.corners[0].x, p.corners[0].y);
        cairo_paint_with_alpha(cr, p.opacity);
        cairo_restore(cr);
    }
    frame->data();
    return frame;
}

int LayerCompositor::largestDifference(const GraphicsContext& a, const GraphicsContext& b, int* atX, int* atY) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 255;
    int worst = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        const uint8_t* p = a.data() + size_t(y) * a.stride();
        const uint8_t* q = b.data() + size_t(y) * b.stride();
        for (int x = 0; x < a.pixelWidth() * 4; ++x) {
            const int off = std::abs(int(p[x]) - int(q[x]));
            if (off <= worst) continue;
            worst = off;
            if (atX) *atX = x / 4;
            if (atY) *atY = y;
        }
    }
    return worst;
}

int LayerCompositor::largestExcess(const GraphicsContext& whole, const GraphicsContext& laid, int* atX, int* atY) {
    return std::max(0, largestDifference(whole, laid, atX, atY) - 2);
}
