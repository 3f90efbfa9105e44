#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;

// The small overview window ("概览") of a card label: the card type on the first line, the
// resolution and signal lines below. A tool-tip window, so showing it never takes the focus.
class CChnToolTip : public QWidget
{
    Q_OBJECT

public:
    explicit CChnToolTip(QWidget* parent = nullptr);
    ~CChnToolTip() override;

    // Builds the group box, its three labels and their layouts.
    void initUi();
    // Shows the window 10 pixels right of the pointer, or 240 pixels left of it when the
    // pointer is at x 200 or beyond; (x, y) is the pointer in global coordinates.
    void showTip(const QString& title, const QString& text, int x, int y);
    static QPoint tipPosition(int x, int y);

    QGroupBox* m_groupBox = nullptr;
    QLabel* m_sideLab = nullptr;
    QLabel* m_titleLab = nullptr;
    QLabel* m_textLab = nullptr;
    const QWidget* m_shownFor = nullptr; // the card label whose overview is shown (compared only)
};
