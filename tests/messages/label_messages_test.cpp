/*
 * Checks the Italian sentences shown to the user, as exact text or by the words that matter, so a
 * change of wording must be made here too. The inputs come from the real template, series and
 * page-filling code where a label or a refusal is needed, while look problems and print quality
 * are set by hand. What is tested there is the message alone, not the check that would raise it.
 */
#include "code39/patterns.h"
#include "messages/label_messages.h"
#include "model/builtin_templates.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

bool has(const std::u16string& haystack, const std::u16string& needle) {
  return haystack.find(needle) != std::u16string::npos;
}

// Makes a UTF-16 message printable in a test trace: a unit outside ASCII, such as an accented
// letter or a guillemet, becomes one question mark.
std::string ascii(const std::u16string& s) {
  std::string out;
  for (char16_t c : s)
    out += c < 0x80 ? char(c) : '?';
  return out;
}

// Loads the Code 39 patterns before filling, as the label widths depend on them. The sheet must be
// a name find_template knows, since the result is dereferenced unchecked. Places on the sheet
// count from 1, so start 7 leaves the first six free.
std::vector<filled_label> filled(const char* sheet, const label_texts& texts, int start = 1) {
  code39::loadpatterns();
  return fill_page(*find_template(sheet), texts, start, 0, {}, {}, plain_upper).labels;
}

} // namespace

