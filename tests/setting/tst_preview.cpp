#include "app/configfile.h"
#include "setting/lineinputdlg.h"
#include "setting/matrixsettingpage.h"
#include "tests/support/modalcloser.h"
#include "tests/support/recordingplayer.h"
#include "tests/support/suitesetup.h"
#include "video/videowidget.h"
#include "video/vlclibrary.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <dlfcn.h>

class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void addressRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "192.168.1.105" << true;
        QTest::newRow("last octet 254") << "255.255.255.254" << true;
        QTest::newRow("last octet 255") << "192.168.1.255" << false;
        QTest::newRow("leading zeros") << "10.0.007.010" << true;
        QTest::newRow("three octets") << "10.0.7" << false;
        QTest::newRow("octet 256") << "10.256.1.1" << false;
        QTest::newRow("trailing dot") << "10.0.0.1." << false;
    }

    void addressRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(CLineInputDlg::isPreviewAddress(text), accepted);
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("valid") << "192.168.1.105" << true;
        QTest::newRow("empty clears") << "" << true;
        QTest::newRow("last octet 255 refused") << "192.168.1.255" << false;
    }

    void dialog()
    {
        QFETCH(QString, text);
        QFETCH(bool, emitted);
        CLineInputDlg dlg;
        QCOMPARE(dlg.windowFlags() & ~Qt::WindowType_Mask, Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        dlg.setText(text);
        dlg.move(30, 40);
        dlg.show();
        QSignalSpy got(&dlg, &CLineInputDlg::sig_getText);
        ModalCloser closer(QString(), 300);
        dlg.findChild<QPushButton*>("ok_btn")->click();
        if (emitted) {
            QCOMPARE(got.count(), 1);
            QCOMPARE(got[0][0].toString(), text);
            QVERIFY(!dlg.isVisible());
        } else {
            QVERIFY(closer.texts().contains(QStringLiteral("ip地址错误!")));
            QVERIFY(closer.centredOn(&dlg)); // over the dialog, not at the centre of the screen
            QCOMPARE(got.count(), 0);
            QVERIFY(dlg.isVisible());
        }
    }

    void onlyDigitsAndDots()
    {
        CLineInputDlg dlg;
        QLineEdit* edit = dlg.findChild<QLineEdit*>("ipStrEdit");
        QTest::keyClicks(edit, "1a9 2.-1x68.001.0105999");
        QCOMPARE(edit->text(), QStringLiteral("192.168.001.010")); // at most 15 characters
    }

    // The dialog is opened to type an address: the address edit has the keyboard focus, so
    // typed digits go into it at once.
    void addressEditHasFocus()
    {
        CLineInputDlg dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QLineEdit* edit = dlg.findChild<QLineEdit*>("ipStrEdit");
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), "10.0.0.1");
        QCOMPARE(edit->text(), QStringLiteral("10.0.0.1"));
    }

    // After "ip地址错误!" the keyboard is back in the address field with the wrong text selected,
    // so the operator types the address again at once.
    void wrongAddressGivesTheFieldBack()
    {
        CLineInputDlg dlg;
        dlg.move(30, 40);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QLineEdit* edit = dlg.findChild<QLineEdit*>("ipStrEdit");
        edit->clear();
        QTest::keyClicks(edit, "192.168.1.255");
        auto* ok = dlg.findChild<QPushButton*>("ok_btn");
        ok->setFocus(Qt::MouseFocusReason); // as the click on it does
        QSignalSpy got(&dlg, &CLineInputDlg::sig_getText);
        ModalCloser closer;
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(closer.texts().contains(QStringLiteral("ip地址错误!")));
        QCOMPARE(got.count(), 0);
        QApplication::setActiveWindow(&dlg);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QCOMPARE(edit->selectedText(), QStringLiteral("192.168.1.255"));
        QTest::keyClicks(QApplication::focusWidget(), "10.0.0.9");
        QCOMPARE(edit->text(), QStringLiteral("10.0.0.9"));
    }

    // The address dialog opens over the window of the page.
    void addressDialogOverTheWindow()
    {
        CMatrixSettingPage page;
        page.setPreviewPlayer(new RecordingPlayer(nullptr));
        page.setGeometry(20, 10, 760, 560);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        ModalCloser closer("cancel_btn");
        QTest::mouseDClick(page.findChild<CVideoWidget*>("video"), Qt::LeftButton);
        QCOMPARE(closer.className(), QString("CLineInputDlg"));
        QVERIFY(closer.centredOn(&page));
    }

    void cancelAndCloseSayNothing()
    {
        for (const char* button : { "cancel_btn", "close_btn" }) {
            CLineInputDlg dlg;
            dlg.show();
            QSignalSpy got(&dlg, &CLineInputDlg::sig_getText);
            dlg.findChild<QPushButton*>(button)->click();
            QVERIFY(!dlg.isVisible());
            QCOMPARE(got.count(), 0);
        }
    }

    // A double click on the video asks for the address, filled with the one in use; an empty
    // answer stops the preview and clears the stored address.
    void addressFromTheVideoArea()
    {
        QStringList log;
        CMatrixSettingPage page;
        page.setPreviewPlayer(new RecordingPlayer(&log));
        page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
        page.sl_previewAddressChosen("192.168.1.105");
        QCOMPARE(log.last(), QStringLiteral("open udp://@228.228.1.105:20001"));
        QCOMPARE(openConfig()->value("AA/ipviewIp").toString(), QStringLiteral("192.168.1.105"));

        QString prefilled;
        ModalCloser closer([&prefilled](QWidget* box) {
            QLineEdit* edit = box->findChild<QLineEdit*>("ipStrEdit");
            prefilled = edit->text();
            edit->clear();
            box->findChild<QPushButton*>("ok_btn")->click();
        });
        QTest::mouseDClick(page.findChild<CVideoWidget*>("video"), Qt::LeftButton);
        QVERIFY(closer.seen());
        QCOMPARE(prefilled, QStringLiteral("192.168.1.105"));
        QCOMPARE(log.last(), QStringLiteral("stop"));
        QVERIFY(page.previewIp().isEmpty());
        QVERIFY(page.findChild<QLabel*>("videoTitleLab")->text().isEmpty());
        QVERIFY(openConfig()->contains("AA/ipviewIp"));
        QVERIFY(openConfig()->value("AA/ipviewIp").toString().isEmpty());

        // A text that is no address changes nothing.
        log.clear();
        page.sl_previewAddressChosen("1.2.3");
        QVERIFY(log.isEmpty());
        page.closeMatrix();
    }

    // libVLC is looked up when the first preview starts instead of being linked, so it and the
    // libraries it needs cost nothing at start-up: it is not in the process before, and every
    // entry point the preview uses resolves then (libVLC is installed wherever this builds).
    void libVlcIsLoadedAtFirstUse()
    {
        QVERIFY(!dlopen("libvlc.so.5", RTLD_LAZY | RTLD_NOLOAD));
        const CVlcLibrary* vlc = CVlcLibrary::get();
        QVERIFY(vlc);
        QCOMPARE(CVlcLibrary::get(), vlc);
        const void* entries[] = { reinterpret_cast<const void*>(vlc->instanceNew),
                                  reinterpret_cast<const void*>(vlc->instanceRelease),
                                  reinterpret_cast<const void*>(vlc->mediaNewLocation),
                                  reinterpret_cast<const void*>(vlc->mediaRelease),
                                  reinterpret_cast<const void*>(vlc->playerNew),
                                  reinterpret_cast<const void*>(vlc->playerRelease),
                                  reinterpret_cast<const void*>(vlc->playerSetMedia),
                                  reinterpret_cast<const void*>(vlc->playerPlay),
                                  reinterpret_cast<const void*>(vlc->playerStop),
                                  reinterpret_cast<const void*>(vlc->playerSetXWindow),
                                  reinterpret_cast<const void*>(vlc->videoSetMouseInput),
                                  reinterpret_cast<const void*>(vlc->videoSetKeyInput) };
        static_assert(sizeof entries == sizeof(CVlcLibrary), "every entry point is checked");
        for (const void* entry : entries)
            QVERIFY(entry);
        void* loaded = dlopen("libvlc.so.5", RTLD_LAZY | RTLD_NOLOAD);
        QVERIFY(loaded);
        dlclose(loaded);
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
