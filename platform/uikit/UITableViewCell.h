#pragma once

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };

// A row of a table view: a content view with a text label, a detail label and an image view.
class UITableViewCell : public UIView {
public:
    static constexpr CGFloat kDefaultHeight = 44;

    template <class T = UITableViewCell>
    static std::shared_ptr<T> create(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    {
        auto cell = std::make_shared<T>();
        cell->initWithStyle(style, std::move(reuseIdentifier));
        return cell;
    }

    virtual void initWithStyle(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    void initWithCoder(const CGRect& frame) override;

    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::optional<std::string> identifier) { reuseIdentifier_ = std::move(identifier); }
    UITableViewCellStyle style() const { return style_; }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<UILabel>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type) { accessoryType_ = type; }
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
    // The storyboard segue that a tap on the cell triggers on the controller owning the table.
    const std::optional<std::string>& selectionSegue() const { return selectionSegue_; }
    void setSelectionSegue(std::optional<std::string> identifier) { selectionSegue_ = std::move(identifier); }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Called before the cell is handed out again by dequeueReusableCellWithIdentifier.
    virtual void prepareForReuse() { }

    // A finger lifted on the cell chooses its row in the table.
    void touchesBegan(const UITouch&) override { }
    void touchesEnded(const UITouch& touch) override;
    // "row 0.2": the handle by which the row is tapped, with its contents read under it.
    ScreenText screenText() const override;
    // Places the image view and the two labels as the style has them, those left unplaced by
    // their owner (empty frames) only: a cell laid out in a storyboard keeps its frames.
    void layoutSubviews() override;

private:
    void installContent();

    std::optional<std::string> reuseIdentifier_;
    std::optional<std::string> selectionSegue_;
    UITableViewCellStyle style_ = UITableViewCellStyle::Default;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
};
