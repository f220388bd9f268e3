#pragma once

#include <optional>
#include <string>

// Told on the main thread when a background log archive is finished.
class SULogZipDelegate {
public:
    virtual ~SULogZipDelegate() = default;

    // The archive's path, or nothing when no archive could be made.
    virtual void logZipFinishToPath(const std::optional<std::string>& path) = 0;
};
