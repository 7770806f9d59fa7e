// The game started as the program starts it, several times in one process,
// as tests may start it: each application finds nothing left of the one
// before, whose shared objects went with it.

#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>

#include "dilizi_app.h"
#include "look.h"
#include "start_up.h"
#include "text_layout.h"
#include "window_driver.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

constexpr int ROUNDS = 3;

// What an application shared among its widgets, kept past its end.
struct LeftBehind {
  QPointer<QStyle> entry_style;
  std::weak_ptr<const LaidOutText> title_layout;
};

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 public:
  StartUpTest(DiliziApp& window, LeftBehind& left_behind) : window_(window), left_behind_(left_behind) {}

 private slots:
  void nothingOfTheApplicationBeforeIsLeft() {
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
    const std::shared_ptr<const LaidOutText> title_layout =
        shared_layout(QStringLiteral("DİLİZİ"), helvetica(24, FontStyle::bold), 0);
    QVERIFY(title_layout);
    QVERIFY(!left_behind_.title_layout.lock());
    QVERIFY(!left_behind_.entry_style);

    QVERIFY(open_game(window_, "Zor", "Hayır"));
    QLineEdit* entry = window_.guess_entry();
    QVERIFY(entry);
    QStyle* style = entry->style();
    QCOMPARE(style->parent(), QCoreApplication::instance());
    // The entry paints its own cursor, and asks its style for none.
    QCOMPARE(style->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, entry), 0);

    left_behind_ = {style, title_layout};
  }

 private:
  DiliziApp& window_;
  LeftBehind& left_behind_;
};

int main(int argc, char* argv[]) {
  LeftBehind left_behind;
  int failures = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    run_game([&](DiliziApp& window) {
      StartUpTest test(window, left_behind);
      failures += QTest::qExec(&test, argc, argv);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
  }
  return failures == 0 ? 0 : 1;
}

#include "start_up_test.moc"
