#include "Application.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>

#include <utility>

#include "ApplicationText.h"
#include "Dialogs.h"
#include "StampReading.h"

namespace kestrova {

namespace {

// The program's icon in every size drawn for the desktop (hicolor/<size>x<size>/apps/).
QIcon WindowIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/hicolor"), {QStringLiteral("kestrova.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv, TStampConverter converter)
    : QApplication(argc, argv),
      FTitle(QString::fromStdString(
          ApplicationTitle(QFile::encodeName(applicationFilePath()).toStdString()))),
      FConverter(std::move(converter)) {
    // The form's font, "MS Sans Serif", is a Windows font. Where it is missing, a face with
    // Arial's metrics stands in, so that every caption fits its stored width.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    setWindowIcon(WindowIcon());
    // The desktop entry's id, which the desktop ties the window to: Wayland's app id.
    setDesktopFileName(QStringLiteral(KESTROVA_APP_ID));
    LoadQtTexts();
}

void TApplication::LoadQtTexts() {
    // A catalogue of a right-to-left language turns every window around unless the direction is
    // set: the form keeps its stored places and the error box its left-to-right sentence.
    setLayoutDirection(Qt::LeftToRight);
    if (FQtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&FQtTexts);
    }
}

void TApplication::AddForm(QWidget& form) {
    if (!FMainForm) {
        FMainForm = &form;
    }
}

TApplication& TApplication::Instance() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

ConversionOutcome TApplication::ConvertStamp(std::string_view text, bool sourceIsGmt) const {
    return FConverter(text, sourceIsGmt);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Instance().ShowException(error);
    }
}

void TApplication::ShowException(const std::exception& error) {
    const auto* conversionError = dynamic_cast<const EConvertError*>(&error);
    TErrorBox box(FTitle, FMainForm);
    box.SetMessage(error.what(), conversionError ? conversionError->Quoted() : TTextSpan{});
    box.exec();
}

void TApplication::ShowMessage(const QString& text) {
    TMessageForm dialog(FTitle, text, FMainForm);
    dialog.exec();
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReloadRegionalFormats();
        emit RegionalFormatsReloaded();
    }
    return QApplication::event(event);
}

}  // namespace kestrova
