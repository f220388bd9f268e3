/*
 * Carries out the confirmed move of last month's data into the bank. The confirm handler shows a
 * progress view and calls the service. On the reply it hides the progress view and picks one
 * outcome by the code. A non-negative code closes the popup, and on a navigation stack it also
 * shows the reply text and pops. The not-registered code offers registration, with a pop as the
 * follow-up. Any other code only shows the reply text.
 */
#include "bank/SaveDataViewController.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLastMonth.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

using kovaline::AccountRules;

void SaveDataViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
}

void SaveDataViewController::onSureClicked(UIControl&)
{
    auto screen = sharedAs<SaveDataViewController>();
    SUProcessView::showProcessViewToView(screen);
    // The reply closure holds the screen strongly, so the screen lives at least until the reply
    // arrives.
    std::make_shared<ZAVApi>()->flowtobank([screen](int32_t code, const std::optional<std::string>& message, const auto&) {
        SUProcessView::hideProcessView(*screen);
        // goBack holds the screen only weakly, so whatever keeps goBack does not extend the
        // screen's life. It pops only while the screen and its navigation controller both still
        // exist.
        std::weak_ptr<SaveDataViewController> weakScreen = screen;
        auto goBack = [weakScreen] {
            auto held = weakScreen.lock();
            if (auto navigation = held ? held->navigationController() : nullptr)
                navigation->popViewControllerAnimated(true);
        };
        if (code >= 0) {
            SUPopupViewController::dismissViewController(screen, SUPopupViewController::AnimationType::Fade);
            // Shown on a navigation stack rather than as a popup, the screen would otherwise stay
            // with no sign of the transfer: it tells the reply's text and goes back.
            if (screen->navigationController()) {
                AccountRules::showOverTabs(message);
                goBack();
            }
            return;
        }
        if (code == AccountRules::kNotRegisteredCode) {
            AccountRules::offerRegistration(screen, AccountRules::kRegisterAtOnceMessage, goBack);
            return;
        }
        AccountRules::showOverTabs(message);
    });
}
