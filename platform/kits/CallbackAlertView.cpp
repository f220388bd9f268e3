/*
 * Routes an alert's button taps to a std::function by wrapping it in a private delegate class;
 * show creates that delegate, builds and shows the alert, and returns it.
 */
#include "platform/kits/CallbackAlertView.h"

namespace kovaline {
namespace {

const char kCallbackKey = 0;

// The alert's delegate, kept alive by the alert it answers.
class CallbackDelegate : public UIAlertViewDelegate {
public:
    explicit CallbackDelegate(CallbackAlertView::Tapped tapped)
        : tapped_(std::move(tapped))
    {
    }

    void alertViewClickedButtonAtIndex(UIAlertView&, long index) override
    {
        if (tapped_)
            tapped_(index);
    }

private:
    CallbackAlertView::Tapped tapped_;
};

}

std::shared_ptr<UIAlertView> CallbackAlertView::show(std::optional<std::string> title, std::optional<std::string> message,
    std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles, Tapped tapped)
{
    auto delegate = std::make_shared<CallbackDelegate>(std::move(tapped));
    auto alert = UIAlertView::create(std::move(title), std::move(message), delegate, std::move(cancelButtonTitle), otherButtonTitles);
    // The alert holds the delegate as an associated object, so the callback lives as long as the
    // alert; only kCallbackKey's address serves as the key.
    alert->setAssociatedObject(&kCallbackKey, delegate);
    alert->show();
    return alert;
}

}
