#pragma once

#include "bank/RecipientPicker.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SURichTextView.h"
#include "tests/support/TableRows.h"

#include <string>
#include <vector>

namespace kovaline {

// What a recipient picker lists, read down its table: "[header]" before the first row of each
// section that has rows, then each row's "name number".
class PickerListing {
public:
    static std::vector<std::string> read(Screen& screen)
    {
        std::vector<std::string> lines;
        auto table = screen.find<UITableView>("tableView");
        TableRows::read(screen, "tableView", [&](const NSIndexPath& indexPath, UITableViewCell& cell) {
            if (indexPath.row == 0) {
                auto header = table->headerViewForSection(indexPath.section);
                auto label = header ? std::dynamic_pointer_cast<UILabel>(header->subviews().front()) : nullptr;
                lines.push_back("[" + (label ? label->text().value_or("") : std::string()) + "]");
            }
            auto text = std::dynamic_pointer_cast<SURichTextView>(cell.viewWithTag(RecipientPicker::kNameTag));
            lines.push_back(text ? text->text().value_or("") : "");
        });
        return lines;
    }
};

}
