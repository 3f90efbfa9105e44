/*
 * Qt Test suite for the main window `Widget`. It drives the window through its slots, its pages'
 * signals and synthetic mouse events, then checks its grips, maximise and restore, title drag,
 * page switching, late registration of button pictures, import and export of the configuration
 * file, and the file dialogs. Each test builds its own `Widget`, and `initTestCase` calls
 * `startWidgetSuite` once before any of them. Modal boxes are caught by `ModalCloser`, which
 * closes them and reports their class, texts and placement, so a test does not block on them. The
 * tests share the file at `configFilePath()`, which several of them overwrite, and the
 * application's translators, which the last test installs and then deletes.
 */
#include "app/configfile.h"
#include "app/resourceinit.h"
#include "app/translations.h"
#include "app/widget.h"
#include "devices/devicelistwidget.h"
#include "matrix/matrixmainwidget.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixsettingpage.h"
#include "tests/support/modalcloser.h"
#include "tests/support/mouseevents.h"
#include "tests/support/suitesetup.h"
#include "tests/support/testfiles.h"

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Types `path` into the file dialog's name field, as the operator would.
void typeFileName(QFileDialog* dialog, const QString& path)
{
    // The field is found by object name, so this works only while the dialog uses its own Qt
    // widgets. If it is missing, `QVERIFY` records the failure and returns from this helper only,
    // and the caller goes on.
    QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    // The text is set directly rather than typed key by key. A later `accept()` reads the chosen
    // file from this field.
    name->setText(path);
}

} // namespace

