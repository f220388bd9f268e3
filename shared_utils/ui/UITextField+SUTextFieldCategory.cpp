/*
 * Gives any text field a length limit stored as an associated value. Setting the limit also
 * registers an editing-changed target, and that target trims the text after every edit.
 */
#include "shared_utils/ui/UITextField+SUTextFieldCategory.h"

#include "platform/foundation/Utf16.h"

namespace SUTextFieldCategory {
namespace {

// Only this byte's address is used, as the key of the stored maximum.
const char kMaxLengthKey = 0;

}

void setMaxLength(UITextField& field, std::int64_t maxLength)
{
    field.setAssociatedObject(&kMaxLengthKey, std::make_shared<std::int64_t>(maxLength));
    field.addTarget(field.sharedAs<NSObject>(),
        [](NSObject&, UIControl& sender) { onInnerTextChanged(static_cast<UITextField&>(sender)); },
        UIControlEventEditingChanged);
}

std::int64_t maxLength(const UITextField& field)
{
    auto stored = field.associated<std::int64_t>(&kMaxLengthKey);
    return stored ? *stored : 0;
}

void onInnerTextChanged(UITextField& field)
{
    std::int64_t limit = maxLength(field);
    // Length is counted in UTF-16 units: a limit of 3 on a 5-unit text keeps the first 3. A
    // negative limit keeps any text, while a limit of 0 empties the field on each edit.
    if (limit < 0 || kovaline::utf16Length(field.text()) <= static_cast<std::size_t>(limit))
        return;
    field.setText(kovaline::utf16Substring(field.text(), NSMakeRange(0, static_cast<std::size_t>(limit))));
}

}
