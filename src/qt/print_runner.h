#pragma once

#include "qt/print_job.h"

#include <QObject>
#include <functional>
#include <memory>

// Runs print jobs on threads of their own, so that the window keeps
// painting and answering however long the print service takes, and hands
// each answer back on the GUI thread.
class print_runner : public QObject {
  Q_OBJECT

public:
  using submitter =
      std::function<print_result(const page_content& page, const print_target& target)>;

  explicit print_runner(QObject* parent = nullptr);
  // A job still running is left to finish on its own; its answer is dropped.
  ~print_runner() override;

  void start(page_content page, print_target target, submitter submit);
  bool busy() const { return running_ > 0; }

signals:
  void finished(const print_result& result);

private:
  struct link;
  std::shared_ptr<link> link_;
  int running_ = 0;
};
