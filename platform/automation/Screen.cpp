/*
 * Drives the on-screen interface for automation by walking the application's windows. It orders
 * them front to back, builds a tree of shown views clipped to what is in view, and finds views by
 * accessibility identifier or by tab: and row: handles matched against that tree. Taps, drags and
 * presses all go through pressView, which hit-tests the window so that a touch lands only where
 * the view is on top, and then hands the touch to a Finger. While a modal panel is on screen, tap
 * names one of its buttons and most other actions refuse. describe renders the visible controller,
 * the navigation bar, the element tree, panels and the share sheet as indented text.
 */
#include "platform/automation/Screen.h"

#include "platform/foundation/PrintableText.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/ModalPanel.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarButton.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace kovaline {
namespace {

// Handle prefixes: find reads tab: and row:, and tap reads nav:. The rest of the target after the
// prefix is the name that is matched.
constexpr std::string_view kTabHandle = "tab:";
constexpr std::string_view kRowHandle = "row:";
constexpr std::string_view kNavigationHandle = "nav:";

// Visible windows, frontmost first: higher levels, then the later shown.
std::vector<std::shared_ptr<UIWindow>> windowsFrontToBack()
{
    // The list is reversed before the stable sort by descending level so that windows of equal
    // level keep later-shown-first order. For example, A(level 0), B(level 1), C(level 0) reverse
    // to C, B, A and then sort to B, C, A.
    auto windows = UIApplication::sharedApplication()->windows();
    std::reverse(windows.begin(), windows.end());
    std::stable_sort(windows.begin(), windows.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() > b->windowLevel(); });
    return windows;
}

// Only the view's own flags are checked, and an alpha of 0.005 counts as not shown. Callers
// recurse from the window down, so every ancestor has already passed the same test.
bool isShown(const UIView& view)
{
    return !view.isHidden() && view.alpha() >= 0.01;
}

// The search runs depth first over subviews from last to first, so a match drawn on top wins over
// one beneath, and the view itself is tested after its subviews. A view that is not shown hides
// its whole subtree. Whether the match lies inside the visible area is not checked.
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

// A shown view as a person sees it: whether any of it lies in view, and the shown views inside it
// in painter's order. What lies beneath a controller's view that covers its superview is left out.
struct Element {
    // For a window, inView is always true. For any other element it says whether its frame meets
    // the part of its superview left in view, and children holds only shown subviews from
    // firstUncoveredSubview upward.
    std::shared_ptr<UIView> view;
    bool inView = false;
    std::vector<Element> children;
};

// Returns the index of the topmost shown subview that is a controller's view and whose frame
// covers the whole bounds, so that elementOf starts there and skips what that subview hides. The
// result is 0 when no subview covers, keeping all of them. Example: for subviews [a, b, c] where b
// is a full-size controller view, the result is 1 and a is left out.
size_t firstUncoveredSubview(const UIView& view)
{
    const auto& subviews = view.subviews();
    for (size_t index = subviews.size(); index-- > 0;) {
        const auto& subview = *subviews[index];
        if (subview.viewController() && isShown(subview) && CGRectContainsRect(subview.frame(), view.bounds()))
            return index;
    }
    return 0;
}

// `visible` is the part of the view that its clipping ancestors and the window leave in view, in its coordinates.
Element elementOf(const std::shared_ptr<UIView>& view, const CGRect& visible, bool inView)
{
    Element element { view, inView, {} };
    // An empty visible rect still yields the element with its inView flag, but with no children,
    // which prunes subtrees that are scrolled or clipped out of view.
    if (CGRectIsEmpty(visible))
        return element;
    const auto& subviews = view->subviews();
    for (size_t index = firstUncoveredSubview(*view); index < subviews.size(); ++index) {
        const auto& subview = subviews[index];
        if (!isShown(*subview))
            continue;
        CGRect frame = subview->frame();
        CGRect bounds = subview->bounds();
        // Converts the visible rect from the parent's coordinates into the subview's by
        // subtracting the frame origin and adding the bounds origin. Example: visible
        // (0,0,320,480), a frame at (0,100) and a bounds origin (0,200) give (0,100,320,480).
        CGRect inSubview = CGRectOffset(visible, bounds.origin.x - frame.origin.x, bounds.origin.y - frame.origin.y);
        // Only a clipping subview narrows what its descendants can show; without clipping, a child
        // may lie in view outside its parent's bounds.
        if (subview->clipsToBounds())
            inSubview = CGRectIntersection(inSubview, bounds);
        // The frame and visible are both in the parent's coordinates, so their intersection tells
        // whether any of the subview lies in view.
        element.children.push_back(elementOf(subview, inSubview, CGRectIntersectsRect(frame, visible)));
    }
    return element;
}

