/*
 * Loads Qt's Russian catalogues into translators owned by the application object and keeps the
 * result in a property of that object, so later calls only read it back.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quor {

namespace {
constexpr char kInstalled[] = "quorRussianQtTranslations";
}

bool installRussianQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // An invalid value means no attempt yet. A stored false is valid too, so a failed first
    // attempt is not repeated.
    const QVariant done = app->property(kInstalled);
    if (done.isValid())
        return done.toBool();

    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    bool base = false;
    for (const char *catalogue : { "qt", "qtwebengine" }) {
        auto *translator = new QTranslator(app);
        const QString name = QString::fromLatin1(catalogue);
        if (translator->load(russian, name, QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator)) {
            // Only "qt" decides the result; a missing "qtwebengine" is just warned about.
            base = base || name == QLatin1String("qt");
            continue;
        }
        delete translator;
        qWarning().noquote()
            << QStringLiteral("Qt's Russian texts \"%1_ru\" not found in %2").arg(name, folder);
    }
    app->setProperty(kInstalled, base);
    return base;
}

} // namespace quor
