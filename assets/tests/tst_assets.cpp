// The committed pictures: that they are what the generator makes, that they
// have the sizes the window lays out, and that they show what they should
// (phases, the map's geometry, readable icons).
#include "MapArt.h"
#include "OrvanaAssets.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QString kCommitted = QStringLiteral(ORVANA_ASSETS_DIR);

// Slot 1 … 31 → picture number (the window's slot binding).
const int kSlotPicture[31] = {24, 25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13,
                              13, 14, 14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23, 26, 28};

double luminance(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

QImage argb(const QImage &img) { return img.convertToFormat(QImage::Format_ARGB32); }

QImage committed(const QString &path) { return QImage(kCommitted + QLatin1Char('/') + path); }

/// Rows (top, bottom) that hold any part of the moon disc: any channel at least 4.
/// Every phase's lit part and the new moon's earthshine reach both poles of the disc.
std::pair<int, int> discRows(const QImage &image)
{
    const QImage img = argb(image);
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        bool any = false;
        for (int x = 0; x < img.width() && !any; ++x)
            any = std::max({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) >= 4;
        if (any) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

/// Share of the picture's pixels brighter than a lit surface would be on the night side.
double litShare(const QImage &image)
{
    const QImage img = argb(image);
    int lit = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            lit += luminance(line[x]) > 70.0 ? 1 : 0;
    }
    return static_cast<double>(lit) / (img.width() * img.height());
}

bool isWater(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 10; }

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void committedPicturesMatchGenerator_data();
    void committedPicturesMatchGenerator();
    void resourceCollectionIsCurrent();
    void resourceHoldsEveryPicture_data();
    void resourceHoldsEveryPicture();
    void pictureSizes_data();
    void pictureSizes();

    void moonDiscStaysPut_data();
    void moonDiscStaysPut();
    void litSide_data();
    void litSide();
    void phasesFollowTheSlots();
    void newMoonFaintlyVisible();
    void trayIconsReadOnLightAndDarkPanels_data();
    void trayIconsReadOnLightAndDarkPanels();

    void mapPixelConvention_data();
    void mapPixelConvention();
    void mapLandAndWater_data();
    void mapLandAndWater();
    void mapGridOnWholeDegrees();

    void loaderHelpers();

private:
    QTemporaryDir m_out;
    QStringList m_generated; // paths relative to the output folder
};

void TestAssets::initTestCase()
{
    QVERIFY(m_out.isValid());
    QProcess gen;
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(ORVANA_ARTGEN),
              {QStringLiteral("--font"), QStringLiteral(ORVANA_ART_FONT), QStringLiteral("--land"),
               QStringLiteral(ORVANA_ART_LAND), QStringLiteral("--out"), m_out.path()});
    QVERIFY2(gen.waitForFinished(120000), "the generator did not finish");
    QVERIFY2(gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0, gen.readAll().constData());
    QDirIterator it(m_out.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        m_generated << QDir(m_out.path()).relativeFilePath(it.next());
    m_generated.sort();
    QVERIFY(m_generated.size() > 150);
}

void TestAssets::committedPicturesMatchGenerator_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &p : std::as_const(m_generated))
        QTest::newRow(qPrintable(p)) << p;
}

void TestAssets::committedPicturesMatchGenerator()
{
    QFETCH(QString, path);
    const QImage fresh = argb(QImage(m_out.filePath(path)));
    const QImage kept = argb(committed(path));
    QVERIFY2(!kept.isNull(), qPrintable(QStringLiteral("not committed: %1 (build regenerate-assets)").arg(path)));
    QCOMPARE(kept.size(), fresh.size());
    // Antialiased edges of text and curves may differ by a few levels between
    // rasteriser builds (SIMD paths) and libm versions; a changed picture moves far
    // more pixels by far more.
    qint64 off = 0, total = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(fresh.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(kept.constScanLine(y));
        for (int x = 0; x < fresh.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            total += d;
            off += d > 3 ? 1 : 0;
        }
    }
    const double pixels = double(fresh.width()) * fresh.height();
    QVERIFY2(off <= pixels * 0.005, qPrintable(QStringLiteral("%1 pixels differ by more than 3 levels").arg(off)));
    QVERIFY2(total <= pixels * 0.5, qPrintable(QStringLiteral("mean difference %1 levels").arg(total / pixels)));
}

void TestAssets::resourceCollectionIsCurrent()
{
    QFile fresh(m_out.filePath(QStringLiteral("orvana_assets.qrc")));
    QFile kept(kCommitted + QStringLiteral("/orvana_assets.qrc"));
    QVERIFY(fresh.open(QIODevice::ReadOnly));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), fresh.readAll());
}

