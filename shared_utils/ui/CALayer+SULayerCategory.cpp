/*
 * Gets and sets a layer's border colour through the layer's own accessors; the "Ui" pair only
 * forwards to the "UI" pair, so both behave alike.
 */
#include "shared_utils/ui/CALayer+SULayerCategory.h"

namespace SULayerCategory {

std::optional<UIColor> borderUIColor(const CALayer& layer)
{
    return layer.borderColor();
}

void setBorderUIColor(CALayer& layer, std::optional<UIColor> color)
{
    layer.setBorderColor(std::move(color));
}

std::optional<UIColor> borderUiColor(const CALayer& layer)
{
    return borderUIColor(layer);
}

void setBorderUiColor(CALayer& layer, std::optional<UIColor> color)
{
    setBorderUIColor(layer, std::move(color));
}

}
