/*
 * Holds the JSON writer to its exact text, so a changed space, member order, digit case or escape
 * form fails a case. Single strings come first, then arrays and objects built from finished
 * values, then file names, which an object may write twice: as a string and as bytes.
 */
#include "text/json.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Json, StringsEscapeWhatJsonMust) {
  struct string_case {
    // Keeps its length: as a C string, the case with a zero byte would end after the a.
    std::string text;
    std::string expected;
  };
  // The cut sequence E3 83 gives two U+FFFD, one for each byte, while the whole form of a
  // surrogate, ED B2 80, gives one. Some literals are split because a following b would be read as
  // a digit of the \x escape.
  const string_case cases[] = {
      {"", R"("")"},
      {"Saved \"em_5A31.sav\"", R"("Saved \"em_5A31.sav\"")"},
      {"saves\\em.sav", R"("saves\\em.sav")"},
      {"\t(+ a)\n\r", R"("\u0009(+ a)\u000a\u000d")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\x1F\x20\x7F", "\"\\u001f \x7F\""},
      {"ポケモン_5A31.sav", "\"ポケモン_5A31.sav\""},
      {"\xF0\x9F\x8E\xAE.sav", "\"\xF0\x9F\x8E\xAE.sav\""},
      // Bytes a Linux name may hold that are no UTF-8: the document stays UTF-8.
      {"a\xFF"
       "b\xC3",
       "\"a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\""},
      {"\xE3\x83.sav", "\"\xEF\xBF\xBD\xEF\xBF\xBD.sav\""},
      // A lone surrogate of a Windows name: no escape of it, which strict
      // readers refuse, but one U+FFFD.
      {"x\xED\xB2\x80.sav", "\"x\xEF\xBF\xBD.sav\""},
      {"\xED\xA0\x80\xED\xB0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const string_case& c : cases) EXPECT_EQ(json::string(c.text), c.expected) << c.text;
}

TEST(Json, ArraysAndObjectsInTheOrderGiven) {
  EXPECT_EQ(json::strings({}), "[]");
  EXPECT_EQ(json::array({json::boolean(true), json::boolean(false)}), "[true,false]");
  EXPECT_EQ(json::strings({"a", "b\"c"}), R"(["a","b\"c"])");
  EXPECT_EQ(json::array({json::number(0), json::null, json::number(16777216)}),
            "[0,null,16777216]");
  json::object empty;
  EXPECT_EQ(empty.text(), "{}");
  json::object inner;
  inner.add("name", json::string("x"));
  json::object outer;
  outer.add("z", json::number(1));
  // The value goes in as finished JSON, so the inner object nests unquoted.
  outer.add("a", inner.text());
  outer.add("now_ends", json::null);  // a key, the tool's own name, goes in as it is
  EXPECT_EQ(outer.text(), R"({"z":1,"a":{"name":"x"},"now_ends":null})");
}

TEST(Json, ANameThatIsNotUnicodeHasItsBytesBeside) {
  struct name_case {
    std::string name;
    std::string expected;
  };
  // A control character is still Unicode text, so the name with \x1B gets an escape but no
  // name_bytes member.
  const name_case cases[] = {
      {"em_5A31.sav", R"({"name":"em_5A31.sav"})"},
      {"ポケモン_5A31.sav", "{\"name\":\"ポケモン_5A31.sav\"}"},
      {"\x1B[31m.sav", R"({"name":"\u001b[31m.sav"})"},
      {"Pok\xE9mon_5A31.sav",
       "{\"name\":\"Pok\xEF\xBF\xBDmon_5A31.sav\",\"name_bytes\":"
       "\"506f6be96d6f6e5f354133312e736176\"}"},
      {"\xED\xA0\x80.sav", "{\"name\":\"\xEF\xBF\xBD.sav\",\"name_bytes\":\"eda0802e736176\"}"},
  };
  for (const name_case& c : cases) {
    json::object out;
    out.add_name("name", c.name);
    EXPECT_EQ(out.text(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace quorvel
