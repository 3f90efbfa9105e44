#pragma once

#include "app/framelessdialog.h"

#include <QStringList>

namespace Ui {
class CPresetNameEditDlg;
}

// Renames a preset; the new name must not be empty nor equal another preset's name.
class CPresetNameEditDlg : public CFramelessDialog
{
    Q_OBJECT

public:
    explicit CPresetNameEditDlg(QWidget* parent = nullptr);
    ~CPresetNameEditDlg() override;

    void setName(QString name);

    // Names the new name must differ from.
    QStringList m_otherNames;

Q_SIGNALS:
    void sig_presetEditClicked(QString name);

public Q_SLOTS:
    void sl_presetEditBtnClicked();

private:
    Ui::CPresetNameEditDlg* ui;
};
