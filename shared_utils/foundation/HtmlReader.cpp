/*
 * Turns an HTML text into an attributed string in three steps: boundedDocument cuts the input to a
 * size and nesting depth that parse quickly, gumbo parses what is left, and AttributedTextBuilder
 * walks the tree in document order. While walking, the builder shares state across its methods:
 * the plain text so far, its length in UTF-16 units, a bold depth and a stack of font colours.
 * Each append records a styled run while bold or a colour is in effect, and result() lays those
 * runs over the text. escape works the other way, for text put into HTML.
 */
#include "shared_utils/foundation/HtmlReader.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/NSMutableAttributedString.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace kovaline {
namespace {

// The size the platform gives HTML text that names none.
constexpr CGFloat kHtmlFontSize = 12;
// Each two-digit component of "#RRGGBB" is divided by this, so 0xFF maps to 1.0 and 0x00 to 0.0.
constexpr double kColorScale = 255.0;
// Bounds on what is parsed: the parser's time grows with the square of the nesting depth.
constexpr std::size_t kMaxHtmlBytes = 1 << 20;
constexpr std::size_t kMaxNesting = 256;
// Elements that never take an end tag, so a start tag of one of these opens no nesting level.
constexpr std::array<std::string_view, 14> kVoidElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
};

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isVoidElement(std::string_view name)
{
    return std::any_of(kVoidElements.begin(), kVoidElements.end(), [&](std::string_view known) {
        // The entries are lower case, and b | 0x20 lowers an ASCII capital letter, so "BR" and
        // "Br" both match "br"; digits already have that bit set and compare unchanged.
        return known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) { return a == (b | 0x20); });
    });
}

// The part of the document that is parsed: at most kMaxHtmlBytes, and only up to the tag that
// would nest deeper than kMaxNesting, counting every start tag that is not void or
// self-closing as one level in and every end tag as one level out.
std::string_view boundedDocument(std::string_view html)
{
    html = html.substr(0, kMaxHtmlBytes);
    std::size_t depth = 0;
    // Steps from each '<' to the next; only the text up to the point of cutting matters, not a
    // full tokenization.
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const std::string_view rest = html.substr(at);
        // Comments are skipped whole, so tags written inside them count no depth. An unterminated
        // comment ends the scan, and everything read so far is kept.
        if (rest.starts_with("<!--")) {
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string_view::npos)
                break;
            // Here at is the '>' of "-->", so the next search starts just past it.
            at = end + 2;
            continue;
        }
        const bool closing = rest.starts_with("</");
        const std::size_t nameStart = closing ? 2 : 1;
        // A '<' not followed by a letter, as in "a < b" or "<!DOCTYPE", is not counted as a tag.
        if (nameStart >= rest.size() || !isAsciiLetter(rest[nameStart]))
            continue;
        if (closing) {
            // A stray end tag at depth zero leaves the depth at zero instead of wrapping the
            // unsigned counter.
            depth -= depth > 0 ? 1 : 0;
            continue;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < rest.size() && (isAsciiLetter(rest[nameEnd]) || (rest[nameEnd] >= '0' && rest[nameEnd] <= '9')))
            ++nameEnd;
        const std::size_t tagEnd = rest.find('>', nameEnd);
        // A tag such as "<x/>" is self-closing: its last character before '>' is '/', and it opens
        // no level.
        const bool selfClosing = tagEnd != std::string_view::npos && tagEnd > 0 && rest[tagEnd - 1] == '/';
        if (selfClosing || isVoidElement(rest.substr(nameStart, nameEnd - nameStart)))
            continue;
        // Example: the 257th nested open tag raises depth to 257, and the document is cut just
        // before that tag's '<'. Nothing from that tag on is parsed.
        if (++depth > kMaxNesting)
            return html.substr(0, at);
    }
    return html;
}

bool isBold(GumboTag tag)
{
    return tag == GUMBO_TAG_B || tag == GUMBO_TAG_STRONG;
}

