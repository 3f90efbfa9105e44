#include "app/configfile.h"
#include "app/firstframeprobe.h"
#include "app/instanceguard.h"
#include "app/localtimezone.h"
#include "app/message_dlg.h"
#include "app/resourceinit.h"
#include "app/translations.h"
#include "app/widget.h"
#include "log/asynclogwriter.h"
#include "log/consolechannel.h"
#include "log/logmanager.h"

#include <QApplication>

#include <X11/Xlib.h>
#include <malloc.h>

#include <memory>

int main(int argc, char* argv[])
{
    // A write past a file-size limit fails and is reported like any other failed write.
    ignoreFileSizeSignal();
    // The video preview draws from libVLC's own threads into our X window.
    XInitThreads();
    pinLocalTimeZone();
    // Pictures are decoded into buffers of megabytes that Qt converts and frees again, one after
    // another, while the window starts and while a matrix is entered. Above glibc's default
    // threshold each such buffer is a mapping of its own, every page of it faulted in afresh and
    // handed back on free; kept in the heap, a freed buffer's pages serve the next picture.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);

    QApplication app(argc, argv);
    initKorvaneResourcesButFirstPageStates();

    CInstanceGuard guard(QStringLiteral("QOBKey"), QStringLiteral("SystemObject"));
    if (!guard.isFirst()) {
        initFirstPageButtonStates();
        {
            message_dlg box(nullptr);
            box.setInfoText(QStringLiteral("程序已经打开!"));
            box.exec();
        }
        guard.release();
        return 0;
    }

    installTranslations(app);
    removeStaleScratchCopies();

    // The registry keeps the channel and the writer for the rest of the process.
    CLogManager::instance()->addChannel(std::make_shared<CConsoleChannel>("stdout", 0));
    CLogManager::instance()->setWriter(std::make_shared<CAsyncLogWriter>());

    Widget window;
    CFirstFrameProbe::installIfAsked(&window);
    window.show();
    // Shown, the first page is polished: its buttons' pressed pictures load when first needed.
    initFirstPageButtonStates();
    return app.exec();
}
