#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/uikit/UIActionSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// The choice sheets of the data forms (flow type, message): the choices in order, then "取消",
// the current choice marked destructive, the cancel index equal to the number of choices; and the
// bank amounts those forms weigh a type against.
//
//     ChoiceSheet::show(titles, current, self, view());   // answered by actionSheetClickedButtonAtIndex
class ChoiceSheet {
public:
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kNoTypeText = "请选择流量类型";

    // Shown in the view; `marked` outside the choices marks none.
    static std::shared_ptr<UIActionSheet> show(const std::vector<std::string>& choices, long marked,
        std::weak_ptr<UIActionSheetDelegate> delegate, const std::shared_ptr<UIView>& view, long tag = 0);
    // The flow types by title, the current one marked.
    static std::shared_ptr<UIActionSheet> showTypes(const std::vector<std::shared_ptr<ZAVFlowType>>& types,
        const std::shared_ptr<ZAVFlowType>& current, std::weak_ptr<UIActionSheetDelegate> delegate,
        const std::shared_ptr<UIView>& view, long tag = 0);

    // The held bank's whole amount and giftable amount of the type, in kilobytes: the type is
    // one of the seven shared types by identity; 0 for any other, for none and without a bank.
    static double bankTotal(const std::shared_ptr<ZAVFlowType>& type);
    static double bankPresent(const std::shared_ptr<ZAVFlowType>& type);
};

}
