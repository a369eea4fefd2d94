// A stored value file of any bytes: every file long enough for the type is a value, parsing
// never reads outside it, and what it parses encodes back to the same bytes.
#include "platform/posix/registry_value_file.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    auto value = platform::ParseValueFile(file);
    if (!value) {
        if (size >= 4) std::abort();
        return 0;
    }
    const std::string again = platform::EncodeValueFile(value->type, value->data);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
    return 0;
}
