#pragma once

#include "model/printed_page.h"

#include <optional>

// The paper a print queue holds, as it says (CUPS: its default media;
// Windows: its DEVMODE's paper), in twips; nothing when it says nothing.
// A label is media that fits inside A6 (105 x 148 mm, either way) and is
// not A6 itself: a label printer's die-cut labels (4 x 2 in, 57 x 32 mm,
// 62 x 29 mm), never an office printer's paper.
struct printer_media {
  int width = 0, height = 0;
  bool known() const { return width > 0 && height > 0; }
  bool label() const;
  bool operator==(const printer_media&) const = default;
};

// Media given in hundredths of a millimetre, as CUPS gives its sizes.
printer_media media_of_hundredths(int width, int length);

// The window's page as a label printer gets it: the symbol alone with its
// quiet zone on white (and the line under the bars), centred on the label
// on the printer's dots (dpi 0: in twips), none of the window's grey.
// Nothing when the symbol and its quiet zone do not fit the label; needed
// then says the width it takes.
struct label_fit {
  std::optional<page_content> page;
  int needed = 0; // twips: the symbol with its quiet zone
};
label_fit page_on_label(const page_content& page, const printer_media& label, int dpi_x = 0,
                        int dpi_y = 0);

// The sheet an office printer's page is laid out on: the sheet it has
// always been (A4, paper_for) when the queue holds A4, to a millimetre, or
// says nothing; otherwise the queue's own paper, upright while the page
// fits it, across for a wider page, and beyond that a sheet as long as the
// page and as high as the paper across.
page_paper paper_on_media(const page_paper& size, const printer_media& media);

// Whether a sheet lies within the media, either way.
bool media_holds(const printer_media& media, const page_paper& sheet);
