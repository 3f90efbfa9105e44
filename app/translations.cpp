#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// The application's language: its own translation is Chinese (China) whatever the system's is.
const char kQtCatalogue[] = "qtbase_zh_CN.qm";
} // namespace

QString qtTranslationFile()
{
    return QDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath)).filePath(QLatin1String(kQtCatalogue));
}

bool installTranslations(QCoreApplication& app)
{
    // Both live as long as the application.
    auto* own = new QTranslator(&app);
    own->load(QStringLiteral(":/images/widgets_zh_cn.qm"));
    app.installTranslator(own);

    auto* qt = new QTranslator(&app);
    if (!qt->load(qtTranslationFile())) {
        delete qt;
        return false;
    }
    app.installTranslator(qt);
    return true;
}
