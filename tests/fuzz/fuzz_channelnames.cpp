// Channel names from the configuration file: any file content, imported as the operator would, then
// (when the import took it) loaded into the switching widgets of an 8- and a 20-port matrix,
// renamed once and written back.
#include "app/configfile.h"
#include "app/resourceinit.h"
#include "matrix/elidedlabel.h"
#include "matrix/matrixwidget.h"
#include "tests/fuzz/fuzzconfig.h"

namespace {
CMatrixWidget* g_widgets[2] = {};
const QString kGroup = QStringLiteral("AA");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, true);
    initKorvaneResources();
    g_widgets[0] = new CMatrixWidget(4, nullptr);
    g_widgets[1] = new CMatrixWidget(3, nullptr);
    for (CMatrixWidget* widget : g_widgets)
        widget->m_iniGroup = kGroup;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), int(size));
    fuzz::importConfiguration(content);
    for (CMatrixWidget* widget : g_widgets) {
        widget->loadChannelNames();
        for (int k = 0; k < widget->portCount(); ++k)
            if (!widget->inputChannel(k).name || !widget->outputChannel(k).name)
                __builtin_trap();
    }
    // A rename writes every name back, whatever the import took; loading them again gives the
    // same names.
    CMatrixWidget* widget = g_widgets[0];
    if (!widget->setChannelName(0, widget->inputChannel(1).name->fullText()))
        __builtin_trap();
    QStringList before;
    for (int k = 0; k < widget->portCount(); ++k)
        before << widget->inputChannel(k).name->fullText() << widget->outputChannel(k).name->fullText();
    widget->loadChannelNames();
    QStringList after;
    for (int k = 0; k < widget->portCount(); ++k)
        after << widget->inputChannel(k).name->fullText() << widget->outputChannel(k).name->fullText();
    if (before != after)
        __builtin_trap();
    return 0;
}
