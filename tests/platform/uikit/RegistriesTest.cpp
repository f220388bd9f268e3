/*
 * Checks that the scene, nib, image and segue registries refuse a second registration under the
 * same identifier and report it on stderr, and that only an explicit replace changes an entry.
 * Each registry is wrapped in a Registry of add, replace and markOf functions. These register
 * entries that carry a number and read that number back, so one loop can drive all four the same
 * way. Segues build on the storyboard's scene registry: a source scene is registered once, and
 * each mark gets its own destination scene.
 */
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINib.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The storyboard name shared by scenes and segues.
constexpr const char* kStoryboard = "Test";

// One registry by identifier, driven through its own calls: each entry is told apart by a number
// it carries (a scene's title, a nib view's tag, an image's width, the title of a segue's
// destination).
struct Registry {
    const char* kind;
    std::function<bool(const std::string& identifier, int mark)> add;
    // None for a registry that nothing swaps entries of.
    std::function<bool(const std::string& identifier, int mark)> replace;
    // The mark of the entry registered under the identifier, 0 without one.
    std::function<int(const std::string& identifier)> markOf;
};

// A scene whose controller is titled with the mark, which markOf parses back.
UIStoryboard::Scene markedScene(int mark)
{
    return { [mark](UIStoryboard&) {
                auto controller = UIViewController::create();
                controller->setTitle(std::to_string(mark));
                return controller;
            },
        nullptr };
}

// A nib builder whose only object is a view tagged with the mark.
UINib::Builder markedNib(int mark)
{
    return [mark](const std::shared_ptr<NSObject>&) {
        auto view = UIView::create(CGRectZero);
        view->setTag(mark);
        return UINib::Objects { view };
    };
}

// Segues leave the scene "Source" for the scene whose title is the mark.
constexpr const char* kSegueSource = "Source";

// Registers the source scene only when it cannot yet be instantiated, so repeated adds do not trip
// the scene registry's own refusal. Each mark still gets a fresh destination scene, so a refused
// second add is refused by the segue registry itself.
bool addMarkedSegue(const std::string& identifier, int mark)
{
    const auto destination = "Destination" + std::to_string(mark);
    auto storyboard = UIStoryboard::storyboardWithName(kStoryboard);
    if (!storyboard || !storyboard->instantiateViewControllerWithIdentifier(kSegueSource))
        UIStoryboard::registerScene(kStoryboard, kSegueSource, markedScene(0));
    UIStoryboard::registerScene(kStoryboard, destination, markedScene(mark));
    return UIStoryboard::registerSegue(kStoryboard, kSegueSource, identifier, destination, UIStoryboardSegue::Kind::Push);
}

int markedSegueDestination(const std::string& identifier)
{
    auto storyboard = UIStoryboard::storyboardWithName(kStoryboard);
    // Each step yields null when its lookup fails, so any missing piece gives 0.
    auto source = storyboard ? storyboard->instantiateViewControllerWithIdentifier(kSegueSource) : nullptr;
    auto segue = source ? storyboard->segueFrom(source, identifier) : nullptr;
    // A destination without a title counts as 0, the value markOf uses for no entry.
    return segue ? std::stoi(segue->destinationViewController()->title().value_or("0")) : 0;
}

// Images carry the mark as their width, with a height of 1.
const Registry kRegistries[] = {
    { "scene",
        [](const std::string& identifier, int mark) { return UIStoryboard::registerScene(kStoryboard, identifier, markedScene(mark)); },
        [](const std::string& identifier, int mark) { return UIStoryboard::replaceScene(kStoryboard, identifier, markedScene(mark)); },
        [](const std::string& identifier) {
            auto storyboard = UIStoryboard::storyboardWithName(kStoryboard);
            auto controller = storyboard ? storyboard->instantiateViewControllerWithIdentifier(identifier) : nullptr;
            return controller ? std::stoi(controller->title().value_or("0")) : 0;
        } },
    { "nib",
        [](const std::string& identifier, int mark) { return UINib::registerNib(identifier, markedNib(mark)); },
        [](const std::string& identifier, int mark) { return UINib::replaceNib(identifier, markedNib(mark)); },
        [](const std::string& identifier) {
            auto objects = UINib::loadNibNamed(identifier, nullptr);
            // Only the first loaded object is checked, and it must be a UIView.
            auto view = objects.empty() ? nullptr : std::dynamic_pointer_cast<UIView>(objects.front());
            return view ? static_cast<int>(view->tag()) : 0;
        } },
    { "image",
        [](const std::string& identifier, int mark) { return UIImage::registerImageNamed(identifier, CGSizeMake(mark, 1)); },
        [](const std::string& identifier, int mark) { return UIImage::replaceImageNamed(identifier, CGSizeMake(mark, 1)); },
        [](const std::string& identifier) {
            auto image = UIImage::imageNamed(identifier);
            return image ? static_cast<int>(image->size().width) : 0;
        } },
    { "segue", addMarkedSegue, nullptr, markedSegueDestination },
};

class RegistriesTest : public kovaline::PlatformTest { };

TEST_F(RegistriesTest, ASecondRegistrationIsRefusedNamingTheIdentifierAndOnlyAReplaceSwapsAnEntry)
{
    for (const auto& registry : kRegistries) {
        SCOPED_TRACE(registry.kind);
        ASSERT_TRUE(registry.add("LoginViewController", 1));
        EXPECT_EQ(registry.markOf("LoginViewController"), 1);

        // Stderr is captured around the refused add so the message can be searched; kind must
        // match the word the registry prints for itself.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(registry.add("LoginViewController", 2));
        const std::string refusal = testing::internal::GetCapturedStderr();
        EXPECT_NE(refusal.find(std::string(registry.kind) + " \"LoginViewController\" is already registered"), std::string::npos) << refusal;
        EXPECT_EQ(registry.markOf("LoginViewController"), 1) << "the first registration stays";
        if (!registry.replace)
            continue;

        EXPECT_TRUE(registry.replace("LoginViewController", 3));
        EXPECT_EQ(registry.markOf("LoginViewController"), 3);

        testing::internal::CaptureStderr();
        // The identifier lacks a letter, so it names no entry: the replace fails, prints that it
        // is not registered, and creates nothing.
        EXPECT_FALSE(registry.replace("LoginViewControler", 4)) << "a misspelt replace swaps nothing";
        const std::string missing = testing::internal::GetCapturedStderr();
        EXPECT_NE(missing.find("\"LoginViewControler\" is not registered"), std::string::npos) << missing;
        EXPECT_EQ(registry.markOf("LoginViewControler"), 0);
    }
}

}
