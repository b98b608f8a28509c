/*
 * Checks the printer line and the calibration a dialog would show, and the keeping of a
 * calibration typed in, with a map in place of real settings. The first test builds a
 * printer_details from a print outcome and a prepared store; the second hands typed fields to
 * take_calibration and looks at what the store then holds. The calls in the second test build on
 * one another, so their order matters.
 */
#include "app/printer_details.h"

#include "app/kept_settings.h"
#include "messages/label_messages.h"
#include "messages/messages.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Settings held in a map, where a missing name reads as nullopt and so differs from an empty text.
// With fails set, write returns false and leaves the map as it was, while read goes on working.
class memory_store : public settings_port {
public:
  std::map<std::string, std::u16string> values;
  bool fails = false;
  std::optional<std::u16string> read(const std::string& name) const override {
    const auto at = values.find(name);
    return at == values.end() ? std::nullopt : std::optional(at->second);
  }
  bool write(const std::string& name, const std::u16string& text) override {
    if (fails)
      return false;
    values[name] = text;
    return true;
  }
};

} // namespace

// The printer line and the calibration's fields as both dialogs show them
// when a printer is asked for.
TEST(PrinterDetails, TheLineAndTheCalibrationOfThePrinterFound) {
  print_outcome none;
  none.what = print_outcome::status::no_default_printer;
  print_outcome silent;
  silent.what = print_outcome::status::service_silent;
  const struct {
    const char* row;
    print_outcome outcome;
    std::u16string name;
    // When no printer is found, true leaves line empty instead of putting the problem there.
    bool known_before;
    std::optional<std::u16string> kept;
    bool found;
    std::u16string line, right, say;
  } cases[] = {
      {"found, nothing kept",
       {},
       u"Q",
       false,
       std::nullopt,
       true,
       messages::printer_line(u"Q", 300, 300),
       u"0",
       u""},
      {"found with its calibration",
       {},
       u"Q",
       false,
       u"1;-0.5",
       true,
       messages::printer_line(u"Q", 300, 300),
       u"1",
       u""},
      {"found, its calibration damaged: no shift, and said",
       {},
       u"Q",
       false,
       u"x;y",
       true,
       messages::printer_line(u"Q", 300, 300),
       u"0",
       messages::calibration_unreadable(u"Q")},
      {"no default printer, none known: said on the line", none, u"", false, std::nullopt, false,
       messages::one_line(messages::no_printer()), u"", u""},
      {"a silent service, as the line says it", silent, u"", false, std::nullopt, false,
       messages::one_line(messages::print_service_silent(15)), u"", u""},
      {"a printer known already stays on the line", none, u"", true, std::nullopt, false, u"", u"",
       u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    memory_store kept;
    if (c.kept)
      kept.values["calibration/Q"] = *c.kept;
    const printer_details d =
        printer_details::of(c.outcome, c.name, "Q", 300, 300, c.known_before, kept);
    EXPECT_EQ(d.found, c.found);
    EXPECT_TRUE(d.line == c.line);
    EXPECT_TRUE(d.right == c.right);
    EXPECT_TRUE(d.say == c.say);
  }
}

// The calibration typed: kept when it reads and changed; what to say when
// it does not read or cannot be kept; nothing before a printer is known.
TEST(PrinterDetails, TheCalibrationTypedIsKeptOrSaid) {
  memory_store kept;
  // An empty printer name stops before the store: even a pair that reads well is not written.
  EXPECT_EQ(take_calibration(kept, "", u"1", u"1"), u"");
  EXPECT_TRUE(kept.values.empty());
  // A decimal comma is taken but stored as a point, with a semicolon between the numbers: 1 and
  // 0,5 become 1;0.5.
  EXPECT_EQ(take_calibration(kept, "Q", u"1", u"0,5"), u"");
  EXPECT_EQ(kept.values.at("calibration/Q"), u"1;0.5");
  EXPECT_EQ(take_calibration(kept, "Q", u"tanto", u"0"), messages::bad_calibration(u"tanto", u"0"));
  EXPECT_EQ(kept.values.at("calibration/Q"), u"1;0.5");
  kept.fails = true;
  // The same as kept: nothing to write, nothing to say.
  EXPECT_EQ(take_calibration(kept, "Q", u"1", u"0,5"), u"");
  // 2 and 0 differ from the kept 1;0.5, so this call reaches write, which now refuses.
  EXPECT_EQ(take_calibration(kept, "Q", u"2", u"0"), messages::options_not_kept());
}
