/*
 * Encodes a drawn image as PNG and JPEG, then checks that UIImage::imageWithData reads the size
 * from the encoded bytes and keeps the given URL as the name, and that empty, non-image and
 * truncated inputs give no image.
 */
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageRepresentation.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class UIImageTest : public kovaline::PlatformTest { };

// Flattens optional encoded bytes into a string; a missing encoding becomes the empty string.
std::string bytesOf(const std::optional<std::vector<std::uint8_t>>& data)
{
    return data ? std::string(data->begin(), data->end()) : std::string();
}

TEST_F(UIImageTest, ImageFromFileBytesTakesItsSizeFromTheHeader)
{
    // The size read back is 60 × 40, twice the drawn 30 × 20 each way, so the encoded dimensions
    // decide it rather than the size the drawing was asked for.
    auto drawn = UIImage::imageWithDrawing(CGSizeMake(30, 20), 2, {});
    auto png = bytesOf(UIImagePNGRepresentation(*drawn));
    auto jpeg = bytesOf(UIImageJPEGRepresentation(*drawn, 0.8));
    struct Case {
        const char* name;
        std::string data;
        std::optional<CGSize> size;
    } cases[] = {
        { "png", png, CGSizeMake(60, 40) },
        { "jpeg", jpeg, CGSizeMake(60, 40) },
        { "empty", "", std::nullopt },
        { "text", "<html>not found</html>", std::nullopt },
        { "png cut in its header", png.substr(0, 20), std::nullopt },
        { "jpeg cut before its frame", jpeg.substr(0, 6), std::nullopt },
        { "jpeg segment of length 0", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = UIImage::imageWithData(c.data, "http://host/a.png");
        ASSERT_EQ(image != nullptr, c.size.has_value());
        if (!image)
            continue;
        EXPECT_EQ(image->size(), *c.size);
        EXPECT_EQ(image->name(), "http://host/a.png");
    }
}

}
