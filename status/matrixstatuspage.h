#pragma once

#include <QVariant>
#include <QWidget>

// The status page of the matrix page. For now it only keeps the model and port of the last state
// record it was given; the chassis views and the control-card dialog come later.
class CMatrixStatusPage : public QWidget
{
    Q_OBJECT

public:
    explicit CMatrixStatusPage(QWidget* parent = nullptr);

    // Forgets the matrix whose records were shown, so nothing is ever done on its address again.
    void clearMatrix();

    int model() const { return m_model; }
    ushort port() const { return m_port; }

public Q_SLOTS:
    void sl_updateBanCard(QVariant paramVar, ushort port);

Q_SIGNALS:
    void sig_back2HomePage();

private:
    int m_model = 5;
    ushort m_port = 0;
};
