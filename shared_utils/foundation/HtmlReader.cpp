#include "shared_utils/foundation/HtmlReader.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/NSMutableAttributedString.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace kovaline {
namespace {

// The size the platform gives HTML text that names none.
constexpr CGFloat kHtmlFontSize = 12;
// Longest character reference looked for after "&".
constexpr std::size_t kMaxReferenceLength = 10;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr double kColorScale = 255.0;

constexpr std::array<std::pair<std::string_view, char32_t>, 6> kNamedReferences = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", 0xA0},
}};

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string lowercased(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string utf8Of(char32_t codePoint)
{
    const bool valid = codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    std::string text;
    return icu::UnicodeString(static_cast<UChar32>(valid ? codePoint : kReplacementCharacter)).toUTF8String(text);
}

// The code point of a reference's name ("amp", "#38", "#x26"); none when it names nothing.
std::optional<char32_t> referencedCodePoint(std::string_view name)
{
    if (name.starts_with('#')) {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return value;
    }
    for (const auto& [known, codePoint] : kNamedReferences) {
        if (name == known)
            return codePoint;
    }
    return std::nullopt;
}

// The value of an attribute in a tag's text after its name, quoted or not; none when absent.
std::optional<std::string> attributeValue(std::string_view attributes, std::string_view wanted)
{
    std::size_t at = 0;
    while (at < attributes.size()) {
        while (at < attributes.size() && (isHtmlSpace(attributes[at]) || attributes[at] == '/'))
            ++at;
        const std::size_t nameStart = at;
        while (at < attributes.size() && !isHtmlSpace(attributes[at]) && attributes[at] != '=')
            ++at;
        const std::string name = lowercased(attributes.substr(nameStart, at - nameStart));
        std::string value;
        if (at < attributes.size() && attributes[at] == '=') {
            ++at;
            const char quote = at < attributes.size() ? attributes[at] : '\0';
            const bool quoted = quote == '"' || quote == '\'';
            const std::size_t valueStart = quoted ? at + 1 : at;
            std::size_t valueEnd = valueStart;
            while (valueEnd < attributes.size()
                && (quoted ? attributes[valueEnd] != quote : !isHtmlSpace(attributes[valueEnd])))
                ++valueEnd;
            value = attributes.substr(valueStart, valueEnd - valueStart);
            at = quoted ? valueEnd + 1 : valueEnd;
        }
        if (!name.empty() && name == wanted)
            return value;
    }
    return std::nullopt;
}

// "#RRGGBB" as an opaque colour; none for anything else.
std::optional<UIColor> colorOf(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / kColorScale, ((rgb >> 8) & 0xFF) / kColorScale,
        (rgb & 0xFF) / kColorScale, 1.0);
}

}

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
    HtmlReader reader(html);
    reader.readAll();
    return reader.result();
}

HtmlReader::HtmlReader(std::string_view html)
    : html_(html)
{
}

void HtmlReader::readAll()
{
    while (position_ < html_.size()) {
        const char c = html_[position_];
        if (c == '<') {
            readTag();
        } else if (c == '&') {
            readCharacterReference();
        } else if (isHtmlSpace(c)) {
            pendingSpace_ = true;
            ++position_;
        } else {
            // Up to the next markup or blank: never inside a multi-byte character.
            const std::size_t end = std::min(html_.find_first_of("<& \t\n\r\f", position_), html_.size());
            appendVisible(std::string(html_.substr(position_, end - position_)));
            position_ = end;
        }
    }
}

