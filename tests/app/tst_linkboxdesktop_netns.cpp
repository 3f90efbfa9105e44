// The link-loss box on a real desktop (Xvfb with openbox, tests/support/desktopsession.h) while
// the operator goes on working: it never takes the keyboard (keys typed into a dialog's field
// across the loss and the heartbeat's ticks all land in the field, and an Enter or a Space never
// dismisses the box unread), it stands above whichever Korvane window is on top (the about box, a
// file dialog) at once and after a tick, it never lifts Korvane above another program after a
// dialog closed, and it goes and comes with the main window's minimised state; a box waiting for
// the operator is not shown once the matrix is back meanwhile.
//
// "At once" cases hold the heartbeat, so that no tick falls between the action and the check and
// hides a box that would wait for the next one; "across a tick" cases let one pass. The simulator
// is switched off on a loopback address, and discovery uses the real group: the suite runs only
// inside the private network namespace of the test command, and skips where that namespace,
// Xvfb, openbox or xdotool is missing (the case with another program also where xmessage is).
// KORVANE_SHOT_DIR names a folder for screenshots.

#include "app/configfile.h"
#include "app/showmessagedlg.h"
#include "devices/dev_node.h"
#include "matrix/cardchnframe.h"
#include "matrix/iocardlabel.h"
#include "setting/bancardeditdlg.h"
#include "setting/matrixinfoframe.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/openpresetdlg.h"
#include "tests/support/desktopmatrix.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/suitesetup.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace desktoptest;

namespace {

constexpr int kHeartBeatMs = 1500;
const QString kAddress = QStringLiteral("127.0.0.65");

DesktopSession* g_desktop = nullptr;

QPushButton* mainButton(Widget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestLinkBoxDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startDesktopSuite(*g_desktop);
    }

