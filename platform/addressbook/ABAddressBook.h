#pragma once

#include "platform/addressbook/ABPerson.h"
#include "platform/foundation/NSObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class ABAuthorizationStatus {
    NotDetermined,
    Restricted,
    Denied,
    Authorized,
};

// The device address book, kept in the contacts file "contacts.json" of the home folder,
// through which tests and the console give the device its contacts:
//
//   { "authorization": "authorized",   // "notDetermined" (default), "restricted", "denied"
//     "grantsAccess": true,            // the user's answer when first asked (default true)
//     "people": [ { "firstName": "Lei", "lastName": "Li", "compositeName": "Li Lei",
//                   "phones": [ { "label": "mobi", "value": "138-0000-0001" } ] } ] }
//
// A handle holds the people read when it was created; `save` writes them back.
class ABAddressBook : public NSObject {
public:
    static std::string contactsFilePath();
    static ABAuthorizationStatus authorizationStatus();

    // A new handle; nullptr when access was denied or restricted, or the file cannot be read.
    static std::shared_ptr<ABAddressBook> create();

    // Asks for access; the user is asked only while the status is not determined, and the
    // answer is kept. The completion runs on a background thread.
    void requestAccess(std::function<void(bool granted)> completion);

    // Everyone in the book while access is granted; nobody otherwise.
    std::vector<std::shared_ptr<ABPerson>> allPeople() const;
    size_t personCount() const;

    void addRecord(std::shared_ptr<ABPerson> person);
    // Writes the handle's people to the contacts file; false without access or when writing fails.
    bool save();

private:
    std::vector<std::shared_ptr<ABPerson>> people_;
};
