/*
 * Builds action sheets from a list of choices. A cancel button is always added after the choices,
 * and one marked choice may be shown as destructive. Also reads per-type amounts from the
 * context's bank: a flow type's position in allFlowTypes indexes a seven-entry array of the bank's
 * totals or giftable amounts. An unknown type or a missing bank gives 0.
 */
#include "bank/ChoiceSheet.h"

#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"

#include <algorithm>
#include <optional>

namespace kovaline {
namespace {

// The position of the very shared type among the seven.
std::optional<size_t> sharedIndex(const std::shared_ptr<ZAVFlowType>& type)
{
    const auto& all = ZAVFlowType::allFlowTypes();
    // std::find compares shared_ptr by the pointer it holds, not by isEqual, so an equal but
    // separate instance is not found.
    auto found = std::find(all.begin(), all.end(), type);
    if (!type || found == all.end())
        return std::nullopt;
    return static_cast<size_t>(found - all.begin());
}

template <class Amount>
double bankAmount(const std::shared_ptr<ZAVFlowType>& type, Amount amount)
{
    auto bank = ZAVContext::sharedContext()->userBank();
    auto index = sharedIndex(type);
    // Example: if the type sits at position 2 and the context holds a bank, the callback's entry 2
    // is returned; a missing bank or an unmatched type returns 0.
    return bank && index ? amount(*bank, *index) : 0;
}

}

std::shared_ptr<UIActionSheet> ChoiceSheet::show(const std::vector<std::string>& choices, long marked,
    std::weak_ptr<UIActionSheetDelegate> delegate, const std::shared_ptr<UIView>& view, long tag)
{
    auto sheet = UIActionSheet::create(std::nullopt, std::move(delegate), std::nullopt, std::nullopt, choices);
    // The cancel button is added after the choices, so with three choices its index is 3.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(kCancelTitle));
    // A marked value outside the choices, such as -1, leaves the sheet with no destructive button.
    if (marked >= 0 && marked < static_cast<long>(choices.size()))
        sheet->setDestructiveButtonIndex(marked);
    sheet->setTag(tag);
    sheet->showInView(view);
    return sheet;
}

std::shared_ptr<UIActionSheet> ChoiceSheet::showTypes(const std::vector<std::shared_ptr<ZAVFlowType>>& types,
    const std::shared_ptr<ZAVFlowType>& current, std::weak_ptr<UIActionSheetDelegate> delegate,
    const std::shared_ptr<UIView>& view, long tag)
{
    std::vector<std::string> titles;
    long marked = -1;
    for (const auto& type : types) {
        // If several types equal current, the last one is marked. A null type still gets an empty
        // title, so button indexes stay aligned with types.
        if (current && type && type->isEqual(current.get()))
            marked = static_cast<long>(titles.size());
        titles.push_back(type ? type->title() : std::string());
    }
    return show(titles, marked, std::move(delegate), view, tag);
}

double ChoiceSheet::bankTotal(const std::shared_ptr<ZAVFlowType>& type)
{
    return bankAmount(type, [](const ZAVFlowBank& bank, size_t index) {
        // Indexed by the type's position in allFlowTypes, so this order has to follow that list;
        // bankPresent's array keeps the same order.
        const double totals[] = { bank.totalBdll(), bank.totalGnll(), bank.totalGjll(), bank.totalGnhmll(), bank.totalDx(),
            bank.totalYy(), bank.totalBdhmll() };
        return totals[index];
    });
}

double ChoiceSheet::bankPresent(const std::shared_ptr<ZAVFlowType>& type)
{
    return bankAmount(type, [](const ZAVFlowBank& bank, size_t index) {
        const double presents[] = { bank.presentBdll(), bank.presentGnll(), bank.presentGjll(), bank.presentGnhmll(),
            bank.presentDx(), bank.presentYy(), bank.presentBdhmll() };
        return presents[index];
    });
}

}
