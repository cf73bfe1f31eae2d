// Drives the real window as a user does: types into Edit1, clicks Button1, reads Edit2, and
// reads and closes the error box and the message dialog as they appear on the screen.
//
// The window converts with a fixed time zone (UTC+2, standard time) and the default regional
// formats ("m/d/yy", "h:mm:ss AMPM"), except where the system's formats are the point.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Application.h"
#include "FormLayout.h"
#include "Unit1.h"

namespace kestrova {
namespace {

// A time zone that answers what the test sets: UTC+2 in standard time unless told otherwise.
class TFakeZone : public TimeZoneSource {
public:
    std::uint32_t GetTimeZoneInformation(TimeZoneInformation& info) const override {
        info = {-120, 0, -60};
        return Result;
    }

    std::uint32_t Result = TIME_ZONE_ID_STANDARD;
};

TFakeZone Zone;
const TRegionalFormats DefaultFormats;

ConversionOutcome FixedConversion(std::string_view text, bool sourceIsGmt) {
    return ConvertStamp(text, sourceIsGmt, Zone, DefaultFormats);
}

// What the window converts with; each test starts with FixedConversion.
TConverter Converter = FixedConversion;

// Runs `action` and calls `inspect` with the first modal window that opens while it runs;
// `inspect` must close it. Returns whether one opened.
bool WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !seen) {
            seen = true;
            poll.stop();
            inspect(modal);
        }
    });
    poll.start(5);
    action();
    poll.stop();
    return seen;
}

// Replaces the text of `edit` as a user does: select all, delete, type.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

}  // namespace

class TUnit1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void LayoutTable_data();
    void LayoutTable();
    void FormAndTabOrder();
    void MainIcon();

    void ConversionFollowsCheckBox();
    void EnterConvertsNothing();
    void ErrorBox_data();
    void ErrorBox();
    void ZoneMessageDialog();
    void LongMessageWrapsAtHalfTheScreen();
    void FortyThousandCharactersReachTheConversion();
    void SettingsReloadChangesTheNextResult();

private:
    template <class T>
    T* Control(const char* name) const {
        return form->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* Edit1() const { return Control<QLineEdit>("Edit1"); }
    QLineEdit* Edit2() const { return Control<QLineEdit>("Edit2"); }
    QPushButton* Button1() const { return Control<QPushButton>("Button1"); }
    QCheckBox* CheckBox1() const { return Control<QCheckBox>("CheckBox1"); }

    // Types `stamp` into Edit1 and clicks Button1, expecting no dialog.
    void Convert(const QString& stamp) {
        TypeInto(Edit1(), stamp);
        QVERIFY(!WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                           [](QWidget* modal) { modal->close(); }));
    }

    std::unique_ptr<TForm1> form;
};

void TUnit1Test::init() {
    Zone.Result = TIME_ZONE_ID_STANDARD;
    Converter = FixedConversion;
    form = std::make_unique<TForm1>();
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TUnit1Test::cleanup() {
    form.reset();
}

// One row for each control of Form1's stored layout, the one both front ends are made from.
void TUnit1Test::LayoutTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    const std::map<std::string, QString> qtClasses = {{"Label", "QLabel"},
                                                      {"Button", "QPushButton"},
                                                      {"Edit", "QLineEdit"},
                                                      {"CheckBox", "QCheckBox"}};
    QFile stored(QStringLiteral(KESTROVA_FORM1_LAYOUT_FILE));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const auto layout = ReadFormLayout(stored.readAll().toStdString());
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

    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form.get());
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
    QCOMPARE(form->objectName(), "Form1");
    QCOMPARE(form->windowTitle(), "Kestrova");
    QCOMPARE(form->pos(), QPoint(192, 107));
    QCOMPARE(form->size(), QSize(346, 67));
    QCOMPARE(form->font().family(), "MS Sans Serif");
    QCOMPARE(form->font().pointSize(), 8);
    QCOMPARE(form->findChildren<QWidget*>().size(), 6);

    // A sizeable window with minimise and maximise.
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->minimumSize() != form->maximumSize());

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

    // The button is no default button and no caption carries an accelerator.
    QVERIFY(!Button1()->isDefault());
    QVERIFY(!Button1()->autoDefault());
    QVERIFY(!CheckBox1()->isChecked());
    QVERIFY(!Edit2()->isReadOnly());
}

void TUnit1Test::MainIcon() {
    const QImage icon(QStringLiteral(":/MAINICON.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             icon.convertToFormat(QImage::Format_ARGB32));
}

// Text typed into Edit2 is overwritten; the same press gives the same text; the check box
// alone changes the next result; Edit1 is never changed.
void TUnit1Test::ConversionFollowsCheckBox() {
    TypeInto(Edit2(), "typed by the user");
    Convert("0");
    QCOMPARE(Edit2()->text(), "1/1/70");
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
            QTest::keyClick(form.get(), Qt::Key_Return);
        },
        [](QWidget* modal) { modal->close(); });
    QVERIFY(!opened);
    QCOMPARE(Edit2()->text(), "");
}

