/*
 * The optional userInfo is held as one shared immutable JSON value; when there is none, userInfo()
 * returns a function-local static null instead.
 */
#include "platform/foundation/NSError.h"

#include <nlohmann/json.hpp>

NSError::NSError(std::string domain, int64_t code, std::string localizedDescription, nlohmann::json userInfo)
    : NSError(std::move(domain), code, std::move(localizedDescription))
{
    userInfo_ = std::make_shared<const nlohmann::json>(std::move(userInfo));
}

const nlohmann::json& NSError::userInfo() const
{
    static const nlohmann::json none;
    return userInfo_ ? *userInfo_ : none;
}
