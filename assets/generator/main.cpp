// orvana_artgen: writes every picture of the program as PNG, with the Qt
// resource collection that lists them, and optionally an overview sheet.
//
//   orvana_artgen --font DejaVuSans-Bold.ttf --land land-50m.json --out DIR [--sheet FILE]
//
// The output depends only on the two input files: no clock, no system random
// source and no machine font configuration take part.
#include "Artwork.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

bool writePng(const QImage& image, const QString& file) {
  QImageWriter writer(file, "png");
  if (!writer.write(image)) {
    std::fprintf(stderr, "orvana_artgen: cannot write %s: %s\n", qPrintable(file),
                 qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures only: never a window, whatever the session offers.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orvana_artgen"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Writes the pictures of Orvana."));
  parser.addHelpOption();
  const QCommandLineOption outOpt(QStringLiteral("out"),
                                  QStringLiteral("Folder for the pictures and the .qrc."),
                                  QStringLiteral("dir"));
  const QCommandLineOption sheetOpt(QStringLiteral("sheet"),
                                    QStringLiteral("Also write the overview sheet here."),
                                    QStringLiteral("file"));
  const QCommandLineOption fontOpt(
      QStringLiteral("font"), QStringLiteral("DejaVu Sans Bold font file."), QStringLiteral("file"),
      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
  const QCommandLineOption landOpt(QStringLiteral("land"),
                                   QStringLiteral("world-atlas land TopoJSON file."),
                                   QStringLiteral("file"));
  parser.addOptions({outOpt, sheetOpt, fontOpt, landOpt});
  parser.process(app);

  if (!parser.isSet(outOpt) || !parser.isSet(landOpt)) {
    std::fprintf(stderr, "orvana_artgen: --out and --land are required\n");
    return 2;
  }
  const Art::ArtInputs inputs{parser.value(fontOpt), parser.value(landOpt)};
  std::vector<Art::Picture> pictures;
  QString error;
  if (!Art::renderAll(inputs, pictures, &error)) {
    std::fprintf(stderr, "orvana_artgen: %s\n", qPrintable(error));
    return 1;
  }

  const QDir out(parser.value(outOpt));
  for (const Art::Picture& p : pictures)
    QDir().mkpath(QFileInfo(out.filePath(p.path)).absolutePath());
  // PNG compression is most of the run time: write on several threads.
  std::atomic<bool> ok{true};
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> writers;
  const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < threads; ++t)
    writers.emplace_back([&] {
      for (std::size_t i = next++; i < pictures.size(); i = next++)
        if (!writePng(pictures[i].image, out.filePath(pictures[i].path))) ok = false;
    });
  for (std::thread& w : writers) w.join();
  QFile qrc(out.filePath(QStringLiteral("orvana_assets.qrc")));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      qrc.write(Art::resourceCollection(pictures)) < 0) {
    std::fprintf(stderr, "orvana_artgen: cannot write %s\n", qPrintable(qrc.fileName()));
    ok = false;
  }
  qrc.close();

  if (parser.isSet(sheetOpt)) {
    const Art::ArtFont font(inputs.fontFile);
    if (!writePng(Art::contactSheet(pictures, font), parser.value(sheetOpt))) ok = false;
  }
  std::printf("orvana_artgen: %zu pictures written to %s\n", pictures.size(),
              qPrintable(out.absolutePath()));
  return ok ? 0 : 1;
}
