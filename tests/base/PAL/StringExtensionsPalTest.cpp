#include <gtest/gtest.h>

#include <limits>

#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/TempDirectory.h"

TEST(Q7hash, EqualStringsShareAKeyAndDifferentOnesNever) {
    const uint64_t a = Q7hash("textures/farm.q7i");
    EXPECT_EQ(Q7hash(String(std::string("textures/") + "farm.q7i")), a);
    EXPECT_NE(Q7hash("textures/barn.q7i"), a);
    EXPECT_EQ(Q7hash(String()), 0u);
    const String fresh("a string asked for the first time");
    EXPECT_EQ(Q7hash(fresh), fresh.hash());  // an unclaimed hash is its own key
}

TEST(Q7hash, ACollidingStringTakesTheNextFreeValue) {
    const uint64_t h = 0x5a5a000000000001ull;
    EXPECT_EQ(q7hash_detail::keyFrom("first", h), h);
    EXPECT_EQ(q7hash_detail::keyFrom("second", h), h + 1);
    EXPECT_EQ(q7hash_detail::keyFrom("third", h), h + 2);
    EXPECT_EQ(q7hash_detail::keyFrom("second", h), h + 1);  // asking again gives the same keys
    EXPECT_EQ(q7hash_detail::keyFrom("first", h), h);

    // Wrapping past the top skips 0, which means "no key".
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(q7hash_detail::keyFrom("at the top", top), top);
    EXPECT_EQ(q7hash_detail::keyFrom("past the top", top), 1u);
}

namespace {
// A bundle folder whose English table holds one text for the no-name key.
void writeNoNameTable(const TempDirectory& folder, const char* noName) {
    Files::createDirectories(folder / "en.lproj");
    std::string strings = std::string("\"S_BASE_NO_NAME\" = \"") + noName + "\";\n";
    Files::writeFileAtomically(folder / "en.lproj/Localizable.strings", strings.data(), strings.size());
}
}  // namespace

TEST(AsName, NonTextAndEmptyTextShowTheNoNameText) {
    TempDirectory mainFolder, gameFolder;
    writeNoNameTable(mainFolder, "No Name");
    writeNoNameTable(gameFolder, "Sans nom");
    Bundle::setMainBundlePath(mainFolder.path());

    struct Case { Value value; const char* expected; };
    const Case cases[] = {
        {"Bob", "Bob"}, {"", "No Name"}, {Value::null(), "No Name"}, {42, "No Name"}, {Array::array(), "No Name"},
    };
    for (const Case& c : cases) EXPECT_EQ(asName(c.value), c.expected) << c.value.description().c_str();
    EXPECT_TRUE(asName(Value()).isNil());

    auto game = Bundle::bundleWithPath(gameFolder.path());
    setCurrentBundleProvider([game] { return game; });
    EXPECT_EQ(asName(""), "Sans nom");
    EXPECT_EQ(currentBundle().get(), game.get());
    setCurrentBundleProvider(nullptr);
    EXPECT_EQ(asName(""), "No Name");
    Bundle::setMainBundlePath("");
}
