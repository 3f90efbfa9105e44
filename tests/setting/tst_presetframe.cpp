/*
 * Tests for CMatrixPreInfoFrame, the panel that shows a matrix's switch list (one input label and
 * one outputs label per row) next to a grid of stored presets. Each test first stores preset
 * entries under kGroup in the configuration file, then points a frame at that group and loads
 * them. The tests then drive the frame through its slots, buttons or signals and check labels,
 * scrolling, selection, emitted signals or the file. Dialogs raised along the way are answered by
 * a ModalCloser, which also reports where the box was placed. init removes the configuration
 * before every test, so no test sees another's presets.
 */
#include "app/configfile.h"
#include "matrix/elidedlabel.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/presetbtn.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"
#include "tests/support/testfiles.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kGroup = QStringLiteral("AA:BB:CC:DD:EE:01");

// Removing the group first drops keys left by an earlier call, so the group holds exactly the
// given entries; each pair is written as key and value inside the group.
void storePresets(const QList<QPair<QString, QString>>& entries)
{
    auto config = openConfig();
    config->remove(kGroup);
    config->beginGroup(kGroup);
    for (const auto& entry : entries)
        config->setValue(entry.first, entry.second);
}

// Text, look, visibility, least width and place of every row of the switch list.
QStringList rowLooks(CMatrixPreInfoFrame& frame)
{
    // Each of the MAX_ROWS rows adds two strings, one for its input label and one for its outputs
    // label. Two frames that produce equal lists look the same row by row.
    QStringList out;
    for (int k = 0; k < CMatrixPreInfoFrame::MAX_ROWS; ++k) {
        for (const CElidedLabel* label : { frame.inputLabel(k), frame.outputsLabel(k) }) {
            // The position is mapped into the frame's coordinates, so frames at different places
            // on screen still compare equal.
            const QRect place(label->mapTo(&frame, QPoint()), label->size());
            out << QStringLiteral("%1 %2|%3|%4|%5|%6,%7 %8x%9")
                       .arg(k)
                       .arg(label->fullText(), label->styleSheet())
                       .arg(label->isVisibleTo(&frame))
                       .arg(label->minimumWidth())
                       .arg(place.x())
                       .arg(place.y())
                       .arg(place.width())
                       .arg(place.height());
        }
    }
    return out;
}

} // namespace