// Elements whose content never shows as text.
bool isHidden(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEMPLATE;
}

// "#RRGGBB" as an opaque colour; none for anything else.
std::optional<UIColor> colorOf(std::string_view text)
{
    // Only '#' followed by exactly six characters gets this far; "#FFF" and named colours give
    // none.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    uint32_t rgb = 0;
    // from_chars accepts hex digits in either case. Stopping before the end, as at the 'g' of
    // "#12345g", rejects the text. "#2CD0A1" gives 0x2CD0A1, whose red part 0x2C is 44, so red is
    // 44/255.
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / kColorScale, ((rgb >> 8) & 0xFF) / kColorScale,
        (rgb & 0xFF) / kColorScale, 1.0);
}

std::optional<UIColor> fontColorOf(const GumboElement& element)
{
    const GumboAttribute* color = gumbo_get_attribute(&element.attributes, "color");
    // A missing or malformed color attribute gives none, and that <font> then leaves the inherited
    // colour in effect.
    return color ? colorOf(color->value) : std::nullopt;
}

// Builds the label's text from the parsed document, node by node in document order.
class AttributedTextBuilder {
public:
    // Walks the tree without recursion, so that deep nesting cannot exhaust the stack.
    void readTree(const GumboNode* root)
    {
        // Each element is pushed back under its own children as a leaving step, so leaveElement
        // runs only after all of its descendants have been read.
        struct Step {
            const GumboNode* node;
            bool leaving;
        };
        std::vector<Step> steps { { root, false } };
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            if (step.leaving) {
                leaveElement(step.node->v.element);
                continue;
            }
            // Text, whitespace, CDATA and comment nodes all go to readLeaf, which drops the
            // comments.
            if (step.node->type != GUMBO_NODE_ELEMENT && step.node->type != GUMBO_NODE_DOCUMENT) {
                readLeaf(*step.node);
                continue;
            }
            const GumboVector& children = step.node->type == GUMBO_NODE_DOCUMENT ? step.node->v.document.children
                                                                                 : step.node->v.element.children;
            if (step.node->type == GUMBO_NODE_ELEMENT) {
                // A hidden element is skipped whole: it is not entered, gets no leaving step, and
                // its children are never pushed.
                if (isHidden(step.node->v.element.tag))
                    continue;
                enterElement(step.node->v.element);
                steps.push_back({ step.node, true });
            }
            // Children are pushed last to first so that the first child is popped first, which
            // keeps document order.
            for (unsigned i = children.length; i-- > 0;)
                steps.push_back({ static_cast<const GumboNode*>(children.data[i]), false });
        }
    }

    std::shared_ptr<NSAttributedString> result() const
    {
        // Runs are laid over the plain text in the order they were recorded; each covers exactly
        // the piece that was appended while it was in effect.
        auto attributed = std::make_shared<NSMutableAttributedString>(text_);
        for (const Run& run : runs_) {
            NSAttributedString::Attributes attributes;
            if (run.bold)
                attributes.font = UIFont::boldSystemFontOfSize(kHtmlFontSize);
            attributes.foregroundColor = run.color;
            attributed->addAttributes(attributes, NSRange { run.location, run.length });
        }
        return attributed;
    }

