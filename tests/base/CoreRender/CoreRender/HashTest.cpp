// The lower-casing string hash that keys scheme files, model names and pass files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/CoreRender/CoreRender/CRRenderProperty.h"

namespace {

TEST(HashStringLowercase, EqualsTheValuesOfTheIndependentScript) {
    // From scripts/hash_lowercase.py; lengths 0 to 5 take every tail rule and the block rule,
    // and bytes of 0x80 and above enter the one- and three-byte rules as negative numbers.
    struct Case {
        std::string text;
        uint64_t hash;
    };
    const Case cases[] = {
        {"", 0ull},
        {"A", 630359555221378ull},
        {"\xff", 0ull},
        {"ab", 271104491643473220ull},
        {"aB\x80", 437235214532236928ull},
        {"abcd", 8776070416756562827ull},
        {"Smoke.OBJ", 7843641241163176595ull},
        {"abcde", 4430296314458803286ull},
        {"\x80\x81\x82\x83\x84", 8302730911283300622ull},
        {"x\x90", 325031216250033340ull},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(crHashStringLowercase(text), c.hash) << c.text;
    }
}

TEST(HashStringLowercase, LowerCasesTheCallersText) {
    std::string upper = "Smoke.OBJ", lower = "smoke.obj";
    EXPECT_EQ(crHashStringLowercase(upper), crHashStringLowercase(lower));
    EXPECT_EQ(upper, "smoke.obj");
}

}  // namespace
