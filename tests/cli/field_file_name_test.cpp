/*
 * Checks how a pattern such as "out/{Codice}.svg" becomes the file name for one record. A pattern
 * is first read against a header, which settles the column behind each brace, and is then asked
 * for a name with a number and the record's values. The tests cover the names, replacements and
 * refusals that values lead to, and the field names reported when a pattern cannot be read. Both
 * share one header, so records give their values in its column order.
 */
#include "cli/field_file_name.h"

#include <gtest/gtest.h>

namespace {

// The spaces around "Nome" matter: {Nome} has to find this column all the same.
const std::vector<std::u16string> header{u"Codice", u"Cartella", u" Nome "};

// A pattern that cannot be read fails the test without stopping it: the caller goes on with a
// default-built pattern.
field_file_name pattern_of(const std::string& pattern) {
  std::u16string unknown;
  const std::optional<field_file_name> p = field_file_name::read(pattern, header, unknown);
  EXPECT_TRUE(p) << pattern;
  return p.value_or(field_file_name());
}

TEST(FieldFileName, ValuesStayInsideThePatternsFolder) {
  using refusal = field_file_name::refusal;
  // The name is expected even when it is refused. Replacing comes without refusal in "..\..\x", as
  // ".._.._x" is no longer a part that is just "..". A record shorter than the header is empty in
  // the columns it lacks, hence "/A.svg" from {u"A"}.
  const struct {
    const char* pattern;
    std::vector<std::u16string> record;
    const char* name;
    bool replaced;
    refusal refused;
  } cases[] = {
      {"out/{Codice}.svg", {u"A1"}, "out/A1.svg", false, refusal::none},
      {"out/{Nome}-{n}.svg", {u"", u"", u"Vite"}, "out/Vite-7.svg", false, refusal::none},
      {"out/{Codice}.svg", {u"caff\u00E8"}, "out/caff\xC3\xA8.svg", false, refusal::none},
      // Separators and what Windows cannot hold in a name become "_".
      {"out/{Codice}.svg", {u"12/2024"}, "out/12_2024.svg", true, refusal::none},
      {"out/{Codice}.svg", {u"..\\..\\x"}, "out/.._.._x.svg", true, refusal::none},
      {"out/{Codice}.svg", {u"a:b*c?\"<>|\n"}, "out/a_b_c______.svg", true, refusal::none},
      // A whole name part made "..", "." or empty by a value.
      {"out/{Cartella}/{Codice}.svg", {u"A", u".."}, "out/../A.svg", false, refusal::leaves_folder},
      {"out/{Cartella}/{Codice}.svg", {u"A", u"."}, "out/./A.svg", false, refusal::leaves_folder},
      {"out/{Cartella}/{Codice}.svg", {u"A", u""}, "out//A.svg", false, refusal::leaves_folder},
      {"{Cartella}/{Codice}.svg", {u"A"}, "/A.svg", false, refusal::leaves_folder},
      {"{Codice}", {u".."}, "..", false, refusal::leaves_folder},
      // ".." the pattern itself holds is the user's.
      {"../out/{Codice}.svg", {u"A"}, "../out/A.svg", false, refusal::none},
      // Device names, whatever their case and extension.
      {"out/{Codice}.svg", {u"NUL"}, "out/NUL.svg", false, refusal::reserved},
      {"out/{Codice}.svg", {u"con"}, "out/con.svg", false, refusal::reserved},
      {"out/{Codice}.svg", {u"Com1"}, "out/Com1.svg", false, refusal::reserved},
      {"out/{Codice}.svg", {u"LPT9.x"}, "out/LPT9.x.svg", false, refusal::reserved},
      {"out/{Codice}.svg", {u"AUX "}, "out/AUX .svg", false, refusal::reserved},
      {"out/{Codice}.svg", {u"CONSOLE"}, "out/CONSOLE.svg", false, refusal::none},
      {"out/{Codice}.svg", {u"COM0"}, "out/COM0.svg", false, refusal::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 7 is what {n} turns into, as in "out/Vite-7.svg".
    const field_file_name::made made = pattern_of(c.pattern).name(7, c.record);
    EXPECT_EQ(made.name, c.name);
    EXPECT_EQ(made.replaced, c.replaced);
    EXPECT_EQ(made.refused, c.refused);
  }
}

TEST(FieldFileName, AFieldTheHeaderLacksIsNamed) {
  const struct {
    // A byte that is not UTF-8 is reported spelled out, as the four characters \xE0.
    std::string pattern;
    const char16_t* unknown;
  } cases[] = {{"out/{Codic}.svg", u"Codic"}, {"{Codice}/{x}.svg", u"x"}, {"{\xE0}.svg", u"\\xE0"}};
  for (const auto& c : cases) {
    std::u16string unknown;
    EXPECT_FALSE(field_file_name::read(c.pattern, header, unknown)) << c.pattern;
    EXPECT_EQ(unknown, c.unknown) << c.pattern;
  }
  std::u16string unknown;
  EXPECT_FALSE(field_file_name::read("out.pdf", header, unknown)->varies());
  EXPECT_TRUE(field_file_name::read("{n}.svg", header, unknown)->varies());
  // A brace never closed is the pattern's own text.
  EXPECT_EQ(pattern_of("out/{Codice}{.svg").name(2, {u"A"}).name, "out/A{.svg");
}

} // namespace
