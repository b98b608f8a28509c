// Sheets of labels against gLabels (Debian's glabels-3-batch, which
// scripts/install-deps --test installs) on the same 1,000 lines merged into an
// L7160 template: wall time and peak memory, ours from the list and from a
// series; then our series of 1,000, 10,000 and 100,000 labels, to show the
// time growing with the labels and the memory staying flat; and the PDF of a
// full L7160 and a full 5160 sheet. Then labels from a table: 1,000
// records of a CSV (a code and two text lines each) to one L7160 PDF,
// against gLabels merging the same CSV into the same layout.
// usage: sheets_vs_glabels QUENDLE [FOLDER]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct measured {
  double seconds = 0;
  double megabytes = 0; // peak resident memory
  bool ok = false;
};

// Runs a program in a folder, its output thrown away: wall time and peak
// resident memory, from the kernel's own count.
measured run(const fs::path& folder, const std::vector<std::string>& args) {
  measured m;
  std::fflush(stdout); // what is said stays ours, not the child's too
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0)
      _exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    unsetenv("DISPLAY");
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.megabytes = double(usage.ru_maxrss) / 1024;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!m.ok)
    std::fprintf(stderr, "failed (%d): %s\n", status, args.front().c_str());
  return m;
}

// The best of three runs: the machine's other work only ever adds time.
measured best(const fs::path& folder, const std::vector<std::string>& args) {
  measured b = run(folder, args);
  for (int i = 0; i < 2; ++i) {
    const measured m = run(folder, args);
    b.seconds = std::min(b.seconds, m.seconds);
    b.megabytes = std::max(b.megabytes, m.megabytes);
    b.ok = b.ok && m.ok;
  }
  return b;
}

bool on_path(const std::string& program) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (fs::exists(fs::path(dir) / program))
      return true;
  return false;
}

// The same L7160 sheet for gLabels, Avery's figures, with its objects and
// the merge of a file of the given type.
void write_glabels_sheet(const fs::path& file, const std::string& objects,
                         const std::string& merge_type, const fs::path& merged) {
  std::ofstream out(file);
  out << R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L7160" size="A4" description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="38.1mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="1.5mm"/>
      <Layout nx="3" ny="7" x0="7.21mm" y0="15.15mm" dx="66.04mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">)"
      << objects << R"(
  </Objects>
  <Merge type=")"
      << merge_type << R"(" src=")" << merged.string() << R"("/>
</Glabels-document>
)";
}

// A Code 39 symbol without check character or text, as wide as ours at 20
// twips a narrow bar for the longest line, 8.8 mm high, each line of the
// list merged into it.
void write_glabels(const fs::path& file, const fs::path& list) {
  write_glabels_sheet(file, R"(
    <Object-barcode x="5.6mm" y="14.65mm" w="52.3mm" h="8.8mm" backend="built-in" style="Code39"
      field="1" text="False" checksum="False" color="0x000000ff"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>)",
                      "Text/Comma", list);
}

