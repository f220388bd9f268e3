/*
 * Checks PNG and JPEG encoding of images drawn through the UIGraphics context calls, decoding PNGs
 * back with libpng's simplified API to read single pixels. halfRed draws a known image at scale 2.
 * A snapshot of a view tree checks that fills and clipping land on the expected pixels, and an
 * image with no pixels must encode to nothing.
 */
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIImageRepresentation.h"
#include "tests/support/PlatformTest.h"

#include "platform/uikit/UIView.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

struct DecodedPng {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixels are stored row by row, 4 bytes each, so (7, 0) in an 8-wide image starts at byte 28.
    // Outside the image, or after a failed decode, the result is all zeros.
    Pixel pixel(unsigned x, unsigned y) const
    {
        Pixel found {};
        if (x < width && y < height)
            std::copy_n(rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4, 4, found.begin());
        return found;
    }
};

class UIImageRepresentationTest : public kovaline::PlatformTest {
protected:
    // Returns an empty DecodedPng when encoding fails, so the pixel checks that follow see zeros.
    static DecodedPng decodePng(const UIImage& image)
    {
        DecodedPng decoded;
        auto bytes = UIImagePNGRepresentation(image);
        EXPECT_TRUE(bytes.has_value());
        if (!bytes)
            return decoded;
        png_image png {};
        // libpng's simplified API needs the version set and the rest of the struct zeroed before
        // reading.
        png.version = PNG_IMAGE_VERSION;
        EXPECT_TRUE(png_image_begin_read_from_memory(&png, bytes->data(), bytes->size()));
        // Asks libpng to convert whatever the PNG holds to 8-bit RGBA, matching DecodedPng's
        // layout.
        png.format = PNG_FORMAT_RGBA;
        decoded.rgba.resize(PNG_IMAGE_SIZE(png));
        // A row stride of 0 means rows are packed at width × 4 bytes.
        EXPECT_TRUE(png_image_finish_read(&png, nullptr, decoded.rgba.data(), 0, nullptr));
        decoded.width = png.width;
        decoded.height = png.height;
        return decoded;
    }

    // A 4 × 2 image at scale 2 whose left half is filled red.
    static std::shared_ptr<UIImage> halfRed()
    {
        // 4 × 2 points at scale 2 make 8 × 4 pixels; the context is not opaque, so unfilled pixels
        // stay transparent.
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 2), false, 2);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::redColor());
        // The 2 × 2-point fill covers pixel columns 0 to 3.
        UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 2, 2));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
};

TEST_F(UIImageRepresentationTest, PngHoldsThePixelsOfTheFilledRectangles)
{
    auto png = decodePng(*halfRed());
    EXPECT_EQ(png.width, 8u);
    EXPECT_EQ(png.height, 4u);
    EXPECT_EQ(png.pixel(0, 0), Pixel({ 255, 0, 0, 255 }));
    EXPECT_EQ(png.pixel(7, 0)[3], 0) << "the right half stays transparent";
}

// A snapshot of a view tree: each view's fill lands where the view is, and a view that clips to
// its bounds clips what its subviews draw.
TEST_F(UIImageRepresentationTest, ASnapshotPutsEachFillWhereItsViewIs)
{
    auto root = UIView::create(CGRectMake(0, 0, 40, 20));
    root->setBackgroundColor(UIColor::whiteColor());
    auto red = UIView::create(CGRectMake(10, 5, 10, 10));
    red->setBackgroundColor(UIColor::redColor());
    root->addSubview(red);
    auto holder = UIView::create(CGRectMake(24, 0, 10, 10));
    holder->setClipsToBounds(true);
    auto blue = UIView::create(CGRectMake(5, 5, 20, 20));
    blue->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    holder->addSubview(blue);
    root->addSubview(holder);

    // Opaque at scale 1, so pixels match points and the root's white fills the background.
    UIGraphicsBeginImageContextWithOptions(root->bounds().size, true, 1);
    ASSERT_TRUE(root->drawViewHierarchyInRect(root->bounds(), true));
    auto snapshot = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    auto png = decodePng(*snapshot);

    const Pixel white { 255, 255, 255, 255 };
    const Pixel redPixel { 255, 0, 0, 255 };
    const Pixel bluePixel { 0, 0, 255, 255 };
    struct Probe {
        const char* name;
        unsigned x;
        unsigned y;
        Pixel expected;
    };
    // Red covers x 10–20, y 5–15. The clipping holder spans x 24–34, y 0–10 and has no fill of its
    // own. Blue starts 5 inside it, at x 29, y 5, and is cut at x 34 and y 10, so (26, 2), (36, 7)
    // and (30, 15) show the root's white.
    const Probe probes[] = {
        { "beside every subview", 5, 2, white },
        { "inside the red subview", 12, 7, redPixel },
        { "inside the clipping view, beside its subview", 26, 2, white },
        { "the blue subview inside the clip", 30, 7, bluePixel },
        { "the blue subview outside the clip", 36, 7, white },
        { "the blue subview below the clip", 30, 15, white },
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(png.pixel(probe.x, probe.y), probe.expected);
    }
}

TEST_F(UIImageRepresentationTest, ImageWithoutPixelsGivesNothing)
{
    // A zero size has no pixels, so both encoders give nullopt.
    auto empty = UIImage::imageWithDrawing(CGSizeZero, 1, {});
    EXPECT_FALSE(UIImagePNGRepresentation(*empty).has_value());
    EXPECT_FALSE(UIImageJPEGRepresentation(*empty, 1).has_value());
    auto jpeg = UIImageJPEGRepresentation(*halfRed(), 1);
    ASSERT_TRUE(jpeg.has_value());
    // Only the first two bytes of the JPEG are checked, against fixed values.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
}

}
