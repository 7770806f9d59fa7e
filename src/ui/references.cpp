#include "references.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace dilizi {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up (SYMLOOP_MAX
// on Linux).
constexpr int MAX_LINK_DEPTH = 40;

fs::path to_fs(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString from_fs(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Where the save ends up, resolved the way the system resolves it when the
// file is opened, or why it cannot be reached.
struct Destination {
  QString chosen;    // the name the user chose, made absolute
  QString resolved;  // the file that opening `chosen` reaches
  std::optional<QString> failure;
};

// Follows `chosen` to the file that writing to it reaches. Each step takes
// the canonical folder first and only then the last name, because a link
// that holds ".." climbs from the folder that it really lies in, not from
// the folder that its path names.
Destination resolve_destination(const QString& chosen) {
  Destination destination{QFileInfo(chosen).absoluteFilePath(), {}, std::nullopt};
  fs::path current = to_fs(destination.chosen);
  for (int depth = 0; depth <= MAX_LINK_DEPTH; ++depth) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(current.parent_path(), error);
    if (error) {
      destination.resolved = from_fs(current);
      destination.failure = QString::fromStdString(error.message());
      return destination;
    }
    current = folder / current.filename();
    if (!fs::is_symlink(fs::symlink_status(current, error))) {
      destination.resolved = from_fs(current);
      return destination;
    }
    const fs::path target = fs::read_symlink(current, error);
    if (error) {
      destination.resolved = from_fs(current);
      destination.failure = QString::fromStdString(error.message());
      return destination;
    }
    current = target.is_absolute() ? target : folder / target;
  }
  destination.resolved = from_fs(current);
  destination.failure = QStringLiteral("sembolik bağlantılar bir döngü oluşturuyor");
  return destination;
}

// "path: message", with the path that the user chose and, when a link led
// elsewhere, the file that it leads to.
QString reason(const Destination& destination, const QString& message) {
  QString where = native(destination.chosen);
  if (destination.resolved != destination.chosen) where += QStringLiteral(" (%1)").arg(native(destination.resolved));
  return QStringLiteral("%1: %2").arg(where, message);
}

QString reason(const QString& path, const QString& message) {
  return QStringLiteral("%1: %2").arg(native(path), message);
}

bool same_file(const QString& a, const QString& b) {
  std::error_code error;
  return fs::equivalent(to_fs(a), to_fs(b), error);
}

QString system_message(int error_number) { return QString::fromStdString(std::generic_category().message(error_number)); }

// Opens `source` for reading only if it is a regular file. The open does not
// wait: a named pipe in the document's place would otherwise block until
// some writer came along.
std::optional<QString> open_regular_file(QFile& file, const QString& source) {
  const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return reason(source, system_message(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return reason(source, QStringLiteral("normal bir dosya değil"));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return reason(source, file.errorString());
  }
  return std::nullopt;
}

// Writes all of `bytes`. A nearly full disk first takes part of a write and
// only refuses the next one, which is when the system names its reason.
bool write_all(QSaveFile& output, const QByteArray& bytes) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 count = output.write(bytes.constData() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += count;
  }
  return true;
}

}  // namespace

QString resource_path(const QString& name) {
  const QString program_dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
  return QDir(program_dir).filePath(name);
}

std::optional<QString> save_copy(const QString& source, const QString& target_path) {
  const Destination destination = resolve_destination(target_path);
  if (destination.failure) return reason(destination, *destination.failure);
  const QString& target = destination.resolved;
  const QFileInfo target_info(target);
  if (target_info.exists() && !target_info.isFile()) {
    return reason(destination, QStringLiteral("normal bir dosya değil"));
  }
  if (same_file(source, target)) {
    return reason(destination, QStringLiteral("kaynak ve hedef aynı dosya"));
  }

  QFile input;
  if (std::optional<QString> failure = open_regular_file(input, source)) return failure;
  QSaveFile output(target);
  // A file that the user may write in a folder that they may not: written in
  // place, as a plain copy would. Everywhere else the old file stays whole
  // until the new one is complete.
  output.setDirectWriteFallback(true);
  if (!output.open(QIODevice::WriteOnly)) return reason(destination, output.errorString());

  constexpr qint64 CHUNK = 1 << 16;
  while (!input.atEnd()) {
    const QByteArray bytes = input.read(CHUNK);
    if (input.error() != QFileDevice::NoError) {
      output.cancelWriting();
      return reason(source, input.errorString());
    }
    if (!write_all(output, bytes)) {
      const QString message = output.errorString();
      output.cancelWriting();
      return reason(destination, message);
    }
  }
  if (!output.commit()) return reason(destination, output.errorString());
  return std::nullopt;
}

}  // namespace dilizi
