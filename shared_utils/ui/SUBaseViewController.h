#pragma once

#include "platform/uikit/UIViewController.h"

// The base class of the application's screens; it adds nothing to the platform's controller.
class SUBaseViewController : public UIViewController {
};
