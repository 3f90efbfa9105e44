#pragma once

// The switching widget against the simulated matrix (tools/matrix-sim, a child process on a
// loopback address): starting it, entering it, reading what it received and did from its log,
// another client routing beside the widget, and a watch on the records the widget draws.

#include "link/cmdmaker.h"
#include "link/switching.h"
#include "matrix/matrixwidget.h"
#include "tests/support/simprocess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QVector>

#include <functional>

namespace simtest {

// Heartbeat and reply window that never run out within a test.
constexpr int kNoTickMs = 600000;
// The application's reply window: a link quiet that long has answered everything.
constexpr int kReplyWindowMs = CCmdMaker::DEFAULT_REPLY_WINDOW_MS;

// The simulator's log line for a command it received.
inline QString receivedLine(const QByteArray& command)
{
    if (command.startsWith("QX-MAT-"))
        return QStringLiteral("rx text ") + QString::fromLatin1(command);
    return QStringLiteral("rx frame ") + QString::fromLatin1(command.toHex(' ').toUpper());
}

// The state queries it has received, on every connection.
inline int stateQueriesReceived(SimProcess& sim)
{
    return sim.log().count(QStringLiteral("rx text QX-MAT-getmatrixstate"));
}

// Starts the simulated matrix of a model on a free port, with the faults given.
inline bool startSim(SimProcess& sim, int model, const QStringList& faults = {})
{
    return sim.start(QStringList{ "--model", QString::number(model), "--port", "0", "--discovery-address", "127.0.0.1",
                                  "--request-port", "0" }
                     + faults);
}

// The widget on the screen in switching mode, connecting to the simulated matrix.
inline void enterSwitching(CMatrixWidget& w, SimProcess& sim)
{
    w.setMode(1);
    w.show();
    w.setConnection(sim.deviceAddress(0), sim.devicePort(0), QString());
}

// Another operator's client of the same matrix.
class OtherClient
{
public:
    bool connectTo(SimProcess& sim)
    {
        m_socket.connectToHost(sim.deviceAddress(0), sim.devicePort(0));
        return m_socket.waitForConnected(5000);
    }

    // Routes `in` to `out`, and waits until the matrix has done so.
    bool route(SimProcess& sim, int model, int in, int out)
    {
        const QByteArray command = MatrixSwitch::connect(model, in, out);
        const QString line = receivedLine(command);
        const int before = sim.log().count(line);
        m_socket.write(command);
        return QTest::qWaitFor([&] { return sim.log().count(line) > before; }, 5000);
    }

private:
    QTcpSocket m_socket;
};

// Every record the widget draws while it alone routes the matrix must show what the widget's
// routing table holds right then: the matrix as the widget's latest command left it. One from
// before that command, or one cut from two answers, shows something else.
class DrawnRecords : public QObject
{
public:
    DrawnRecords(CMatrixWidget& w) : m_w(w)
    {
        CCmdMaker* maker = w.cmdMaker();
        // The widget draws on sig_stateRecord; sig_updateBanCard comes right before it.
        connect(maker, &CCmdMaker::sig_updateBanCard, this, [this](const QVariant& v) {
            m_table.clear();
            for (int k = 0; k < m_w.portCount(); ++k)
                m_table << m_w.route(k);
            m_record = v.value<_BAN_CARD_PARAM_T>();
        });
        connect(maker, &CCmdMaker::sig_stateRecord, this, [this](const QVariant&, bool beforeCommand) {
            if (beforeCommand || !m_checking)
                return;
            ++m_drawn;
            for (int k = 0; k < m_table.size(); ++k)
                if (int(m_record.route[k]) != m_table[k]) {
                    m_faults << QStringLiteral("record %1 drawn with output %2 on input %3, the matrix has input %4")
                                    .arg(m_drawn).arg(k + 1).arg(int(m_record.route[k])).arg(m_table[k]);
                    return;
                }
        });
    }

    // Another client is about to route: the matrix is no longer what the widget's table holds.
    void stop() { m_checking = false; }
    int drawn() const { return m_drawn; }
    QStringList faults() const { return m_faults; }

private:
    CMatrixWidget& m_w;
    QVector<int> m_table;
    _BAN_CARD_PARAM_T m_record {};
    bool m_checking = true;
    int m_drawn = 0;
    QStringList m_faults;
};

inline QVector<int> routesOf(const CMatrixWidget& w)
{
    QVector<int> routes;
    for (int k = 0; k < w.portCount(); ++k)
        routes << w.route(k);
    return routes;
}

inline QVector<int> recordRoutes(const CMatrixWidget& w)
{
    QVector<int> routes;
    for (int k = 0; k < w.portCount(); ++k)
        routes << int(w.param().route[k]);
    return routes;
}

// Runs a case that needs the application to read the matrix's answers in pieces until it has,
// five times at the most: where the kernel joins the writes (a busy machine keeps the application
// from reading between them), the case sets `pieces` false and is run again.
inline void untilReadInPieces(const std::function<void(bool* pieces)>& run)
{
    for (int attempt = 1;; ++attempt) {
        bool pieces = false;
        run(&pieces);
        if (QTest::currentTestFailed() || pieces)
            return;
        if (attempt == 5) {
            QTest::qFail("the answers were never read in pieces", __FILE__, __LINE__);
            return;
        }
        qInfo("attempt %d: the answers were read whole; once more", attempt);
    }
}

inline QString modelName(int model)
{
    return model == MATRIX_MODEL_ZMX800 ? QStringLiteral("8 ports") : QStringLiteral("144 ports");
}

} // namespace simtest
