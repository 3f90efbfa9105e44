// Presets from the configuration file: any file content, imported as the operator would. The preset
// frame lists the presets of the device's group (none when the import refused the file), each one is shown in the switch list, applied by the switching widget against a
// loopback peer, and a new preset is saved beside them.
#include "app/configfile.h"
#include "app/resourceinit.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/presetbtn.h"
#include "tests/fuzz/fuzzconfig.h"

namespace {
fuzz::Sink* g_peer = nullptr;
CMatrixPreInfoFrame* g_frame = nullptr;
CMatrixWidget* g_widget = nullptr;
const QString kGroup = QStringLiteral("AA");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, true);
    initKorvaneResources();
    g_peer = new fuzz::Sink;
    g_frame = new CMatrixPreInfoFrame;
    g_frame->m_iniGroup = kGroup;
    g_frame->setMatrixModel(4);
    g_widget = new CMatrixWidget(4, nullptr);
    g_widget->m_iniGroup = kGroup;
    g_widget->setConnection(QStringLiteral("127.0.0.1"), g_peer->serverPort(), QString());
    if (!fuzz::runUntil([] { return g_peer->peer() != nullptr; }, 10000))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = configFilePath();
    const QByteArray content(reinterpret_cast<const char*>(data), int(size));
    fuzz::importConfiguration(content);

    g_frame->loadPresets(path);
    const QStringList names = g_frame->presetNames();
    if (names.size() != g_frame->presetNumbers().size() || names.size() > CMatrixPreInfoFrame::MAX_PRESETS)
        __builtin_trap();
    for (int index = 0; index < CMatrixPreInfoFrame::MAX_PRESETS; ++index) {
        CPresetBtn* button = g_frame->presetButton(index);
        if (!button)
            continue;
        if (button->m_id != index)
            __builtin_trap();
        Q_EMIT button->sig_clicked();
        g_widget->sl_applyPreset(index + 1, CConfigFile(path).presetRouting(kGroup, index + 1));
    }
    // A new preset is stored whenever a number is free, whatever the import took.
    const bool free = CConfigFile(path).newPresetNumber(kGroup) >= 0;
    if (!g_widget->sl_savePresetINI(path, QStringLiteral("new"), 1, true) && free)
        __builtin_trap();
    g_frame->loadPresets(path);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    g_peer->received().clear();
    return 0;
}
