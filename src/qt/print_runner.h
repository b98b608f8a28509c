#pragma once

#include "qt/print_job.h"

#include <QObject>
#include <functional>
#include <memory>

// Runs print jobs on threads of their own, so that the window keeps
// painting and answering however long the print service takes, and hands
// each answer back on the GUI thread with the job's serial.
class print_runner : public QObject {
  Q_OBJECT

public:
  using submitter =
      std::function<print_result(const page_content& page, const print_target& target)>;

  explicit print_runner(QObject* parent = nullptr);
  // A job still running is left to finish on its own; its answer is dropped.
  ~print_runner() override;

  void start(unsigned serial, page_content page, print_target target, submitter submit);

signals:
  void finished(unsigned serial, const print_result& result);

private:
  struct link;
  std::shared_ptr<link> link_;
};
