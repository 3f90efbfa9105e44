#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "link/matrixtypes.h"

class CChassisView;
class CMatrixCtlEditDlg;
class ReadyingWatch;
class QScrollArea;

namespace Ui {
class CMatrixStatusPage;
}

// The status tab of the matrix page: the chassis picture of the last record's model on the left,
// model, address, power supplies, temperature, fan speed, buzzer, baud rate and adaptive mode on
// the right, and the button that opens the control-card dialog for that matrix.
//
// A chassis view holds hundreds of port pictures and a dozen running fan movies, and an operator
// sees at most the one of the matrix entered, often none: the page builds only the view of the
// model its records name. While the page is hidden (the operator is on the switching page) it
// readies that view in idle time, a step at a time, so the first showing costs no more than any
// later one: built, given the last record and polished. Where it is shown before that is done (or
// an accessor asks for a view), the rest is done at once. A view readied for a matrix and never
// shown goes when a record of another model comes, as it would never have been built. The
// control-card dialog is built when it is first opened or asked for. What arrived before is drawn
// into the views and the dialog as they are built.
class CMatrixStatusPage : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixStatusPage(QWidget* parent = nullptr);
    ~CMatrixStatusPage() override;

    // Forgets the matrix whose records were shown: the page returns to its state before the first
    // record, so nothing of that matrix is shown for the next one and the control-card dialog can
    // never be opened on its address again.
    void clearMatrix();
    // The address of the matrix entered, as the operator gave it; the control-card dialog
    // connects there.
    void setMatrixAddress(const QString& ip);

    int model() const { return m_model; }
    ushort port() const { return m_port; }
    QString matrixAddress() const { return m_matrixIp; }
    // The control-card dialog, built on the first call, showing the settings of the last record.
    CMatrixCtlEditDlg* ensureCtlEditDlg();
    // The chassis view of a model 0 to 4, built on the first call and showing the last record of
    // its model; null for any other value.
    CChassisView* ensureChassisView(int model);
    // The size below which the view of a model would be squeezed (the view is built for it); the
    // chassis area scrolls rather than give it less. 0 x 0 for a value that is not a model.
    QSize chassisMinimumSize(int model);
    QScrollArea* chassisArea() const { return m_chassisArea; }
    // The model whose view is being readied in idle time; MATRIX_MODEL_UNKNOWN when none is.
    int readyingModel() const { return m_readying; }

public Q_SLOTS:
    void sl_updateBanCard(QVariant paramVar, ushort port);

Q_SIGNALS:
    void sig_back2HomePage();

private Q_SLOTS:
    void on_ctrlEditBtn_clicked();
    void sl_upateInfoList(QString fan, QString beer, QString autoOpen, QString buadStr, QString inmode);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text of one power supply's state; empty for a state the matrix does not define.
    static QString powerStateText(quint8 state);
    // Whether a view is built and drawn as soon as a record asks for it, rather than when the
    // page is shown.
    bool buildsViews() const;
    // The view of a model once built and ready; null before, while it is being readied, and for a
    // value that is not a model.
    CChassisView* builtView(int model) const;
    // Builds the view of a model, hidden, and lets it take part in the page (layout, fans,
    // events); neither polished nor drawn.
    CChassisView* buildView(int model);
    // Starts or resumes readying the view of `model` in idle time (the page is hidden); views
    // readied for another model and never shown go.
    void readyInIdleTime(int model);
    // One step of the readying, run from the event loop: it waits until the screen has had nothing
    // to lay out or paint for a few turns, then builds the view, or draws the last record into it,
    // or polishes a few milliseconds' worth of its widgets; once all are polished the view is ready.
    void readyStep();
    void queueReadyStep();
    // Does at once what the readying has left to do; the view is then ready.
    void finishReadying();
    // Deletes the views readied in idle time for a model other than `model` and never shown.
    void dropReadiedViews(int model);
    // Lets the built view of the record's model (0 to 4) draw the record.
    void drawChassis(const _BAN_CARD_PARAM_T& rec);
    // Shows the view of a model alone (none for another value) and lets the chassis area scroll
    // where the page is smaller than that view needs. A view not built yet is built here only
    // when buildsViews(); otherwise when the page is shown.
    void showChassis(int model);
    // The fans of the shown view turn while the page is visible; those of the others stand still.
    void syncFans();
    void fitPowerLabel();
    // The chassis area's content keeps the size the shown picture needs, and the area as much of
    // the page's width as the right panel leaves.
    void fitChassisArea();
    static QSize viewMinimumSize(QWidget* view);

    static constexpr int kPowerLabelHeight = 55; // the form's least height of the power label

    Ui::CMatrixStatusPage* ui;
    int m_model = MATRIX_MODEL_UNKNOWN;
    CChassisView* m_views[MATRIX_MODEL_COUNT] = {}; // by model; null until built
    // Built in idle time and never shown: goes when another model's record comes.
    bool m_readiedOnly[MATRIX_MODEL_COUNT] = {};
    // The readying in idle time: its model (unknown for none), whether the last record is drawn
    // into its view, the widgets left to polish (children before their parents) and the pacing.
    int m_readying = MATRIX_MODEL_UNKNOWN;
    bool m_readyingDrawn = false;
    QVector<QWidget*> m_unpolished;
    ReadyingWatch* m_watch = nullptr; // made with the first readying
    bool m_readyStepQueued = false;
    int m_quietTurns = 0;
    CMatrixCtlEditDlg* m_ctlEditDlg = nullptr; // null until built
    QScrollArea* m_chassisArea = nullptr;
    QWidget* m_chassisContent = nullptr; // holds the views inside the chassis area
    int m_chassisModel = MATRIX_MODEL_UNKNOWN; // model of the view shown; unknown for none
    ushort m_port = 0;
    QString m_matrixIp; // the entered matrix's address; empty when none is entered
    // The last record of the shown model, not drawn yet: the page was hidden or its view not built.
    _BAN_CARD_PARAM_T m_pendingRecord = {};
    bool m_chassisPending = false;
    // The control-card settings of the last record, for a dialog built later. The baud code is the
    // last one that named a rate: a code without one leaves the dialog's rate as it was.
    struct CtlInfo
    {
        int fanPercent = 0;
        bool buzzerOn = false;
        bool adaptiveOn = false;
        int baudCode = -1;
    };
    CtlInfo m_ctlInfo;
    bool m_ctlInfoKnown = false;
};
