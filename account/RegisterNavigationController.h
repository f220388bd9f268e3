#pragma once

#include "platform/uikit/UINavigationController.h"

// The navigation controller of the registration stack.
class RegisterNavigationController : public UINavigationController {
};