// `QTEST_MAIN` runs each private slot as a test. A slot ending in `_data` supplies the rows for
// the slot of the same name, which reads them with `QFETCH`.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // This runs once before the first test, so every `Widget` below is built after the suite
        // is set up.
        startWidgetSuite();
    }

    void gripRegion_data()
    {
        // Each row gives a point in window coordinates, the grip region number expected for it,
        // and the cursor shape as an int.
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("cursor");
        // Window 1280 x 720: the grips are the three rightmost columns and the three lowest rows.
        QTest::newRow("corner, last pixel") << QPoint(1279, 719) << 3 << int(Qt::SizeFDiagCursor);
        // With width 1280, x = 1277 is the innermost of the three grip columns (1277 to 1279), and
        // likewise y = 717 for the rows. So this point is still the corner, region 3.
        QTest::newRow("corner, inner edge") << QPoint(1277, 717) << 3 << int(Qt::SizeFDiagCursor);
        QTest::newRow("right edge") << QPoint(1277, 300) << 1 << int(Qt::SizeHorCursor);
        // y = 716 lies one row above the bottom band (717 to 719), so only the right grip applies
        // and the region is 1.
        QTest::newRow("right edge, row above grip") << QPoint(1279, 716) << 1 << int(Qt::SizeHorCursor);
        QTest::newRow("bottom edge") << QPoint(600, 717) << 2 << int(Qt::SizeVerCursor);
        // x = 1276 lies one column left of the right band while y is in the bottom band, so the
        // region is bottom only, 2.
        QTest::newRow("bottom edge, column left of grip") << QPoint(1276, 719) << 2 << int(Qt::SizeVerCursor);
        // Both coordinates are just outside their bands, so the region is 0 and the cursor is the
        // plain arrow.
        QTest::newRow("fourth column from right") << QPoint(1276, 716) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("left edge has no grip") << QPoint(0, 300) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("top edge has no grip") << QPoint(600, 0) << 0 << int(Qt::ArrowCursor);
    }

    void gripRegion()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, region);
        QFETCH(int, cursor);
        // `gripRegion` is static and needs only the window size and the point. `gripCursor` then
        // maps the region number to a shape, so each row checks both steps.
        QCOMPARE(Widget::gripRegion(QSize(1280, 720), pos), region);
        QCOMPARE(int(Widget::gripCursor(region)), cursor);
    }

    void construction()
    {
        // A freshly built window is frameless, maximised by its own menu at the origin, and shows
        // the device list.
        Widget w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Korvane"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.minimumSize(), QSize(1280, 720));
        QVERIFY(w.isMaximisedByMenu());
        QCOMPARE(w.pos(), QPoint(0, 0));
        // While maximised, the menu's style sheet gives the max button the restore picture.
        QVERIFY(w.findChild<QFrame*>("frame_menu")->styleSheet().contains("#maxBtn{border-image: url(:/images/restore.png);}"));
        QVERIFY(w.devicePage()->isVisibleTo(&w));
        // `ensureMatrixPage` hands back the matrix page. Right after construction it is not
        // visible inside the window.
        QVERIFY(!w.ensureMatrixPage()->isVisibleTo(&w));
        // `QVERIFY2` carries the button's name, so a failure says which one is missing.
        for (const char* name : { "importBtn", "exportBtn", "helpBtn", "aboutBtn", "refreshBtn", "returnBtn", "minBtn",
                                  "maxBtn", "closeBtn" })
            QVERIFY2(w.findChild<QPushButton*>(name), name);
    }

    // After the first frame, before anything is entered, the matrix page is built and polished, and
    // stays hidden behind the device list; nothing of a model is built yet.
    void matrixPageReadiedAfterFirstFrame()
    {
        Widget w;
        // Before the window is shown, no matrix page exists as a child. It is built only after
        // showing.
        QVERIFY(!w.findChild<CMatrixMainWidget*>());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // `QTRY_VERIFY` keeps processing events while polling, so the page may appear from a step
        // that runs after the first frame has been drawn.
        QTRY_VERIFY(w.findChild<CMatrixMainWidget*>());
        CMatrixMainWidget* page = w.findChild<CMatrixMainWidget*>();
        // The page may be polished in a later event-loop pass than the one that creates it, so
        // this check polls as well.
        QTRY_VERIFY(page->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(page->settingPage()->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!page->isVisible());
        QVERIFY(w.devicePage()->isVisible());
        // No `CMatrixWidget` exists yet, because no model has been chosen.
        QVERIFY(page->findChildren<CMatrixWidget*>().isEmpty());
    }

    // The about box stands over the main window, not at the centre of the screen.
    void aboutBoxOverTheWindow()
    {
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The closer must exist before the click. The click opens the box modally and returns only
        // once the closer has shut it.
        ModalCloser closer;
        w.findChild<QPushButton*>("aboutBtn")->click();
        QCOMPARE(closer.className(), QString("CShowMessageDlg"));
        QVERIFY(closer.text().contains(QStringLiteral("编译时间")));
        // `centredOn` checks the box's position against this window rather than against the
        // screen.
        QVERIFY(closer.centredOn(&w));
    }

    // The entry point registers the pressed and hover pictures of the first page's buttons only once
    // that page is shown. The page looks the same without them (none of them is a picture it shows
    // unpressed), and its buttons, polished while they were absent, still draw them when pressed,
    // the same as buttons of a window that had every picture from the start.
    void firstPageButtonStatesRegisteredAfterShowing()
    {
        // `editBtn` and `enterBtn` belong to the device page, and the rest to the menu frame; the
        // lambda below looks them up accordingly.
        const QStringList buttons = { "importBtn", "exportBtn", "helpBtn",    "aboutBtn", "refreshBtn", "returnBtn",
                                      "minBtn",    "maxBtn",    "closeBtn",   "editBtn",  "enterBtn" };
        // Each button is grabbed with `setDown(down)` and then always set back to released. This
        // way the next grab, and the window itself, start from the released state.
        auto grabPressed = [&buttons](Widget& w, bool down) {
            QList<QImage> images;
            for (const QString& name : buttons) {
                // The device list has a refresh button of its own: the menu's is the first found.
                QPushButton* button = name == "editBtn" || name == "enterBtn"
                    ? w.devicePage()->findChild<QPushButton*>(name)
                    : w.findChild<QFrame*>("frame_menu")->findChild<QPushButton*>(name);
                button->setDown(down);
                images << button->grab().toImage();
                button->setDown(false);
            }
            return images;
        };
        // The device list's own refresh button sits under `devWidget`, so it is looked up there
        // rather than in the menu.
        auto deviceRefreshPressed = [](Widget& w) {
            QPushButton* button = w.devicePage()->findChild<QWidget*>("devWidget")->findChild<QPushButton*>("refreshBtn");
            button->setDown(true);
            const QImage image = button->grab().toImage();
            button->setDown(false);
            return image;
        };

        // The reference images come from a window built with every picture registered from the
        // start.
        QList<QImage> expected, released;
        QImage expectedRefresh, expectedWindow;
        {
            Widget w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            expectedWindow = w.grab().toImage();
            expected = grabPressed(w, true);
            released = grabPressed(w, false);
            expectedRefresh = deviceRefreshPressed(w);
        }
        // Each pressed image must differ from the released one. Otherwise the later comparison
        // with `expected` would prove nothing about the pressed pictures.
        for (int i = 0; i < buttons.size(); ++i)
            QVERIFY2(expected.at(i) != released.at(i), qPrintable(buttons.at(i)));

        // Clearing the pixmap cache keeps the second window from reusing pixmaps the first window
        // loaded.
        QPixmapCache::clear();
        // The resources are registered again without the first page's pressed and hover pictures.
        // The two `QFile::exists` checks confirm that only those pictures are absent.
        initKorvaneResourcesButFirstPageStates();
        QVERIFY(!QFile::exists(":/images/import_hover.png"));
        QVERIFY(QFile::exists(":/images/import.png"));
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The whole window, grabbed while the pictures are absent, must match the reference pixel
        // for pixel.
        QCOMPARE(w.grab().toImage(), expectedWindow);
        // The missing pictures are registered only now, after the buttons have already been
        // polished.
        initFirstPageButtonStates();
        QVERIFY(QFile::exists(":/images/import_hover.png"));
        const QList<QImage> pressed = grabPressed(w, true);
        for (int i = 0; i < buttons.size(); ++i)
            QVERIFY2(pressed.at(i) == expected.at(i), qPrintable(buttons.at(i)));
        QCOMPARE(deviceRefreshPressed(w), expectedRefresh);
    }

    // The first restore gives the form's 1280 x 720 at (0, 0); after moving and maximising again,
    // restore returns to the moved position. The menu images follow.
    void maximiseAndRestore()
    {
        // The window starts maximised by its menu, so the first click on `maxBtn` restores it.
        Widget w;
        w.show();
        QPushButton* maxBtn = w.findChild<QPushButton*>("maxBtn");
        QFrame* menu = w.findChild<QFrame*>("frame_menu");

        maxBtn->click();
        QVERIFY(!w.isMaximisedByMenu());
        QCOMPARE(w.size(), QSize(1280, 720));
        QCOMPARE(w.pos(), QPoint(0, 0));
        // The restored window uses `menuStyleSheet(false)`. Its max button then shows the max
        // picture when pressed.
        QCOMPARE(menu->styleSheet(), Widget::menuStyleSheet(false));
        QVERIFY(menu->styleSheet().contains("#maxBtn:pressed{border-image: url(:/images/max_hover.png);}"));

        // The window is moved while restored. Maximising again puts it at (0, 0), and the next
        // restore must bring back (50, 40), not the first size and place.
        w.move(50, 40);
        maxBtn->click();
        QVERIFY(w.isMaximisedByMenu());
        QCOMPARE(w.pos(), QPoint(0, 0));
        QVERIFY(menu->styleSheet().contains("#maxBtn:pressed{border-image: url(:/images/restore_pressed.png);}"));
        maxBtn->click();
        QCOMPARE(w.pos(), QPoint(50, 40));
        QCOMPARE(w.size(), QSize(1280, 720));
    }

    void titleDrag_data()
    {
        // `press` is in window coordinates. `moves` says whether a drag starting there should move
        // the window.
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        // y = 20 lies in the title area, while y = 70 in the next row lies in the menu bar below
        // it and must not drag.
        QTest::newRow("left press in title") << QPoint(200, 20) << int(Qt::LeftButton) << true;
        QTest::newRow("left press in menu bar below") << QPoint(200, 70) << int(Qt::LeftButton) << false;
        QTest::newRow("right press in title") << QPoint(200, 20) << int(Qt::RightButton) << false;
    }

    void titleDrag()
    {
        QFETCH(QPoint, press);
        QFETCH(int, button);
        QFETCH(bool, moves);
        Widget w;
        // Without this call the window would stay maximised at the origin.
        w.on_maxBtn_clicked(); // restore to 1280 x 720
        w.move(20, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        const auto b = Qt::MouseButton(button);
        sendMouse(&w, QEvent::MouseButtonPress, press, b);
        // The move is built by hand so that no button changes while `b` is held. Its global
        // position is the press point mapped to the screen plus the same (25, 15) offset.
        QMouseEvent move(QEvent::MouseMove, press + QPoint(25, 15), w.mapToGlobal(press) + QPoint(25, 15), Qt::NoButton,
                         b, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        sendMouse(&w, QEvent::MouseButtonRelease, press + QPoint(25, 15), b);
        // Only a left press in the title moves the window, and by exactly the (25, 15) the mouse
        // travelled.
        QCOMPARE(w.pos(), moves ? start + QPoint(25, 15) : start);
    }

    void resizeByRightEdge()
    {
        Widget w;
        // The window is restored first, so its width starts at the 1280 minimum.
        w.on_maxBtn_clicked();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // x = 1278 lies in the right grip columns 1277 to 1279, and y = 300 is far from the bottom
        // band. So the region is 1 and the cursor shows horizontal resize.
        sendMouse(&w, QEvent::MouseMove, QPoint(1278, 300), Qt::NoButton);
        QCOMPARE(w.cursor().shape(), Qt::SizeHorCursor);
        sendMouse(&w, QEvent::MouseButtonPress, QPoint(1278, 300), Qt::LeftButton);
        // Dragging the right edge to x = 1400 makes the width 1400. The height stays 720 even
        // though y moved by 10, since only the right edge is held.
        sendMouse(&w, QEvent::MouseMove, QPoint(1400, 310), Qt::LeftButton);
        QCOMPARE(w.size(), QSize(1400, 720));
        sendMouse(&w, QEvent::MouseMove, QPoint(900, 310), Qt::LeftButton); // the minimum size holds
        QCOMPARE(w.size(), QSize(1280, 720));
        // Releasing away from any grip puts the arrow cursor back.
        sendMouse(&w, QEvent::MouseButtonRelease, QPoint(600, 300), Qt::LeftButton);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    void enterNeedsAClickedDevice()
    {
        Widget w;
        w.show();
        // No device has been clicked yet, so asking to enter leaves the device list in place.
        Q_EMIT w.devicePage()->sig_enterMatrixPage();
        QVERIFY(w.devicePage()->isVisible());
        QVERIFY(!w.ensureMatrixPage()->isVisible());

        // The arguments are the address, the port and the model number.
        Q_EMIT w.devicePage()->sig_clicked_ip(QStringLiteral("127.0.0.1"), 0, 2);
        Q_EMIT w.devicePage()->sig_enterMatrixPage();
        QVERIFY(!w.ensureMatrixPage()->isVisible()); // port 0

        // With a non-zero port, and a MAC address also clicked, the enter request switches pages.
        Q_EMIT w.devicePage()->sig_clicked_ip(QStringLiteral("127.0.0.1"), 5000, 2);
        Q_EMIT w.devicePage()->sig_clicked_mac(QStringLiteral("00:11:22:33:44:55"));
        Q_EMIT w.devicePage()->sig_enterMatrixPage();
        QVERIFY(w.ensureMatrixPage()->isVisible());
        QVERIFY(!w.devicePage()->isVisible());
        // The clicked device reached the matrix page.
        CMatrixSettingPage* page = w.ensureMatrixPage()->settingPage();
        // The setting page now holds the clicked model (2), address and port. The port is shown as
        // text.
        QCOMPARE(page->currentModel(), 2);
        QCOMPARE(page->findChild<QLabel*>("matrixIPLab")->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(page->findChild<QLabel*>("matrixPortLab")->text(), QStringLiteral("5000"));
        // The switching widget for model 2 takes the clicked MAC address as its `m_iniGroup`.
        QCOMPARE(page->ensureMatrixWidget(2)->m_iniGroup, QStringLiteral("00:11:22:33:44:55"));

        // The matrix page's return signal brings the device list back and hides the matrix page.
        Q_EMIT w.ensureMatrixPage()->sig_returnHome();
        QVERIFY(w.devicePage()->isVisible());
        QVERIFY(!w.ensureMatrixPage()->isVisible());

        // Returning while the list is shown keeps it shown.
        w.on_returnBtn_clicked();
        // When the list is already shown, `on_returnBtn_clicked` leaves it shown.
        QVERIFY(w.devicePage()->isVisible());
    }

    // While the operator moves from the chosen row to the enter button, the chosen model's
    // switching widget is built and polished, hidden; the enter button then shows that widget.
    void chosenModelReadiedBeforeEntry()
    {
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CMatrixSettingPage* page = w.ensureMatrixPage()->settingPage();
        // Clicking a row for model 3 starts building that model's widget before any entry is
        // requested.
        Q_EMIT w.devicePage()->sig_clicked_ip(QStringLiteral("127.0.0.1"), 5000, 3);
        // The widget is built from a later event-loop pass, so this check and the polish check
        // below poll.
        QTRY_VERIFY(page->findChild<CMatrixWidget*>());
        CMatrixWidget* readied = page->findChild<CMatrixWidget*>();
        QCOMPARE(readied->model(), 3);
        QTRY_VERIFY(readied->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!readied->isVisible());
        QVERIFY(w.devicePage()->isVisible());

        // A refresh forgets the choice and readies nothing.
        Q_EMIT w.devicePage()->sig_clicked_ip(QString(), 0, 5);
        // The short wait lets any queued readying run before the count is checked.
        QTest::qWait(50);
        // Still one widget: the model 3 widget is kept, and nothing is built for model 5 or for
        // the empty address.
        QCOMPARE(page->findChildren<CMatrixWidget*>().size(), 1);

        Q_EMIT w.devicePage()->sig_clicked_ip(QStringLiteral("127.0.0.1"), 5000, 3);
        Q_EMIT w.devicePage()->sig_enterMatrixPage();
        // Entry reuses the readied widget, shows it, and builds no second one.
        QCOMPARE(page->ensureMatrixWidget(3), readied);
        QVERIFY(readied->isVisible());
        QCOMPARE(page->findChildren<CMatrixWidget*>().size(), 1);
    }

    void importAndExport()
    {
        // The temporary directory and everything in it are removed when the test ends.
        QTemporaryDir dir;
        const QString source = dir.filePath("chosen.ini");
        writeFile(source, "[Normal]\nconfPath=x\n");

        Widget w;
        {
            // A path that does not exist gives a `QMessageBox` with the error title and text
            // checked below.
            ModalCloser closer;
            w.sl_importSelected(dir.filePath("missing.ini"));
            QCOMPARE(closer.className(), QStringLiteral("QMessageBox"));
            QCOMPARE(closer.title(), QStringLiteral("错误"));
            QCOMPARE(closer.text(), QStringLiteral("打开文件失败"));
        }
        {
            // An empty path, for either import or export, must open no box at all. The wait below
            // runs past the 300 passed to the closer.
            ModalCloser closer(QString(), 300);
            w.sl_importSelected(QString());
            w.sl_exportSelected(QString());
            QTest::qWait(350);
            QVERIFY(!closer.seen());
        }
        {
            ModalCloser closer;
            w.sl_importSelected(source);
            QVERIFY(closer.texts().contains(QStringLiteral("文件导入成功!")));
            // A successful import copies the chosen file byte for byte into the configuration
            // file.
            QCOMPARE(readFile(configFilePath()), QByteArray("[Normal]\nconfPath=x\n"));
        }
        {
            ModalCloser closer;
            const QString target = dir.filePath("out.ini");
            // Export copies the configuration, which now holds the imported contents, to the
            // target path.
            w.sl_exportSelected(target);
            QVERIFY(closer.texts().contains(QStringLiteral("文件导出成功!")));
            QCOMPARE(readFile(target), QByteArray("[Normal]\nconfPath=x\n"));
        }
        {
            ModalCloser closer;
            // The target's parent path is a regular file, so the export cannot create it and
            // reports failure.
            w.sl_exportSelected(source + "/below-a-file.ini");
            QVERIFY(closer.texts().contains(QStringLiteral("文件导出失败!")));
        }
    }

    // The box that reports an import or export opens once the file dialog has closed, not on top
    // of it; the file chosen is the one handled.
    void fileBoxAfterTheDialogClosed_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import") << true;
        QTest::newRow("export") << false;
    }

    void fileBoxAfterTheDialogClosed()
    {
        QFETCH(bool, import);
        QTemporaryDir dir;
        const QString source = dir.filePath("chosen.ini");
        const QString target = dir.filePath("backup.ini");
        writeFile(source, "[Normal]\nconfPath=x\n");
        // The configuration starts with an empty `confPath`. The import result (`x`) and the
        // export result (empty) therefore differ.
        writeFile(configFilePath(), "[Normal]\nconfPath=\n");
        Widget w;
        w.show();
        // The dialog is fetched before the button is clicked. The button then shows this same
        // dialog object.
        QFileDialog* dialog = import ? w.ensureImportDialog() : w.ensureExportDialog();
        if (import)
            w.on_importBtn_clicked();
        else
            w.on_exportBtn_clicked();
        QVERIFY(dialog->isVisible());
        typeFileName(dialog, import ? source : target);

        bool dialogInSight = true;
        // The callback records whether the file dialog was still visible when the box appeared,
        // then rejects the box.
        ModalCloser closer([&](QWidget* box) {
            dialogInSight = dialog->isVisible();
            qobject_cast<QDialog*>(box)->reject();
        });
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
        // The box opens only after the dialog has closed, so the check polls while events run.
        QTRY_VERIFY(closer.seen());
        QVERIFY(closer.texts().contains(import ? QStringLiteral("文件导入成功!") : QStringLiteral("文件导出成功!")));
        QVERIFY(!dialogInSight);
        QVERIFY(closer.centredOn(&w));
        // Import replaces the configuration with the chosen file. Export writes the current
        // configuration, with its empty `confPath`, to the target.
        if (import)
            QCOMPARE(readFile(configFilePath()), QByteArray("[Normal]\nconfPath=x\n"));
        else
            QCOMPARE(readFile(target), QByteArray("[Normal]\nconfPath=\n"));
    }

    // The file dialogs open in the documents folder, or the home folder where there is none, and
    // then where the operator chose a file last, in either of them.
    void fileDialogsStartFolder()
    {
        // The test needs a documents location, then removes that folder so that the first window
        // has to fall back to the home folder.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!documents.isEmpty());
        QDir(documents).removeRecursively();
        const auto folderOf = [](QFileDialog* dialog) { return dialog->directory().canonicalPath(); };
        {
            Widget w;
            w.on_importBtn_clicked();
            // Canonical paths are compared so that symlinks or trailing separators do not make
            // equal folders differ.
            QCOMPARE(folderOf(w.ensureImportDialog()), QDir(QDir::homePath()).canonicalPath());
            // The dialog is rejected so that it is closed before the window is destroyed at the
            // end of the block.
            w.ensureImportDialog()->reject();
        }
        // Once the documents folder exists again, a new window opens both dialogs there.
        QVERIFY(QDir().mkpath(documents));
        Widget w;
        w.on_importBtn_clicked();
        QCOMPARE(folderOf(w.ensureImportDialog()), QDir(documents).canonicalPath());
        w.ensureImportDialog()->reject();
        w.on_exportBtn_clicked();
        QCOMPARE(folderOf(w.ensureExportDialog()), QDir(documents).canonicalPath());
        w.ensureExportDialog()->reject();

        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath("chosen.ini");
        writeFile(chosen, "[Normal]\nconfPath=\n");
        w.on_importBtn_clicked();
        typeFileName(w.ensureImportDialog(), chosen);
        {
            ModalCloser closer;
            // Accepting imports the file, and its folder becomes the last folder chosen.
            static_cast<QDialog*>(w.ensureImportDialog())->accept();
            QTRY_VERIFY(closer.seen());
            QVERIFY2(closer.texts().contains(QStringLiteral("文件导入成功!")), qPrintable(closer.text()));
        }
        // The folder chosen through import is then used by the export dialog too.
        for (QFileDialog* dialog : { w.ensureImportDialog(), w.ensureExportDialog() }) {
            // The button matching the dialog is clicked, so each dialog is shown by its own slot
            // before its folder is read.
            dialog == w.ensureImportDialog() ? w.on_importBtn_clicked() : w.on_exportBtn_clicked();
            QCOMPARE(folderOf(dialog), QDir(elsewhere.path()).canonicalPath());
            dialog->reject();
        }
        // The export still offers its file name.
        w.on_exportBtn_clicked();
        // Even after the folder has changed, the export dialog still preselects `default.ini` as
        // the file name.
        QCOMPARE(QFileInfo(w.ensureExportDialog()->selectedFiles().value(0)).fileName(), QStringLiteral("default.ini"));
        w.ensureExportDialog()->reject();
    }

    // When the configuration cannot be replaced the window says so, and the old file stays.
    void failedImportIsReported()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("chosen.ini");
        writeFile(source, "[Normal]\nconfPath=\n");
        // The configuration's parent folder must exist before a directory can take the file's
        // place.
        QVERIFY(QDir().mkpath(QFileInfo(configFilePath()).absolutePath()));
        QFile::remove(configFilePath());
        QVERIFY(QDir().mkpath(configFilePath())); // a directory where the file should go
        Widget w;
        ModalCloser closer;
        w.sl_importSelected(source);
        QVERIFY(closer.texts().contains(QStringLiteral("文件导入失败!")));
        // `rmdir` succeeds only on an empty directory, so this also shows the failed import wrote
        // nothing into it. It leaves the path free for later tests.
        QVERIFY(QDir().rmdir(configFilePath()));
    }

    // A FIFO, a device or a file that is no configuration is refused without blocking the window,
    // and the configuration stays as it was.
    void importRefusesWhatIsNoConfiguration_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("no configuration") << "text";
    }

    void importRefusesWhatIsNoConfiguration()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The `device` row keeps this default path. The other rows replace it with a file in the
        // temporary directory.
        QString path = "/dev/zero";
        if (kind == "fifo") {
            path = dir.filePath("fifo");
            // `mkfifo` must return 0, with mode 0600. Reading from a FIFO with no writer would
            // block, which the import must not do.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "text") {
            path = dir.filePath("notes.ini");
            writeFile(path, "just some notes\n");
        }
        // A known configuration is written first, so the final check can show it was left
        // untouched.
        const QByteArray old = "[AA]\ninChannelName=a;\n";
        writeFile(configFilePath(), old);
        Widget w;
        ModalCloser closer;
        w.sl_importSelected(path);
        QVERIFY(closer.texts().contains(QStringLiteral("文件导入失败!")));
        // Each refusal leaves the configuration byte for byte as it was.
        QCOMPARE(readFile(configFilePath()), old);
    }

    // With Qt's translation beside the application's, the import and export dialogs speak
    // Chinese; their captions and filters stay as the window gives them.
    void fileDialogsSpeakChinese()
    {
        // Without Qt's own translation file the dialogs' labels cannot be translated, so the test
        // is skipped rather than failed.
        if (!QFile::exists(qtTranslationFile()))
            QSKIP("Qt's translations are not installed (Debian: qttranslations5-l10n)");
        // Translators are installed on the application itself, so every object built afterwards is
        // translated.
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        // The lookup in Qt's `QFileDialog` context proves Qt's translation is loaded, not only the
        // application's.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
        {
            Widget w;
            for (QFileDialog* dialog : { w.ensureImportDialog(), w.ensureExportDialog() }) {
                QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("查找范围："));
                QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("文件类型："));
            }
            // The window's captions and filters are checked as given, apart from Qt's own labels.
            QCOMPARE(w.ensureImportDialog()->windowTitle(), QStringLiteral("导入"));
            QCOMPARE(w.ensureImportDialog()->nameFilters(), QStringList({ "INI File (*.ini)" }));
            QCOMPARE(w.ensureExportDialog()->windowTitle(), QStringLiteral("导出"));
            QCOMPARE(w.ensureExportDialog()->nameFilters(), QStringList({ "Text File(*.ini)" }));
            // The export dialog saves rather than opens, so it accepts a file name that does not
            // exist yet.
            QCOMPARE(w.ensureExportDialog()->acceptMode(), QFileDialog::AcceptSave);
        }
        // Translators found as children of the application are deleted, so nothing built after
        // this test is translated.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            delete translator; // a deleted translator takes itself out
    }
};

// `QTEST_MAIN` creates the application object and runs the test slots. The `.moc` include is
// needed because the `Q_OBJECT` class is defined in this `.cpp` file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
