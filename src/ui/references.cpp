#include "references.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace dilizi {

namespace {

QString reason(const QString& path, const QString& message) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), message);
}

// The file that writing to `path` would reach: symbolic links followed, as
// an ordinary save follows them.
QString followed(const QString& path) {
  QString current = QFileInfo(path).absoluteFilePath();
  for (int depth = 0; depth < 40 && QFileInfo(current).isSymLink(); ++depth) {
    current = QFileInfo(current).symLinkTarget();
  }
  return current;
}

bool same_file(const QString& a, const QString& b) {
  std::error_code error;
  return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), error);
}

}  // namespace

QString resource_path(const QString& name) {
  const QString program_dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
  return QDir(program_dir).filePath(name);
}

std::optional<QString> save_copy(const QString& source, const QString& target_path) {
  const QString target = followed(target_path);
  const QFileInfo target_info(target);
  if (target_info.exists() && !target_info.isFile()) {
    return reason(target, QStringLiteral("normal bir dosya değil"));
  }
  if (same_file(source, target)) {
    return reason(target, QStringLiteral("kaynak ve hedef aynı dosya"));
  }

  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) return reason(source, input.errorString());
  QSaveFile output(target);
  if (!output.open(QIODevice::WriteOnly)) return reason(target, output.errorString());

  constexpr qint64 CHUNK = 1 << 16;
  while (!input.atEnd()) {
    const QByteArray bytes = input.read(CHUNK);
    if (input.error() != QFileDevice::NoError) {
      output.cancelWriting();
      return reason(source, input.errorString());
    }
    if (output.write(bytes) != bytes.size()) {
      const QString message = output.errorString();
      output.cancelWriting();
      return reason(target, message);
    }
  }
  if (!output.commit()) return reason(target, output.errorString());
  return std::nullopt;
}

}  // namespace dilizi
