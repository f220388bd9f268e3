/*
 * Creates images three ways: by name from a registry of sizes kept with the shared instances, from
 * recorded drawing, and from file bytes whose size is read from a PNG or JPEG header without
 * decoding pixels. Named lookup tries the name as given, with the extension appended, and with it
 * stripped. The image keeps the caller's name, not the matched key. imageWithRenderingMode copies
 * every field into a new image.
 */
#include "platform/uikit/UIImage.h"

#include "platform/foundation/Registration.h"
#include "platform/foundation/SharedInstances.h"

#include <cstdint>
#include <map>

namespace {

constexpr const char* kImageExtension = ".png";
constexpr const char* kImageKind = "image";

// Kept with the shared instances, so that their reset also forgets every registered image.
struct NamedImages {
    std::map<std::string, CGSize> sizes;
};

std::map<std::string, CGSize>& registeredImages()
{
    return kovaline::sharedInstance<NamedImages>()->sizes;
}

std::optional<std::string> registeredName(const std::string& name)
{
    const auto& images = registeredImages();
    std::string extension = kImageExtension;
    // The order sets precedence: for "logo.png" the exact key wins, then "logo.png.png", then
    // "logo".
    std::vector<std::string> candidates { name, name + extension };
    if (name.ends_with(extension))
        candidates.push_back(name.substr(0, name.size() - extension.size()));
    for (const auto& candidate : candidates) {
        if (images.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeaderEnd = 24;
constexpr unsigned char kJpegMarker = 0xFF;
constexpr unsigned char kJpegStart = 0xD8;

// Reads bytes as an unsigned big-endian integer, so bytes 0x01 0x02 give 258. There is no bounds
// check, so callers check the data size first.
uint32_t bigEndian(std::string_view data, size_t offset, size_t bytes)
{
    uint32_t value = 0;
    for (size_t index = 0; index < bytes; ++index)
        value = (value << 8) | static_cast<unsigned char>(data[offset + index]);
    return value;
}

std::optional<CGSize> pngSize(std::string_view data)
{
    // Needs the signature, the IHDR chunk type at bytes 12 to 15, and 24 bytes in all, so that the
    // width at 16 and the height at 20 can be read.
    if (data.size() < kPngHeaderEnd || !data.starts_with(kPngSignature) || data.substr(12, 4) != "IHDR")
        return std::nullopt;
    return CGSizeMake(bigEndian(data, kPngWidthOffset, 4), bigEndian(data, kPngWidthOffset + 4, 4));
}

// A start-of-frame marker: C0 to CF without C4 (tables), C8 (reserved) and CC (coding).
bool isStartOfFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first frame header, which holds height then width.
std::optional<CGSize> jpegSize(std::string_view data)
{
    // Must begin with the start marker. Each segment after it is a marker byte, a type byte, and a
    // two-byte length that counts itself but not the two marker bytes.
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != kJpegMarker || static_cast<unsigned char>(data[1]) != kJpegStart)
        return std::nullopt;
    size_t offset = 2;
    while (offset + 4 <= data.size()) {
        if (static_cast<unsigned char>(data[offset]) != kJpegMarker)
            return std::nullopt;
        auto marker = static_cast<unsigned char>(data[offset + 1]);
        // A repeated marker byte is padding, so the walk steps one byte and reads the type again.
        if (marker == kJpegMarker) {
            ++offset;
            continue;
        }
        size_t length = bigEndian(data, offset + 2, 2);
        if (isStartOfFrame(marker)) {
            // Frame header: length at offset+2, height at offset+5, width at offset+7; it needs 9
            // bytes from the marker.
            if (length < 7 || offset + 9 > data.size())
                return std::nullopt;
            return CGSizeMake(bigEndian(data, offset + 7, 2), bigEndian(data, offset + 5, 2));
        }
        // A length below 2 cannot cover its own two bytes, so the data is rejected.
        if (length < 2)
            return std::nullopt;
        offset += 2 + length;
    }
    return std::nullopt;
}

}

std::shared_ptr<UIImage> UIImage::imageWithData(std::string_view data, std::optional<std::string> name)
{
    auto size = pngSize(data);
    if (!size)
        size = jpegSize(data);
    if (!size)
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->name_ = std::move(name);
    image->size_ = *size;
    return image;
}

bool UIImage::registerImageNamed(const std::string& name, CGSize size)
{
    return kovaline::registerOnce(registeredImages(), name, size, kImageKind);
}

bool UIImage::replaceImageNamed(const std::string& name, CGSize size)
{
    return kovaline::replaceRegistered(registeredImages(), name, size, kImageKind);
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    auto found = registeredName(name);
    if (!found)
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->name_ = name;
    image->size_ = registeredImages().at(*found);
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithDrawing(CGSize size, CGFloat scale, std::vector<CGContext::Operation> drawing)
{
    auto image = std::make_shared<UIImage>();
    image->size_ = size;
    image->scale_ = scale;
    image->drawing_ = std::move(drawing);
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const
{
    auto image = std::make_shared<UIImage>();
    image->name_ = name_;
    image->size_ = size_;
    image->scale_ = scale_;
    image->drawing_ = drawing_;
    image->renderingMode_ = mode;
    return image;
}
