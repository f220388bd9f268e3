#pragma once

#include "account/ZAVGestureLockView.h"
#include "core/session/GestureLockScreen.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWebView.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The gesture-lock screen: unlocks the application with the gesture pattern, sets a pattern
// (drawn twice), changes it (the old one first) or deletes it. The pattern stays on the device
// only, as the MD5 digest of its text in the pattern store, under the user's phone.
//
//     ZAVPageFlow::sharedPageflow()->pushGestureSetAfterLogin(navigationController(), isAfterForget);
class ZAVGestureLockViewController : public SUBaseViewController,
                                     public kovaline::GestureLockScreen,
                                     public ZAVGestureLockViewDelegate {
public:
    static constexpr const char* kFirstSetString = "注册成功";
    static constexpr const char* kSecondSetString = "请再绘一次手势";
    static constexpr const char* kLenErrorString = "请最少连接4个点";
    static constexpr const char* kCompareString = "两次密码设置不正确,请重新设置密码";
    static constexpr const char* kWrongPatternTitle = "手势不正确";
    static constexpr const char* kDeletedTitle = "手势密码删除成功！";
    static constexpr const char* kSaveFailedTitle = "手势密码保存失败";
    static constexpr const char* kOldPatternPassed = "旧密码验证通过";
    static constexpr size_t kMinimumNodes = 4;

    // The views of the scene, held weakly.
    struct Outlets {
        std::weak_ptr<ZAVGestureLockView> lockView;
        std::weak_ptr<UILabel> tipLabel;
        std::weak_ptr<UILabel> lblDesc;
        std::weak_ptr<UIButton> btnHelp;
        std::weak_ptr<UIButton> btnSkip;
        std::weak_ptr<UIView> errorView;
        std::weak_ptr<SUUnderLineView> ulErrorDesc;
        std::weak_ptr<SUUnderLineView> suRetry;
        std::weak_ptr<UIWebView> wvHelp;
        std::weak_ptr<UIButton> btnExitHelp;
        std::weak_ptr<UIButton> forgetButton;
        std::weak_ptr<UIButton> backButtonItem;
    };

    // Stores the mode and shows its title, prompts and controls now, or when the view loads.
    void setType(kovaline::GestureLockMode type) override;
    kovaline::GestureLockMode type() const { return type_; }
    void setBackButtonHidden(bool hidden) override;
    // Opened by the login screen right after a login, and whether that login followed a
    // forgotten pattern.
    bool isAfterLogin() const { return isAfterLogin_; }
    void setIsAfterLogin(bool after) override { isAfterLogin_ = after; }
    bool isAfterForget() const { return isAfterForget_; }
    void setIsAfterForget(bool after) override { isAfterForget_ = after; }
    // Drawings counted in the current set or change attempt.
    int32_t setCount() const { return setCount_; }

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }
    // The back button outlet; nil until the view has loaded.
    std::shared_ptr<UIButton> backButtonItem() const { return outlets_.backButtonItem.lock(); }

    void viewDidLoad() override;
    // A touch beside the pattern pad ends any text editing.
    void touchesBegan(const UITouch& touch) override;

    // Pattern-view delegate: the end of a drawing runs the mode's logic.
    void gestureLockViewDidEndWithPasscode(ZAVGestureLockView& view, const std::string& passcode) override;

    // Actions of the scene.
    void forgetButtonClicked(UIControl& sender);
    void onSkipClicked(UIControl& sender);
    void onBackClicked(UIControl& sender);
    void onHelpClicked();
    void onHelpClicked(UIControl&) { onHelpClicked(); }
    void onExitHelpClicked(UIControl& sender);
    void onResetSettingClicked();

private:
    // The mode as it behaves: any value outside 1 to 4 is Unlock.
    kovaline::GestureLockMode effectiveType() const;
    void applyType();
    // One drawing of a new pattern; step 0 is the first drawing, 1 and 2 the confirmations.
    void drawNewPattern(const std::string& passcode, int32_t step);
    void checkOldPattern(const std::string& passcode);
    void checkPattern(const std::string& passcode);
    void savePattern();
    void failSaving(const std::string& reason);
    void skip();
    void dismissStack();
    void resetLockView();
    void setTip(const std::optional<std::string>& text);
    void setDesc(const std::optional<std::string>& text);

    kovaline::GestureLockMode type_ = kovaline::GestureLockMode::Unlock;
    bool isAfterLogin_ = false;
    bool isAfterForget_ = false;
    int32_t setCount_ = 0;
    std::string passWord_;
    // Kept for a view that loads after the page flow decided.
    std::optional<bool> backButtonHidden_;
    Outlets outlets_;
};
