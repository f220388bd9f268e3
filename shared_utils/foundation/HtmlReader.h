#pragma once

#include "platform/uikit/NSAttributedString.h"

#include <memory>
#include <string>
#include <string_view>

namespace kovaline {

// Reads an HTML text into an attributed string, as a label shows it. The document is parsed as
// a browser parses it (gumbo, an HTML5 parser); of it the label keeps the text content with
// runs of white space collapsed, a line break for <br> and around paragraphs, bold for <b> and
// <strong>, and the colour of <font color="#RRGGBB">. Comments, scripts and styles are left
// out. It never fails. Hostile documents are bounded: only the first MiB is read, and nothing
// from the tag that would open a 257th level of nesting on.
//
//   auto text = HtmlReader::read("用量 <font color='#2CD0A1'>1.5MB</font>");
class HtmlReader {
public:
    static std::shared_ptr<NSAttributedString> read(std::string_view html);
    // The text with "&", "<", ">", '"' and "'" written as character references, so that a text
    // put into an HTML template reads back as itself, not as markup.
    static std::string escape(std::string_view text);
};

}
