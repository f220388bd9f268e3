#include "platform/foundation/StringsFile.h"

#include "platform/foundation/Utf16.h"

#include <cctype>

namespace kovaline {
namespace {

class Reader {
public:
    // Holds a reference, so the text must outlive the reader; parse keeps the body it reads in a
    // local.
    explicit Reader(const std::string& text) : text_(text) { }

    bool atEnd()
    {
        skipBlanksAndComments();
        return position_ >= text_.size();
    }

    bool take(char expected)
    {
        skipBlanksAndComments();
        if (position_ >= text_.size() || text_[position_] != expected)
            return false;
        ++position_;
        return true;
    }

    // A quoted string, or a bare word of letters, digits and "_.-".
    std::optional<std::string> token()
    {
        skipBlanksAndComments();
        if (position_ >= text_.size())
            return std::nullopt;
        if (text_[position_] == '"')
            return quoted();
        std::string word;
        while (position_ < text_.size() && isWordCharacter(text_[position_]))
            word += text_[position_++];
        if (word.empty())
            return std::nullopt;
        return word;
    }

private:
    static bool isWordCharacter(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    }

    void skipBlanksAndComments()
    {
        while (position_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[position_]))) {
                ++position_;
            } else if (text_.compare(position_, 2, "//") == 0) {
                const auto end = text_.find('\n', position_);
                position_ = end == std::string::npos ? text_.size() : end + 1;
            } else if (text_.compare(position_, 2, "/*") == 0) {
                // An unterminated block comment swallows the rest of the text, so atEnd then
                // reports the end.
                const auto end = text_.find("*/", position_ + 2);
                position_ = end == std::string::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::optional<std::string> quoted()
    {
        // Steps past the opening quote; a missing closing quote, or a backslash as the last byte,
        // gives nothing.
        ++position_;
        std::u16string value;
        while (position_ < text_.size() && text_[position_] != '"') {
            if (text_[position_] != '\\') {
                const std::size_t start = position_;
                // Any other byte starts a UTF-8 sequence that is copied whole; malformed bytes
                // come through as U+FFFD.
                nextCodePoint(text_, position_);
                value += toUtf16(std::string_view(text_).substr(start, position_ - start));
                continue;
            }
            if (++position_ >= text_.size())
                return std::nullopt;
            const char escaped = text_[position_++];
            if (escaped == 'u' || escaped == 'U') {
                const auto unit = hexUnit();
                if (!unit)
                    return std::nullopt;
                value += *unit;
            } else {
                value += unescaped(escaped);
            }
        }
        if (position_ >= text_.size())
            return std::nullopt;
        ++position_;
        return toUtf8(value);
    }

    static char16_t unescaped(char escaped)
    {
        switch (escaped) {
        case 'n':
            return u'\n';
        case 't':
            return u'\t';
        case 'r':
            return u'\r';
        case '0':
            return u'\0';
        default:
            return static_cast<char16_t>(static_cast<unsigned char>(escaped));
        }
    }

    std::optional<char16_t> hexUnit()
    {
        if (position_ + 4 > text_.size())
            return std::nullopt;
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[position_++];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            unit = static_cast<char16_t>(unit * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10)));
        }
        return unit;
    }

    const std::string& text_;
    std::size_t position_ = 0;
};

}

std::optional<std::map<std::string, std::string>> StringsFile::parse(const std::string& text)
{
    const std::string bom = "\xEF\xBB\xBF";
    // A leading UTF-8 byte-order mark is dropped before parsing.
    const std::string body = text.starts_with(bom) ? text.substr(bom.size()) : text;
    Reader reader(body);
    std::map<std::string, std::string> table;
    // Empty text, or text of only comments, gives an empty table, not nothing.
    while (!reader.atEnd()) {
        const auto key = reader.token();
        if (!key || !reader.take('='))
            return std::nullopt;
        const auto value = reader.token();
        if (!value || !reader.take(';'))
            return std::nullopt;
        // A repeated key keeps the value of its last entry.
        table[*key] = *value;
    }
    return table;
}

}
