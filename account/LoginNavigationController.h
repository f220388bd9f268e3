#pragma once

#include "platform/uikit/UINavigationController.h"

// The navigation controller of the login stack; the page flow also shows the gesture lock in it.
class LoginNavigationController : public UINavigationController {
};
