// String tables read from their files: the input is a ".strings" file.

#include "platform/foundation/StringsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kovaline::StringsFile::parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
