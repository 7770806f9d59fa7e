// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The safe copy on real files in a scratch folder: what it writes, where the
// system's own walk of the path leads it, and that on every refusal and
// every failure the files are byte for byte as they were, with nothing left
// beside them.

#include "save_copy.h"
#include "save_copy_seam.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using dilizi::save_copy;

// Bytes that differ from one position to the next, so that a copy cut short
// or shifted shows.
QByteArray document(int size, char seed) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char(seed + i * 7 + i / 251);
  return bytes;
}

QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A scratch folder with a small tree of folders, files and links in it.
class Scratch {
 public:
  Scratch() { EXPECT_TRUE(folder_.isValid()); }

  QString at(const QString& name) const { return folder_.filePath(name); }

  QString write(const QString& name, const QByteArray& bytes) const {
    QFile file(at(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
    return at(name);
  }

  void make_folder(const QString& name) const { EXPECT_TRUE(QDir(folder_.path()).mkpath(name)) << name.toStdString(); }

  void link(const QString& name, const QString& points_to) const {
    EXPECT_EQ(::symlink(QFile::encodeName(points_to).constData(), QFile::encodeName(at(name)).constData()), 0)
        << name.toStdString();
  }

  // Everything in the folder: each name with its bytes, or what kind of
  // thing it is and where it points, hidden names too, so that a change or
  // a file left behind shows.
  QMap<QString, QByteArray> everything() const {
    QMap<QString, QByteArray> found;
    QDirIterator walk(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
      const QFileInfo entry(walk.next());
      const QString name = QDir(folder_.path()).relativeFilePath(entry.filePath());
      if (entry.isSymLink()) {
        found[name] = "link to " + QFile::encodeName(entry.symLinkTarget());
      } else if (entry.isDir()) {
        found[name] = "folder";
      } else if (entry.isFile()) {
        found[name] = read(entry.filePath());
      } else {
        found[name] = "special";
      }
    }
    return found;
  }

 private:
  QTemporaryDir folder_;
};

// A tree to save into, built in a scratch folder.
struct Tree {
  std::vector<const char*> folders;
  std::vector<const char*> files;                          // each holding "eski"
  std::vector<std::pair<const char*, const char*>> links;  // the link, what it holds

  void build(const Scratch& scratch) const {
    for (const char* folder : folders) scratch.make_folder(folder);
    for (const char* file : files) scratch.write(file, "eski");
    for (const auto& [name, points_to] : links) scratch.link(name, points_to);
  }
};

// While it lives, saves take the way of file systems without unnamed files.
class WithoutUnnamedFiles {
 public:
  explicit WithoutUnnamedFiles(bool refused = true) { dilizi::refuse_unnamed_files(refused); }
  WithoutUnnamedFiles(const WithoutUnnamedFiles&) = delete;
  WithoutUnnamedFiles& operator=(const WithoutUnnamedFiles&) = delete;
  ~WithoutUnnamedFiles() { dilizi::refuse_unnamed_files(false); }
};

// Both ways of writing the new file, for the tests that each must pass.
constexpr bool BOTH_WAYS[] = {false, true};  // whether unnamed files are refused

TEST(SaveCopy, CreatesANewFileAsTheUsersOtherFiles) {
  for (const bool refused : BOTH_WAYS) {
    SCOPED_TRACE(refused ? "without unnamed files" : "with unnamed files");
    const WithoutUnnamedFiles way(refused);
    const Scratch scratch;
    const mode_t mask = ::umask(022);
    const QByteArray pdf = document(200'000, 'a');  // more than one read's worth
    const QString source = scratch.write("kaynak.pdf", pdf);
    EXPECT_EQ(save_copy(source, scratch.at("yeni.pdf")), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(read(scratch.at("yeni.pdf")), pdf);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(scratch.at("yeni.pdf")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(scratch.everything().keys(), (QStringList{"kaynak.pdf", "yeni.pdf"}));
  }
}

TEST(SaveCopy, ReplacesAFileAndKeepsItsPermissions) {
  for (const bool refused : BOTH_WAYS) {
    SCOPED_TRACE(refused ? "without unnamed files" : "with unnamed files");
    const WithoutUnnamedFiles way(refused);
    const Scratch scratch;
    const QByteArray pdf = document(70'000, 'b');
    const QString source = scratch.write("kaynak.pdf", pdf);
    const QString target = scratch.write("eski.pdf", document(90'000, 'c'));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0604), 0);
    EXPECT_EQ(save_copy(source, target), std::nullopt);
    EXPECT_EQ(read(target), pdf);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0604u);
    EXPECT_EQ(scratch.everything().keys(), (QStringList{"eski.pdf", "kaynak.pdf"}));
  }
}

// The path is walked as the system walks it when it opens a file: a link is
// replaced by what it holds, read from the link's own folder, and ".." climbs
// from where the walk has really got to, not from what the text before it
// names.
struct WalkCase {
  const char* name;
  Tree tree;
  const char* chosen;
  const char* reached;  // the file that must hold the copy afterwards
};

void PrintTo(const WalkCase& walk, std::ostream* out) { *out << walk.name; }

class SaveCopyWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SaveCopyWalk, WritesTheFileThatOpeningThePathReaches) {
  const WalkCase& walk = GetParam();
  const Scratch scratch;
  walk.tree.build(scratch);
  const QString source = scratch.write("kaynak.pdf", "yeni");
  const QMap<QString, QByteArray> before = scratch.everything();
  EXPECT_EQ(save_copy(source, scratch.at(walk.chosen)), std::nullopt);

  QMap<QString, QByteArray> expected = before;
  expected[walk.reached] = "yeni";  // and every link is still the link it was
  EXPECT_EQ(scratch.everything(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveCopyWalk,
    ::testing::Values(
        WalkCase{"a_link_to_a_file", {{"belgeler"}, {"belgeler/eski.pdf"}, {{"kisayol.pdf", "belgeler/eski.pdf"}}},
                 "kisayol.pdf", "belgeler/eski.pdf"},
        WalkCase{"a_link_read_from_its_own_folder", {{"a", "b"}, {"b/eski.pdf"}, {{"a/kisayol.pdf", "../b/eski.pdf"}}},
                 "a/kisayol.pdf", "b/eski.pdf"},
        WalkCase{"climbing_after_a_linked_folder", {{"x/y"}, {}, {{"kisayol", "x/y"}}}, "kisayol/../yeni.pdf",
                 "x/yeni.pdf"},
        WalkCase{"a_link_to_a_link", {{}, {"eski.pdf"}, {{"bir", "iki"}, {"iki", "eski.pdf"}}}, "bir", "eski.pdf"},
        WalkCase{"a_dangling_link_makes_what_it_names", {{}, {}, {{"kisayol.pdf", "yok.pdf"}}}, "kisayol.pdf",
                 "yok.pdf"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Saves that are refused before anything is written: the reason names the
// chosen path and says why in the game's words alone.
struct RefusalCase {
  const char* name;
  Tree tree;
  const char* chosen;  // "kaynak.pdf" is the source
  const char* reason;  // after "<the chosen path>: "
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

class SaveCopyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SaveCopyRefusal, LeavesEverythingAsItWas) {
  const RefusalCase& refusal = GetParam();
  const Scratch scratch;
  refusal.tree.build(scratch);
  const QString source = scratch.write("kaynak.pdf", document(5'000, 'd'));
  const QMap<QString, QByteArray> before = scratch.everything();
  const std::optional<QString> reason = save_copy(source, scratch.at(refusal.chosen));
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->toStdString(), (scratch.at(refusal.chosen) + ": " + QString::fromUtf8(refusal.reason)).toStdString());
  EXPECT_EQ(scratch.everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveCopyRefusal,
    ::testing::Values(
        RefusalCase{"a_folder", {{"klasor"}, {}, {}}, "klasor", "normal bir dosya değil"},
        RefusalCase{"the_source_itself", {}, "kaynak.pdf", "kaynak ve hedef aynı dosya"},
        RefusalCase{"a_missing_folder", {}, "yok/yeni.pdf", "böyle bir dosya ya da klasör yok"},
        RefusalCase{"a_file_as_a_folder", {{}, {"dosya"}, {}}, "dosya/yeni.pdf",
                    "yoldaki bir ad klasör değil"},
        RefusalCase{"a_loop_of_links", {{}, {}, {{"bir", "iki"}, {"iki", "bir"}}}, "bir/yeni.pdf",
                    "sembolik bağlantılar bir döngü oluşturuyor"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Where the system speaks Turkish, its own words followed the game's and
// said the same again in other words: "böyle bir dosya ya da klasör yok
// (Böyle bir dosya ya da dizin yok)". The reason is the game's alone. The
// Turkish locale is compiled for the test, as few systems have it.
TEST(SaveCopy, ATurkishSystemDoesNotRepeatTheReasonInItsOwnWords) {
  const Scratch scratch;
  const QString locales = scratch.at("yereller");
  ASSERT_TRUE(QDir().mkpath(locales));
  const QByteArray compile = "localedef -i tr_TR -f UTF-8 '" + QFile::encodeName(locales) + "/tr_TR.UTF-8' 2>/dev/null";
  if (std::system(compile.constData()) != 0) GTEST_SKIP() << "the Turkish locale cannot be compiled here";
  const std::string previous_locale = std::setlocale(LC_ALL, nullptr);
  ::setenv("LOCPATH", QFile::encodeName(locales).constData(), 1);
  const bool turkish = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
  const std::string system_words = std::strerror(ENOENT);
  const QString source = scratch.write("kaynak.pdf", "belge");
  const std::optional<QString> reason = save_copy(source, scratch.at("yok/yeni.pdf"));
  std::setlocale(LC_ALL, previous_locale.c_str());
  ::unsetenv("LOCPATH");
  if (!turkish || system_words == "No such file or directory") GTEST_SKIP() << "the system has no Turkish messages";

  EXPECT_EQ(reason.value_or("(saved)").toStdString(),
            (scratch.at("yok/yeni.pdf") + ": böyle bir dosya ya da klasör yok").toStdString())
      << system_words;
}

TEST(SaveCopy, ALinkToTheSourceIsTheSourceItself) {
  const Scratch scratch;
  const QString source = scratch.write("kaynak.pdf", "belge");
  scratch.link("kisayol.pdf", "kaynak.pdf");
  const QMap<QString, QByteArray> before = scratch.everything();
  EXPECT_EQ(save_copy(source, scratch.at("kisayol.pdf")),
            scratch.at("kisayol.pdf") + " (" + scratch.at("kaynak.pdf") + "): kaynak ve hedef aynı dosya");
  EXPECT_EQ(scratch.everything(), before);
}

TEST(SaveCopy, ASourceThatIsNoRegularFileIsRefusedWithoutWaiting) {
  // A named pipe would keep an open for reading waiting for a writer.
  const Scratch scratch;
  ASSERT_EQ(::mkfifo(QFile::encodeName(scratch.at("boru")).constData(), 0600), 0);
  const QString target = scratch.write("eski.pdf", "eski");
  const QMap<QString, QByteArray> before = scratch.everything();
  EXPECT_EQ(save_copy(scratch.at("boru"), target), scratch.at("boru") + ": normal bir dosya değil");
  EXPECT_EQ(scratch.everything(), before);
}

// Runs `save` in a child process whose files may grow to `limit` bytes, and
// returns the reason it gave, or "saved".
std::string save_with_file_size_limit(rlim_t limit, const std::function<std::optional<QString>()>& save) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    const rlimit file_size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &file_size);
    const std::optional<QString> reason = save();
    const QByteArray told = reason ? reason->toUtf8() : QByteArray("saved");
    (void)!::write(pipe_ends[1], told.constData(), size_t(told.size()));
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string told;
  char buffer[512];
  for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(count));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status));
  return told;
}

TEST(SaveCopy, AFileSizeLimitNeverReplacesTheOldFile) {
  // The limit cuts the new file short half way; the old one must survive
  // whole, and the program must live on to say why.
  for (const bool refused : BOTH_WAYS) {
    for (const rlim_t limit : {rlim_t{0}, rlim_t{4'096}, rlim_t{65'536}, rlim_t{65'537}, rlim_t{199'999}}) {
      SCOPED_TRACE(limit);
      SCOPED_TRACE(refused ? "without unnamed files" : "with unnamed files");
      const WithoutUnnamedFiles way(refused);
      const Scratch scratch;
      const QString source = scratch.write("kaynak.pdf", document(200'000, 'e'));
      const QString target = scratch.write("eski.pdf", document(1'000, 'f'));
      const QMap<QString, QByteArray> before = scratch.everything();
      const std::string told = save_with_file_size_limit(limit, [&] { return save_copy(source, target); });
      EXPECT_EQ(told, (target + ": dosya izin verilen boyutu aşıyor").toStdString());
      EXPECT_EQ(scratch.everything(), before);
    }
  }
}

// ---------------------------------------------------------------------------
// A save that a signal ends: killed from outside, by a logout, with Ctrl+C.

// A regular file of `size` bytes of which none is on the disk, so that a
// copy of it is long while reading it costs nothing.
QString write_sparse(const Scratch& scratch, const QString& name, qint64 size) {
  QFile file(scratch.at(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size)) << name.toStdString();
  return scratch.at(name);
}

struct stat status_of(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status;
}

// Starts a child process that saves `source` over `target` and ends with 0
// when the save succeeded, 1 when it failed. The signals in it are left to
// end it, as in a game started from the desktop, whatever the test's own
// start left ignored (a shell starts a job in the background with Ctrl+C
// ignored); `prepare` runs in the child then.
pid_t start_save(const QString& source, const QString& target, bool unnamed_refused,
                 const std::function<void()>& prepare = [] {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ::signal(signal_number, SIG_DFL);
    prepare();
    dilizi::refuse_unnamed_files(unnamed_refused);
    ::_exit(save_copy(source, target) ? 1 : 0);
  }
  EXPECT_GT(child, 0);
  return child;
}

// The new file that `child` is writing: a regular file open in it on the
// device of the target's folder, not the source, holding some bytes.
std::optional<struct stat> new_file_being_written(pid_t child, const struct stat& source, const struct stat& folder) {
  const std::string fds = "/proc/" + std::to_string(child) + "/fd";
  DIR* listing = ::opendir(fds.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<struct stat> found;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat status {};
    if (::stat((fds + "/" + entry->d_name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (status.st_dev != folder.st_dev || status.st_ino == source.st_ino) continue;
    if (status.st_size >= (1 << 20) && status.st_size < source.st_size) found = status;
  }
  ::closedir(listing);
  return found;
}

// Stops `child` at a moment when its new file is half written, and gives
// that file. Should the save end first, `ended` holds how it ended.
std::optional<struct stat> stop_half_way(pid_t child, const struct stat& source, const struct stat& folder,
                                         int& ended) {
  for (;;) {
    ::kill(child, SIGSTOP);
    if (::waitpid(child, &ended, WUNTRACED) != child || !WIFSTOPPED(ended)) return std::nullopt;
    if (std::optional<struct stat> half = new_file_being_written(child, source, folder)) return half;
    ::kill(child, SIGCONT);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// How a child ended, in words for a failed check.
std::string ending(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("ended by ") + ::strsignal(WTERMSIG(status));
  return "still running";
}

struct KillCase {
  const char* name;
  int signal_number;
  bool unnamed_refused;  // the way of a file system without unnamed files
  bool replaces;         // whether an old file is there to be replaced
};

void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

class SaveCopyKilled : public ::testing::TestWithParam<KillCase> {};

// A hidden file of the size of the source was left beside the target, for
// ever, by a save that a signal ended half way.
TEST_P(SaveCopyKilled, HalfWayLeavesNoHiddenFileBehind) {
  const KillCase& kill = GetParam();
  const Scratch sources;
  const QString source = write_sparse(sources, "kaynak.pdf", qint64{512} << 20);
  const Scratch folder;
  folder.write("komsu.txt", "komşu");
  const QString target = kill.replaces ? folder.write("eski.pdf", document(3'000, 'g')) : folder.at("yeni.pdf");
  const QMap<QString, QByteArray> before = folder.everything();

  const pid_t child = start_save(source, target, kill.unnamed_refused);
  int status = 0;
  const std::optional<struct stat> half =
      stop_half_way(child, status_of(source), status_of(folder.at(".")), status);
  ASSERT_TRUE(half) << "the save " << ending(status) << " before it could be stopped half way";
  // Without unnamed files, the new file has its hidden name all along.
  EXPECT_EQ(half->st_nlink, kill.unnamed_refused ? 1u : 0u);
  ::kill(child, kill.signal_number);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == kill.signal_number) << ending(status);
  EXPECT_EQ(folder.everything(), before);
}

// Whether `after` is `before` with the whole new file `pdf` beside it under
// a hidden name: what a kill -9 leaves in the moment between the hidden name
// and the rename over the old file, which no call of the system can close.
bool whole_copy_left_beside(const QMap<QString, QByteArray>& after, const QMap<QString, QByteArray>& before,
                            const QByteArray& pdf) {
  QMap<QString, QByteArray> rest = after;
  for (auto entry = rest.begin(); entry != rest.end(); ++entry) {
    if (entry.key().startsWith(".dilizi-") && !before.contains(entry.key()) && entry.value() == pdf) {
      rest.erase(entry);
      return rest == before;
    }
  }
  return false;
}

// At whatever moment the signal comes, from before the new file is made to
// after it has replaced the old one, the folder holds either what it held
// or the finished save, and never a part of the new file. Only a kill -9
// just before the old file is replaced may leave the whole new one beside
// it.
TEST_P(SaveCopyKilled, AtAnyMomentLeavesTheOldFilesOrTheFinishedSave) {
  const KillCase& kill = GetParam();
  const QByteArray pdf = document(4 << 20, 'h');
  bool finished = false;
  for (int delay = 0; !finished && delay < 2'000'000; delay = delay * 3 / 2 + 10) {
    SCOPED_TRACE(std::to_string(delay) + " µs");
    const Scratch sources;
    const QString source = sources.write("kaynak.pdf", pdf);
    const Scratch folder;
    folder.write("komsu.txt", "komşu");
    const QString target = kill.replaces ? folder.write("eski.pdf", document(3'000, 'i')) : folder.at("yeni.pdf");
    const QMap<QString, QByteArray> before = folder.everything();
    QMap<QString, QByteArray> saved = before;
    saved[QDir(folder.at(".")).relativeFilePath(target)] = pdf;

    const pid_t child = start_save(source, target, kill.unnamed_refused);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, kill.signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    finished = WIFEXITED(status);

    if (finished) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(folder.everything(), saved);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == kill.signal_number) << ending(status);
      const QMap<QString, QByteArray> after = folder.everything();
      const bool whole_copy_may_be_left = kill.signal_number == SIGKILL && kill.replaces;
      EXPECT_TRUE(after == before || after == saved ||
                  (whole_copy_may_be_left && whole_copy_left_beside(after, before, pdf)))
          << after.keys().join(' ').toStdString();
    }
  }
  EXPECT_TRUE(finished) << "no save was quick enough to finish";
}

// Without unnamed files a kill -9 cannot be caught, and may leave the hidden
// file: it has no case here.
INSTANTIATE_TEST_SUITE_P(
    Signals, SaveCopyKilled,
    ::testing::Values(KillCase{"terminated", SIGTERM, false, true}, KillCase{"hung_up", SIGHUP, false, true},
                      KillCase{"killed", SIGKILL, false, true}, KillCase{"killed_making_a_new_file", SIGKILL, false, false},
                      KillCase{"terminated_without_unnamed_files", SIGTERM, true, true},
                      KillCase{"hung_up_without_unnamed_files", SIGHUP, true, true},
                      KillCase{"interrupted_making_a_new_file_without_unnamed_files", SIGINT, true, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// A game started with nohup ignores a hangup; the save must not start to
// heed it.
TEST(SaveCopy, AHangupThatTheGameIgnoresDoesNotEndTheSave) {
  for (const bool refused : BOTH_WAYS) {
    SCOPED_TRACE(refused ? "without unnamed files" : "with unnamed files");
    const Scratch sources;
    const qint64 size = qint64{64} << 20;
    const QString source = write_sparse(sources, "kaynak.pdf", size);
    const Scratch folder;
    const QString target = folder.write("eski.pdf", "eski");

    const pid_t child = start_save(source, target, refused, [] { ::signal(SIGHUP, SIG_IGN); });
    int status = 0;
    const bool stopped = stop_half_way(child, status_of(source), status_of(folder.at(".")), status).has_value();
    if (stopped) {
      ::kill(child, SIGHUP);
      ::kill(child, SIGCONT);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(stopped) << "the save " << ending(status) << " before it could be stopped half way";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ending(status);
    EXPECT_EQ(folder.everything().keys(), QStringList{"eski.pdf"});
    EXPECT_EQ(read(target), QByteArray(size, '\0'));
  }
}

void a_handler_of_the_games(int) {}

// The signals are the game's again after a save: ignored, handled or left
// to end it, each as it was.
TEST(SaveCopy, LeavesTheGamesOwnHandlingOfSignals) {
  const WithoutUnnamedFiles way;
  const Scratch scratch;
  const QString source = scratch.write("kaynak.pdf", document(10'000, 'j'));
  const std::vector<std::pair<int, void (*)(int)>> handling = {
      {SIGTERM, SIG_DFL}, {SIGHUP, SIG_IGN}, {SIGINT, a_handler_of_the_games}, {SIGQUIT, SIG_DFL}};
  std::vector<struct sigaction> previous(handling.size());
  for (std::size_t i = 0; i < handling.size(); ++i) {
    struct sigaction set {};
    set.sa_handler = handling[i].second;
    sigemptyset(&set.sa_mask);
    ::sigaction(handling[i].first, &set, &previous[i]);
  }
  EXPECT_EQ(save_copy(source, scratch.at("yeni.pdf")), std::nullopt);
  for (std::size_t i = 0; i < handling.size(); ++i) {
    struct sigaction now {};
    ::sigaction(handling[i].first, &previous[i], &now);
    EXPECT_EQ(now.sa_handler, handling[i].second) << ::strsignal(handling[i].first);
  }
}

}  // namespace