void TestAssets::resourceHoldsEveryPicture_data() { committedPicturesMatchGenerator_data(); }

void TestAssets::resourceHoldsEveryPicture()
{
    QFETCH(QString, path);
    const QImage fromResource(QStringLiteral(":/assets/") + path);
    QVERIFY2(!fromResource.isNull(), qPrintable(path));
    QCOMPARE(fromResource.size(), QImage(m_out.filePath(path)).size());
}

void TestAssets::pictureSizes_data()
{
    // Sizes at which the window lays the pictures out; the @2x files are twice as large.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (int n = 1; n <= 28; ++n) {
        QTest::addRow("Image%d", n) << QStringLiteral("moon/Image%1.png").arg(n) << QSize(300, 300);
        for (int s : {16, 32, 64})
            QTest::addRow("TrayIcon%d at %d", n, s) << QStringLiteral("tray/%1/TrayIcon%2.png").arg(s).arg(n) << QSize(s, s);
    }
    QTest::newRow("Traymoon") << QStringLiteral("tray/32/Traymoon.png") << QSize(32, 32);
    QTest::newRow("background Image29") << QStringLiteral("background/Image29.png") << QSize(800, 480);
    for (const char *b : {"exitimg", "exitimg2", "saveimg", "saveimg2", "Helpimg", "helpimg2"})
        QTest::newRow(b) << QStringLiteral("buttons/%1.png").arg(QLatin1String(b)) << QSize(99, 16);
    QTest::newRow("changeimg") << QStringLiteral("buttons/changeimg.png") << QSize(98, 18);
    QTest::newRow("findimg") << QStringLiteral("buttons/findimg.png") << QSize(95, 16);
    QTest::newRow("findimg2") << QStringLiteral("buttons/findimg2.png") << QSize(95, 16);
    QTest::newRow("almanacimg") << QStringLiteral("buttons/almanacimg.png") << QSize(62, 16);
    QTest::newRow("almanacimg2") << QStringLiteral("buttons/almanacimg2.png") << QSize(62, 16);
    QTest::newRow("changeimg2") << QStringLiteral("buttons/changeimg2.png") << QSize(98, 18);
    QTest::newRow("approx sign") << QStringLiteral("labels/approx.png") << QSize(10, 7);
    QTest::newRow("Imagelat") << QStringLiteral("labels/Imagelat.png") << QSize(9, 45);
    QTest::newRow("Imagelong") << QStringLiteral("labels/Imagelong.png") << QSize(11, 56);
    QTest::newRow("map") << QStringLiteral("map/map.png") << QSize(360, 180);
    QTest::newRow("prick") << QStringLiteral("map/prick.png") << QSize(4, 4);
    QTest::newRow("crosshair row") << QStringLiteral("map/crosshair-h.png") << QSize(360, 1);
    QTest::newRow("crosshair column") << QStringLiteral("map/crosshair-v.png") << QSize(1, 180);
    QTest::newRow("dot left/right") << QStringLiteral("map/dot-h.png") << QSize(5, 2);
    QTest::newRow("dot up/down") << QStringLiteral("map/dot-v.png") << QSize(2, 5);
    for (int s : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("application icon %d", s) << QStringLiteral("icons/orvana-%1.png").arg(s) << QSize(s, s);
}

void TestAssets::pictureSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QCOMPARE(committed(path).size(), size);
    if (path.startsWith(QLatin1String("tray/")) || path.startsWith(QLatin1String("icons/")))
        return; // icons come in several sizes instead
    QString big = path;
    big.insert(big.size() - 4, QLatin1String("@2x"));
    QCOMPARE(committed(big).size(), size * 2);
}

void TestAssets::moonDiscStaysPut_data()
{
    // Image25 stands 3 px lower in the panel (5, 8) and Image28 3 px higher (5, 2)
    // than the others (5, 5), so their discs are drawn 3 px higher and lower: on
    // screen the disc centre is then the same for every picture.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("panelTop");
    for (int n = 1; n <= 28; ++n)
        QTest::addRow("Image%d", n) << n << (n == 25 ? 8 : (n == 28 ? 2 : 5));
}

