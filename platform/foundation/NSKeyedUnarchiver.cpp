/*
 * Reads the archives NSKeyedArchiver writes. rootNode checks the envelope and returns $top.root;
 * the three unarchive calls then look for a $value, one $class and $fields node, or a $array of
 * such nodes. An object is rebuilt by the factory registered for its class name, which is handed
 * an NSCoder over its fields. Each failure returns nothing and, when an error pointer is given,
 * fills it with an NSCocoaErrorDomain error carrying the read-corrupt code.
 */
#include "platform/foundation/NSKeyedUnarchiver.h"

#include "platform/foundation/SharedInstances.h"

#include <map>
#include <mutex>

namespace {

constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
constexpr int64_t kReadCorruptError = 4864;
constexpr const char* kCorruptText = "The data couldn't be read because it isn't in the correct format.";

// Guards every read and write of the factory map, which is itself kept with the shared instances.
std::mutex registryMutex;

// Kept with the shared instances, so that their reset also forgets every registered class.
struct Factories {
    std::map<std::string, NSKeyedUnarchiver::Factory> byClassName;
};

std::map<std::string, NSKeyedUnarchiver::Factory>& classFactories()
{
    // Fetched on each use, so after the shared instances are reset this returns a fresh, empty
    // map.
    return kovaline::sharedInstance<Factories>()->byClassName;
}

void report(NSError* error, const std::string& reason)
{
    // A later failure overwrites an error set by an earlier one.
    if (error)
        *error = NSError(kCocoaErrorDomain, kReadCorruptError, reason);
}

// The root node of the archive, or null when the data is not an archive.
nlohmann::json rootNode(const std::string& data, NSError* error)
{
    // Parsed without exceptions: invalid JSON gives a discarded value, which is not an object and
    // so is reported as corrupt.
    const auto archive = nlohmann::json::parse(data, nullptr, false);
    // A missing "$archiver" reads as null, which never equals the expected name.
    if (archive.is_object() && archive.value("$archiver", nlohmann::json()) == "NSKeyedArchiver") {
        const auto top = archive.find("$top");
        // Every archive the archiver writes has an object root, so a non-object root means a
        // foreign or damaged text.
        if (top != archive.end() && top->is_object() && top->contains("root") && (*top)["root"].is_object())
            return (*top)["root"];
    }
    report(error, kCorruptText);
    // Null marks failure, since a valid root is always an object.
    return nullptr;
}

std::shared_ptr<NSObject> objectFromNode(const nlohmann::json& node, NSError* error)
{
    const auto className = node.find("$class");
    const auto fields = node.find("$fields");
    // Both the class name and an object of fields are required.
    if (className == node.end() || !className->is_string() || fields == node.end() || !fields->is_object()) {
        report(error, kCorruptText);
        return nullptr;
    }
    NSKeyedUnarchiver::Factory factory;
    {
        // The factory is copied under the lock and called after it is released, so a factory may
        // register classes itself.
        std::lock_guard lock(registryMutex);
        const auto found = classFactories().find(className->get<std::string>());
        if (found != classFactories().end())
            factory = found->second;
    }
    if (!factory) {
        // An unregistered class is named in the text so the missing registration can be found.
        report(error, "cannot decode object of class (" + className->get<std::string>() + ")");
        return nullptr;
    }
    // A std::exception thrown while decoding becomes an error result; other thrown types pass
    // through.
    try {
        return factory(NSCoder(*fields));
    } catch (const std::exception& exception) {
        report(error, exception.what());
        return nullptr;
    }
}

}

void NSKeyedUnarchiver::registerClass(const std::string& className, Factory factory)
{
    std::lock_guard lock(registryMutex);
    classFactories()[className] = std::move(factory);
}

std::optional<nlohmann::json> NSKeyedUnarchiver::unarchiveValueWithData(const std::string& data, NSError* error)
{
    const nlohmann::json root = rootNode(data, error);
    if (root.is_null())
        return std::nullopt;
    const auto value = root.find("$value");
    if (value == root.end()) {
        report(error, kCorruptText);
        return std::nullopt;
    }
    // A stored null comes back as an engaged null value, not as nothing.
    return *value;
}

std::shared_ptr<NSObject> NSKeyedUnarchiver::unarchiveObjectWithData(const std::string& data, NSError* error)
{
    const nlohmann::json root = rootNode(data, error);
    // A root written for a value or a list has no $class, so it is reported as corrupt here.
    return root.is_null() ? nullptr : objectFromNode(root, error);
}

std::optional<std::vector<std::shared_ptr<NSObject>>> NSKeyedUnarchiver::unarchiveArrayWithData(
    const std::string& data, NSError* error)
{
    const nlohmann::json root = rootNode(data, error);
    if (root.is_null())
        return std::nullopt;
    const auto nodes = root.find("$array");
    if (nodes == root.end() || !nodes->is_array()) {
        report(error, kCorruptText);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<NSObject>> objects;
    for (const auto& node : *nodes) {
        // Every element must be an object; the first bad one rejects the whole list.
        if (!node.is_object()) {
            report(error, kCorruptText);
            return std::nullopt;
        }
        auto object = objectFromNode(node, error);
        // objectFromNode has already reported the reason.
        if (!object)
            return std::nullopt;
        objects.push_back(std::move(object));
    }
    // An empty $array gives an empty list, not nothing.
    return objects;
}
