// The window under a window manager, which frames it after it is shown, keeps the size it had
// before it was maximised, and moves it as it frames it. CTest runs this on an X server of its own
// (Xvfb, 1024 x 768) twice: under the tests' own window manager (TestWindowManager.cpp), which
// frames the window on cue, late or changing, and under openbox, where the cases that need a frame
// on cue skip. The window manager's frame is read from the X server (the frame window around the
// window), not from Qt nor from the window's own code.
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "Application.h"
#include "LocaleChange.h"
#include "Unit1.h"
#include "XcbReply.h"

namespace kestrova {
namespace {

xcb_connection_t* X11() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const QByteArray& name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        X11(), xcb_intern_atom(X11(), 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(X11())).data->root;
}

// Whether the window manager running is the tests' own, which frames a window on cue.
bool UnderTestWindowManager() {
    const auto check = Owned(xcb_get_property_reply(
        X11(),
        xcb_get_property(X11(), 0, Root(), Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!check || xcb_get_property_value_length(check.get()) != 4) {
        return false;
    }
    const xcb_window_t manager =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const auto name = Owned(xcb_get_property_reply(
        X11(),
        xcb_get_property(X11(), 0, manager, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 0, 64),
        nullptr));
    return name &&
           QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get())) == "Kestrova test window manager";
}

// Asks the tests' window manager to frame `window` so: with the mapping when it is not shown
// yet, at once when it is.
void AskForFrame(QWidget& window, const QMargins& frame) {
    const uint32_t extents[] = {uint32_t(frame.left()), uint32_t(frame.right()),
                                uint32_t(frame.top()), uint32_t(frame.bottom())};
    xcb_change_property(X11(), XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        Atom("_KESTROVA_TEST_FRAME"), XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_flush(X11());
}

// Asks the tests' window manager to hold the moves `window` asks for, once it has reported the
// window's older places, or to take the last of them.
void HoldMoves(QWidget& window, bool held) {
    const xcb_window_t id = xcb_window_t(window.winId());
    const xcb_atom_t property = Atom("_KESTROVA_TEST_HOLD_MOVES");
    if (held) {
        const uint32_t yes = 1;
        xcb_change_property(X11(), XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_CARDINAL, 32, 1,
                            &yes);
    } else {
        xcb_delete_property(X11(), id, property);
    }
    xcb_flush(X11());
}

// Asks the tests' window manager to move the shown `window` as a user would, its client area
// to `place`.
void DragTo(QWidget& window, const QPoint& place) {
    const int32_t point[] = {place.x(), place.y()};
    xcb_change_property(X11(), XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        Atom("_KESTROVA_TEST_DRAG"), XCB_ATOM_CARDINAL, 32, 2, point);
    xcb_flush(X11());
}

// The outer rectangle of `window` on the root window, its X border included.
QRect OnTheRoot(xcb_window_t window) {
    const auto geometry =
        Owned(xcb_get_geometry_reply(X11(), xcb_get_geometry(X11(), window), nullptr));
    const auto place = Owned(xcb_translate_coordinates_reply(
        X11(), xcb_translate_coordinates(X11(), window, Root(), 0, 0), nullptr));
    if (!geometry || !place) {
        return {};
    }
    const int border = geometry->border_width;
    return {place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
            geometry->height + 2 * border};
}

// The window's client area where the X server has it.
QRect ClientOnTheServer(const QWidget& window) {
    const auto geometry = Owned(xcb_get_geometry_reply(
        X11(), xcb_get_geometry(X11(), xcb_window_t(window.winId())), nullptr));
    const auto place = Owned(xcb_translate_coordinates_reply(
        X11(), xcb_translate_coordinates(X11(), xcb_window_t(window.winId()), Root(), 0, 0),
        nullptr));
    return geometry && place ? QRect(place->dst_x, place->dst_y, geometry->width, geometry->height)
                             : QRect();
}

// The window manager's frame around the window where the X server has it: the window's
// outermost ancestor below the root window.
QRect FrameOnTheServer(const QWidget& window) {
    xcb_window_t outermost = xcb_window_t(window.winId());
    for (;;) {
        const auto tree =
            Owned(xcb_query_tree_reply(X11(), xcb_query_tree(X11(), outermost), nullptr));
        if (!tree || tree->parent == tree->root) {
            break;
        }
        outermost = tree->parent;
    }
    return OnTheRoot(outermost);
}

// Lets the program have every event the X server has sent it so far, and handles them and what
// they post: the X server answers a request only after every event before it.
void Settle() {
    Owned(xcb_get_input_focus_reply(X11(), xcb_get_input_focus(X11()), nullptr));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// `logical`, a rectangle in Qt's pixels on `window`'s screen, in the X server's: Qt scales the
// screen's pixels by the scale factor about the screen's corner, which stays where the X server
// has it.
QRect InServerPixels(const QRect& logical, const QWidget& window) {
    const qreal scale = window.devicePixelRatioF();
    const QPoint corner = window.screen()->geometry().topLeft();
    return {corner + (logical.topLeft() - corner) * scale, logical.size() * scale};
}

QString Describe(const QRect& frame, const QRect& screen) {
    return QString("frame at %1,%2 %3 x %4 on a screen of %5 x %6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(screen.width())
        .arg(screen.height());
}

// Counts the window manager's declarations of a window's frame as the program receives them. It
// leaves the window to be made (its X window created) when the test makes it or shows it.
class TDeclarationCount : public QAbstractNativeEventFilter {
public:
    TDeclarationCount(const QWidget& window, xcb_atom_t atom) : FWindow(window), FAtom(atom) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType != "xcb_generic_event_t" ||
            (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == xcb_window_t(FWindow.internalWinId()) && notify->atom == FAtom) {
            ++Count;
        }
        return false;
    }

    int Count = 0;

private:
    const QWidget& FWindow;
    xcb_atom_t FAtom;
};

// How long a wait may take before it is taken for a hang: a window manager on a loaded machine can
// take seconds, and every wait ends as soon as what it waits for has come.
constexpr int Patience = 30000;

// A frame with a title bar, as most window managers draw it.
const QMargins TitledFrame(6, 28, 6, 6);  // left, top, right, bottom
// A border alone.
const QMargins Border(1, 1, 1, 1);
// openbox's frame in its default theme: a border of one pixel, a title bar, a handle below.
const QMargins OpenboxFrame(1, 20, 1, 5);

}  // namespace

class TWindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void WidenedTwiceWhileMaximised();
    void FramedInsideTheScreen_data();
    void FramedInsideTheScreen();
    void NotPlacedAtAnOlderPlaceReportedBeforeTheMove();
    void MaximisedBeforeItsFrameStaysWhereTheSystemPutsIt();
    void DraggedPastTheEdgeStaysThereWhenTheFrameChanges();

private:
    QWidget* Edit2() const { return FForm->findChild<QWidget*>(QStringLiteral("Edit2")); }

    // Shows the form and waits for the window manager's frame around it.
    void ShowFramed() {
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), Patience));
        QTRY_VERIFY_WITH_TIMEOUT(FrameOnTheServer(*FForm) != ClientOnTheServer(*FForm), Patience);
    }

    // Asks the tests' window manager for a new frame around the shown form and waits until the
    // form has had the declaration of it, and has done what it does on it.
    void Reframe(const QMargins& frame) {
        const int before = FDeclarations->Count;
        AskForFrame(*FForm, frame);
        QTRY_VERIFY_WITH_TIMEOUT(FDeclarations->Count > before, Patience);
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<TForm1> FForm;
    std::unique_ptr<TDeclarationCount> FDeclarations;
};

