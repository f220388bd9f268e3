/*
 * Builds a red packet from its id, its share count as text and its size, each set through its
 * setter.
 */
#include "core/model/RedPaperInfo.h"

std::shared_ptr<RedPaperInfo> RedPaperInfo::RedPaperWithId(std::string rpId, std::string count, double size)
{
    auto info = std::make_shared<RedPaperInfo>();
    info->setRpId(std::move(rpId));
    info->setCount(std::move(count));
    info->setSize(size);
    return info;
}