// The second argument is the most decimals shown, not a fixed number: zeros at the end go, and the
// comma with them, so 105 stays whole and 0.04 at one decimal is a bare 0.
TEST(LabelMessages, NumbersWithADecimalComma) {
  const struct {
    double value;
    int decimals;
    std::u16string text;
  } cases[] = {
      {63.5, 3, u"63,5"},     {7.21, 3, u"7,21"}, {105, 3, u"105"}, {37.125, 3, u"37,125"},
      {0.35278, 3, u"0,353"}, {-0.5, 1, u"-0,5"}, {0.04, 1, u"0"},  {0.96, 1, u"1"},
      {66.675, 2, u"66,68"},  {12, 0, u"12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messages::decimal(c.value, c.decimals), c.text) << c.value;
}

// Name, page and grid are padded to nine columns each for the listed sheets; the custom sheet's
// name is longer than that and its fields stand one space apart. The Letter sheet adds inches:
// 66.675 / 25.4 = 2.625.
TEST(LabelMessages, SheetsAsTheListShowsThem) {
  EXPECT_EQ(messages::sheet_line(*find_template("L7160")),
            u"L7160    A4       3 x 7    63,5 x 38,1 mm");
  EXPECT_EQ(messages::sheet_line(*find_template("5160")),
            u"5160     Letter   3 x 10   66,675 x 25,4 mm (2,625 x 1 in)");
  EXPECT_EQ(messages::sheet_line(*parse_custom_sheet(u"100x150:1x1:90x140+5+5").sheet),
            u"100x150:1x1:90x140+5+5 100x150 1 x 1 90 x 140 mm");
}

TEST(LabelMessages, ABlankLabelIsNamedWhereItIs) {
  std::vector<label_text> lines{{1, u"OK", true},         {2, u"AB#", true},
                                {3, u"", false},          {4, std::u16string(87, u'A'), true},
                                {5, u"ABCDEFGHIJ", true}, {6, u"", true}};
  const std::vector<filled_label> l = filled("L7651", list_of(lines), 7);
  ASSERT_EQ(l.size(), 6u);
  const struct {
    std::size_t index;
    std::u16string starts, contains;
  } cases[] = {
      {1, u"riga 2: caratteri non ammessi in Code 39: \u00AB#\u00BB alla posizione 3",
       u"(pagina 3, etichetta 8, lasciata vuota)"},
      {2, u"riga 3: non \u00E8 testo UTF-8", u"(pagina 3, etichetta 9, lasciata vuota)"},
      {3, u"riga 4: testo troppo lungo: 87 caratteri", u"etichetta 10"},
      {4, u"riga 5: il codice a barre \u00E8 largo 61,7 mm, l'etichetta 38,1 mm",
       u"etichetta 11, lasciata vuota"},
      {5, u"riga 6: testo vuoto: nessun codice a barre",
       u"(pagina 3, etichetta 12, lasciata vuota)"},
  };
  for (const auto& c : cases) {
    const std::u16string m = messages::label_left_blank(l[c.index], 3, text_source::list);
    SCOPED_TRACE(ascii(m));
    EXPECT_EQ(m.substr(0, c.starts.size()), c.starts);
    EXPECT_TRUE(has(m, c.contains));
  }
  // A series' or a copy's label is named by its place and its text.
  const std::vector<filled_label> s =
      filled("L7651", series_of(*make_series({u"ABCDEFGHI{0}", 2}).series));
  // Ten characters and the two stars take 12 x 12 narrow widths, 11 gaps and 20 of quiet zone: 175
  // x 0.353 mm = 61.7 mm, too wide for 38.1.
  EXPECT_EQ(messages::label_left_blank(s[1], 1, text_source::series),
            u"pagina 1, etichetta 2 \u00ABABCDEFGHI1\u00BB, lasciata vuota: il codice a barre "
            u"\u00E8 largo 61,7 mm, l'etichetta 38,1 mm");
}

// The first rows break the written form, the later ones the geometry. On A4, 210 x 297 mm, three
// labels of 70 from 7.21 end at 217.21, and seven of 38.1 from 150 end at 416.7; a pitch of 60 is
// less than the label's 63.5.
TEST(LabelMessages, TheUsersOwnSheetIsToldWhatIsWrong) {
  const struct {
    std::u16string argument, says;
  } cases[] = {
      {u"A4:3x7", u"servono tre o quattro parti"},
      {u"B5:3x7:63.5x38.1+7+15", u"la pagina va scritta A3, A4, A5, Letter, Legal"},
      {u"A4:3:63.5x38.1+7+15", u"COLONNExRIGHE"},
      {u"A4:3x7:63.5x38.1", u"LARGHEZZAxALTEZZA+SINISTRA+ALTO"},
      {u"A4:3x7:63.5x38.1+7+15:66", u"il passo va scritto"},
      {u"A4:3x7:70x38.1+7.21+15.15", u"esce dal bordo destro"},
      {u"A4:3x7:63.5x38.1+7.21+150", u"esce dal bordo inferiore"},
      {u"A4:3x7:63.5x38.1+7.21+15.15:60x38.1", u"si sovrapporrebbero"},
      {u"A4:0x7:63.5x38.1+7.21+15.15", u"pi\u00F9 di zero"},
      {u"rotolo:50", u"un rotolo va scritto rotolo:LARGHEZZAxALTEZZA in mm"},
  };
  for (const auto& c : cases) {
    const std::u16string m =
        messages::custom_sheet_refused(c.argument, parse_custom_sheet(c.argument));
    SCOPED_TRACE(ascii(m));
    std::u16string start = u"foglio personalizzato \u00AB";
    start += c.argument;
    EXPECT_EQ(m.substr(0, start.size()), start);
    EXPECT_TRUE(has(m, c.says));
  }
  EXPECT_TRUE(has(messages::unknown_sheet(u"L9999"), u"foglio sconosciuto \u00ABL9999\u00BB"));
  EXPECT_TRUE(has(messages::unknown_sheet(u"L9999"), u"quendle --sheets"));
  EXPECT_TRUE(has(messages::custom_sheet_form(), u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1"));
}

// Two rows fail only once the numbers are counted out: 99 + 5 = 104 needs three digits in a field
// of two, and 5 stepping by -1 reaches -1 at the seventh label.
TEST(LabelMessages, ASeriesIsToldWhyItCannotBe) {
  const struct {
    std::u16string pattern;
    std::size_t count;
    long long step;
    std::u16string says;
  } cases[] = {
      {u"ART-0001", 5, 1, u"manca il campo numerico"},
      {u"{1}-{2}", 5, 1, u"un solo campo numerico"},
      {u"ART-{x}", 5, 1, u"sole cifre"},
      {u"{0000000000000000000}", 5, 1, u"pi\u00F9 di 18 cifre"},
      {u"ART-{0001}", 0, 1, u"almeno 1"},
      {u"ART-{0001}", 5, 0, u"il passo non pu\u00F2 essere 0"},
      {u"{99}", 2, 5, u"il numero 104 non sta nelle cifre del campo"},
      {u"{5}", 7, -1, u"sotto zero (-1)"},
  };
  for (const auto& c : cases) {
    series_request request;
    request.pattern = c.pattern;
    request.count = c.count;
    request.step = c.step;
    const std::u16string m = messages::series_refused(c.pattern, make_series(request));
    SCOPED_TRACE(ascii(m));
    EXPECT_EQ(m.substr(0, 7), u"serie \u00AB");
    EXPECT_TRUE(has(m, c.says));
  }
}

TEST(LabelMessages, TheLookAndTheStartAreChecked) {
  const label_template avery5167 = *find_template("5167");
  label_look look;
  look.options.caption = true;
  EXPECT_EQ(messages::look_refused(look_problem::height_too_big, avery5167, look),
            u"barre alte 8,8 mm non stanno in un'etichetta alta 12,7 mm: al massimo 6 mm con il "
            u"testo sotto");
  // The narrow bar is set in twips, 1440 to the inch: 10 / 1440 x 25.4 = 0.176 mm. The caption set
  // above stays on, as the same look is reused.
  look.x = 10;
  EXPECT_EQ(messages::look_refused(look_problem::x_too_small, avery5167, look),
            u"una barra stretta di 0,176 mm \u00E8 sotto il minimo di 0,191 mm per cui i lettori "
            u"sono fatti");
  look.x = 100;
  EXPECT_TRUE(has(messages::look_refused(look_problem::x_too_wide, avery5167, look),
                  u"un'etichetta larga 44,"));
  EXPECT_EQ(messages::start_out_of_range(22, 21),
            u"posizione di partenza 22 fuori dal foglio: da 1 a 21");
  // Labels, pages and blanks each take their own singular or plural, and the part about blanks is
  // left out when there are none.
  EXPECT_EQ(messages::sheet_summary(1, 1, 0), u"1 etichetta su 1 pagina");
  EXPECT_EQ(messages::sheet_summary(42, 2, 1), u"42 etichette su 2 pagine; 1 lasciata vuota");
  EXPECT_EQ(messages::sheet_summary(42, 2, 3), u"42 etichette su 2 pagine; 3 lasciate vuote");
}

TEST(LabelMessages, QualityDetailsMarkWhatFallsShort) {
  print_quality q;
  q.x_mm = 0.33867;
  q.x_dots = 4;
  q.ratio = 2;
  q.quiet_zone_mm = 9.906;
  q.quiet_zone_least_mm = 3.3867;
  q.height_mm = 8.805;
  // Shown as 12,4 and not 12,3: the recommended least height is rounded up, so that a user who
  // follows the printed figure is not left just under the real one.
  q.height_least_mm = 12.33;
  q.height_low = true;
  const std::vector<messages::quality_line> lines = messages::quality_lines(q, 300);
  const std::vector<messages::quality_line> expected{
      {u"barra stretta (X): 0,339 mm, 4 punti a 300 dpi", false},
      {u"rapporto largo/stretto: 2,00", false},
      {u"zona di rispetto: 9,9 mm (consigliata almeno 3,4 mm, 10 X)", false},
      {u"altezza delle barre: 8,8 mm (consigliata almeno 12,4 mm) \u2014 sotto il consigliato",
       true},
  };
  EXPECT_EQ(lines, expected);
  // With no dots and a resolution of 0 the line gives millimetres only. The mark comes with x_low,
  // set here by hand along with the width.
  q.x_dots = 0;
  q.x_mm = 0.17639;
  q.x_low = true;
  EXPECT_EQ(messages::quality_lines(q, 0).front(),
            (messages::quality_line{u"barra stretta (X): 0,176 mm \u2014 sotto il minimo di "
                                    u"0,191 mm",
                                    true}));
}
