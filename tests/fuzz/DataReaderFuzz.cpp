// Arbitrary bytes through the sequential data reader: the first byte picks each read in
// turn until the reader fails or the bytes end. Nothing may crash or read out of bounds.

#include <cstddef>
#include <cstdint>

#include "vannic/framework/Scene/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    Ref<DataReader> reader = make<DataReader>(Data::withBytes(bytes + 1, size - 1));
    for (size_t step = 0; step < 4 * size && !reader->failed(); ++step) {
        switch ((bytes[0] >> (step % 4 * 2)) & 3) {
            case 0: reader->readInt(); break;
            case 1: reader->readFloat(); break;
            case 2: reader->readLine(); break;
            default: reader->moveFilePos(static_cast<int8_t>(reader->sniffChar()));
        }
    }
    return 0;
}
