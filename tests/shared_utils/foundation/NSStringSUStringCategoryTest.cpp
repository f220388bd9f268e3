#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringSUStringCategoryTest, Md5DigestsOfKnownTexts)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SUStringCategory::md5(c.text), c.digest);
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
    const Case cases[] = {
        {"张三", "zhangsan"},
        {"李雷", "lilei"},
        {"Li Lei", "lilei"},
        {"Zoë Ångström", "zoeangstrom"},
        {"王5号", "wang5hao"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SUStringCategory::pinyin(c.name), c.pinyin);
    }
}

TEST(NSStringSUStringCategoryTest, TrimKeepsLineBreaks)
{
    EXPECT_EQ(SUStringCategory::trim("\t 13300000001 \n"), "13300000001 \n");
}

}