// At "<": a comment, a declaration, or an opening or closing tag; any other "<" is text.
void HtmlReader::readTag()
{
    const std::string_view rest = html_.substr(position_);
    if (rest.starts_with("<!--")) {
        skipPast("-->");
        return;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
        skipPast(">");
        return;
    }
    const bool closing = rest.starts_with("</");
    const std::size_t nameStart = closing ? 2 : 1;
    if (nameStart >= rest.size() || !isAsciiLetter(rest[nameStart])) {
        appendVisible("<");
        ++position_;
        return;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < rest.size() && std::isalnum(static_cast<unsigned char>(rest[nameEnd])))
        ++nameEnd;
    const std::size_t end = std::min(rest.find('>', nameEnd), rest.size());
    const std::string name = lowercased(rest.substr(nameStart, nameEnd - nameStart));
    position_ += std::min(end + 1, rest.size());
    if (closing)
        closeTag(name);
    else
        openTag(name, rest.substr(nameEnd, end - nameEnd));
}

// At "&": a known reference becomes its character; anything else is the "&" itself.
void HtmlReader::readCharacterReference()
{
    const std::string_view rest = html_.substr(position_ + 1, kMaxReferenceLength + 1);
    const std::size_t semicolon = rest.find(';');
    const auto codePoint = semicolon == std::string_view::npos ? std::nullopt
                                                                : referencedCodePoint(rest.substr(0, semicolon));
    if (!codePoint) {
        appendVisible("&");
        ++position_;
        return;
    }
    appendVisible(utf8Of(*codePoint));
    position_ += semicolon + 2;
}

void HtmlReader::skipPast(std::string_view end)
{
    const std::size_t found = html_.find(end, position_);
    position_ = found == std::string_view::npos ? html_.size() : found + end.size();
}

void HtmlReader::openTag(const std::string& name, std::string_view attributes)
{
    if (name == "br") {
        appendLineBreak();
    } else if (name == "p") {
        if (!text_.empty() && !text_.ends_with('\n'))
            appendLineBreak();
    } else if (name == "b" || name == "strong") {
        ++boldDepth_;
    } else if (name == "font") {
        const auto color = attributeValue(attributes, "color");
        colors_.push_back(color ? colorOf(*color) : std::nullopt);
    } else if (name == "script" || name == "style") {
        const std::string closing = "</" + name;
        const std::size_t found = lowercased(html_.substr(position_)).find(closing);
        position_ = found == std::string::npos ? html_.size() : position_ + found;
    }
}

void HtmlReader::closeTag(const std::string& name)
{
    if (name == "p") {
        appendLineBreak();
    } else if ((name == "b" || name == "strong") && boldDepth_ > 0) {
        --boldDepth_;
    } else if (name == "font" && !colors_.empty()) {
        colors_.pop_back();
    }
}

// Text that shows: a collapsed run of white space before it counts as one blank, except at the
// start of a line.
void HtmlReader::appendVisible(const std::string& piece)
{
    if (pendingSpace_ && !text_.empty() && !text_.ends_with('\n'))
        append(" ");
    pendingSpace_ = false;
    append(piece);
}

void HtmlReader::appendLineBreak()
{
    pendingSpace_ = false;
    append("\n");
}

void HtmlReader::append(const std::string& piece)
{
    const std::size_t length = utf16Length(piece);
    const auto color = currentColor();
    if (boldDepth_ > 0 || color)
        runs_.push_back({length_, length, boldDepth_ > 0, color});
    text_ += piece;
    length_ += length;
}

std::optional<UIColor> HtmlReader::currentColor() const
{
    const auto set = std::find_if(colors_.rbegin(), colors_.rend(), [](const auto& color) { return color.has_value(); });
    return set == colors_.rend() ? std::nullopt : *set;
}

std::shared_ptr<NSAttributedString> HtmlReader::result() const
{
    auto attributed = std::make_shared<NSMutableAttributedString>(text_);
    for (const Run& run : runs_) {
        NSAttributedString::Attributes attributes;
        if (run.bold)
            attributes.font = UIFont::boldSystemFontOfSize(kHtmlFontSize);
        attributes.foregroundColor = run.color;
        attributed->addAttributes(attributes, NSRange {run.location, run.length});
    }
    return attributed;
}

}
