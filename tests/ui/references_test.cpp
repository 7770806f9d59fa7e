// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The references screen and the PDF export, on real files: the installed
// PDF is the file beside this test program, as it is beside the game.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <grp.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include "qt_turkish.h"
#include "references.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

// Makes what stands at the path given, where the user's copy would go, and
// returns the path to save to; empty when it could not be made.
using MakeTarget = std::function<QString(const QString&)>;
Q_DECLARE_METATYPE(MakeTarget)
// Puts what stands where the installed document should be (given first),
// using the test's folder (given second) for anything else it needs; false
// when it could not.
using MakeStandIn = std::function<bool(const QString&, const QString&)>;
Q_DECLARE_METATYPE(MakeStandIn)
// A name for the installed document (given first), made in the test's
// folder (given second) where it needs a link; empty when it could not.
using NameTheInstalledPdf = std::function<QString(const QString&, const QString&)>;
Q_DECLARE_METATYPE(NameTheInstalledPdf)
// What the player reads in one part of the open save dialog.
using ReadDialog = std::function<QStringList(QFileDialog&)>;
Q_DECLARE_METATYPE(ReadDialog)

namespace {

const QByteArray PDF_BYTES = QByteArray("%PDF-1.4\n") + QByteArray(100000, 'x') + QByteArray("\n%%EOF\n");
// A document of the size that a nearly full disk and file size limits were
// seen to cut short while the save reported success.
const QByteArray PDF_BYTES_54_KIB = PDF_BYTES.left(55314);

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool make_link(const QString& target, const QString& link) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// A folder that everyone may enter and list, and no one may write in.
const QFileDevice::Permissions EVERYONE_READS = QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOwner |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther;

// How a child process is set up before it saves. SIGXFSZ is always at its
// default there, as it is in the game.
struct ChildSetup {
  // Root held to the permissions of the files it owns, as a player is held
  // to those of theirs; a user who is not root is held to them anyway.
  bool bound_by_permissions = false;
  // Whom root becomes instead, held to the permissions as any user is; root
  // itself when 0.
  uid_t user = 0;
  gid_t group = 0;
  rlim_t file_size_limit = RLIM_INFINITY;
};

// Takes from this process, for good, the capabilities by which root reads,
// writes and searches whatever the permissions say. Root stays the owner of
// every file and folder the test made, so that they are as open to it as to
// a user who runs the tests, wherever the temporary folder lies and whoever
// may enter the folders above it; a change to "nobody" met folders closed to
// others there (a temporary folder of mode 700) before the ones the test
// checks. The permitted set goes too: access() judges root by it.
bool drop_permission_override() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    data[CAP_TO_INDEX(capability)].permitted &= ~CAP_TO_MASK(capability);
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Holds root in this process to the permissions, as root held to them or
// as the user that `setup` names.
bool hold_to_permissions(const ChildSetup& setup) {
  if (setup.user == 0) return drop_permission_override();
  return ::setgroups(0, nullptr) == 0 && ::setgid(setup.group) == 0 && ::setuid(setup.user) == 0;
}

// What a save in a child process answered ("ok" for success), and whether
// the child lived to tell it.
struct ChildSave {
  QString answer;
  bool survived = false;
};

ChildSave save_in_child(const ChildSetup& setup, const std::function<std::optional<QString>()>& save) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {QStringLiteral("pipe failed"), false};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{setup.file_size_limit, setup.file_size_limit};
    const bool limited = setup.file_size_limit == RLIM_INFINITY || ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    const bool dropped = ::geteuid() != 0 || !setup.bound_by_permissions || hold_to_permissions(setup);
    const QByteArray answer = !limited    ? QByteArrayLiteral("could not limit the file size")
                              : !dropped ? QByteArrayLiteral("could not drop root")
                                         : save().value_or(QStringLiteral("ok")).toUtf8();
    [[maybe_unused]] const auto written = ::write(pipe_ends[1], answer.constData(), answer.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  QByteArray answer;
  char buffer[512];
  for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, count);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {QString::fromUtf8(answer), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Runs `action` in this process with the size of every file it writes
// limited to `limit` bytes, and SIGXFSZ ignored so that a save that does not
// ignore it itself reports instead of ending the test.
void with_file_size_limit(rlim_t limit, const std::function<void()>& action) {
  rlimit saved{};
  QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = limit;
  QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
  action();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
}

// The limits that cut PDF_BYTES_54_KIB short at different points: within
// the first page; past 40, 48 and 52 KiB, where the rest of the document is
// less than what a buffered writer still holds, so that the write reports
// success for bytes that never reach the file; and one byte short of it.
void add_size_limit_rows() {
  QTest::addColumn<qint64>("limit");
  QTest::newRow("4096") << qint64{4096};
  QTest::newRow("40960") << qint64{40960};
  QTest::newRow("49152") << qint64{49152};
  QTest::newRow("53248") << qint64{53248};
  QTest::newRow("one_byte_short") << qint64{PDF_BYTES_54_KIB.size() - 1};
}

// A small file system of its own, mounted at `folder` while it lives; only
// where this process may mount (as root).
class SmallDisk {
 public:
  SmallDisk(const QString& folder, const char* options) : folder_(QFile::encodeName(folder)) {
    mounted_ = QDir().mkpath(folder) && ::mount("dilizi-test", folder_.constData(), "tmpfs", 0, options) == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  qint64 free_bytes() const {
    struct statvfs status {};
    return ::statvfs(folder_.constData(), &status) == 0 ? qint64(status.f_bavail) * qint64(status.f_frsize) : -1;
  }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

// Every file and folder under `folder`, hidden ones too, as paths relative
// to it.
QStringList everything_under(const QString& folder) {
  QStringList paths;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) paths << QDir(folder).relativeFilePath(it.next());
  paths.sort();
  return paths;
}

// The words of Qt's file dialog as Qt writes them before they are
// translated, and English month names; none may reach the player. "Mar"
// and "May" are left out: Turkish shortens its months so too.
const QStringList ENGLISH_WORDS = {
    QStringLiteral("Look"),   QStringLiteral("File"),     QStringLiteral("Files"),    QStringLiteral("name"),
    QStringLiteral("type"),   QStringLiteral("Save"),     QStringLiteral("Cancel"),   QStringLiteral("Open"),
    QStringLiteral("Back"),   QStringLiteral("Forward"),  QStringLiteral("Parent"),   QStringLiteral("Directory"),
    QStringLiteral("Create"), QStringLiteral("New"),      QStringLiteral("Folder"),   QStringLiteral("List"),
    QStringLiteral("View"),   QStringLiteral("Detail"),   QStringLiteral("Name"),     QStringLiteral("Size"),
    QStringLiteral("Kind"),   QStringLiteral("Date"),     QStringLiteral("Modified"), QStringLiteral("Drive"),
    QStringLiteral("Computer"), QStringLiteral("Unknown"), QStringLiteral("Shortcut"), QStringLiteral("document"),
    QStringLiteral("bytes"),  QStringLiteral("Jan"),      QStringLiteral("Feb"),      QStringLiteral("Apr"),
    QStringLiteral("Jun"),    QStringLiteral("Jul"),      QStringLiteral("Aug"),      QStringLiteral("Sep"),
    QStringLiteral("Oct"),    QStringLiteral("Nov"),      QStringLiteral("Dec"),      QStringLiteral("AM"),
    QStringLiteral("PM"),
};

// The English words of `texts`, as "word in text".
QStringList english_in(const QStringList& texts) {
  static const QRegularExpression non_letters(QStringLiteral("[^\\p{L}]+"));
  QStringList found;
  for (const QString& text : texts) {
    for (const QString& word : text.split(non_letters, Qt::SkipEmptyParts)) {
      if (ENGLISH_WORDS.contains(word, Qt::CaseInsensitive)) found << QStringLiteral("%1 in \"%2\"").arg(word, text);
    }
  }
  return found;
}

// The detail view of an open file dialog, and what it shows in `column`
// for each entry of its folder.
QTreeView* detail_view(QFileDialog& dialog) { return dialog.findChild<QTreeView*>(); }
QStringList column_texts(QFileDialog& dialog, int column) {
  QStringList texts;
  const QTreeView* view = detail_view(dialog);
  const QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
    texts << model->index(row, column, view->rootIndex()).data().toString();
  }
  return texts;
}

// The texts of the widgets of an open file dialog that show one: labels,
// buttons and their tool tips, the entries of its lists and boxes.
QStringList widget_texts(QFileDialog& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    texts << button->text() << button->toolTip();
  }
  for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!model) continue;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
      texts << model->index(row, 0, view->rootIndex()).data().toString();
    }
  }
  texts.removeAll(QString());
  return texts;
}

