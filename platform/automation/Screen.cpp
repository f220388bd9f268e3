#include "platform/automation/Screen.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/ModalPanel.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"

#include <algorithm>
#include <fmt/format.h>

namespace kovaline {
namespace {

// Visible windows, frontmost first: higher levels, then the later shown.
std::vector<std::shared_ptr<UIWindow>> windowsFrontToBack()
{
    auto windows = UIApplication::sharedApplication()->windows();
    std::reverse(windows.begin(), windows.end());
    std::stable_sort(windows.begin(), windows.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() > b->windowLevel(); });
    return windows;
}

bool isShown(const UIView& view)
{
    return !view.isHidden() && view.alpha() >= 0.01;
}

std::shared_ptr<UIView> findFrontmost(const std::shared_ptr<UIView>& view, const std::string& identifier)
{
    if (!isShown(*view))
        return nullptr;
    const auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto found = findFrontmost(*it, identifier))
            return found;
    }
    return view->accessibilityIdentifier() == identifier ? view : nullptr;
}

// Delivers a touch to the control or table row the hit view belongs to.
bool deliverTouch(const std::shared_ptr<UIView>& hit)
{
    for (auto view = hit; view; view = view->superview()) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(view)) {
            control->touchDown();
            control->touchUp(true);
            return true;
        }
        if (UITapGestureRecognizer::tapView(*view))
            return true;
        auto cell = std::dynamic_pointer_cast<UITableViewCell>(view);
        auto table = cell ? std::dynamic_pointer_cast<UITableView>(cell->superview()) : nullptr;
        if (table) {
            if (auto indexPath = table->indexPathForCell(*cell))
                table->selectRowByUser(*indexPath);
            return true;
        }
    }
    return false;
}

// The view itself when it is a T, else the first T inside it, depth first.
template <class T>
std::shared_ptr<T> firstViewOfKind(const std::shared_ptr<UIView>& view)
{
    if (auto typed = std::dynamic_pointer_cast<T>(view))
        return typed;
    for (const auto& subview : view->subviews()) {
        if (auto inner = firstViewOfKind<T>(subview))
            return inner;
    }
    return nullptr;
}

std::shared_ptr<ModalPanel> frontmostPanel()
{
    auto panels = ModalPanel::panelsOnScreen();
    return panels.empty() ? nullptr : panels.back();
}

std::string quoted(const std::optional<std::string>& text)
{
    return text ? fmt::format("\"{}\"", *text) : "nil";
}

std::string describeView(const UIView& view)
{
    std::string line;
    if (auto field = dynamic_cast<const UITextField*>(&view)) {
        line = fmt::format("text field \"{}\"", field->isSecureTextEntry() ? std::string(utf16Length(field->text()), '*') : field->text());
        if (field->placeholder())
            line += fmt::format(" placeholder \"{}\"", *field->placeholder());
        if (!field->isEnabled())
            line += " disabled";
    } else if (auto button = dynamic_cast<const UIButton*>(&view)) {
        line = fmt::format("button {}", quoted(button->accessibilityLabel()));
        if (!button->isEnabled())
            line += " disabled";
        if (button->isSelected())
            line += " selected";
    } else if (auto toggle = dynamic_cast<const UISwitch*>(&view)) {
        line = toggle->isOn() ? "switch on" : "switch off";
    } else if (auto indicator = dynamic_cast<const UIActivityIndicatorView*>(&view)) {
        if (indicator->isAnimating())
            line = "busy";
    } else if (auto label = view.accessibilityLabel(); label && !label->empty()) {
        line = fmt::format("text \"{}\"", *label);
    }
    if (!view.accessibilityIdentifier().empty())
        line += (line.empty() ? "" : " ") + fmt::format("#{}", view.accessibilityIdentifier());
    return line;
}

void describeTree(const UIView& view, std::string& out)
{
    if (!isShown(view))
        return;
    if (auto line = describeView(view); !line.empty())
        out += "  " + line + "\n";
    if (dynamic_cast<const UIButton*>(&view))
        return;
    for (const auto& subview : view.subviews())
        describeTree(*subview, out);
}

std::string describePanel(const ModalPanel& panel)
{
    const auto* alertView = dynamic_cast<const UIAlertView*>(&panel);
    std::string out = fmt::format("{} {}", alertView ? "alert" : "action sheet", quoted(panel.title()));
    if (alertView)
        out += fmt::format(": {}", quoted(alertView->message()));
    for (const auto& title : panel.buttonTitles())
        out += fmt::format(" [{}]", title);
    return out + "\n";
}

}

std::shared_ptr<UIView> Screen::find(const std::string& identifier) const
{
    if (identifier.empty())
        return nullptr;
    for (const auto& window : windowsFrontToBack()) {
        if (auto found = findFrontmost(window, identifier))
            return found;
    }
    return nullptr;
}

bool Screen::isBlockedByPanel() const
{
    return frontmostPanel() != nullptr;
}

bool Screen::tap(const std::string& identifier)
{
    return tapView(find(identifier));
}

