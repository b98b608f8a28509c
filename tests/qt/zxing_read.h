#pragma once

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

// What zxing-cpp reads as Code 39 in a grey image: the text, or "" for none.
inline std::string zxing_read(const QImage& grey) {
  QTemporaryDir dir;
  const QString file = dir.filePath("image.pgm");
  if (!grey.convertToFormat(QImage::Format_Grayscale8).save(file, "PGM"))
    return "(not saved)";
  QProcess reader;
  reader.start("/usr/bin/python3", {QStringLiteral(QUENDLE_ZXING_READ), file});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return "(zxing-cpp failed: " + reader.readAllStandardError().toStdString() + ")";
  return reader.readAllStandardOutput().trimmed().toStdString();
}