// The shown windows as elements, back to front.
std::vector<Element> screenElements()
{
    auto windows = windowsFrontToBack();
    std::vector<Element> elements;
    // Walking the front-to-back list backwards yields windows back to front, the painter's order
    // that frontmostInView and describeElement rely on. Each window starts with its whole bounds
    // visible.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (isShown(**it))
            elements.push_back(elementOf(*it, (*it)->bounds(), true));
    }
    return elements;
}

// The frontmost view in view that matches, searching what lies on top first.
std::shared_ptr<UIView> frontmostInView(const std::vector<Element>& elements, const std::function<bool(const UIView&)>& matches)
{
    // Elements are ordered back to front, so reverse iteration visits the topmost first. Children
    // are searched before their element, so a match on top beats its container. An element that is
    // out of view is never returned itself, but its children are still searched.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto found = frontmostInView(it->children, matches))
            return found;
        if (it->inView && matches(*it->view))
            return it->view;
    }
    return nullptr;
}

// Parses the whole string as a base-10 number. "2" gives 2, while "2a", " 2" and "" give nullopt,
// which sends such names on to title matching.
std::optional<long> parseNumber(std::string_view text)
{
    long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Matches a tab bar button whose direct superview is a UITabBar. A numeric name is compared with
// the item's position in the bar's items (tab:1 is the second), and any other name with the item's
// title. A title made only of digits is therefore reachable by index alone.
bool isTab(const UIView& view, std::string_view name)
{
    const auto* button = dynamic_cast<const UITabBarButton*>(&view);
    auto bar = button ? std::dynamic_pointer_cast<UITabBar>(button->superview()) : nullptr;
    if (!bar || !button->item())
        return false;
    if (auto index = parseNumber(name)) {
        const auto& items = bar->items();
        auto found = std::find(items.begin(), items.end(), button->item());
        return found != items.end() && found - items.begin() == *index;
    }
    return button->item()->title() == name;
}

// True when the view or any shown descendant carries exactly that accessibility label; hidden
// subtrees are skipped.
bool holdsText(const UIView& view, std::string_view text)
{
    if (view.accessibilityLabel() == text)
        return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
        [&](const auto& subview) { return isShown(*subview) && holdsText(*subview, text); });
}

// A cell whose direct superview is a table matches by its "section.row" text (section 0, row 2
// formats as "0.2") or by any label it holds. A cell for which the table reports no index path
// never matches.
bool isRow(const UIView& view, std::string_view name)
{
    const auto* cell = dynamic_cast<const UITableViewCell*>(&view);
    auto table = cell ? std::dynamic_pointer_cast<UITableView>(cell->superview()) : nullptr;
    auto indexPath = table ? table->indexPathForCell(*cell) : std::nullopt;
    if (!indexPath)
        return false;
    return fmt::format("{}.{}", indexPath->section, indexPath->row) == name || holdsText(view, name);
}

std::shared_ptr<ModalPanel> frontmostPanel()
{
    auto panels = ModalPanel::panelsOnScreen();
    // The last panel in the list is taken as the frontmost; an empty list means no panel blocks
    // input.
    return panels.empty() ? nullptr : panels.back();
}

std::string quoted(const std::optional<std::string>& text)
{
    // Absent text prints as nil; present text prints quoted.
    return text ? quotedText(*text) : "nil";
}

// Expects a non-null topViewController, which both callers check first. The back button counts as
// shown only when more than one controller is stacked, the top item does not hide it, and no left
// button replaces it.
bool showsBackButton(UINavigationController& navigation)
{
    auto& item = navigation.topViewController()->navigationItem();
    return navigation.viewControllers().size() > 1 && !item.hidesBackButton() && !item.leftBarButtonItem();
}

// A side button of the bar by its side or by its title.
std::shared_ptr<UIBarButtonItem> barButtonNamed(const UINavigationItem& item, const std::string& name)
{
    // "left" and "right" always pick a side, returning nullptr when that side is empty, so a
    // button titled "left" or "right" can be reached only by its side.
    if (name == "left")
        return item.leftBarButtonItem();
    if (name == "right")
        return item.rightBarButtonItem();
    // Titles are tried left first, so when both buttons share a title the left one wins.
    for (const auto& barItem : { item.leftBarButtonItem(), item.rightBarButtonItem() }) {
        if (barItem && barItem->title() == name)
            return barItem;
    }
    return nullptr;
}

