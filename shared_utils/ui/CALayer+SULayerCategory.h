#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"

#include <optional>

// The layer's border colour as a colour object, under the two names storyboards use for it.
namespace SULayerCategory {

std::optional<UIColor> borderUIColor(const CALayer& layer);
void setBorderUIColor(CALayer& layer, std::optional<UIColor> color);
std::optional<UIColor> borderUiColor(const CALayer& layer);
void setBorderUiColor(CALayer& layer, std::optional<UIColor> color);

}
