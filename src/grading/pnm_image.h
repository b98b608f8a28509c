#pragma once

#include "grading/grey_image.h"

#include <string>

// A portable bitmap or greymap (P1, P2, P4, P5) as a grey image: a bitmap's
// black is 0 and its white 1. PPM colour (P3, P6) becomes its red, the
// channel nearest a verifier's 660 nm light. The format carries no
// resolution.
// False when the bytes are none of them or end early.
bool read_pnm(const std::string& bytes, grey_image& image);

// Whether the bytes start as a PNM file does.
bool looks_like_pnm(const std::string& bytes);
