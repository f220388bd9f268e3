/*
 * Encodes an image as PNG or JPEG. It first replays the recorded drawing into an RGBA bitmap, then
 * hands that bitmap to libpng or libjpeg. Replay acts only on state save and restore, translation,
 * rectangle clips and rectangle fills; other operations leave no pixels. The JPEG path flattens
 * alpha onto white and confines libjpeg's longjmp error handling to a single function.
 */
#include "platform/uikit/UIImageRepresentation.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int kChannels = 4;
constexpr int kMaxQuality = 100;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Clamps a 0–1 component and rounds it to 0–255: 0.5 gives lround(127.5) = 128.
std::uint8_t channel(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// Fills the rectangle, given in the image's points, where it lies inside the image.
void fill(Bitmap& bitmap, const CGRect& rect, const UIColor& color, CGFloat scale)
{
    // Edges are scaled to pixels, widened outward and clipped to the bitmap: x 0.3 to 1.2 at scale
    // 2 gives floor(0.6) = 0 and ceil(2.4) = 3, so columns 0 to 2. Pixels are overwritten, not
    // blended.
    int left = std::max(0, static_cast<int>(std::floor(CGRectGetMinX(rect) * scale)));
    int top = std::max(0, static_cast<int>(std::floor(CGRectGetMinY(rect) * scale)));
    int right = std::min(bitmap.width, static_cast<int>(std::ceil(CGRectGetMaxX(rect) * scale)));
    int bottom = std::min(bitmap.height, static_cast<int>(std::ceil(CGRectGetMaxY(rect) * scale)));
    const std::uint8_t pixel[kChannels] = { channel(color.red()), channel(color.green()), channel(color.blue()),
        channel(color.alpha()) };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            std::copy(pixel, pixel + kChannels, bitmap.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * bitmap.width + x) * kChannels);
    }
}

// Where drawing goes while the operations are replayed: the offset of the current coordinates
// and the clip, both in the image's points.
struct ReplayState {
    CGPoint origin = CGPointZero;
    CGRect clip;
};

std::optional<Bitmap> rasterise(const UIImage& image)
{
    Bitmap bitmap;
    // The pixel size is points times scale, rounded: 10.4 points at scale 2 give 21 pixels.
    bitmap.width = static_cast<int>(std::lround(image.size().width * image.scale()));
    bitmap.height = static_cast<int>(std::lround(image.size().height * image.scale()));
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return std::nullopt;
    // Every byte starts at 0, so unfilled pixels are transparent black.
    bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * kChannels, 0);
    ReplayState state { CGPointZero, CGRect { CGPointZero, image.size() } };
    std::vector<ReplayState> saved;
    // Moves a rectangle into image coordinates by the current translation; clips and fills both
    // pass through it.
    auto placed = [&state](const CGRect& rect) { return CGRectOffset(rect, state.origin.x, state.origin.y); };
    for (const auto& operation : image.drawing()) {
        if (std::holds_alternative<CGContext::SaveGState>(operation)) {
            saved.push_back(state);
        } else if (std::holds_alternative<CGContext::RestoreGState>(operation)) {
            if (!saved.empty()) {
                state = saved.back();
                saved.pop_back();
            }
        } else if (const auto* translate = std::get_if<CGContext::Translate>(&operation)) {
            state.origin.x += translate->dx;
            state.origin.y += translate->dy;
        } else if (const auto* clip = std::get_if<CGContext::ClipToRect>(&operation)) {
            // A clip can only narrow, because it is intersected with the current clip.
            state.clip = CGRectIntersection(state.clip, placed(clip->rect));
        } else if (const auto* filled = std::get_if<CGContext::FillRect>(&operation)) {
            auto rect = CGRectIntersection(placed(filled->rect), state.clip);
            if (!CGRectIsEmpty(rect))
                fill(bitmap, rect, filled->color, image.scale());
        }
    }
    return bitmap;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back here.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Kept apart from the setjmp frame so that no object with a destructor lives across the jump.
bool compressJpeg(jpeg_compress_struct& info, JpegError& error, const Bitmap& bitmap, const std::uint8_t* rgb,
    int quality, unsigned char** out, unsigned long* size)
{
    // setjmp returns a second time, nonzero, when libjpeg reports an error through jpegErrorExit.
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    // libjpeg allocates the output buffer and sets out and size; the caller frees the buffer.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    // Three channels: each scanline is width×3 bytes of the RGB buffer prepared by the caller.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(rgb + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(bitmap.width) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}

std::optional<std::vector<std::uint8_t>> UIImagePNGRepresentation(const UIImage& image)
{
    auto bitmap = rasterise(image);
    if (!bitmap)
        return std::nullopt;
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(bitmap->width);
    png.height = static_cast<png_uint_32>(bitmap->height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only asks libpng for the needed size. The second writes
    // into a buffer of that size and sets size to the bytes written. Stride 0 lets libpng derive
    // the row length.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, bitmap->rgba.data(), 0, nullptr))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, bitmap->rgba.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> UIImageJPEGRepresentation(const UIImage& image, double quality)
{
    auto bitmap = rasterise(image);
    if (!bitmap)
        return std::nullopt;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(bitmap->rgba.size() / kChannels * 3);
    for (std::size_t i = 0; i < bitmap->rgba.size(); i += kChannels) {
        // Composites each pixel over white: alpha 0 gives 255, and red 0 at alpha 0.5 gives
        // lround(127.5) = 128.
        double alpha = bitmap->rgba[i + 3] / 255.0;
        for (std::size_t c = 0; c < 3; ++c)
            rgb.push_back(static_cast<std::uint8_t>(std::lround(bitmap->rgba[i + c] * alpha + 255 * (1 - alpha))));
    }
    jpeg_compress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Maps quality from 0–1 onto libjpeg's 0–100 scale, so 0.85 gives 85.
    int scaled = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * kMaxQuality));
    bool written = compressJpeg(info, error, *bitmap, rgb.data(), scaled, &out, &size);
    // Runs on both the success path and the error path, once control is back here.
    jpeg_destroy_compress(&info);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (written && out)
        bytes.emplace(out, out + size);
    std::free(out);
    return bytes;
}
