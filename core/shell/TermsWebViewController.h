#pragma once

#include "platform/uikit/UIViewController.h"

// The terms scene's controller; the scene's content comes from the storyboard.
class TermsWebViewController : public UIViewController {
};
