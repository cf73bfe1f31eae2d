// Qt's own texts in the user's language, the window's own in English: the program started in the
// locale of LC_ALL (CTest starts it in each locale of the check "language" in
// tests/CheckedLocales.txt). Edit1's context menu and
// the error box's button are Qt's; the captions, the error sentence, the message dialog's button
// and the form's left-to-right layout are the program's, and stay as stored.
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <map>
#include <memory>

#include "Application.h"
#include "Edit.h"
#include "Unit1.h"
#include "WithModal.h"

namespace kestrova {
namespace {

// What Qt's catalogue for the locale says.
struct TQtTexts {
    QString Undo;  // the context menu's first item, before its shortcut
    QString Ok;    // the standard OK button
};

// The texts as seen in each language (Debian's qt6-translations-l10n 6.4.2).
const std::map<QByteArray, TQtTexts> QtTextsByLocale = {
    {"C.UTF-8", {"&Undo", "OK"}},
    {"en_US.UTF-8", {"&Undo", "OK"}},
    {"de_DE.UTF-8", {QString::fromUtf8("&Rückgängig"), "OK"}},
    {"ja_JP.UTF-8", {QString::fromUtf8("元に戻す(&U)"), "OK"}},
    {"ko_KR.UTF-8", {QString::fromUtf8("실행 취소(&U)"), QString::fromUtf8("확인")}},
    // A right-to-left language: its catalogue would turn the window around.
    {"ar_EG.UTF-8", {QString::fromUtf8("&تراجع"), QString::fromUtf8("حسنًا")}},
};

// The texts of Qt's own catalogue for the language of `locale` ("de" of "de_DE.UTF-8"), read from
// Qt's translations folder by the catalogue's file name; Qt's English where it has none.
TQtTexts FromQtsCatalogue(const QByteArray& locale) {
    const QString language = QString::fromLatin1(locale.left(locale.indexOf('_')));
    QTranslator catalogue;
    const bool found = catalogue.load(QStringLiteral("qtbase_") + language,
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const auto text = [&](const char* context, const char* english) {
        const QString translated = found ? catalogue.translate(context, english) : QString();
        return translated.isEmpty() ? QString::fromLatin1(english) : translated;
    };
    return {text("QLineEdit", "&Undo"), text("QPlatformTheme", "OK")};
}

// The items of the context menu that `box` opens for a right click, each up to its shortcut.
QStringList ContextMenuItems(QWidget* box) {
    QStringList items;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            for (const QAction* action : menu->actions()) {
                items << action->text().section(u'\t', 0, 0);
            }
            menu->close();
        }
    });
    poll.start(5);
    const QPoint inBox(box->width() / 2, box->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inBox, box->mapToGlobal(inBox));
    QCoreApplication::sendEvent(box, &click);
    for (int waited = 0; items.isEmpty() && waited < 5'000; waited += 10) {
        QTest::qWait(10);
    }
    return items;
}

}  // namespace

class TLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void TheContextMenuInTheUsersLanguage();
    void TheErrorBoxsButtonInTheUsersLanguage();
    void TheWindowsOwnTextsAsStored();

private:
    // Qt's texts for the locale the test runs in: as seen, or else as its catalogue has them.
    static TQtTexts Expected() {
        const QByteArray locale = qgetenv("LC_ALL");
        const auto found = QtTextsByLocale.find(locale);
        return found != QtTextsByLocale.end() ? found->second : FromQtsCatalogue(locale);
    }

    template <typename T>
    T* Find(const char* name) const {
        return FForm->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<TForm1> FForm;
};

void TLanguageTest::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void TLanguageTest::cleanup() {
    FForm.reset();
}

// Edit1's context menu begins with Undo in the user's language, as every Qt program's does.
void TLanguageTest::TheContextMenuInTheUsersLanguage() {
    const QStringList items = ContextMenuItems(Find<TEdit>("Edit1"));
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.first(), Expected().Undo);
}

// The error box's one button is Qt's OK in the user's language; its sentence stays the program's.
void TLanguageTest::TheErrorBoxsButtonInTheUsersLanguage() {
    Find<TEdit>("Edit1")->setText("abc");
    QStringList buttons;
    QString sentence;
    const bool opened =
        WithModal([&] { QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton); },
                  [&](QWidget* modal) {
                      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                          for (const QAbstractButton* button : box->buttons()) {
                              buttons << button->text();
                          }
                          sentence = box->text();
                      }
                      modal->close();
                  });
    QVERIFY(opened);
    QCOMPARE(buttons, QStringList{Expected().Ok});
    QVERIFY2(sentence.endsWith("' is not a valid integer value."), qPrintable(sentence));
}

// The window keeps its captions, its message dialog's "OK" and its stored places, left to right,
// in every language.
void TLanguageTest::TheWindowsOwnTextsAsStored() {
    QCOMPARE(FForm->windowTitle(), "Kestrova");
    QCOMPARE(Find<QPushButton>("Button1")->text(), "->");
    QCOMPARE(Find<QLabel>("Label1")->text(), "UNIX");
    QCOMPARE(Find<QLabel>("Label2")->text(), "Windows");
    QCOMPARE(Find<QAbstractButton>("CheckBox1")->text(), "Source is GMT");
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(FForm->layoutDirection(), Qt::LeftToRight);

    QStringList buttons;
    const bool opened =
        WithModal([] { TApplication::Instance().ShowMessage("A message."); },
                  [&](QWidget* modal) {
                      for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
                          buttons << button->text();
                      }
                      modal->close();
                  });
    QVERIFY(opened);
    QCOMPARE(buttons, QStringList{"OK"});
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
