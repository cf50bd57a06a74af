#include <gtest/gtest.h>

#include "base/platform/foundation/Foundation.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    registerFoundationClasses();
    return RUN_ALL_TESTS();
}
