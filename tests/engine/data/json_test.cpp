/*
 * Feeds text to ParseJson and checks the resulting Value, or the line and message in JsonError
 * when the text is refused. It also pins the compact output of ToJson, including member order and
 * number formatting.
 */
#include "engine/data/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

using ::testing::HasSubstr;

TEST(Json, ReadsCommentsAndKeepsMemberOrder) {
    Value v;
    JsonError error;
    ASSERT_TRUE(ParseJson("// a door\n{\"b\": 1, /* then */ \"a\": [true, null, \"x\"]}", v, error)) << error.message;
    ASSERT_EQ(v.Entries().size(), 2u);
    EXPECT_EQ(v.Entries()[0].first, "b");
    EXPECT_EQ(v.ToJson(), R"({"b":1,"a":[true,null,"x"]})");
}

TEST(Json, BadTextGivesThePlaceAndTheReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": \n", 4, "unexpected end of input"},
        {"{\"a\": 1} x", 1, "syntax error while parsing value - invalid literal; last read: '1} x'"},
        {"{\"a\": tru}", 1, "syntax error while parsing value - invalid literal"},
        {"", 1, "unexpected end of input"},
    };
    for (const auto& c : cases) {
        Value v;
        JsonError error;
        EXPECT_FALSE(ParseJson(c.text, v, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_THAT(error.message, HasSubstr(c.reason)) << c.text;
    }
}

TEST(Json, RefusesNestingDeeperThanContentNeeds) {
    Value v;
    JsonError error;
    // The brackets balance, so depth alone is the reason for refusal; 100 levels must still pass.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(deep, v, error));
    EXPECT_THAT(error.message, HasSubstr("nested more than"));
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(ParseJson(fine, v, error)) << error.message;
}

TEST(Json, FloatsPrintAsWritten) {
    // Widened to double, 0.3f is about 0.3000000119, so a float must print with float precision to
    // give 0.3.
    EXPECT_EQ(Value(0.3f).ToJson(), "0.3");
    EXPECT_EQ(Value(0.1).ToJson(), "0.1");
    EXPECT_EQ(Value(1.0 / 3.0).ToJson(), "0.3333333333333333");
    EXPECT_EQ(Value(2.5f).ToJson(), "2.5");
    EXPECT_EQ(Value(-7).ToJson(), "-7");
}

}  // namespace
}  // namespace eng
