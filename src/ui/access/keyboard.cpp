// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

namespace {

QString key_name(QKeyCombination key) {
  QString name;
  const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
  if (modifiers & Qt::ControlModifier) name += QStringLiteral("Ctrl+");
  if (modifiers & Qt::AltModifier) name += QStringLiteral("Alt+");
  if (modifiers & Qt::ShiftModifier) name += QStringLiteral("Shift+");
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return name + QStringLiteral("Enter");
    case Qt::Key_Escape:
      return name + QStringLiteral("Esc");
    case Qt::Key_Left:
      return name + QStringLiteral("Sol ok");
    case Qt::Key_Right:
      return name + QStringLiteral("Sağ ok");
    default:  // letters and digits, as on the key
      return name + QKeySequence(key.key()).toString(QKeySequence::PortableText);
  }
}

}  // namespace

QStringList key_names(const QList<QKeySequence>& keys) {
  QStringList names;
  for (const QKeySequence& key : keys) names << key_name(key[0]);
  return names;
}

}  // namespace dilizi
