#include <gtest/gtest.h>

#include "base/platform/app/Pasteboard.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        Files::setUserDataDirectory(dir_ / "data");
    }
    void TearDown() override { Files::setUserDataDirectory(""); }

    TempDirectory dir_;
};

TEST_F(PasteboardTest, OpeningWithoutCreateFindsOnlyExistingPasteboards) {
    EXPECT_FALSE(Pasteboard::pasteboardWithName("q7pb-100-0", false));
    Ref<Pasteboard> created = Pasteboard::pasteboardWithName("q7pb-100-0", true);
    ASSERT_TRUE(created);
    Ref<Pasteboard> opened = Pasteboard::pasteboardWithName("q7pb-100-0", false);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->dataForType("q7uuid"));
}

TEST_F(PasteboardTest, DataPersistsPerTypeAndIsReplacedWhole) {
    Ref<Pasteboard> board = Pasteboard::pasteboardWithName("q7pb-100-3", true);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->setData(Data::withString("first-identifier"), "q7uuid"));
    ASSERT_TRUE(board->setData(Data::withString("id"), "q7uuid"));
    ASSERT_TRUE(board->setData(Data::withString("other"), "second.type"));

    Ref<Pasteboard> again = Pasteboard::pasteboardWithName("q7pb-100-3", false);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->dataForType("q7uuid"));
    EXPECT_EQ(again->dataForType("q7uuid")->view(), "id");
    EXPECT_EQ(again->dataForType("second.type")->view(), "other");
    EXPECT_FALSE(again->dataForType("missing"));
}

TEST_F(PasteboardTest, NamesAndTypesThatCouldLeaveTheFolderAreRefused) {
    LogCapture log;
    for (const char* name : {"", ".", "..", "../q7pb", "a/b", "/tmp/x", ".hidden", "a b", "x\\y", "é"}) {
        EXPECT_FALSE(Pasteboard::isValidName(name)) << name;
        EXPECT_FALSE(Pasteboard::pasteboardWithName(name, true)) << name;
    }
    EXPECT_FALSE(Pasteboard::isValidName(std::string(129, 'a')));
    EXPECT_TRUE(Pasteboard::isValidName(std::string(128, 'a')));
    EXPECT_TRUE(Pasteboard::isValidName("q7pb-100-99"));

    Ref<Pasteboard> board = Pasteboard::pasteboardWithName("safe", true);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->setData(Data::withString("x"), "../escape"));
    EXPECT_FALSE(board->setData(Ref<Data>(), "q7uuid"));
    EXPECT_FALSE(board->dataForType("../safe"));
    // Nothing was written beside the pasteboards' folder.
    Ref<Array> entries = Files::contentsOfDirectory(dir_ / "data");
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->count(), 1u);
}

TEST_F(PasteboardTest, APasteboardRemovedMeanwhileIsWrittenAgain) {
    Ref<Pasteboard> board = Pasteboard::pasteboardWithName("q7pb-100-1", true);
    ASSERT_TRUE(board);
    ASSERT_TRUE(Files::removeItem(Files::join(Files::join(dir_ / "data", "Pasteboards"), "q7pb-100-1")));
    EXPECT_TRUE(board->setData(Data::withString("A"), "q7uuid"));
    EXPECT_EQ(Pasteboard::pasteboardWithName("q7pb-100-1", false)->dataForType("q7uuid")->view(), "A");
}

TEST_F(PasteboardTest, TextIsThePlainTextItemWhenItIsUtf8) {
    Ref<Pasteboard> board = Pasteboard::pasteboardWithName("fb_app_attribution", true);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->string().isNil());
    struct Case {
        std::string bytes;
        const char* expected;  // nullptr: no text
    };
    for (const Case& c : {Case{"attr-42", "attr-42"}, Case{"gr\xC3\xBC\xC3\x9F \xEF\xBF\xBD", "gr\xC3\xBC\xC3\x9F \xEF\xBF\xBD"},
                          Case{"", ""}, Case{"bad\xC3", nullptr}, Case{"\xED\xA0\x80", nullptr}, Case{"\xFF", nullptr}}) {
        ASSERT_TRUE(board->setData(Data::withString(c.bytes), "public.utf8-plain-text"));
        const String text = board->string();
        if (c.expected) {
            EXPECT_EQ(text.str(), c.expected);
        } else {
            EXPECT_TRUE(text.isNil()) << text.str();
        }
    }
}

}  // namespace
