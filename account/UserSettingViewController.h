#pragma once

#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableViewController.h"
#include "shared_utils/ui/SUImagePickerServiceDelegate.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The settings screen of the fourth tab: the logged-in user's avatar, nickname and phone, the
// monthly automatic transfer of left-over data, the gesture lock (local switch; set, change or
// delete the pattern) and the account switch. Changes to the account need a full login, a login
// with the user password; after an SMS random password they lead to the login screen instead.
class UserSettingViewController : public UITableViewController, public SUImagePickerServiceDelegate, public UIActionSheetDelegate {
public:
    static constexpr const char* kNickNameSegue = "segue_modi_nick";
    static constexpr const char* kChangePasswordSegue = "segue_change_pwd";
    static constexpr const char* kVerityTypeSegue = "segue_sel_verity_type";
    // Rows handled in code, by section and row; the account switch is the last section's row 0.
    static constexpr long kAvatarSection = 0;
    static constexpr long kAvatarRow = 0;
    static constexpr long kGestureSection = 4;
    static constexpr long kChangeGestureRow = 1;
    static constexpr long kSetGestureRow = 2;

    struct Outlets {
        std::weak_ptr<UIImageView> imgHeader;
        std::weak_ptr<UILabel> lblUser;
        std::weak_ptr<UILabel> lblNickName;
        std::weak_ptr<UISwitch> switchAutoDataSave;
        std::weak_ptr<UISwitch> swGesture;
        std::weak_ptr<UILabel> lblSetGesture;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    ~UserSettingViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender) override;

    // Switch actions of the layout.
    void onGestureSettingChanged(UIControl& sender);
    void onSaveDataChanged(UIControl& sender);

    void imagePickerDidGetError(SUImagePickerService& picker, const std::string& error) override;
    void imagePickerDidGetImage(SUImagePickerService& picker, const std::shared_ptr<UIImage>& image,
        const std::optional<std::vector<std::uint8_t>>& imageData, std::int32_t imageFormat) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, long index) override;

    // Loads the user's avatar by its address, the default picture until it has come.
    void refreshHeadImage();
    void checkGestureStatus();
    void callServerChangeTransDataStatus();

private:
    // The stored transfer flag of the user, which a refused or failed change goes back to.
    void resetTransferSwitch();
    void transferChanged(int32_t code, const std::optional<std::string>& message, const std::optional<std::string>& result);
    void avatarUploaded(int32_t code, const std::optional<std::string>& message, const nlohmann::json& result);
    // The not-registered answer of the transfer or the avatar: the registration offer, or the
    // login screen when the user declines.
    void offerRegistration();
    void switchAccount();
    void accountSwitched(int32_t code, const std::optional<std::string>& message, bool hasResult);

    std::optional<std::vector<std::uint8_t>> currentImageData_;
    std::shared_ptr<UIImage> currentImage_;

    Outlets outlets_;
};