void TestAssets::moonDiscStaysPut()
{
    QFETCH(int, number);
    QFETCH(int, panelTop);
    for (int scale : {1, 2}) {
        const QString path = QStringLiteral("moon/Image%1%2.png").arg(number).arg(scale == 2 ? "@2x" : "");
        const auto [top, bottom] = discRows(committed(path));
        QVERIFY2(top >= 0, qPrintable(path));
        // The disc's centre on screen, in panel pixels: 155 for all (5 + 150).
        const double centre = panelTop + (top + bottom + 1) / (2.0 * scale);
        QVERIFY2(std::abs(centre - 155.0) <= 0.75,
                 qPrintable(QStringLiteral("%1: disc centre at %2 in the panel").arg(path).arg(centre)));
    }
}

void TestAssets::litSide_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("waxing");
    for (int n : {25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        QTest::addRow("Image%d waxing", n) << n << true;
    for (int n : {14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23, 26, 28})
        QTest::addRow("Image%d waning", n) << n << false;
}

void TestAssets::litSide()
{
    // Seen from the northern hemisphere the waxing moon is lit on the right.
    QFETCH(int, number);
    QFETCH(bool, waxing);
    const QImage img = argb(committed(QStringLiteral("moon/Image%1.png").arg(number)));
    double left = 0, right = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            (x < img.width() / 2 ? left : right) += luminance(line[x]);
    }
    // 1.1: the dark edge of a nearly full moon is narrow.
    if (waxing)
        QVERIFY2(right > 1.1 * left, qPrintable(QStringLiteral("left %1 right %2").arg(left).arg(right)));
    else
        QVERIFY2(left > 1.1 * right, qPrintable(QStringLiteral("left %1 right %2").arg(left).arg(right)));
}

void TestAssets::phasesFollowTheSlots()
{
    // Walking the slots from new moon the lit part grows to the full moon (slot 16)
    // and then shrinks to slot 31. Slots that share a picture are equal.
    std::vector<double> lit;
    for (int slot = 1; slot <= 31; ++slot)
        lit.push_back(litShare(committed(QStringLiteral("moon/Image%1.png").arg(kSlotPicture[slot - 1]))));
    for (int slot = 2; slot <= 16; ++slot)
        QVERIFY2(lit[slot - 1] >= lit[slot - 2], qPrintable(QStringLiteral("slot %1").arg(slot)));
    for (int slot = 18; slot <= 31; ++slot)
        QVERIFY2(lit[slot - 1] <= lit[slot - 2], qPrintable(QStringLiteral("slot %1").arg(slot)));
    QCOMPARE(lit[0], 0.0); // new moon: nothing lit
    // First and last quarter (slots 9, 25): about half the disc of pi*141^2 / 300^2 = 0.694.
    QVERIFY(std::abs(lit[8] - 0.347) < 0.06);
    QVERIFY(std::abs(lit[24] - 0.347) < 0.06);
}

void TestAssets::newMoonFaintlyVisible()
{
    const QImage img = argb(committed(QStringLiteral("moon/Image24.png")));
    QCOMPARE(img.pixel(0, 0), qRgb(0, 0, 0)); // the background is black
    double sum = 0;
    int n = 0;
    for (int y = 110; y < 190; ++y)
        for (int x = 110; x < 190; ++x, ++n)
            sum += luminance(img.pixel(x, y));
    const double mean = sum / n;
    QVERIFY2(mean > 6.0 && mean < 40.0, qPrintable(QStringLiteral("mean luminance %1").arg(mean)));
}

void TestAssets::trayIconsReadOnLightAndDarkPanels_data()
{
    QTest::addColumn<QString>("path");
    for (int s : {16, 32, 64}) {
        for (int n = 1; n <= 28; ++n)
            QTest::addRow("TrayIcon%d at %d", n, s) << QStringLiteral("tray/%1/TrayIcon%2.png").arg(s).arg(n);
        QTest::addRow("Traymoon at %d", s) << QStringLiteral("tray/%1/Traymoon.png").arg(s);
    }
}

void TestAssets::trayIconsReadOnLightAndDarkPanels()
{
    // Laid on a white and on a near-black panel, a good part of the icon must stand
    // out clearly (60 levels of luminance) from the panel.
    QFETCH(QString, path);
    const QImage icon = argb(committed(path));
    for (int panel : {250, 35}) {
        int standing = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb c = icon.pixel(x, y);
                const double a = qAlpha(c) / 255.0;
                const double lum = a * luminance(c) + (1 - a) * panel;
                standing += std::abs(lum - panel) >= 60.0 ? 1 : 0;
            }
        const double share = double(standing) / (icon.width() * icon.height());
        QVERIFY2(share >= 0.12, qPrintable(QStringLiteral("panel %1: %2").arg(panel).arg(share)));
    }
}

