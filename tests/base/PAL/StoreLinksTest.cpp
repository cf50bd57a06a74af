// The store product page: a plain decimal id, whether it comes as text or as a number;
// anything else gives no address at all.

#include <gtest/gtest.h>

#include "base/PAL/StoreLinks.h"

TEST(StoreLinks, OnlyAPlainDecimalIdMakesAProductPage) {
    const std::string page = "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=";
    EXPECT_EQ(StoreLinks::productPageUrl(std::string_view("123")).str(), page + "123&mt=8");
    EXPECT_EQ(StoreLinks::productPageUrl(int64_t{123}).str(), page + "123&mt=8");
    EXPECT_EQ(StoreLinks::productPageUrl(int64_t{0}).str(), page + "0&mt=8");
    EXPECT_EQ(StoreLinks::productPageUrl(INT64_MAX).str(), page + "9223372036854775807&mt=8");
    for (std::string_view refused : {"", "12a", "1 2", "-5", "12&mt=1", "12345678901234567890"})
        EXPECT_TRUE(StoreLinks::productPageUrl(refused).isNil()) << refused;
    EXPECT_TRUE(StoreLinks::productPageUrl(int64_t{-5}).isNil());
}
