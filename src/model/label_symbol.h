#pragma once

#include "code39/drawsymbol.h"
#include "model/symbol_options.h"

#include <string>
#include <vector>

// A black bar of a label's symbol, in narrow modules from the first bar's
// left edge: a narrow bar is one module, a wide one two.
struct module_run {
  int first, count;
  bool operator==(const module_run&) const = default;
};

// The whole symbol of a text (options included) as modules, so that it can
// be laid at any narrow width: exact millimetres in a PDF, n whole dots a
// module on a printer.
struct label_symbol {
  code39::draw_outcome outcome;
  std::vector<module_run> bars; // left to right
  int modules = 0;              // the first bar's left edge to the last bar's right edge
  bool caption = false;         // the text under the bars: outcome.encoded
};

// Drawn with symbol_of; no bars when the text was refused.
label_symbol label_symbol_of(const std::u16string& text, const code39::upper_caser& toupper,
                             const symbol_options& options);
