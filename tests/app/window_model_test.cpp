#include "app/window_model.h"

#include "code39/patterns.h"
#include "model/utf8.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <vector>

// The window's decisions through the sequences a user goes through, as
// both programs apply them: what is drawn, said and offered.
TEST(WindowModel, CreateThenPrintAsBothWindowsDecide) {
  code39::loadpatterns();
  enum class act { create, check_on, print, answer, time_out };
  const struct {
    const char* row;
    std::vector<std::pair<act, std::u16string>> acts;
    // After the last act.
    std::optional<std::u16string> drawn;
    bool can_export, can_print;
    const char* description; // what screen readers hear
    bool refused;
  } cases[] = {
      {"nothing drawn yet", {}, std::nullopt, false, false, nullptr, false},
      {"a text drawn: everything offered",
       {{act::create, u"ab1"}},
       u"ab1",
       true,
       true,
       "*AB1*",
       false},
      {"a refusal clears what was drawn before and says why",
       {{act::create, u"ab1"}, {act::create, u"A#1"}},
       std::nullopt,
       false,
       false,
       "nessun codice: l'ultimo testo non può essere scritto in Code 39",
       true},
      {"the options of the drawing: the check character is described",
       {{act::check_on, u""}, {act::create, u"wikipedia"}},
       u"wikipedia",
       true,
       true,
       "*WIKIPEDIA$*",
       false},
      {"a job on its way: no second print, the rest still offered",
       {{act::create, u"ab1"}, {act::print, u""}},
       u"ab1",
       true,
       false,
       "*AB1*",
       false},
      {"the job answered: printing again",
       {{act::create, u"ab1"}, {act::print, u""}, {act::answer, u""}},
       u"ab1",
       true,
       true,
       "*AB1*",
       false},
      {"no answer in time: printing again, the late answer dropped",
       {{act::create, u"ab1"}, {act::print, u""}, {act::time_out, u""}},
       u"ab1",
       true,
       true,
       "*AB1*",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    window_model model;
    kept_drawing picture;
    symbol_options options;
    window_model::drawn drawn;
    unsigned serial = 0;
    for (const auto& [what, text] : c.acts) {
      switch (what) {
      case act::create:
        drawn = model.create(picture, text, plain_upper, options);
        break;
      case act::check_on:
        options.check_character = true;
        break;
      case act::print:
        serial = model.printing().start();
        EXPECT_NE(serial, 0u);
        break;
      case act::answer:
        EXPECT_TRUE(model.printing().take(serial));
        break;
      case act::time_out:
        EXPECT_TRUE(model.printing().time_out());
        EXPECT_FALSE(model.printing().take(serial));
        break;
      }
    }
    EXPECT_EQ(model.drawn_text(), c.drawn);
    EXPECT_EQ(model.can_export(), c.can_export);
    EXPECT_EQ(model.can_print(), c.can_print);
    if (c.description) {
      EXPECT_EQ(utf8::encode(drawn.description), c.description);
      EXPECT_EQ(drawn.refusal.empty(), !c.refused);
      // A symbol that fits the picture needs no tooltip.
      EXPECT_TRUE(drawn.tooltip.empty());
    }
    if (c.refused) {
      EXPECT_NE(utf8::encode(drawn.refusal).find("#"), std::string::npos);
    }
  }
}

// What Stampa prints is the whole symbol drawn again, as wide as it needs,
// with the options it was drawn with; a text too long for paper is said
// before any dialog.
TEST(WindowModel, WhatStampaPrintsOrWhyNot) {
  code39::loadpatterns();
  window_model model;
  kept_drawing picture;
  symbol_options options;
  options.check_character = true;
  model.create(picture, u"wikipedia", plain_upper, options);
  const batch::print_drawing whole = model.for_print(plain_upper);
  EXPECT_TRUE(whole.problem.empty());
  // The check character is on paper too: more bars than the text alone.
  const batch::print_drawing plain = batch::drawing_for_print(u"wikipedia", plain_upper, {});
  EXPECT_GT(whole.whole.bands().size(), plain.whole.bands().size());

  // One wider than the picture: the tooltip says so.
  const std::u16string too_long(200, u'A');
  const window_model::drawn drawn = model.create(picture, too_long, plain_upper, {});
  ASSERT_TRUE(model.drawn_text());
  EXPECT_FALSE(drawn.tooltip.empty());
  EXPECT_FALSE(model.for_print(plain_upper).problem.empty());
}
