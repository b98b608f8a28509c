#include "cli/verify_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A symbol as grading leaves it, its figures chosen for how each is written.
symbol_grade graded() {
  symbol_grade g;
  g.where.low = 96.4;
  g.where.high = 1303.5;
  g.where.first_line = 40;
  g.where.last_line = 334;
  g.aperture = 10;
  g.aperture_mm = 0.25;
  g.grade = 2.4;
  g.letter = 'C';
  g.worst = 3;
  g.decoded = true;
  g.data = u"A\"B";
  g.narrow_px = 8.004;
  g.narrow_mm = 0.33867;
  g.ratio = 2.0;
  g.gap = 1.0625; // exactly a tie at three decimals
  g.height_mm = 8.8;
  scan_profile s;
  s.rmax = 90.196;
  s.rmin = 7.8431;
  s.sc = 82.353;
  s.threshold = 49.0;
  s.ecmin = 76.1;
  s.mod = 0.9241;
  s.defects = 0.0004;
  s.reading.decoded = true;
  s.reading.data = u"A\"B";
  s.reading.decodability = 1;
  s.narrow = 8;
  s.left_quiet = 80;
  s.right_quiet = 19.6;
  s.grades = {4, 4, 4, 4, 4, 4, 4, 1};
  g.scans.assign(2, s);
  return g;
}

} // namespace

// The figures as scripts read them: a point, the decimals each field
// keeps, half away from zero as the table rounds; quotes escaped; the box
// in whole pixels; the lowest parameter as the line's grade.
TEST(VerifyJson, FiguresAsScriptsReadThem) {
  const std::string json = verify_json(graded(), {});
  for (const char* piece :
       {"{\"grade\":2.4,\"letter\":\"C\",\"written\":\"2.4/10/660\",\"decoded\":\"A\\\"B\",",
        "\"aperture\":10,\"aperture_mm\":0.250,\"wavelength\":660,\"degrees\":0,",
        "\"box_px\":[96,40,1304,334],\"x_mm\":0.3387,\"x_px\":8.00,\"ratio\":2.000,",
        "\"gap_x\":1.063,\"height_mm\":8.80,\"worst_scan\":4,\"scans\":[{\"rmax\":90.20,",
        "\"rmin\":7.84,\"sc\":82.35,\"threshold\":49.00,\"ecmin\":76.10,\"mod\":0.924,",
        "\"defects\":0.000,\"decoded\":\"A\\\"B\",\"decodability\":1.000,",
        "\"quiet_zones_x\":[10.0,2.5],\"grades\":{\"rmin\":\"A\",\"sc\":\"A\",",
        "\"quiet_zones\":\"D\"},\"grade\":1},{\"rmax\":90.20,", "\"grade\":1}]}\n"})
    EXPECT_NE(json.find(piece), std::string::npos) << piece << "\nnot in " << json;
  EXPECT_EQ(json.find("check_ok"), std::string::npos);
}

// A sheet: each label's object in a list, the worst named; nothing decoded
// is null, and the check character's verdict is there when asked for.
TEST(VerifyJson, ASheetsLabels) {
  symbol_grade blank = graded();
  blank.decoded = false;
  blank.check_ok = false;
  grading_options check;
  check.check_character = true;
  const std::string json = sheet_json({{3, graded()}, {0, blank}}, 0, check);
  EXPECT_EQ(json.substr(0, 34), "{\"labels\":[{\"label\":3,\"grade\":2.4,");
  EXPECT_NE(json.find("},{\"label\":0,\"grade\":2.4,\"letter\":\"C\",\"written\":\"2.4/10/660\","
                      "\"decoded\":null,\"check_ok\":false,"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.substr(json.size() - 13), "],\"worst\":0}\n");
}
