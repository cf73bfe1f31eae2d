// Drives the real window as a user does: types into Edit1, clicks Button1, reads Edit2, and
// reads and closes the error box and the message dialog as they appear on the screen.
//
// The window converts with a fixed time zone (UTC+2, standard time) and the default regional
// formats ("m/d/yy", "h:mm:ss AMPM"), except where the system's formats are the point.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Application.h"
#include "ApplicationText.h"
#include "Dialogs.h"
#include "Edit.h"
#include "FormLayout.h"
#include "LineEnds.h"
#include "StampReading.h"
#include "Unit1.h"
#include "WithModal.h"

namespace kestrova {
namespace {

// A time zone that answers what the test sets: UTC+2 in standard time unless told otherwise.
class TFakeZone : public TimeZoneSource {
public:
    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override {
        info = {-120, 0, -60};
        return Result;
    }

    ZoneState Result = ZoneState::StandardTime;
};

TFakeZone Zone;
const TRegionalFormats DefaultFormats;

ConversionOutcome FixedConversion(std::string_view text, bool sourceIsGmt) {
    return ConvertStamp(text, sourceIsGmt, Zone, DefaultFormats);
}

// What the window converts with; each test starts with FixedConversion.
TStampConverter Converter = FixedConversion;

// The user's locale setting (LC_ALL) for a test: changed as the system announces a change of
// settings, and put back with the formats it gave when the test ends.
class TLocaleSetting {
public:
    TLocaleSetting() : FWasSet(qEnvironmentVariableIsSet("LC_ALL")), FSaved(qgetenv("LC_ALL")) {}

    ~TLocaleSetting() {
        if (FWasSet) {
            qputenv("LC_ALL", FSaved);
        } else {
            qunsetenv("LC_ALL");
        }
        Announce();
    }

    void Change(const char* name) const {
        qputenv("LC_ALL", name);
        Announce();
    }

private:
    static void Announce() {
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
    }

