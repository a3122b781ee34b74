/*
 * Compares the writer's output with exact JSON text, first for the escaping of strings, then for
 * arrays and nested objects.
 */
#include "web/json.h"

#include <gtest/gtest.h>

namespace quorvel::web {
namespace {

TEST(Json, StringsEscapeWhatJsonMust) {
  struct string_case {
    // A std::string, not a char pointer, so that the case with a NUL inside keeps all 3 of its
    // bytes.
    std::string text;
    std::string expected;
  };
  const string_case cases[] = {
      {"", R"("")"},
      {"Saved \"em_5A31.sav\"", R"("Saved \"em_5A31.sav\"")"},
      {"saves\\em.sav", R"("saves\\em.sav")"},
      {"\t(+ a)\n\r", R"("\u0009(+ a)\u000a\u000d")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\x1F\x20\x7F", "\"\\u001f \x7F\""},
      {"ポケモン_5A31.sav", "\"ポケモン_5A31.sav\""},
  };
  for (const string_case& c : cases) EXPECT_EQ(json::string(c.text), c.expected) << c.text;
}

TEST(Json, ArraysAndObjectsInTheOrderGiven) {
  EXPECT_EQ(json::strings({}), "[]");
  EXPECT_EQ(json::strings({"a", "b\"c"}), R"(["a","b\"c"])");
  EXPECT_EQ(json::array({json::number(0), json::null, json::number(16777216)}),
            "[0,null,16777216]");
  json::object empty;
  EXPECT_EQ(empty.text(), "{}");
  json::object inner;
  inner.add("name", json::string("x"));
  json::object outer;
  outer.add("z", json::number(1));
  // The inner object's text goes in as a value, unquoted; "a" staying after "z" shows that keys
  // are not sorted.
  outer.add("a", inner.text());
  outer.add("q\"", json::null);
  EXPECT_EQ(outer.text(), R"({"z":1,"a":{"name":"x"},"q\"":null})");
}

}  // namespace
}  // namespace quorvel::web
