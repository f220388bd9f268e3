/*
 * Computes each request token's digest through the shared string utilities' md5 helper.
 */
#include "core/api/NSString+ThreeDES.h"

#include "shared_utils/foundation/NSString+SUStringCategory.h"

namespace ThreeDES {

std::string encrypt(const std::string& text)
{
    return SUStringCategory::md5(text);
}

}
