#pragma once
// Packs images into an area kept as a tree of rectangles: placing an image splits a free
// node into the space to its right and the space below it. The area starts at powers of
// two and doubles in width whenever nothing fits, up to the largest texture the GL takes.

#include <memory>

class Q7i;

struct EmptyRectNode {
    int x = 0, y = 0;
    int width = 0, height = 0;
    // Not retained; nil while the node is free.
    const Q7i* image = nullptr;
    std::unique_ptr<EmptyRectNode> right;
    std::unique_ptr<EmptyRectNode> down;

    bool isFree() const { return image == nullptr; }
};

class RectPartition {
public:
    // Sized to the powers of two that hold the width and the height. The area never grows
    // wider than maximumWidth (the GL's largest texture by default).
    RectPartition(int width, int height, int maximumWidth = defaultMaximumWidth());
    ~RectPartition();

    // The GL's largest texture edge; 2048 while no GL context answers.
    static int defaultMaximumWidth();

    // A free node that holds the size, growing the area until one does; none when the image
    // is higher than the area or the area cannot grow wide enough.
    EmptyRectNode* findPlaceForWidth(int width, int height);
    // Places the image (its imageWidth x imageHeight) in the free node.
    bool insertImage(const Q7i* image, EmptyRectNode* node);
    // The first free node of the subtree that holds the size: the node, then below, then right.
    EmptyRectNode* searchInRect(EmptyRectNode* node, int width, int height);
    // Doubles the width; NO, and nothing changed, beyond the maximum.
    bool expandRect();
    // Widens the right edge of the tree below the node by the amount.
    void increaseWidthTo(EmptyRectNode* node, int amount);
    // Percentage of the area that is free.
    float freeSpace() const;

    EmptyRectNode* rectTree() { return rectTree_.get(); }
    int entireRectWidth() const { return entireRectWidth_; }
    void setEntireRectWidth(int width) { entireRectWidth_ = width; }
    int entireRectHeight() const { return entireRectHeight_; }
    void setEntireRectHeight(int height) { entireRectHeight_ = height; }
    long long freeSpaces() const { return freeSpaces_; }

private:
    std::unique_ptr<EmptyRectNode> rectTree_;
    int entireRectWidth_ = 0, entireRectHeight_ = 0;
    int maximumWidth_ = 0;
    long long freeSpaces_ = 0;
};
