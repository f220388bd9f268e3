/*
 * Keeps one process-wide list of shown panels, and a panel counts as visible exactly when it is in
 * that list. Showing appends the panel's own shared pointer, so a shown panel stays alive while it
 * is on screen. Dismissal removes it between the will-dismiss and did-dismiss notifications.
 */
#include "platform/uikit/ModalPanel.h"

#include "platform/foundation/SharedInstances.h"

#include <algorithm>

namespace kovaline {
namespace {

struct PanelsOnScreen {
    std::vector<std::shared_ptr<ModalPanel>> panels;
};

std::vector<std::shared_ptr<ModalPanel>>& shownPanels()
{
    return sharedInstance<PanelsOnScreen>()->panels;
}

}

std::vector<std::shared_ptr<ModalPanel>> ModalPanel::panelsOnScreen()
{
    // Returns a copy, so callers may dismiss panels while iterating over the result.
    return shownPanels();
}

long ModalPanel::addButtonWithTitle(const std::string& title)
{
    buttonTitles_.push_back(title);
    // The new button's index, counting from 0 in the order buttons were added.
    return numberOfButtons() - 1;
}

std::optional<std::string> ModalPanel::buttonTitleAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return std::nullopt;
    return buttonTitles_[static_cast<size_t>(index)];
}

bool ModalPanel::isVisible() const
{
    const auto& panels = shownPanels();
    return std::any_of(panels.begin(), panels.end(), [this](const auto& panel) { return panel.get() == this; });
}

void ModalPanel::showPanel()
{
    // Showing twice adds the panel only once.
    if (isVisible())
        return;
    shownPanels().push_back(std::static_pointer_cast<ModalPanel>(sharedView()));
}

bool ModalPanel::tapButtonAtIndex(long index)
{
    if (!isVisible() || !buttonTitleAtIndex(index))
        return false;
    // Keeps the panel alive through the callbacks, even if they drop every other reference to it.
    auto self = sharedView();
    notifyClicked(index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void ModalPanel::dismissWithClickedButtonIndex(long index, bool)
{
    if (!isVisible())
        return;
    auto self = std::static_pointer_cast<ModalPanel>(sharedView());
    notifyWillDismiss(index);
    // The will-dismiss call still sees the panel as visible; the did-dismiss call sees it gone.
    std::erase(shownPanels(), self);
    notifyDidDismiss(index);
}

}
