#pragma once

#include "qt/print_job.h"

#include <functional>

class QDialog;
class QWidget;

// The system's print dialog over parent, not yet shown, with its own
// printer: a queue and the copies, or a PDF file. chosen is told the
// target when the dialog is accepted.
QDialog* print_dialog(QWidget* parent, std::function<void(const print_target&)> chosen);
