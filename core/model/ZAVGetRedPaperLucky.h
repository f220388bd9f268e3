#pragma once

#include "core/model/ZAVRedPaper.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

// A red packet waiting to be grabbed by the user, as the periodic check finds it.
class ZAVGetRedPaperLucky : public ZAVRedPaper {
public:
    // Reads one element of a check reply's "lucky_list"; "isSend" and "state" are not read.
    static std::shared_ptr<ZAVGetRedPaperLucky> fromJSON(const nlohmann::json& element);

    int32_t robFlag() const { return robFlag_; }
    void setRobFlag(int32_t robFlag) { robFlag_ = robFlag; }

private:
    int32_t robFlag_ = 0;
};
