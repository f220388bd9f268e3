#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIImageRepresentation.h"
#include "tests/support/PlatformTest.h"

#include <png.h>

namespace {

class UIImageRepresentationTest : public kovaline::PlatformTest {
protected:
    // A 4 × 2 image at scale 2 whose left half is filled red.
    static std::shared_ptr<UIImage> halfRed()
    {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 2), false, 2);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::redColor());
        UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 2, 2));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
};

TEST_F(UIImageRepresentationTest, PngHoldsThePixelsOfTheFilledRectangles)
{
    auto bytes = UIImagePNGRepresentation(*halfRed());
    ASSERT_TRUE(bytes.has_value());

    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&png, bytes->data(), bytes->size()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));

    EXPECT_EQ(png.width, 8u);
    EXPECT_EQ(png.height, 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4), std::vector<std::uint8_t>({ 255, 0, 0, 255 }));
    EXPECT_EQ(pixels[4 * 7 + 3], 0) << "the right half stays transparent";
}

TEST_F(UIImageRepresentationTest, ImageWithoutPixelsGivesNothing)
{
    auto empty = UIImage::imageWithDrawing(CGSizeZero, 1, {});
    EXPECT_FALSE(UIImagePNGRepresentation(*empty).has_value());
    EXPECT_FALSE(UIImageJPEGRepresentation(*empty, 1).has_value());
    auto jpeg = UIImageJPEGRepresentation(*halfRed(), 1);
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
}

}
