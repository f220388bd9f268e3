/*
 * Converts a person to and from the JSON record of the contacts file. Names missing from a record,
 * or not strings, stay nullopt, and nullopt names are left out when writing, so absence survives a
 * round trip.
 */
#include "platform/addressbook/ABPerson.h"

#include <nlohmann/json.hpp>

namespace {

std::optional<std::string> optionalText(const nlohmann::json& record, const char* key)
{
    auto found = record.find(key);
    // A value that is not a string, such as "firstName": 5, counts as absent.
    if (found == record.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

void putOptionalText(nlohmann::json& record, const char* key, const std::optional<std::string>& text)
{
    // Only nullopt omits the key; an empty string is still written.
    if (text)
        record[key] = *text;
}

}

std::shared_ptr<ABPerson> ABPerson::create()
{
    return std::make_shared<ABPerson>();
}

std::shared_ptr<ABPerson> ABPerson::fromJson(const nlohmann::json& record)
{
    auto person = create();
    // A record that is not an object gives a person with no names and no phones.
    if (!record.is_object())
        return person;
    person->compositeName_ = optionalText(record, "compositeName");
    person->firstName_ = optionalText(record, "firstName");
    person->lastName_ = optionalText(record, "lastName");
    auto phones = record.find("phones");
    if (phones == record.end() || !phones->is_array())
        return person;
    for (const auto& phone : *phones) {
        // Phone entries that are not objects, or lack a string "value", are skipped; a missing
        // label becomes "".
        if (!phone.is_object())
            continue;
        auto value = optionalText(phone, "value");
        if (value)
            person->addPhone(*value, optionalText(phone, "label").value_or(""));
    }
    return person;
}

nlohmann::json ABPerson::toJson() const
{
    nlohmann::json record = nlohmann::json::object();
    putOptionalText(record, "compositeName", compositeName_);
    putOptionalText(record, "firstName", firstName_);
    putOptionalText(record, "lastName", lastName_);
    // "phones" is always written, as an empty array when there are none.
    nlohmann::json phones = nlohmann::json::array();
    for (const auto& phone : phones_)
        phones.push_back({ { "label", phone.label }, { "value", phone.value } });
    record["phones"] = std::move(phones);
    return record;
}

void ABPerson::addPhone(std::string value, std::string label)
{
    // The arguments come value first, but ABPhoneValue holds label first, hence the swapped order
    // here.
    phones_.push_back({ std::move(label), std::move(value) });
}
