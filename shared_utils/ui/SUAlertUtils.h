#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/UIAlertView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One-line platform alerts without a delegate (their buttons only close them), and the
// required-fields check that names every empty text field in one alert.
class SUAlertUtils {
public:
    // Message first, title second; one button titled with the library's "OK" text.
    static std::shared_ptr<UIAlertView> alert(const std::optional<std::string>& message, const std::optional<std::string>& title);
    static std::shared_ptr<UIAlertView> alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message);
    static std::shared_ptr<UIAlertView> alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
        const std::string& cancelButtonTitle);
    static std::shared_ptr<UIAlertView> alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
        const std::string& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);

    // Alerts "<names of the empty text fields, joined by ", ">不能为空" under "错误" and answers
    // false when a text field is empty; items that are not text fields are skipped. An empty
    // field without a name (more fields than names) still fails the check.
    static bool check(const std::vector<std::shared_ptr<NSObject>>& fields, const std::vector<std::string>& keywords);
    // Appends the piece, preceded by ", " when the text is not empty.
    static void appendString(std::string& text, const std::string& piece);
};
