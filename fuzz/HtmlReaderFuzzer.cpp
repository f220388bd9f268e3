// HTML as labels read it: the input is one document, read into attributed text; the text's
// attributes are read back at every place.

#include "shared_utils/foundation/HtmlReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto attributed = kovaline::HtmlReader::read(html);
    const std::size_t length = attributed->length();
    for (std::size_t at = 0; at < length; ++at)
        attributed->attributesAtIndex(at);
    kovaline::HtmlReader::read(kovaline::HtmlReader::escape(html));
    return 0;
}