std::string describeBarItem(const char* side, const std::shared_ptr<UIBarButtonItem>& item)
{
    if (!item)
        return "";
    // The label is the first available of the title, the image name and the custom view's
    // accessibility label; with none of these, only the side is printed, for example " [right]".
    std::string text = side;
    if (item->title())
        text += " " + quotedText(*item->title());
    else if (item->image() && item->image()->name())
        text += " image " + quotedText(*item->image()->name());
    else if (auto label = item->customView() ? item->customView()->accessibilityLabel() : std::nullopt)
        text += " " + quotedText(*label);
    return " [" + text + "]";
}

std::string describeNavigationBar(const std::shared_ptr<UIViewController>& controller)
{
    // Gives nothing outside a navigation controller or while its bar is hidden. The title falls
    // back from the navigation item to the controller, for example: nav "Settings" [back] [right
    // "Edit"].
    auto navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation || navigation->isNavigationBarHidden() || !navigation->topViewController())
        return "";
    auto top = navigation->topViewController();
    auto& item = top->navigationItem();
    std::string line = "nav " + quoted(item.title() ? item.title() : top->title());
    if (showsBackButton(*navigation))
        line += " [back]";
    line += describeBarItem("left", item.leftBarButtonItem());
    line += describeBarItem("right", item.rightBarButtonItem());
    return line + "\n";
}

// A controller's view shown over a screen by hand rather than by a container or a presentation.
std::string popupLine(const UIView& view)
{
    auto controller = view.viewController();
    // Views without a controller give no popup line, and neither do controllers that are embedded
    // in a parent or presented.
    if (!controller || controller->parentViewController() || controller->presentingViewController())
        return "";
    auto window = view.window();
    // The window's root controller gives no popup line either.
    if (!window || window->rootViewController() == controller)
        return "";
    std::string line = "popup " + controller->className();
    if (controller->title())
        line += " " + quotedText(*controller->title());
    return line;
}

void describeElement(const Element& element, const std::string& indent, std::string& out)
{
    const UIView& view = *element.view;
    auto text = view.screenText();
    // A view with no screen text of its own may still print as a popup, and the #identifier is
    // appended to whichever line results.
    std::string line = text.line.empty() ? popupLine(view) : text.line;
    if (!view.accessibilityIdentifier().empty())
        line += (line.empty() ? "" : " ") + fmt::format("#{}", printableText(view.accessibilityIdentifier()));
    // Only elements in view that have some text print. Children indent two more spaces only under
    // a printed line, so unprinted containers add no depth.
    bool printed = element.inView && !line.empty();
    if (printed)
        out += indent + line + "\n";
    // When screenText says the view does not read its subviews, its whole subtree is left out of
    // the text.
    if (!text.readsSubviews)
        return;
    for (const auto& child : element.children)
        describeElement(child, printed ? indent + "  " : indent, out);
}

std::string describePanel(const ModalPanel& panel)
{
    const auto* alertView = dynamic_cast<const UIAlertView*>(&panel);
    // Example output: alert "Error": "Bad input" [OK]. Panels that are not UIAlertView are
    // labelled action sheet and have no message.
    std::string out = fmt::format("{} {}", alertView ? "alert" : "action sheet", quoted(panel.title()));
    if (alertView)
        out += fmt::format(": {}", quoted(alertView->message()));
    for (const auto& title : panel.buttonTitles())
        out += fmt::format(" [{}]", printableText(title));
    return out + "\n";
}

// The view itself when it is a T, else the first T inside it, depth first.
template <class T>
std::shared_ptr<T> firstViewOfKind(const std::shared_ptr<UIView>& view)
{
    // The view is tested before its subviews, and subviews in list order (backmost first), so at
    // each level the lowest matching sibling's subtree wins.
    if (auto typed = std::dynamic_pointer_cast<T>(view))
        return typed;
    for (const auto& subview : view->subviews()) {
        if (auto inner = firstViewOfKind<T>(subview))
            return inner;
    }
    return nullptr;
}

}

std::shared_ptr<UIView> Screen::find(const std::string& target) const
{
    // An empty target finds nothing. Handles match only tabs and rows in view through the element
    // tree, while plain identifiers search every shown window front to back whether or not the
    // view lies in view.
    if (target.empty())
        return nullptr;
    if (target.starts_with(kTabHandle)) {
        auto name = std::string_view(target).substr(kTabHandle.size());
        return frontmostInView(screenElements(), [&](const UIView& view) { return isTab(view, name); });
    }
    if (target.starts_with(kRowHandle)) {
        auto name = std::string_view(target).substr(kRowHandle.size());
        return frontmostInView(screenElements(), [&](const UIView& view) { return isRow(view, name); });
    }
    for (const auto& window : windowsFrontToBack()) {
        if (auto found = findFrontmost(window, target))
            return found;
    }
    return nullptr;
}