void TWindowManagerTest::init() {
    ChangeLocale("C");
    FForm = std::make_unique<TForm1>();
    FDeclarations = std::make_unique<TDeclarationCount>(*FForm, Atom("_NET_FRAME_EXTENTS"));
    qApp->installNativeEventFilter(FDeclarations.get());
}

void TWindowManagerTest::cleanup() {
    FDeclarations.reset();  // its destructor takes it off the application's filters
    FForm.reset();
    ChangeLocale("C");
}

// Edit2 widens twice while the window is maximised, for wider and wider results; restored, the
// window is as much wider than before as both widenings together.
void TWindowManagerTest::WidenedTwiceWhileMaximised() {
    AskForFrame(*FForm, TitledFrame);
    ShowFramed();
    const int normalWidth = FForm->width();
    const int storedEdit2Width = Edit2()->width();
    FForm->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(FForm->isMaximized(), Patience);

    int edit2Width = storedEdit2Width;
    for (const char* wider : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        ChangeLocale(wider);
        QVERIFY2(Edit2()->width() > edit2Width, wider);
        edit2Width = Edit2()->width();
    }
    QVERIFY(FForm->isMaximized());

    FForm->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->isMaximized(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(FForm->width(), normalWidth + edit2Width - storedEdit2Width,
                              Patience);
    QVERIFY(FForm->rect().contains(Edit2()->geometry()));
}

void TWindowManagerTest::FramedInsideTheScreen_data() {
    QTest::addColumn<QPoint>("fromBottomRight");  // where the client area's corner goes
    QTest::addColumn<bool>("movedWhileShown");    // there, once shown, before the frame comes
    QTest::addColumn<QList<QMargins>>("withTheMapping");  // the frame declared as it is mapped
    QTest::addColumn<QList<QMargins>>("onceShown");       // the frames declared after, in turn
    // The place asked for the frame's corner, as the stored place is: the window moved there
    // before it is made (window gravity NorthWest), not its client area moved once it is (Static).
    QTest::addColumn<bool>("placedBeforeMade");
    // The client area inside the screen, two pixels from its corner: only the frame, which the
    // window manager adds after the first moves, would cross the edges; or partly below the
    // screen and past its right edge; or its right side on the screen's.
    const QPoint justInside(-2, -2);
    const QPoint belowAndBeside(150, 40);
    const QPoint atTheRightEdge(0, -100);
    const QList<QMargins> none;
    // Declared as the window is mapped, as openbox does: Qt knows the frame from the start.
    QTest::newRow("just inside") << justInside << false << QList{TitledFrame} << none << false;
    QTest::newRow("just inside, moved while shown")
        << justInside << true << QList{TitledFrame} << none << false;
    QTest::newRow("below and beside")
        << belowAndBeside << false << QList{TitledFrame} << none << false;
    // The frame's corner where the window is asked to go: at scale 2 the client area then lies
    // inside the frame by half of each of the X server's pixels of the frame, off Qt's grid where
    // a side is odd, as openbox's are.
    QTest::newRow("at the right edge, the frame's corner placed")
        << atTheRightEdge << false << QList{TitledFrame} << none << true;
    QTest::newRow("at the right edge, openbox's frame's corner placed")
        << atTheRightEdge << false << QList{OpenboxFrame} << none << true;
    QTest::newRow("below and beside, openbox's frame's corner placed")
        << belowAndBeside << false << QList{OpenboxFrame} << none << true;
    // Declared once the window is shown, around it where it stands: Qt, which read the frame
    // with the window's last move, never reads it again.
    QTest::newRow("just inside, framed late")
        << justInside << false << none << QList{TitledFrame} << false;
    QTest::newRow("just inside, moved while shown, framed late")
        << justInside << true << none << QList{TitledFrame} << false;
    QTest::newRow("below and beside, framed late")
        << belowAndBeside << false << none << QList{TitledFrame} << false;
    QTest::newRow("at the right edge, the frame's corner placed, framed late")
        << atTheRightEdge << false << none << QList{OpenboxFrame} << true;
    // Declared empty as it is mapped, then the frame itself.
    QTest::newRow("just inside, an empty frame, then the frame")
        << justInside << false << QList{QMargins()} << QList{TitledFrame} << false;
    // A border first, late, then a title bar too.
    QTest::newRow("just inside, moved while shown, a border, then a title bar")
        << justInside << true << none << QList{Border, TitledFrame} << false;
}

// Placed with its lower right corner near or past the screen's, the window, once framed, lies
// with its whole frame inside the screen.
void TWindowManagerTest::FramedInsideTheScreen() {
    QFETCH(QPoint, fromBottomRight);
    QFETCH(bool, movedWhileShown);
    QFETCH(QList<QMargins>, withTheMapping);
    QFETCH(QList<QMargins>, onceShown);
    QFETCH(bool, placedBeforeMade);
    if (!onceShown.isEmpty() && !UnderTestWindowManager()) {
        QSKIP("a frame on cue needs the tests' own window manager");
    }
    const QRect screen = FForm->screen()->availableGeometry();
    QRect client = FForm->geometry();
    client.moveBottomRight(screen.bottomRight() + fromBottomRight);
    if (placedBeforeMade) {
        FForm->move(client.topLeft());
    } else {
        FForm->winId();
    }
    for (const QMargins& frame : withTheMapping) {
        AskForFrame(*FForm, frame);
    }
    if (movedWhileShown) {
        FForm->show();
    }
    if (!placedBeforeMade) {
        FForm->move(client.topLeft());
    }
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), Patience));
    for (const QMargins& frame : onceShown) {
        Reframe(frame);
    }
    QTRY_VERIFY_WITH_TIMEOUT(FrameOnTheServer(*FForm) != ClientOnTheServer(*FForm), Patience);
    const QRect onTheServer = InServerPixels(screen, *FForm);
    QTRY_VERIFY2_WITH_TIMEOUT(onTheServer.contains(FrameOnTheServer(*FForm)),
                              qPrintable(Describe(FrameOnTheServer(*FForm), onTheServer)),
                              Patience);
    // Still there once the window manager has settled.
    QTest::qWait(300);
    QVERIFY2(onTheServer.contains(FrameOnTheServer(*FForm)),
             qPrintable(Describe(FrameOnTheServer(*FForm), onTheServer)));
}

