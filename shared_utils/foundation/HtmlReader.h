#pragma once

#include "platform/uikit/NSAttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovaline {

// Reads an HTML text into an attributed string, as a label shows it: the text content with runs
// of white space collapsed, a line break for <br> and around paragraphs, character references
// decoded, bold for <b> and <strong>, the colour of <font color="#RRGGBB">. Comments, scripts
// and styles are left out; every other tag is read past. It never fails.
//
//   auto text = HtmlReader::read("用量 <font color='#2CD0A1'>1.5MB</font>");
class HtmlReader {
public:
    static std::shared_ptr<NSAttributedString> read(std::string_view html);
    // The text with "&", "<", ">", '"' and "'" written as character references, so that a text
    // put into an HTML template reads back as itself, not as markup.
    static std::string escape(std::string_view text);

private:
    // A styled stretch of the result, in UTF-16 units.
    struct Run {
        std::size_t location;
        std::size_t length;
        bool bold;
        std::optional<UIColor> color;
    };

    explicit HtmlReader(std::string_view html);

    void readAll();
    void readTag();
    void readCharacterReference();
    void skipPast(std::string_view end);
    void openTag(const std::string& name, std::string_view attributes);
    void closeTag(const std::string& name);
    void appendVisible(const std::string& piece);
    void appendLineBreak();
    void append(const std::string& piece);
    std::optional<UIColor> currentColor() const;
    std::shared_ptr<NSAttributedString> result() const;

    std::string_view html_;
    std::size_t position_ = 0;
    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
    bool pendingSpace_ = false;
    int boldDepth_ = 0;
    // One entry per open <font>; empty when it sets no colour.
    std::vector<std::optional<UIColor>> colors_;
};

}
