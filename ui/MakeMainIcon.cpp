// Draws MAINICON, the program's icon: a 32 x 32, 256-colour picture of a calendar sheet (a red
// header with two binder rings over a white page of day cells, one of them marked), and writes
// it as an indexed PNG to the file named by the one argument.
//
//   kestrova_make_icon MAINICON.png
#include <QImage>

#include <cstdio>

namespace {

// The palette's entries; the rest of the 256 stay black and unused.
enum TColour : uint { Clear, Outline, Page, Header, HeaderShade, Ring, Cell, Marked, Shadow };

void Fill(QImage& image, int left, int top, int right, int bottom, TColour colour) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            image.setPixel(x, y, colour);
        }
    }
}

QImage CalendarSheet() {
    QImage image(32, 32, QImage::Format_Indexed8);
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    palette[Clear] = qRgba(0, 0, 0, 0);
    palette[Outline] = qRgb(64, 64, 64);
    palette[Page] = qRgb(255, 255, 255);
    palette[Header] = qRgb(204, 32, 32);
    palette[HeaderShade] = qRgb(150, 16, 16);
    palette[Ring] = qRgb(128, 128, 128);
    palette[Cell] = qRgb(176, 176, 176);
    palette[Marked] = qRgb(32, 64, 192);
    palette[Shadow] = qRgb(160, 160, 160);
    image.setColorTable(palette);
    image.fill(Clear);

    Fill(image, 4, 4, 29, 30, Shadow);   // the shadow, one pixel down and right
    Fill(image, 3, 3, 28, 29, Outline);  // the sheet's edge
    Fill(image, 4, 4, 27, 28, Page);     // the page
    Fill(image, 4, 4, 27, 10, Header);   // the month's band
    Fill(image, 4, 10, 27, 10, HeaderShade);
    for (int ringLeft : {8, 22}) {  // the binder rings over the band
        Fill(image, ringLeft, 1, ringLeft + 1, 7, Ring);
        Fill(image, ringLeft, 1, ringLeft + 1, 1, Outline);
    }
    for (int row = 0; row < 5; ++row) {  // 5 weeks of 7 days, each day a 2 x 2 cell
        for (int column = 0; column < 7; ++column) {
            const int left = 6 + 3 * column;
            const int top = 13 + 3 * row;
            const bool marked = row == 2 && column == 3;
            Fill(image, left, top, left + 1, top + 1, marked ? Marked : Cell);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (!CalendarSheet().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
