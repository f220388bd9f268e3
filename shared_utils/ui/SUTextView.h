#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A text view that shows a grey placeholder while its text is empty.
class SUTextView : public UITextView {
public:
    ~SUTextView() override;

    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    void setText(std::string text) override;
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    // Inset of the placeholder from the edges, 10 by default.
    double placeholderInterval() const { return placeholderInterval_; }
    void setPlaceholderInterval(double interval);
    // 0: top; 1: 20 points above the inset bottom; 2: 20 points lower than the top.
    std::int64_t placeholderVerticalAligenment() const { return placeholderVerticalAligenment_; }
    void setPlaceholderVerticalAligenment(std::int64_t alignment);
    const std::shared_ptr<UILabel>& placeholderLabel() const { return placeholderLabel_; }

    void layoutSubviews() override;
    // The text-did-change notice of any text view.
    void textChanged();

private:
    void initView();
    void placePlaceholder();

    std::optional<std::string> placeholder_;
    double placeholderInterval_ = 10;
    std::int64_t placeholderVerticalAligenment_ = 0;
    std::shared_ptr<UILabel> placeholderLabel_;
};