bool Screen::tapView(const std::shared_ptr<UIView>& view)
{
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return false;
    auto window = view->window();
    if (!window)
        return false;
    CGRect bounds = view->bounds();
    CGPoint centre = view->convertPointToView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), window.get());
    auto hit = window->hitTest(centre);
    if (!hit || !hit->isDescendantOfView(view.get()))
        return false;
    return deliverTouch(hit);
}

bool Screen::swipe(const std::string& identifier, SwipeDirection direction)
{
    auto view = find(identifier);
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return false;
    auto scrollView = firstViewOfKind<UIScrollView>(view);
    if (!scrollView || !scrollView->isScrollEnabled())
        return false;
    CGPoint offset = scrollView->contentOffset();
    CGSize size = scrollView->bounds().size;
    switch (direction) {
    case SwipeDirection::Left:
        offset.x += size.width;
        break;
    case SwipeDirection::Right:
        offset.x -= size.width;
        break;
    case SwipeDirection::Up:
        offset.y += size.height;
        break;
    case SwipeDirection::Down:
        offset.y -= size.height;
        break;
    }
    scrollView->dragToContentOffset(offset);
    return true;
}

bool Screen::pickDate(const std::string& identifier, const NSDate& date)
{
    auto view = find(identifier);
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return false;
    auto picker = firstViewOfKind<UIDatePicker>(view);
    if (!picker || !picker->isEnabled() || !picker->isVisibleOnScreen())
        return false;
    picker->pickDateByUser(date);
    return true;
}

bool Screen::tapPoint(CGPoint point)
{
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window || isBlockedByPanel())
        return false;
    auto hit = window->hitTest(point);
    return hit && deliverTouch(hit);
}

std::shared_ptr<UIView> Screen::focusTextField(const std::string& identifier)
{
    auto field = find<UITextField>(identifier);
    if (!field || !tapView(field) || !field->isEditing())
        return nullptr;
    return field;
}

bool Screen::type(const std::string& identifier, const std::string& text)
{
    auto field = std::static_pointer_cast<UITextField>(focusTextField(identifier));
    if (!field)
        return false;
    for (size_t offset = 0; offset < text.size();) {
        size_t start = offset;
        nextCodePoint(text, offset);
        field->insertText(text.substr(start, offset - start));
    }
    return true;
}

bool Screen::paste(const std::string& identifier, const std::string& text)
{
    auto field = std::static_pointer_cast<UITextField>(focusTextField(identifier));
    if (!field || !field->canPerformAction("paste:"))
        return false;
    field->insertText(text);
    return true;
}

bool Screen::clearText(const std::string& identifier)
{
    auto field = std::static_pointer_cast<UITextField>(focusTextField(identifier));
    return field && field->replaceCharactersInRange(NSRange { 0, utf16Length(field->text()) }, "");
}

bool Screen::pressReturn(const std::string& identifier)
{
    auto field = find<UITextField>(identifier);
    if (!field || !field->isEditing() || isBlockedByPanel())
        return false;
    field->pressReturn();
    return true;
}

std::optional<AlertReading> Screen::alert() const
{
    auto panel = frontmostPanel();
    if (!panel)
        return std::nullopt;
    AlertReading reading;
    reading.title = panel->title();
    reading.buttons = panel->buttonTitles();
    reading.cancelButtonIndex = panel->cancelButtonIndex();
    if (auto alertView = std::dynamic_pointer_cast<UIAlertView>(panel))
        reading.message = alertView->message();
    else
        reading.kind = AlertReading::Kind::ActionSheet;
    return reading;
}

bool Screen::tapAlertButton(long index)
{
    auto panel = frontmostPanel();
    return panel && panel->tapButtonAtIndex(index);
}

bool Screen::tapAlertButton(const std::string& title)
{
    auto panel = frontmostPanel();
    if (!panel)
        return false;
    const auto& titles = panel->buttonTitles();
    auto found = std::find(titles.begin(), titles.end(), title);
    return found != titles.end() && panel->tapButtonAtIndex(found - titles.begin());
}

std::shared_ptr<UIViewController> Screen::visibleController() const
{
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto controller = window ? window->rootViewController() : nullptr;
    while (controller) {
        if (auto presented = controller->presentedViewController())
            controller = presented;
        else if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller); navigation && navigation->topViewController())
            controller = navigation->topViewController();
        else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(controller); tabs && tabs->selectedViewController())
            controller = tabs->selectedViewController();
        else
            break;
    }
    return controller;
}

std::string Screen::describe() const
{
    std::string out;
    if (auto controller = visibleController())
        out += fmt::format("screen {} {}\n", controller->className(), quoted(controller->title()));
    auto windows = windowsFrontToBack();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        describeTree(**it, out);
    for (const auto& panel : ModalPanel::panelsOnScreen())
        out += describePanel(*panel);
    return out;
}

void Screen::rotate(UIInterfaceOrientation orientation)
{
    UIApplication::sharedApplication()->rotateDevice(orientation);
}

void Screen::background()
{
    UIApplication::sharedApplication()->enterBackground();
}

void Screen::foreground()
{
    UIApplication::sharedApplication()->enterForeground();
}

}
