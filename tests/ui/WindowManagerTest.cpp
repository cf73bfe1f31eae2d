// The window under a real window manager, which frames it after it is shown, keeps the size it
// had before it was maximised, and moves it as it frames it. scripts/wmcheck.sh runs this on an
// X server of its own (Xvfb, 1024 x 768) under openbox, with LC_ALL=C.
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "Application.h"
#include "LocaleChange.h"
#include "Unit1.h"

namespace kestrova {
namespace {

QString Describe(const QRect& frame, const QRect& screen) {
    return QString("frame at %1,%2 %3 x %4 on a screen of %5 x %6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(screen.width())
        .arg(screen.height());
}

}  // namespace

class TWindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void WidenedTwiceWhileMaximised();
    void FramedInsideTheScreen_data();
    void FramedInsideTheScreen();

private:
    QWidget* Edit2() const { return FForm->findChild<QWidget*>(QStringLiteral("Edit2")); }

    // Shows the form and waits for the window manager's frame around it.
    void ShowFramed() {
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        QTRY_VERIFY(FForm->frameGeometry() != FForm->geometry());
    }

    std::unique_ptr<TForm1> FForm;
};

void TWindowManagerTest::init() {
    ChangeLocale("C");
    FForm = std::make_unique<TForm1>();
}

void TWindowManagerTest::cleanup() {
    FForm.reset();
    ChangeLocale("C");
}

// Edit2 widens twice while the window is maximised, for wider and wider results; restored, the
// window is as much wider than before as both widenings together.
void TWindowManagerTest::WidenedTwiceWhileMaximised() {
    ShowFramed();
    const int normalWidth = FForm->width();
    const int storedEdit2Width = Edit2()->width();
    FForm->showMaximized();
    QTRY_VERIFY(FForm->isMaximized());

    int edit2Width = storedEdit2Width;
    for (const char* wider : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        ChangeLocale(wider);
        QVERIFY2(Edit2()->width() > edit2Width, wider);
        edit2Width = Edit2()->width();
    }
    QVERIFY(FForm->isMaximized());

    FForm->showNormal();
    QTRY_VERIFY(!FForm->isMaximized());
    QTRY_COMPARE(FForm->width(), normalWidth + edit2Width - storedEdit2Width);
    QVERIFY(FForm->rect().contains(Edit2()->geometry()));
}

void TWindowManagerTest::FramedInsideTheScreen_data() {
    QTest::addColumn<QPoint>("fromBottomRight");  // where the client area's corner goes
    QTest::addColumn<bool>("movedWhileShown");    // there, once shown, before the frame comes
    // The client area inside the screen, two pixels from its corner: only the frame, which the
    // window manager adds after the first moves, would cross the edges.
    QTest::newRow("just inside") << QPoint(-2, -2) << false;
    QTest::newRow("just inside, moved while shown") << QPoint(-2, -2) << true;
    // Partly below the screen and past its right edge.
    QTest::newRow("below and beside") << QPoint(150, 40) << false;
}

// Placed with its lower right corner near or past the screen's, the window, once framed, lies
// with its whole frame inside the screen.
void TWindowManagerTest::FramedInsideTheScreen() {
    QFETCH(QPoint, fromBottomRight);
    QFETCH(bool, movedWhileShown);
    const QRect screen = FForm->screen()->availableGeometry();
    QRect client = FForm->geometry();
    client.moveBottomRight(screen.bottomRight() + fromBottomRight);
    if (movedWhileShown) {
        FForm->show();
    }
    FForm->move(client.topLeft());
    ShowFramed();
    QTRY_VERIFY2(screen.contains(FForm->frameGeometry()),
                 qPrintable(Describe(FForm->frameGeometry(), screen)));
    // Still there once the window manager has settled.
    QTest::qWait(300);
    QVERIFY2(screen.contains(FForm->frameGeometry()),
             qPrintable(Describe(FForm->frameGeometry(), screen)));
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TWindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowManagerTest.moc"
