// The application object: start-up, the error display, the message dialog and the reload of
// the regional formats when the system's locale settings change.
//
//   ReloadRegionalFormats();             // the user's locale, before anything else
//   TApplication app(argc, argv);        // title "kestrova" for the executable kestrova
//   TForm1 Form1;                        // the main form
//   Form1.show();
//   return app.exec();
//
// The captions and the error box's text follow the rules of ApplicationText.h. Qt's own texts
// (a box's context menu, the error box's button) are in the user's language where Qt has them.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "SystemServices.h"

namespace kestrova {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Takes Qt's own options from the command line, as QApplication does (the program reads the
    // rest: CommandLine.h), and the converter the window uses. Sets MAINICON as every window's
    // icon and the faces that stand in for the form's font, and loads Qt's own texts in the
    // user's language.
    TApplication(int& argc, char** argv, TStampConverter converter = SystemStampConverter());

    // Returns the one application object.
    static TApplication& Instance();

    // The application title, derived from the executable's file name.
    const QString& Title() const noexcept { return FTitle; }

    // Makes `form` the main form when there is none: the first form made becomes the main form,
    // and the next one does once that is gone. The dialogs belong to the main form.
    void AddForm(QWidget& form);

    // Converts `text` with the application's converter. Throws EConvertError for invalid text.
    ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt) const;

    // Runs `handler`, an event handler of ours that Qt calls into. Qt's frames let no exception
    // pass: an exception that leaves the handler is caught here, the one place, and shown by
    // the error display; then the program carries on.
    static void Dispatch(const std::function<void()>& handler);

    // The error display: TErrorBox, transient for the main form, with the exception's message:
    // an EConvertError's with the user's text set apart (and elided to fit), any other as
    // ErrorBoxText() of its message.
    void ShowException(const std::exception& error);

    // The message dialog: TMessageForm with `text`, transient for the main form.
    void ShowMessage(const QString& text);

signals:
    // The regional formats were loaded again, after a change of the system's locale settings.
    void RegionalFormatsReloaded();

protected:
    // Reloads the regional formats when Qt reports a change of the system's locale settings.
    bool event(QEvent* event) override;

private:
    // Loads the catalogue of Qt's own texts for the user's language (that of messages:
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG) from Qt's translations; with none for the language,
    // Qt's texts stay English. The program's own texts are not Qt's and never change.
    void LoadQtTexts();

    QString FTitle;
    TStampConverter FConverter;
    QPointer<QWidget> FMainForm;
    QTranslator FQtTexts;
};

}  // namespace kestrova
