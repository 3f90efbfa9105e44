// The main window on a real desktop: Xvfb with the openbox window manager (tests/support/
// desktopsession.h), the simulated matrix found by discovery and entered from the device list.
// While the matrix is switched off, the link-loss box stays above the main window in the window
// manager's stacking order, through a click on the main window, a heartbeat tick and a refused
// click; once the matrix is back the box is gone and its state shown before the next tick. With
// another program in front, the box leaves that program its place and its keyboard; with a dialog
// of the page open, the box stands above the dialog. The file dialogs open centred over the main
// window, frame and all.
//
// The heartbeat is shortened through the switching widget's setter. In the first case it is still
// longer than the 2-s retry, so only the attempts made between the ticks can bring the state back
// before the next tick.
// The simulator is stopped and started again on the same loopback address and port, and discovery
// uses the real group: the suite runs only inside the private network namespace of the test
// command, and skips where that namespace, Xvfb, openbox or xdotool is missing (the case with
// another program also where xmessage is). KORVANE_SHOT_DIR names a folder for screenshots of the
// screen during the outage.

#include "app/message_dlg.h"
#include "app/widget.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/cmdmaker.h"
#include "matrix/cardchnframe.h"
#include "matrix/matrixmainwidget.h"
#include "setting/bancardeditdlg.h"
#include "setting/matrixinfoframe.h"
#include "setting/matrixsettingpage.h"
#include "status/matrixctleditdlg.h"
#include "status/matrixstatuspage.h"
#include "tests/support/desktopmatrix.h"
#include "tests/support/desktopsession.h"
#include "tests/support/devicewait.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace desktoptest;

namespace {

constexpr int kHeartBeatMs = 5000;
// The cases that only need a tick to pass during the outage.
constexpr int kShortHeartBeatMs = 1500;
const QString kAddress = QStringLiteral("127.0.0.64");

DesktopSession* g_desktop = nullptr;

QString stackingText(const QMap<unsigned long, QString>& names)
{
    return desktoptest::stackingText(*g_desktop, names);
}

void shoot(const QString& name)
{
    desktoptest::shoot(*g_desktop, name);
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startDesktopSuite(*g_desktop);
    }

