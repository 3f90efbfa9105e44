#pragma once

// A switching widget connected to a fake matrix on loopback, with its first state record
// received, and a few ways to click it as the operator does.

#include "cardchnframe.h"
#include "chnnumlab.h"
#include "cmdmaker.h"
#include "fakematrix.h"
#include "matrixwidget.h"
#include "statepacketbuilder.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace matrixtest {

inline QByteArray hx(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

struct LinkedWidget
{
    FakeMatrix fake;
    std::unique_ptr<CMatrixWidget> widget;

    // Listens, connects a widget of the model, waits for its first record and forgets what the
    // fake received so far (the state query).
    bool start(int model, const QByteArray& packet, int mode = 1)
    {
        if (!fake.listen())
            return false;
        fake.setStatePacket(packet);
        widget.reset(new CMatrixWidget(model));
        widget->m_iniGroup = QStringLiteral("AA:BB:CC:DD:EE:FF");
        widget->setMode(mode);
        widget->resize(900, 700);
        widget->show();
        QSignalSpy records(widget.get(), &CMatrixWidget::sig_updateBanCard);
        widget->setConnection(fake.address(), fake.port(), QString());
        if (!FakeMatrix::waitFor([&] { return records.count() >= 1 && widget->cmdMaker()->m_connected; }))
            return false;
        fake.takeReceived();
        return true;
    }

    // Waits until the fake holds at least `bytes` bytes, then returns and forgets them.
    QByteArray receivedAfter(int bytes)
    {
        fake.waitForReceived(bytes, 3000);
        QTest::qWait(20); // anything beyond the expected bytes arrives as well
        return fake.takeReceived();
    }
};

inline void clickInput(CMatrixWidget& w, int number)
{
    QTest::mouseClick(w.inputFrame(number - 1), Qt::LeftButton);
}

inline void clickOutput(CMatrixWidget& w, int number)
{
    QTest::mouseClick(w.outputFrame(number - 1), Qt::LeftButton);
}

// Double click on the range label of the output card that holds output `number`.
inline void doubleClickCard(CMatrixWidget& w, int number)
{
    QTest::mouseDClick(w.cardNumLabel((number - 1) / 4), Qt::LeftButton);
}

// Runs a short script of operator actions: "in 3; out 5; card 5; closeInput; oneToAll;
// allThrough; closeAll; undo".
inline void perform(CMatrixWidget& w, const QString& script)
{
    for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList step = raw.trimmed().split(QLatin1Char(' '));
        const QString op = step.value(0);
        const int n = step.value(1).toInt();
        if (op == QLatin1String("in"))
            clickInput(w, n);
        else if (op == QLatin1String("out"))
            clickOutput(w, n);
        else if (op == QLatin1String("card"))
            doubleClickCard(w, n);
        else if (op == QLatin1String("closeInput"))
            w.sl_closeInChn();
        else if (op == QLatin1String("oneToAll"))
            w.sl_oneToAllChn();
        else if (op == QLatin1String("allThrough"))
            w.sl_openAllInAllChn();
        else if (op == QLatin1String("closeAll"))
            w.sl_closeAllChn();
        else if (op == QLatin1String("undo"))
            w.sl_redoCmd();
        else
            QTest::qFail(qPrintable(QStringLiteral("unknown step ") + raw), __FILE__, __LINE__);
    }
}

} // namespace matrixtest