private:
    // A styled stretch of the result, in UTF-16 units.
    struct Run {
        // Location and length are counted in UTF-16 units, the units NSRange uses, not in bytes of
        // text_.
        std::size_t location;
        std::size_t length;
        bool bold;
        std::optional<UIColor> color;
    };

    void readLeaf(const GumboNode& node)
    {
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA)
            appendText(node.v.text.text);
    }

    void enterElement(const GumboElement& element)
    {
        if (element.tag == GUMBO_TAG_BR) {
            appendLineBreak();
        } else if (element.tag == GUMBO_TAG_P) {
            // A paragraph starts on a fresh line unless the text is empty or already at a line
            // start. So "<p>a</p><p>b</p>" gives "a\nb\n", with no blank line between the
            // paragraphs.
            if (!text_.empty() && !text_.ends_with('\n'))
                appendLineBreak();
        } else if (isBold(element.tag)) {
            ++boldDepth_;
        } else if (element.tag == GUMBO_TAG_FONT) {
            // An entry is pushed even when the tag sets no colour, so the matching end tag pops
            // that entry and not an outer font's.
            colors_.push_back(fontColorOf(element));
        }
    }

    void leaveElement(const GumboElement& element)
    {
        if (element.tag == GUMBO_TAG_P) {
            appendLineBreak();
        } else if (isBold(element.tag) && boldDepth_ > 0) {
            --boldDepth_;
        } else if (element.tag == GUMBO_TAG_FONT && !colors_.empty()) {
            colors_.pop_back();
        }
    }

    // Text as it shows: each run of white space is one blank, none at the start of a line.
    void appendText(std::string_view text)
    {
        std::size_t at = 0;
        while (at < text.size()) {
            // White space only marks that a blank is pending; the blank is written just before the
            // next visible piece, if at all.
            if (isHtmlSpace(text[at])) {
                pendingSpace_ = true;
                ++at;
                continue;
            }
            const auto end = std::find_if(text.begin() + static_cast<long>(at), text.end(), isHtmlSpace) - text.begin();
            appendVisible(text.substr(at, static_cast<std::size_t>(end) - at));
            at = static_cast<std::size_t>(end);
        }
    }

    void appendVisible(std::string_view piece)
    {
        // No blank is written at the start of the text or of a line. Example: " a \n\t b" gives "a
        // b", and a trailing blank is never written.
        if (pendingSpace_ && !text_.empty() && !text_.ends_with('\n'))
            append(" ");
        pendingSpace_ = false;
        append(piece);
    }

    void appendLineBreak()
    {
        // A blank pending before a break is dropped, so "a <br>b" gives "a\nb" with no blank at
        // the end of the line.
        pendingSpace_ = false;
        append("\n");
    }

    void append(std::string_view piece)
    {
        // Runs need positions in UTF-16 units: "用量" is 6 bytes of UTF-8 but 2 units.
        const std::size_t length = utf16Length(piece);
        const auto color = currentColor();
        // Plain text records no run, so only bold or coloured stretches carry attributes.
        if (boldDepth_ > 0 || color)
            runs_.push_back({ length_, length, boldDepth_ > 0, color });
        text_ += piece;
        length_ += length;
    }

    std::optional<UIColor> currentColor() const
    {
        // The innermost font that sets a colour wins; a nested <font> without a colour shows its
        // parent's colour.
        const auto set = std::find_if(colors_.rbegin(), colors_.rend(), [](const auto& color) { return color.has_value(); });
        return set == colors_.rend() ? std::nullopt : *set;
    }

    std::string text_;
    // This is kept apart from text_.size(), which counts UTF-8 bytes, not UTF-16 units.
    std::size_t length_ = 0;
    std::vector<Run> runs_;
    bool pendingSpace_ = false;
    int boldDepth_ = 0;
    // One entry per open <font>; empty when it sets no colour.
    std::vector<std::optional<UIColor>> colors_;
};

}

// Only the five listed characters are replaced; every other byte is copied as it is, so multi-byte
// UTF-8 passes through whole. "a<b" gives "a&lt;b".
std::string HtmlReader::escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += character;
        }
    }
    return escaped;
}

std::shared_ptr<NSAttributedString> HtmlReader::read(std::string_view html)
{
    AttributedTextBuilder builder;
    const std::string_view document = boundedDocument(html);
    // The bounded view points into the caller's text, which stays alive for the whole parse.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, document.data(), document.size());
    if (output) {
        builder.readTree(output->document);
        // The tree is freed right after the walk; the builder holds only its own copies of the
        // text.
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    return builder.result();
}

}
