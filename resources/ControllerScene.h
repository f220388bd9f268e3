#pragma once

// The parts that the scene builders of the storyboards share, and the scene lines of the
// composition root. A builder reads as the storyboard would:
//
//   auto& screen = dynamic_cast<DrawDataViewController&>(owner);
//   auto view = UIView::create(UIScreen::mainScreen().bounds());
//   DrawDataViewController::Outlets outlets;
//   outlets.lblTotalData = outlet<UILabel>(view, "lblTotalData", kTotalFrame);
//   outlets.tfDataSize = textField(view, "tfDataSize", kSizeFrame, "请输入流量(MB)");
//   connect(button(view, "btnSubmit", kSubmitFrame, "确定取出"), screen, &DrawDataViewController::onSubmitClicked);
//   screen.setOutlets(outlets);
//   screen.setView(view);
//
// and a table's prototype cell lists its parts with the tags the screen finds them by:
//
//   prototypeCell(Records::kCellIdentifier, { { Records::kKindTag, UIView::create<UILabel>(kKindFrame) }, ... });

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SURichTextView.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kovaline {

// One scene of a storyboard as the composition root registers it; the identifier is the class
// name of the scene's controller.
struct StoryboardScene {
    std::string storyboard;
    std::string identifier;
    UIStoryboard::Scene scene;
    bool isInitial = false;
};

// A scene whose controller is a new Controller with its view built by the builder when it loads.
template <class Controller>
StoryboardScene scene(std::string storyboard, UIViewController::ViewBuilder buildView)
{
    return { std::move(storyboard), classNameOf<Controller>(),
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<Controller>(); },
            std::move(buildView) } };
}

// The place of a screen still to come: a plain controller under the identifier its class will
// have, with its view built by the builder.
inline StoryboardScene placeholderScene(std::string storyboard, std::string identifier, UIViewController::ViewBuilder buildView)
{
    return { std::move(storyboard), std::move(identifier),
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create(); }, std::move(buildView) } };
}

// A scene whose controller, a container such as a navigation or tab controller, is made whole
// (children included) by the maker.
template <class Container>
StoryboardScene containerScene(std::string storyboard, std::function<std::shared_ptr<Container>(UIStoryboard&)> make)
{
    return { std::move(storyboard), classNameOf<Container>(),
        { [make = std::move(make)](UIStoryboard& board) -> std::shared_ptr<UIViewController> { return make(board); },
            nullptr } };
}

// The scene as its storyboard's initial scene.
inline StoryboardScene initial(StoryboardScene scene)
{
    scene.isInitial = true;
    return scene;
}

// How a builder makes a view: set up in code (initWithFrame), or as the storyboard decodes it
// (initWithCoder), which gives some views their storyboard look.
enum class Made { inCode, decoded };

// The view named `name` (its outlet name, the identifier automation finds it by; empty for a
// view nobody looks up), added to the parent unless the parent is nullptr; answers the view.
template <class View>
std::shared_ptr<View> named(std::shared_ptr<View> view, const std::shared_ptr<UIView>& parent, const std::string& name)
{
    view->setAccessibilityIdentifier(name);
    if (parent)
        parent->addSubview(view);
    return view;
}

// A new view of class View, named and added as `named` does.
template <class View>
std::shared_ptr<View> outlet(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    Made made = Made::inCode)
{
    return named(made == Made::decoded ? UIView::decode<View>(frame) : UIView::create<View>(frame), parent, name);
}

// A custom button with its title.
inline std::shared_ptr<UIButton> button(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& title)
{
    auto made = UIButton::buttonWithType(UIButtonType::Custom);
    made->setFrame(frame);
    made->setTitle(title, UIControlStateNormal);
    return named(made, parent, name);
}

// Whether a text field hides what is typed.
enum class Entry { plain, secure };

// A text field showing the placeholder while empty.
inline std::shared_ptr<UITextField> textField(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& placeholder, Entry entry = Entry::plain)
{
    auto field = outlet<UITextField>(parent, name, frame);
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(entry == Entry::secure);
    return field;
}

// A label showing the text.
inline std::shared_ptr<UILabel> label(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& text, Made how = Made::inCode)
{
    auto made = outlet<UILabel>(parent, name, frame, how);
    made->setText(text);
    return made;
}

// A text with its `underlined` part drawn as a link.
inline std::shared_ptr<SUUnderLineView> link(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& text, const std::string& underlined)
{
    auto made = SUUnderLineView::labelWithText(text, underlined);
    made->setFrame(frame);
    return named(made, parent, name);
}

// Sends the control's events (a tap by default) to the screen's action, as the storyboard
// connects them, and answers the control; the control holds the screen weakly.
template <class Control, class Screen, class Owner>
std::shared_ptr<Control> connect(const std::shared_ptr<Control>& control, Screen& screen, void (Owner::*action)(UIControl&),
    unsigned events = UIControlEventTouchUpInside)
{
    static_assert(std::is_base_of_v<UIControl, Control>, "only a control sends actions");
    static_assert(std::is_base_of_v<Owner, Screen>, "the action is the screen's own");
    control->addTarget(screen.template sharedAs<Owner>(), action, events);
    return control;
}

// A control whose tap triggers the screen's segue, asking the screen first; answers the control.
template <class Control>
std::shared_ptr<Control> connectSegue(const std::shared_ptr<Control>& control, UIViewController& screen, const std::string& identifier)
{
    control->addTarget(screen.shared_from_this(), [identifier](NSObject& target, UIControl& sender) {
        static_cast<UIViewController&>(target).triggerSegueWithIdentifier(identifier, sender.shared_from_this());
    }, UIControlEventTouchUpInside);
    return control;
}

// A segmented control of the titles with the segment `selected` chosen.
inline std::shared_ptr<UISegmentedControl> segments(const std::shared_ptr<UIView>& parent, const std::string& name,
    const CGRect& frame, std::vector<std::string> titles, long selected)
{
    auto made = UISegmentedControl::createWithItems(std::move(titles));
    made->setFrame(frame);
    made->setSelectedSegmentIndex(selected);
    return named(made, parent, name);
}

// The view, marked with the tag the screen finds it by, added to the content of a prototype cell;
// answers the view.
template <class View>
std::shared_ptr<View> tagged(const std::shared_ptr<UITableViewCell>& cell, long tag, std::shared_ptr<View> view)
{
    view->setTag(tag);
    cell->contentView()->addSubview(view);
    return view;
}

// A view of a prototype cell with the tag the screen finds it by.
struct CellPart {
    long tag;
    std::shared_ptr<UIView> view;
};

// A prototype cell of the table under the identifier, its parts in its content in order.
inline std::shared_ptr<UITableViewCell> prototypeCell(const std::string& identifier, std::initializer_list<CellPart> parts)
{
    auto cell = UITableViewCell::create(UITableViewCellStyle::Default, identifier);
    for (const auto& part : parts)
        tagged(cell, part.tag, part.view);
    return cell;
}

// A rich text in a row: a text, not a control, so that a touch on it goes to the row.
inline std::shared_ptr<SURichTextView> rowText(const CGRect& frame)
{
    auto text = UIView::create<SURichTextView>(frame);
    text->setUserInteractionEnabled(false);
    return text;
}

}
