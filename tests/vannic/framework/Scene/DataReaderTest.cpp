#include "vannic/framework/Scene/DataReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Ref<DataReader> readerOf(std::string_view bytes) { return make<DataReader>(Data::withString(bytes)); }

TEST(DataReader, NumbersAreBigEndian) {
    Ref<DataReader> reader = readerOf(std::string("\x00\x00\x01\x02\x3F\x80\x00\x00\xFF\xFF\xFF\xFE", 12));
    EXPECT_EQ(reader->readInt(), 258);
    EXPECT_EQ(reader->readFloat(), 1.0f);
    EXPECT_EQ(reader->readInt(), -2);
    EXPECT_EQ(reader->filePos(), 12u);
    EXPECT_FALSE(reader->failed());
}

TEST(DataReader, LinesEndAtLineFeedsOrTheEnd) {
    struct Case {
        std::string bytes;
        std::vector<String> lines;  // then the empty string at the end
    };
    const std::vector<Case> cases = {
        {"ab\ncd", {"ab", "cd"}},
        {"\n", {""}},
        {"x\r\n", {"x\r"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Ref<DataReader> reader = readerOf(c.bytes);
        for (const String& line : c.lines) EXPECT_EQ(reader->readLine(), line) << c.bytes;
        EXPECT_EQ(reader->readLine(), String("")) << c.bytes;
        EXPECT_EQ(reader->filePos(), c.bytes.size());
        EXPECT_FALSE(reader->failed()) << c.bytes;
    }
}

TEST(DataReader, CharactersCanBeSniffedWithoutMoving) {
    Ref<DataReader> reader = readerOf("\xF0z");
    EXPECT_EQ(reader->sniffChar(), -16);
    EXPECT_EQ(reader->sniffChar(), -16);
    EXPECT_EQ(reader->readChar(), -16);
    EXPECT_EQ(reader->readChar(), 'z');
    reader->moveFilePos(-1);
    EXPECT_EQ(reader->readChar(), 'z');
}

TEST(DataReader, ReadsPastTheEndAnswerZeroAndTheFailureSticks) {
    struct Case {
        const char* what;
        void (*read)(DataReader&);
        uint32_t position;
    };
    const std::vector<Case> cases = {
        {"int", [](DataReader& r) { EXPECT_EQ(r.readInt(), 0); }, 2},
        {"float", [](DataReader& r) { EXPECT_EQ(r.readFloat(), 0.0f); }, 2},
        {"char at the end", [](DataReader& r) { r.moveFilePos(1); EXPECT_EQ(r.readChar(), 0); }, 3},
        {"sniff at the end", [](DataReader& r) { r.moveFilePos(1); EXPECT_EQ(r.sniffChar(), 0); }, 3},
        {"move beyond the end", [](DataReader& r) { r.moveFilePos(5); }, 3},
        {"move before the start", [](DataReader& r) { r.moveFilePos(-9); }, 0},
    };
    for (const Case& c : cases) {
        Ref<DataReader> reader = readerOf("abc");
        reader->moveFilePos(2);
        c.read(*reader);
        EXPECT_TRUE(reader->failed()) << c.what;
        EXPECT_EQ(reader->filePos(), c.position) << c.what;
        reader->moveFilePos(-reader->filePos());
        EXPECT_EQ(reader->readChar(), 'a') << c.what;
        EXPECT_TRUE(reader->failed()) << c.what;  // a good read does not clear it
    }
    Ref<DataReader> empty = make<DataReader>(nullptr);
    EXPECT_EQ(empty->readInt(), 0);
    EXPECT_EQ(empty->readLine(), String(""));
    EXPECT_TRUE(empty->failed());
}

}  // namespace