bool Screen::isBlockedByPanel() const
{
    return frontmostPanel() != nullptr;
}

bool Screen::tap(const std::string& target)
{
    // While a panel is on screen, the whole target is taken as a button title, so tap("OK") taps
    // the alert's OK. nav: handles act on the navigation controller directly; anything else
    // becomes a hit-tested tap at the view's centre.
    if (isBlockedByPanel())
        return tapAlertButton(target);
    if (target.starts_with(kNavigationHandle))
        return tapNavigationBar(target.substr(kNavigationHandle.size()));
    return tapView(find(target));
}

bool Screen::tap(const std::string& target, CGPoint point)
{
    // This overload neither routes to a panel nor reads nav: handles; with a panel on screen,
    // pressView refuses the tap.
    return tapView(find(target), point);
}

bool Screen::tapView(const std::shared_ptr<UIView>& view)
{
    if (!view)
        return false;
    // The centre is taken from bounds in the view's own coordinates: bounds (0,0,100,44) give
    // (50,22).
    CGRect bounds = view->bounds();
    return tapView(view, CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));
}

bool Screen::tapView(const std::shared_ptr<UIView>& view, CGPoint point)
{
    return touchAlong(view, { point });
}

bool Screen::drag(const std::string& target, const std::vector<CGPoint>& points)
{
    // Fewer than two points are refused before any lookup happens.
    return points.size() >= 2 && touchAlong(find(target), points);
}

std::unique_ptr<Finger> Screen::press(const std::string& target, CGPoint point)
{
    return pressView(find(target), point);
}

std::unique_ptr<Finger> Screen::pressView(const std::shared_ptr<UIView>& view, CGPoint point)
{
    // The press is refused before any touch for a null view, a blocking panel, or a view that is
    // not visible on screen.
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return nullptr;
    auto window = view->window();
    if (!window)
        return nullptr;
    // The finger must land on the view or inside it, not on what covers it.
    auto hit = window->hitTest(view->convertPointToView(point, window.get()));
    // A null hit also refuses the press, as does any hit outside the view's subtree.
    if (!hit || !hit->isDescendantOfView(view.get()))
        return nullptr;
    auto finger = std::make_unique<Finger>(view, point);
    // A Finger whose touch found no view is destroyed here without being lifted, and nullptr is
    // returned.
    return finger->isDown() ? std::move(finger) : nullptr;
}

bool Screen::touchAlong(const std::shared_ptr<UIView>& view, const std::vector<CGPoint>& points)
{
    // The finger goes down at the first point, passes through each later point in order and lifts
    // at the last; a single point makes a tap with no moves.
    auto finger = points.empty() ? nullptr : pressView(view, points.front());
    if (!finger)
        return false;
    for (size_t index = 1; index < points.size(); ++index)
        finger->moveTo(points[index]);
    return finger->lift();
}

bool Screen::tapPoint(CGPoint point)
{
    auto window = UIApplication::sharedApplication()->keyWindow();
    // Unlike pressView, nothing checks in advance what the point lands on; the result is only what
    // lift reports.
    if (!window || isBlockedByPanel())
        return false;
    Finger finger(window, point);
    return finger.lift();
}

bool Screen::tapNavigationBar(const std::string& button)
{
    // Acts on the navigation controller of visibleController rather than on views, so no hit test
    // decides. back pops the top controller animated, a side button gets tap() directly, and true
    // is returned as soon as the action is sent.
    auto controller = visibleController();
    auto navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation || navigation->isNavigationBarHidden() || !navigation->topViewController())
        return false;
    auto& item = navigation->topViewController()->navigationItem();
    if (button == "back") {
        if (!showsBackButton(*navigation))
            return false;
        navigation->popViewControllerAnimated(true);
        return true;
    }
    auto barItem = barButtonNamed(item, button);
    if (!barItem)
        return false;
    barItem->tap();
    return true;
}

