/*
 * Wraps each root in an envelope of $archiver, $version and $top.root. The root holds a plain
 * value under $value, one object as its $class plus its encoded $fields, or a list of such object
 * nodes under $array. Any object that does not adopt NSCoding makes the whole result empty.
 */
#include "platform/foundation/NSKeyedArchiver.h"

#include "platform/foundation/NSCoder.h"
#include "platform/foundation/NSCoding.h"

#include <optional>

namespace {

std::string archiveWithRoot(nlohmann::json root)
{
    const nlohmann::json archive = {
        {"$archiver", "NSKeyedArchiver"}, {"$version", 1}, {"$top", {{"root", std::move(root)}}}};
    // Invalid UTF-8 in a string is replaced instead of throwing, and non-ASCII text is written as
    // is.
    return archive.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> objectNode(const std::shared_ptr<NSObject>& object)
{
    // A null pointer also fails the cast, so a missing object gives nothing.
    const auto* coding = dynamic_cast<const NSCoding*>(object.get());
    if (!coding)
        return std::nullopt;
    NSCoder coder;
    coding->encodeWithCoder(coder);
    return nlohmann::json{{"$class", object->className()}, {"$fields", coder.values()}};
}

}

std::string NSKeyedArchiver::archivedDataWithRootObject(const nlohmann::json& value)
{
    return archiveWithRoot({{"$value", value}});
}

std::string NSKeyedArchiver::archivedDataWithRootObject(const std::shared_ptr<NSObject>& object)
{
    const auto node = objectNode(object);
    return node ? archiveWithRoot(*node) : std::string();
}

std::string NSKeyedArchiver::archivedObjects(const std::vector<std::shared_ptr<NSObject>>& objects)
{
    // An empty list still gives an archive with an empty array, not an empty text.
    nlohmann::json nodes = nlohmann::json::array();
    for (const auto& object : objects) {
        const auto node = objectNode(object);
        // One object that cannot be encoded empties the whole archive rather than being skipped.
        if (!node)
            return {};
        nodes.push_back(*node);
    }
    return archiveWithRoot({{"$array", std::move(nodes)}});
}
