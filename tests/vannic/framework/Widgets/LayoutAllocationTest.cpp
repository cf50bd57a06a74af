// A frame whose tree did not change lays out without allocating.

#include <cstddef>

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

// The linker sends this program's calls of operator new and new[] through these
// (-Wl,--wrap, see CMakeLists.txt), counted only while the test asks: the sanitizers' own
// operator new stays the one that allocates.
extern "C" void* __real__Znwm(size_t size);
extern "C" void* __real__Znam(size_t size);
extern "C" void* __wrap__Znwm(size_t size) {
    if (countingLayoutAllocations) ++layoutAllocations;
    return __real__Znwm(size);
}
extern "C" void* __wrap__Znam(size_t size) {
    if (countingLayoutAllocations) ++layoutAllocations;
    return __real__Znam(size);
}
