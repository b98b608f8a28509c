#pragma once

#include "model/kept_drawing.h"

#include <optional>

// The white kept around what is drawn on the picture on screen, ten narrow
// widths where the picture has room: the symbol stays black on white when
// the theme's window colour is dark. Nothing when the picture is blank.
std::optional<twips_rect> screen_quiet_zone(const kept_drawing& drawing);
