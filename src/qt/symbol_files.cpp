#include "qt/symbol_files.h"

#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "model/utf8.h"
#include "qt/atomic_file.h"

#include <QFile>
#include <string_view>

namespace symbol_files {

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

std::u16string write(const QString& path, const QByteArray& bytes, flush when) {
  return write(QFile::encodeName(path).toStdString(), bytes, when);
}

std::u16string write(const std::string& name, const QByteArray& bytes, flush when) {
  const write_problem problem = atomic_file::write(
      name, std::string_view(bytes.constData(), size_t(bytes.size())), when == flush::each);
  if (problem == write_problem::none)
    return {};
  return messages::not_written(utf8::shown(name), problem);
}

namespace {

// The bytes go to the temporary file as they come, and it gets the name as
// write gives it.
class streamed_file final : public file_sink {
public:
  streamed_file(const std::string& name, bool durable) : name_(name), file_(name, durable) {}
  void append(std::string_view bytes) override { file_.append(bytes); }
  std::u16string commit() override {
    const write_problem problem = file_.commit();
    if (problem == write_problem::none)
      return {};
    return messages::not_written(utf8::shown(name_), problem);
  }

private:
  std::string name_;
  atomic_file::writer file_;
};

} // namespace

std::unique_ptr<file_sink> streamed(const QString& path, flush when) {
  return streamed(QFile::encodeName(path).toStdString(), when);
}

std::unique_ptr<file_sink> streamed(const std::string& name, flush when) {
  return std::make_unique<streamed_file>(name, when == flush::each);
}

} // namespace symbol_files
