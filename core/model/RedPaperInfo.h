#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>

// A red packet the user has just made, kept by the screens while it is sent or shared.
class RedPaperInfo : public NSObject {
public:
    static std::shared_ptr<RedPaperInfo> RedPaperWithId(std::string rpId, std::string count, double size);

    const std::string& rpId() const { return rpId_; }
    void setRpId(std::string rpId) { rpId_ = std::move(rpId); }
    // The number of shares, as text.
    const std::string& count() const { return count_; }
    void setCount(std::string count) { count_ = std::move(count); }
    // The data of the whole packet, in KB.
    double size() const { return size_; }
    void setSize(double size) { size_ = size; }

private:
    std::string rpId_;
    std::string count_;
    double size_ = 0;
};