    bool FWasSet;
    QByteArray FSaved;
};

// Replaces the text of `edit` as a user does: select all, delete, type.
void TypeInto(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The message of the conversion error that reading `text` raises.
std::string MessageFor(const QString& text) {
    try {
        UnixStampToSerial(text.toStdString());
    } catch (const EConvertError& error) {
        return error.what();
    }
    return {};
}

// `text` without the bidirectional isolate marks U+2066 to U+2069.
QString WithoutIsolates(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\u2066-\u2069]")));
}

// What an error box showed while it was open.
struct TSeenBox {
    bool IsMessageBox = false, Modal = false, OkVisible = false;
    QWidget* Parent = nullptr;
    QString Title, Text;
    Qt::TextFormat TextFormat = Qt::AutoText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    Qt::WindowFlags Flags;
    QList<QMessageBox::StandardButton> Buttons;
    QStringList LabelTexts;
    int RichLabels = 0, Pixmaps = 0, TextHeight = 0, LineSpacing = 0;
    QRect Frame, Ok, Screen;
    QImage TextImage;  // the label that shows the text, as drawn
};

// Reads the error box `box` as the user sees it.
TSeenBox Read(QMessageBox* box) {
    TSeenBox seen;
    seen.IsMessageBox = true;
    seen.Modal = box->isModal();
    seen.Parent = box->parentWidget();
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.TextFormat = box->textFormat();
    seen.Icon = box->icon();
    seen.Flags = box->windowFlags();
    for (QAbstractButton* button : box->buttons()) {
        seen.Buttons << box->standardButton(button);
    }
    for (QLabel* label : box->findChildren<QLabel*>()) {
        seen.LabelTexts << label->text();
        seen.RichLabels += label->textFormat() != Qt::PlainText && !label->text().isEmpty();
        seen.Pixmaps += !label->pixmap().isNull();
        if (label->text() == seen.Text) {
            seen.TextHeight = label->height();
            seen.LineSpacing = label->fontMetrics().lineSpacing();
            seen.TextImage = label->grab().toImage();
        }
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen.OkVisible = ok && ok->isVisible();
    seen.Ok = ok ? QRect(ok->mapToGlobal(QPoint()), ok->size()) : QRect();
    seen.Frame = box->frameGeometry();
    seen.Screen = box->screen()->availableGeometry();
    return seen;
}

// Form1's stored layout, the one both front ends are made from (ui/win32/MakeFormLayout.py
// writes it from Unit1.ui); nothing when it cannot be read.
std::optional<TFormLayout> StoredLayout() {
    QFile stored(QStringLiteral(KESTROVA_FORM1_LAYOUT_FILE));
    if (!stored.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return ReadFormLayout(stored.readAll().toStdString());
}

}  // namespace

class TUnit1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void LayoutTable_data();
    void LayoutTable();
    void FormAndTabOrder();
    void MainIcon();

    void ConversionFollowsCheckBox();
    void EnterConvertsNothing();
    void KeysOnTheFocusedButtonConvert_data();
    void KeysOnTheFocusedButtonConvert();
    void FocusIndicatorShowsFromTheStart();
    void AccessibleNamesAndRoles_data();
    void AccessibleNamesAndRoles();
    void BoxesAreLabelledForAssistiveTechnologies();
    void Edit2WidensWithTheFormats();
    void Edit2RefitsOnAnotherScreen_data();
    void Edit2RefitsOnAnotherScreen();
    void ErrorBox_data();
    void ErrorBox();
    void HostileTextShowsVerbatim_data();
    void HostileTextShowsVerbatim();
    void ErrorSentenceReadsLeftToRight_data();
    void ErrorSentenceReadsLeftToRight();
    void HugeTextKeepsTheBoxOnScreen_data();
    void HugeTextKeepsTheBoxOnScreen();
    void ZoneMessageDialog();
    void LongMessageWrapsAtHalfTheScreen();
    void APasteBeyondTheLimitReachesTheConversionCut();
    void SettingsReloadChangesTheNextResult();

private:
    template <class T>
    T* Control(const char* name) const {
        return FForm->findChild<T*>(QLatin1String(name));
    }
    TEdit* Edit1() const { return Control<TEdit>("Edit1"); }
    TEdit* Edit2() const { return Control<TEdit>("Edit2"); }
    QPushButton* Button1() const { return Control<QPushButton>("Button1"); }
    QCheckBox* CheckBox1() const { return Control<QCheckBox>("CheckBox1"); }

    // Clicks Button1, reads the error box that opens and closes it with its OK button.
    TSeenBox ClickForErrorBox() {
        TSeenBox seen;
        const bool opened =
            WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                      [&](QWidget* modal) {
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          if (!box) {
                              modal->close();
                              return;
                          }
                          seen = Read(box);
                          QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                      });
        [&] { QVERIFY(opened); }();
        return seen;
    }

    // Types `stamp` into Edit1 and clicks Button1, expecting no dialog.
    void Convert(const QString& stamp) {
        TypeInto(Edit1(), stamp);
        QVERIFY(!WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                           [](QWidget* modal) { modal->close(); }));
    }

    std::unique_ptr<TForm1> FForm;
    QTemporaryDir FPictures;
    QFile FPictureFile{FPictures.filePath(QStringLiteral("picture.png"))};
};

// A real picture that markup in the user's text names, so that loading it would show.
void TUnit1Test::initTestCase() {
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(FPictureFile.fileName()));
}

void TUnit1Test::init() {
    Zone.Result = ZoneState::StandardTime;
    Converter = FixedConversion;
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QApplication::setActiveWindow(FForm.get());
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
}

void TUnit1Test::cleanup() {
    FForm.reset();
}

