/*
 * Reads a model file as JSON into a map from entity name to attribute types, and checks values
 * against those types. The loader gives up on the first bad entity or attribute, so a model is
 * either complete or absent. entityNamed and valueFits then answer lookups from that map.
 */
#include "platform/coredata/NSManagedObjectModel.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

bool isIdentifier(const std::string& name)
{
    // An empty name, or one starting with a digit such as "1st", is refused before the character
    // loop runs; "_x" passes.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (unsigned char c : name) {
        // The character is cast to unsigned char because isalnum on a negative char is undefined.
        // Any byte that is not an ASCII letter, a digit or "_" fails the name.
        if (!std::isalnum(c) && c != '_')
            return false;
    }
    return true;
}

std::optional<NSAttributeType> typeNamed(const nlohmann::json& name)
{
    static const std::map<std::string, NSAttributeType> kTypes {
        { "string", NSAttributeType::String }, { "integer", NSAttributeType::Integer }, { "double", NSAttributeType::Double },
        { "boolean", NSAttributeType::Boolean }, { "date", NSAttributeType::Date },
    };
    // A type given as a number or an object, rather than a string, counts as unknown.
    if (!name.is_string())
        return std::nullopt;
    auto found = kTypes.find(name.get<std::string>());
    return found == kTypes.end() ? std::nullopt : std::optional(found->second);
}

}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::modelWithContentsOfPath(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::stringstream contents;
    contents << file.rdbuf();
    // With exceptions off, bad JSON parses to a discarded value, which then fails the is_object
    // check.
    auto document = nlohmann::json::parse(contents.str(), nullptr, false);
    if (!document.is_object() || !document.contains("entities") || !document["entities"].is_object())
        return nullptr;
    auto model = std::make_shared<NSManagedObjectModel>();
    for (const auto& [entity, attributes] : document["entities"].items()) {
        // One bad entity discards the whole model rather than being skipped.
        if (!isIdentifier(entity) || !attributes.is_object())
            return nullptr;
        Attributes typed;
        for (const auto& [attribute, type] : attributes.items()) {
            auto known = typeNamed(type);
            if (!isIdentifier(attribute) || !known)
                return nullptr;
            typed[attribute] = *known;
        }
        model->entities_[entity] = std::move(typed);
    }
    return model;
}

const NSManagedObjectModel::Attributes* NSManagedObjectModel::entityNamed(const std::string& name) const
{
    auto found = entities_.find(name);
    return found == entities_.end() ? nullptr : &found->second;
}

bool NSManagedObjectModel::valueFits(NSAttributeType type, const nlohmann::json& value)
{
    // Null fits every type, so any attribute may be left empty.
    if (value.is_null())
        return true;
    switch (type) {
    case NSAttributeType::String:
        return value.is_string();
    case NSAttributeType::Integer:
        // Refuses 2.5, and also 2.0 as written in JSON, because that parses as a float.
        return value.is_number_integer();
    case NSAttributeType::Double:
    case NSAttributeType::Date:
        // Doubles and dates accept integers too, so 3 fits a double.
        return value.is_number();
    case NSAttributeType::Boolean:
        return value.is_boolean();
    }
    // Reached only for an enum value outside the listed ones.
    return false;
}
