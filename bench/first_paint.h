#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

// Prints the monotonic clock at the first paint of a window and the shared
// libraries mapped by then, then quits: the start-up harness subtracts the
// time it started the process.
class first_paint : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%lld %zu\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                  libraries());
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  static std::size_t libraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);)
      if (const auto at = line.find('/');
          at != std::string::npos && line.find(".so", at) != std::string::npos)
        files.insert(line.substr(at));
    return files.size();
  }
  bool done_ = false;
};
