#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "messages/messages.h"
#include "model/print_answer.h"
#include "model/utf8.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

// Draws the text and turns the outcome into its message. The surface is needed for the call alone,
// and its lines are dropped. The patterns are loaded first, since drawing relies on them.
std::u16string refusal(const std::u16string& text, const code39::upper_caser& upper = plain_upper) {
  code39::loadpatterns();
  recording_surface picture;
  return messages::refused(code39::drawsymbol(picture, text, upper));
}

bool has(const std::u16string& haystack, const std::u16string& needle) {
  return haystack.find(needle) != std::u16string::npos;
}

} // namespace

TEST(RefusalMessage, NamesTypedCharactersAtTypedPositions) {
  // Positions count typed characters, not UTF-16 units or upper-cased letters. In "straße!" the
  // sharp s becomes SS, which Code 39 can carry, so the sign alone is refused: it is typed
  // character 7, though 8th after upper-casing. The absent strings are what a wrong count or the
  // wrong form of the character would produce.
  const struct {
    const char* row;
    std::u16string text;
    code39::upper_caser upper;
    std::vector<std::u16string> expected;
    std::vector<std::u16string> absent;
  } cases[] = {
      {"a sign", u"A#1", plain_upper, {u"\u00AB#\u00BB alla posizione 2"}, {}},
      {"as typed, not upper-cased",
       u"\u00E9t\u00E9",
       plain_upper,
       {u"\u00AB\u00E9\u00BB alla posizione 1", u"\u00AB\u00E9\u00BB alla posizione 3"},
       {u"\u00C9", u"maiuscolo"}},
      {"a surrogate pair is one character",
       u"A\U0001F600B",
       plain_upper,
       {u"\u00AB\U0001F600\u00BB alla posizione 2"},
       {u"posizioni"}},
      {"after a sharp s, counted as typed",
       u"stra\u00DFe!",
       german_upper,
       {u"\u00AB!\u00BB alla posizione 7"},
       {u"posizione 8"}},
      {"what upper-casing made of a letter",
       u"istanbul",
       turkish_upper,
       {u"\u00ABi\u00BB (in maiuscolo \u00AB\u0130\u00BB) alla posizione 1"},
       {}},
      {"a lone surrogate by its code point",
       u"\xD800X",
       plain_upper,
       {u"U+D800 alla posizione 1"},
       {}},
      {"a control character by its code point",
       u"A\tB",
       plain_upper,
       {u"U+0009 alla posizione 2"},
       {}},
      {"a combining mark by its code point",
       u"e\u0301",
       plain_upper,
       {u"U+0301 alla posizione 2"},
       {u"\u00AB\u0301"}},
      // Characters that do not show are named by their code points, never
      // as an empty or blank pair of quotes.
      {"a zero-width space",
       u"A\u200BB",
       plain_upper,
       {u"U+200B alla posizione 2"},
       {u"\u00AB\u200B"}},
      {"a zero-width joiner",
       u"A\u200DB",
       plain_upper,
       {u"U+200D alla posizione 2"},
       {u"\u00AB\u200D"}},
      {"a soft hyphen", u"A\u00ADB", plain_upper, {u"U+00AD alla posizione 2"}, {u"\u00AB\u00AD"}},
      {"a byte-order mark inside",
       u"A\uFEFFB",
       plain_upper,
       {u"U+FEFF alla posizione 2"},
       {u"\u00AB\uFEFF"}},
      {"a byte-order mark first", u"\uFEFFAB", plain_upper, {u"U+FEFF alla posizione 1"}, {}},
      {"a no-break space",
       u"A\u00A0B",
       plain_upper,
       {u"U+00A0 alla posizione 2"},
       {u"\u00AB\u00A0"}},
      {"a tag character", u"A\U000E0041", plain_upper, {u"U+E0041 alla posizione 2"}, {}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    // Each row brings its own upper-casing: the dotless and dotted i, or the sharp s, are refused
    // or not depending on the language's rules.
    const std::u16string m = refusal(t.text, t.upper);
    for (const auto& e : t.expected)
      EXPECT_TRUE(has(m, e)) << utf8::encode(e) << " not in: " << utf8::encode(m);
    for (const auto& a : t.absent)
      EXPECT_FALSE(has(m, a)) << utf8::encode(a) << " in: " << utf8::encode(m);
    // The ranges hold non-breaking hyphens, so a message box keeps them whole.
    EXPECT_TRUE(has(m, u"le cifre (0\u20119), le lettere maiuscole (A\u2011Z), lo spazio e i segni "
                       u"- . $ / + %"));
  }
}

TEST(RefusalMessage, FullAsciiNamesWhatIsPastAsciiAndSaysWhatItTakes) {
  code39::loadpatterns();
  recording_surface picture;
  code39::draw_options options;
  options.full_ascii = true;
  // The five letters and the hyphen are plain ASCII and pass, lower case included. That leaves the
  // sharp s at 6, the surrogate pair at 8, counted once, and the accented e at 9.
  const std::u16string m = messages::refused(
      code39::drawsymbol(picture, u"Lotto\u00DF-\U0001F600\u00E8", plain_upper, options));
  for (const std::u16string e :
       {u"\u00AB\u00DF\u00BB alla posizione 6", u"\u00AB\U0001F600\u00BB alla posizione 8",
        u"\u00AB\u00E8\u00BB alla posizione 9",
        u"Code 39 esteso (ASCII completo) accetta solo i caratteri ASCII"})
    EXPECT_TRUE(has(m, e)) << utf8::encode(e) << " not in: " << utf8::encode(m);
  // Advice about capital letters would be wrong here, as full ASCII takes small ones too.
  EXPECT_FALSE(has(m, u"maiuscol")) << utf8::encode(m);
  EXPECT_FALSE(has(m, u"le lettere maiuscole (A")) << utf8::encode(m);
}

TEST(RefusalMessage, ListsTenAndCountsTheRest) {
  // A million refused signs must still give a short message: ten are listed and 1000000 - 10 are
  // counted.
  const std::u16string m = refusal(std::u16string(1000000, u'#'));
  // The space after the 10 matters: without it, "posizione 100" would match as well.
  EXPECT_TRUE(has(m, u"alla posizione 10 "));
  EXPECT_FALSE(has(m, u"alla posizione 11"));
  EXPECT_TRUE(has(m, u"e altri 999990"));
}

// A printer asked for by name and missing is named, and so is the variable
// that asked for it in place of the default: not "no default printer".
TEST(PrintMessages, AMissingPrinterIsNamedWithWhoAskedForIt) {
  // Encoded to UTF-8 so that the plain literals with accents and angle quotes can be searched for
  // and a failure prints readably. This needs a build whose plain literals are UTF-8 too.
  const std::string by_user = utf8::encode(messages::no_such_printer(u"Q"));
  EXPECT_NE(by_user.find("nessuna stampante di nome «Q»"), std::string::npos) << by_user;
  EXPECT_EQ(by_user.find("predefinita"), std::string::npos) << by_user;
  // The second argument is the environment variable the name came from. The message must still
  // name the printer, and the variable besides.
  const std::string by_variable = utf8::encode(messages::no_such_printer(u"NOPE", u"PRINTER"));
  EXPECT_NE(by_variable.find("nessuna stampante di nome «NOPE»"), std::string::npos);
  EXPECT_NE(by_variable.find("variabile d'ambiente PRINTER"), std::string::npos) << by_variable;
  // Here just the whole phrase is ruled out, while the message for a name given by the user may
  // not hold the word "predefinita" at all.
  EXPECT_EQ(by_variable.find("Nessuna stampante predefinita"), std::string::npos);
}

// The service's English stays out of the Italian sentence: a reason we know
// is said in Italian, the service's words follow only as a detail.
TEST(PrintMessages, ARefusalsReasonIsItalianTheServicesWordsADetail) {
  const std::u16string english = u"The printer or class does not exist.";
  const struct {
    print_refusal reason;
    const char* italian;
  } known[] = {
      {print_refusal::not_found, "non esiste più"},
      {print_refusal::user_not_allowed, "non accetta lavori da questo utente"},
      {print_refusal::needs_login, "nome utente e una password"},
      {print_refusal::format_unsupported, "non sa stampare un documento PDF"},
  };
  for (const auto& k : known) {
    SCOPED_TRACE(k.italian);
    const std::string said = utf8::encode(messages::printer_refused(u"Q", k.reason, english));
    const std::size_t why = said.find("Motivo: la stampante ");
    ASSERT_NE(why, std::string::npos) << said;
    EXPECT_NE(said.find(k.italian), std::string::npos) << said;
    // The English only after the Italian reason, in a detail of its own.
    const std::size_t detail = said.find("(Dal servizio di stampa: " + utf8::encode(english) + ")");
    ASSERT_NE(detail, std::string::npos) << said;
    EXPECT_GT(detail, why);
    EXPECT_EQ(said.find("Motivo: The"), std::string::npos);
  }
  const std::string unknown =
      utf8::encode(messages::printer_refused(u"Q", print_refusal::unknown, u"Odd words."));
  EXPECT_EQ(unknown.find("Motivo"), std::string::npos) << unknown;
  EXPECT_NE(unknown.find("(Dal servizio di stampa: Odd words.)"), std::string::npos) << unknown;
}

TEST(PrintMessages, ASymbolNoSheetHoldsSaysHowWideItIs) {
  // Three facts have to be in the message: the width in millimetres, the quoted name passed in,
  // and that nothing was printed.
  const std::string said = utf8::encode(messages::wider_than_paper(u"Etichette", 431));
  EXPECT_NE(said.find("largo 431 mm"), std::string::npos) << said;
  EXPECT_NE(said.find("«Etichette»"), std::string::npos) << said;
  EXPECT_NE(said.find("non è stato stampato nulla"), std::string::npos) << said;
}

// Every outcome of a print is worded by one function for both programs:
// the printer, who named it, the refusal and the page's width go in.
TEST(PrintMessages, EachPrintOutcomeIsToldByOneFunction) {
  using status = print_outcome::status;
  const auto outcome = [](status what) {
    print_outcome o;
    o.what = what;
    o.printer = u"Q";
    o.named_by = u"LPDEST";
    o.refusal = print_refusal::needs_login;
    o.reason = u"Odd words.";
    o.page_mm = 431;
    return o;
  };
  const struct {
    status what;
    std::u16string told;
  } cases[] = {
      {status::printed, u""},
      {status::no_default_printer, messages::no_printer()},
      {status::no_such_printer, messages::no_such_printer(u"Q", u"LPDEST")},
      {status::no_sheet, messages::wider_than_paper(u"Q", 431)},
      {status::service_unreachable, messages::print_service_unreachable()},
      {status::service_silent, messages::print_service_silent(print_answer_seconds)},
      {status::not_accepting, messages::queue_not_accepting(u"Q")},
      {status::refused, messages::printer_refused(u"Q", print_refusal::needs_login, u"Odd words.")},
      {status::failed, messages::print_failed()},
      {status::not_loaded, messages::print_not_loaded(u"Odd words.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.what));
    EXPECT_EQ(utf8::encode(messages::not_printed(outcome(c.what))), utf8::encode(c.told));
  }
  // Nothing said of a job the printer took; something of every other.
  EXPECT_TRUE(messages::not_printed(print_outcome{}).empty());
}

// A page that went on A4 because the queue did not say its paper is
// printed, and the user is told so; nothing is said of any other print,
// and a print that failed is told as the failure alone.
TEST(PrintMessages, APageOnA4UnaskedIsToldAsPrinted) {
  print_outcome o;
  o.printer = u"grezza";
  EXPECT_TRUE(messages::printed_note(o).empty());
  o.on_a4_unasked = true;
  const std::string note = utf8::encode(messages::printed_note(o));
  EXPECT_NE(note.find("\u00ABgrezza\u00BB non dice quale carta contiene"), std::string::npos)
      << note;
  EXPECT_NE(note.find("stampato su un foglio A4"), std::string::npos) << note;
  EXPECT_TRUE(messages::not_printed(o).empty());
  o.what = print_outcome::status::not_accepting;
  EXPECT_TRUE(messages::printed_note(o).empty());
}
