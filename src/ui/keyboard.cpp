#include "keyboard.h"

#include <QShortcut>

#include "input_guard.h"
#include "label.h"

namespace dilizi {

void add_keys(Label* target, const QList<QKeySequence>& keys) {
  auto* shortcut = new QShortcut(target);
  shortcut->setKeys(keys);
  shortcut->setContext(Qt::WindowShortcut);
  // A held key must not run on through the screens that it opens.
  shortcut->setAutoRepeat(false);
  QObject::connect(shortcut, &QShortcut::activated, target, [target] {
    // As after a click, nothing may follow: the action may empty the screen.
    run_command(target->click_action());
  });
}

QList<QKeySequence> keys_of(const QWidget* widget) {
  QList<QKeySequence> keys;
  for (const QShortcut* shortcut : widget->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
    keys += shortcut->keys();
  }
  return keys;
}

QStringList key_names(const QList<QKeySequence>& keys) {
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::NativeText);
  return names;
}

}  // namespace dilizi
