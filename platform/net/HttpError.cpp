/*
 * Builds an error whose text serves as its localized description and, with the address, fills its
 * detail dictionary.
 */
#include "platform/net/HttpError.h"

namespace kovaline {

HttpError HttpError::make(int code, std::string description, const std::string& url)
{
    HttpError error;
    error.code = code;
    error.userInfo = { { "description", description }, { "url", url } };
    error.localizedDescription = std::move(description);
    return error;
}

}