// For a table: the code from the field Codice, and under it two lines, the
// name and "Lotto …", merged from the CSV's fields.
void write_glabels_table(const fs::path& file, const fs::path& table) {
  write_glabels_sheet(file, R"(
    <Object-barcode x="5.6mm" y="10.4mm" w="52.3mm" h="8.8mm" backend="built-in" style="Code39"
      field="Codice" text="False" checksum="False" color="0x000000ff"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="1.5mm" y="19.2mm" w="60.5mm" h="8.5mm" justify="Center" valign="Top"
      auto_shrink="True" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Sans" font_size="10" font_weight="Regular"
        font_italic="False" line_spacing="1">${Nome}
Lotto ${Lotto}</Span>
    </Object-text>)",
                      "Text/Comma/Line1Keys", table);
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s QUENDLE [FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const fs::path root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "quendle-sheets";
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path list = root / "list.txt";
  {
    // Codes of 6 to 9 characters, as asset tags are.
    std::mt19937 random(1);
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::ofstream out(list);
    for (int i = 0; i < 1000; ++i) {
      const int n = 6 + int(random() % 4);
      for (int k = 0; k < n; ++k)
        out << alphabet[random() % alphabet.size()];
      out << '\n';
    }
  }
  const auto sheet = [&](const std::vector<std::string>& more) {
    std::vector<std::string> args{quendle, "--sheet", "L7160"};
    args.insert(args.end(), more.begin(), more.end());
    return best(root, args);
  };

  const measured from_list = sheet({"--batch", list.string(), "--export", "list.pdf"});
  const measured from_series =
      sheet({"--series", "ART-{000001}", "--count", "1000", "--export", "series.pdf"});
  std::printf("1,000 labels on L7160 (48 pages)\n");
  std::printf("  ours from the list:   %.3f s, %.1f MB, %ju bytes\n", from_list.seconds,
              from_list.megabytes, std::uintmax_t(fs::file_size(root / "list.pdf")));
  std::printf("  ours from a series:   %.3f s, %.1f MB, %ju bytes\n", from_series.seconds,
              from_series.megabytes, std::uintmax_t(fs::file_size(root / "series.pdf")));
  if (on_path("glabels-3-batch")) {
    write_glabels(root / "l7160.glabels", list);
    const measured theirs =
        best(root, {"glabels-3-batch", "-o", "glabels.pdf", (root / "l7160.glabels").string()});
    std::printf("  glabels-3-batch:      %.3f s, %.1f MB, %ju bytes\n", theirs.seconds,
                theirs.megabytes, std::uintmax_t(fs::file_size(root / "glabels.pdf")));
    std::printf("  ratio ours / glabels (below 1: faster, smaller): time %.3f (list) %.3f "
                "(series), memory %.2f (list) %.2f (series)\n",
                from_list.seconds / theirs.seconds, from_series.seconds / theirs.seconds,
                from_list.megabytes / theirs.megabytes, from_series.megabytes / theirs.megabytes);
  } else {
    std::printf("  glabels-3-batch not found (apt-get install glabels): no ratio\n");
  }

  // The start of the program (a few hundredths of a second) is taken off,
  // as a run of one label measures it: what is left grows with the labels.
  const measured one = sheet({"--copies", "1", "A", "--export", "one.pdf"});
  std::printf("a series on L7160, as it grows (start-up %.3f s taken off)\n", one.seconds);
  double first_per_label = 0;
  for (const int count : {10000, 100000, 1000}) {
    const measured m = sheet(
        {"--series", "ART-{000001}", "--count", std::to_string(count), "--export", "grow.pdf"});
    const double per_label = (m.seconds - one.seconds) / count * 1e6;
    if (!first_per_label)
      first_per_label = per_label;
    std::printf("  %7d labels: %.3f s (%.1f us a label, ratio to 10,000: %.2f), peak %.1f MB, "
                "%ju bytes\n",
                count, m.seconds, per_label, per_label / first_per_label, m.megabytes,
                std::uintmax_t(fs::file_size(root / "grow.pdf")));
  }

  // A table of 1,000 records: a code, a name of a few words, a lot.
  const fs::path table = root / "table.csv";
  {
    std::mt19937 random(2);
    const char* const things[] = {"Vite", "Dado", "Rondella", "Bullone", "Tassello", "Perno"};
    const char* const finishes[] = {"zincato", "inox", "ottone", "nero"};
    std::ofstream out(table);
    out << "Codice,Nome,Lotto\n";
    for (int i = 1; i <= 1000; ++i)
      out << "ART-" << 100000 + i << ',' << things[random() % 6] << " M" << 3 + random() % 10 << ' '
          << finishes[random() % 4] << ",L" << 1000 + random() % 9000 << '\n';
  }
  const measured ours_table = sheet({"--csv", table.string(), "--code", "{Codice}", "--line",
                                     "{Nome}", "--line", "Lotto {Lotto}", "--export", "table.pdf"});
  std::printf("1,000 records of a table, a code and two lines each, on L7160 (48 pages)\n");
  std::printf("  ours (--csv):         %.3f s, %.1f MB, %ju bytes\n", ours_table.seconds,
              ours_table.megabytes, std::uintmax_t(fs::file_size(root / "table.pdf")));
  if (on_path("glabels-3-batch")) {
    write_glabels_table(root / "table.glabels", table);
    const measured theirs = best(
        root, {"glabels-3-batch", "-o", "glabels-table.pdf", (root / "table.glabels").string()});
    const auto ours_size = double(fs::file_size(root / "table.pdf"));
    const auto their_size = double(fs::file_size(root / "glabels-table.pdf"));
    std::printf("  glabels-3-batch:      %.3f s, %.1f MB, %ju bytes\n", theirs.seconds,
                theirs.megabytes, std::uintmax_t(their_size));
    std::printf("  ratio ours / glabels (below 1: faster, smaller): time %.3f, memory %.2f, "
                "size %.3f\n",
                ours_table.seconds / theirs.seconds, ours_table.megabytes / theirs.megabytes,
                ours_size / their_size);
  } else {
    std::printf("  glabels-3-batch not found (apt-get install glabels): no ratio\n");
  }

  sheet({"--series", "ART-{0001}", "--count", "21", "--export", "l7160.pdf"});
  run(root, {quendle, "--sheet", "5160", "--series", "ART-{0001}", "--count", "30", "--export",
             "5160.pdf"});
  std::printf("a full sheet as a PDF: L7160 (21 labels) %ju bytes, 5160 (30 labels) %ju bytes\n",
              std::uintmax_t(fs::file_size(root / "l7160.pdf")),
              std::uintmax_t(fs::file_size(root / "5160.pdf")));
  fs::remove_all(root);
  return 0;
}
