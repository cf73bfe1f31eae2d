// The icon files that ui/MakeIcons.py draws from the one picture, read back as the desktop and
// the two front ends read them: every file must show the same calendar sheet, the stored
// 32 x 32 image exactly, every other size drawn crisp on its own pixel grid.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

#include <utility>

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

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored icon, pixel by pixel, one letter a colour of StoredPalette: the image every build
// of the program must show at 32 x 32, whatever draws the other sizes.
const char StoredMainIcon[] = R"(
................................
........##............##........
........RR............RR........
...#####RR############RR#####...
...#HHHHRRHHHHHHHHHHHHRRHHHH#s..
...#HHHHRRHHHHHHHHHHHHRRHHHH#s..
...#HHHHRRHHHHHHHHHHHHRRHHHH#s..
...#HHHHRRHHHHHHHHHHHHRRHHHH#s..
...#HHHHHHHHHHHHHHHHHHHHHHHH#s..
...#HHHHHHHHHHHHHHHHHHHHHHHH#s..
...#hhhhhhhhhhhhhhhhhhhhhhhh#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwccwccwccwMMwccwccwccww#s..
...#wwccwccwccwMMwccwccwccww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwccwccwccwccwccwccwccww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...#wwwwwwwwwwwwwwwwwwwwwwww#s..
...##########################s..
....ssssssssssssssssssssssssss..
................................)";

const std::pair<char, QRgb> StoredPalette[] = {
    {'.', 0x00000000},  // clear
    {'#', 0xff404040},  // outline
    {'w', 0xffffffff},  // page
    {'H', 0xffcc2020},  // header
    {'h', 0xff961010},  // header shade
    {'R', 0xff808080},  // ring
    {'c', 0xffb0b0b0},  // day cell
    {'M', 0xff2040c0},  // the marked day
    {'s', 0xffa0a0a0},  // shadow
};

QRgb StoredColour(char letter) {
    for (const auto& [name, colour] : StoredPalette) {
        if (name == letter) {
            return colour;
        }
    }
    return 0;
}

QImage StoredImage() {
    const QList<QByteArray> rows = QByteArray(StoredMainIcon).trimmed().split('\n');
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        const QByteArray row = rows.value(y).leftJustified(32, '?');
        for (int x = 0; x < 32; ++x) {
            image.setPixel(x, y, StoredColour(row[x]));
        }
    }
    return image;
}

// An image drawn on its own pixel grid: every pixel one of the picture's colours, opaque or
// clear, none of the in-between colours a resampled picture has; the marked day among them.
void VerifyCrisp(const QImage& image) {
    QSet<QRgb> colours;
    for (const auto& [name, colour] : StoredPalette) {
        colours.insert(colour);
    }
    const QImage argb = Argb(image);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            QVERIFY2(colours.contains(argb.pixel(x, y)),
                     qPrintable(QStringLiteral("pixel %1, %2 is %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(argb.pixelColor(x, y).name(QColor::HexArgb))));
        }
    }
    bool marked = false;
    for (int y = 0; y < argb.height() && !marked; ++y) {
        for (int x = 0; x < argb.width() && !marked; ++x) {
            marked = argb.pixel(x, y) == StoredColour('M');
        }
    }
    QVERIFY(marked);
}

// The Windows icon file's images in its order: their sizes, bits per pixel and images.
struct TIcoImage {
    int Size;
    int BitCount;
    QImage Image;
};

QList<TIcoImage> IcoImages(const QString& path) {
    const QByteArray bytes = FileBytes(path);
    QList<TIcoImage> images;
    if (bytes.size() < 6) {
        return images;
    }
    const auto word = [&bytes](int at) {
        return static_cast<int>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1])
                                                                     << 8);
    };
    QImageReader reader(path, "ICO");
    for (int i = 0; i < word(4) && 6 + 16 * i + 16 <= bytes.size(); ++i) {
        const int width = static_cast<quint8>(bytes[6 + 16 * i]);
        reader.jumpToImage(i);
        images.append({width == 0 ? 256 : width, word(6 + 16 * i + 6), reader.read()});
    }
    return images;
}

}  // namespace

class TIconFilesTest : public QObject {
    Q_OBJECT

private slots:
    void MainIconIsTheStoredPicture();
    void WindowsIconHasEverySize();
    void HicolorSizes_data();
    void HicolorSizes();
    void ScalableIconIsTheSamePicture();
    void ContactSheetInDocsIsTheDrawnOne();
};

// Qt's MAINICON is the stored 32 x 32, 256-colour picture, pixel for pixel.
void TIconFilesTest::MainIconIsTheStoredPicture() {
    const QImage png = MainIcon();
    QCOMPARE(png.size(), QSize(32, 32));
    QCOMPARE(png.format(), QImage::Format_Indexed8);
    QVERIFY(png.colorCount() <= 256);
    QCOMPARE(Argb(png), StoredImage());
}

// The Windows icon holds every size Windows asks for, smallest first, each drawn crisp; its
// 32 x 32 image is the stored picture in 256 colours, as MAINICON.
void TIconFilesTest::WindowsIconHasEverySize() {
    const QList<TIcoImage> images = IcoImages(IconFile(QStringLiteral("MainIcon.ico")));
    QList<int> sizes;
    for (const TIcoImage& image : images) {
        sizes.append(image.Size);
        QCOMPARE(image.Image.size(), QSize(image.Size, image.Size));
        VerifyCrisp(image.Image);
        if (image.Size == 32) {
            QCOMPARE(image.BitCount, 8);
            QCOMPARE(Argb(image.Image), StoredImage());
        }
    }
    QCOMPARE(sizes, QList<int>({16, 20, 24, 32, 40, 48, 64, 256}));
}

void TIconFilesTest::HicolorSizes_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

// Each size is the picture drawn crisp: exactly the stored pixels at whole multiples of 32, the
// same image as the Windows icon's where it has that size.
void TIconFilesTest::HicolorSizes() {
    QFETCH(int, size);
    const QImage icon(IconFile(QStringLiteral("hicolor/%1x%1/apps/kestrova.png").arg(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    VerifyCrisp(icon);
    if (size % 32 == 0) {
        QCOMPARE(Argb(icon), StoredImage().scaled(size, size));
    }
    for (const TIcoImage& image : IcoImages(IconFile(QStringLiteral("MainIcon.ico")))) {
        if (image.Size == size) {
            QCOMPARE(Argb(icon), Argb(image.Image));
        }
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
    QCOMPARE(painted, StoredImage());
}

// docs/icons.png, the contact sheet of every size, is the one the build draws.
void TIconFilesTest::ContactSheetInDocsIsTheDrawnOne() {
    const QByteArray drawn = FileBytes(IconFile(QStringLiteral("sheet.png")));
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(FileBytes(QStringLiteral(KESTROVA_DOCS_DIR "/icons.png")) == drawn,
             "docs/icons.png differs from the drawn sheet.png: copy it over");
}

}  // namespace kestrova

QTEST_MAIN(kestrova::TIconFilesTest)
#include "IconFilesTest.moc"
