#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

TApplication *Application()
{
    static TApplication app;
    return &app;
}

void TApplication::SetErrorBox(std::function<void(const QString &)> box) { box_ = std::move(box); }

void TApplication::ShowException(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    const QString message = own ? own->Message() : QString::fromUtf8(e.what());
    if (box_) {
        box_(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical,
                    Title.isEmpty() ? QApplication::applicationName() : Title, message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void InstallFontSubstitutes()
{
    // The form font is narrower than the Arial-metric sans at its 8 points:
    // the narrow face of that sans keeps the designed captions (the section
    // buttons' above all) inside their controls.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif"),
                                                            QStringLiteral("DejaVu Serif")});
}
