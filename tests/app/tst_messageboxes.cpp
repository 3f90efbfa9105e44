/*
 * Tests the two modal message boxes, message_dlg for information and CShowMessageDlg for warnings,
 * confirmations and the about text, and the helper centreOnOwner that places either box over a
 * window. Most tests build a box, give a ModalCloser the object name of a button, then call
 * exec(), which blocks until the box ends; afterwards the closer reports whether it saw the box,
 * and its class, text and geometry. Each data-driven test has a _data slot that adds columns and
 * rows, which the test reads back through QFETCH in the same order. The two box classes name their
 * buttons differently: ok_btn and close_btn against okBtn and closeBtn.
 */
#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/resourceinit.h"
#include "app/showmessagedlg.h"
#include "tests/support/modalcloser.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot, so the images the boxes use, such as the about icon, are
    // in the resource tree first.
    void initTestCase() { initKorvaneResources(); }

    void infoBoxShowsOnlyConfirm()
    {
        message_dlg box;
        box.setInfoText(QStringLiteral("矩阵未连接!"));
        box.show();
        QVERIFY(box.findChild<QPushButton*>("ok_btn")->isVisible());
        QVERIFY(!box.findChild<QPushButton*>("cancel_btn")->isVisible());
        QCOMPARE(box.findChild<QPushButton*>("ok_btn")->text(), QStringLiteral("确认"));
        QCOMPARE(box.findChild<QLabel*>("msg_lab")->text(), QStringLiteral("矩阵未连接!"));
        QCOMPARE(box.windowTitle(), QStringLiteral("提示"));
        // Masking with the flag and comparing to it checks this one bit whatever other window
        // flags are set.
        QCOMPARE(box.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    }

    void infoBoxEnds_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("oks");
        QTest::newRow("ok") << "ok_btn" << 1;
        // Ending the box through close_btn must not emit sig_ok, so the expected count is 0.
        QTest::newRow("close") << "close_btn" << 0;
    }

    void infoBoxEnds()
    {
        QFETCH(QString, button);
        QFETCH(int, oks);
        message_dlg box;
        box.setInfoText(QStringLiteral("x"));
        QSignalSpy ok(&box, &message_dlg::sig_ok);
        // Created before exec(), because exec() does not return until the box is gone and nothing
        // written after it could press a button.
        ModalCloser closer(button);
        box.exec();
        QVERIFY(closer.seen());
        // exec() has returned, so the box must have hidden itself.
        QVERIFY(!box.isVisible());
        QCOMPARE(ok.count(), oks);
    }

    void moveCenter()
    {
        message_dlg box;
        // moveCenter takes the point the box is centred on: 500 - 232/2 = 384 and 300 - 161/2 =
        // 300 - 80 = 220, with halves rounding down.
        QCOMPARE(box.size(), QSize(232, 161));
        box.moveCenter(500, 300);
        QCOMPARE(box.pos(), QPoint(384, 220));
    }

    void warnBoxEnds_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("confirmations");
        QTest::newRow("ok") << "okBtn" << 1;
        QTest::newRow("close") << "closeBtn" << 0;
    }

    // The confirmation comes before the box hides, so the action runs inside exec().
    void warnBoxEnds()
    {
        QFETCH(QString, button);
        QFETCH(int, confirmations);
        CShowMessageDlg box;
        box.setWarnMessage(QStringLiteral("确定要恢复出厂设置吗?"));
        int confirmed = 0;
        bool visibleAtConfirmation = false;
        connect(&box, &CShowMessageDlg::sig_okbtn_clicked, [&] {
            ++confirmed;
            // Captured at the moment of the signal, which shows the slot ran while the box was
            // still shown.
            visibleAtConfirmation = box.isVisible();
        });
        ModalCloser closer(button);
        box.exec();
        QVERIFY(closer.seen());
        QVERIFY(!box.isVisible());
        QCOMPARE(confirmed, confirmations);
        // Only the ok row emits, so the flag means something only then.
        if (confirmations)
            QVERIFY(visibleAtConfirmation);
        QCOMPARE(box.findChild<QLabel*>("textLab")->text(), QStringLiteral("确定要恢复出厂设置吗?"));
        QCOMPARE(box.windowTitle(), QStringLiteral("消息框"));
    }

    void confirm_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("ok") << "okBtn" << true;
        QTest::newRow("close") << "closeBtn" << false;
    }

    // The question is a warning box over the owner's window; the answer is what it returns.
    void confirm()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        QWidget window;
        // This inner widget is what confirm() is given, yet the final check expects centring on
        // the top-level window.
        auto* inside = new QWidget(&window);
        inside->setGeometry(10, 10, 50, 50);
        window.setGeometry(330, 170, 420, 300);
        window.show();
        // Waits until the window is mapped, so its frame geometry is final before a box is centred
        // on it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalCloser closer(button);
        QCOMPARE(CShowMessageDlg::confirm(QStringLiteral("确定恢复出厂设置吗?"), inside), confirmed);
        QVERIFY(closer.seen());
        // confirm() is a static call that builds the box itself, so the class name the closer saw
        // shows which box was used.
        QCOMPARE(closer.className(), QStringLiteral("CShowMessageDlg"));
        QVERIFY(closer.text().contains(QStringLiteral("确定恢复出厂设置吗?")));
        QVERIFY(closer.centredOn(&window));
    }

    void aboutBox()
    {
        QCOMPARE(CShowMessageDlg::aboutText("10:49:16", "Dec 25 2019"),
                 QStringLiteral("Korvane V6.0.21\n\n编译时间：10:49:16\n\n编译日期：Dec 25 2019\n\n"));

        CShowMessageDlg box;
        box.setAboutInfo();
        QCOMPARE(box.findChild<QLabel*>("titleLab")->text(), QStringLiteral("关于"));
        QVERIFY(box.findChild<QLabel*>("iconLab")->styleSheet().contains(":/images/app.png"));
        // anchoredPattern forces the whole text to match. The live box fills in its real build
        // time and date, so the pattern accepts any hh:mm:ss and a three-letter month, a
        // space-padded day and a four-digit year.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            QStringLiteral("Korvane V6\\.0\\.21\n\n编译时间：\\d\\d:\\d\\d:\\d\\d\n\n编译日期：[A-Z][a-z]{2} [ \\d]\\d \\d{4}\n\n")));
        const QString text = box.findChild<QLabel*>("textLab")->text();
        QVERIFY2(pattern.match(text).hasMatch(), qPrintable(text));
    }

    // The title takes the colours of its frame: black on yellow for a warning, cyan on dark blue
    // in the about box.
    void titleColours_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QColor>("text");
        QTest::newRow("warning") << false << QColor(Qt::black);
        QTest::newRow("about") << true << QColor(1, 207, 255);
    }

    void titleColours()
    {
        QFETCH(bool, about);
        QFETCH(QColor, text);
        CShowMessageDlg box;
        if (about)
            box.setAboutInfo();
        else
            box.setWarnMessage(QStringLiteral("x"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* title = box.findChild<QLabel*>("titleLab");
        // Reads the colour the label paints its text with, once the box is exposed and its style
        // sheet applied.
        QCOMPARE(title->palette().color(title->foregroundRole()), text);
    }

    // A box stands over the window it speaks for, wherever that window stands: centred on its
    // frame on screen, also when a widget inside the window is named, and at the size it is shown
    // at (the about box's layout makes it larger than its form).
    void centredOnOwner_data()
    {
        QTest::addColumn<int>("kind"); // 0 information box, 1 warning box, 2 about box
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("inner"); // a widget inside the window is given as the owner
        QTest::newRow("information box") << 0 << QRect(20, 30, 500, 400) << false;
        QTest::newRow("warning box") << 1 << QRect(330, 170, 420, 300) << false;
        QTest::newRow("about box") << 2 << QRect(60, 250, 360, 300) << false;
        QTest::newRow("widget inside the window") << 0 << QRect(300, 40, 480, 260) << true;
    }

    void centredOnOwner()
    {
        QFETCH(int, kind);
        QFETCH(QRect, owner);
        QFETCH(bool, inner);
        QWidget window;
        auto* inside = new QWidget(&window);
        inside->setGeometry(10, 10, 50, 50);
        window.setGeometry(owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Owns either box type through its QDialog base and deletes it when the test ends, also
        // when a check returns early.
        QScopedPointer<QDialog> box;
        if (kind == 0) {
            auto* info = new message_dlg;
            info->setInfoText(QStringLiteral("矩阵未连接!"));
            box.reset(info);
        } else {
            auto* warn = new CShowMessageDlg;
            if (kind == 2)
                warn->setAboutInfo();
            else
                warn->setWarnMessage(QStringLiteral("ip地址错误!"));
            box.reset(warn);
        }
        // Placed before exec() so the box opens at its spot; for the inner row the widget inside
        // is passed, yet the check below is against the window.
        centreOnOwner(box.data(), inner ? inside : &window);
        // Given no button, since only where the box stood matters here.
        ModalCloser closer;
        box->exec();
        QVERIFY(closer.seen());
        QVERIFY2(closer.centredOn(&window),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                .arg(closer.boxGeometry().x()).arg(closer.boxGeometry().y())
                                .arg(closer.boxGeometry().width()).arg(closer.boxGeometry().height())));
    }

    // A window partly off the screen does not take its box with it: the box stays where its
    // buttons can be reached. A window that is not shown leaves the box to Qt.
    void boxStaysOnScreen()
    {
        // availableGeometry leaves out the areas the desktop reserves, so it is the space the box
        // must stay within.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        // Only about 100 by 80 pixels of the 400 by 300 window lie on screen, so its centre, near
        // area.right() + 100 and area.bottom() + 70, is off the screen and the box is pushed back
        // until its frame's bottom-right corner meets the area's.
        window.setGeometry(area.right() - 100, area.bottom() - 80, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        message_dlg box;
        centreOnOwner(&box, &window);
        QVERIFY(area.contains(box.frameGeometry()));
        QCOMPARE(box.frameGeometry().bottomRight(), area.bottomRight());

        QWidget hidden;
        hidden.setGeometry(10, 10, 200, 100);
        message_dlg unplaced;
        const QPoint before = unplaced.pos();
        // The widget was never shown, so the position must stay and WA_Moved must stay unset; with
        // it set Qt would no longer place the box itself.
        centreOnOwner(&unplaced, &hidden);
        QCOMPARE(unplaced.pos(), before);
        QVERIFY(!unplaced.testAttribute(Qt::WA_Moved));
        // A null owner is ignored in the same way.
        centreOnOwner(&unplaced, nullptr);
        QVERIFY(!unplaced.testAttribute(Qt::WA_Moved));
    }

    // A left press inside the box drags it; a right press does not.
    void dragging_data()
    {
        QTest::addColumn<bool>("warnBox");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("info left") << false << int(Qt::LeftButton) << true;
        QTest::newRow("info right") << false << int(Qt::RightButton) << false;
        QTest::newRow("warn left") << true << int(Qt::LeftButton) << true;
        QTest::newRow("warn right") << true << int(Qt::RightButton) << false;
    }

    void dragging()
    {
        QFETCH(bool, warnBox);
        QFETCH(int, button);
        QFETCH(bool, moves);
        // The cast gives both branches of the conditional the common type QDialog*.
        QScopedPointer<QDialog> box(warnBox ? static_cast<QDialog*>(new CShowMessageDlg) : new message_dlg);
        box->move(100, 100);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.data()));
        const QPoint start = box->pos();
        // Grip and target are in box coordinates and are mapped to global while the box is still
        // at its start, so a drag must move it by exactly the 30, 20 the mouse moved.
        const QPoint grip(40, 60);
        QMouseEvent press(QEvent::MouseButtonPress, grip, box->mapToGlobal(grip), Qt::MouseButton(button),
                          Qt::MouseButton(button), Qt::NoModifier);
        // sendEvent delivers synchronously, so each step is handled before the next event is
        // built.
        QApplication::sendEvent(box.data(), &press);
        const QPoint to = grip + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, Qt::MouseButton(button),
                         Qt::NoModifier);
        QApplication::sendEvent(box.data(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, box->mapToGlobal(to), Qt::MouseButton(button),
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box.data(), &release);
        // A right-button row must leave the box where it started.
        QCOMPARE(box->pos(), moves ? start + QPoint(30, 20) : start);
        // Whatever the button, the cursor is an arrow again after the release.
        QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