// initTestCase runs once before all tests and init before each one; every preset test sets
// m_iniGroup before loadPresets so the right group is read.
class TestPresetFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void init()
    {
        removeConfiguration();
    }

    void construction()
    {
        CMatrixPreInfoFrame frame;
        // A new frame has 144 rows and no preset selected (-1). Input labels are numbered from 1,
        // so row 143 carries 144.
        QCOMPARE(frame.rowCount(), 144);
        QCOMPARE(frame.selectedId(), -1);
        QCOMPARE(frame.inputLabel(0)->fullText(), QStringLiteral("输入1"));
        QCOMPARE(frame.inputLabel(143)->fullText(), QStringLiteral("输入144"));
        QVERIFY(frame.findChild<QPushButton*>("returnBtn")->isHidden());
        QVERIFY(frame.findChild<QPushButton*>("showPresetBtn")->isHidden());
    }

    void rowsOfModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("rowCount");
        QTest::newRow("144") << 0 << 144 << 144;
        QTest::newRow("72") << 1 << 72 << 72;
        QTest::newRow("36") << 2 << 36 << 36;
        QTest::newRow("20") << 3 << 20 << 20;
        QTest::newRow("8") << 4 << 8 << 8;
        // Models 0 to 4 give 144, 72, 36, 20 and 8 rows; an unknown model leaves rowCount at 144
        // but shows no row at all.
        QTest::newRow("unknown") << 5 << 0 << 144;
    }

    void rowsOfModel()
    {
        QFETCH(int, model);
        QFETCH(int, shown);
        QFETCH(int, rowCount);
        CMatrixPreInfoFrame frame;
        // Row 3 is marked before the model changes, so the test can check that the change clears
        // the mark's outputs and red style but keeps its input name.
        frame.sl_updateLine2(3, "in", "1,2");
        frame.setMatrixModel(model);
        QCOMPARE(frame.rowCount(), rowCount);
        int visible = 0;
        // All 144 labels are counted, not just rowCount of them, so rows hidden by a smaller model
        // must really be invisible.
        for (int k = 0; k < 144; ++k)
            visible += frame.inputLabel(k)->isVisibleTo(&frame) ? 1 : 0;
        QCOMPARE(visible, shown);
        QVERIFY(frame.outputsLabel(3)->fullText().isEmpty());
        QVERIFY(!frame.outputsLabel(3)->styleSheet().contains("red"));
        QCOMPARE(frame.inputLabel(3)->fullText(), QStringLiteral("in")); // names stay
    }

    void scrollValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("expected");
        const int max = 3500;
        // With a scroll maximum of 3500 and 20 rows, row 3 stays at the top, row 10 gives
        // (3500/4)*2 = 875*2 = 1750, and row 12 already reaches the maximum.
        QTest::newRow("20-port row 3") << 3 << 20 << 0;
        QTest::newRow("20-port row 10") << 10 << 20 << (max / 4) * 2;
        QTest::newRow("20-port row 12") << 12 << 20 << max;
        // With 144 rows, row 135 gives (3500/35)*33 = 100*33 = 3300, while rows 136 and 143 both
        // give the full 3500; with 8 rows, row 4 is already at the bottom.
        QTest::newRow("144-port row 135") << 135 << 144 << (max / 35) * 33;
        QTest::newRow("144-port row 136") << 136 << 144 << max;
        QTest::newRow("144-port row 143") << 143 << 144 << max;
        QTest::newRow("8-port row 4") << 4 << 8 << max;
    }

    void scrollValue()
    {
        QFETCH(int, row);
        QFETCH(int, rows);
        QFETCH(int, expected);
        QCOMPARE(CMatrixPreInfoFrame::scrollValueForRow(row, rows, 3500), expected);
    }

    // The switch list's rows are built when the frame is first shown, by itself or with its
    // parent; what the frame heard before (the model, names and routes, the marked row) shows on
    // them exactly as on rows built with the frame. Steps: "model N", "line ROW IN OUT" and
    // "mark ROW IN OUT" (the marked row of a click).
    void rowsBuiltOnShowing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("withParent");
        const QList<QPair<const char*, QStringList>> cases = {
            { "144, names and a marked row", { "model 0", "line 3 a 1,2", "mark 140 x 7,8" } },
            { "8 ports", { "model 4", "line 2 b 3" } },
            { "unknown model", { "model 5", "line 1 c 2" } },
            { "model changed after a mark", { "model 0", "mark 100 y 5", "model 3" } },
            { "no model", { "line 0 z 9" } },
            { "a mark out of range clears", { "model 2", "mark 10 q 1", "mark 144 x y" } },
        };
        // Every case runs twice, once with a parentless frame shown by itself and once with a
        // frame shown through its parent widget.
        for (const auto& c : cases) {
            QTest::addRow("%s, by itself", c.first) << c.second << false;
            QTest::addRow("%s, with its parent", c.first) << c.second << true;
        }
    }

    void rowsBuiltOnShowing()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, withParent);
        QWidget lazyParent;
        QWidget eagerParent;
        // lazy has no rows until it is shown; eager gets them at once, so the two show whether the
        // lazily built rows match rows built up front.
        auto* lazy = new CMatrixPreInfoFrame(withParent ? &lazyParent : nullptr);
        auto* eager = new CMatrixPreInfoFrame(withParent ? &eagerParent : nullptr);
        // Only parentless frames are owned here; a frame with a parent is deleted by that parent,
        // which lives on the stack.
        std::unique_ptr<QWidget> ownLazy(withParent ? nullptr : lazy);
        std::unique_ptr<QWidget> ownEager(withParent ? nullptr : eager);
        eager->inputLabel(0); // every row built at once
        // Counts the labels before any row exists, so the checks after the steps and after showing
        // measure only labels added by row building.
        const int before = lazy->findChildren<CElidedLabel*>().size();

        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            // Each step goes to both frames in the same order, so any difference in the end can
            // come only from when the rows were built.
            for (CMatrixPreInfoFrame* frame : { lazy, eager }) {
                if (words[0] == QLatin1String("model"))
                    frame->setMatrixModel(words[1].toInt());
                else if (words[0] == QLatin1String("line"))
                    frame->sl_updateLine(words[1].toInt(), words[2], words[3]);
                else
                    frame->sl_updateLine2(words[1].toInt(), words[2], words[3]);
            }
        }
        // Setting the model, lines and marks must not build rows; the label count stays where it
        // was.
        QCOMPARE(lazy->findChildren<CElidedLabel*>().size(), before);

        for (CMatrixPreInfoFrame* frame : { lazy, eager })
            frame->resize(360, 300);
        for (QWidget* shown : { withParent ? &lazyParent : static_cast<QWidget*>(lazy),
                                withParent ? &eagerParent : static_cast<QWidget*>(eager) })
            shown->show();
        // Showing builds every row, each with an input and an outputs label: 2 * 144 = 288 new
        // labels.
        QCOMPARE(lazy->findChildren<CElidedLabel*>().size(), before + 2 * CMatrixPreInfoFrame::MAX_ROWS);
        // QTRY_COMPARE retries while layout settles after showing, so positions and sizes are
        // compared once both frames are laid out.
        QTRY_COMPARE(rowLooks(*lazy), rowLooks(*eager));
    }

    void markedRow()
    {
        CMatrixPreInfoFrame frame;
        // The frame is sized and shown so the scroll area gets a real range before the mark.
        frame.resize(360, 300);
        frame.setMatrixModel(0);
        frame.show();
        frame.sl_updateLine(5, "a", "1");
        frame.sl_updateLine2(140, "入140", "7,8");
        // Marking row 140 clears the outputs written to row 5 earlier; only the marked row keeps
        // its outputs.
        QVERIFY(frame.outputsLabel(5)->fullText().isEmpty()); // reset
        QCOMPARE(frame.outputsLabel(140)->fullText(), QStringLiteral("7,8"));
        QVERIFY(frame.inputLabel(140)->styleSheet().contains("red"));
        QScrollBar* bar = frame.findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Row 140 of 144 is past the row that reaches the scroll maximum (136 in scrollValue), so
        // the list scrolls to its very bottom.
        QCOMPARE(bar->value(), bar->maximum());
        // Row 144 is out of range for 144 rows: the previous mark is still cleared, but nothing
        // new is marked.
        frame.sl_updateLine2(144, "x", "y"); // out of range: only the reset
        QVERIFY(!frame.inputLabel(140)->styleSheet().contains("red"));
    }

    // The preset dialogs and the frame's own box open over the window the frame is in, not at
    // the centre of the screen.
    void dialogsOverTheWindow_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("apply without a preset") << "apply";
        QTest::newRow("save dialog") << "save";
        QTest::newRow("rename dialog") << "rename";
    }

    void dialogsOverTheWindow()
    {
        QFETCH(QString, what);
        storePresets({ { "name_1", "a" }, { "data_1", "1" } });
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* frame = new CMatrixPreInfoFrame;
        layout->addWidget(frame);
        frame->m_iniGroup = kGroup;
        frame->loadPresets(configFilePath());
        // The window is placed off the screen's centre, so a box centred on the screen would not
        // also be centred on the window.
        window.setGeometry(15, 25, 700, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalCloser closer;
        if (what == "apply") {
            frame->findChild<QPushButton*>("applyPresetBtn")->click();
        } else if (what == "save") {
            frame->findChild<QPushButton*>("savePresetBtn")->click();
        } else {
            // sig_clicked followed by sig_double_clicked is what the button emits for a double
            // click; the first selects the preset, and the second opens the rename dialog.
            Q_EMIT frame->presetButton(0)->sig_clicked();
            Q_EMIT frame->presetButton(0)->sig_double_clicked();
        }
        QVERIFY(closer.seen());
        // The class name of the box goes into the failure message, so a failing run names the
        // dialog that was placed wrongly.
        QVERIFY2(closer.centredOn(&window), qPrintable(closer.className()));
    }

    // Entering a matrix shows its switch list from the top, however far the list of the matrix
    // before was scrolled, whether the frame is shown at that moment or only later.
    void enteringScrollsToTheTop_data()
    {
        QTest::addColumn<bool>("hiddenMeanwhile");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden while entering") << true;
    }

    void enteringScrollsToTheTop()
    {
        QFETCH(bool, hiddenMeanwhile);
        CMatrixPreInfoFrame frame;
        frame.resize(360, 300);
        frame.setMatrixModel(0);
        frame.show();
        // Marking row 140 scrolls the list down, which gives the later switch of model a non-zero
        // position to reset.
        frame.sl_updateLine2(140, "入140", "7,8");
        QScrollBar* bar = frame.findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
        // QTRY_VERIFY waits for the scroll to arrive, since it may follow layout rather than
        // happen inside the call.
        QTRY_VERIFY(bar->value() > 0);
        if (hiddenMeanwhile)
            frame.hide();
        frame.setMatrixModel(1);
        frame.show();
        // The position is checked at once and again after a short wait; a scroll range laid out
        // later must not move the list off the top.
        QCOMPARE(bar->value(), 0);
        QTest::qWait(20); // the new range is laid out
        QCOMPARE(bar->value(), 0);
        // Entering the new matrix also drops the red mark of the row marked in the previous one.
        QVERIFY(!frame.inputLabel(140)->styleSheet().contains("red"));
    }

    // Keys sort as text, so name_10 and name_100 come before name_2; the right column fills
    // first. Presets 1 to 100 are listed, the last of them too; none below or above.
    void presetOrderAndPlacement()
    {
        QList<QPair<QString, QString>> entries;
        for (int n = 1; n <= 12; ++n)
            entries << qMakePair(QStringLiteral("name_%1").arg(n), QStringLiteral("p%1").arg(n));
        // name_0, name_101, name_-3 and name_x lie outside 1 to 100 or are not numbers, so none of
        // them gets a button.
        entries << qMakePair(QString("name_0"), QString("zero")) << qMakePair(QString("name_100"), QString("last"))
                << qMakePair(QString("name_101"), QString("big")) << qMakePair(QString("name_-3"), QString("neg"))
                << qMakePair(QString("name_x"), QString("text"));
        storePresets(entries);
        CMatrixPreInfoFrame frame;
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        // Text order puts "10" and "100" right after "1", ahead of "11", "12" and "2".
        QCOMPARE(frame.presetNumbers(),
                 QStringList({ "1", "10", "100", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9" }));
        auto* grid = frame.findChild<QGridLayout*>("gridLayoutBtn");
        auto at = [grid](int row, int column) {
            return static_cast<CPresetBtn*>(grid->itemAtPosition(row, column)->widget());
        };
        // m_id is the preset number minus one. The i-th preset in text order goes to row i/2,
        // column 1 - i%2: "1" to (0,1), "10" to (0,0), "100" to (1,1), "11" to (1,0), "12" to
        // (2,1).
        QCOMPARE(at(0, 1)->m_id, 0);  // preset 1
        QCOMPARE(at(0, 0)->m_id, 9);  // preset 10
        QCOMPARE(at(1, 1)->m_id, 99); // preset 100
        QCOMPARE(at(1, 0)->m_id, 10); // preset 11
        QCOMPARE(at(2, 1)->m_id, 11); // preset 12
        QVERIFY(frame.presetButton(0));
    }

    void showPreset()
    {
        // Preset 3 as a preset saved as new is written: an input for each of the 144 possible
        // outputs, a blank after each.
        const QString saved =
            QStringLiteral("3 0 1 8 7 6 5 4 ") + QStringLiteral("0 ").repeated(CMatrixPreInfoFrame::MAX_ROWS - 8);
        // Position p of a routing holds the input that output p comes from, with 0 meaning none;
        // preset 4 has 145 entries, one more than MAX_ROWS.
        storePresets({ { "name_1", "a" }, { "data_1", "2 2 0 1" }, { "name_2", "b" }, { "data_2", "1 1 1 1 1 1 1 1" },
                       { "name_3", "saved" }, { "data_3", saved }, { "name_4", "too long" },
                       { "data_4", QStringLiteral("1 ").repeated(CMatrixPreInfoFrame::MAX_ROWS + 1) } });
        CMatrixPreInfoFrame frame;
        // Model 4 leaves 8 rows, so only the first eight entries of each routing can be shown.
        frame.setMatrixModel(4);
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        CPresetBtn* first = frame.presetButton(0);
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(frame.selectedId(), 0);
        QVERIFY(first->isSelected());
        // "2 2 0 1" sends outputs 1 and 2 to input 2 and output 4 to input 1, so row 0 shows "4",
        // row 1 shows "1,2", and output 3 goes nowhere.
        QCOMPARE(frame.outputsLabel(0)->fullText(), QStringLiteral("4"));
        QCOMPARE(frame.outputsLabel(1)->fullText(), QStringLiteral("1,2"));
        for (int k = 2; k < 8; ++k)
            QVERIFY(frame.outputsLabel(k)->fullText().isEmpty());

        // Pressing it again changes nothing; another one moves the selection.
        frame.outputsLabel(0)->setFullText("kept");
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(frame.outputsLabel(0)->fullText(), QStringLiteral("kept"));
        QTest::mouseClick(frame.presetButton(1), Qt::LeftButton);
        QVERIFY(!first->isSelected());
        QCOMPARE(frame.outputsLabel(0)->fullText(), QStringLiteral("1,2,3,4,5,6,7,8"));
        QTest::mouseClick(frame.presetButton(2), Qt::LeftButton);
        QStringList shown;
        for (int k = 0; k < 8; ++k)
            shown << frame.outputsLabel(k)->fullText();
        // "3 0 1 8 7 6 5 4": output 1 to input 3 (row 2), output 3 to input 1 (row 0), outputs 4
        // to 8 to inputs 8 down to 4 (rows 7 to 3); output 2 routes nowhere.
        QCOMPARE(shown, QStringList({ "3", "", "1", "8", "7", "6", "5", "4" }));
        // A routing of more outputs than a matrix has is not shown, nor the one selected before.
        QTest::mouseClick(frame.presetButton(3), Qt::LeftButton);
        for (int k = 0; k < 8; ++k)
            QVERIFY2(frame.outputsLabel(k)->fullText().isEmpty(), qPrintable(frame.outputsLabel(k)->fullText()));
    }

    void applyPreset()
    {
        storePresets({ { "name_1", "a" }, { "data_1", "3 0 2" }, { "name_2", "blank" }, { "data_2", "   " },
                       { "name_3", "missing" } });
        CMatrixPreInfoFrame frame;
        frame.setMatrixModel(4);
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        // The spy counts sig_applySwitchInfoFromINI, which is the only result of applying; the
        // frame itself changes no labels here.
        QSignalSpy applied(&frame, &CMatrixPreInfoFrame::sig_applySwitchInfoFromINI);
        {
            // Scoped so that this closer handles only the warning given for applying with no
            // preset selected.
            ModalCloser closer;
            frame.findChild<QPushButton*>("applyPresetBtn")->click();
            QVERIFY(closer.texts().contains(QStringLiteral("请先选择一个预设!")));
            QCOMPARE(applied.count(), 0);
        }
        QTest::mouseClick(frame.presetButton(0), Qt::LeftButton);
        frame.findChild<QPushButton*>("applyPresetBtn")->click();
        QCOMPARE(applied.count(), 1);
        // The signal carries the preset number, 1 for name_1, and the routing text exactly as
        // stored.
        QCOMPARE(applied[0], (QVariantList { 1, "3 0 2" }));
        // Blank or missing routing sends nothing.
        for (int index : { 1, 2 }) {
            QTest::mouseClick(frame.presetButton(index), Qt::LeftButton);
            frame.findChild<QPushButton*>("applyPresetBtn")->click();
        }
        QCOMPARE(applied.count(), 1);
    }

    void saveRelaysAndRebuilds()
    {
        storePresets({ { "name_1", "a" }, { "data_1", "1" } });
        CMatrixPreInfoFrame frame;
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        QTest::mouseClick(frame.presetButton(0), Qt::LeftButton);
        QSignalSpy saved(&frame, &CMatrixPreInfoFrame::sig_savePresetINI);
        // Connected after the spy, this stands in for a receiver that stores the new preset as
        // name_2. The frame rebuilds afterwards, so the new name appears in the list.
        connect(&frame, &CMatrixPreInfoFrame::sig_savePresetINI, [](QString, QString name, int, bool) {
            auto config = openConfig();
            config->setValue(kGroup + "/name_2", name);
        });
        // Fills in the save dialog's name field and confirms it, as the user would.
        ModalCloser closer([](QWidget* box) {
            box->findChild<QLineEdit*>("newNameEdit")->setText("evening");
            box->findChild<QPushButton*>("okBtn")->click();
        });
        frame.findChild<QPushButton*>("savePresetBtn")->click();
        QCOMPARE(saved.count(), 1);
        // The arguments are the configuration path, the new name, -1 and true.
        QCOMPARE(saved[0], (QVariantList { configFilePath(), "evening", -1, true }));
        QCOMPARE(frame.presetNames(), QStringList({ "a", "evening" }));
        // The rebuilt list has no selection, even though preset 1 was selected before saving.
        QCOMPARE(frame.selectedId(), -1);
    }

    void renamePreset_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("stored");
        QTest::newRow("fresh name") << "night" << "night";
        QTest::newRow("own name") << "c" << "c";
        // "a" belongs to preset 1, so renaming preset 3 to it is refused and "c" stays stored.
        QTest::newRow("another's name is refused") << "a" << "c";
    }

    void renamePreset()
    {
        QFETCH(QString, newName);
        QFETCH(QString, stored);
        storePresets({ { "name_1", "a" }, { "name_2", "b" }, { "name_3", "c" } });
        CMatrixPreInfoFrame frame;
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        ModalCloser closer([newName](QWidget* box) {
            box->findChild<QLineEdit*>("presetNameEdit")->setText(newName);
            // A refused name brings a warning on top: close it, then the dialog.
            ModalCloser* warning = new ModalCloser([box](QWidget* w) {
                static_cast<QDialog*>(w)->reject();
                box->findChild<QPushButton*>("closeBtn")->click();
            }, 1000);
            // Parenting it to the dialog ties its lifetime to the dialog instead of leaving it
            // behind.
            warning->setParent(box);
            box->findChild<QPushButton*>("okBtn")->click();
        });
        // A double click: its first press selects, then the double click opens the dialog.
        Q_EMIT frame.presetButton(2)->sig_clicked();
        Q_EMIT frame.presetButton(2)->sig_double_clicked();
        QVERIFY(closer.seen());
        auto config = openConfig();
        // The file is read back directly, so the check covers what was written, not just what the
        // frame shows.
        QCOMPARE(config->value(kGroup + "/name_3").toString(), stored);
        // After the dialog the list is rebuilt with no selection, and slot 2 shows the stored
        // name.
        QCOMPARE(frame.selectedId(), -1);
        QCOMPARE(frame.presetNames().at(2), stored);
    }

    void missingConfigurationEmptiesTheList()
    {
        storePresets({ { "name_1", "a" } });
        CMatrixPreInfoFrame frame;
        frame.m_iniGroup = kGroup;
        frame.loadPresets(configFilePath());
        QVERIFY(frame.presetButton(0));
        // loadPresets on a file that no longer exists empties the buttons and names rather than
        // keeping the old list.
        QFile::remove(configFilePath());
        frame.loadPresets(configFilePath());
        QVERIFY(!frame.presetButton(0));
        QVERIFY(frame.presetNames().isEmpty());
    }

    void importAndExport()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath("chosen.ini");
        // The chosen file holds one preset under kGroup, so success can be seen in presetNames as
        // well as in the bytes.
        writeFile(chosen, QByteArray("[") + kGroup.toUtf8() + "]\nname_1=imported\n");
        CMatrixPreInfoFrame frame;
        frame.m_iniGroup = kGroup;

        // The configuration directory does not exist yet: it is made.
        QVERIFY(frame.importConfig(chosen));
        QCOMPARE(readFile(configFilePath()), readFile(chosen));
        QCOMPARE(frame.presetNames(), QStringList({ "imported" }));

        // Onto itself: nothing changes, success.
        QVERIFY(frame.importConfig(configFilePath()));
        QCOMPARE(readFile(configFilePath()), readFile(chosen));

        // A failed copy keeps the old configuration.
        QVERIFY(!frame.importConfig(dir.filePath("missing.ini")));
        QCOMPARE(readFile(configFilePath()), readFile(chosen));

        // Export replaces the target; onto the configuration itself changes nothing.
        const QString target = dir.filePath("out.ini");
        writeFile(target, "old");
        // exportConfig is static and copies the configuration over a target that already exists,
        // replacing "old".
        QVERIFY(CMatrixPreInfoFrame::exportConfig(target));
        QCOMPARE(readFile(target), readFile(chosen));
        QVERIFY(CMatrixPreInfoFrame::exportConfig(configFilePath()));
        QCOMPARE(readFile(configFilePath()), readFile(chosen));

        // Without a configuration export fails and leaves the target alone.
        QFile::remove(configFilePath());
        writeFile(target, "old");
        // With no configuration file, the export reports failure and the target keeps its "old"
        // bytes.
        QVERIFY(!CMatrixPreInfoFrame::exportConfig(target));
        QCOMPARE(readFile(target), QByteArray("old"));
    }
};

// QTEST_MAIN supplies main; it runs initTestCase, then init before each test slot, in declaration
// order.
QTEST_MAIN(TestPresetFrame)
#include "tst_presetframe.moc"
