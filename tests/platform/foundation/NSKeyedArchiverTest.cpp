/*
 * Tests round trips through NSKeyedArchiver and NSKeyedUnarchiver for a registered NSCoding class,
 * lists of it and plain values. It then checks that broken or mismatched archives decode to
 * nothing, with an error for single objects. The hand-written archives show the format: JSON with
 * "$archiver" and a "$top" root holding "$value", "$array" or "$class" with "$fields". The last
 * test checks how an NSCoder reads fields of the wrong type.
 */
#include "platform/foundation/NSKeyedArchiver.h"

#include "platform/foundation/NSCoder.h"
#include "platform/foundation/NSCoding.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

#include <gtest/gtest.h>

namespace {

// Writes four fields under fixed keys. initWithCoder must read the same keys, so changing one side
// breaks archives made by the other.
class Recipient : public NSObject, public NSCoding {
public:
    std::string name;
    std::string phone;
    bool registered = false;
    int64_t count = 0;

    void encodeWithCoder(NSCoder& coder) const override
    {
        coder.encodeObject(name, "name");
        coder.encodeObject(phone, "phonenumber");
        coder.encodeBool(registered, "isRegist");
        coder.encodeInteger(count, "count");
    }

    void initWithCoder(const NSCoder& coder) override
    {
        // A missing key reads as an empty text.
        name = coder.decodeObjectForKey("name").value_or("").get<std::string>();
        phone = coder.decodeObjectForKey("phonenumber").value_or("").get<std::string>();
        registered = coder.decodeBoolForKey("isRegist");
        count = coder.decodeIntegerForKey("count");
    }
};

// Never registered with NSKeyedUnarchiver, so its archive can be written but is refused as an
// unknown class.
class Unregistered : public NSObject, public NSCoding {
public:
    void encodeWithCoder(NSCoder&) const override { }
    void initWithCoder(const NSCoder&) override { }
};

std::shared_ptr<Recipient> recipient(const std::string& name, const std::string& phone)
{
    auto made = std::make_shared<Recipient>();
    made->name = name;
    made->phone = phone;
    made->registered = true;
    made->count = 5;
    return made;
}

class NSKeyedArchiverTest : public ::testing::Test {
protected:
    // Registered before each test. Without it, every Recipient archive would fail to decode.
    void SetUp() override { NSKeyedUnarchiver::registerClass<Recipient>(); }
};

TEST_F(NSKeyedArchiverTest, ObjectsListsAndValuesRoundTrip)
{
    const auto one = std::dynamic_pointer_cast<Recipient>(
        NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(recipient("张三", "1"))));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "张三");
    EXPECT_EQ(one->phone, "1");
    EXPECT_TRUE(one->registered);
    EXPECT_EQ(one->count, 5);

    const std::vector<std::shared_ptr<Recipient>> list = {recipient("a", "1"), recipient("b", "2")};
    const auto restored = NSKeyedUnarchiver::unarchiveArrayWithData(NSKeyedArchiver::archivedDataWithRootObject(list));
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Recipient>((*restored)[1])->phone, "2");

    EXPECT_EQ(NSKeyedUnarchiver::unarchiveValueWithData(NSKeyedArchiver::archivedDataWithRootObject("7D3A")), "7D3A");
    // An empty list comes back as an empty array, not as nothing.
    const auto empty = NSKeyedUnarchiver::unarchiveArrayWithData(
        NSKeyedArchiver::archivedDataWithRootObject(std::vector<std::shared_ptr<Recipient>>{}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(NSKeyedArchiverTest, BrokenArchivesGiveNothing)
{
    const std::string object = NSKeyedArchiver::archivedDataWithRootObject(recipient("a", "1"));
    const std::string value = NSKeyedArchiver::archivedDataWithRootObject("text");
    const std::string unknownClass = NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<Unregistered>());
    struct Case {
        const char* name;
        std::string data;
    };
    // Each case is refused by both the object and the array readers, and the object reader also
    // fills in an error description. "list of values" is an array of numbers rather than objects.
    const Case cases[] = {
        {"empty", ""},
        {"not json", "\x01\x02garbage"},
        {"truncated", object.substr(0, object.size() / 2)},
        {"json but no archive", R"({"name":"a"})"},
        {"wrong archiver", R"({"$archiver":"Other","$top":{"root":{"$value":1}}})"},
        {"list of values", R"({"$archiver":"NSKeyedArchiver","$top":{"root":{"$array":[1,2]}}})"},
        {"fields not an object", R"({"$archiver":"NSKeyedArchiver","$top":{"root":{"$class":"Recipient","$fields":3}}})"},
        {"unknown class", unknownClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSError error;
        EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData(c.data, &error));
        EXPECT_FALSE(error.localizedDescription().empty());
        EXPECT_FALSE(NSKeyedUnarchiver::unarchiveArrayWithData(c.data));
    }
    // The kinds are not interchangeable: an object archive is not a value archive, and a value
    // archive is not an object archive.
    EXPECT_FALSE(NSKeyedUnarchiver::unarchiveValueWithData(object));
    EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData(value));
    // An NSObject that is not NSCoding archives to an empty text.
    EXPECT_TRUE(NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<NSObject>()).empty());
}

TEST_F(NSKeyedArchiverTest, MistypedFieldsDecodeAsNothing)
{
    // Built straight from JSON. Text where a bool or an integer is expected reads as false or 0,
    // and null reads as nothing, just like a missing key.
    const NSCoder coder(nlohmann::json{{"flag", "yes"}, {"count", "x"}, {"nothing", nullptr}});
    EXPECT_FALSE(coder.decodeBoolForKey("flag"));
    EXPECT_EQ(coder.decodeIntegerForKey("count"), 0);
    EXPECT_FALSE(coder.decodeObjectForKey("nothing"));
    EXPECT_FALSE(coder.decodeObjectForKey("missing"));
}

}
