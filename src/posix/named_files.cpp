#include "posix/named_files.h"

#include "messages/messages.h"
#include "model/utf8.h"
#include "posix/atomic_file.h"

namespace named_files {

namespace {

// Empty when written; otherwise why not, naming the file.
std::u16string told(const std::string& name, write_problem problem) {
  if (problem == write_problem::none)
    return {};
  return messages::not_written(utf8::shown(name), problem);
}

// The bytes go to the temporary file as they come, and it gets the name as
// write gives it.
class streamed_file final : public file_sink {
public:
  streamed_file(const std::string& name, bool durable) : name_(name), file_(name, durable) {}
  void append(std::string_view bytes) override { file_.append(bytes); }
  std::u16string commit() override { return told(name_, file_.commit()); }

private:
  std::string name_;
  atomic_file::writer file_;
};

} // namespace

std::u16string write(const std::string& name, std::string_view bytes, flush when) {
  return told(name, atomic_file::write(name, bytes, when == flush::each));
}

std::unique_ptr<file_sink> streamed(const std::string& name, flush when) {
  return std::make_unique<streamed_file>(name, when == flush::each);
}

} // namespace named_files
