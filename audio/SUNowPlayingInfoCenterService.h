#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIResponder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Fills and clears the system's now-playing information and lets a responder of the caller
// receive the remote-control events.
class SUNowPlayingInfoCenterService {
public:
    static void registerResponder(const std::shared_ptr<UIResponder>& responder);
    static void unregister();
    // Duration = track length, elapsed = track length - refresh (at least 0), rate 1.0. With an
    // image only what this call gives is published; without one the former entries stay.
    static void simpleSetMediaInfo(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& title,
        const std::optional<std::string>& album, const std::optional<std::string>& artist, int32_t trackLen, int32_t refresh);
    static void setMediaOnlyTitle(const std::string& title);
    static void setMediaAlbumArt(const std::shared_ptr<UIImage>& image);
    static void clearMediaInfo();
};
