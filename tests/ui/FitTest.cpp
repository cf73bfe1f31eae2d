// The window and its two dialogs fit whatever screen they are on, and Edit2 fits its results
// whatever the application's font. CTest runs this on screens of 800 x 600 and 640 x 200, and
// the window's tests on one of 320 x 240, narrower than the window (Qt's offscreen platform,
// configured by the test): the error box and the message dialog are no wider than half the
// screen, no taller than allowed and wholly on it; the window keeps its title bar on the screen,
// maximised or not, across reloads of the regional formats.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "Application.h"
#include "Dialogs.h"
#include "Edit.h"
#include "LocaleChange.h"
#include "Unit1.h"
#include "Unscrolled.h"
#include "WithModal.h"

namespace kestrova {
namespace {

// A dialog as it stood on the screen.
struct TSeenDialog {
    QRect Frame, Screen, Ok;
    int Width = 0;  // without the window system's frame
    int TextWidth = 0, TextHeight = 0, LineSpacing = 0;
};

// Reads `dialog`, whose text is the label that shows `text`.
TSeenDialog Read(QWidget* dialog, const QString& text) {
    TSeenDialog seen;
    seen.Frame = dialog->frameGeometry();
    seen.Width = dialog->width();
    seen.Screen = dialog->screen()->availableGeometry();
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!text.isEmpty() && label->text() == text) {
            seen.TextWidth = label->width();
            seen.TextHeight = label->height();
            seen.LineSpacing = label->fontMetrics().lineSpacing();
        }
    }
    if (auto* ok = dialog->findChild<QPushButton*>()) {
        seen.Ok = QRect(ok->mapToGlobal(QPoint()), ok->size());
    }
    return seen;
}

QString Describe(const TSeenDialog& seen) {
    return QString("frame %1,%2 %3 x %4 on a screen of %5 x %6; text %7 x %8")
        .arg(seen.Frame.x())
        .arg(seen.Frame.y())
        .arg(seen.Frame.width())
        .arg(seen.Frame.height())
        .arg(seen.Screen.width())
        .arg(seen.Screen.height())
        .arg(seen.TextWidth)
        .arg(seen.TextHeight);
}

}  // namespace

class TFitTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ErrorBoxFitsTheScreen_data();
    void ErrorBoxFitsTheScreen();
    void MessageDialogFitsTheScreen_data();
    void MessageDialogFitsTheScreen();
    void ErrorBoxTakesItsLargestNumberOfLines();
    void DialogsKeepTheirTopOnAShortScreen();
    void WindowStaysOnTheScreen();
    void MaximisedWindowAcrossAReload();
    void Edit2WidensWithTheApplicationFont();

private:
    TEdit* Edit1() const { return FForm->findChild<TEdit*>(QStringLiteral("Edit1")); }
    TEdit* Edit2() const { return FForm->findChild<TEdit*>(QStringLiteral("Edit2")); }
    QPushButton* Button1() const {
        return FForm->findChild<QPushButton*>(QStringLiteral("Button1"));
    }

    // Whether Edit2 lies wholly inside the form's client area.
    bool Edit2Inside() const { return FForm->rect().contains(Edit2()->geometry()); }

    // The widest text Edit2 must show in Japanese, shown unscrolled.
    bool WidestResultFits() const {
        const std::unique_ptr<QLineEdit> wide = WideLike(*Edit2());
        return wide && ShowsUnscrolled(*Edit2(), *wide, QStringLiteral("2023年12月31日 22:58:58"));
    }

    std::unique_ptr<TForm1> FForm;
    QByteArray FSavedLocale = qgetenv("LC_ALL");
    QFont FSavedFont = QApplication::font();
};

void TFitTest::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void TFitTest::cleanup() {
    FForm.reset();
    QApplication::setFont(FSavedFont);
    ChangeLocale(FSavedLocale.constData());
}

