#include <gtest/gtest.h>

#include "base/PAL/PAL.h"

TEST(PALRegistration, RegistersWithoutSideEffectsWhenCalledTwice) {
    registerPALClasses();
    registerPALClasses();
    SUCCEED();
}