// Stands in the expected texts for the date of the document, known only
// once it is written.
const QString DATE_OF_THE_DOCUMENT = QStringLiteral("<date of eski.pdf>");

const QString NOT_FOUND =
    QStringLiteral("'kadimsoz_etimoloji_sozlukleri.pdf' dosyası bulunamadı.\nLütfen dosyayı program ile aynı klasöre koyun.");

// A save made to fail: the name chosen (at first kopya.pdf in `folder`),
// how the child that saves runs, and a small disk that stays mounted while
// it does.
struct FailingSave {
  QString folder;
  QString target;
  ChildSetup setup;
  std::optional<SmallDisk> disk;
};

// Arranges the failure; false when it could not.
using ArrangeFailure = std::function<bool(FailingSave&)>;

}  // namespace

Q_DECLARE_METATYPE(ArrangeFailure)

class ReferencesTest : public WindowTestCase {
  Q_OBJECT

 public:
  ReferencesTest() : WindowTestCase(1071) {}

 private:
  QString installed_pdf() const { return resource_path(PDF_FILENAME); }
  void remove_installed_pdf() {
    QFile::remove(installed_pdf());
    QDir(installed_pdf()).removeRecursively();
  }
  // Presses "📄 PDF'i İndir" on a fresh references screen.
  void press_pdf_button() {
    app_->show_references();
    settle();
    ColorButton* pdf_button = button(app_->container(), QStringLiteral("📄 PDF'i İndir"));
    QVERIFY(pdf_button);
    click(pdf_button);
  }
  void expect_save_failure(const QString& reason_part) {
    const QList<Dialog> dialogs = desktop_->take_dialogs();
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs[0].kind, Dialog::Kind::save);
    QCOMPARE(dialogs[1].kind, Dialog::Kind::error);
    QCOMPARE(dialogs[1].title, QStringLiteral("Hata"));
    QVERIFY2(dialogs[1].message.startsWith(QStringLiteral("Dosya kaydedilemedi: ")), qPrintable(dialogs[1].message));
    QVERIFY2(dialogs[1].message.contains(reason_part), qPrintable(dialogs[1].message));
    QVERIFY2(!dialogs[1].message.contains(QLatin1Char('\n')), qPrintable(dialogs[1].message));
  }
  // Opens the real save dialog of the game, runs `look` on it once it is
  // shown and then cancels it.
  void look_at_the_real_save_dialog(const std::function<void(QFileDialog&)>& look) {
    // The offscreen platform's own word when the real dialog is shown.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    QtDesktop qt_desktop;
    bool looked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog) {
        look(*dialog);
        looked = true;
        dialog->reject();
      }
    });
    const std::optional<QString> path =
        qt_desktop.ask_save_path(app_.get(), {QStringLiteral("PDF Kaydet"), PDF_FILENAME,
                                               QStringLiteral("PDF Dosyası"), QStringLiteral("*.pdf"),
                                               QStringLiteral(".pdf")});
    QVERIFY2(looked, "no file dialog was shown");
    QVERIFY(!path);
  }
  // A folder of the test's home with a folder and a document in it, which
  // the save dialog opens in as the player's documents.
  QString documents_with_a_folder_and_a_document() {
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    const bool made = QDir().mkpath(documents + QStringLiteral("/Ödevler")) &&
                      write_file(documents + QStringLiteral("/eski.pdf"), PDF_BYTES);
    return made ? documents : QString();
  }
  // Leaves the test's home as the test found it.
  void clear_home() {
    QDir(QDir::home().filePath(QStringLiteral("Documents"))).removeRecursively();
    QDir(QDir::home().filePath(QStringLiteral("Belgeler"))).removeRecursively();
    QFile::remove(QDir::home().filePath(QStringLiteral(".config/user-dirs.dirs")));
  }

  QStringList files_in(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden); }

  void before_opening() override {
    remove_installed_pdf();
    QVERIFY(write_file(installed_pdf(), PDF_BYTES));
    folder_ = std::make_unique<QTemporaryDir>();
  }
  void after_closing() override { remove_installed_pdf(); }

  std::unique_ptr<QTemporaryDir> folder_;

 private slots:

  // This test program is built in the folder that the build names here.
  void resource_path_is_beside_the_program() {
    QCOMPARE(resource_path(QStringLiteral("x.pdf")),
             QFileInfo(QStringLiteral(DILIZI_TEST_PROGRAM_FOLDER)).canonicalFilePath() + QStringLiteral("/x.pdf"));
  }

  void screen_reads_and_looks_as_designed_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void screen_reads_and_looks_as_designed() {
    QFETCH(bool, dark);
    click(button(app_->container(), QStringLiteral("Kaynakça")));
    if (dark) click(buttons(app_->container()).first());
    settle();
    const Palette& colours = app_->colors();
    QCOMPARE(colours.bg_color, dark ? QStringLiteral("#121212") : QStringLiteral("#f4f4f9"));

    QCOMPARE(shown_texts(app_->container()),
             (QStringList{colours.mode_btn_text, QStringLiteral("← Geri"), QStringLiteral("Kaynakça"),
                          QString::fromUtf8(REFERENCE_LINKS[0].address), QString::fromUtf8(REFERENCE_LINKS[1].address),
                          PDF_FILENAME, QStringLiteral("📄 PDF'i İndir")}));

    ColorButton* back = button(app_->container(), QStringLiteral("← Geri"));
    QCOMPARE(back->font().pointSize(), 12);
    QVERIFY(back->font().bold());
    QCOMPARE(back->normal_bg(), QStringLiteral("#e74c3c"));
    QCOMPARE(back->foreground(), QStringLiteral("white"));

    Label* heading = label(app_->container(), QStringLiteral("Kaynakça"));
    QCOMPARE(heading->font().pointSize(), 16);
    QVERIFY(heading->font().bold());
    QCOMPARE(heading->background(), colours.bg_color);
    QCOMPARE(heading->foreground(), colours.fg_color);

    QList<Label*> links;
    for (const ReferenceLink& link : REFERENCE_LINKS) {
      Label* link_label = label(app_->container(), QString::fromUtf8(link.address));
      QVERIFY(link_label);
      QCOMPARE(link_label->font().family(), QStringLiteral("Helvetica"));
      QCOMPARE(link_label->font().pointSize(), 11);
      QVERIFY(link_label->font().underline());
      QCOMPARE(link_label->background(), colours.card_bg);
      QCOMPARE(link_label->foreground(), colours.fg_color);
      QCOMPARE(link_label->cursor().shape(), Qt::PointingHandCursor);
      links << link_label;
    }
    // Margins add up: 10 below the first link and 5 above the second.
    QCOMPARE(geometry_in_window(links[1]).top() - geometry_in_window(links[0]).bottom() - 1, 15);

    auto* card = qobject_cast<Panel*>(links[0]->parentWidget());
    QVERIFY(card);
    QCOMPARE(card->background(), colours.card_bg);
    QCOMPARE(card->border().width, 1);
    QCOMPARE(card->border().relief, Relief::solid);
    // The card takes the rest of the window, less its margins.
    QCOMPARE(geometry_in_window(card).left(), 40);
    QCOMPARE(geometry_in_window(card).right(), app_->width() - 41);
    QCOMPARE(geometry_in_window(card).bottom(), app_->height() - 11);

    Label* file_name = label(app_->container(), PDF_FILENAME);
    ColorButton* pdf_button = button(app_->container(), QStringLiteral("📄 PDF'i İndir"));
    auto* pdf_box = qobject_cast<Panel*>(file_name->parentWidget());
    QVERIFY(pdf_box);
    QCOMPARE(pdf_box->background(), colours.bg_color);
    QCOMPARE(pdf_box->border().relief, Relief::groove);
    QCOMPARE(pdf_box->border().width, 1);
    QCOMPARE(file_name->font().pointSize(), 10);
    QVERIFY(file_name->font().bold());
    QCOMPARE(file_name->background(), colours.bg_color);
    QCOMPARE(pdf_button->font().pointSize(), 9);
    QCOMPARE(pdf_button->normal_bg(), QStringLiteral("#3498db"));
    QCOMPARE(geometry_in_window(pdf_button).top() - geometry_in_window(file_name).bottom() - 1, 4);
    QCOMPARE(geometry_in_window(pdf_box).left(), geometry_in_window(card).left() + 1 + 20);

    click(back);
    QVERIFY(button(app_->container(), QStringLiteral("Oyna")));
  }

  void each_link_opens_its_own_address_on_every_press() {
    app_->show_references();
    settle();
    const QString first = QString::fromUtf8(REFERENCE_LINKS[0].address);
    const QString second = QString::fromUtf8(REFERENCE_LINKS[1].address);
    QVERIFY(first.startsWith(QStringLiteral("https://")) && second.startsWith(QStringLiteral("https://")));
    QVERIFY(first != second);
    press(label(app_->container(), first), QPoint(2, 2));
    release(label(app_->container(), first), QPoint(2, 2));
    press(label(app_->container(), second), QPoint(2, 2));
    release(label(app_->container(), second), QPoint(2, 2));
    press(label(app_->container(), second), QPoint(2, 2));
    QCOMPARE(desktop_->opened_addresses(), (QStringList{first, second, second}));
    QVERIFY(desktop_->dialogs().isEmpty());
  }

  void saves_a_copy_and_says_so() {
    const QString target = folder_->filePath(QStringLiteral("kopya.pdf"));
    desktop_->answer_save(target);
    press_pdf_button();
    QCOMPARE(contents(target), PDF_BYTES);
    QCOMPARE(desktop_->take_dialogs(),
             (QList<Dialog>{{Dialog::Kind::save, QStringLiteral("PDF Kaydet"), PDF_FILENAME},
                            {Dialog::Kind::information, QStringLiteral("Başarılı"),
                             QStringLiteral("PDF başarıyla kaydedildi!")}}));
    const SaveRequest& request = desktop_->save_requests().constFirst();
    QCOMPARE(request.type_description, QStringLiteral("PDF Dosyası"));
    QCOMPARE(request.pattern, QStringLiteral("*.pdf"));
    QCOMPARE(request.default_suffix, QStringLiteral(".pdf"));
    QCOMPARE(files_in(folder_->path()), QStringList{QStringLiteral("kopya.pdf")});
  }

  void an_existing_target_is_replaced() {
    const QString target = folder_->filePath(QStringLiteral("eski.pdf"));
    QVERIFY(write_file(target, QByteArray(300000, 'o')));
    desktop_->answer_save(target);
    press_pdf_button();
    QCOMPARE(contents(target), PDF_BYTES);
    QCOMPARE(desktop_->take_dialogs().last().title, QStringLiteral("Başarılı"));
  }

  void a_symbolic_link_as_target_is_followed() {
    const QString real = folder_->filePath(QStringLiteral("gercek.pdf"));
    const QString link = folder_->filePath(QStringLiteral("bag.pdf"));
    QVERIFY(write_file(real, "eski"));
    QVERIFY(QFile::link(real, link));
    desktop_->answer_save(link);
    press_pdf_button();
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(real), PDF_BYTES);
  }

  void a_missing_pdf_is_reported_without_a_save_dialog_data() {
    QTest::addColumn<MakeStandIn>("make_stand_in");
    QTest::newRow("missing") << MakeStandIn([](const QString&, const QString&) { return true; });
    QTest::newRow("folder_of_that_name") << MakeStandIn([](const QString& installed, const QString&) {
      return QDir().mkpath(installed);
    });
    QTest::newRow("dangling_link") << MakeStandIn([](const QString& installed, const QString& folder) {
      return QFile::link(folder + QStringLiteral("/yok.pdf"), installed);
    });
  }
  void a_missing_pdf_is_reported_without_a_save_dialog() {
    QFETCH(MakeStandIn, make_stand_in);
    remove_installed_pdf();
    QVERIFY(make_stand_in(installed_pdf(), folder_->path()));
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs(), (QList<Dialog>{{Dialog::Kind::error, QStringLiteral("Hata"), NOT_FOUND}}));
    // The screen never looks for the file: its name is shown all the same.
    QVERIFY(label(app_->container(), PDF_FILENAME));
  }

  void a_pdf_put_in_place_later_is_found_at_the_next_press() {
    remove_installed_pdf();
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs().size(), 1);
    QVERIFY(write_file(installed_pdf(), PDF_BYTES));
    desktop_->answer_save(folder_->filePath(QStringLiteral("sonra.pdf")));
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs().last().title, QStringLiteral("Başarılı"));
  }

  void cancelling_the_save_dialog_does_nothing() {
    desktop_->answer_save(std::nullopt);
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs(), (QList<Dialog>{{Dialog::Kind::save, QStringLiteral("PDF Kaydet"), PDF_FILENAME}}));
    QCOMPARE(files_in(folder_->path()), QStringList());
  }

  void the_installed_pdf_is_never_its_own_target_data() {
    QTest::addColumn<NameTheInstalledPdf>("name_it");
    QTest::newRow("same_path") << NameTheInstalledPdf([](const QString& installed, const QString&) {
      return installed;
    });
    QTest::newRow("hard_link") << NameTheInstalledPdf([](const QString& installed, const QString& folder) {
      const QString target = folder + QStringLiteral("/sert.pdf");
      const bool linked =
          ::link(QFile::encodeName(installed).constData(), QFile::encodeName(target).constData()) == 0;
      return linked ? target : QString();
    });
    QTest::newRow("symbolic_link") << NameTheInstalledPdf([](const QString& installed, const QString& folder) {
      const QString target = folder + QStringLiteral("/sembolik.pdf");
      return QFile::link(installed, target) ? target : QString();
    });
  }
  void the_installed_pdf_is_never_its_own_target() {
    QFETCH(NameTheInstalledPdf, name_it);
    const QString target = name_it(installed_pdf(), folder_->path());
    QVERIFY(!target.isEmpty());
    desktop_->answer_save(target);
    press_pdf_button();
    expect_save_failure(QStringLiteral("aynı dosya"));
    QCOMPARE(contents(installed_pdf()), PDF_BYTES);
  }

  void a_target_that_is_no_regular_file_is_refused_at_once_data() {
    QTest::addColumn<MakeTarget>("make_target");
    QTest::addColumn<QStringList>("files_after");
    QTest::newRow("folder") << MakeTarget([](const QString& target) {
      return QDir().mkpath(target) ? target : QString();
    }) << QStringList();
    QTest::newRow("named_pipe") << MakeTarget([](const QString& target) {
      return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 ? target : QString();
    }) << QStringList{QStringLiteral("hedef.pdf")};
    QTest::newRow("device") << MakeTarget([](const QString&) { return QStringLiteral("/dev/null"); }) << QStringList();
  }
  void a_target_that_is_no_regular_file_is_refused_at_once() {
    QFETCH(MakeTarget, make_target);
    QFETCH(QStringList, files_after);
    const QString target = make_target(folder_->filePath(QStringLiteral("hedef.pdf")));
    QVERIFY(!target.isEmpty());
    desktop_->answer_save(target);
    // Opening a pipe for writing would wait for a reader for ever: the test
    // would end in ctest's time limit.
    press_pdf_button();
    expect_save_failure(target);
    QCOMPARE(files_in(folder_->path()), files_after);
  }

  // A full disk in miniature: the file size limit cuts the copy short. Under
  // most of these limits the bytes that did not fit were few enough to wait
  // in a buffer, the write reported success, and the cut-short file replaced
  // the old one with "PDF başarıyla kaydedildi!".
  void a_file_cut_short_by_a_size_limit_never_replaces_the_old_target_data() { add_size_limit_rows(); }
  void a_file_cut_short_by_a_size_limit_never_replaces_the_old_target() {
    QFETCH(qint64, limit);
    QVERIFY(write_file(installed_pdf(), PDF_BYTES_54_KIB));
    const QString target = folder_->filePath(QStringLiteral("eski.pdf"));
    const QByteArray old_contents("önceki belge");
    QVERIFY(write_file(target, old_contents));
    desktop_->answer_save(target);

    with_file_size_limit(rlim_t(limit), [this] { press_pdf_button(); });

    QCOMPARE(contents(target), old_contents);
    QCOMPARE(files_in(folder_->path()), QStringList{QStringLiteral("eski.pdf")});
    expect_save_failure(target + QStringLiteral(": ") +
                        QStringLiteral("dosya izin verilen boyutu aşıyor"));
    QCOMPARE(contents(installed_pdf()), PDF_BYTES_54_KIB);
  }

  // Under a file size limit the system ends a process that writes past it
  // with SIGXFSZ, unless the signal is ignored: the game vanished without a
  // word.
  void a_file_size_limit_does_not_end_the_game() {
    const QString target = folder_->filePath(QStringLiteral("kopya.pdf"));
    const QString source = installed_pdf();
    const ChildSave saved = save_in_child({.file_size_limit = 4096}, [&]() -> std::optional<QString> {
      const std::optional<QString> failure = save_copy(source, target);
      // What the game had made of SIGXFSZ is what it has again afterwards.
      struct sigaction after {};
      ::sigaction(SIGXFSZ, nullptr, &after);
      if (after.sa_handler != SIG_DFL) return QStringLiteral("SIGXFSZ was left as the save set it");
      return failure;
    });
    QVERIFY(saved.survived);
    QCOMPARE(saved.answer, target + QStringLiteral(": ") +
                               QStringLiteral("dosya izin verilen boyutu aşıyor"));
    QCOMPARE(files_in(folder_->path()), QStringList());
  }

  // A really full disk: it takes the first 44 KiB of a 54 KiB document and
  // refuses the rest, which waited in a buffer until the file was closed,
  // and the file was put in place all the same.
  void a_full_disk_never_replaces_the_old_target() {
    const QString disk_folder = folder_->filePath(QStringLiteral("disk"));
    const SmallDisk disk(disk_folder, "size=200k");
    if (!disk.mounted()) QSKIP("this process may not mount a file system");
    const QString source = folder_->filePath(QStringLiteral("kaynak.pdf"));
    QVERIFY(write_file(source, PDF_BYTES_54_KIB));
    const QString target = disk_folder + QStringLiteral("/eski.pdf");
    const QByteArray old_contents("önceki belge");
    QVERIFY(write_file(target, old_contents));
    QVERIFY(write_file(disk_folder + QStringLiteral("/dolu"), QByteArray(disk.free_bytes() - 45056, 'd')));
    QCOMPARE(disk.free_bytes(), 45056);

    const std::optional<QString> failure = save_copy(source, target);
    QVERIFY(failure);
    QCOMPARE(*failure, target + QStringLiteral(": ") + QStringLiteral("diskte yer kalmadı"));
    QCOMPARE(contents(target), old_contents);
    QCOMPARE(files_in(disk_folder), (QStringList{QStringLiteral("dolu"), QStringLiteral("eski.pdf")}));
  }

  // Every failure that the system reports reaches the user in one reason in
  // Turkish, the game's words alone: Qt's own messages came in English, and
  // the system's words, appended, said the same again.
  void each_failure_is_told_in_one_turkish_reason_data() {
    QTest::addColumn<ArrangeFailure>("arrange");
    QTest::addColumn<QString>("wording");
    QTest::newRow("missing_folder") << ArrangeFailure([](FailingSave& save) {
      save.target = save.folder + QStringLiteral("/yok/kopya.pdf");
      return true;
    }) << QStringLiteral("böyle bir dosya ya da klasör yok");
    QTest::newRow("file_where_a_folder_should_be") << ArrangeFailure([](FailingSave& save) {
      save.target = save.folder + QStringLiteral("/belge.pdf/kopya.pdf");
      return write_file(save.folder + QStringLiteral("/belge.pdf"), "belge");
    }) << QStringLiteral("yoldaki bir ad klasör değil");
    QTest::newRow("name_too_long") << ArrangeFailure([](FailingSave& save) {
      save.target = save.folder + QLatin1Char('/') + QString(252, QLatin1Char('u')) + QStringLiteral(".pdf");
      return true;
    }) << QStringLiteral("ad çok uzun; daha kısa bir ad seçin");
    QTest::newRow("file_too_large") << ArrangeFailure([](FailingSave& save) {
      save.setup.file_size_limit = 4096;
      return true;
    }) << QStringLiteral("dosya izin verilen boyutu aşıyor");
    QTest::newRow("folder_not_writable") << ArrangeFailure([](FailingSave& save) {
      const QString inner = save.folder + QStringLiteral("/klasor");
      save.target = inner + QStringLiteral("/kopya.pdf");
      save.setup.bound_by_permissions = true;
      return QDir().mkpath(inner) && QFile::setPermissions(inner, EVERYONE_READS);
    }) << QStringLiteral("klasöre yazılamıyor; başka bir klasör seçin");
    QTest::newRow("file_not_writable") << ArrangeFailure([](FailingSave& save) {
      const QString inner = save.folder + QStringLiteral("/klasor");
      save.target = inner + QStringLiteral("/kopya.pdf");
      save.setup.bound_by_permissions = true;
      const QFileDevice::Permissions everyone_writes =
          EVERYONE_READS | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
      return QDir().mkpath(inner) && QFile::setPermissions(inner, everyone_writes) &&
             write_file(save.target, "salt okunur") &&
             QFile::setPermissions(save.target,
                                   QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }) << QStringLiteral("erişim izni yok");
    QTest::newRow("read_only_file_system") << ArrangeFailure([](FailingSave& save) {
      const QString inner = save.folder + QStringLiteral("/klasor");
      save.target = inner + QStringLiteral("/kopya.pdf");
      save.disk.emplace(inner, "ro,size=200k");
      return true;
    }) << QStringLiteral("dosya sistemi salt okunur");
  }
  void each_failure_is_told_in_one_turkish_reason() {
    QFETCH(ArrangeFailure, arrange);
    QFETCH(QString, wording);
    const QString source = folder_->filePath(QStringLiteral("kaynak.pdf"));
    QVERIFY(write_file(source, PDF_BYTES));
    FailingSave save;
    save.folder = folder_->path();
    save.target = folder_->filePath(QStringLiteral("kopya.pdf"));
    QVERIFY(arrange(save));
    if (save.disk && !save.disk->mounted()) QSKIP("this process may not mount a file system");
    const QString& target = save.target;
    const QStringList before = everything_under(folder_->path());

    const ChildSave saved = save_in_child(save.setup, [&] { return save_copy(source, target); });
    QVERIFY(saved.survived);
    QCOMPARE(saved.answer, target + QStringLiteral(": ") + wording);
    QCOMPARE(everything_under(folder_->path()), before);
  }

  // The save reaches the file that the system opens for the chosen name.
  // link_in_a_linked_folder: L -> real/a/b and real/a/b/link.pdf ->
  // ../target.pdf; the link climbs from real/a/b, where it lies, not from
  // the folder beside L. dot_dot_after_a_linked_folder: top/dl ->
  // ../deep/sub and the name top/dl/../x.pdf; ".." climbs from deep/sub,
  // where dl leads, and the save wrote top/x.pdf.
  void the_save_reaches_the_file_the_system_opens_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("links");  // name, target, name, target, ...
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("untouched");
    QTest::newRow("link_in_a_linked_folder")
        << QStringList{QStringLiteral("real/a/b")}
        << QStringList{QStringLiteral("L"), QStringLiteral("real/a/b"), QStringLiteral("real/a/b/link.pdf"),
                       QStringLiteral("../target.pdf")}
        << QStringLiteral("L/link.pdf") << QStringLiteral("real/a/target.pdf") << QStringLiteral("target.pdf");
    QTest::newRow("dot_dot_after_a_linked_folder")
        << QStringList{QStringLiteral("top"), QStringLiteral("deep/sub")}
        << QStringList{QStringLiteral("top/dl"), QStringLiteral("../deep/sub")} << QStringLiteral("top/dl/../x.pdf")
        << QStringLiteral("deep/x.pdf") << QStringLiteral("top/x.pdf");
  }
  void the_save_reaches_the_file_the_system_opens() {
    QFETCH(QStringList, folders);
    QFETCH(QStringList, links);
    QFETCH(QString, chosen);
    QFETCH(QString, reached);
    QFETCH(QString, untouched);
    const QDir root(folder_->path());
    for (const QString& folder : folders) QVERIFY(root.mkpath(folder));
    for (qsizetype i = 0; i < links.size(); i += 2) QVERIFY(make_link(links[i + 1], root.filePath(links[i])));
    QVERIFY(write_file(root.filePath(reached), "eski"));
    QVERIFY(write_file(root.filePath(untouched), "başka bir belge"));

    desktop_->answer_save(root.filePath(chosen));
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs().last().title, QStringLiteral("Başarılı"));
    QCOMPARE(contents(root.filePath(reached)), PDF_BYTES);
    QCOMPARE(contents(root.filePath(untouched)), QByteArray("başka bir belge"));
    for (qsizetype i = 0; i < links.size(); i += 2) QVERIFY(QFileInfo(root.filePath(links[i])).isSymLink());
  }

  void a_loop_of_links_is_refused_and_left_as_it_is_data() {
    QTest::addColumn<QStringList>("links");  // name, target, name, target, ...
    QTest::newRow("link_to_itself") << QStringList{QStringLiteral("bag.pdf"), QStringLiteral("bag.pdf")};
    QTest::newRow("two_links_to_each_other") << QStringList{QStringLiteral("bag.pdf"), QStringLiteral("obur.pdf"),
                                                            QStringLiteral("obur.pdf"), QStringLiteral("bag.pdf")};
  }
  void a_loop_of_links_is_refused_and_left_as_it_is() {
    QFETCH(QStringList, links);
    for (qsizetype i = 0; i < links.size(); i += 2) QVERIFY(make_link(links[i + 1], folder_->filePath(links[i])));
    desktop_->answer_save(folder_->filePath(QStringLiteral("bag.pdf")));
    press_pdf_button();
    expect_save_failure(folder_->filePath(QStringLiteral("bag.pdf")));
    QVERIFY(desktop_->dialogs().isEmpty());
    for (qsizetype i = 0; i < links.size(); i += 2) QVERIFY(QFileInfo(folder_->filePath(links[i])).isSymLink());
  }

  // A failure behind a link names the name that the user chose first, then
  // where the link led.
  void a_failure_behind_a_link_names_the_chosen_name_and_where_it_leads() {
    const QString folder = folder_->filePath(QStringLiteral("klasor"));
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder_->filePath(QStringLiteral("bag.pdf"));
    QVERIFY(make_link(folder, link));
    desktop_->answer_save(link);
    press_pdf_button();
    expect_save_failure(QStringLiteral("%1 (%2): ").arg(link, folder));
  }

  // Put in the document's place after the check that found it, a named pipe
  // must not make the save wait for a writer for ever.
  void a_source_that_is_no_regular_file_is_refused_at_once() {
    const QString pipe = folder_->filePath(QStringLiteral("boru.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString target = folder_->filePath(QStringLiteral("kopya.pdf"));
    const std::optional<QString> failure = save_copy(pipe, target);
    QVERIFY(failure);
    QCOMPARE(*failure, pipe + QStringLiteral(": normal bir dosya değil"));
    QVERIFY(!QFileInfo::exists(target));
  }

  // A file that may be written in a folder that may not: the save cannot
  // make its new file beside it, and writing over the old file where it lies
  // left it cut short whenever the write failed half way. Refused, at every
  // size limit, and the old file is kept.
  void a_writable_file_in_a_read_only_folder_is_refused_and_kept_data() {
    add_size_limit_rows();
    QTest::newRow("no_limit") << qint64(RLIM_INFINITY);
  }
  void a_writable_file_in_a_read_only_folder_is_refused_and_kept() {
    QFETCH(qint64, limit);
    const QString folder = folder_->filePath(QStringLiteral("salt_okunur"));
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder_->filePath(QStringLiteral("kaynak.pdf"));
    const QString target = folder + QStringLiteral("/hedef.pdf");
    QVERIFY(write_file(source, PDF_BYTES_54_KIB));
    QVERIFY(write_file(target, "eski"));
    QVERIFY(QFile::setPermissions(folder_->path(), EVERYONE_READS | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther));
    QVERIFY(QFile::setPermissions(folder, EVERYONE_READS));
    const ChildSetup setup{.bound_by_permissions = true, .file_size_limit = rlim_t(limit)};
    const QString refused = QStringLiteral(": ") +
                            QStringLiteral("klasöre yazılamıyor; başka bir klasör seçin");

    const ChildSave saved = save_in_child(setup, [&] { return save_copy(source, target); });
    QCOMPARE(contents(target), QByteArray("eski"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("hedef.pdf")});
    QVERIFY(saved.survived);
    QCOMPARE(saved.answer, target + refused);

    // A new file cannot be made there either; the path is named once.
    const QString new_target = folder + QStringLiteral("/yeni.pdf");
    QCOMPARE(save_in_child(setup, [&] { return save_copy(source, new_target); }).answer, new_target + refused);
    QVERIFY(QFile::setPermissions(folder, EVERYONE_READS | QFileDevice::WriteOwner));
  }

  // The longest name that the system allows left no room for the suffix of
  // the save's own new file, and the save failed with "Unknown error".
  void a_file_with_the_longest_name_allowed_is_replaced() {
    const QString name = QString(251, QLatin1Char('u')) + QStringLiteral(".pdf");
    QCOMPARE(QFile::encodeName(name).size(), 255);
    const QString target = folder_->filePath(name);
    QVERIFY(write_file(target, "eski"));
    desktop_->answer_save(target);
    press_pdf_button();
    QCOMPARE(desktop_->take_dialogs().last().title, QStringLiteral("Başarılı"));
    QCOMPARE(contents(target), PDF_BYTES);
    QCOMPARE(files_in(folder_->path()), QStringList{name});
  }

  void a_target_in_a_missing_folder_is_reported_with_its_path() {
    const QString target = folder_->filePath(QStringLiteral("yok/kopya.pdf"));
    desktop_->answer_save(target);
    press_pdf_button();
    expect_save_failure(folder_->filePath(QStringLiteral("yok")));
  }

  // Root reads every file, so the press is made in a child held to the
  // permissions, who tells what the dialogs said. The child is the owner of
  // the program's folder, who surely may enter it: a build tree of another
  // user, closed to others, kept root held to the permissions from seeing
  // the document at all. The copy would go beside the document, where that
  // owner may go.
  void an_unreadable_pdf_is_reported_after_the_save_dialog() {
    const QString program_folder = QFileInfo(installed_pdf()).path();
    const QFileInfo folder_owner(program_folder);
    const ChildSetup setup{.bound_by_permissions = true,
                           .user = ::geteuid() == 0 ? folder_owner.ownerId() : 0,
                           .group = ::geteuid() == 0 ? folder_owner.groupId() : 0};
    const QTemporaryDir copies(program_folder + QStringLiteral("/kopyalar-XXXXXX"));
    QVERIFY(copies.isValid());
    if (setup.user != 0) {
      QCOMPARE(::chown(QFile::encodeName(installed_pdf()).constData(), setup.user, setup.group), 0);
      QCOMPARE(::chown(QFile::encodeName(copies.path()).constData(), setup.user, setup.group), 0);
    }
    const QString copy = copies.filePath(QStringLiteral("kopya.pdf"));
    QVERIFY(QFile::setPermissions(installed_pdf(), QFileDevice::WriteOwner));
    const ChildSave saved = save_in_child(setup, [&]() -> std::optional<QString> {
      desktop_->answer_save(copy);
      press_pdf_button();
      const QList<Dialog> dialogs = desktop_->take_dialogs();
      QStringList seen;
      for (const Dialog& dialog : dialogs) seen << dialog.title + QStringLiteral(": ") + dialog.message;
      if (dialogs.size() != 2 || dialogs[0].kind != Dialog::Kind::save) return seen.join(QStringLiteral(" | "));
      return dialogs[1].message;
    });
    QVERIFY(saved.survived);
    QVERIFY2(saved.answer.startsWith(QStringLiteral("Dosya kaydedilemedi: ") + installed_pdf()), qPrintable(saved.answer));
    QVERIFY(!QFileInfo::exists(copy));
  }

  // The save dialog opened in the working directory, which Qt takes when it
  // is given no folder: after `make run`, the source checkout. It opens in
  // the player's documents folder, as the desktop names it, where that
  // exists, and in the home folder where it does not.
  void the_save_dialog_opens_in_the_documents_folder_not_the_working_directory_data() {
    QTest::addColumn<QString>("user_dirs");  // ~/.config/user-dirs.dirs, if any
    QTest::addColumn<QStringList>("folders");  // made in the home
    QTest::addColumn<QString>("opens_in");     // in the home; empty for the home itself
    QTest::newRow("documents") << QString() << QStringList{QStringLiteral("Documents")} << QStringLiteral("Documents");
    QTest::newRow("documents_as_the_desktop_names_them")
        << QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n")
        << QStringList{QStringLiteral("Belgeler"), QStringLiteral("Documents")} << QStringLiteral("Belgeler");
    QTest::newRow("no_documents_folder") << QString() << QStringList() << QString();
    QTest::newRow("the_desktops_documents_folder_is_missing")
        << QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n") << QStringList() << QString();
  }
  void the_save_dialog_opens_in_the_documents_folder_not_the_working_directory() {
    QFETCH(QString, user_dirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, opens_in);
    const QDir home = QDir::home();
    QVERIFY2(home.path().contains(QStringLiteral("dilizi-test-home")), qPrintable(home.path()));
    clear_home();
    for (const QString& folder : folders) QVERIFY(home.mkpath(folder));
    if (!user_dirs.isEmpty()) {
      QVERIFY(home.mkpath(QStringLiteral(".config")));
      QVERIFY(write_file(home.filePath(QStringLiteral(".config/user-dirs.dirs")), user_dirs.toUtf8()));
    }
    const QString working_directory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path()));
    QString shown_folder;
    QString proposed_name;
    look_at_the_real_save_dialog([&](QFileDialog& dialog) {
      shown_folder = dialog.directory().absolutePath();
      proposed_name = QFileInfo(dialog.selectedFiles().value(0)).fileName();
    });
    QDir::setCurrent(working_directory);
    clear_home();
    QCOMPARE(shown_folder, opens_in.isEmpty() ? home.absolutePath() : home.absoluteFilePath(opens_in));
    QCOMPARE(proposed_name, PDF_FILENAME);
  }

  // Every text of the real save dialog is Turkish. Qt 6.4 wrote "Folder" in
  // its type column, which its Turkish catalogue knows only in Qt 5's
  // context; the system's locale wrote the months of the dates, and the
  // MIME type's comment named the document, in English.
  void the_save_dialog_speaks_turkish_data() {
    QTest::addColumn<ReadDialog>("read");
    QTest::addColumn<QStringList>("expected");  // empty: only no English
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // The entries are sorted by name, folders first.
    QTest::newRow("types") << ReadDialog([](QFileDialog& dialog) { return column_texts(dialog, 2); })
                           << QStringList{QStringLiteral("Klasör"), QStringLiteral("PDF belgesi")};
    QTest::newRow("sizes") << ReadDialog([](QFileDialog& dialog) { return column_texts(dialog, 1).mid(1); })
                           << QStringList{turkish.formattedDataSize(PDF_BYTES.size())};
    QTest::newRow("dates") << ReadDialog([](QFileDialog& dialog) { return column_texts(dialog, 3).mid(1); })
                           << QStringList{DATE_OF_THE_DOCUMENT};
    QTest::newRow("headings") << ReadDialog([](QFileDialog& dialog) {
      QStringList headings;
      const QAbstractItemModel* model = detail_view(dialog)->model();
      for (int section = 0; section < model->columnCount(); ++section) {
        headings << model->headerData(section, Qt::Horizontal).toString();
      }
      return headings;
    }) << QStringList{QStringLiteral("Ad"), QStringLiteral("Boyut"), QStringLiteral("Tür"),
                      QStringLiteral("Değiştirilme Tarihi")};
    QTest::newRow("labels_buttons_tips_and_places") << ReadDialog(widget_texts) << QStringList();
  }
  void the_save_dialog_speaks_turkish() {
    QFETCH(ReadDialog, read);
    QFETCH(QStringList, expected);
    speak_turkish_in_qt();
    const QString documents = documents_with_a_folder_and_a_document();
    QVERIFY(!documents.isEmpty());
    const QDateTime modified = QFileInfo(documents + QStringLiteral("/eski.pdf")).lastModified();
    expected.replaceInStrings(DATE_OF_THE_DOCUMENT, QLocale(QLocale::Turkish).toString(modified, QLocale::ShortFormat));
    QStringList texts;
    look_at_the_real_save_dialog([&](QFileDialog& dialog) {
      // The dialog reads its folder in the background.
      QTRY_COMPARE(column_texts(dialog, 0), (QStringList{QStringLiteral("Ödevler"), QStringLiteral("eski.pdf")}));
      texts = read(dialog);
    });
    clear_home();
    QVERIFY(!texts.isEmpty());
    QCOMPARE(english_in(texts), QStringList());
    if (!expected.isEmpty()) QCOMPARE(texts, expected);
  }

  // Qt sizes the detail view's columns for English words and gives the last
  // what remains: in the dialog's own width "Değiştirilme Tarihi" and the
  // dates under it were cut short. Every column but the name shows its
  // heading and its entries whole, within the view.
  void the_save_dialogs_columns_are_not_cut_short() {
    speak_turkish_in_qt();
    QVERIFY(!documents_with_a_folder_and_a_document().isEmpty());
    look_at_the_real_save_dialog([&](QFileDialog& dialog) {
      QTreeView* view = detail_view(dialog);
      QTRY_COMPARE(column_texts(dialog, 0).size(), 2);
      QTRY_VERIFY(view->isVisible());
      const QHeaderView* header = view->header();
      for (int section = 1; section < header->count(); ++section) {
        const QString heading = view->model()->headerData(section, Qt::Horizontal).toString();
        QVERIFY2(!header->isSectionHidden(section), qPrintable(heading));
        QVERIFY2(header->sectionSize(section) >= header->sectionSizeHint(section), qPrintable(heading));
        QVERIFY2(header->sectionSize(section) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(section),
                 qPrintable(heading));
        QVERIFY2(header->sectionViewportPosition(section) + header->sectionSize(section) <= view->viewport()->width(),
                 qPrintable(heading));
      }
    });
    clear_home();
  }

  // The real save dialog appends ".pdf" to a name typed without it, and
  // leaves nothing behind in the user's home: Qt's dialog wrote its folders
  // and its view to ~/.config/QtProject.conf when it was destroyed, and the
  // game keeps nothing between runs.
  void the_save_dialog_appends_the_suffix_and_leaves_no_file_behind() {
    // A home made for the test, never that of the person who runs it, and
    // one that the program could write in.
    QVERIFY2(QDir::homePath().contains(QStringLiteral("dilizi-test-home")), qPrintable(QDir::homePath()));
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(QDir::homePath()));
    QVERIFY(QFileInfo(QDir::homePath()).isWritable());
    const QStringList home_before = everything_under(QDir::homePath());
    // The offscreen platform's own word when the real dialog is shown.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    std::optional<QString> path;
    {
      QtDesktop qt_desktop;
      QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setDirectory(folder_->path());
        dialog->selectFile(QStringLiteral("kopya"));
        static_cast<QDialog*>(dialog)->accept();  // public in QDialog, overridden by the file dialog
      });
      path = qt_desktop.ask_save_path(app_.get(), {QStringLiteral("PDF Kaydet"), PDF_FILENAME,
                                                    QStringLiteral("PDF Dosyası"), QStringLiteral("*.pdf"),
                                                    QStringLiteral(".pdf")});
    }
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).fileName(), QStringLiteral("kopya.pdf"));
    settle();
    QCOMPARE(everything_under(QDir::homePath()), home_before);
  }
};

DILIZI_TEST_MAIN(ReferencesTest)
#include "references_test.moc"
