// A frame whose tree did not change lays out without allocating.

#include <cstdlib>
#include <new>

#include "ViewsFixture.h"

namespace {
bool countingLayoutAllocations = false;
size_t layoutAllocations = 0;
}  // namespace

namespace widgets_test {
namespace {

class LayoutAllocationTest : public ViewsTest {};

TEST_F(LayoutAllocationTest, AnUnchangedFrameAllocatesNothing) {
    auto root = newView("root", {400, 300});
    root->size = {400, 300};
    {
        Core::AutoreleaseScope scope;
        auto* stack = Core::create<Views::StackLayoutManager>();
        stack->spacing = 3;
        root->setLayoutManager(stack);
        for (int i = 0; i < 20; ++i) {
            Views::View* row = Views::View::create();  // fits its two cells
            root->addSubview(row);
            for (int j = 0; j < 2; ++j) {
                Views::View* cell = Views::View::create();
                cell->size = {30 + j, 10};
                cell->margin = {j * 40, 0, 0, 0};
                row->addSubview(cell);
            }
        }
    }
    root->layoutSubviews();
    const Drawing::IntSize firstRow = root->subviews()[0]->layer()->size;
    countingLayoutAllocations = true;
    root->layoutSubviews();
    root->subviews()[3]->setNeedsLayout(true);
    root->layoutSubviews();
    countingLayoutAllocations = false;
    EXPECT_EQ(layoutAllocations, 0u);
    EXPECT_EQ(firstRow, (Drawing::IntSize{71, 10}));
}

}  // namespace
}  // namespace widgets_test

// Counted only while the test asks; everything else allocates as usual.
void* operator new(size_t size) {
    if (countingLayoutAllocations) ++layoutAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
