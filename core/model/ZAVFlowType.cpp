/*
 * Holds the seven shared flow types in one registry. The named accessors and `allFlowTypes` hand
 * them out, `getLLTypeByName` maps server names onto them, and `indexInAllFlowTypes` maps any type
 * to its slot. Types compare by code alone.
 */
#include "core/model/ZAVFlowType.h"

#include <algorithm>
#include <cctype>

namespace {

// These values serve both as the types' codes and as their positions in `registry()`, so the
// accessors index the vector by code.
enum Code : int32_t { kBdll, kGnll, kGjll, kGnhmll, kDx, kYy, kBdhmll };

// The seven types, made once on first use and never changed afterwards.
const std::vector<std::shared_ptr<ZAVFlowType>>& registry()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const std::vector<std::shared_ptr<ZAVFlowType>> types {
        ZAVFlowType::ZAVFlowTypeWithType(kBdll, "bdll", "本地流量"),
        ZAVFlowType::ZAVFlowTypeWithType(kGnll, "gnll", "国内流量"),
        ZAVFlowType::ZAVFlowTypeWithType(kGjll, "gjll", "国际流量"),
        ZAVFlowType::ZAVFlowTypeWithType(kGnhmll, "gnhmll", "本地+国内漫游（含黑莓）"),
        ZAVFlowType::ZAVFlowTypeWithType(kDx, "dx", "短信"),
        ZAVFlowType::ZAVFlowTypeWithType(kYy, "yy", "语音"),
        ZAVFlowType::ZAVFlowTypeWithType(kBdhmll, "bdhmll", "本地(含黑莓)"),
    };
    return types;
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    // The four-iterator `std::equal` treats texts of different lengths as unequal. Bytes go
    // through `unsigned char` so that `tolower` never gets a negative value.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}

std::shared_ptr<ZAVFlowType> ZAVFlowType::bdll() { return registry()[kBdll]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::gnll() { return registry()[kGnll]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::gjll() { return registry()[kGjll]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::gnhmll() { return registry()[kGnhmll]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::dx() { return registry()[kDx]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::yy() { return registry()[kYy]; }
std::shared_ptr<ZAVFlowType> ZAVFlowType::bdhmll() { return registry()[kBdhmll]; }

const std::vector<std::shared_ptr<ZAVFlowType>>& ZAVFlowType::allFlowTypes()
{
    return registry();
}

std::shared_ptr<ZAVFlowType> ZAVFlowType::getLLTypeByName(const std::optional<std::string>& name)
{
    // A missing name falls back to bdll. The empty text matches no name, so it falls through to
    // nullptr.
    if (!name)
        return bdll();
    for (const auto& type : registry()) {
        if (equalIgnoringCase(*name, type->name()))
            return type;
    }
    return nullptr;
}

std::optional<std::size_t> ZAVFlowType::indexInAllFlowTypes(const std::shared_ptr<ZAVFlowType>& type)
{
    if (!type)
        return std::nullopt;
    const auto& types = registry();
    for (std::size_t index = 0; index < types.size(); ++index) {
        // Matching is by code, so a separately made type with the same code gets that code's
        // index.
        if (*types[index] == *type)
            return index;
    }
    return std::nullopt;
}

std::shared_ptr<ZAVFlowType> ZAVFlowType::ZAVFlowTypeWithType(int32_t type, std::string name, std::string title)
{
    return std::make_shared<ZAVFlowType>(type, std::move(name), std::move(title));
}

ZAVFlowType::ZAVFlowType(int32_t type, std::string name, std::string title)
    : type_(type)
    , name_(std::move(name))
    , title_(std::move(title))
{
}

bool ZAVFlowType::isEqual(const NSObject* other) const
{
    // `dynamic_cast` gives null for a null pointer or another class, so those compare unequal.
    const auto* type = dynamic_cast<const ZAVFlowType*>(other);
    return type && *this == *type;
}