// One row for each control of Form1's stored layout, the one both front ends are made from.
void TUnit1Test::LayoutTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    const std::map<std::string, QString> qtClasses = {{"Label", "QLabel"},
                                                      {"Button", "QPushButton"},
                                                      {"Edit", "kestrova::TEdit"},
                                                      {"CheckBox", "QCheckBox"}};
    const std::optional<TFormLayout> layout = StoredLayout();
    QVERIFY(layout);
    for (const TControlLayout& control : layout->Controls) {
        QTest::newRow(control.Name.c_str())
            << QString::fromStdString(control.Name) << qtClasses.at(control.ClassName)
            << QRect(control.Left, control.Top, control.Width, control.Height)
            << QString::fromStdString(control.Text);
    }
}

void TUnit1Test::LayoutTable() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    auto* control = FForm->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), FForm.get());
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->property("text").toString(), caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Stored width or wider, as far as a stand-in face needs to show the caption uncut.
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->height(), geometry.height());
        QVERIFY(label->width() >= geometry.width());
        QVERIFY(label->fontMetrics().boundingRect(caption).right() < label->width());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QVERIFY(control->isVisible());
}

void TUnit1Test::FormAndTabOrder() {
    QCOMPARE(FForm->objectName(), "Form1");
    QCOMPARE(FForm->windowTitle(), "Kestrova");
    // The place on the screen that Unit1.ui stores, which the form uic makes leaves out.
    const std::optional<TFormLayout> layout = StoredLayout();
    QVERIFY(layout);
    QCOMPARE(FForm->pos(), QPoint(layout->Form.Left, layout->Form.Top));
    QCOMPARE(FForm->size(), QSize(346, 67));
    QCOMPARE(FForm->font().family(), "MS Sans Serif");
    QCOMPARE(FForm->font().pointSize(), 8);
    QCOMPARE(FForm->findChildren<QWidget*>().size(), 6);

    // A sizeable window with minimise and maximise.
    QVERIFY(FForm->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(FForm->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(FForm->minimumSize() != FForm->maximumSize());

    // Activation puts the focus on Button1, the first stop of Button1, Edit1, Edit2, CheckBox1.
    QCOMPARE(QApplication::focusWidget(), Button1());
    QStringList stops;
    QWidget* stop = Button1();
    do {
        stops << stop->objectName();
        QTest::keyClick(stop, Qt::Key_Tab);
        stop = QApplication::focusWidget();
    } while (stop != Button1() && stops.size() < 10);
    QCOMPARE(stops, QStringList({"Button1", "Edit1", "Edit2", "CheckBox1"}));

    // The button is no default button: away from it, it is not drawn or pressed as one.
    Edit1()->setFocus();
    QVERIFY(!Button1()->isDefault());
    QVERIFY(!CheckBox1()->isChecked());
}

void TUnit1Test::MainIcon() {
    const QImage icon(QStringLiteral(":/MAINICON.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(FForm->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             icon.convertToFormat(QImage::Format_ARGB32));

    // The window's icon holds every size drawn for the desktop, each as drawn.
    QList<QSize> drawn;
    const QDir hicolor(QStringLiteral(KESTROVA_ICON_DIR "/hicolor"));
    for (const QString& folder : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const QImage image(hicolor.filePath(folder + QStringLiteral("/apps/kestrova.png")));
        drawn.append(image.size());
        QCOMPARE(FForm->windowIcon()
                     .pixmap(image.size())
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }
    const auto byWidth = [](QSize a, QSize b) { return a.width() < b.width(); };
    std::sort(drawn.begin(), drawn.end(), byWidth);
    QList<QSize> carried = FForm->windowIcon().availableSizes();
    std::sort(carried.begin(), carried.end(), byWidth);
    QCOMPARE(carried, drawn);
    QCOMPARE(drawn.front(), QSize(16, 16));
    QCOMPARE(drawn.back(), QSize(256, 256));
}

// Text typed into Edit2 is overwritten, leaving nothing to undo, and the result shows from its
// start; the same press gives the same text; the check box alone changes the next result;
// Edit1 is never changed.
void TUnit1Test::ConversionFollowsCheckBox() {
    TypeInto(Edit2(), "typed by the user");
    Convert("0");
    QCOMPARE(Edit2()->text(), "1/1/70");
    QVERIFY(!Edit2()->isUndoAvailable());
    Convert("0");
    QCOMPARE(Edit2()->text(), "1/1/70");

    QTest::mouseClick(CheckBox1(), Qt::LeftButton);
    QVERIFY(CheckBox1()->isChecked());
    QTest::mouseClick(Button1(), Qt::LeftButton);
    QCOMPARE(Edit2()->text(), "1/1/70 2:00:00 am");

    Convert("86399.75");
    QCOMPARE(Edit2()->text(), "1/2/70 1:59:59 am");
    QCOMPARE(Edit2()->cursorPosition(), 0);
    QCOMPARE(Edit1()->text(), "86399.75");
}

void TUnit1Test::EnterConvertsNothing() {
    TypeInto(Edit1(), "0");
    const bool opened = WithModal(
        [&] {
            QTest::keyClick(Edit1(), Qt::Key_Return);
            QTest::keyClick(Edit1(), Qt::Key_Enter);
            Edit2()->setFocus();
            QTest::keyClick(Edit2(), Qt::Key_Return);
            QTest::keyClick(FForm.get(), Qt::Key_Return);
        },
        [](QWidget* modal) { modal->close(); });
    QVERIFY(!opened);
    QCOMPARE(Edit2()->text(), "");
}

void TUnit1Test::KeysOnTheFocusedButtonConvert_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// The keyboard alone: the stamp typed, Tab back to the button, a key converts.
void TUnit1Test::KeysOnTheFocusedButtonConvert() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TypeInto(Edit1(), "0");
    QTest::keyClick(Edit1(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Button1());
    QTest::keyClick(Button1(), Qt::Key(key), modifiers);
    QCOMPARE(Edit2()->text(), "1/1/70");
}

// The button has the focus when the window opens, and shows it: it looks otherwise than once
// the focus has gone to Edit1.
void TUnit1Test::FocusIndicatorShowsFromTheStart() {
    QCOMPARE(QApplication::focusWidget(), Button1());
    QVERIFY(FForm->testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage atStart = Button1()->grab().toImage();
    QTest::mouseClick(Edit1(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Edit1());
    QVERIFY(atStart != Button1()->grab().toImage());
}

void TUnit1Test::AccessibleNamesAndRoles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("Form1") << "Form1" << QAccessible::Window << "Kestrova";
    QTest::newRow("Edit1") << "Edit1" << QAccessible::EditableText << "UNIX";
    QTest::newRow("Edit2") << "Edit2" << QAccessible::EditableText << "Windows";
    QTest::newRow("Button1") << "Button1" << QAccessible::Button << "Convert";
    QTest::newRow("CheckBox1") << "CheckBox1" << QAccessible::CheckBox << "Source is GMT";
}

// What a screen reader is told of each control; the button's caption stays "->".
void TUnit1Test::AccessibleNamesAndRoles() {
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, accessibleName);
    QObject* object = name == FForm->objectName() ? FForm.get() : FForm->findChild<QWidget*>(name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(Button1()->text(), "->");
}

// Each box is labelled by the label under it, both ways round.
void TUnit1Test::BoxesAreLabelledForAssistiveTechnologies() {
    for (const auto& [box, label] : {std::pair{"Edit1", "Label1"}, std::pair{"Edit2", "Label2"}}) {
        QAccessibleInterface* boxAccessible =
            QAccessible::queryAccessibleInterface(Control<QWidget>(box));
        QAccessibleInterface* labelAccessible =
            QAccessible::queryAccessibleInterface(Control<QWidget>(label));
        // Each side lists the other: the box its label, the label what it labels.
        const auto labelledBy = boxAccessible->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object(), labelAccessible->object());
        const auto labelFor = labelAccessible->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.first().first->object(), boxAccessible->object());
    }
}

// A locale whose results are wider than the stored box widens Edit2 when its formats are
// loaded, the form by as much, and keeps Label2 centred under Edit2 as stored; a locale whose
// results fit gives the stored width back.
void TUnit1Test::Edit2WidensWithTheFormats() {
    const auto label2Offset = [&] {
        return Control<QLabel>("Label2")->geometry().center().x() -
               Edit2()->geometry().center().x();
    };
    const int storedOffset = label2Offset();
    const int formWidth = FForm->width();
    QCOMPARE(Edit2()->width(), 121);

    Converter = SystemStampConverter();
    const TLocaleSetting locale;
    locale.Change("ja_JP.UTF-8");
    Convert("1700000000");
    QCOMPARE(Edit2()->text(), "2023年11月14日 22:13:20");
    const int growth = Edit2()->width() - 121;
    QVERIFY(growth > 0);
    QCOMPARE(FForm->width(), formWidth + growth);
    QVERIFY(qAbs(label2Offset() - storedOffset) <= 1);
    QCOMPARE(Control<QLabel>("Label2")->y(), 40);
    QCOMPARE(Edit2()->pos(), QPoint(216, 10));

    locale.Change("C");
    QCOMPARE(Edit2()->width(), 121);
    QCOMPARE(FForm->width(), formWidth);
    QCOMPARE(label2Offset(), storedOffset);
}

void TUnit1Test::Edit2RefitsOnAnotherScreen_data() {
    QTest::addColumn<bool>("moved");
    // Given to the screen by the window system, or moved onto it, as a user drags it there.
    QTest::newRow("given the screen") << false;
    QTest::newRow("moved onto it") << true;
}

// Moved to a screen of twice the DPI at the same scale, the window measures the widest result
// there: Edit2 and the form widen; moved back, they return to their stored widths. Needs two
// screens whose fonts differ (CTest runs it on TwoScreens.json with Qt's scaling off, so that
// both screens have the scale 1).
void TUnit1Test::Edit2RefitsOnAnotherScreen() {
    QFETCH(bool, moved);
    QScreen* plain = nullptr;
    QScreen* dense = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        (screen->logicalDotsPerInch() > 96 ? dense : plain) = screen;
    }
    if (!plain || !dense) {
        QSKIP("needs a screen of 96 DPI and a denser one");
    }
    QCOMPARE(dense->devicePixelRatio(), plain->devicePixelRatio());
    const auto moveTo = [&](QScreen* screen) {
        if (moved) {
            FForm->move(screen->geometry().topLeft() + QPoint(100, 100));
        } else {
            FForm->windowHandle()->setScreen(screen);
        }
    };
    moveTo(plain);
    QTRY_COMPARE(Edit2()->width(), 121);
    const int formWidth = FForm->width();

    moveTo(dense);
    QTRY_COMPARE(FForm->screen(), dense);
    QTRY_VERIFY(Edit2()->width() > 121);
    QCOMPARE(FForm->width(), formWidth + Edit2()->width() - 121);

    moveTo(plain);
    QTRY_COMPARE(Edit2()->width(), 121);
    QCOMPARE(FForm->width(), formWidth);
}

void TUnit1Test::ErrorBox_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "\u200e'\u2068\u2069' is not a valid integer value.";
    QTest::newRow("letters") << "abc"
                             << "\u200e'\u2068abc\u2069' is not a valid integer value.";
    QTest::newRow("quotes the integer part")
        << "12:00.5"
        << "\u200e'\u206812:00\u2069' is not a valid integer value.";
}

// The error box as it appears: critical icon, the application title, the message with its
// final period and the user's text isolated, as plain text, one OK button; modal, transient
// for the form and centred on the screen. Both boxes keep their text: Edit2 holds the stale
// result.
void TUnit1Test::ErrorBox() {
    QFETCH(QString, input);
    QFETCH(QString, message);
    Convert("0");

    TypeInto(Edit1(), input);
    const TSeenBox seen = ClickForErrorBox();

    QVERIFY(seen.IsMessageBox);
    QVERIFY(seen.Modal);
    QCOMPARE(seen.Parent, FForm.get());
    QCOMPARE(seen.Title, "kestrova_ui_tests");
    QCOMPARE(seen.Text, message);
    QCOMPARE(seen.TextFormat, Qt::PlainText);
    QCOMPARE(seen.Icon, QMessageBox::Critical);
    // A close button alone: the flags customised, so that Qt asks for these alone.
    QCOMPARE(seen.Flags, DialogFlags);
    QCOMPARE(seen.Buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
    QVERIFY(qAbs(seen.Frame.center().x() - seen.Screen.center().x()) <= 3);
    QVERIFY(qAbs(seen.Frame.center().y() - seen.Screen.center().y()) <= 3);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Edit1()->text(), input);
    QCOMPARE(Edit2()->text(), "1/1/70");

    Convert("60");  // ready for the next conversion
    QCOMPARE(Edit2()->text(), "1/1/70 12:01:00 am");
}

void TUnit1Test::HostileTextShowsVerbatim_data() {
    QTest::addColumn<QString>("input");
    const QString image = FPictureFile.fileName();
    QTest::newRow("bold") << "<b>bold</b>";
    QTest::newRow("heading") << "<h1 style=\"color:red\">1</h1>";
    QTest::newRow("font and link") << "<font color=green>ok</font> <a href=\"x\">y</a>";
    QTest::newRow("entities") << "&lt;&amp;&#65;&nbsp;&quot;";
    QTest::newRow("link") << "<a href=\"file:///etc/passwd\">click</a>";
    QTest::newRow("image of a real file") << "<img src=\"" + image + "\" width=300>";
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202Eabc");
    QTest::newRow("isolates") << QString::fromUtf8("\u2066a\u2067b\u2068c\u2069\u2069d");
    QTest::newRow("zero width") << QString::fromUtf8("1\u200B2\u200C3\u200D4\uFEFF5\u200E6\u200F");
    QTest::newRow("invalid UTF-8") << QString::fromUtf8(
        "a\xFF\xFE"
        "b\xC3");
    QString binary;
    for (int byte = 1; byte < 256; ++byte) {
        binary += QChar(byte);
    }
    QTest::newRow("binary") << binary;
    QTest::newRow("line breaks and tabs") << "1\n2\r3\t4";
    QTest::newRow("printf") << "%s%n%x";
}

// Whatever the user's text holds, the box shows the conversion's message as it stands (apart
// from the isolate marks around the user's text), as plain text: no markup read, no picture
// loaded, no reordering by the text's own direction marks.
void TUnit1Test::HostileTextShowsVerbatim() {
    QFETCH(QString, input);
    Edit1()->setFocus();
    Edit1()->setText(input);  // as pasted
    const TSeenBox seen = ClickForErrorBox();

    const QString message = QString::fromStdString(ErrorBoxText(MessageFor(Edit1()->text())));
    QCOMPARE(WithoutIsolates(seen.Text), QChar(0x200E) + WithoutIsolates(message));
    QVERIFY(seen.Text.startsWith(QString::fromUtf8("\u200e'\u2068")));
    QVERIFY(seen.Text.endsWith(QString::fromUtf8("\u2069' is not a valid integer value.")));
    QCOMPARE(seen.TextFormat, Qt::PlainText);
    QCOMPARE(seen.LabelTexts.count(seen.Text), 1);
    QCOMPARE(seen.RichLabels, 0);
    QCOMPARE(seen.Pixmaps, 1);  // the critical icon alone
}

void TUnit1Test::ErrorSentenceReadsLeftToRight_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("Hebrew") << QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
    QTest::newRow("Arabic") << QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627");
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662\u0663x");
    QTest::newRow("a right-to-left mark") << QString::fromUtf8("\u200fabc");
    QTest::newRow("a right-to-left override") << QString::fromUtf8("\u202eabc");
    QTest::newRow("Hebrew after Latin") << QString::fromUtf8("ab \u05d0\u05d1");
}

// The sentence is English and reads left to right whatever the user's text holds: drawn, its
// first glyph is the opening quote mark and its last the period, not the other way round.
void TUnit1Test::ErrorSentenceReadsLeftToRight() {
    QFETCH(QString, input);
    Edit1()->setFocus();
    Edit1()->setText(input);  // as pasted
    const TSeenBox seen = ClickForErrorBox();

    QVERIFY(!seen.TextImage.isNull());
    const QImage& drawn = seen.TextImage;
    const TLineEnds ends = LineEnds(drawn.width(), drawn.height(),
                                    [&](int x, int y) { return qGray(drawn.pixel(x, y)) < 128; });
    QVERIFY2(ends.FirstIsHigh, "the quote mark first");
    QVERIFY2(ends.LastIsLow, "the period last");
}

void TUnit1Test::HugeTextKeepsTheBoxOnScreen_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("22 KB of stamps and blanks") << QString("1700000000 ").repeated(2'000);
    QTest::newRow("2,000 letters without a blank") << QString(2'000, u'w');
    QTest::newRow("10 MB of digits") << "1" + QString(10'000'000 - 2, u'7') + "9";
}

// On a 1024 x 768 screen, the box for a huge text stays within half the screen's width and a
// few lines, with its OK button on the screen: the middle of the text Edit1 holds (the first
// TEdit::MaxLength characters of a longer one) is left out, its first and last characters and
// the fixed words are shown.
void TUnit1Test::HugeTextKeepsTheBoxOnScreen() {
    QFETCH(QString, pasted);
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    Edit1()->setFocus();
    Edit1()->setText(pasted);
    const QString input = pasted.left(TEdit::MaxLength);
    const TSeenBox seen = ClickForErrorBox();

    QVERIFY(seen.Screen.contains(seen.Frame));
    QVERIFY(seen.Frame.contains(seen.Ok));
    QVERIFY(seen.OkVisible);
    QVERIFY(seen.Frame.width() <= seen.Screen.width() / 2);
    QVERIFY2(seen.TextHeight <= TErrorBox::MaxLines * seen.LineSpacing,
             qPrintable(QString::number(seen.TextHeight)));
    QVERIFY(seen.Text.contains(QChar(0x2026)));
    QVERIFY(seen.Text.startsWith(QString::fromUtf8("\u200e'\u2068") + input.left(8)));
    QVERIFY(seen.Text.endsWith(input.right(8) +
                               QString::fromUtf8("\u2069' is not a valid integer value.")));
    QCOMPARE(Edit1()->text(), input);
}

// The zone message in the message dialog: modal, the application title, no icon, one OK button
// that is default and escape, centred; the stamp is not read and Edit2 keeps its text.
void TUnit1Test::ZoneMessageDialog() {
    Convert("0");
    Zone.Result = ZoneState::CannotTell;
    QTest::mouseClick(CheckBox1(), Qt::LeftButton);
    TypeInto(Edit1(), "not a stamp");

    struct {
        bool Modal = false, IsMessageBox = true, OkIsDefault = false;
        QString Title;
        QStringList Labels, Buttons;
        int Pixmaps = 0, LabelHeight = 0, LineSpacing = 0;
        QPoint Centre, ScreenCentre;
        QWidget* Parent = nullptr;
        Qt::WindowFlags Flags;
    } seen;
    const bool opened =
        WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                  [&](QWidget* modal) {
                      seen.Modal = modal->isModal();
                      seen.IsMessageBox = qobject_cast<QMessageBox*>(modal) != nullptr;
                      seen.Title = modal->windowTitle();
                      for (auto* label : modal->findChildren<QLabel*>()) {
                          seen.Labels << label->text();
                          seen.Pixmaps += !label->pixmap().isNull();
                          seen.LabelHeight = label->height();
                          seen.LineSpacing = label->fontMetrics().lineSpacing();
                      }
                      for (auto* button : modal->findChildren<QPushButton*>()) {
                          seen.Buttons << button->text();
                          seen.OkIsDefault = button->isDefault();
                      }
                      seen.Parent = modal->parentWidget();
                      seen.Flags = modal->windowFlags();
                      seen.Centre = modal->frameGeometry().center();
                      seen.ScreenCentre = modal->screen()->availableGeometry().center();
                      QTest::keyClick(modal, Qt::Key_Escape);
                  });

    QVERIFY(opened);
    QVERIFY(seen.Modal);
    QVERIFY(!seen.IsMessageBox);
    QCOMPARE(seen.Title, "kestrova_ui_tests");
    QCOMPARE(seen.Labels,
             QStringList({"The operating system cannot determine the current time zone."}));
    QCOMPARE(seen.Pixmaps, 0);
    QVERIFY(seen.LabelHeight < 2 * seen.LineSpacing);  // on one line: it fits in half the screen
    QCOMPARE(seen.Parent, FForm.get());
    QVERIFY(!seen.Flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!seen.Flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(seen.Flags, DialogFlags);
    QCOMPARE(seen.Buttons, QStringList({"OK"}));
    QVERIFY(seen.OkIsDefault);
    // Centred to within the frame's width, which the window system tells only once it is shown.
    QVERIFY(qAbs(seen.Centre.x() - seen.ScreenCentre.x()) <= 3);
    QVERIFY(qAbs(seen.Centre.y() - seen.ScreenCentre.y()) <= 3);
    QVERIFY(!QApplication::activeModalWidget());  // Escape closed it
    QCOMPARE(Edit2()->text(), "1/1/70");
    QCOMPARE(Edit1()->text(), "not a stamp");
}

void TUnit1Test::LongMessageWrapsAtHalfTheScreen() {
    const QString text = QString("a long message ").repeated(40).trimmed();
    int labelWidth = 0, labelHeight = 0, lineHeight = 0, halfScreen = 0;
    QString shown;
    const bool opened = WithModal([&] { TApplication::Instance().ShowMessage(text); },
                                  [&](QWidget* modal) {
                                      auto* label = modal->findChild<QLabel*>();
                                      shown = label->text();
                                      labelWidth = label->width();
                                      labelHeight = label->height();
                                      lineHeight = label->fontMetrics().height();
                                      halfScreen = modal->screen()->availableGeometry().width() / 2;
                                      QTest::keyClick(modal, Qt::Key_Return);  // the default button
                                  });
    QVERIFY(opened);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown, text);
    QVERIFY(labelWidth <= halfScreen);
    QVERIFY(labelHeight >= 3 * lineHeight);
}

// Blanks up to two characters short of the box's limit, "42" and more digits, pasted: the box
// keeps the text up to its limit, and the conversion reads what it holds, 42 seconds.
void TUnit1Test::APasteBeyondTheLimitReachesTheConversionCut() {
    const QString stamp = QString(TEdit::MaxLength - 2, u' ') + "42" + "999";
    QApplication::clipboard()->setText(stamp);
    Edit1()->setFocus();
    QTest::keySequence(Edit1(), QKeySequence::Paste);
    QCOMPARE(Edit1()->text().size(), TEdit::MaxLength);
    QTest::mouseClick(Button1(), Qt::LeftButton);
    QCOMPARE(Edit2()->text(), "1/1/70 12:00:42 am");
}

// A change of the system's locale settings reaches the application; it reloads the regional
// formats from the environment, and the next conversion uses them.
void TUnit1Test::SettingsReloadChangesTheNextResult() {
    Converter = SystemStampConverter();
    const TLocaleSetting locale;
    locale.Change("en_US.UTF-8");
    Convert("0");
    QCOMPARE(Edit2()->text(), "01/01/1970");
    locale.Change("de_DE.UTF-8");
    Convert("0");
    QCOMPARE(Edit2()->text(), "01.01.1970");
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv, [](std::string_view text, bool sourceIsGmt) {
        return kestrova::Converter(text, sourceIsGmt);
    });
    kestrova::TUnit1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "Unit1Test.moc"
