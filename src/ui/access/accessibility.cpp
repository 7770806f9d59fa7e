#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringList>

#include "color_button.h"
#include "dilizi_app.h"
#include "guess_entry.h"
#include "input_guard.h"
#include "keyboard.h"
#include "label.h"

namespace dilizi {

namespace {

// A label or a colour button as a screen reader meets it.
class AccessibleLabel final : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    if (qobject_cast<const ColorButton*>(object())) return QAccessible::PushButton;
    // A plain label that opens something when pressed: the links.
    return label()->click_action() ? QAccessible::Link : QAccessible::StaticText;
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        if (!label()->spoken_name().isEmpty()) return label()->spoken_name();
        return spoken_text(label()->text());
      case QAccessible::Description:
        return QAccessibleWidget::text(kind);
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QStringList actionNames() const override {
    return label()->click_action() ? QStringList{pressAction()} : QStringList{};
  }

  void doAction(const QString& action_name) override {
    // A request made while a dialog waits is dropped, not kept for later.
    if (action_name != pressAction() || !commands_allowed()) return;
    // The request comes from outside, while Qt answers a D-Bus call: the
    // action runs once that call has returned, since it may open a modal
    // dialog and will destroy the label when it changes the screen. A label
    // already taken off its screen does nothing, as it would for a click.
    Label* target = label();
    QMetaObject::invokeMethod(
        target,
        [target] {
          if (target->isVisible()) run_command(target->click_action());
        },
        Qt::QueuedConnection);
  }

  // In the form "mnemonic;sequence;accelerator" that the bridge joins them
  // into: no mnemonic, no menu path, and the keys as the accelerator.
  QStringList keyBindingsForAction(const QString& action_name) const override {
    const QList<QKeySequence> keys = keys_of(label());
    if (action_name != pressAction() || keys.isEmpty()) return {};
    return {QString(), QString(), key_names(keys).join(QStringLiteral(" veya "))};
  }

 private:
  Label* label() const { return static_cast<Label*>(widget()); }
};

QAccessibleInterface* make_interface(const QString& class_name, QObject* object) {
  // The game's window is a frame, named by its title, so that a screen
  // reader's title command names the game.
  if (class_name == QLatin1String(DiliziApp::staticMetaObject.className())) {
    if (auto* window = qobject_cast<DiliziApp*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  }
  // Qt asks for the most derived class first, then for each base class, so
  // a colour button is answered here under the name of its base, `Label`.
  if (class_name == QLatin1String(Label::staticMetaObject.className())) {
    if (auto* label = qobject_cast<Label*>(object)) return new AccessibleLabel(label);
  }
  if (class_name == QLatin1String(Panel::staticMetaObject.className())) {
    if (auto* panel = qobject_cast<Panel*>(object)) return new QAccessibleWidget(panel, QAccessible::Grouping);
  }
  return nullptr;
}

// A screen reader takes the first event that it hears of a new object for
// the moment that the object comes into focus. So the name and the
// description that a new guess entry is given before it takes the focus are
// not announced as changes: the screen reader reads both when the focus
// comes. Everything else is delivered as Qt would deliver it.
QAccessible::UpdateHandler qt_delivery = nullptr;

void deliver(QAccessibleEvent* event) {
  const bool told_with_the_focus =
      (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged) &&
      qobject_cast<GuessEntry*>(event->object()) && !static_cast<QWidget*>(event->object())->hasFocus();
  if (told_with_the_focus) return;
  if (qt_delivery) {
    qt_delivery(event);
    return;
  }
  // Without a handler of its own, Qt hands the event to the platform.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(deliver);
}

}  // namespace

void install_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(make_interface);
    qt_delivery = QAccessible::installUpdateHandler(deliver);
    return true;
  }();
  (void)installed;
}

QString spoken_text(const QString& shown) {
  // Speech engines read a pictograph by its Unicode name ("crescent moon",
  // "electric light bulb"), which adds noise before every button's words.
  static const QRegularExpression opening_symbol(
      QStringLiteral("^[\\p{So}\\x{2190}-\\x{21FF}][\\p{So}\\p{Mn}\\x{FE0F}\\x{200D}]*\\s*"));
  static const QRegularExpression arrow(QStringLiteral("\\s*[\\x{2190}-\\x{21FF}\\x{2794}-\\x{27BF}]\\s*"));
  static const QRegularExpression bar(QStringLiteral("\\s+\\|\\s+"));
  QString spoken = shown;
  spoken.remove(opening_symbol);
  spoken.replace(arrow, QStringLiteral(", sonra "));
  spoken.replace(bar, QStringLiteral(", "));
  return spoken;
}

QString card_description(const QStringList& forms, std::size_t card_number, const QString& level,
                         std::size_t remaining, std::optional<int> lives) {
  const QString chain = (QStringList(forms) << QStringLiteral("?")).join(QStringLiteral(", sonra "));
  QString description = QStringLiteral("%1, Kart %2, %3, kalan %4").arg(chain).arg(card_number).arg(level).arg(remaining);
  if (lives) description += QStringLiteral(", can %1").arg(*lives);
  return description;
}

}  // namespace dilizi
