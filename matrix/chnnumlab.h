#pragma once

#include <QLabel>
#include <QString>

// The range label of one output card ("1~4", "5~8", ...). In switching mode a double click
// selects or releases all four outputs of the card; green text shows them selected.
class CChnNumLab : public QLabel
{
    Q_OBJECT

public:
    explicit CChnNumLab(const QString& text, QWidget* parent = nullptr);

    // Redraws the text colour from m_selected.
    void updateStyle();
    // Only when enabled: sets the selection and reports it like a double click.
    void setSelectedNotify(bool on);

    bool m_selected = false;
    bool m_enabled = true;
    int m_firstChannel = 0; // 0-based index of the card's first output

Q_SIGNALS:
    void sig_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
