// The keyed archive read back: the input is an archive file as the recent recipients are kept.

#include "core/model/ZAVUser.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    NSKeyedUnarchiver::registerClass<ZAVUser>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string archive(reinterpret_cast<const char*>(data), size);
    NSError error;
    NSKeyedUnarchiver::unarchiveValueWithData(archive, &error);
    NSKeyedUnarchiver::unarchiveObjectWithData(archive, &error);
    NSKeyedUnarchiver::unarchiveArrayWithData(archive, &error);
    return 0;
}
