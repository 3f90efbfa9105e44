/*
 * A dialog for renaming a preset. On OK it refuses an empty name or one listed in m_otherNames,
 * and otherwise emits sig_presetEditClicked with the name and hides. The caller fills the edit
 * with setName and sets m_otherNames before the operator presses OK.
 */
#include "setting/presetnameeditdlg.h"

#include "app/boxplacement.h"
#include "app/namefieldvalidator.h"
#include "app/showmessagedlg.h"
#include "ui_presetnameeditdlg.h"

CPresetNameEditDlg::CPresetNameEditDlg(QWidget* parent) : CFramelessDialog(parent), ui(new Ui::CPresetNameEditDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(tr("预设名称编辑"));
    CNameFieldValidator::limit(ui->presetNameEdit, 15);
    connect(ui->closeBtn, &QPushButton::clicked, this, &CPresetNameEditDlg::hide);
    connect(ui->okBtn, &QPushButton::clicked, this, &CPresetNameEditDlg::sl_presetEditBtnClicked);
    finishForm();
    // The operator opened the dialog to type a name.
    ui->presetNameEdit->setFocus();
}

CPresetNameEditDlg::~CPresetNameEditDlg()
{
    delete ui;
}

void CPresetNameEditDlg::setName(QString name)
{
    ui->presetNameEdit->setText(name);
}

void CPresetNameEditDlg::sl_presetEditBtnClicked()
{
    const QString name = ui->presetNameEdit->text();
    QString warning;
    // An empty name is reported before a duplicate. The comparison with m_otherNames is exact and
    // case-sensitive.
    if (name.isEmpty())
        warning = QStringLiteral("预设名称不能为空!");
    else if (m_otherNames.contains(name))
        warning = QStringLiteral("预设名称不能重复!");
    // On a warning the dialog stays open with the typed text so it can be corrected.
    if (!warning.isEmpty()) {
        CShowMessageDlg box(nullptr);
        box.setWarnMessage(warning);
        centreOnOwner(&box, this);
        box.exec();
        return;
    }
    Q_EMIT sig_presetEditClicked(name);
    hide();
}
