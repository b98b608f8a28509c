#include "qt/symbol_files.h"

#include "formats/png.h"
#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "model/utf8.h"
#include "qt/png_with_caption.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace symbol_files {

QByteArray png_of(const symbol_drawing& symbol, int dpi) {
  const raster bars = raster_of(bitmap_of(symbol, dpi));
  if (symbol.under_bars)
    return png_with_caption(bars, dpi, *symbol.under_bars);
  const std::string png = png_file(bars, dpi);
  return QByteArray(png.data(), qsizetype(png.size()));
}

QByteArray svg_of(const symbol_drawing& symbol) {
  const std::string svg = symbol_svg(symbol);
  return QByteArray(svg.data(), qsizetype(svg.size()));
}

QByteArray pdf_of(const symbol_drawing& symbol) {
  symbol_pdf pdf;
  pdf.add_page(symbol);
  const std::string bytes = pdf.finish();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray bytes_of(file_format format, const symbol_drawing& symbol, int dpi) {
  switch (format) {
  case file_format::svg:
    return svg_of(symbol);
  case file_format::pdf:
    return pdf_of(symbol);
  case file_format::png:
    return png_of(symbol, dpi);
  default:
    return {};
  }
}

namespace {

write_problem problem_of(const QString& path, qint64 size) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir())
    return write_problem::no_folder;
  if (!folder.isWritable() || (file.exists() && !file.isWritable()))
    return write_problem::no_permission;
  const QStorageInfo storage(folder.absoluteFilePath());
  if (storage.isValid() && storage.bytesAvailable() < size + 4096)
    return write_problem::disk_full;
  return write_problem::other;
}

} // namespace

bool write_all(int fd, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += std::size_t(n);
  }
  return true;
}

// A file being written in the name's folder, not yet under the name.
struct temporary_file {
  int fd = -1;
  // Where it can be nameless, the name's folder has it without a name
  // until it is whole: a new name then costs one entry in the folder, as a
  // plain write would. Elsewhere it has a name of its own, here.
  QByteArray own_name;
};

temporary_file open_temporary(const QByteArray& name) {
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : name.left(std::max<qsizetype>(slash, 1));
  temporary_file t;
#ifdef O_TMPFILE
  t.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (t.fd >= 0)
    return t;
#endif
  // No nameless files here: a named one, renamed over the name.
  static unsigned counter = 0;
  t.own_name = name.left(slash + 1) + ".quendle-" + QByteArray::number(::getpid()) + "-" +
               QByteArray::number(++counter);
  t.fd = ::open(t.own_name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  return t;
}

// Closes the file and gives it the name, whole; a name that exists already
// is replaced by renaming. Nothing is left behind when it fails.
bool give_name(temporary_file& t, const QByteArray& name, bool sync) {
  bool ok = !sync || ::fdatasync(t.fd) == 0;
  if (t.own_name.isEmpty()) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(t.fd);
    if (ok &&
        ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0) {
      ok = errno == EEXIST;
      if (ok) {
        const QByteArray temporary = name.left(name.lastIndexOf('/') + 1) + ".quendle-" +
                                     QByteArray::number(::getpid()) + "-" +
                                     QByteArray::number(t.fd);
        ::unlink(temporary.constData());
        ok = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                      AT_SYMLINK_FOLLOW) == 0;
        if (ok && ::rename(temporary.constData(), name.constData()) != 0) {
          ::unlink(temporary.constData());
          ok = false;
        }
      }
    }
    ok = ::close(t.fd) == 0 && ok;
  } else {
    ok = ::close(t.fd) == 0 && ok;
    ok = ok && ::rename(t.own_name.constData(), name.constData()) == 0;
    if (!ok)
      ::unlink(t.own_name.constData());
  }
  t.fd = -1;
  return ok;
}

// Closes the file and leaves nothing of it.
void drop(temporary_file& t) {
  if (t.fd < 0)
    return;
  ::close(t.fd);
  if (!t.own_name.isEmpty())
    ::unlink(t.own_name.constData());
  t.fd = -1;
}

bool write_and_rename(const QByteArray& name, const QByteArray& bytes, bool sync) {
  temporary_file t = open_temporary(name);
  if (t.fd < 0)
    return false;
  if (!write_all(t.fd, bytes.constData(), std::size_t(bytes.size()))) {
    drop(t);
    return false;
  }
  return give_name(t, name, sync);
}

// The bytes go to the temporary file as they come, and it gets the name as
// write gives it.
class streamed_file final : public file_sink {
public:
  streamed_file(const std::string& name, bool sync)
      : path_(QFile::decodeName(QByteArray::fromStdString(name))),
        name_(QByteArray::fromStdString(name)), sync_(sync) {
    // The new file replaces the name: never a device, a folder or a pipe.
    struct stat st;
    if (::stat(name_.constData(), &st) == 0 && !S_ISREG(st.st_mode))
      problem_ = write_problem::not_a_file;
    else
      file_ = open_temporary(name_);
    ok_ = file_.fd >= 0;
  }
  ~streamed_file() override { drop(file_); }

  void append(std::string_view bytes) override {
    size_ += bytes.size();
    ok_ = ok_ && write_all(file_.fd, bytes.data(), bytes.size());
  }

  std::u16string commit() override {
    if (ok_ && give_name(file_, name_, sync_))
      return {};
    drop(file_);
    return messages::not_written(utf8::shown(name_.toStdString()),
                                 problem_ ? *problem_ : problem_of(path_, qint64(size_)));
  }

private:
  QString path_;
  QByteArray name_;
  bool sync_;
  temporary_file file_;
  bool ok_ = false;
  std::uint64_t size_ = 0;
  std::optional<write_problem> problem_;
};

std::u16string write(const QString& path, const QByteArray& bytes, flush when) {
  return write(QFile::encodeName(path).toStdString(), bytes, when);
}

std::u16string write(const std::string& name, const QByteArray& bytes, flush when) {
  // Not QSaveFile here: on a full tmpfs Qt 6.4's commit() returned true and
  // left the name an empty file.
  const QString path = QFile::decodeName(QByteArray::fromStdString(name));
  // The new file replaces the name: never a device, a folder or a pipe.
  struct stat st;
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return messages::not_written(utf8::shown(name), write_problem::not_a_file);
  if (write_and_rename(QByteArray::fromStdString(name), bytes, when == flush::each))
    return {};
  return messages::not_written(utf8::shown(name), problem_of(path, bytes.size()));
}

std::unique_ptr<file_sink> streamed(const QString& path, flush when) {
  return streamed(QFile::encodeName(path).toStdString(), when);
}

std::unique_ptr<file_sink> streamed(const std::string& name, flush when) {
  return std::make_unique<streamed_file>(name, when == flush::each);
}

} // namespace symbol_files
