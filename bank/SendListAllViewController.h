#pragma once

#include "bank/RecipientPicker.h"
#include "core/model/AddBookWrap.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The full recipient picker: the numbers of the address book that the service knows, named as the
// address book names them, with the recent recipients in their own section. The address book is
// read, and the service's users merged and sorted, away from the main thread; requests and reads
// of the session store are made on the main thread.
class SendListAllViewController : public kovaline::RecipientPicker {
public:
    static constexpr CacheKeys kCacheKeys { "orgDatas", "contactsKeys", "orgContacts", "contacts" };
    static constexpr const char* kNoAccess = "请在 设置->隐私->通讯录 里面开放本应用的权限";
    static constexpr const char* kInviteFormat = "是否邀请{}并赠送流量";

    // The address book's name of each number, the first contact with the number winning.
    using Names = std::unordered_map<std::string, std::optional<std::string>>;

    void initData() override;
    // Asks the service which of the contacts it knows; the names name them.
    void getServerUser(std::vector<std::shared_ptr<AddBookWrap>> contacts, std::shared_ptr<const Names> names);

protected:
    CacheKeys cacheKeys() const override { return kCacheKeys; }
    void didChooseUser(const std::shared_ptr<ZAVUser>& user) override;

private:
    void showNoAccess();
    // Merges the service's users with the address book's names and builds the sections off the
    // main thread, then shows them.
    void mergeAndShow(std::shared_ptr<Users> users, std::shared_ptr<const Names> names);
};
