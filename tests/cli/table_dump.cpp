// Prints the records of a table file as JSON lines, [number, field, ...],
// for a comparison against Python's csv module.
#include "cli/table_reader.h"

#include <cstdio>
#include <string>

namespace {

class file_source : public byte_source {
public:
  explicit file_source(std::FILE* f) : f_(f) {}
  std::size_t read(char* buffer, std::size_t size) override {
    // Gives 0 both at the end and on an error; failed() tells the two apart.
    return std::fread(buffer, 1, size, f_);
  }
  bool failed() const override { return std::ferror(f_) != 0; }

private:
  // Borrowed: main opens and closes it, so it must stay open while the reader is in use.
  std::FILE* f_;
};

void print_json(const std::u16string& s) {
  std::putchar('"');
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\')
      std::putchar(char(c));
    else
      std::printf("\\u%04x", unsigned(c));
  }
  std::putchar('"');
}

// The comma goes before each field, so a record without fields is still valid: [5].
void print_row(std::size_t number, const std::vector<std::u16string>& fields) {
  std::printf("[%zu", number);
  for (const std::u16string& f : fields) {
    std::putchar(',');
    print_json(f);
  }
  std::puts("]");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f)
    return 2;
  file_source in(f);
  table_reader reader(in, 1000);
  std::vector<std::u16string> names;
  if (reader.header(names)) {
    // An object, not an array, so a script can tell it from the records; a comma shows as 44.
    std::printf("{\"separator\": %d}\n", int(reader.separator()));
    print_row(1, names);
    for (table_row row; reader.next(row);)
      print_row(row.number, row.fields);
  }
  const bool not_text = reader.not_text();
  std::fclose(f);
  return not_text ? 3 : 0;
}
