#include "vannic/framework/Scene/RectPartition.h"

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/platform/gl/GLFunctions.h"

namespace {

// The power of two at or above the length (1 for 0 or 1); capped so that it cannot overflow.
int powerOfTwoAtLeast(int length) {
    int side = 1;
    while (side < length && side < (1 << 30)) side *= 2;
    return side;
}

void freeNode(std::unique_ptr<EmptyRectNode>& node) {
    // Long chains of right nodes are unlinked one by one rather than by nested destructors.
    while (node) {
        if (node->down) freeNode(node->down);
        std::unique_ptr<EmptyRectNode> next = std::move(node->right);
        node = std::move(next);
    }
}

}  // namespace

RectPartition::RectPartition(int width, int height, int maximumWidth)
    : rectTree_(std::make_unique<EmptyRectNode>()), maximumWidth_(maximumWidth) {
    entireRectWidth_ = powerOfTwoAtLeast(width);
    entireRectHeight_ = powerOfTwoAtLeast(height);
    rectTree_->width = entireRectWidth_;
    rectTree_->height = entireRectHeight_;
    freeSpaces_ = static_cast<long long>(entireRectWidth_) * entireRectHeight_;
}

RectPartition::~RectPartition() { freeNode(rectTree_); }

int RectPartition::defaultMaximumWidth() {
    GLint size = 0;
    GLFunctions::current().getIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048;
}

EmptyRectNode* RectPartition::findPlaceForWidth(int width, int height) {
    if (!rectTree_) return nullptr;
    // The area grows only in width: a taller request can never fit.
    if (height > entireRectHeight_) return nullptr;
    while (true) {
        if (EmptyRectNode* node = searchInRect(rectTree_.get(), width, height)) return node;
        if (!expandRect()) return nullptr;
    }
}

EmptyRectNode* RectPartition::searchInRect(EmptyRectNode* node, int width, int height) {
    for (; node; node = node->right.get()) {
        if (node->isFree() && node->width >= width && node->height >= height) return node;
        if (node->width >= width && node->down)
            if (EmptyRectNode* below = searchInRect(node->down.get(), width, height)) return below;
    }
    return nullptr;
}

bool RectPartition::insertImage(const Q7i* image, EmptyRectNode* node) {
    if (!node || !image || !node->isFree() || node->right) return false;
    const int a = image->imageWidth(), b = image->imageHeight();
    if (a < 0 || b < 0 || a > node->width || b > node->height) return false;
    if (a < node->width) {
        node->right = std::make_unique<EmptyRectNode>();
        *node->right = EmptyRectNode{node->x + a, node->y, node->width - a, node->height, nullptr, nullptr, nullptr};
    }
    if (b < node->height) {
        node->down = std::make_unique<EmptyRectNode>();
        *node->down = EmptyRectNode{node->x, node->y + b, a, node->height - b, nullptr, nullptr, nullptr};
    }
    node->image = image;
    node->width = a;
    node->height = b;
    freeSpaces_ -= static_cast<long long>(a) * b;
    return true;
}

bool RectPartition::expandRect() {
    const int w = entireRectWidth_;
    if (w <= 0 || w > maximumWidth_ / 2) return false;
    increaseWidthTo(rectTree_.get(), w);
    entireRectWidth_ = 2 * w;
    freeSpaces_ += static_cast<long long>(w) * entireRectHeight_;
    return true;
}

void RectPartition::increaseWidthTo(EmptyRectNode* node, int amount) {
    if (!node) return;
    while (node->right) node = node->right.get();
    if (node->isFree()) {
        node->width += amount;
        return;
    }
    node->right = std::make_unique<EmptyRectNode>();
    *node->right = EmptyRectNode{node->x + node->width, node->y, amount, entireRectHeight_, nullptr, nullptr, nullptr};
}

float RectPartition::freeSpace() const {
    const double area = static_cast<double>(entireRectWidth_) * entireRectHeight_;
    return area > 0 ? static_cast<float>(static_cast<double>(freeSpaces_) / area * 100) : 0;
}