bool Screen::swipe(const std::string& target, SwipeDirection direction)
{
    auto view = find(target);
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return false;
    auto scrollView = firstViewOfKind<UIScrollView>(view);
    if (!scrollView || !scrollView->isScrollEnabled())
        return false;
    // Moves the offset one page from where it is now. Example: a Left swipe from (0,0) with bounds
    // 320 wide goes to (320,0), and no clamping happens here.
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

bool Screen::pickDate(const std::string& target, const NSDate& date)
{
    auto view = find(target);
    if (!view || isBlockedByPanel() || !view->isVisibleOnScreen())
        return false;
    // The picker is checked for visibility on its own, because a visible outer view does not make
    // a picker inside it visible.
    auto picker = firstViewOfKind<UIDatePicker>(view);
    if (!picker || !picker->isEnabled() || !picker->isVisibleOnScreen())
        return false;
    picker->pickDateByUser(date);
    return true;
}

std::shared_ptr<UIView> Screen::focusTextField(const std::string& target)
{
    auto field = find<UITextField>(target);
    // Focus comes from a real hit-tested tap; a tap after which the field is not editing counts as
    // failure.
    if (!field || !tapView(field) || !field->isEditing())
        return nullptr;
    return field;
}

bool Screen::type(const std::string& target, const std::string& text)
{
    // The cast only restores the type that focusTextField already found through find<UITextField>.
    auto field = std::static_pointer_cast<UITextField>(focusTextField(target));
    if (!field)
        return false;
    // Inserts one UTF-8 code point per call, because nextCodePoint moves offset past exactly one
    // code point. "aé" inserts "a" (1 byte), then "é" (2 bytes), and the result is true even when
    // inserts are refused.
    for (size_t offset = 0; offset < text.size();) {
        size_t start = offset;
        nextCodePoint(text, offset);
        field->insertText(text.substr(start, offset - start));
    }
    return true;
}

bool Screen::paste(const std::string& target, const std::string& text)
{
    auto field = std::static_pointer_cast<UITextField>(focusTextField(target));
    // The text goes in as one insert, and only when the focused field accepts the paste: action.
    if (!field || !field->canPerformAction("paste:"))
        return false;
    field->insertText(text);
    return true;
}

bool Screen::clearText(const std::string& target)
{
    auto field = std::static_pointer_cast<UITextField>(focusTextField(target));
    // NSRange counts UTF-16 units, so the length comes from utf16Length: "aé😀" spans 4 units
    // rather than 7 bytes.
    return field && field->replaceCharactersInRange(NSRange { 0, utf16Length(field->text()) }, "");
}

bool Screen::pressReturn(const std::string& target)
{
    auto field = find<UITextField>(target);
    // No tap happens here, so the field must already be editing.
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
    // kind stays Alert by default; only a panel that is not a UIAlertView becomes ActionSheet, and
    // only alert views carry a message.
    if (auto alertView = std::dynamic_pointer_cast<UIAlertView>(panel))
        reading.message = alertView->message();
    else
        reading.kind = AlertReading::Kind::ActionSheet;
    return reading;
}

bool Screen::tapAlertButton(long index)
{
    auto panel = frontmostPanel();
    // Out-of-range indices are left to tapButtonAtIndex, whose result is returned.
    return panel && panel->tapButtonAtIndex(index);
}

bool Screen::tapAlertButton(const std::string& title)
{
    auto panel = frontmostPanel();
    if (!panel)
        return false;
    const auto& titles = panel->buttonTitles();
    // Only the first button with exactly that title can be reached by title.
    auto found = std::find(titles.begin(), titles.end(), title);
    return found != titles.end() && panel->tapButtonAtIndex(found - titles.begin());
}

std::string Screen::describeShareSheet() const
{
    auto sheet = SocialShareKit::openSheet();
    // With no open sheet the result is empty, so describe adds no line for it.
    if (!sheet)
        return "";
    return fmt::format("share sheet {}: {} [ok] [fail CODE TEXT] [cancel]\n", quotedText(sheet->shareOptions.title),
        quotedText(sheet->content.content));
}

bool Screen::answerShareSheet(ShareState state, const ShareError& error)
{
    return SocialShareKit::answer(state, error);
}

std::shared_ptr<UIViewController> Screen::visibleController() const
{
    // Starts at the key window's root and steps to a presented controller first, then a navigation
    // top, then a selected tab, stopping at a controller with none of these. A tab controller
    // whose selected navigation controller shows a list gives the list, and a missing key window
    // or root gives nullptr.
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
    auto controller = visibleController();
    // Without a visible controller there is no screen line, and describeNavigationBar receives
    // nullptr and adds nothing.
    if (controller) {
        out += "screen " + controller->className();
        if (controller->title())
            out += " " + quotedText(*controller->title());
        out += "\n";
    }
    out += describeNavigationBar(controller);
    // Window trees start indented two spaces, below the screen and nav lines; every panel and then
    // the share sheet line follow them.
    for (const auto& window : screenElements())
        describeElement(window, "  ", out);
    for (const auto& panel : ModalPanel::panelsOnScreen())
        out += describePanel(*panel);
    return out + describeShareSheet();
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
