#pragma once

#include "app/framelessdialog.h"

#include <QList>
#include <QStringList>

class CPresetBtn;

namespace Ui {
class COpenPresetDlg;
}

// Behind "保存预设": the operator types the name of a new preset or picks an existing one to
// overwrite; the choice is checked against the presets stored for the matrix and reported.
class COpenPresetDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    explicit COpenPresetDlg(QWidget* parent = nullptr);
    ~COpenPresetDlg() override;

    void setPresets(QStringList names, QStringList numbers);
    QList<CPresetBtn*> presetButtons() const { return m_buttons; }

    // Configuration group whose preset names are checked.
    QString m_iniGroup;

Q_SIGNALS:
    void sig_okBtn_clicked(QString presetName, int presetId, bool isNew);

public Q_SLOTS:
    void sl_okBtn_clicked();
    void sl_newEdit_changed();
    void sl_rewriteBtn_clicked();

private:
    void warn(const QString& text);

    Ui::COpenPresetDlg* ui;
    QString m_chosenName;
    int m_chosenId = -1;
    bool m_isNew = true;
    QList<CPresetBtn*> m_buttons;
};
