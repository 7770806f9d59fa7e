// The safe copy on real files in a scratch folder: what it writes, where the
// system's own walk of the path leads it, and that on every refusal and
// every failure the files are byte for byte as they were, with nothing left
// beside them.

#include "save_copy.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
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

TEST(SaveCopy, CreatesANewFileAsTheUsersOtherFiles) {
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

TEST(SaveCopy, ReplacesAFileAndKeepsItsPermissions) {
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
  for (const rlim_t limit : {rlim_t{0}, rlim_t{4'096}, rlim_t{65'536}, rlim_t{65'537}, rlim_t{199'999}}) {
    SCOPED_TRACE(limit);
    const Scratch scratch;
    const QString source = scratch.write("kaynak.pdf", document(200'000, 'e'));
    const QString target = scratch.write("eski.pdf", document(1'000, 'f'));
    const QMap<QString, QByteArray> before = scratch.everything();
    const std::string told = save_with_file_size_limit(limit, [&] { return save_copy(source, target); });
    EXPECT_EQ(told, (target + ": dosya izin verilen boyutu aşıyor").toStdString());
    EXPECT_EQ(scratch.everything(), before);
  }
}

}  // namespace
