/*
 * Turns a symbol into the bytes of an SVG, PDF, PNG or EMF file and puts bytes on disk, giving
 * back an empty string or a message that says what stopped it. A whole file goes through
 * write_bytes: the name is judged first, then empty bytes are refused, then write_atomically runs
 * and its Windows error is sorted into a write_problem. The streamed sink uses the same name check
 * and the same sorting, but takes its bytes piece by piece and reports only at commit.
 */
#include "win32/symbol_files.h"

#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "win32/atomic_file.h"
#include "win32/symbol_emf.h"
#include "win32/symbol_picture.h"
#include "win32/wic_png.h"
#include "win32/windows_names.h"

namespace {

// Refused by its name alone, before anything is opened.
write_problem name_refusal(const std::u16string& path) {
  // The reserved test comes first: "CON." followed by 300 letters fails both and is told as
  // reserved_name.
  return windows_names::reserved(path)   ? write_problem::reserved_name
         : windows_names::too_long(path) ? write_problem::name_too_long
                                         : write_problem::none;
}

// Several codes share one reason: a file that another program holds open (a sharing or lock
// violation) is told as no_permission, like a denied access.
write_problem problem_of(DWORD error) {
  switch (error) {
  case ERROR_PATH_NOT_FOUND:
  case ERROR_FILE_NOT_FOUND:
  case ERROR_DIRECTORY:
  case ERROR_BAD_NETPATH:
  case ERROR_INVALID_DRIVE:
    return write_problem::no_folder;
  case ERROR_ACCESS_DENIED:
  case ERROR_WRITE_PROTECT:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_UNABLE_TO_REMOVE_REPLACED:
    return write_problem::no_permission;
  case ERROR_FILE_READ_ONLY:
    return write_problem::read_only;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return write_problem::disk_full;
  case ERROR_BAD_FILE_TYPE:
    return write_problem::not_a_file;
  case ERROR_INVALID_NAME:
  case ERROR_BAD_PATHNAME:
  case ERROR_FILENAME_EXCED_RANGE:
    return write_problem::bad_name;
  default:
    return write_problem::other;
  }
}

} // namespace

bool writes_format(file_format format) {
  return format == file_format::svg || format == file_format::pdf || format == file_format::png ||
         format == file_format::emf;
}

// An empty result is the only sign of failure, and write_bytes turns it into a message. The dpi
// matters to PNG alone; the other formats ignore it.
std::vector<unsigned char> symbol_file_bytes(const symbol_drawing& symbol, file_format format,
                                             int dpi) {
  switch (format) {
  case file_format::svg: {
    const std::string svg = symbol_svg(symbol);
    return {svg.begin(), svg.end()};
  }
  case file_format::pdf: {
    symbol_pdf pdf;
    pdf.add_page(symbol);
    const std::string bytes = pdf.finish();
    return {bytes.begin(), bytes.end()};
  }
  case file_format::png: {
    return png_bytes(symbol_picture(symbol, dpi), dpi);
  }
  case file_format::emf: {
    const HENHMETAFILE emf = symbol_emf(symbol);
    if (!emf)
      return {};
    std::vector<unsigned char> bytes = emf_bytes(emf);
    // The handle belongs to this function, and the bytes are a copy, so it can go before they are
    // returned.
    DeleteEnhMetaFile(emf);
    return bytes;
  }
  default:
    return {};
  }
}

std::u16string write_symbol_file(const std::u16string& path, file_format format,
                                 const symbol_drawing& symbol, int dpi, bool durable) {
  return write_bytes(path, symbol_file_bytes(symbol, format, dpi), durable);
}

namespace {

class streamed_file final : public file_sink {
public:
  explicit streamed_file(const std::u16string& path)
      : path_(path), refused_(name_refusal(path)),
        file_(refused_ == write_problem::none ? std::wstring(path.begin(), path.end())
                                              : std::wstring()) {}
  void append(std::string_view bytes) override { file_.append(bytes.data(), bytes.size()); }
  std::u16string commit() override {
    if (refused_ != write_problem::none)
      return messages::not_written(path_, refused_);
    const DWORD error = file_.commit();
    if (error != ERROR_SUCCESS)
      return messages::not_written(path_, problem_of(error));
    return {};
  }

private:
  std::u16string path_;
  // Must stay declared before file_: members are initialised in this order, and file_ gets its
  // path, or an empty one, according to refused_.
  write_problem refused_;
  atomic_file file_;
};

} // namespace

std::unique_ptr<file_sink> streamed_file_at(const std::u16string& path) {
  return std::make_unique<streamed_file>(path);
}

std::u16string write_bytes(const std::u16string& path, const std::vector<unsigned char>& bytes,
                           bool durable) {
  if (const write_problem refused = name_refusal(path); refused != write_problem::none)
    return messages::not_written(path, refused);
  // Stops here so that a symbol that could not be made never replaces an existing file with an
  // empty one.
  if (bytes.empty())
    return messages::not_written(path, write_problem::other);
  const DWORD error =
      write_atomically(std::wstring(path.begin(), path.end()), bytes.data(), bytes.size(), durable);
  if (error != ERROR_SUCCESS)
    return messages::not_written(path, problem_of(error));
  return {};
}