void TUnit1Test::ErrorBox_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "'' is not a valid integer value.";
    QTest::newRow("letters") << "abc"
                             << "'abc' is not a valid integer value.";
    QTest::newRow("quotes the integer part") << "12:00.5"
                                             << "'12:00' is not a valid integer value.";
}

// The error box as it appears: critical icon, the application title, the message with its
// final period, one OK button. Both boxes keep their text: Edit2 holds the stale result.
void TUnit1Test::ErrorBox() {
    QFETCH(QString, input);
    QFETCH(QString, message);
    Convert("0");

    struct {
        bool modal = false;
        QString title, text, className;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
    } seen;
    TypeInto(Edit1(), input);
    const bool opened =
        WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                  [&](QWidget* modal) {
                      seen.className = modal->metaObject()->className();
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      if (!box) {
                          modal->close();
                          return;
                      }
                      seen.modal = box->isModal();
                      seen.title = box->windowTitle();
                      seen.text = box->text();
                      seen.icon = box->icon();
                      for (QAbstractButton* button : box->buttons()) {
                          seen.buttons << box->standardButton(button);
                      }
                      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                  });

    QVERIFY(opened);
    QCOMPARE(seen.className, "QMessageBox");
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, "kestrova_ui_tests");
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Edit1()->text(), input);
    QCOMPARE(Edit2()->text(), "1/1/70");

    Convert("60");  // ready for the next conversion
    QCOMPARE(Edit2()->text(), "1/1/70 12:01:00 am");
}

// The zone message in the message dialog: modal, the application title, no icon, one OK button
// that is default and escape, centred; the stamp is not read and Edit2 keeps its text.
void TUnit1Test::ZoneMessageDialog() {
    Convert("0");
    Zone.Result = TIME_ZONE_ID_INVALID;
    QTest::mouseClick(CheckBox1(), Qt::LeftButton);
    TypeInto(Edit1(), "not a stamp");

    struct {
        bool modal = false, isMessageBox = true, okIsDefault = false;
        QString title;
        QStringList labels, buttons;
        int pixmaps = 0;
        QPoint centre, screenCentre;
    } seen;
    const bool opened =
        WithModal([&] { QTest::mouseClick(Button1(), Qt::LeftButton); },
                  [&](QWidget* modal) {
                      seen.modal = modal->isModal();
                      seen.isMessageBox = qobject_cast<QMessageBox*>(modal) != nullptr;
                      seen.title = modal->windowTitle();
                      for (auto* label : modal->findChildren<QLabel*>()) {
                          seen.labels << label->text();
                          seen.pixmaps += !label->pixmap().isNull();
                      }
                      for (auto* button : modal->findChildren<QPushButton*>()) {
                          seen.buttons << button->text();
                          seen.okIsDefault = button->isDefault();
                      }
                      seen.centre = modal->frameGeometry().center();
                      seen.screenCentre = modal->screen()->availableGeometry().center();
                      QTest::keyClick(modal, Qt::Key_Escape);
                  });

    QVERIFY(opened);
    QVERIFY(seen.modal);
    QVERIFY(!seen.isMessageBox);
    QCOMPARE(seen.title, "kestrova_ui_tests");
    QCOMPARE(seen.labels,
             QStringList({"The operating system cannot determine the current time zone."}));
    QCOMPARE(seen.pixmaps, 0);
    QCOMPARE(seen.buttons, QStringList({"OK"}));
    QVERIFY(seen.okIsDefault);
    // Centred to within the frame's width, which the window system tells only once it is shown.
    QVERIFY(qAbs(seen.centre.x() - seen.screenCentre.x()) <= 3);
    QVERIFY(qAbs(seen.centre.y() - seen.screenCentre.y()) <= 3);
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

// 39,998 blanks and "42", pasted: past Qt's usual 32,767-character cut, the whole text reaches
// the conversion, which skips the blanks and reads 42 seconds.
void TUnit1Test::FortyThousandCharactersReachTheConversion() {
    const QString stamp = QString(39'998, u' ') + "42";
    QApplication::clipboard()->setText(stamp);
    Edit1()->setFocus();
    QTest::keySequence(Edit1(), QKeySequence::Paste);
    QCOMPARE(Edit1()->text().size(), 40'000);
    QTest::mouseClick(Button1(), Qt::LeftButton);
    QCOMPARE(Edit2()->text(), "1/1/70 12:00:42 am");
}

// A change of the system's locale settings reaches the application; it reloads the regional
// formats from the environment, and the next conversion uses them.
void TUnit1Test::SettingsReloadChangesTheNextResult() {
    Converter = SystemConverter();
    const bool lcAllWasSet = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    const auto changeLocale = [](const char* name) {
        qputenv("LC_ALL", name);
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
    };

    changeLocale("en_US.UTF-8");
    Convert("0");
    const QString american = Edit2()->text();
    changeLocale("de_DE.UTF-8");
    Convert("0");
    const QString german = Edit2()->text();

    if (lcAllWasSet) {
        qputenv("LC_ALL", savedLcAll);
    } else {
        qunsetenv("LC_ALL");
    }
    ReloadRegionalFormats();
    QCOMPARE(american, "01/01/1970");
    QCOMPARE(german, "01.01.1970");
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
