#pragma once

#include "platform/addressbook/ABAddressBook.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace kovaline {

// The address book a test gives the application: the contacts file the platform reads, each
// person with one mobile number written as the person typed it.
//
//     ContactsFile::write({ { "张三", "133 0000 0011" } });
class ContactsFile {
public:
    struct Contact {
        std::string name;
        std::string phone;
    };

    static void write(const std::vector<Contact>& contacts, const char* authorization = "authorized")
    {
        auto people = nlohmann::json::array();
        for (const auto& contact : contacts) {
            people.push_back({ { "compositeName", contact.name },
                { "phones", nlohmann::json::array({ { { "label", "mobi" }, { "value", contact.phone } } }) } });
        }
        std::ofstream(ABAddressBook::contactsFilePath()) << nlohmann::json { { "authorization", authorization }, { "people", people } };
    }
};

}
