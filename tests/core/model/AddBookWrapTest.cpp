/*
 * Tests AddBookWrap, the address-book contact whose name setter also fills sortLetters and whose
 * phone setter strips everything but digits. The last test checks the dictionary form sent for
 * upload and that equality and hash follow the phone digits.
 */
#include "core/model/AddBookWrap.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class AddBookWrapTest : public kovaline::PlatformTest { };

TEST_F(AddBookWrapTest, NameGivesItsPinyinAsSortLetters)
{
    struct Case {
        std::optional<std::string> name;
        std::string storedName, sortLetters;
    };
    // Chinese names become toneless pinyin with no spaces. Latin names are lowercased with spaces
    // and accents removed. Digits pass through, and an absent name is stored as empty text.
    const Case cases[] = {
        { "张三", "张三", "zhangsan" },
        { "Li Lei", "Li Lei", "lilei" },
        { "Émile", "Émile", "emile" },
        { "123", "123", "123" },
        { "", "", "" },
        { std::nullopt, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(none)"));
        AddBookWrap contact;
        contact.setName(c.name);
        EXPECT_EQ(contact.name(), c.storedName);
        EXPECT_EQ(contact.sortLetters(), c.sortLetters);
    }
}

TEST_F(AddBookWrapTest, PhoneKeepsOnlyItsDigits)
{
    struct Case {
        std::optional<std::string> phone, digits;
    };
    // Text with no digits gives empty text, while an absent phone stays absent.
    const Case cases[] = {
        { "+86 133-0000 (0001)", "8613300000001" },
        { "13300000001", "13300000001" },
        { "no digits", "" },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.value_or("(none)"));
        AddBookWrap contact;
        contact.setPhonenumber(c.phone);
        EXPECT_EQ(contact.phonenumber(), c.digits);
    }
}

TEST_F(AddBookWrapTest, UploadForm)
{
    AddBookWrap fresh;
    // A contact with nothing set still serialises every field, with id "0", a false isSelected and
    // the time value shown.
    EXPECT_EQ(fresh.toDictionary(), nlohmann::json::parse(R"({"sortLetters": "", "phonenumber": "", "name": "",
        "isSelected": false, "flow_number": 0, "time": 1797069600000, "id": "0"})"));

    AddBookWrap contact;
    contact.setName("王五");
    contact.setPhonenumber("133 0000 0003");
    const auto form = contact.toDictionary();
    EXPECT_EQ(form["sortLetters"], "wangwu");
    EXPECT_EQ(form["phonenumber"], "13300000003");
    EXPECT_EQ(form["name"], "王五");

    // This contact has no name but the same digits as the named one, yet compares equal and hashes
    // alike, so the name takes no part in either.
    AddBookWrap same;
    same.setPhonenumber("13300000003");
    EXPECT_TRUE(contact.isEqual(&same));
    EXPECT_EQ(contact.hash(), same.hash());
}

}