// Framed at its stored place, then moved to the screen's middle, the window is moved to the
// screen's corner; before the window manager takes that move, it reports the stored place, where
// the window is framed but was not asked to go now. The window waits for the corner, and there
// keeps its frame inside the screen.
void TWindowManagerTest::NotPlacedAtAnOlderPlaceReportedBeforeTheMove() {
    if (!UnderTestWindowManager()) {
        QSKIP("older places on cue need the tests' own window manager");
    }
    AskForFrame(*FForm, TitledFrame);
    ShowFramed();
    const QRect stored = ClientOnTheServer(*FForm);
    const QRect screen = FForm->screen()->availableGeometry();
    QRect middle = stored;
    middle.moveCenter(screen.center());
    FForm->setGeometry(middle);
    QTRY_COMPARE_WITH_TIMEOUT(ClientOnTheServer(*FForm), middle, Patience);
    // Nothing of the frame's declaration or of the move left to come.
    Settle();

    HoldMoves(*FForm, true);
    QRect corner = middle;
    corner.moveBottomRight(screen.bottomRight() + QPoint(-2, -2));
    FForm->setGeometry(corner);
    QTRY_COMPARE_WITH_TIMEOUT(FForm->geometry(), stored, Patience);  // told of the older place
    HoldMoves(*FForm, false);
    QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(FrameOnTheServer(*FForm)),
                              qPrintable(Describe(FrameOnTheServer(*FForm), screen)), Patience);
}

