#pragma once

#include "platform/uikit/UIImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUImagePickerService;

// Hears how a pick goes; every call is optional and comes on the main thread.
class SUImagePickerServiceDelegate {
public:
    virtual ~SUImagePickerServiceDelegate() = default;
    // The chosen source is there and the picker is being prepared.
    virtual void imagePickerWillBeginLoadImage(SUImagePickerService&) { }
    // The picker is on screen.
    virtual void imagePickerDidEndLoadImage(SUImagePickerService&) { }
    // The chosen source is missing.
    virtual void imagePickerDidGetError(SUImagePickerService&, const std::string&) { }
    // The picked image with its bytes: format 0 PNG, 1 JPEG.
    virtual void imagePickerDidGetImage(SUImagePickerService&, const std::shared_ptr<UIImage>&,
        const std::optional<std::vector<std::uint8_t>>&, std::int32_t)
    {
    }
};