void TestAssets::mapPixelConvention_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lonEast");
    QTest::addColumn<QPoint>("pixel");
    // Pixel X, Y reads latitude 90 - Y and longitude X - 180 east.
    QTest::newRow("Stockholm 59.33N 18.07E") << 59.33 << 18.07 << QPoint(198, 31);
    QTest::newRow("0N 0E") << 0.0 << 0.0 << QPoint(180, 90);
    QTest::newRow("89S 180W") << -89.0 << -180.0 << QPoint(0, 179);
    QTest::newRow("90N 179E") << 90.0 << 179.0 << QPoint(359, 0);
    QTest::newRow("180E is 180W") << 10.0 << 180.0 << QPoint(0, 80);
}

void TestAssets::mapPixelConvention()
{
    QFETCH(double, lat);
    QFETCH(double, lonEast);
    QFETCH(QPoint, pixel);
    QCOMPARE(Art::mapPixel(lat, lonEast), pixel);
}

void TestAssets::mapLandAndWater_data()
{
    // Places far from any coast, so that the answer does not hang on the coastline.
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lonEast");
    QTest::addColumn<bool>("land");
    QTest::newRow("central Sahara") << 23.0 << 12.0 << true;
    QTest::newRow("central Australia") << -25.0 << 134.0 << true;
    QTest::newRow("Siberia") << 62.0 << 100.0 << true;
    QTest::newRow("Amazonia") << -5.0 << -62.0 << true;
    QTest::newRow("Greenland ice sheet") << 72.0 << -40.0 << true;
    QTest::newRow("East Antarctica") << -75.0 << 60.0 << true;
    QTest::newRow("mid-Pacific") << 15.0 << -140.0 << false;
    QTest::newRow("South Atlantic") << -30.0 << -15.0 << false;
    QTest::newRow("Indian Ocean") << -20.0 << 75.0 << false;
    QTest::newRow("North Atlantic") << 40.0 << -40.0 << false;
    QTest::newRow("Southern Ocean") << -55.0 << -120.0 << false;
}

void TestAssets::mapLandAndWater()
{
    QFETCH(double, lat);
    QFETCH(double, lonEast);
    QFETCH(bool, land);
    const QImage map = argb(committed(QStringLiteral("map/map.png")));
    const QPoint c = Art::mapPixel(lat, lonEast);
    int water = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            water += isWater(map.pixel(c.x() + dx, c.y() + dy)) ? 1 : 0;
    // The majority of the 3 x 3 block around the pixel decides.
    QCOMPARE(water < 5, land);
}

void TestAssets::mapGridOnWholeDegrees()
{
    // The prime meridian (column 180) and the parallel 30S (row 120) are drawn
    // through their pixels, over open ocean lighter than the pixels beside them.
    const QImage map = argb(committed(QStringLiteral("map/map.png")));
    for (int y = 130; y <= 140; ++y) { // 40S to 50S in the South Atlantic
        QVERIFY(luminance(map.pixel(180, y)) > luminance(map.pixel(178, y)) + 8);
        QVERIFY(luminance(map.pixel(180, y)) > luminance(map.pixel(182, y)) + 8);
    }
    for (int x = 40; x <= 60; ++x) { // 140W to 120W in the South Pacific
        QVERIFY(luminance(map.pixel(x, 120)) > luminance(map.pixel(x, 118)) + 8);
        QVERIFY(luminance(map.pixel(x, 120)) > luminance(map.pixel(x, 122)) + 8);
    }
}

void TestAssets::loaderHelpers()
{
    QCOMPARE(OrvanaAssets::moonPicturePath(13), QStringLiteral(":/assets/moon/Image13.png"));
    const QPixmap normal = OrvanaAssets::pixmap(OrvanaAssets::moonPicturePath(13), 1.0);
    QCOMPARE(normal.size(), QSize(300, 300));
    const QPixmap sharp = OrvanaAssets::pixmap(OrvanaAssets::moonPicturePath(13), 2.0);
    QCOMPARE(sharp.size(), QSize(600, 600));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(300, 300));

    const QList<QSize> traySizes = OrvanaAssets::trayIcon(7).availableSizes();
    for (int s : {16, 32, 64})
        QVERIFY(traySizes.contains(QSize(s, s)));
    QVERIFY(OrvanaAssets::traymoonIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(OrvanaAssets::applicationIcon().availableSizes().size(), 8);
    QVERIFY(!OrvanaAssets::applicationIcon().pixmap(48, 48).isNull());
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
