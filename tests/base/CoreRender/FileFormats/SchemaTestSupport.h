#pragma once
// Bytes, hex and protoc for the asset schema tests.

#include <google/protobuf/message.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "AssetSchemaPaths.h"
#include "tests/test_support/TempDirectory.h"

namespace schema_test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes protoc made from fixtures/<name>.txtpb.
inline std::string encodedFixture(const std::string& name) {
    return readFile(std::string(ASSET_SCHEMA_FIXTURES) + "/" + name + ".bin");
}

inline std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// "0A 29 0D" -> bytes.
inline std::string fromHex(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) out += static_cast<char>(std::stoi(pair, nullptr, 16));
    return out;
}

// Text-format content without comments, every run of white space made one blank, so a
// fixture may be laid out freely.
inline std::string normalisedText(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("#")) continue;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (!out.empty()) out += ' ';
            out += word;
        }
    }
    return out;
}

inline std::string fixtureText(const std::string& name) {
    return normalisedText(readFile(std::string(ASSET_SCHEMA_SOURCES) + "/" + name + ".txtpb"));
}

// What protoc reads from the bytes, as normalised text; "(protoc failed)" when it cannot.
inline std::string protocDecode(const google::protobuf::Message& message) {
    TempDirectory dir;
    std::string path = dir / "message.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out << message.SerializePartialAsString();
    }
    std::string command = std::string(ASSET_SCHEMA_PROTOC) + " --decode=" + message.GetTypeName() + " < '" +
                          path + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        if (::pclose(pipe) != 0) return "(protoc failed)";
    }
    return normalisedText(text);
}

}  // namespace schema_test
