#pragma once

#include "bank/RecipientPicker.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <memory>

// The recent-recipient picker: the user's recent recipients in the lettered sections, with the
// search, the typed-number check and a link to the full picker, in whose favour it gives way when
// there is nobody recent. It keeps its lists under keys of its own, apart from the full picker's.
class SendListViewController : public kovaline::RecipientPicker {
public:
    static constexpr CacheKeys kCacheKeys { "recentOrgDatas", "recentContactsKeys", "recentOrgContacts", "recentContacts" };
    static constexpr const char* kFullPickerScene = "SendListAllViewController";
    static constexpr const char* kRegisterScene = "RegisterViewController";
    static constexpr const char* kNotRegisteredTitle = "该用户未注册";
    static constexpr const char* kNotRegisteredMessage = "马上注册?";

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void initData() override;
    void onListAllClicked();

    struct LinkOutlets {
        std::weak_ptr<SUUnderLineView> ulvMoreUser;
    };
    void setLinkOutlets(LinkOutlets outlets) { linkOutlets_ = std::move(outlets); }

protected:
    CacheKeys cacheKeys() const override { return kCacheKeys; }
    std::string headerText(long section) const override;
    bool togglesNoMatchView() const override { return false; }
    bool refusesOwnNumber() const override { return false; }
    void onCheckRefused(int32_t code, const std::optional<std::string>& message) override;
    void didChooseUser(const std::shared_ptr<ZAVUser>& user) override;

    // Puts the full picker in this one's place.
    virtual void giveWay(bool animated);

private:

    LinkOutlets linkOutlets_;
};