    // The operator types into the board-card dialog's name field, one key at a time, while the
    // matrix goes away and the heartbeat ticks: every key, Space included, lands in the field,
    // the dialog keeps the keyboard, and the box is still up.
    void typingGoesToTheField()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs))
            return;
        CMatrixInfoFrame* info = m.window.ensureMatrixPage()->settingPage()->infoFrame();
        QVERIFY(g_desktop->click(centreOf(*g_desktop, m.widget->inputFrame(0))));
        QPushButton* button = info->findChild<QPushButton*>(QStringLiteral("banEditBtn"));
        QVERIFY(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
        CBanCardEditDlg* dialog = info->ensureEditDialog();

        QString typed;
        QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, button))); }, [&]() -> QWidget* { return dialog; },
                            [&](QWidget*) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("cardName_edit"));
            QVERIFY(field);
            QVERIFY(g_desktop->click(centreOf(*g_desktop, field)));
            QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }, 3000));
            field->clear();
            const auto typeSlowly = [&](const QString& keys, int pauseMs = 120) {
                for (const QChar key : keys) {
                    QVERIFY(g_desktop->type(QString(key)));
                    typed += key;
                    QTest::qWait(pauseMs);
                }
            };
            typeSlowly(QStringLiteral("ab"));
            m.sim.stop(); // the matrix goes away while the operator types
            QVERIFY(QTest::qWaitFor([&] { return m.box()->isVisible(); }, 5000));
            typeSlowly(QStringLiteral("c d"));
            // Across a tick of the outage, a key every 300 ms (the field takes 15 characters).
            QSignalSpy ticks(m.widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
            while (ticks.isEmpty() && typed.size() < 12)
                typeSlowly(typed.size() % 3 == 0 ? QStringLiteral(" ") : QStringLiteral("x"), 300);
            QVERIFY2(!ticks.isEmpty(), "the heartbeat did not tick while the operator typed");
            typeSlowly(QStringLiteral("y z"));
            QVERIFY(settle(*g_desktop));
            QCOMPARE(field->text(), typed);
            QCOMPARE(g_desktop->activeWindow(), dialog->winId());
            QVERIFY(m.box()->isVisible());
            QVERIFY(g_desktop->isAbove(m.box()->winId(), dialog->winId()));
            shoot(*g_desktop, QStringLiteral("typing-through-the-outage.png"));
        }));
    }

    // The preset save dialog opened during the outage starts with the keyboard in its name field;
    // the name typed across a tick and an Enter (which the dialog swallows) leave the box up, and
    // the dialog's button saves the preset under that name.
    void presetSavedAcrossATick()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs) || !m.lost())
            return;
        m.window.ensureMatrixPage()->settingPage()->sl_switchClicked();
        CMatrixPreInfoFrame* presets = m.window.ensureMatrixPage()->settingPage()->presetFrame();
        QPushButton* save = presets->findChild<QPushButton*>(QStringLiteral("savePresetBtn"));
        QVERIFY(save && save->isEnabled());

        const QString name = QStringLiteral("evening");
        QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, save))); },
                            [] { return qobject_cast<COpenPresetDlg*>(QApplication::activeModalWidget()); },
                            [&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("newNameEdit"));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == dialog->winId(); }, 3000));
            QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }, 3000));
            QVERIFY(g_desktop->type(name.left(3)));
            m.passTick();
            QVERIFY(g_desktop->type(name.mid(3)));
            QVERIFY(g_desktop->key(QStringLiteral("Return")));
            QVERIFY(settle(*g_desktop));
            QCOMPARE(field->text(), name);
            QVERIFY(dialog->isVisible());
            QVERIFY(m.box()->isVisible());
            QVERIFY(g_desktop->click(centreOf(*g_desktop, dialog->findChild<QPushButton*>(QStringLiteral("okBtn")))));
            QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 3000));
        }));
        QVERIFY(CConfigFile().presetNames(m.widget->m_iniGroup).contains(name));
        QVERIFY(m.box()->isVisible());
    }

    // The about box stays open as long as the operator leaves it: the box stands above it, at
    // once and after a tick, whether the about box was open at the loss or opened during it.
    void aboveTheAboutBox_data()
    {
        QTest::addColumn<bool>("openAtTheLoss");
        QTest::newRow("opened during the outage") << false;
        QTest::newRow("open at the loss") << true;
    }

    void aboveTheAboutBox()
    {
        QFETCH(bool, openAtTheLoss);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs))
            return;
        if (!openAtTheLoss) {
            if (!m.lost())
                return;
        }
        const auto findAbout = []() -> QWidget* {
            auto* box = qobject_cast<CShowMessageDlg*>(QApplication::activeModalWidget());
            return box && box->isAboutBox() ? box : nullptr;
        };
        QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "aboutBtn")))); }, findAbout,
                            [&](QWidget* about) {
            const unsigned long aboutId = about->winId();
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == aboutId; }, 5000));
            if (openAtTheLoss)
                m.lose();
            const unsigned long boxId = m.box()->winId();
            const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { aboutId, "about" } };
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, aboutId); }, 3000),
                     qPrintable(stackingText(*g_desktop, names)));
            m.passTick();
            QVERIFY(m.box()->isVisible());
            QVERIFY2(g_desktop->isAbove(boxId, aboutId), qPrintable(stackingText(*g_desktop, names)));
            QCOMPARE(g_desktop->activeWindow(), aboutId);
            shoot(*g_desktop, QStringLiteral("outage-about-box.png"));
        }));
    }

    // The import and the export file dialog, each opened ten times during an outage: once the
    // window manager has mapped and activated the dialog, the box stands above it, without a
    // tick; the dialog closed, the box is back above the main window.
    void aboveTheFileDialogs()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs) || !m.lost())
            return;
        const unsigned long boxId = m.box()->winId();
        for (int opening = 0; opening < 20; ++opening) {
            const bool import = opening % 2 == 0;
            QFileDialog* dialog = import ? m.window.ensureImportDialog() : m.window.ensureExportDialog();
            QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, import ? "importBtn" : "exportBtn"))));
            QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible(); }, 5000));
            const unsigned long dialogId = dialog->winId();
            const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { dialogId, "dialog" } };
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == dialogId; }, 5000));
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, dialogId) && m.box()->isVisible(); }, 2000),
                     qPrintable(QStringLiteral("opening %1 of the %2 dialog: ").arg(opening / 2 + 1).arg(QLatin1String(import ? "import" : "export"))
                                + stackingText(*g_desktop, names)));
            QVERIFY(settle(*g_desktop)); // nothing the window manager does afterwards buries it again
            QVERIFY2(g_desktop->isAbove(boxId, dialogId), qPrintable(stackingText(*g_desktop, names)));
            QCOMPARE(g_desktop->activeWindow(), dialogId);
            if (opening < 2)
                shoot(*g_desktop, QLatin1String(import ? "outage-import-dialog.png" : "outage-export-dialog.png"));
            dialog->reject();
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, m.mainId) && m.box()->isVisible(); }, 3000),
                     qPrintable(stackingText(*g_desktop, names)));
        }
    }

    // Ten times over: the board-card dialog open at the loss and a tick past, the box pressed away
    // and the dialog closed, then another program made active. The next tick, even one right after
    // the switch, leaves the other program in front of every Korvane window, with the keyboard,
    // and Korvane's task bar entry asks for attention; back in Korvane, the box is above the main
    // window. The matrix is switched on again for each run.
    void otherProgramKeepsTheFrontAfterADialog()
    {
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!m.entered(kHeartBeatMs) || !other.started())
            return;
        CMatrixInfoFrame* info = m.window.ensureMatrixPage()->settingPage()->infoFrame();
        QPushButton* button = info->findChild<QPushButton*>(QStringLiteral("banEditBtn"));
        CBanCardEditDlg* dialog = info->ensureEditDialog();
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { other.id, "other" } };

        for (int run = 1; run <= 10; ++run) {
            if (run > 1) {
                m.comeBack();
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(g_desktop->activate(m.mainId));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 5000));
            // The operator picks input 1's card; one still picked from the run before is put down
            // by a click, so input 2's is picked first (a second click on the same card at once
            // would be a double click).
            const auto pick = [&](int input) {
                CIOCardLabel* card = m.widget->inputChannel(input).card;
                QSignalSpy clicked(card, &CIOCardLabel::sig_clicked);
                QVERIFY(g_desktop->click(centreOf(*g_desktop, m.widget->inputFrame(input))));
                QVERIFY(clicked.count() > 0 || clicked.wait(5000));
                QVERIFY(card->m_selected);
            };
            if (m.widget->inputChannel(0).card->m_selected)
                pick(1);
            pick(0);
            QVERIFY(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
            QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, button))); },
                                [&]() -> QWidget* { return dialog; }, [&](QWidget*) {
                QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == dialog->winId(); }, 5000));
                m.lose();
                m.passTick();
                QVERIFY(m.box()->isVisible());
                m.pressBoxAway();
                QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == dialog->winId(); }, 3000));
                QVERIFY(g_desktop->key(QStringLiteral("Escape")));
                QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 3000));
            }));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(g_desktop->activate(other.id));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));

            // A tick right away, while Qt's own view of the focus may still be Korvane's.
            m.passTick(50);
            const QString where = QStringLiteral("run %1: ").arg(run) + stackingText(*g_desktop, names);
            QVERIFY2(g_desktop->activeWindow() == other.id, qPrintable(where));
            QVERIFY2(g_desktop->isAbove(other.id, m.mainId), qPrintable(where));
            QVERIFY2(!g_desktop->isMapped(boxId) || g_desktop->isAbove(other.id, boxId), qPrintable(where));
            // Asked once Qt has seen the switch, which may come after the tick.
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where));
            if (run == 1)
                shoot(*g_desktop, QStringLiteral("outage-after-a-dialog-behind-another-program.png"));

            // Back in Korvane (its task bar entry): the box is above the main window, which has
            // the keyboard.
            QVERIFY(g_desktop->activate(m.mainId));
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId); }, 3000),
                     qPrintable(stackingText(*g_desktop, names)));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 3000));
            QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
        }
    }

    // Minimised during the outage, with the box up or pressed away: no tick maps the box alone on
    // the desktop (nor gives it the keyboard), and the task bar entry asks for attention;
    // restored, the main window has the box above it.
    void hiddenWithTheMinimisedWindow_data()
    {
        QTest::addColumn<bool>("pressedAway");
        QTest::newRow("box up at the minimise") << false;
        QTest::newRow("box pressed away before the minimise") << true;
    }

    void hiddenWithTheMinimisedWindow()
    {
        QFETCH(bool, pressedAway);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs) || !m.lost())
            return;
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" } };
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId); }, 3000));
        if (pressedAway) {
            m.pressBoxAway();
            QVERIFY(QTest::qWaitFor([&] { return !g_desktop->isMapped(boxId); }, 3000));
        }
        QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "minBtn"))));
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->isMapped(m.mainId); }, 5000));

        m.passTick();
        m.passTick();
        QVERIFY(!g_desktop->isMapped(m.mainId));
        QVERIFY2(!g_desktop->isMapped(boxId), qPrintable(stackingText(*g_desktop, names)));
        QVERIFY(g_desktop->activeWindow() != boxId);
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000));
        shoot(*g_desktop, QStringLiteral("outage-minimised.png"));

        // Restored from the task bar: the box is above the main window, the keyboard the main
        // window's.
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isMapped(m.mainId); }, 5000));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId); }, 3000),
                 qPrintable(stackingText(*g_desktop, names)));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 3000));
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
        m.passTick();
        QVERIFY2(g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId), qPrintable(stackingText(*g_desktop, names)));
        QCOMPARE(g_desktop->activeWindow(), m.mainId);
        shoot(*g_desktop, QStringLiteral("outage-restored.png"));
    }

    // The matrix comes back while the box waits for the operator (the main window minimised, or
    // another program in front since before the loss): once the operator is back in Korvane, no
    // box is shown, and none comes at a tick.
    void noBoxOnceTheMatrixIsBack_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("main window minimised") << true;
        QTest::newRow("another program in front") << false;
    }

    void noBoxOnceTheMatrixIsBack()
    {
        QFETCH(bool, minimised);
        const char* missing = OtherProgram::missing();
        if (!minimised && missing)
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs))
            return;
        OtherProgram other(*g_desktop);
        const unsigned long boxId = m.box()->winId();
        if (minimised) {
            if (!m.lost())
                return;
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId); }, 3000));
            QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "minBtn"))));
            QVERIFY(QTest::qWaitFor([&] { return !g_desktop->isMapped(m.mainId); }, 5000));
        } else {
            if (!other.started())
                return;
            QVERIFY(g_desktop->activate(other.id));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
            m.sim.stop();
            m.widget->cmdMaker()->stopHeartBeat();
        }
        m.passTick();
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000));
        QVERIFY(!g_desktop->isMapped(boxId));

        m.comeBack();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId && g_desktop->isMapped(m.mainId); }, 5000));
        m.passTick();
        QVERIFY(!m.box()->isVisible());
        QVERIFY(!g_desktop->isMapped(boxId));
    }
};

int main(int argc, char** argv)
{
    return runDesktopSuite<TestLinkBoxDesktop>(argc, argv, g_desktop, QStringLiteral("openbox"));
}

#include "tst_linkboxdesktop_netns.moc"
