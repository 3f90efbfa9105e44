#pragma once

// A switching widget connected to a fake matrix on loopback, with its first state record
// received, and a few ways to click it as the operator does.

#include "link/cmdmaker.h"
#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/iocardlabel.h"
#include "matrix/matrixwidget.h"
#include "tests/support/fakematrix.h"
#include "tests/support/statepacketbuilder.h"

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
    // Heartbeat period and reply window of the widget's link; 0 keeps the application's.
    int heartBeatMs = 0;
    int replyWindowMs = 0;

    // Listens, connects a widget of the model, waits for its first record and forgets what the
    // fake received so far (the state query).
    bool start(int model, const QByteArray& packet, int mode = 1)
    {
        if (!fake.listen())
            return false;
        fake.setStatePacket(packet);
        widget.reset(new CMatrixWidget(model));
        widget->m_iniGroup = QStringLiteral("AA:BB:CC:DD:EE:FF");
        if (heartBeatMs > 0)
            widget->setHeartBeatTiming(heartBeatMs, replyWindowMs > 0 ? replyWindowMs : heartBeatMs / 2);
        widget->setMode(mode);
        widget->resize(900, 700);
        widget->show();
        QSignalSpy records(widget.get(), &CMatrixWidget::sig_updateBanCard);
        widget->setConnection(fake.address(), fake.port(), QString());
        if (!QTest::qWaitFor([&] { return records.count() >= 1 && widget->cmdMaker()->isLinkUp(); }))
            return false;
        fake.takeReceived();
        return true;
    }

    // The widget asks for the state (as at the refresh button) and the fake holds its answer, the
    // packet as it is now, until FakeMatrix::releaseHeld: a late answer. So are the later ones.
    bool askLate()
    {
        fake.setQueryReply(FakeMatrix::ReplyHeld);
        const int held = fake.heldCount();
        widget->refreshState();
        return QTest::qWaitFor([&] { return fake.heldCount() > held; });
    }

    // Everything the widget has written so far, returned and forgotten (see takeAllSentBy).
    QByteArray sentSoFar() { return fake.takeAllSentBy(widget->cmdMaker()); }

    // Waits until the fake holds at least `bytes` bytes, then returns all the widget sent, those
    // and anything beyond them, and forgets it.
    QByteArray receivedAfter(int bytes)
    {
        fake.waitForReceived(bytes, 3000);
        return sentSoFar();
    }
};

// Everything of the switching view that a switching operation may change.
struct ViewSnapshot
{
    QVector<int> routes;
    QVector<bool> outputs;
    QVector<bool> inputs;
    QVector<bool> cardLabels;
    int selectedInput = -1;

    static ViewSnapshot of(const CMatrixWidget& w)
    {
        ViewSnapshot v;
        for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
            v.routes << w.route(k);
        for (int k = 0; k < w.portCount(); ++k) {
            v.outputs << w.outputChannel(k).card->m_selected;
            v.inputs << w.inputChannel(k).card->m_selected;
        }
        for (int c = 0; c < w.portCount() / 4; ++c)
            v.cardLabels << w.cardNumLabel(c)->m_selected;
        v.selectedInput = w.selectedInput();
        return v;
    }

    bool operator==(const ViewSnapshot& o) const
    {
        return routes == o.routes && outputs == o.outputs && inputs == o.inputs && cardLabels == o.cardLabels
            && selectedInput == o.selectedInput;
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
// allThrough; closeAll; undo; preset 2 1 1 3; hex 3e 00; ascii text" (preset number, then its
// inputs; the raw sends take the rest of the step as their text).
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
        else if (op == QLatin1String("hex"))
            w.sendHexStr(step.mid(1).join(QLatin1Char(' ')));
        else if (op == QLatin1String("ascii"))
            w.sendAsciiStr(step.mid(1).join(QLatin1Char(' ')));
        else if (op == QLatin1String("preset"))
            w.sl_applyPreset(n, step.mid(2).join(QLatin1Char(' ')));
        else
            QTest::qFail(qPrintable(QStringLiteral("unknown step ") + raw), __FILE__, __LINE__);
    }
}

} // namespace matrixtest
