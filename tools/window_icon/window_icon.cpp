// Draws the game's SVG icon as PNG files of the sizes that window systems
// ask for, so that the program shows its icon without an SVG plugin.
// Usage: window_icon SVG OUTPUT_DIR SIZE...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc < 4) {
    std::cerr << "usage: window_icon SVG OUTPUT_DIR SIZE...\n";
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::cerr << "window_icon: cannot read " << argv[1] << '\n';
    return 1;
  }
  const QDir output(QString::fromLocal8Bit(argv[2]));
  QDir().mkpath(output.path());
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    const QString file = output.filePath(QStringLiteral("%1.png").arg(size));
    if (!image.save(file)) {
      std::cerr << "window_icon: cannot write " << file.toStdString() << '\n';
      return 1;
    }
  }
  return 0;
}