void TFitTest::ErrorBoxFitsTheScreen_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("three letters") << "abc";
    QTest::newRow("22 KB of stamps and blanks") << QString("1700000000 ").repeated(2'000);
    QTest::newRow("2,000 letters without a blank") << QString(2'000, u'w');
    QTest::newRow("100 KB of digits") << "1" + QString(100'000 - 2, u'7') + "9";
}

// The error box for any text: no wider than half the screen, its text on at most
// TErrorBox::MaxLines lines, wholly on the screen with its OK button.
void TFitTest::ErrorBoxFitsTheScreen() {
    QFETCH(QString, input);
    Edit1()->setText(input);
    TSeenDialog seen;
    const bool opened = WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                                  [&](QWidget* modal) {
                                      auto* box = qobject_cast<QMessageBox*>(modal);
                                      seen = Read(modal, box ? box->text() : QString());
                                      modal->close();
                                  });
    QVERIFY(opened);
    QVERIFY2(seen.Width <= seen.Screen.width() / 2, qPrintable(Describe(seen)));
    QVERIFY2(seen.TextHeight > 0 && seen.TextHeight <= TErrorBox::MaxLines * seen.LineSpacing,
             qPrintable(Describe(seen)));
    QVERIFY2(seen.Screen.contains(seen.Frame), qPrintable(Describe(seen)));
    QVERIFY(seen.Frame.contains(seen.Ok));
}

void TFitTest::MessageDialogFitsTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the zone message")
        << "The operating system cannot determine the current time zone.";
    QTest::newRow("ten sentences")
        << QString("The operating system cannot determine the current time zone. ").repeated(10);
}

// The message dialog: its text no wider than half the screen, the dialog wholly on the screen
// with its OK button.
void TFitTest::MessageDialogFitsTheScreen() {
    QFETCH(QString, text);
    TSeenDialog seen;
    const bool opened = WithModal([&] { TApplication::Instance().ShowMessage(text); },
                                  [&](QWidget* modal) {
                                      seen = Read(modal, text);
                                      modal->close();
                                  });
    QVERIFY(opened);
    QVERIFY2(seen.TextWidth > 0 && seen.TextWidth <= seen.Screen.width() / 2,
             qPrintable(Describe(seen)));
    QVERIFY2(seen.Screen.contains(seen.Frame), qPrintable(Describe(seen)));
    QVERIFY(seen.Frame.contains(seen.Ok));
}

// A message of exactly as many lines as the box takes is shown whole; one line more is not, and
// is shortened instead. The box takes TErrorBox::MaxLines lines, or fewer where a box of as many
// lines, as it sizes itself in its own font, would be taller than three quarters of the screen.
void TFitTest::ErrorBoxTakesItsLargestNumberOfLines() {
    const auto message = [](int lines) {
        QStringList text;
        for (int line = 1; line <= lines; ++line) {
            text << QString("Line %1 of the message").arg(line);
        }
        return text.join(u'\n');
    };
    const auto shownHeight = [this](const QString& text) {
        TErrorBox shown(QStringLiteral("kestrova"), FForm.get());
        shown.setText(text);
        shown.show();
        const int height = shown.height();
        shown.close();
        return height;
    };
    const int allowed = FForm->screen()->availableGeometry().height() * 3 / 4;
    int lines = TErrorBox::MaxLines;
    while (lines > 1 && shownHeight(message(lines)) > allowed) {
        --lines;
    }
    TErrorBox box(QStringLiteral("kestrova"), FForm.get());
    QVERIFY2(box.Fits(message(lines)), qPrintable(QString("%1 lines").arg(lines)));
    QVERIFY2(!box.Fits(message(lines + 1)), qPrintable(QString("%1 lines").arg(lines + 1)));
}

