#include "qt/symbol_files.h"

#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "qt/png_file.h"
#include "qt/png_with_caption.h"

#include <QDir>
#include <QFileInfo>
#ifndef Q_OS_UNIX
#include <QSaveFile>
#endif
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace symbol_files {

QByteArray png_of(const symbol_drawing& symbol, int dpi) {
  if (symbol.under_bars)
    return png_with_caption(bitmap_of(symbol, dpi));
  return png_file(bitmap_of(symbol, dpi));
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

#ifdef Q_OS_UNIX
bool write_all(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += n;
  }
  return true;
}

// A file without a name in the name's folder, given the name once whole: a
// new name costs one entry in the folder, as a plain write would. A name
// that exists already is replaced by renaming.
bool write_and_rename(const QByteArray& name, const QByteArray& bytes, bool sync) {
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : name.left(std::max<qsizetype>(slash, 1));
#ifdef O_TMPFILE
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    bool ok = write_all(fd, bytes) && (!sync || ::fdatasync(fd) == 0);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (ok &&
        ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0) {
      ok = errno == EEXIST;
      if (ok) {
        const QByteArray temporary = name.left(slash + 1) + ".quendle-" +
                                     QByteArray::number(::getpid()) + "-" + QByteArray::number(fd);
        ::unlink(temporary.constData());
        ok = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                      AT_SYMLINK_FOLLOW) == 0;
        if (ok && ::rename(temporary.constData(), name.constData()) != 0) {
          ::unlink(temporary.constData());
          ok = false;
        }
      }
    }
    return ::close(fd) == 0 && ok;
  }
#endif
  // No nameless files here: a named one, renamed over the name.
  static unsigned counter = 0;
  const QByteArray temporary = name.left(slash + 1) + ".quendle-" + QByteArray::number(::getpid()) +
                               "-" + QByteArray::number(++counter);
  const int named = ::open(temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (named < 0)
    return false;
  bool ok = write_all(named, bytes) && (!sync || ::fdatasync(named) == 0);
  ok = ::close(named) == 0 && ok;
  ok = ok && ::rename(temporary.constData(), name.constData()) == 0;
  if (!ok)
    ::unlink(temporary.constData());
  return ok;
}

#endif

std::u16string write(const QString& path, const QByteArray& bytes, flush when) {
#ifdef Q_OS_UNIX
  // Not QSaveFile here: on a full tmpfs Qt 6.4's commit() returned true and
  // left the name an empty file.
  {
    const QByteArray name = QFile::encodeName(path);
    // The new file replaces the name: never a device, a folder or a pipe.
    struct stat st;
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
      return messages::not_written(path.toStdU16String(), write_problem::not_a_file);
    if (write_and_rename(name, bytes, when == flush::each))
      return {};
    return messages::not_written(path.toStdU16String(), problem_of(path, bytes.size()));
  }
#else
  (void)when;
  const QFileInfo info(path);
  // QSaveFile renames its temporary file over the name: never over a
  // device, a folder or a pipe.
  if (info.exists() && !info.isFile())
    return messages::not_written(path.toStdU16String(), write_problem::not_a_file);
  QSaveFile file(path);
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (written)
    return {};
  file.cancelWriting();
  return messages::not_written(path.toStdU16String(), problem_of(path, bytes.size()));
#endif
}

} // namespace symbol_files
