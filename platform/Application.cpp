#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMessageBox>

#include <algorithm>
#include <new>

TApplication *Application()
{
    static TApplication app;
    return &app;
}

void TApplication::SetErrorBox(std::function<void(const QString &)> box) { box_ = std::move(box); }

void TApplication::ShowException(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    QString message = own ? own->Message() : QString::fromUtf8(e.what());
    if (dynamic_cast<const std::bad_alloc *>(&e))
        message = QStringLiteral("Не хватает памяти: действие не выполнено");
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

QString InstalledFamily(const QString &name)
{
    // Only names with stand-ins are kept: before the substitutes are in, a
    // name has none and comes back as it is, without being remembered so.
    const QStringList standIns = QFont::substitutes(name);
    if (standIns.isEmpty())
        return name;
    static QHash<QString, QString> found;
    const auto known = found.constFind(name);
    if (known != found.cend())
        return *known;
    // (The substitutes come back in lower case; the database has the spelling.)
    QString family = name;
    const QStringList installed = QFontDatabase::families();
    for (const QString &standIn : standIns) {
        const auto match =
            std::find_if(installed.cbegin(), installed.cend(), [&standIn](const QString &f) {
                return f.compare(standIn, Qt::CaseInsensitive) == 0;
            });
        if (match != installed.cend()) {
            family = *match;
            break;
        }
    }
    found.insert(name, family);
    return family;
}
