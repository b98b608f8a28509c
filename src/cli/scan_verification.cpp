/*
 * Reads a scanned image, finds and grades its symbols and turns the result into an exit status.
 * read_scan fills the image, find_symbols runs once the resolution is settled, and verify_scan
 * then takes one of two paths: with a sheet template each symbol is graded and numbered through
 * label_at, without one the largest alone is graded. Reports go to platform.out and complaints to
 * platform.err, so the two never mix in a script's input.
 */
#include "cli/scan_verification.h"

#include "cli/batch.h"
#include "cli/verify_json.h"
#include "grading/file_resolution.h"
#include "grading/pnm_image.h"
#include "grading/symbol_finder.h"
#include "messages/messages.h"
#include "messages/verify_messages.h"
#include "model/label_template.h"
#include "model/utf8.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double mm_per_inch = 25.4, twips_per_mm = 1440 / 25.4;

// The number of the label, from 1 row by row, whose rectangle holds the
// symbol's middle, the page turned as the symbol is; 0 for none.
int label_at(const label_template& sheet, const grey_image& image, const found_symbol& s) {
  // low and high lie along the run of bars, the line numbers across it; where the scan lines are
  // image columns, the two trade places between x and y. image.dpi must be above 0 here, which
  // verify_scan checks first.
  const double along = (s.low + s.high) / 2, across = (s.first_line + s.last_line) / 2.0;
  const double x = (s.columns ? across : along) / image.dpi * mm_per_inch;
  const double y = (s.columns ? along : across) / image.dpi * mm_per_inch;
  const double width = image.width / image.dpi * mm_per_inch;
  const double height = image.height / image.dpi * mm_per_inch;
  double page_x = x, page_y = y;
  // Turns the middle back to the upright page: in an image 297 mm wide, a middle at (40, 30)
  // turned by 90 degrees lies at page_x 30 and page_y 297 - 40 = 257.
  switch (s.degrees()) {
  case 90:
    page_x = y, page_y = width - x;
    break;
  case 180:
    page_x = width - x, page_y = height - y;
    break;
  case 270:
    page_x = height - y, page_y = x;
    break;
  default:
    break;
  }
  const std::vector<layout::box> boxes = label_boxes(sheet);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const layout::box& b = boxes[k];
    const double tx = page_x * twips_per_mm, ty = page_y * twips_per_mm;
    // Left and top edges belong to the box, right and bottom ones do not, so a middle on an edge
    // shared by two labels counts for one of them.
    if (tx >= b.left && tx < b.left + b.width && ty >= b.top && ty < b.top + b.height)
      return static_cast<int>(k) + 1;
  }
  return 0;
}

// The grade has no say: a symbol graded low still passes if it decodes and its check holds.
bool good(const symbol_grade& g) { return g.decoded && g.check_ok; }

} // namespace

bool read_scan(const std::string& path, command_platform& platform, grey_image& image) {
  const std::unique_ptr<byte_source> in = platform.open_list(path);
  if (!in)
    return false;
  std::string bytes;
  char buffer[1 << 16];
  // The loop stops at the first read of 0 bytes; failed() then tells an error from the end of the
  // file.
  while (const std::size_t n = in->read(buffer, sizeof buffer))
    bytes.append(buffer, n);
  if (in->failed())
    return false;
  if (looks_like_pnm(bytes))
    return read_pnm(bytes, image);
  if (!platform.decode_image(bytes, image) || image.width <= 0 || image.height <= 0)
    return false;
  image.dpi = file_dpi(bytes);
  return true;
}

