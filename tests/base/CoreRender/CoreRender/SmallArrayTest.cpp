#include "base/CoreRender/CoreRender/CRSmallArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"

namespace {

using Floats = CRSmallArray<float, 16>;

std::vector<float> ramp(size_t count, float start) {
    std::vector<float> values(count);
    std::iota(values.begin(), values.end(), start);
    return values;
}

Floats made(size_t count, float start) {
    const std::vector<float> values = ramp(count, start);
    Floats array;
    array.assign(values.data(), values.data() + values.size());
    return array;
}

// Every length, from every kind of earlier state: empty, in place, on a smaller or a larger
// heap block.
TEST(SmallArrayTest, AssignHoldsExactlyTheGivenValuesFromAnyEarlierState) {
    for (size_t before : {0u, 5u, 16u, 17u, 40u}) {
        for (size_t count = 0; count <= 40; ++count) {
            Floats array = made(before, 100);
            const std::vector<float> values = ramp(count, 1);
            array.assign(values.data(), values.data() + values.size());
            EXPECT_EQ(heldValues(array), values) << before << " then " << count;
            EXPECT_EQ(array.size(), count);
            EXPECT_EQ(array.empty(), count == 0);
            EXPECT_EQ(array.onHeap(), count > 16) << before << " then " << count;

            array.assign(count, 2.5f);
            EXPECT_EQ(heldValues(array), std::vector<float>(count, 2.5f)) << before << " then " << count;
        }
    }
}

TEST(SmallArrayTest, GrowsToTheHeapAndComesBackInPlace) {
    Floats array(16, 1.0f);
    const float* inPlace = array.data();
    EXPECT_FALSE(array.onHeap());
    const std::vector<float> long_ = ramp(17, 0);
    array.assign(long_.data(), long_.data() + long_.size());
    EXPECT_TRUE(array.onHeap());
    array[16] = 99;
    EXPECT_EQ(array[16], 99);
    const float three[3] = {7, 8, 9};
    array.assign(three, three + 3);
    EXPECT_FALSE(array.onHeap());
    EXPECT_EQ(array.data(), inPlace);
    EXPECT_EQ(heldValues(array), (std::vector<float>{7, 8, 9}));
}

// Copies are deep: each side changes alone, whichever storage either had.
TEST(SmallArrayTest, CopiesAreIndependent) {
    for (size_t from : {0u, 3u, 16u, 30u}) {
        for (size_t into : {0u, 4u, 20u, 40u}) {
            const Floats source = made(from, 1);
            Floats copy = made(into, 50);
            copy = source;
            EXPECT_EQ(heldValues(copy), ramp(from, 1)) << from << " into " << into;
            EXPECT_EQ(copy.onHeap(), from > 16);
            if (from) {
                copy[0] = -1;
                EXPECT_EQ(source[0], 1);
            }
        }
        const Floats source = made(from, 1);
        Floats constructed(source);
        EXPECT_EQ(heldValues(constructed), ramp(from, 1));
        if (from) {
            EXPECT_NE(constructed.data(), source.data());
        }
    }
}

// Assigning an array its own values, all or a part, in place or on the heap.
TEST(SmallArrayTest, SelfAssignmentKeepsTheValues) {
    for (size_t count : {0u, 1u, 16u, 17u, 40u}) {
        Floats array = made(count, 1);
        Floats& same = array;
        array = same;
        EXPECT_EQ(heldValues(array), ramp(count, 1)) << count;
        array.assign(array.begin(), array.end());
        EXPECT_EQ(heldValues(array), ramp(count, 1)) << count;
    }
    struct Part {
        size_t count, first, length;
    } parts[] = {{40, 30, 10},   // heap to in place
                 {40, 1, 30},    // heap block reused, overlapping
                 {12, 2, 8},     // in place, overlapping
                 {12, 0, 0}};
    for (const Part& p : parts) {
        Floats array = made(p.count, 1);
        array.assign(array.data() + p.first, array.data() + p.first + p.length);
        EXPECT_EQ(heldValues(array), ramp(p.length, static_cast<float>(p.first + 1))) << p.count << " " << p.first;
        EXPECT_EQ(array.onHeap(), p.length > 16);
    }
}

TEST(SmallArrayTest, EqualityComparesValuesWhateverTheStorage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float zero = 0.0f, negativeZero = -0.0f;
    EXPECT_EQ(made(3, 1), made(3, 1));
    EXPECT_EQ(made(30, 1), made(30, 1));
    EXPECT_NE(made(3, 1), made(4, 1));
    EXPECT_NE(made(3, 1), made(3, 2));
    EXPECT_NE(made(17, 1), made(16, 1));
    EXPECT_EQ(Floats(), made(0, 5));
    EXPECT_EQ(Floats(1, zero), Floats(1, negativeZero));
    EXPECT_NE(Floats(1, nan), Floats(1, nan));
    // The same values once on the heap, then back in place.
    Floats back = made(30, 1);
    back.assign(2, 1.0f);
    EXPECT_EQ(back, Floats(2, 1.0f));
}

}  // namespace
