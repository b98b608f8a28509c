#pragma once

#include "cli/command_platform.h"
#include "cli/command_request.h"

// --verify: the scan read, its symbol (or with --sheet every label's) found
// and graded, the report or JSON on standard output. 0 when every symbol
// decodes (and carries --expect), 1 when not, 2 when the image cannot be
// read or its resolution is unknown.
int verify_scan(const command_request& request, const command_plan& plan,
                command_platform& platform);

// The scan read as a grey image: PBM, PGM and PPM here, the platform's own
// formats through it; the resolution the file says. False when none reads it.
bool read_scan(const std::string& path, command_platform& platform, grey_image& image);