int verify_scan(const command_request& r, const command_plan& plan, command_platform& platform) {
  const std::string& path = *r.verify;
  const std::u16string shown = path == "-" ? u"-" : utf8::shown(path);
  const auto say = [&](const std::u16string& what) {
    platform.err(messages::on_command_line(what));
  };
  const auto put = [&](const std::u16string& text) {
    if (platform.out(text))
      return true;
    say(messages::output_failed());
    return false;
  };
  grey_image image;
  if (!read_scan(path, platform, image)) {
    say(messages::image_unreadable(shown));
    return batch::exit_usage;
  }
  // What the user says wins: a photo's file says 72 whatever it shows.
  if (plan.dpi > 0)
    image.dpi = plan.dpi;
  if (image.dpi <= 0) {
    say(messages::image_without_dpi(shown));
    return batch::exit_usage;
  }
  const std::vector<found_symbol> found = find_symbols(image);
  if (found.empty()) {
    say(messages::no_symbol_found(shown));
    if (r.json)
      put(u"{\"grade\":0.0,\"letter\":\"F\",\"decoded\":null,\"scans\":[]}\n");
    return batch::exit_failed;
  }
  const grading_options& options = plan.grading;

  if (plan.sheet) {
    std::vector<graded_label> labels;
    for (const found_symbol& s : found)
      labels.push_back({label_at(*plan.sheet, image, s), grade_symbol(image, s, options)});
    // In the labels' order, ties as found; inserted one by one rather than
    // by std::stable_sort, to keep the Windows exe small.
    const auto before = [](const graded_label& a, const graded_label& b) {
      return a.number < b.number;
    };
    // With 1, 3 in place and 2 next, upper_bound points at the 3 and the rotation gives 1, 2, 3.
    // It points past equal numbers, which keeps ties in order.
    for (auto it = labels.begin(); it != labels.end(); ++it)
      std::rotate(std::upper_bound(labels.begin(), it, *it, before), it, it + 1);
    // found is not empty, so labels[0] exists. The strict comparison keeps the first of equal
    // grades: 3.0, 1.5, 1.5 gives index 1.
    std::size_t worst = 0;
    bool all_good = true;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      all_good = all_good && good(labels[k].grade);
      if (labels[k].grade.grade < labels[worst].grade.grade)
        worst = k;
    }
    if (r.json) {
      if (!put(utf8::shown(sheet_json(labels, labels[worst].number, options))))
        return batch::exit_failed;
    } else {
      std::u16string text;
      for (const graded_label& l : labels) {
        text += messages::sheet_label_line(l.number, l.grade, options);
        text += u'\n';
      }
      text += messages::worst_label(labels[worst].number, labels[worst].grade);
      text += u"\n\n";
      text += messages::verify_report(labels[worst].grade, options);
      if (!put(text))
        return batch::exit_failed;
    }
    return all_good ? batch::exit_written : batch::exit_failed;
  }

  // One symbol expected: the largest, should there be more.
  const auto largest = std::max_element(found.begin(), found.end(), [](auto& a, auto& b) {
    // Compares areas in pixels: 200 by 50 wins over 300 by 30.
    return (a.high - a.low) * (a.last_line - a.first_line) <
           (b.high - b.low) * (b.last_line - b.first_line);
  });
  if (found.size() > 1)
    say(messages::several_symbols(found.size()));
  // The report is written before the checks below, so a symbol that fails them still leaves its
  // measurements.
  const symbol_grade g = grade_symbol(image, *largest, options);
  if (!put(r.json ? utf8::shown(verify_json(g, options)) : messages::verify_report(g, options)))
    return batch::exit_failed;
  if (!g.decoded) {
    say(messages::not_decoded());
    return batch::exit_failed;
  }
  if (!g.check_ok) {
    say(messages::check_character_wrong());
    return batch::exit_failed;
  }
  if (r.expect) {
    std::u16string expected;
    if (!utf8::decode(*r.expect, expected)) {
      say(messages::argument_not_utf8(utf8::shown(*r.expect)));
      return batch::exit_usage;
    }
    // Upper-cased before the exact comparison, so --expect abc matches a symbol whose text is ABC.
    expected = platform.upper(expected);
    if (g.text(options) != expected) {
      say(messages::text_differs(g.text(options), expected));
      return batch::exit_failed;
    }
  }
  return batch::exit_written;
}
