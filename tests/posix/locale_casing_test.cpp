// The command line upper-cases by ICU without loading Qt; the window by
// QLocale::system(). Both must give the same letters in every locale a
// user may run in, or a text would make one symbol in the window and
// another from a script.
#include "posix/locale_casing.h"

#include <QLocale>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using variables = std::map<std::string, std::string>;

std::string language_of(const variables& env) {
  return locale_casing::language([&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(locale_casing, takes_the_language_as_qt_does) {
  struct row {
    variables env;
    std::string language;
  };
  const std::vector<row> rows = {
      {{}, "C"},
      {{{"LANG", "C"}}, "C"},
      {{{"LANG", "POSIX"}, {"LANGUAGE", "tr"}}, "C"}, // LANGUAGE does not lift C
      {{{"LANG", "tr_TR.UTF-8"}}, "tr_TR"},
      {{{"LANG", "tr_TR@euro"}}, "tr_TR"},
      {{{"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "tr_TR"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "az_AZ"}, {"LANG", "en_US"}}, "az_AZ"},
      {{{"LC_CTYPE", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "en_US"},
      {{{"LANGUAGE", "tr:en"}, {"LANG", "en_US.UTF-8"}}, "tr"},
      {{{"LANGUAGE", ":tr"}, {"LANG", "en_US"}}, "en_US"},
      {{{"LANGUAGE", "tr"}, {"LANG", "C.UTF-8"}}, "tr"},
  };
  for (const row& r : rows) {
    std::string shown;
    for (const auto& [name, value] : r.env)
      shown += name + "=" + value + " ";
    EXPECT_EQ(language_of(r.env), r.language) << shown;
  }
}

// Every printable ASCII and Latin-1 character, and those whose upper case
// depends on the language or is longer than the letter.
const std::u16string sample = [] {
  std::u16string s;
  for (char16_t c = 0x20; c < 0x7F; ++c)
    s += c;
  for (char16_t c = 0xA0; c <= 0xFF; ++c)
    s += c;
  // dotless ı, i with a dot above, ß, ﬁ, ǆ, Greek with accents and a final
  // sigma, Armenian և, Lithuanian i with dot and grave, Cyrillic.
  return s + u" \u0131 i\u0307 \u00DF \uFB01 \u01C6 \u03AC\u03AD\u03C2 \u0587 i\u0307\u0300 "
             u"\u0438\u0439 quendle 42";
}();

// Plain ASCII alone, which is upper-cased without ICU outside Turkish and
// Azeri: the control characters and DEL too.
const std::u16string ascii_sample = [] {
  std::u16string s;
  for (char16_t c = 0x01; c < 0x80; ++c)
    s += c;
  return s + u" istanbul quendle 42 iI";
}();

// In a child of its own, so that QLocale::system() reads this environment:
// Qt reads it once a process. The test process itself never asks Qt.
int agrees_in(const variables& env, const std::u16string& sample) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::clearenv();
    for (const auto& [name, value] : env)
      ::setenv(name.c_str(), value.c_str(), 1);
    const std::u16string by_qt =
        QLocale::system().toUpper(QString::fromStdU16String(sample)).toStdU16String();
    const std::u16string ours = locale_casing::upper_by_environment(sample);
    if (by_qt != ours)
      std::fprintf(stderr, "Qt: %s\nICU: %s\n", QString::fromStdU16String(by_qt).toUtf8().data(),
                   QString::fromStdU16String(ours).toUtf8().data());
    std::_Exit(by_qt == ours ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(locale_casing, upper_cases_as_qlocale_in_every_locale) {
  const std::vector<variables> rows = {
      {},
      {{"LANG", "C"}},
      {{"LANG", "C.UTF-8"}},
      {{"LANG", "en_US.UTF-8"}},
      {{"LANG", "it_IT.UTF-8"}},
      {{"LANG", "de_DE.UTF-8"}},
      {{"LANG", "tr_TR.UTF-8"}},
      {{"LANG", "TR_TR.UTF-8"}},
      {{"LANG", "tur"}},
      {{"LANG", "tr-TR"}},
      {{"LANG", "tr_CY"}},
      {{"LANG", "tr_TR@euro"}},
      {{"LANG", "az_AZ"}},
      {{"LANG", "az_Cyrl_AZ"}},
      {{"LANG", "lt_LT.UTF-8"}},
      {{"LANG", "lit"}},
      {{"LANG", "el_GR.UTF-8"}},
      {{"LANG", "hy_AM"}},
      {{"LANG", "nl_NL"}},
      {{"LANG", "ku"}},
      {{"LANG", "xx_YY"}},
      {{"LANG", "turkish"}},
      {{"LANG", "POSIX"}, {"LANGUAGE", "tr"}},
      {{"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}},
      {{"LC_MESSAGES", "tr_TR"}, {"LANG", "en_US.UTF-8"}},
      {{"LC_CTYPE", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}},
      {{"LANGUAGE", "tr"}, {"LANG", "en_US.UTF-8"}},
      {{"LANGUAGE", "tr:en"}, {"LANG", "C.UTF-8"}},
      {{"LANGUAGE", "en"}, {"LANG", "tr_TR.UTF-8"}},
      {{"LANGUAGE", "xx"}, {"LANG", "tr_TR.UTF-8"}},
      {{"LANGUAGE", ":tr"}, {"LANG", "en_US"}},
      {{"LANGUAGE", "lt"}, {"LANG", ".UTF-8"}},
  };
  for (const variables& env : rows) {
    std::string shown;
    for (const auto& [name, value] : env)
      shown += name + "=" + value + " ";
    EXPECT_EQ(agrees_in(env, sample), 0) << shown;
    EXPECT_EQ(agrees_in(env, ascii_sample), 0) << "ASCII alone, " << shown;
  }
}

} // namespace
