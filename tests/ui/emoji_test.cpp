// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which characters a label draws from the colour emoji font.

#include <QTest>

#include "emoji.h"
#include "test_main.h"

using namespace dilizi;

// Feeds starts_emoji a code point and the one after it, one table row per run, and compares the
// verdict with the row's last column. The second code point can decide: U+2764 counts with U+FE0F
// behind it and does not with 0.
class EmojiTest : public QObject {
  Q_OBJECT

 private slots:
  void startsEmoji_data() {
    QTest::addColumn<uint>("c");
    QTest::addColumn<uint>("next");
    QTest::addColumn<bool>("emoji");
    QTest::newRow("letter") << 0x0041u << 0u << false;
    QTest::newRow("dotted capital I") << 0x0130u << 0u << false;
    QTest::newRow("crescent moon of the theme button") << 0x1F319u << 0u << true;
    QTest::newRow("page of the PDF button") << 0x1F4C4u << 0x0020u << true;
    QTest::newRow("sun with the emoji selector") << 0x2600u << 0xFE0Fu << true;
    QTest::newRow("heart with the emoji selector") << 0x2764u << 0xFE0Fu << true;
    QTest::newRow("heart alone, a text symbol") << 0x2764u << 0u << false;
    // Unlike the heart, this mark and the next count without a selector behind them.
    QTest::newRow("red question mark") << 0x2753u << 0u << true;
    QTest::newRow("exclamation mark") << 0x2757u << 0u << true;
    QTest::newRow("arrow of the back buttons") << 0x2190u << 0x0020u << false;
    QTest::newRow("arrow between forms") << 0x2794u << 0x0020u << false;
    QTest::newRow("copyright sign") << 0x00A9u << 0u << false;
    // A high code point is not enough: this one shares its plane with the crescent moon, and the
    // ideographs below lie higher still, yet none of them may count.
    QTest::newRow("regional indicator A") << 0x1F1E6u << 0u << false;
    QTest::newRow("CJK Extension B ideograph") << 0x20000u << 0u << false;
    QTest::newRow("CJK Extension G ideograph") << 0x30000u << 0u << false;
    QTest::newRow("private use, plane 15") << 0xF0000u << 0u << false;
  }

  void startsEmoji() {
    QFETCH(uint, c);
    QFETCH(uint, next);
    QFETCH(bool, emoji);
    QCOMPARE(starts_emoji(c, next), emoji);
  }
};

DILIZI_TEST_MAIN(EmojiTest)
#include "emoji_test.moc"
