// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "save_copy.h"
#include "save_copy_seam.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace dilizi {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path before it gives up
// (MAXSYMLINKS on Linux).
constexpr int MAX_LINKS_FOLLOWED = 40;

fs::path to_fs(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString from_fs(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// ---------------------------------------------------------------------------
// Why something failed, in the user's words and the system's.

// The game's own Turkish words for the failures that a save meets. They are
// the whole reason: the system's own words, in the language of its locale,
// said the same again in other words ("dizin" where the game says
// "klasör"), or in English.
struct Wording {
  int error_number;
  const char* words;
};
constexpr Wording WORDINGS[] = {
    {ENOSPC, "diskte yer kalmadı"},
    {EDQUOT, "disk kotası doldu"},
    {EFBIG, "dosya izin verilen boyutu aşıyor"},
    {EACCES, "erişim izni yok"},
    {EPERM, "erişim izni yok"},
    {EROFS, "dosya sistemi salt okunur"},
    {ENOENT, "böyle bir dosya ya da klasör yok"},
    {ENOTDIR, "yoldaki bir ad klasör değil"},
    {ENAMETOOLONG, "ad çok uzun; daha kısa bir ad seçin"},
    {EINVAL, "bu ad bu diskte kullanılamıyor; başka bir ad seçin"},
    {EIO, "giriş/çıkış hatası"},
    {ELOOP, "sembolik bağlantılar bir döngü oluşturuyor"},
    {EISDIR, "bu bir klasör"},
    {EMFILE, "açık dosya sınırına ulaşıldı"},
    {ENFILE, "açık dosya sınırına ulaşıldı"},
    {ENOMEM, "bellek yetmedi"},
    {EBUSY, "dosya kullanımda"},
    {ETXTBSY, "dosya kullanımda"},
    {ENXIO, "aygıt bulunamadı"},
    {ENODEV, "aygıt bulunamadı"},
    {ESTALE, "ağ üzerindeki dosyaya artık ulaşılamıyor"},
    {ETIMEDOUT, "bağlantı zaman aşımına uğradı"},
    {EOPNOTSUPP, "dosya sistemi bu işlemi desteklemiyor"},
};

// The reason for a failure of the system's, in the game's words; a failure
// without words of its own is named by its number, which says more to
// whoever helps the player than a general phrase alone.
QString explained(int error_number) {
  for (const Wording& wording : WORDINGS) {
    if (wording.error_number == error_number) return QString::fromUtf8(wording.words);
  }
  return QStringLiteral("beklenmeyen bir sistem hatası (hata kodu %1)").arg(error_number);
}

// ---------------------------------------------------------------------------
// Where the save ends up.

// Where the save ends up, resolved the way the system resolves it when the
// file is opened, or why it cannot be reached.
struct Destination {
  QString chosen;    // the name the user chose, made absolute
  QString resolved;  // the file that opening `chosen` reaches
  int error = 0;     // why `chosen` cannot be reached, as an errno value
};

QString made_absolute(const QString& path) {
  return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

// Puts the names of `path` in front of those still to walk.
void walk_next(std::deque<fs::path>& names, const fs::path& path) {
  const fs::path relative = path.relative_path();
  names.insert(names.begin(), relative.begin(), relative.end());
}

// Follows `chosen` to the file that opening it reaches, one name at a time
// as the system walks it: a link is replaced by what it holds, read from the
// folder that the link lies in, and ".." climbs from the folder that the
// walk has really reached, not from the one that the text before it names.
Destination resolve_destination(const QString& chosen) {
  Destination destination{made_absolute(chosen), {}, 0};
  std::deque<fs::path> names;
  walk_next(names, to_fs(destination.chosen));
  fs::path reached = "/";  // never a link: every link met has been replaced
  int links_followed = 0;
  while (!names.empty() && destination.error == 0) {
    const fs::path name = std::move(names.front());
    names.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / name;
    struct stat status {};
    if (::lstat(next.c_str(), &status) != 0) {
      // A missing last name is the new file that the save creates.
      if (errno != ENOENT || !names.empty()) destination.error = errno;
      reached = next;
    } else if (S_ISLNK(status.st_mode)) {
      std::error_code error;
      const fs::path target = fs::read_symlink(next, error);
      if (error) {
        destination.error = error.value();
        reached = next;
      } else if (++links_followed > MAX_LINKS_FOLLOWED) {
        destination.error = ELOOP;
        reached = next;
      } else {
        if (target.is_absolute()) reached = "/";
        walk_next(names, target);
      }
    } else {
      if (!names.empty() && !S_ISDIR(status.st_mode)) destination.error = ENOTDIR;
      reached = next;
    }
  }
  for (const fs::path& name : names) reached /= name;
  destination.resolved = from_fs(reached);
  return destination;
}

// "path: message", with the path that the user chose and, when the system
// reaches another file through it, that file.
QString reason(const Destination& destination, const QString& message) {
  QString where = native(destination.chosen);
  if (destination.resolved != QDir::cleanPath(destination.chosen)) {
    where += QStringLiteral(" (%1)").arg(native(destination.resolved));
  }
  return QStringLiteral("%1: %2").arg(where, message);
}

QString reason(const QString& path, const QString& message) {
  return QStringLiteral("%1: %2").arg(native(path), message);
}

bool same_file(const QString& a, const QString& b) {
  std::error_code error;
  return fs::equivalent(to_fs(a), to_fs(b), error);
}

// Why the save must not go to `destination` at all, before anything is
// opened for writing. A file that its owner made read-only is kept as they
// wanted it, although the folder would let it be replaced.
std::optional<QString> refusal(const Destination& destination, const QString& source) {
  if (destination.error != 0) return reason(destination, explained(destination.error));
  const QByteArray target = QFile::encodeName(destination.resolved);
  struct stat status {};
  if (::stat(target.constData(), &status) != 0) {
    return errno == ENOENT ? std::nullopt : std::optional(reason(destination, explained(errno)));  // ENOENT: a new file
  }
  if (!S_ISREG(status.st_mode)) return reason(destination, QStringLiteral("normal bir dosya değil"));
  if (same_file(source, destination.resolved)) return reason(destination, QStringLiteral("kaynak ve hedef aynı dosya"));
  if (::access(target.constData(), W_OK) != 0) return reason(destination, explained(errno));
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Reading and writing.

// A file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now: 0, or the errno of a close that reported a failure.
  int close() {
    // On Linux the descriptor is gone even when close() is interrupted, and
    // the data was synced before, so an interruption loses nothing.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// Opens `source` for reading into `input`, only if it is a regular file. The
// open does not wait: a named pipe in the document's place would otherwise
// block until some writer came along.
std::optional<QString> open_regular_file(Descriptor& input, const QString& source) {
  input = Descriptor(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (input.get() < 0) return reason(source, explained(errno));
  struct stat status {};
  if (::fstat(input.get(), &status) != 0) return reason(source, explained(errno));
  if (!S_ISREG(status.st_mode)) return reason(source, QStringLiteral("normal bir dosya değil"));
  ::fcntl(input.get(), F_SETFL, ::fcntl(input.get(), F_GETFL) & ~O_NONBLOCK);
  return std::nullopt;
}

// Reads up to `size` bytes: how many, 0 at the end, -1 with errno set.
ssize_t read_some(int fd, char* data, std::size_t size) {
  ssize_t count;
  do count = ::read(fd, data, size);
  while (count < 0 && errno == EINTR);
  return count;
}

// Writes all of `size` bytes: 0, or the errno of the write that failed. A
// nearly full disk or a file size limit first takes some of a write and
// refuses only the next one, which is when the system names its reason.
int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    // A regular file never takes nothing without a reason; should one, the
    // loop must not spin on it.
    if (count == 0) return EIO;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return 0;
}

// Whether fsync() failed only because the file system does not sync files
// (some FUSE and special ones do not): nothing written is lost then.
bool cannot_be_synced(int error_number) {
  return error_number == EINVAL || error_number == ENOSYS || error_number == ENOTSUP;
}

// Makes the names in `folder` lasting: a rename or a new name is only sure
// to survive a power cut once the folder itself is synced. The file is in
// its place already, so a folder that cannot be synced does not undo the
// save.
void sync_folder(const fs::path& folder) {
  const Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.get() >= 0) ::fsync(opened.get());
}

// Set by the tests alone, to take the way of file systems that have no
// unnamed files on one that has them.
bool unnamed_files_refused = false;

// ---------------------------------------------------------------------------
// A hidden file that a signal must not leave behind.

// The signals that end the game at once unless it handles them, and that a
// handler can catch: a kill from outside, a logout, Ctrl+C and Ctrl+\ in a
// terminal.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The hidden file to remove should one of those signals end the game, or
// null. A signal may reach any of the game's threads, so the handler reads
// it as an atomic, which must then not take a lock.
std::atomic<const char*> removed_if_ended{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Removes the hidden file, then ends the game by the signal as it would have
// ended without the handler. Only calls that are safe in a handler: the
// signal stays blocked until the handler returns, and then ends the game.
void remove_and_end(int signal_number) {
  if (const char* path = removed_if_ended.load()) ::unlink(path);
  struct sigaction ending {};
  ending.sa_handler = SIG_DFL;
  sigemptyset(&ending.sa_mask);
  ::sigaction(signal_number, &ending, nullptr);
  ::raise(signal_number);
}

// While it lives, a signal that would end the game at once removes the file
// given to arm() first. A signal that the game ignores (a game started with
// nohup ignores a hangup) stays ignored, and one that the game handles
// itself does not end it at once, so the file is removed as after any
// failure. The game saves one copy at a time, so one file is enough.
class RemovedIfEnded {
 public:
  RemovedIfEnded() {
    struct sigaction handler {};
    handler.sa_handler = remove_and_end;
    sigemptyset(&handler.sa_mask);
    // Two signals at once must not both run the handler.
    for (const int signal_number : ENDING_SIGNALS) sigaddset(&handler.sa_mask, signal_number);
    handler.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
      ::sigaction(ENDING_SIGNALS[i], nullptr, &previous_[i]);
      installed_[i] = previous_[i].sa_handler == SIG_DFL && !(previous_[i].sa_flags & SA_SIGINFO);
      if (installed_[i]) ::sigaction(ENDING_SIGNALS[i], &handler, nullptr);
    }
  }
  RemovedIfEnded(const RemovedIfEnded&) = delete;
  RemovedIfEnded& operator=(const RemovedIfEnded&) = delete;
  ~RemovedIfEnded() {
    disarm();
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
      if (installed_[i]) ::sigaction(ENDING_SIGNALS[i], &previous_[i], nullptr);
    }
  }

  // Armed before the file is made, so that no moment is left in which it
  // exists unguarded. Should the name be taken already, a signal in the
  // moment before the refusal would remove the other file: a name of eight
  // random letters makes that as good as impossible.
  void arm(const fs::path& path) {
    disarm();
    path_ = path.native();
    removed_if_ended.store(path_.c_str());
  }
  void disarm() { removed_if_ended.store(nullptr); }

 private:
  std::string path_;  // never changed while armed
  struct sigaction previous_[std::size(ENDING_SIGNALS)] {};
  bool installed_[std::size(ENDING_SIGNALS)] {};
};

// ---------------------------------------------------------------------------
// The new file.

// The new contents of a file, written beside it and put in its place only
// once every byte is known to be on the disk. Until then the old file is
// untouched, and whatever fails, the new file is removed.
//
// The new file has no name while it is written (O_TMPFILE): should the game
// be killed half way, by any signal or by a logout, the system frees it and
// nothing is left. Whole and synced, it gets a short hidden name that is at
// once renamed over the old file, since a name given to it cannot replace
// one; in that moment a signal that ends the game removes it first. A new
// file that replaces none is given its own name directly.
//
// Where the file system has no unnamed files (FAT, some FUSE and network
// ones), the new file is written under the hidden name from the start, and
// the signals that can be caught remove it before the game ends. SIGKILL
// cannot be caught: a kill -9 in the middle of such a save leaves the
// hidden file beside the target. Either way, a kill -9 in the moment
// between the hidden name and the rename, two calls one right after the
// other, leaves the whole new file under its hidden name: the system has no
// call that gives a file a name in the place of another's.
class Replacement {
 public:
  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Creates the new file in the folder of `target`: 0, or the errno of the
  // failure.
  int create(const fs::path& target) {
    struct stat old {};
    replaces_a_file_ = ::stat(target.c_str(), &old) == 0;
    // Nobody else may read the new file before it has the old one's
    // permissions; a new file gets those that the user's umask gives.
    const mode_t mode = replaces_a_file_ ? 0600 : 0666;
    // Any failure of the unnamed file is left to the named one to meet
    // again, which then reports it in the same words as ever.
    if (create_unnamed(target.parent_path(), mode) != 0) {
      if (const int error = create_named(target.parent_path(), mode)) return error;
    }
    // A file system without Unix permissions (a FAT stick) refuses this,
    // and that alone must not stop the save.
    if (replaces_a_file_) ::fchmod(fd_.get(), old.st_mode & 0777);
    return 0;
  }

  int write(const char* data, std::size_t size) { return write_all(fd_.get(), data, size); }

  // Makes sure that every byte is on the disk, then puts the new file in
  // the place of `target`: 0, or the errno of the step that failed.
  int replace(const fs::path& target) {
    if (::fsync(fd_.get()) != 0 && !cannot_be_synced(errno)) return errno;
    if (path_.empty()) return name_unnamed(target);
    if (const int error = fd_.close()) return error;
    return rename_over(target);
  }

 private:
  // The way to the unnamed file that links can name, as the system shows it
  // to the process itself.
  std::string own_path() const { return "/proc/self/fd/" + std::to_string(fd_.get()); }

  // 0 with the unnamed file open, or the errno of the failure. Without
  // /proc, or where it shows another file, it could never be given a name.
  int create_unnamed(const fs::path& folder, mode_t mode) {
    if (unnamed_files_refused) return EOPNOTSUPP;
    Descriptor created(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (created.get() < 0) return errno;
    struct stat opened {};
    struct stat named {};
    fd_ = std::move(created);
    if (::fstat(fd_.get(), &opened) != 0 || ::stat(own_path().c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
      fd_ = Descriptor();
      return ENOENT;
    }
    return 0;
  }

  // 0 with the new file open under a short hidden name of its own, or the
  // errno of the failure. The name is short whatever the length of the
  // target's, so a target whose name is as long as the system allows can be
  // replaced too.
  int create_named(const fs::path& folder, mode_t mode) {
    guard_.emplace();
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = folder / temporary_name();
      guard_->arm(candidate);
      Descriptor created(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (created.get() < 0) {
        const int error = errno;
        guard_->disarm();
        if (error == EEXIST) continue;
        return error;
      }
      path_ = candidate;
      fd_ = std::move(created);
      return 0;
    }
    return EEXIST;
  }

  // Gives the whole unnamed file a name: the target's own when it replaces
  // no file, else a hidden one that is at once renamed over the target. 0,
  // or the errno of the failure. The file is synced already, and the file
  // systems that have unnamed files report nothing more at its close, which
  // comes last: the rename follows the link without a step between them,
  // since a kill -9 there would leave the new file whole under its hidden
  // name.
  int name_unnamed(const fs::path& target) {
    // The target that was missing may have been made meanwhile; a name
    // cannot replace it, so the file then goes the way of a replacement.
    if (!replaces_a_file_) {
      if (::linkat(AT_FDCWD, own_path().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        sync_folder(target.parent_path());
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    guard_.emplace();
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = target.parent_path() / temporary_name();
      guard_->arm(candidate);
      if (::linkat(AT_FDCWD, own_path().c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = candidate;
        return rename_over(target);
      }
      const int error = errno;
      guard_->disarm();
      if (error != EEXIST) return error;
    }
    return EEXIST;
  }

  // Puts the new file, under its hidden name, in the place of `target`: 0,
  // or the errno of the failure.
  int rename_over(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    path_.clear();
    sync_folder(target.parent_path());
    return 0;
  }

  static fs::path temporary_name() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".dilizi-";
    for (int i = 0; i < 8; ++i) name += LETTERS[QRandomGenerator::global()->bounded(int(sizeof LETTERS) - 1)];
    return name;
  }

  // Declared first, so that it is still in force while the destructor
  // removes the named file.
  std::optional<RemovedIfEnded> guard_;
  bool replaces_a_file_ = false;
  fs::path path_;  // the new file's name while it has one of its own, else empty
  Descriptor fd_;
};

// Why the new file cannot be made beside the target. A folder that may not
// be written is refused outright rather than the old file overwritten where
// it lies, which a failure half way would leave cut short.
QString creation_failure(int error_number) {
  if (error_number == EACCES || error_number == EPERM) {
    return QStringLiteral("klasöre yazılamıyor; başka bir klasör seçin");
  }
  return explained(error_number);
}

// Keeps a signal ignored while it lives and then restores what was there
// before. Ignored, a file size limit fails the write with EFBIG, which the
// user is told, instead of ending the game with SIGXFSZ.
class SignalIgnored {
 public:
  explicit SignalIgnored(int signal_number) : signal_number_(signal_number) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal_number_, &ignore, &previous_);
  }
  SignalIgnored(const SignalIgnored&) = delete;
  SignalIgnored& operator=(const SignalIgnored&) = delete;
  ~SignalIgnored() { ::sigaction(signal_number_, &previous_, nullptr); }

 private:
  int signal_number_;
  struct sigaction previous_ {};
};

}  // namespace

void refuse_unnamed_files(bool refused) { unnamed_files_refused = refused; }

std::optional<QString> save_copy(const QString& source, const QString& target_path) {
  const Destination destination = resolve_destination(target_path);
  if (std::optional<QString> refused = refusal(destination, source)) return refused;
  const fs::path target = to_fs(destination.resolved);

  Descriptor input;
  if (std::optional<QString> failure = open_regular_file(input, source)) return failure;

  const SignalIgnored file_size_limit_reported(SIGXFSZ);
  Replacement output;
  if (const int error = output.create(target)) return reason(destination, creation_failure(error));
  std::vector<char> buffer(std::size_t{1} << 16);
  for (;;) {
    const ssize_t count = read_some(input.get(), buffer.data(), buffer.size());
    if (count < 0) return reason(source, explained(errno));
    if (count == 0) break;
    if (const int error = output.write(buffer.data(), static_cast<std::size_t>(count))) {
      return reason(destination, explained(error));
    }
  }
  if (const int error = output.replace(target)) return reason(destination, explained(error));
  return std::nullopt;
}

}  // namespace dilizi
