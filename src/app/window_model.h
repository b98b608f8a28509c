#pragma once

#include "app/job_guard.h"
#include "cli/batch.h"
#include "code39/drawsymbol.h"
#include "model/kept_drawing.h"
#include "model/symbol_options.h"

#include <optional>
#include <string>

// The main window's decisions, the same on both programs: what the Create
// button leaves (the text drawn, the picture's description and tooltip,
// the refusal to say), what File and Modifica then offer, and what Stampa
// prints or why it cannot.
class window_model {
public:
  struct drawn {
    std::u16string description; // for screen readers
    std::u16string tooltip;
    std::u16string refusal; // empty when the text was drawn
  };

  // Draws the text with the options on the picture.
  drawn create(kept_drawing& picture, const std::u16string& text,
               const code39::upper_caser& toupper, const symbol_options& options);

  // The text last drawn, none after a refusal; the options it was drawn with.
  const std::optional<std::u16string>& drawn_text() const { return drawn_text_; }
  const symbol_options& drawn_options() const { return drawn_options_; }
  // Esporta and Copia: a symbol drawn.
  bool can_export() const { return drawn_text_.has_value(); }
  // Stampa and Stampa su…: a symbol drawn and no job on its way.
  bool can_print() const { return drawn_text_.has_value() && !printing_.busy(); }

  // The whole symbol for paper, drawn again as wide as it needs (the
  // picture shows only what fits in it); the problem says why it cannot
  // be printed, told before any dialog.
  batch::print_drawing for_print(const code39::upper_caser& toupper) const;

  // One print job at a time, the service's question included.
  job_guard& printing() { return printing_; }
  const job_guard& printing() const { return printing_; }

private:
  std::optional<std::u16string> drawn_text_;
  symbol_options drawn_options_;
  job_guard printing_;
};
