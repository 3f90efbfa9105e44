/*
 * Tests the preset dialogs, the preset button and the name fields of the card and matrix dialogs,
 * each driven directly without a matrix. Presets come from the configuration file: storePresets
 * writes the test group, and COpenPresetDlg reads it through m_iniGroup, so both must be set up
 * before OK is clicked. Warning boxes are caught by ModalCloser and checked by their text.
 * Whatever a dialog passes on is read from a QSignalSpy on its own signal. The configuration file
 * is removed once at the start, so stored presets come only from storePresets and the extra keys a
 * row writes.
 */
#include "app/configfile.h"
#include "devices/matrixsettingdlg.h"
#include "setting/bancardeditdlg.h"
#include "setting/openpresetdlg.h"
#include "setting/presetbtn.h"
#include "setting/presetnameeditdlg.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"
#include "tests/support/textentry.h"
#include "tests/support/tooltipshown.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tests point each COpenPresetDlg's m_iniGroup at this group, so the names and routings
// written here are the ones its checks count.
const QString kGroup = QStringLiteral("00:11:22:33:44:55");

// Writes presets 1..count named "p1".."pN" into the test group, replacing what was there.
void storePresets(int count)
{
    auto config = openConfig();
    // Clearing the whole group first drops routings and extra name keys left by an earlier data
    // row, so each row sees only what it writes.
    config->remove(kGroup);
    config->beginGroup(kGroup);
    // For example, storePresets(3) leaves name_1..name_3 as p1..p3, each with the routing "1 2 3
    // 4".
    for (int n = 1; n <= count; ++n) {
        config->setValue(QStringLiteral("name_%1").arg(n), QStringLiteral("p%1").arg(n));
        config->setValue(QStringLiteral("data_%1").arg(n), QStringLiteral("1 2 3 4"));
    }
    config->endGroup();
}

QPushButton* button(QWidget* w, const char* name)
{
    // Looks the button up by object name among all descendants, not only direct children.
    return w->findChild<QPushButton*>(name);
}

// Sends one key press straight to the dialog itself, not to its focused child, so the dialog's own
// key handling is reached without a release event.
void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

class TestPresetDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
        // Starts every run with no configuration, so the first test sees no stored presets.
        QFile::remove(configFilePath());
    }

    void buttonElision_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("elided");
        // Each row states whether the name is wider than the 100-pixel button; the test checks
        // that against the font metrics as well.
        QTest::newRow("fits") << "早间" << false;
        QTest::newRow("too wide") << "一个非常非常长的预设名称用于测试" << true;
        QTest::newRow("markup, too wide") << "<b>加粗</b>一个非常长的名称" << true;
    }

    void buttonElision()
    {
        QFETCH(QString, name);
        QFETCH(bool, elided);
        CPresetBtn btn(name, 3);
        QCOMPARE(btn.size(), QSize(100, 25));
        QCOMPARE(btn.m_name, name);
        QCOMPARE(btn.m_id, 3);
        // If the font makes a "fits" name wider than 100 pixels, the test fails here, before the
        // button's text is looked at.
        const bool wide = QFontMetrics(btn.font()).horizontalAdvance(name) > 100;
        QCOMPARE(wide, elided);
        if (elided) {
            QVERIFY(btn.text().endsWith(QChar(0x2026)));
            QCOMPARE(toolTipShown(btn.toolTip()), name); // as typed, never as rich text
        } else {
            QCOMPARE(btn.text(), name);
            QVERIFY(btn.toolTip().isEmpty());
        }
    }

    void buttonSignalsAndLook()
    {
        CPresetBtn btn("a", 0);
        QSignalSpy clicked(&btn, &CPresetBtn::sig_clicked);
        QSignalSpy plainClicked(&btn, &QPushButton::clicked);
        QSignalSpy doubled(&btn, &CPresetBtn::sig_double_clicked);
        // A right press and a left click each emit sig_clicked, which gives the count of 2, while
        // the inherited clicked signal stays silent.
        QTest::mousePress(&btn, Qt::RightButton);
        QTest::mouseClick(&btn, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(plainClicked.count(), 0);
        // The double click both emits sig_double_clicked and leaves the button selected, and the
        // selected style carries a different colour than the deselected one.
        QTest::mouseDClick(&btn, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
        QVERIFY(btn.isSelected());
        QVERIFY(btn.styleSheet().contains("rgb(4,59,38)"));
        btn.setSelected(false);
        QVERIFY(btn.styleSheet().contains("rgb(5,50,89)"));
    }

    // OK in the new state: the count is checked first, then the empty name, then duplicates.
    void newPresetChecks_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        // For example, 60 stored presets plus routings up to 100 means data_61..data_100 exist, so
        // every number from 1 to 100 is taken and the dialog reports full with only 60 names.
        QTest::addColumn<int>("routingsUpTo"); // routings without a name after the stored presets
        QTest::addColumn<QStringList>("moreNames"); // further name keys, never listed or listed
        const QStringList none;
        QTest::newRow("full, empty name") << 100 << "" << "预设个数满!" << 0 << none;
        QTest::newRow("full, fresh name") << 100 << "fresh" << "预设个数满!" << 0 << none;
        QTest::newRow("empty name") << 99 << "" << "预设名称不能为空!" << 0 << none;
        QTest::newRow("duplicate") << 99 << "p5" << "预设名称不能重复!" << 0 << none;
        QTest::newRow("differs in case") << 99 << "P5" << "" << 0 << none;
        QTest::newRow("no presets yet") << 0 << "first" << "" << 0 << none;
        // Fewer than 100 names, but no number from 1 to 100 is free.
        QTest::newRow("numbers taken by routings") << 60 << "fresh" << "预设个数满!" << 100 << none;
        // With routings up to 99, number 100 is still free, so a fresh name is accepted.
        QTest::newRow("one number left") << 60 << "fresh" << "" << 99 << none;
        // Names above 100 (older files have them) are never listed and do not count: 99 listed
        // presets leave one free, 100 listed ones are full.
        const QStringList above = { "name_101", "name_102", "name_144", "name_300" };
        QTest::newRow("99 listed and some above 100") << 99 << "fresh" << "" << 0 << above;
        QTest::newRow("100 listed and some above 100") << 100 << "fresh" << "预设个数满!" << 0 << above;
        // "name_050" is preset 50 as the list shows it; with 99 listed the last number is free.
        QTest::newRow("another spelling of a listed number") << 99 << "fresh" << "" << 0 << QStringList { "name_050" };
        // name_0100 counts as number 100, so with 99 listed presets no number is left and the
        // dialog reports full.
        QTest::newRow("another spelling of the free number") << 99 << "fresh" << "预设个数满!" << 0
                                                             << QStringList { "name_0100" };
    }

    void newPresetChecks()
    {
        QFETCH(int, stored);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        QFETCH(int, routingsUpTo);
        QFETCH(QStringList, moreNames);
        storePresets(stored);
        {
            // The braces end this configuration handle before the dialog is built, so the dialog
            // reads keys that are already written.
            auto config = openConfig();
            // These are data keys with no name, placed just after the stored presets up to
            // routingsUpTo.
            for (int n = stored + 1; n <= routingsUpTo; ++n)
                config->setValue(QStringLiteral("%1/data_%2").arg(kGroup).arg(n), QStringLiteral("1 2 3 4"));
            for (const QString& key : moreNames)
                config->setValue(kGroup + QLatin1Char('/') + key, QStringLiteral("old ") + key);
        }
        COpenPresetDlg dlg;
        dlg.m_iniGroup = kGroup;
        // Setting "x" first makes the field go through a change even when the row's name is empty,
        // which puts the dialog into its new-preset state.
        dlg.findChild<QLineEdit*>("newNameEdit")->setText("x");
        dlg.findChild<QLineEdit*>("newNameEdit")->setText(name);
        dlg.show();
        QSignalSpy reported(&dlg, &COpenPresetDlg::sig_okBtn_clicked);
        ModalCloser closer(QString(), 300);
        button(&dlg, "okBtn")->click();
        if (warning.isEmpty()) {
            QCOMPARE(reported.count(), 1);
            // A new preset is reported as its name, number -1 and true.
            QCOMPARE(reported[0], (QVariantList { name, -1, true }));
            QVERIFY(!dlg.isVisible());
        } else {
            // On a warning the dialog stays open and emits nothing, so the user can correct the
            // name.
            QVERIFY(closer.texts().contains(warning));
            QCOMPARE(reported.count(), 0);
            QVERIFY(dlg.isVisible());
        }
    }

    // Picking an existing preset reports its full name and number without any check, also when
    // the button shows the name cut short.
    void overwriteStateMachine()
    {
        // The group is full, yet overwriting is still reported: picking an existing preset skips
        // the count check.
        storePresets(100);
        COpenPresetDlg dlg;
        dlg.m_iniGroup = kGroup;
        const QString longName = QStringLiteral("一个非常非常长的预设名称");
        // The names and number strings pair up by index, so the second button stands for preset 5.
        dlg.setPresets({ "p1", longName, "p3" }, { "1", "5", "3" });
        QCOMPARE(dlg.presetButtons().size(), 3);
        CPresetBtn* five = dlg.presetButtons()[1];
        QLineEdit* edit = dlg.findChild<QLineEdit*>("newNameEdit");

        edit->setText("typed");
        QTest::mouseClick(five, Qt::LeftButton);
        // Picking a preset clears the typed name, so OK reports the pick rather than the text.
        QVERIFY(edit->text().isEmpty());
        QVERIFY(five->isSelected());
        QTest::mouseClick(five, Qt::LeftButton); // again: nothing changes
        QVERIFY(five->isSelected());

        // Selecting another button deselects the first, so only one preset is picked at a time.
        QTest::mouseClick(dlg.presetButtons()[2], Qt::LeftButton);
        QVERIFY(!five->isSelected());
        QTest::mouseClick(five, Qt::LeftButton);

        QSignalSpy reported(&dlg, &COpenPresetDlg::sig_okBtn_clicked);
        button(&dlg, "okBtn")->click();
        QCOMPARE(reported.count(), 1);
        // An overwrite carries the full name, the preset number 5 and false, even though the
        // button shows the name cut short.
        QCOMPARE(reported[0], (QVariantList { longName, 5, false }));

        // Typing after a pick deselects and reports a new preset.
        storePresets(1);
        dlg.show();
        QTest::mouseClick(five, Qt::LeftButton);
        // One key typed into the field is enough to drop the pick.
        QTest::keyClick(edit, Qt::Key_Z);
        QVERIFY(!five->isSelected());
        button(&dlg, "okBtn")->click();
        QCOMPARE(reported.count(), 2);
        QCOMPARE(reported[1], (QVariantList { "z", -1, true }));
    }

    // Both dialogs are opened to type a name: the name field has the keyboard focus.
    void nameFieldHasFocus_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("edit");
        QTest::newRow("new or overwrite") << false << "newNameEdit";
        QTest::newRow("rename") << true << "presetNameEdit";
    }

    void nameFieldHasFocus()
    {
        QFETCH(bool, rename);
        QFETCH(QString, edit);
        // The casts give both branches of the conditional the common QDialog type.
        QScopedPointer<QDialog> dlg(rename ? static_cast<QDialog*>(new CPresetNameEditDlg) : new COpenPresetDlg);
        dlg->show();
        // The focus widget is only set for the active window, so the dialog is made active and
        // waited for before focus is read.
        QApplication::setActiveWindow(dlg.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg.data()));
        QCOMPARE(QApplication::focusWidget(), dlg->findChild<QLineEdit*>(edit));
    }

    void setPresetsWithMismatchedListsDoesNothing()
    {
        COpenPresetDlg dlg;
        // Two names against one number is refused as a whole: no buttons are made.
        dlg.setPresets({ "a", "b" }, { "1" });
        QVERIFY(dlg.presetButtons().isEmpty());
    }

    void renameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << "" << "预设名称不能为空!";
        QTest::newRow("another preset's name") << "p2" << "预设名称不能重复!";
        QTest::newRow("own name") << "p3" << "";
        QTest::newRow("new name") << "evening" << "";
    }

    void renameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        CPresetNameEditDlg dlg;
        // The dialog's own name is not in m_otherNames, so keeping it ("p3") passes the duplicate
        // check.
        dlg.m_otherNames = QStringList { "p1", "p2" };
        dlg.setName(name);
        dlg.show();
        QSignalSpy accepted(&dlg, &CPresetNameEditDlg::sig_presetEditClicked);
        ModalCloser closer(QString(), 300);
        button(&dlg, "okBtn")->click();
        if (warning.isEmpty()) {
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(accepted[0][0].toString(), name);
            QVERIFY(!dlg.isVisible());
        } else {
            QVERIFY(closer.texts().contains(warning));
            QCOMPARE(accepted.count(), 0);
            QVERIFY(dlg.isVisible());
        }
    }

    // A warning stands over its dialog, wherever the dialog was opened or dragged.
    void warningsStandOverTheDialog_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("new preset") << false;
        QTest::newRow("rename") << true;
    }

    void warningsStandOverTheDialog()
    {
        QFETCH(bool, rename);
        // Three stored presets pass the count check, so the new-preset dialog also reaches the
        // empty-name warning.
        storePresets(3);
        QScopedPointer<QDialog> dlg;
        if (rename) {
            auto* edit = new CPresetNameEditDlg;
            // An empty name makes OK raise the empty-name warning in the rename dialog.
            edit->setName(QString());
            dlg.reset(edit);
        } else {
            auto* open = new COpenPresetDlg;
            open->m_iniGroup = kGroup;
            dlg.reset(open);
        }
        // An off-centre position shows that the warning follows the dialog rather than the screen.
        dlg->move(25, 35);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.data()));
        ModalCloser closer;
        button(dlg.data(), "okBtn")->click();
        QVERIFY(closer.texts().contains(QStringLiteral("预设名称不能为空!")));
        QVERIFY(closer.centredOn(dlg.data()));
    }

    void renameCutsLongNames()
    {
        CPresetNameEditDlg dlg;
        dlg.setName(QStringLiteral("0123456789abcdefgh"));
        // setName keeps the first 15 characters of the 18 given.
        QCOMPARE(dlg.findChild<QLineEdit*>("presetNameEdit")->text(), QStringLiteral("0123456789abcde"));
    }

    // Every field for a name limits it in UTF-16 units (15 for presets and channels, 20 for the
    // name of a matrix) and never holds half a character: a last character beyond the BMP that
    // does not fit whole is left out, however it comes in, and the name the dialog gives on is the
    // one it shows.
    void nameFieldsHoldWholeCharacters_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way"); // keys, input method, paste, set (by the program), middle
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString emoji = QString::fromUtf8("😀");
        const QString extensionB = QString::fromUtf8("𠮷");
        const std::pair<const char*, int> fields[] = {
            { "COpenPresetDlg", 15 }, { "CPresetNameEditDlg", 15 }, { "CBanCardEditDlg", 15 }, { "MatrixSettingDlg", 20 }
        };
        for (const auto& field : fields) {
            const char* dialog = field.first;
            // For a limit of 15, full is 14 letters, "abcdefghijklmn"; an emoji takes two UTF-16
            // units, which would make 16, so it is left out whole and the field shows the 14
            // letters.
            const QString full = QStringLiteral("abcdefghijklmnopqrst").left(field.second - 1);
            QTest::addRow("%s, an emoji past the limit, typed", dialog) << dialog << "keys" << full + emoji << full;
            QTest::addRow("%s, an emoji past the limit, by an input method", dialog) << dialog << "input method"
                                                                                     << full + emoji << full;
            QTest::addRow("%s, an emoji past the limit, pasted", dialog) << dialog << "paste" << full + emoji << full;
            QTest::addRow("%s, an emoji past the limit, set", dialog) << dialog << "set" << full + emoji << full;
            QTest::addRow("%s, 𠮷 past the limit, typed", dialog) << dialog << "keys" << full + extensionB << full;
            // The field already holds full and the cursor sits at 3; inserting the emoji would
            // exceed the limit, so the field stays unchanged.
            QTest::addRow("%s, an emoji typed into a full field", dialog) << dialog << "middle" << emoji << full;
            // Dropping one letter makes room: for 15, 13 letters plus the two units of the emoji
            // is exactly 15, so it is kept.
            const QString fits = full.left(full.size() - 1) + emoji;
            QTest::addRow("%s, an emoji that fits, typed", dialog) << dialog << "keys" << fits << fits;
            QTest::addRow("%s, an emoji that fits, pasted", dialog) << dialog << "paste" << fits << fits;
        }
    }

    void nameFieldsHoldWholeCharacters()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        std::unique_ptr<QDialog> dlg;
        QLineEdit* field = nullptr;
        std::unique_ptr<QSignalSpy> spy;
        QPushButton* confirm = nullptr;
        int nameArgument = 0;
        if (dialog == "COpenPresetDlg") {
            auto* open = new COpenPresetDlg;
            open->m_iniGroup = QStringLiteral("names");
            spy = std::make_unique<QSignalSpy>(open, &COpenPresetDlg::sig_okBtn_clicked);
            dlg.reset(open);
            field = dlg->findChild<QLineEdit*>("newNameEdit");
            confirm = button(open, "okBtn");
        } else if (dialog == "CPresetNameEditDlg") {
            auto* rename = new CPresetNameEditDlg;
            spy = std::make_unique<QSignalSpy>(rename, &CPresetNameEditDlg::sig_presetEditClicked);
            dlg.reset(rename);
            field = dlg->findChild<QLineEdit*>("presetNameEdit");
            confirm = button(rename, "okBtn");
        } else if (dialog == "CBanCardEditDlg") {
            auto* card = new CBanCardEditDlg;
            spy = std::make_unique<QSignalSpy>(card, &CBanCardEditDlg::sig_updateCardInfo2);
            dlg.reset(card);
            field = dlg->findChild<QLineEdit*>("cardName_edit");
            confirm = button(card, "cardNameSettingBtn");
            // The card dialog passes the name as the third argument of its signal, where the
            // others pass it first.
            nameArgument = 2;
        } else {
            // The matrix's name goes to the matrix over its link: the field alone here.
            dlg = std::make_unique<MatrixSettingDlg>();
            field = dlg->findChild<QLineEdit*>("devNameEdit");
        }
        QVERIFY(field);

        if (way == "set") {
            // The rename dialog is filled through setName, which applies its own cut, while the
            // other dialogs take setText directly.
            if (auto* rename = qobject_cast<CPresetNameEditDlg*>(dlg.get()))
                rename->setName(typed);
            else
                field->setText(typed);
        } else if (way == "middle") {
            field->setText(shown);
            // Confirms the starting text fits, so any change after the insertion comes only from
            // the emoji.
            QCOMPARE(field->text(), shown);
            field->setCursorPosition(3);
            enterText(field, typed, TextEntry::Keys);
        } else {
            field->clear();
            enterText(field, typed,
                      way == "keys" ? TextEntry::Keys : way == "paste" ? TextEntry::Paste : TextEntry::InputMethod);
        }
        QCOMPARE(field->text(), shown);
        if (!confirm)
            return;
        ModalCloser closer(QString(), 300);
        confirm->click();
        // A confirmed name must raise no warning, and the signal must carry exactly the text the
        // field shows.
        QVERIFY2(!closer.seen(), qPrintable(closer.text()));
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(nameArgument).toString(), shown);
    }

    // Return and Enter click nothing, even with a button focused; Escape closes.
    void keys_data()
    {
        QTest::addColumn<bool>("renameDialog");
        QTest::newRow("new or overwrite") << false;
        QTest::newRow("rename") << true;
    }

    void keys()
    {
        QFETCH(bool, renameDialog);
        QScopedPointer<QDialog> dlg(renameDialog ? static_cast<QDialog*>(new CPresetNameEditDlg)
                                                 : static_cast<QDialog*>(new COpenPresetDlg));
        if (renameDialog)
            static_cast<CPresetNameEditDlg*>(dlg.data())->setName("ok");
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.data()));
        QPushButton* ok = button(dlg.data(), "okBtn");
        // The focused OK button is the case where a dialog would normally respond to Return.
        ok->setFocus();
        QSignalSpy clicked(ok, &QPushButton::clicked);
        ModalCloser closer(QString(), 200);
        // Return and Enter go to the focused button, and one more Return goes to the dialog
        // itself.
        QTest::keyClick(ok, Qt::Key_Return);
        QTest::keyClick(ok, Qt::Key_Enter);
        pressKey(dlg.data(), Qt::Key_Return);
        // Gives any queued reaction to the keys time to run before the counts are read.
        QTest::qWait(250);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!closer.seen());
        QVERIFY(dlg->isVisible());
        // Escape alone hides the dialog.
        pressKey(dlg.data(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
    }

    void dragging()
    {
        COpenPresetDlg dlg;
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        // The right button is tried first: it must leave the dialog where it was, and only the
        // left drag moves it.
        for (Qt::MouseButton b : { Qt::RightButton, Qt::LeftButton }) {
            const QPoint grip(60, 10);
            QMouseEvent press(QEvent::MouseButtonPress, grip, dlg.mapToGlobal(grip), b, b, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &press);
            // The move carries the held button in its buttons argument, as a real drag does.
            QMouseEvent move(QEvent::MouseMove, grip + QPoint(20, 30), dlg.mapToGlobal(grip + QPoint(20, 30)), Qt::NoButton,
                             b, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, grip, dlg.mapToGlobal(grip), b, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &release);
            // The left drag moves the dialog by the pointer's offset, (20, 30) from where it
            // started.
            QCOMPARE(dlg.pos(), b == Qt::LeftButton ? start + QPoint(20, 30) : start);
        }
    }
};

QTEST_MAIN(TestPresetDialogs)
#include "tst_presetdialogs.moc"