// Asked to go to the screen's corner and maximised before the window manager frames it, the
// window stops waiting for its frame: once the frame comes, which the window manager lays around
// the maximised client area and so past the screen's edges, it stays where the window system
// put it, maximised.
void TWindowManagerTest::MaximisedBeforeItsFrameStaysWhereTheSystemPutsIt() {
    if (!UnderTestWindowManager()) {
        QSKIP("a frame on cue needs the tests' own window manager");
    }
    FForm->move(FForm->screen()->availableGeometry().topLeft());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), Patience));
    FForm->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(FForm->isMaximized(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(ClientOnTheServer(*FForm), FForm->screen()->geometry(), Patience);
    const QRect placed = ClientOnTheServer(*FForm);

    Reframe(TitledFrame);
    QCOMPARE(FForm->geometry(), placed);
    QTest::qWait(300);
    QVERIFY(FForm->isMaximized());
    QCOMPARE(ClientOnTheServer(*FForm), placed);
    QCOMPARE(FForm->geometry(), placed);
}

// Framed and placed, then dragged by the user with its frame past the screen's right edge, the
// window stays where the user put it when the window manager changes its frame.
void TWindowManagerTest::DraggedPastTheEdgeStaysThereWhenTheFrameChanges() {
    if (!UnderTestWindowManager()) {
        QSKIP("a frame on cue needs the tests' own window manager");
    }
    AskForFrame(*FForm, Border);
    ShowFramed();
    QRect dragged = ClientOnTheServer(*FForm);
    dragged.moveRight(FForm->screen()->availableGeometry().right() + 50);
    DragTo(*FForm, dragged.topLeft());
    QTRY_COMPARE_WITH_TIMEOUT(FForm->geometry(), dragged, Patience);

    Reframe(TitledFrame);
    QTest::qWait(300);
    QCOMPARE(ClientOnTheServer(*FForm), dragged);
    QCOMPARE(FForm->geometry(), dragged);
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TWindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowManagerTest.moc"
