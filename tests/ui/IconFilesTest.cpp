// The icon files that ui/MakeIcons.py draws from the one picture, read back as the desktop and
// the two front ends read them: every file must show the same calendar sheet.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>

#include <array>

namespace kestrova {
namespace {

QString IconFile(const QString& name) {
    return QStringLiteral(KESTROVA_ICON_DIR "/") + name;
}

QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage MainIcon() {
    return QImage(IconFile(QStringLiteral("MAINICON.png")));
}

// The picture's mean colour with each pixel weighed by its opacity, and the mean opacity, in
// [0, 255]. Averaging the cells a pixel covers, as the smaller and odd sizes do, keeps it.
std::array<double, 4> MeanColour(const QImage& image) {
    std::array<double, 4> sum{};
    const QImage argb = Argb(image);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            const double alpha = pixel.alpha() / 255.0;
            sum[0] += pixel.red() * alpha;
            sum[1] += pixel.green() * alpha;
            sum[2] += pixel.blue() * alpha;
            sum[3] += pixel.alpha();
        }
    }
    for (double& channel : sum) {
        channel /= argb.width() * argb.height();
    }
    return sum;
}

}  // namespace

class TIconFilesTest : public QObject {
    Q_OBJECT

private slots:
    void MainIconIsOneTwoHundredFiftySixColourPicture();
    void HicolorSizes_data();
    void HicolorSizes();
    void ScalableIconIsTheSamePicture();
};

// Qt's MAINICON and the Windows icon file hold the same 32 x 32 pixels.
void TIconFilesTest::MainIconIsOneTwoHundredFiftySixColourPicture() {
    const QImage png = MainIcon();
    QCOMPARE(png.size(), QSize(32, 32));
    QCOMPARE(png.format(), QImage::Format_Indexed8);
    QVERIFY(png.colorCount() <= 256);
    QCOMPARE(png.pixelColor(0, 0).alpha(), 0);  // the background is clear
    QCOMPARE(png.pixelColor(16, 16).alpha(), 255);

    const QImage ico(IconFile(QStringLiteral("MainIcon.ico")), "ICO");
    QCOMPARE(ico.size(), QSize(32, 32));
    QCOMPARE(Argb(ico), Argb(png));
}

void TIconFilesTest::HicolorSizes_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

// Each size is the picture: exactly the grid's pixels at whole multiples of 32, the same mean
// colour at every size.
void TIconFilesTest::HicolorSizes() {
    QFETCH(int, size);
    const QImage icon(IconFile(QStringLiteral("hicolor/%1x%1/apps/kestrova.png").arg(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage mainIcon = MainIcon();
    if (size % 32 == 0) {
        QCOMPARE(Argb(icon), Argb(mainIcon.scaled(size, size)));
    }
    const auto expected = MeanColour(mainIcon);
    const auto actual = MeanColour(icon);
    for (std::size_t channel = 0; channel < actual.size(); ++channel) {
        QVERIFY2(qAbs(actual[channel] - expected[channel]) < 1.0,
                 qPrintable(QStringLiteral("channel %1: %2, the picture's %3")
                                .arg(channel)
                                .arg(actual[channel])
                                .arg(expected[channel])));
    }
}

// The SVG's rectangles, painted in order on a clear 32 x 32 grid, give MAINICON.
void TIconFilesTest::ScalableIconIsTheSamePicture() {
    QFile svg(IconFile(QStringLiteral("hicolor/scalable/apps/kestrova.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QImage painted(32, 32, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    QXmlStreamReader xml(&svg);
    int rects = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            QCOMPARE(attributes.value("viewBox").toString(), QStringLiteral("0 0 32 32"));
        } else if (xml.name() == QLatin1String("rect")) {
            painter.fillRect(attributes.value("x").toInt(), attributes.value("y").toInt(),
                             attributes.value("width").toInt(), attributes.value("height").toInt(),
                             QColor(attributes.value("fill").toString()));
            ++rects;
        }
    }
    painter.end();
    QVERIFY(!xml.hasError());
    QVERIFY(rects > 0);
    QCOMPARE(painted, Argb(MainIcon()));
}

}  // namespace kestrova

QTEST_MAIN(kestrova::TIconFilesTest)
#include "IconFilesTest.moc"
