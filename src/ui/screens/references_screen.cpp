// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "color_button.h"
#include "dilizi_app.h"
#include "keyboard.h"
#include "references.h"

namespace dilizi {

// Shows the online dictionaries and the reference document, and saves a copy of that document
// where the player chooses. The document is looked up beside the program's real file: started
// through a link in /usr/bin to /opt/game/app, the program looks in /opt/game. show_references
// builds the screen from REFERENCE_LINKS, and its button runs download_pdf, which reports its
// result in a dialog and leaves the screen as it is.
QString resource_path(const QString& name) {
  const QString program_dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
  return QDir(program_dir).filePath(name);
}

void DiliziApp::show_references() {
  begin_screen([this] { show_references(); });

  add_back_to_main_screen(QStringLiteral("← Geri"));

  auto* lbl_title = new Label({.text = QStringLiteral("Kaynakça"),
                               .font = helvetica(16, FontStyle::bold),
                               .background = palette_.bg_color,
                               .foreground = palette_.fg_color});
  stack().add(lbl_title, pack_margins(0, 5));

  auto* ref_frame = new Panel(palette_.card_bg, {1, Relief::solid}, Qt::Vertical, palette_.fg_color);
  stack().add(ref_frame, {QMargins(40, 10, 40, 10), Fill::both, true});

  // The links answer to 1, 2, ... in their order.
  int link_key = Qt::Key_1;
  for (const ReferenceLink& link : REFERENCE_LINKS) {
    const QString address = QString::fromUtf8(link.address);
    // The label shows the address itself, so the text read and the page opened cannot differ.
    auto* lbl_link = new Label({.text = address,
                                .font = helvetica(11, FontStyle::underline),
                                .background = palette_.card_bg,
                                .foreground = palette_.fg_color,
                                .cursor = Qt::PointingHandCursor});
    // The address is copied into the action, because the label outlives this turn of the loop.
    lbl_link->set_press_action([this, address] { desktop_.open_address(address); });
    // The first link gets Qt::Key_1 and the second Qt::Key_2. Counting up this way reaches no
    // further than nine links, as the key code after 9 is a colon.
    add_keys(lbl_link, {QKeySequence(link_key++)});
    ref_frame->pack().add(lbl_link, pack_margins(0, link.margin));
  }

  auto* pdf_box = new Panel(palette_.bg_color, {1, Relief::groove}, Qt::Vertical);
  ref_frame->pack().add(pdf_box, {QMargins(20, 10, 20, 10), Fill::x});
  pdf_box->pack().add(new Label({.text = PDF_FILENAME,
                                 .font = helvetica(10, FontStyle::bold),
                                 .background = palette_.bg_color,
                                 .foreground = palette_.fg_color}),
                      {QMargins(0, 5, 0, 2)});
  pdf_box->pack().add(screen_button(QStringLiteral("📄 PDF'i İndir"), QStringLiteral("#3498db"),
                                    [this] { download_pdf(); }, {Qt::Key_P}, {.points = 9}),
                      {QMargins(0, 2, 0, 5)});
  hand_focus_to(lbl_title, lbl_title->text());
}

// Each way out but one ends in a message: a missing document, a failed copy and a saved copy are
// reported, while a cancelled dialog changes nothing and stays silent.
void DiliziApp::download_pdf() {
  const QString source = resource_path(PDF_FILENAME);
  // Checked before the player is asked for a place, so nobody picks one for a document that is not
  // there. A folder of that name does not count as the document.
  if (!QFileInfo(source).isFile()) {
    show_message(MessageKind::error, QStringLiteral("Hata"),
                 QStringLiteral("'%1' dosyası bulunamadı.\nLütfen dosyayı program ile aynı klasöre koyun.")
                     .arg(PDF_FILENAME));
    return;
  }
  // QtPlatform turns these texts into the filter "PDF Dosyası (*.pdf)" and drops the dot of ".pdf"
  // for the suffix it adds.
  const std::optional<QString> target =
      ask_save_path({QStringLiteral("PDF Kaydet"), PDF_FILENAME, QStringLiteral("PDF Dosyası"),
                     QStringLiteral("*.pdf"), QStringLiteral(".pdf")});
  if (!target) return;
  // A value here is the reason for the failure, to be shown to the player; no value means that the
  // copy was written.
  if (const std::optional<QString> failure = save_copy(source, *target)) {
    show_message(MessageKind::error, QStringLiteral("Hata"), QStringLiteral("Dosya kaydedilemedi: %1").arg(*failure));
    return;
  }
  show_message(MessageKind::information, QStringLiteral("Başarılı"), QStringLiteral("PDF başarıyla kaydedildi!"));
}

}  // namespace dilizi