// On a screen lower than the dialogs, each opens with its top, its title bar, on the screen.
void TFitTest::DialogsKeepTheirTopOnAShortScreen() {
    if (FForm->screen()->availableGeometry().height() >= 100) {
        QSKIP("the dialogs fit this screen's height");
    }
    const QString text =
        QString("The operating system cannot determine the current time zone. ").repeated(10);
    const auto readBoth = [&] {
        std::vector<TSeenDialog> seen;
        const auto read = [&](QWidget* modal) {
            seen.push_back(Read(modal, text));
            modal->close();
        };
        Edit1()->setText(QStringLiteral("abc"));
        WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); }, read);
        WithModal([&] { TApplication::Instance().ShowMessage(text); }, read);
        return seen;
    };
    const std::vector<TSeenDialog> seen = readBoth();
    QCOMPARE(seen.size(), 2u);
    for (const TSeenDialog& dialog : seen) {
        QVERIFY2(dialog.Frame.height() > dialog.Screen.height(), qPrintable(Describe(dialog)));
        QVERIFY2(dialog.Frame.top() == dialog.Screen.top(), qPrintable(Describe(dialog)));
        QVERIFY2(dialog.Frame.left() >= dialog.Screen.left(), qPrintable(Describe(dialog)));
    }
}

// Shown, and widened by a locale's wider results, the window stays on the screen, or starts at
// its top left corner where it is larger: its title bar never leaves the screen.
void TFitTest::WindowStaysOnTheScreen() {
    for (const char* locale : {"C", "ja_JP.UTF-8", "C"}) {
        ChangeLocale(locale);
        const QRect screen = FForm->screen()->availableGeometry();
        const QRect frame = FForm->frameGeometry();
        const QString what = QString("%1: window at %2,%3 %4 x %5 on a screen of %6 x %7")
                                 .arg(locale)
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(screen.width())
                                 .arg(screen.height());
        QVERIFY2(screen.contains(frame.topLeft()), qPrintable(what));
        QVERIFY2(frame.right() <= screen.right() || frame.left() == screen.left(),
                 qPrintable(what));
        QVERIFY2(frame.bottom() <= screen.bottom() || frame.top() == screen.top(),
                 qPrintable(what));
        QVERIFY2(Edit2Inside(), qPrintable(what));
    }
}

// A maximised window keeps the screen while the formats are loaded again and Edit2 widens;
// restored, it is wide enough for the wider Edit2, and narrows back with it.
void TFitTest::MaximisedWindowAcrossAReload() {
    const int storedWidth = FForm->width();
    FForm->showMaximized();
    QTRY_VERIFY(FForm->isMaximized());
    const QRect screen = FForm->screen()->availableGeometry();
    QTRY_COMPARE(FForm->frameGeometry(), screen);

    ChangeLocale("ja_JP.UTF-8");
    QVERIFY(FForm->isMaximized());
    QCOMPARE(FForm->frameGeometry(), screen);
    const int growth = Edit2()->width() - 121;
    QVERIFY(growth > 0);

    FForm->showNormal();
    QTRY_VERIFY(!FForm->isMaximized());
    QTRY_COMPARE(FForm->width(), storedWidth + growth);
    QVERIFY(Edit2Inside());

    FForm->showMaximized();
    QTRY_VERIFY(FForm->isMaximized());
    ChangeLocale("C");
    FForm->showNormal();
    QTRY_VERIFY(!FForm->isMaximized());
    QTRY_COMPARE(FForm->width(), storedWidth);
    QCOMPARE(Edit2()->width(), 121);
}

// A bolder application font, which the form's own font (family and size) leaves in force,
// widens Edit2 to its results as a change of the form's font does.
void TFitTest::Edit2WidensWithTheApplicationFont() {
    ChangeLocale("ja_JP.UTF-8");
    QVERIFY(WidestResultFits());
    const int width = Edit2()->width();

    QFont bold = QApplication::font();
    bold.setWeight(QFont::Black);
    bold.setStretch(QFont::UltraExpanded);
    QApplication::setFont(bold);
    QCoreApplication::processEvents();
    QVERIFY(Edit2()->font().weight() == QFont::Black);
    QVERIFY2(WidestResultFits(), qPrintable(QString("Edit2 stayed %1 wide").arg(width)));
    QVERIFY(Edit2()->width() > width);
    QVERIFY(Edit2Inside());
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FitTest.moc"
