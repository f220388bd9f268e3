#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// What an alert view or action sheet on screen shows.
struct AlertReading {
    enum class Kind { Alert, ActionSheet };
    Kind kind = Kind::Alert;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<std::string> buttons;
    long cancelButtonIndex = -1;
};

enum class SwipeDirection { Left, Right, Up, Down };

// The automation driver: reads and works what is on screen as a user would. Views are found by
// accessibility identifier (outlets carry their outlet name) in the visible windows, the
// frontmost first, which takes in presented controllers and popups; alerts and action sheets
// are read apart. While one is on screen it is modal: taps and typing elsewhere are refused.
//
//   Screen screen;
//   screen.type("tfUsername", "13300000001");
//   screen.tap("btnLogin");
//   auto alert = screen.alert();   // title, message, buttons
//   screen.tapAlertButton("OK");
class Screen {
public:
    // The frontmost visible view with the identifier; nullptr when none.
    std::shared_ptr<UIView> find(const std::string& identifier) const;
    template <class T>
    std::shared_ptr<T> find(const std::string& identifier) const
    {
        return std::dynamic_pointer_cast<T>(find(identifier));
    }

    // A tap at the centre of the view through hit testing: the control, tap recogniser or table row the
    // touch lands on gets touch-down then touch-up-inside. True when the touch reached the view.
    bool tap(const std::string& identifier);
    bool tapView(const std::shared_ptr<UIView>& view);
    // A swipe of one page width or height across the scroll view with the identifier, or the
    // first one inside that view, letting go at the end: left brings in what lies to the right.
    // It may pass the content's edges. True when a scroll view that scrolls was found.
    bool swipe(const std::string& identifier, SwipeDirection direction);
    // Spins the date picker with the identifier, or the first one inside that view, to the
    // date. True when an enabled date picker was found.
    bool pickDate(const std::string& identifier, const NSDate& date);
    // A tap at a point of the key window. True when it reached a control or a row.
    bool tapPoint(CGPoint point);

    // Taps the text field, then types the text one character at a time through the delegate's
    // edit approval; refused characters are left out. True when the field took the focus.
    bool type(const std::string& identifier, const std::string& text);
    // The same with the whole text inserted at once, as a paste; false when the field refuses pasting.
    bool paste(const std::string& identifier, const std::string& text);
    bool pressReturn(const std::string& identifier);
    // Selects the whole text and deletes it, through the delegate's edit approval.
    bool clearText(const std::string& identifier);

    // The frontmost alert view or action sheet.
    std::optional<AlertReading> alert() const;
    bool tapAlertButton(long index);
    bool tapAlertButton(const std::string& title);

    // The controller the user sees: what is presented over the key window's root, going down
    // through navigation tops and selected tabs.
    std::shared_ptr<UIViewController> visibleController() const;
    // The screen as text: the visible controller's title, the visible texts and controls with
    // their identifiers, a running busy indicator, and the alerts.
    std::string describe() const;

    // Turns the device; the status bar follows.
    void rotate(UIInterfaceOrientation orientation);
    void background();
    void foreground();

private:
    bool isBlockedByPanel() const;
    std::shared_ptr<UIView> focusTextField(const std::string& identifier);
};

}
