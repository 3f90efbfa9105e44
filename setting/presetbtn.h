#pragma once

#include <QPushButton>

// The button of one preset: shows the name, cut with an ellipsis when it does not fit (the full
// name then becomes the tool tip), keeps the preset's identifier and has a selected look.
class CPresetBtn : public QPushButton
{
    Q_OBJECT

public:
    CPresetBtn(QString name, int id, QWidget* parent = nullptr);

    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    void setName(QString name);

    int m_id;
    QString m_name;

Q_SIGNALS:
    void sig_clicked();
    void sig_double_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateStyle();
    void elideText();

    bool m_selected = false;
};
