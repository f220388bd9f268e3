/*
 * Refuses paste and both selection actions; every other action goes to the text field.
 */
#include "core/shell/NoEditTextField.h"

bool NoEditTextField::canPerformAction(const std::string& action) const
{
    if (action == "paste:" || action == "select:" || action == "selectAll:")
        return false;
    return UITextField::canPerformAction(action);
}
