#!/bin/sh
# The bash completion as a user meets it in a shell: sourced into bash, asked
# for the words a Tab would complete. Options, --dpi values, file names by
# extension for --export and --batch, and the queues of a real CUPS for
# --printer (none, soon, from a print service that does not answer).
# usage: completion_e2e.sh COMPLETION_FILE [ROOT]
# With ROOT, bash runs in that root (chroot, through $SUDO when set), where
# the file is installed.
. "$(dirname "$0")/lib.sh"

ROOT=${2:-}
COMPLETION=$1
[ -n "$ROOT" ] || COMPLETION=$(realpath "$1")

# completes WORD...: what Tab offers for the last word, one a line, sorted.
completes() {
  script='. "$1" && shift && COMP_WORDS=(quendle "$@") && COMP_CWORD=$# &&
    _quendle && printf "%s\n" "${COMPREPLY[@]}" | sort'
  if [ -n "$ROOT" ]; then
    ${SUDO:-} chroot "$ROOT" bash -c "cd /tmp/completion && $script" _ "$COMPLETION" "$@"
  else
    (cd "$E2E_DIR/files" && bash -c "$script" _ "$COMPLETION" "$@")
  fi
}
# expect "BEFORE" CURRENT : LINE...  with the words BEFORE (split at
# spaces) and CURRENT (maybe empty) typed, Tab offers exactly these lines.
expect() {
  before=$1 current=$2
  shift 3
  want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
  # shellcheck disable=SC2086
  got=$(set -f; completes $before "$current")
  [ "$got" = "$want" ] || fail "quendle $before $current<Tab> offers '$(echo $got)', not '$(echo $want)'"
  echo "quendle $before $current<Tab>: $(echo $got)"
}

FILES="$E2E_DIR/files"
[ -z "$ROOT" ] || FILES="$ROOT/tmp/completion"
${SUDO:-} mkdir -p "$FILES/etichette"
${SUDO:-} touch "$FILES/label.svg" "$FILES/label.PDF" "$FILES/label.png" "$FILES/label.txt" \
  "$FILES/codici.txt" "$FILES/codici.csv" "$FILES/note.odt"
[ -z "$ROOT" ] || trap '${SUDO:-} rm -rf "$FILES"; cleanup' EXIT

if [ -n "$ROOT" ]; then
  ${SUDO:-} chroot "$ROOT" bash -c '. "$1" && complete -p quendle' _ "$COMPLETION" | grep -q -- '-F _quendle' ||
    fail "the installed completion does not register _quendle"
else
  bash -c '. "$1" && complete -p quendle' _ "$COMPLETION" | grep -q -- '-F _quendle' ||
    fail "the completion does not register _quendle"
fi

expect "" --ex : --export
expect "" --p : --print --printer
expect "" --c : --check --copies --count --csv --code
expect --dpi 3 : 300
expect --dpi 6 : 600
expect --export l : label.svg label.PDF label.png
expect --export e : etichette
expect --batch c : codici.txt codici.csv
expect "--batch codici.txt --export out.svg" Te :
expect -- --e :
expect --copies "" :
expect "" --she : --sheet --sheets
expect "" --st : --start --step
expect --sheet L716 : L7160 L7161 L7163
expect --sheet 516 : 5160 5161 5163 5167
expect --series "" :
expect --csv c : codici.csv codici.txt
expect --line "" :

# Every --dpi value offered is one the program takes.
# shellcheck disable=SC2046
for dpi in $(completes --dpi ""); do
  [ "$dpi" -ge 72 ] && [ "$dpi" -le 2400 ] || fail "--dpi offers $dpi"
done

if [ -z "$ROOT" ]; then
  start_cups
  lpadmin -p quendle-other -E -v "cups-pdf:/$E2E_PDF_INSTANCE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  expect --printer "" : quendle-e2e quendle-other
  expect --printer quendle-o : quendle-other
  # A print service that takes the connection and never answers: no
  # queues, and the shell is back (within lpstat's bound of 2 s).
  silent_server "$E2E_DIR/silent.sock"
  CUPS_SERVER="$E2E_DIR/silent.sock" expect --printer "" :
fi
echo "completion: options, --dpi, files by extension, queues"
