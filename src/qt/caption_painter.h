#pragma once

#include "model/caption.h"

class QPainter;

// Paints a line under the bars in device pixels, kx and ky of them to the
// twip, from the painter's untransformed origin: the font at the line's size,
// centred on its centre, on its baseline, clipped to its box.
void paint_caption(QPainter& painter, const caption& line, double kx, double ky);