    void linkLossBoxStaysInSight()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs))
            return;
        Widget& window = m.window;
        CMatrixWidget* widget = m.widget;
        SimProcess& sim = m.sim;
        QSignalSpy& records = *m.records;
        message_dlg* box = m.box();
        const unsigned long mainId = m.mainId;

        // Switched off: the box comes, a separate window of its own that the window manager keeps
        // above the main window.
        sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }, 5000));
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
        QVERIFY(!box->parentWidget());
        const unsigned long boxId = box->winId();
        QVERIFY(boxId != mainId);
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, mainId); }, 5000));
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { mainId, "main" } };

        // The operator clicks the main window (its title bar): the window manager raises it and
        // gives it the focus, and the box stays above it.
        QVERIFY(g_desktop->click(window.mapToGlobal(QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == mainId; }, 5000));
        QVERIFY(settle(*g_desktop));
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(names)));
        QVERIFY(box->isVisible());
        shoot(QStringLiteral("outage-after-click.png"));

        // Past a heartbeat tick the box is still there, above, and the keyboard is still the
        // main window's.
        QSignalSpy ticks(widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        QVERIFY(ticks.wait(kHeartBeatMs + 5000));
        QVERIFY(settle(*g_desktop)); // what the window manager does with a request comes after it
        QCOMPARE(g_desktop->activeWindow(), mainId);
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(names)));
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
        shoot(QStringLiteral("outage-after-click-and-tick.png"));

        // A refused click on an input: the same box says so, above the main window.
        window.ensureMatrixPage()->settingPage()->sl_switchClicked();
        QVERIFY(g_desktop->click(widget->inputFrame(0)->mapToGlobal(widget->inputFrame(0)->rect().center())));
        QVERIFY(QTest::qWaitFor([&] { return box->infoText() == QStringLiteral("矩阵未连接!"); }, 3000));
        QVERIFY(settle(*g_desktop));
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(names)));
        QVERIFY(box->isVisible());
        QVERIFY(!widget->inputChannel(0).card->m_selected);
        shoot(QStringLiteral("outage-refused-click.png"));

        // Switched on again right after a tick, so the next tick is a whole period away: the state
        // is there, and the box gone, before it.
        ticks.clear();
        QVERIFY(ticks.wait(kHeartBeatMs + 5000));
        ticks.clear();
        const int before = records.count();
        QVERIFY2(sim.start(m.common + QStringList{ "--port", QString::number(m.port) }), qPrintable(sim.log()));
        QVERIFY(QTest::qWaitFor([&] { return records.count() > before && !box->isVisible(); }, 3 * kHeartBeatMs));
        QCOMPARE(ticks.count(), 0);
        QVERIFY(widget->cmdMaker()->m_connected);
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->stacking().contains(boxId); }, 3000));
        shoot(QStringLiteral("matrix-back.png"));
    }

    // The operator works in another program when the matrix goes away. Neither the loss nor a
    // tick raises Korvane over that program or takes its keyboard: the desktop is asked for
    // attention, and the box shows above the main window once the operator is back. A box that is
    // up when the operator goes to the other program again stays under it through a tick.
    void otherProgramKeepsTheKeyboard()
    {
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        // The other program, over the middle of the main window, where the box will open.
        OtherProgram other(*g_desktop);
        if (!m.entered(kShortHeartBeatMs) || !other.started())
            return;
        const unsigned long otherId = other.id;
        QVERIFY(g_desktop->activate(otherId));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == otherId; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
        QVERIFY(g_desktop->isAbove(otherId, m.mainId));
        QVERIFY(!g_desktop->demandsAttention(m.mainId));

        // Switched off, and a tick later: the other program is in front of every Korvane window
        // and has the keyboard, and the main window asks for attention.
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { otherId, "other" } };
        const auto otherInFront = [&] {
            QCOMPARE(g_desktop->activeWindow(), otherId);
            QVERIFY2(g_desktop->isAbove(otherId, m.mainId), qPrintable(stackingText(names)));
            QVERIFY2(!g_desktop->isMapped(boxId) || g_desktop->isAbove(otherId, boxId), qPrintable(stackingText(names)));
            // Asked once Qt has seen the switch too, which may come after a tick.
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000));
        };
        QSignalSpy ticks(m.widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        m.sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000));
        ticks.clear();
        QVERIFY(ticks.wait(kShortHeartBeatMs + 5000));
        QVERIFY(settle(*g_desktop)); // what the window manager does with a request comes after it
        otherInFront();
        if (QTest::currentTestFailed())
            return;
        shoot(QStringLiteral("outage-behind-another-program.png"));

        // Back in Korvane (a click on its title bar): the box is above the main window, which
        // keeps the keyboard.
        QVERIFY(g_desktop->click(m.window.mapToGlobal(QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 5000));
        QVERIFY2(QTest::qWaitFor([&] { return m.box()->isVisible() && g_desktop->isAbove(boxId, m.mainId); }, 3000),
                 qPrintable(stackingText(names)));
        QVERIFY2(g_desktop->isAbove(m.mainId, otherId), qPrintable(stackingText(names)));
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
        QCOMPARE(g_desktop->activeWindow(), m.mainId);
        shoot(QStringLiteral("outage-operator-back.png"));

        // Off to the other program again, the box up: a tick leaves it with Korvane's windows.
        QVERIFY(g_desktop->activate(otherId));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == otherId; }, 5000));
        ticks.clear();
        QVERIFY(ticks.wait(kShortHeartBeatMs + 5000));
        QVERIFY(settle(*g_desktop));
        otherInFront();
        QVERIFY(g_desktop->isMapped(boxId));
        QVERIFY2(g_desktop->isAbove(boxId, m.mainId), qPrintable(stackingText(names)));
    }

    // A dialog of the page is open during an outage (open at the loss, or opened during it): the
    // box stands above the dialog at once, and after a tick still does; in the control-card
    // dialog a refused setting says so in a box of its own, on top, and leaves the page's box
    // above the dialog; once the dialog is closed the box is above the main window again. The
    // heartbeat is held while the test looks at what the loss and the operator's actions do.
    void linkBoxAboveAnOpenDialog_data()
    {
        QTest::addColumn<bool>("controlCard");
        QTest::addColumn<bool>("openedDuringTheOutage");
        QTest::newRow("board-card dialog open at the loss") << false << false;
        QTest::newRow("control-card dialog opened during the outage") << true << true;
    }

    void linkBoxAboveAnOpenDialog()
    {
        QFETCH(bool, controlCard);
        QFETCH(bool, openedDuringTheOutage);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kShortHeartBeatMs))
            return;
        CMatrixMainWidget* page = m.window.ensureMatrixPage();
        QPushButton* button = nullptr;
        QDialog* dialog = nullptr;
        if (controlCard) {
            page->sl_showStatusPage();
            button = page->statusPage()->findChild<QPushButton*>(QStringLiteral("ctrlEditBtn"));
            dialog = page->statusPage()->ensureCtlEditDlg();
        } else {
            // The operator picks an input card: its settings are what the dialog changes.
            CCardChnFrame* card = m.widget->inputFrame(0);
            QVERIFY(g_desktop->click(card->mapToGlobal(card->rect().center())));
            button = page->settingPage()->infoFrame()->findChild<QPushButton*>(QStringLiteral("banEditBtn"));
            QVERIFY(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
            dialog = page->settingPage()->infoFrame()->ensureEditDialog();
        }
        QVERIFY(button && dialog);
        if (openedDuringTheOutage) {
            if (!m.lost())
                return;
        }

        // The operator presses the dialog's button; the dialog runs modally, and the checks run
        // inside it.
        const QString shot = QLatin1String(controlCard ? "outage-control-card-dialog.png" : "outage-board-card-dialog.png");
        QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, button))); }, [&]() -> QWidget* { return dialog; },
                            [&](QWidget*) { inDialog(m, dialog, controlCard, openedDuringTheOutage, shot); }, 30000));
        if (QTest::currentTestFailed())
            return;

        // The dialog closed (the heartbeat still held): the box is back over the main window, and
        // a click on the main window leaves it above.
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" } };
        QVERIFY(g_desktop->click(m.window.mapToGlobal(QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 5000));
        QVERIFY(settle(*g_desktop));
        QVERIFY(m.box()->isVisible());
        QVERIFY2(g_desktop->isAbove(boxId, m.mainId), qPrintable(stackingText(names)));
    }

    // The import and export file dialogs open over the main window, centred on it frame and all,
    // as every other dialog does: the first time once the window manager has framed them, the
    // second time at once.
    void fileDialogsStandOverTheWindow()
    {
        Widget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->stacking().contains(window.winId()); }, 5000));
        for (const bool import : { true, false, true, false }) {
            QFileDialog* dialog = import ? window.ensureImportDialog() : window.ensureExportDialog();
            if (import)
                window.on_importBtn_clicked();
            else
                window.on_exportBtn_clicked();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->stacking().contains(dialog->winId()); }, 5000));
            QVERIFY(settle(*g_desktop)); // framed by the window manager
            const QRect frame = dialog->frameGeometry();
            QVERIFY(frame != dialog->geometry());
            const QPoint off = frame.center() - window.frameGeometry().center();
            shoot(QLatin1String(import ? "import-dialog.png" : "export-dialog.png"));
            dialog->reject();
            QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1 dialog %2,%3 off the window's centre")
                                                                .arg(QLatin1String(import ? "import" : "export"))
                                                                .arg(off.x())
                                                                .arg(off.y())));
        }

        // Qt's warning box of the import ("打开文件失败") stands over the window too, framed.
        QPoint off(-1000, -1000);
        ModalCloser closer([&](QWidget* box) {
            if (!QTest::qWaitFor([&] { return g_desktop->stacking().contains(box->winId()); }, 5000)) {
                box->close();
                return;
            }
            QVERIFY(settle(*g_desktop)); // framed by the window manager
            off = box->frameGeometry().center() - window.frameGeometry().center();
            shoot(QStringLiteral("import-warning.png"));
            box->close();
        });
        window.sl_importSelected(QDir::temp().filePath(QStringLiteral("missing.ini")));
        QVERIFY(closer.seen());
        QCOMPARE(closer.text(), QStringLiteral("打开文件失败"));
        QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 off the window's centre").arg(off.x()).arg(off.y())));
    }

