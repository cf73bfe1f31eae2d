#include "Application.h"

#include <QDialog>
#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <clocale>
#include <utility>

#include "ApplicationText.h"
#include "SystemServices.h"

namespace kestrova {

void ReloadRegionalFormats() {
    std::setlocale(LC_ALL, "");
    LoadRegionalFormats();
}

TConverter SystemConverter() {
    return [](std::string_view text, bool sourceIsGmt) {
        return kestrova::ConvertStamp(text, sourceIsGmt);
    };
}

TApplication::TApplication(int& argc, char** argv, TConverter converter)
    : QApplication(argc, argv),
      title(QString::fromStdString(
          ApplicationTitle(QFile::encodeName(applicationFilePath()).toStdString()))),
      converter(std::move(converter)) {
    // The form's font, "MS Sans Serif", is a Windows font. Where it is missing, a face with
    // Arial's metrics stands in, so that every caption fits its stored width.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
}

TApplication& TApplication::Instance() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

ConversionOutcome TApplication::ConvertStamp(std::string_view text, bool sourceIsGmt) const {
    return converter(text, sourceIsGmt);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Instance().ShowException(error);
    }
}

void TApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromStdString(ErrorBoxText(error.what())), QMessageBox::Ok);
    box.exec();
}

void TApplication::ShowMessage(const QString& text) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);

    // One line when the text fits in half the screen, wrapped to that width when it does not.
    const QRect screen = dialog.screen()->availableGeometry();
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    label->setMaximumWidth(screen.width() / 2);
    label->setMinimumWidth(
        std::min(label->fontMetrics().horizontalAdvance(text), label->maximumWidth()));

    // Enter presses the default button; Escape rejects the dialog, which the OK button closes
    // just the same.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addLayout(buttons);

    dialog.adjustSize();
    dialog.move(screen.center() - dialog.rect().center());
    dialog.exec();
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReloadRegionalFormats();
    }
    return QApplication::event(event);
}

}  // namespace kestrova
