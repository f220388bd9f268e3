#pragma once

#include "core/model/ZAVRedPaper.h"

#include <memory>

namespace kovaline {

// What a packet's detail screen is handed before it is pushed: the packet it shows.
class PacketDetail {
public:
    virtual ~PacketDetail() = default;
    virtual void setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper) = 0;
};

}