private:
    void inDialog(EnteredMatrix& m, QDialog* dialog, bool controlCard, bool openedDuringTheOutage, const QString& shot)
    {
        QVERIFY(dialog->isVisible());
        const unsigned long dialogId = dialog->winId();
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isAbove(dialogId, m.mainId); }, 5000));
        QSignalSpy ticks(m.widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        if (!openedDuringTheOutage) {
            if (!m.lost())
                return;
        }
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { dialogId, "dialog" } };
        // At once, with no tick: the loss, or the dialog opened over the box, puts the box above
        // the dialog.
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, dialogId); }, 3000),
                 qPrintable(stackingText(names)));

        if (controlCard) {
            // A setting the control card cannot be given: "矩阵未连接!" in a box of its own, on top
            // (the page's box does not cover it), closed by the operator; the page's box is still
            // above the dialog.
            QString refusal;
            bool refusalOnTop = false;
            QTimer closer;
            connect(&closer, &QTimer::timeout, this, [&] {
                auto* box = qobject_cast<message_dlg*>(QApplication::activeModalWidget());
                if (!box || box == m.box() || !box->isVisible())
                    return;
                closer.stop();
                refusal = box->infoText();
                const auto onTop = [&] {
                    const QVector<unsigned long> order = g_desktop->stacking();
                    return !order.isEmpty() && order.last() == box->winId();
                };
                refusalOnTop = QTest::qWaitFor(onTop, 2000);
                refusalOnTop = settle(*g_desktop) && refusalOnTop; // whatever the page's box does about it, it has done
                refusalOnTop = refusalOnTop && onTop();
                box->reject();
            });
            closer.start(50);
            QVERIFY(QTest::qWaitFor([&] { return !static_cast<CMatrixCtlEditDlg*>(dialog)->isLinkConnected(); }, 5000));
            dialog->findChild<QPushButton*>(QStringLiteral("fan50Btn"))->click();
            closer.stop();
            QCOMPARE(refusal, QStringLiteral("矩阵未连接!"));
            QVERIFY(refusalOnTop);
            QVERIFY(settle(*g_desktop));
            QVERIFY2(g_desktop->isAbove(boxId, dialogId), qPrintable(stackingText(names)));
            QVERIFY(m.box()->isVisible());
        }

        // A tick later the box is above the dialog, the dialog above the main window.
        ticks.clear();
        m.widget->cmdMaker()->startHeartBeat(kShortHeartBeatMs);
        QVERIFY(ticks.wait(kShortHeartBeatMs + 5000));
        QVERIFY(settle(*g_desktop));
        QVERIFY(m.box()->isVisible());
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
        QVERIFY2(g_desktop->isAbove(boxId, dialogId), qPrintable(stackingText(names)));
        QVERIFY2(g_desktop->isAbove(dialogId, m.mainId), qPrintable(stackingText(names)));
        shoot(shot);
        m.widget->cmdMaker()->stopHeartBeat();
    }
};

int main(int argc, char** argv)
{
    return runDesktopSuite<TestDesktop>(argc, argv, g_desktop, QStringLiteral("openbox"));
}

#include "tst_desktop_netns.moc"
