#pragma once

#include "platform/automation/Finger.h"
#include "platform/foundation/NSDate.h"
#include "platform/kits/SocialShareKit.h"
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
// frontmost first, which takes in presented controllers and popups; or by the handles of what the
// platform draws itself, as a person names it:
//   tab:流量银行, tab:1       a tab of the tab bar, by title or index
//   row:0.2, row:张三          a table row in view, by section and row or by a text in it
//   nav:back, nav:left, nav:返回    the navigation bar's back button, a side button by its side
//                                   or its title (taps only)
// Alerts and action sheets are read apart; while one is on screen it is modal: taps and typing
// elsewhere are refused, and a tap names one of its buttons by title. The sharing kit's sheet
// shows in the screen text until it is answered, as the user's share would end.
//
//   Screen screen;
//   screen.type("tfUsername", "13300000001");
//   screen.tap("btnLogin");
//   auto alert = screen.alert();   // title, message, buttons
//   screen.tap("OK");
class Screen {
public:
    // The frontmost visible view with the identifier or handle; nullptr when none.
    std::shared_ptr<UIView> find(const std::string& target) const;
    template <class T>
    std::shared_ptr<T> find(const std::string& target) const
    {
        return std::dynamic_pointer_cast<T>(find(target));
    }

    // A tap with one finger, at the centre of the view or at a point of it (in its own
    // coordinates), through hit testing: the touch goes to what lies on top there, which must be
    // the view or inside it. True when something took the touch (a control, a row, a tab, a tap
    // recogniser, a view that handles touches).
    bool tap(const std::string& target);
    bool tap(const std::string& target, CGPoint point);
    bool tapView(const std::shared_ptr<UIView>& view);
    bool tapView(const std::shared_ptr<UIView>& view, CGPoint point);
    // A tap at a point of the key window.
    bool tapPoint(CGPoint point);
    // A finger put down at the first point of the view (in its coordinates), moved through the
    // others and lifted at the last; at least two points. True when something took the touch.
    bool drag(const std::string& target, const std::vector<CGPoint>& points);
    // A finger put down on the view at a point of it and held there until its holder moves and
    // lifts it; nullptr when the touch would not land on the view (covered, hidden, an alert in front).
    std::unique_ptr<Finger> press(const std::string& target, CGPoint point);
    std::unique_ptr<Finger> pressView(const std::shared_ptr<UIView>& view, CGPoint point);
    // A swipe of one page width or height across the scroll view with the identifier, or the
    // first one inside that view, letting go at the end: left brings in what lies to the right.
    // It may pass the content's edges. True when a scroll view that scrolls was found.
    bool swipe(const std::string& target, SwipeDirection direction);
    // Spins the date picker with the identifier, or the first one inside that view, to the
    // date. True when an enabled date picker was found.
    bool pickDate(const std::string& target, const NSDate& date);

    // Taps the text field, then types the text one character at a time through the delegate's
    // edit approval; refused characters are left out. True when the field took the focus.
    bool type(const std::string& target, const std::string& text);
    // The same with the whole text inserted at once, as a paste; false when the field refuses pasting.
    bool paste(const std::string& target, const std::string& text);
    bool pressReturn(const std::string& target);
    // Selects the whole text and deletes it, through the delegate's edit approval.
    bool clearText(const std::string& target);

    // The frontmost alert view or action sheet.
    std::optional<AlertReading> alert() const;
    bool tapAlertButton(long index);
    bool tapAlertButton(const std::string& title);

    // The sharing kit's open sheet, the oldest: its line of the screen text, with its title, its
    // text and the answers it takes; empty when no sheet is open.
    //   share sheet "分享到": "土豪送流量，随时用得爽！" [ok] [fail CODE TEXT] [cancel]
    std::string describeShareSheet() const;
    // Ends that sheet's share as the user's would: shared, failed with the kit's code and text,
    // or cancelled. False when no sheet is open.
    bool answerShareSheet(ShareState state, const ShareError& error = {});

    // The controller the user sees: what is presented over the key window's root, going down
    // through navigation tops and selected tabs.
    std::shared_ptr<UIViewController> visibleController() const;
    // The screen as text, one element a line, what lies inside an element indented under it:
    //   screen ZAVLoginViewController "登录"         the visible controller and its title
    //   nav "登录" [back] [right "注册"]             the navigation bar: nav:back, nav:right
    //     text field "" placeholder "手机号" #tfUsername
    //     button "立即登录" #btnLogin
    //     tab "流量银行" selected                     tab:流量银行
    //     row 0.2                                    row:0.2
    //   alert "错误": "密码不能为空" [OK]
    //   share sheet "分享到": "…" [ok] [fail CODE TEXT] [cancel]
    // Only what is in view shows; a controller's view that covers its superview hides what lies
    // beneath. Views describe themselves (UIView::screenText); each keeps its #identifier.
    std::string describe() const;

    // Turns the device; the status bar follows.
    void rotate(UIInterfaceOrientation orientation);
    void background();
    void foreground();

private:
    bool isBlockedByPanel() const;
    bool tapNavigationBar(const std::string& button);
    bool touchAlong(const std::shared_ptr<UIView>& view, const std::vector<CGPoint>& points);
    std::shared_ptr<UIView> focusTextField(const std::string& target);
};

}
