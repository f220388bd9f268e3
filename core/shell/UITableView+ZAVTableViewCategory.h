#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "shared_utils/foundation/SUTargetObject.h"

#include <memory>
#include <optional>

// An image over a table view, shown when its list is empty or could not be loaded; a tap on it
// may call an operation (a retry) on a target that the table holds until the overlay goes:
//
//   ZAVTableViewCategory::showIssueWithImage(*table, UIImage::imageNamed("img_network_issue"),
//       controller, SUTargetObject::selector("reload", &RedPacketHome::reload));
//   ZAVTableViewCategory::removeIssueView(*table);
namespace ZAVTableViewCategory {

// Replaces any overlay shown before. Taps reach the operation only when both it and the target
// are given; the operation is called without argument.
void showIssueWithImage(UITableView& table, std::shared_ptr<UIImage> image, std::shared_ptr<NSObject> target,
    std::optional<SUTargetObject::Selector> selector);
// Takes the overlay off and forgets its target and operation; harmless when none is shown.
void removeIssueView(UITableView& table);
// Calls the operation on the target when there is a target and it answers the operation.
void onTapMaksImageView(UITableView& table, UITapGestureRecognizer& recognizer);

std::shared_ptr<UIImageView> maskImageView(const UITableView& table);
void setMaskImageView(UITableView& table, std::shared_ptr<UIImageView> imageView);
std::shared_ptr<NSObject> maskImageViewTarget(const UITableView& table);
void setMaskImageViewTarget(UITableView& table, std::shared_ptr<NSObject> target);
std::optional<SUTargetObject::Selector> maskImageViewSelector(const UITableView& table);
void setMaskImageViewSelector(UITableView& table, std::optional<SUTargetObject::Selector> selector);
std::shared_ptr<UITapGestureRecognizer> maskImageViewGesture(const UITableView& table);
void setMaskImageViewGesture(UITableView& table, std::shared_ptr<UITapGestureRecognizer> gesture);

}
