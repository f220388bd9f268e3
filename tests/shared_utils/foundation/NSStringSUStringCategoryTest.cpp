/*
 * Tests the string helpers: lower- and upper-case MD5 hex digests, pinyin spelling of names,
 * trimming, and reading HTML into an attributed string. The HTML tests compare the plain text and
 * the per-character attributes, which are found by UTF-16 index. Whitespace, line breaks,
 * character references, skipped comment, script and style blocks, a nesting limit, and escaping
 * followed by reading are each checked. One test also reads HTML through a chosen byte encoding.
 */
#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include "platform/foundation/Utf16.h"
#include "shared_utils/foundation/HtmlReader.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringSUStringCategoryTest, Md5DigestsOfKnownTexts)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    // The last case holds a NUL byte after "abc" yet expects the digest of "abc", so the test
    // requires the digest to cover only the bytes before the first NUL.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SUStringCategory::md5(c.text), c.digest);
        // MD5 must give the same digest as md5, only with A to F in upper case.
        std::string upper = c.digest;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(SUStringCategory::MD5(c.text), upper);
    }
}

TEST(NSStringSUStringCategoryTest, PinyinIsTheLowerCaseSyllablesRunTogether)
{
    struct Case {
        const char* name;
        const char* pinyin;
    };
    // Expected spellings show the rule: Chinese turns into syllables, Latin letters are
    // lower-cased and lose their diacritics, spaces are dropped, and digits, punctuation and tabs
    // stay.
    const Case cases[] = {
        {"张三", "zhangsan"},
        {"李雷", "lilei"},
        {"Li Lei", "lilei"},
        {"Zoë Ångström", "zoeangstrom"},
        {"王5号", "wang5hao"},
        {"O'Brien, J.-P. (#2)", "o'brien,j.-p.(#2)"},
        {"Tab\tand ~{[|]}", "tab\tand~{[|]}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SUStringCategory::pinyin(c.name), c.pinyin);
    }
}

TEST(NSStringSUStringCategoryTest, HtmlReadsAsItsTextContent)
{
    struct Case {
        const char* name;
        const char* html;
        const char* text;
    };
    // A no-break space reference stays U+00A0 and is not collapsed as white space. A reference the
    // reader cannot resolve stays as written, and &#0; becomes U+FFFD.
    const Case cases[] = {
        {"plain", "本地流量", "本地流量"},
        {"white space collapses", "  a \n\t b  ", "a b"},
        {"line breaks", "a<br>b<BR/>c", "a\nb\nc"},
        {"paragraphs", "<p>one</p><p>two</p>", "one\ntwo\n"},
        {"references", "&lt;b&gt; &amp; &quot;x&quot; &#20013;&#x6587;&nbsp;&copy;!", "<b> & \"x\" 中文\u00a0©!"},
        {"unknown or broken references stay", "&bogus; & a&#xZZ; &#0;", "&bogus; & a&#xZZ; \ufffd"},
        {"comments, scripts and styles are left out", "a<!-- <b>c</b> --><script>x<y</script><style>p{}</style>b",
            "ab"},
        {"a lone angle bracket is text", "1 < 2", "1 < 2"},
        {"unfinished tag", "a<b", "a"},
        {"document", "<!DOCTYPE html><html><head></head><body><b>x</b> y</body></html>", "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto attributed = SUStringCategory::htmlToAttributedString(c.html);
        ASSERT_NE(attributed, nullptr);
        EXPECT_EQ(attributed->string(), c.text);
    }
}

TEST(NSStringSUStringCategoryTest, HtmlIsReadUpToTheTagThatNestsTooDeep)
{
    const auto repeated = [](std::string_view piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* name;
        std::string html;
        std::string text;
    };
    // 256 nested open tags are still read. The tag that would be level 257 ends the reading, so
    // "y" is dropped. 50000 closed, void or self-closing tags would far pass the limit if they
    // counted, so all of their text must come through.
    const Case cases[] = {
        {"256 levels are read", repeated("<div>", 256) + "x", "x"},
        {"the 257th level and what follows are not", repeated("<div>", 256) + "x" + repeated("<b>", 100000) + "y", "x"},
        {"closed levels do not count", repeated("<span>a</span>", 50000), repeated("a", 50000)},
        {"void and self-closing tags do not count", repeated("<br><img/>", 50000) + "x", repeated("\n", 50000) + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto attributed = SUStringCategory::htmlToAttributedString(c.html);
        ASSERT_NE(attributed, nullptr);
        EXPECT_EQ(attributed->string(), c.text);
    }
}

TEST(NSStringSUStringCategoryTest, EscapedTextReadsBackAsItselfWithoutMarkup)
{
    // After escaping, the markup must read back as literal text, and the first character must have
    // the same attributes as plain "x", meaning no tag took effect.
    for (const char* text : { "<b>账本</b>", "A&B <font color='#FF0000'>红</font>", "&amp; \"引号\" &#20013;", "a<b" }) {
        SCOPED_TRACE(text);
        const auto attributed = SUStringCategory::htmlToAttributedString(kovaline::HtmlReader::escape(text));
        ASSERT_NE(attributed, nullptr);
        EXPECT_EQ(attributed->string(), text);
        EXPECT_EQ(attributed->attributesAtIndex(0), SUStringCategory::htmlToAttributedString("x")->attributesAtIndex(0));
    }
}

TEST(NSStringSUStringCategoryTest, HtmlBoldAndFontColourCoverTheirText)
{
    const auto attributed = SUStringCategory::htmlToAttributedString(
        "本地流量（已用 <font color='#2CD0A1'>1.5MB</font> / <b>可用 <font color=\"#222F3F\">2GB</font></b>）");
    ASSERT_NE(attributed, nullptr);
    const std::string& text = attributed->string();
    // attributesAtIndex takes a UTF-16 index, so the UTF-8 byte prefix is measured in UTF-16
    // units. For example, "本地流量（已用 " is 22 bytes but 8 units, so "1.5MB" is looked up at index 8.
    const auto at = [&](const char* part) {
        return attributed->attributesAtIndex(kovaline::utf16Length(text.substr(0, text.find(part))));
    };
    // Each hex channel is scaled to 0..1, so 0x2C becomes 44/255, about 0.173.
    const UIColor green = UIColor::colorWithRed(0x2C / 255.0, 0xD0 / 255.0, 0xA1 / 255.0, 1);
    const UIColor navy = UIColor::colorWithRed(0x22 / 255.0, 0x2F / 255.0, 0x3F / 255.0, 1);
    EXPECT_EQ(text, "本地流量（已用 1.5MB / 可用 2GB）");
    EXPECT_EQ(at("本地"), NSAttributedString::Attributes {});
    EXPECT_EQ(at("1.5MB").foregroundColor, green);
    // A font tag sets only the colour. Bold comes only from b, and it is the bold system font at
    // size 12.
    EXPECT_FALSE(at("1.5MB").font);
    // The colour ends at the closing font tag, so the text after it has none.
    EXPECT_EQ(at(" /").foregroundColor, std::nullopt);
    EXPECT_EQ(at("可用").font, UIFont::boldSystemFontOfSize(12));
    EXPECT_EQ(at("2GB").foregroundColor, navy);
    EXPECT_EQ(at("2GB").font, UIFont::boldSystemFontOfSize(12));
    EXPECT_EQ(at("）"), NSAttributedString::Attributes {});
}

TEST(NSStringSUStringCategoryTest, HtmlInAnEncodingWithoutTheTextIsNothing)
{
    // A nullptr result means the text could not be put into the chosen encoding, as with Chinese
    // in ASCII, or that the encoding number is not known, as with 99.
    EXPECT_NE(SUStringCategory::htmlToAttributedStringUsingEncoding("<b>abc</b>", NSASCIIStringEncoding), nullptr);
    EXPECT_EQ(SUStringCategory::htmlToAttributedStringUsingEncoding("<b>流量</b>", NSASCIIStringEncoding), nullptr);
    EXPECT_NE(SUStringCategory::htmlToAttributedStringUsingEncoding("<b>流量</b>", NSUTF8StringEncoding), nullptr);
    EXPECT_EQ(SUStringCategory::htmlToAttributedStringUsingEncoding("abc", 99), nullptr);
}

TEST(NSStringSUStringCategoryTest, TrimKeepsLineBreaks)
{
    // Only spaces and tabs are stripped. The trailing newline therefore stays, and it also keeps
    // the space in front of it.
    EXPECT_EQ(SUStringCategory::trim("\t 13300000001 \n"), "13300000001 \n");
}

}
