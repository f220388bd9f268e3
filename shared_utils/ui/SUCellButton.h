#pragma once

#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UITableViewCell.h"
#include "shared_utils/foundation/SUTargetObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A table cell that acts as a button with several tap targets: highlighted while a finger is
// on it, it calls each target's operation, in the order added, when the finger lifts.
//
//   auto cell = UIView::create<SUCellButton>(CGRectMake(0, 0, 320, 44));
//   cell->addTargetForTap(screen, SUTargetObject::selector("onRecord", &Screen::onRecord));
class SUCellButton : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "rerecord button";

    void initWithFrame(const CGRect& frame) override;

    // Nothing when the target or the operation is missing, or the pair is registered already.
    void addTargetForTap(const std::shared_ptr<NSObject>& target, const SUTargetObject::Selector& action);
    // The target's entries with the operation of that name, or all of them without a name.
    void removeTargetForTap(const std::shared_ptr<NSObject>& target, const std::optional<std::string>& actionName);
    // Sends each live target its operation, in order.
    void callTargetTap();

    // The press recogniser's action: highlighted as it begins; as it ends, not, and the targets.
    void onPressed(UILongPressGestureRecognizer& recognizer);

    const std::vector<std::shared_ptr<SUTargetObject>>& targets() const { return targets_; }
    // Entry i names the operation of targets()[i].
    const std::vector<std::string>& actions() const { return actions_; }

private:
    std::vector<std::shared_ptr<SUTargetObject>> targets_;
    std::vector<std::string> actions_;
};
