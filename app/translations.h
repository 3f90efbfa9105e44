#pragma once

#include <QString>

class QCoreApplication;

// Installs the application's own translation (":/images/widgets_zh_cn.qm") and, beside it, Qt's
// translation of its own dialogs and buttons for the same language, so the import and export file
// dialogs speak Chinese like the rest. Qt's file comes from the system's Qt translations folder
// (Debian: qttranslations5-l10n); without it those dialogs stay in English. Returns whether Qt's
// translation was installed.
bool installTranslations(QCoreApplication& app);

// The file Qt's translation is loaded from.
QString qtTranslationFile();
