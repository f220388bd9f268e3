#pragma once

#include "shared_utils/ui/SUBaseTextRichView.h"
#include "shared_utils/ui/SUUnderLineViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A label with underlined substrings that report taps: to one strongly held target (with the
// view and the tapped substring as the text writes it) and to a weak delegate. The underlined
// strings are dropped when the text changes, so set them after the text.
//
//   auto terms = SUUnderLineView::labelWithText("同意《服务条款》", "《服务条款》");
//   terms->addTarget(screen, &TermsScreen::onTermsTapped);
class SUUnderLineView : public SUBaseTextRichView {
public:
    using Action = std::function<void(NSObject& target, SUUnderLineView& view, const std::string& text)>;

    // A view with zero frame showing the text with one underlined string, in the look that
    // storyboard labels have.
    static std::shared_ptr<SUUnderLineView> labelWithText(const std::string& text, const std::string& underLineText);

    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    const std::optional<std::string>& underLineText() const { return underLineText_; }
    // Replaces the previous single string in the list by this one; none does nothing.
    void setUnderLineText(const std::optional<std::string>& text);
    const std::optional<std::vector<std::string>>& underLineTextArray() const { return underLineTextArray_; }
    void setUnderLineTextArray(std::optional<std::vector<std::string>> strings);

    std::shared_ptr<SUUnderLineViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUUnderLineViewDelegate>& delegate) { delegate_ = delegate; }

    // Colour while touched, colour at rest and font of the underlined ranges; none of a colour
    // makes the ranges draw black in that state, none of the font keeps the view's font.
    const std::optional<UIColor>& highlightedColor() const { return highlightedColor_; }
    void setHighlightedColor(std::optional<UIColor> color);
    const std::optional<UIColor>& underLineColor() const { return underLineColor_; }
    void setUnderLineColor(std::optional<UIColor> color);
    const std::optional<UIFont>& underLineFont() const { return underLineFont_; }
    void setUnderLineFont(std::optional<UIFont> font);
    CGFloat underLineFontSize() const { return underLineFont_ ? underLineFont_->pointSize() : 0; }
    void setUnderLineFontSize(CGFloat size);

    // Replaces the single tap target (held strongly) and its action.
    void addTarget(const std::shared_ptr<NSObject>& target, Action action);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)())
    {
        addTarget(target, [method](NSObject& object, SUUnderLineView&, const std::string&) { (static_cast<T&>(object).*method)(); });
    }
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(SUUnderLineView&))
    {
        addTarget(target, [method](NSObject& object, SUUnderLineView& view, const std::string&) {
            (static_cast<T&>(object).*method)(view);
        });
    }

    void endClearAllAttribute() override;
    // The text as a link a person taps, without the underline's markup.
    ScreenText screenText() const override;
    // What an underlined range calls when a touch ends on it.
    void underLineTap(const std::shared_ptr<SURichTextAttribute>& attribute);

private:
    void applyStoryboardLook();
    void rebuildUnderLinedRanges();

    std::optional<std::string> underLineText_;
    std::optional<std::vector<std::string>> underLineTextArray_;
    std::weak_ptr<SUUnderLineViewDelegate> delegate_;
    std::optional<UIColor> highlightedColor_;
    std::optional<UIColor> underLineColor_;
    std::optional<UIFont> underLineFont_;
    std::shared_ptr<NSObject> tapTarget_;
    Action tapAction_;
};
