#pragma once

#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// What alert views and action sheets share: a title, a list of buttons with a cancel index,
// and being on screen from show until a button closes them. Shown panels are held by the
// platform, as the real one holds a shown alert.
class ModalPanel : public UIView {
public:
    // The panels on screen, oldest first.
    static std::vector<std::shared_ptr<ModalPanel>> panelsOnScreen();

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    // nullopt for an index that is no button.
    std::optional<std::string> buttonTitleAtIndex(long index) const;
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    long cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(long index) { cancelButtonIndex_ = index; }
    bool isVisible() const;

    // A tap of the user on a button: the clicked call, then the dismissal. False for an index
    // that is no button or a panel not on screen.
    bool tapButtonAtIndex(long index);
    // Closes the panel as if the button was chosen, without the clicked call.
    void dismissWithClickedButtonIndex(long index, bool animated);

protected:
    void showPanel();
    virtual void notifyClicked(long index) = 0;
    virtual void notifyWillDismiss(long index) = 0;
    virtual void notifyDidDismiss(long index) = 0;

private:
    std::optional<std::string> title_;
    std::vector<std::string> buttonTitles_;
    long cancelButtonIndex_ = -1;
};

}
