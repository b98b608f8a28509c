/*
 * Wraps copies, lists and series alike as a count and a callback that yields one text per index.
 */
#include "model/label_texts.h"

#include <memory>

label_texts copies_of(const std::u16string& text, std::size_t count) {
  return {text_source::copies, count, [text](std::size_t i) {
            return label_text{i + 1, text, true};
          }};
}

std::size_t copies_to_fill(int labels_on_sheet, int start) {
  // On 24 labels, start 5 leaves 20 copies, the start label counted.
  return start >= 1 && start <= labels_on_sheet ? std::size_t(labels_on_sheet - start + 1) : 0;
}

label_texts list_of(std::vector<label_text> lines, text_source source) {
  // Shared, so that copying the callback does not copy the list.
  const auto kept = std::make_shared<const std::vector<label_text>>(std::move(lines));
  return {source, kept->size(), [kept](std::size_t i) { return (*kept)[i]; }};
}

label_texts series_of(const label_series& series) {
  return {text_source::series, series.size(), [series](std::size_t i) {
            return label_text{i + 1, series.text(i), true};
          }};
}
