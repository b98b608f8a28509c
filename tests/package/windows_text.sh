# Checks of the texts the Windows packages carry, sourced by their tests.

# windows_text FILE: every line ends in CR LF, the last one too.
windows_text() {
  lines=$(wc -l <"$1")
  crlf=$(LC_ALL=C grep -c "$(printf '\r')\$" "$1")
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 0a ] ||
    { echo "FAIL: $(basename "$1") is not CRLF throughout ($crlf of $lines lines)" >&2; return 1; }
}

# bom FILE: the file starts with the UTF-8 byte order mark.
bom() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; }
