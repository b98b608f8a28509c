#!/bin/sh
# formats/ sees its own headers and those below, never those of cli/ above.
set -u
cxx=$1 layers=$2
flags="-fsyntax-only -std=c++20 -x c++ -I$layers/formats -I$layers/model -I$layers/code39"
printf '#include "formats/symbol_pdf.h"\n' | $cxx $flags - ||
  { echo "a header of formats/ itself does not compile"; exit 1; }
out=$(printf '#include "cli/batch.h"\n' | $cxx $flags - 2>&1) &&
  { echo "formats/ could include cli/batch.h"; exit 1; }
case $out in
*"cli/batch.h"*"No such file"*) echo "formats/ cannot reach cli/: $out" | head -1 ;;
*) echo "failed for another reason: $out"; exit 1 ;;
esac
