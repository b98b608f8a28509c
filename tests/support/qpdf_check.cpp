/*
 * Runs the qpdf program through the shell and turns its exit status and output into one string;
 * PDF bytes in memory go through a temporary file first.
 */
#include "support/qpdf_check.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string qpdf_file_problems(const std::string& path) {
  const std::string command = "qpdf --check '" + path + "' 2>&1";
  FILE* out = ::popen(command.c_str(), "r");
  if (!out)
    return "qpdf did not start";
  std::string said;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
    said.append(buffer, n);
  const int status = ::pclose(out);
  // 0 is clean; 3 is "succeeded with warnings", 2 errors.
  if (status == 0)
    return {};
  // A failing run that printed nothing must still give some text, since an empty answer means a
  // pass.
  return said.empty() ? "qpdf --check failed" : said;
}

std::string qpdf_problems(const std::string& pdf_bytes) {
  char name[] = "/tmp/quendle-qpdf-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0)
    return "no temporary file for qpdf";
  const bool written =
      ::write(fd, pdf_bytes.data(), pdf_bytes.size()) == static_cast<ssize_t>(pdf_bytes.size());
  ::close(fd);
  // The check has to end before the unlink, as qpdf opens the file by its name.
  std::string said = written ? qpdf_file_problems(name) : "could not write the PDF for qpdf";
  ::unlink(name);
  return said;
}
