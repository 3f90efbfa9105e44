/*
 * A dialog for saving a preset. The operator either types a new name in the edit or picks an
 * existing preset from a column of buttons to overwrite. On OK the choice is checked and
 * sig_okBtn_clicked is emitted with the name, the id and whether the preset is new. Typing and
 * picking each clear the other choice through the shared m_chosenName, m_chosenId and m_isNew. New
 * names are checked against the presets stored under m_iniGroup, so the caller sets that group
 * before OK can be pressed.
 */
#include "setting/openpresetdlg.h"

#include "app/boxplacement.h"
#include "app/configfile.h"
#include "app/namefieldvalidator.h"
#include "app/showmessagedlg.h"
#include "matrix/scrollareastyle.h"
#include "setting/presetbtn.h"
#include "ui_openpresetdlg.h"

COpenPresetDlg::COpenPresetDlg(QWidget* parent) : CFramelessDialog(parent), ui(new Ui::COpenPresetDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("打开预设"));
    ui->newNameEdit->clear();
    CNameFieldValidator::limit(ui->newNameEdit, 15);

    connect(ui->okBtn, &QPushButton::clicked, this, &COpenPresetDlg::sl_okBtn_clicked);
    connect(ui->closeBtn, &QPushButton::clicked, this, &COpenPresetDlg::hide);
    connect(ui->newNameEdit, &QLineEdit::textChanged, this, &COpenPresetDlg::sl_newEdit_changed);

    applyScrollAreaStyle(ui->scrollArea);
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    finishForm();
    // Typing a new name is the usual choice; a click on a preset below picks one to overwrite.
    ui->newNameEdit->setFocus();
}

COpenPresetDlg::~COpenPresetDlg()
{
    // Each button setPresets built is scheduled for deletion with deleteLater rather than deleted
    // at once.
    for (CPresetBtn* button : qAsConst(m_buttons))
        button->deleteLater();
    delete ui;
}

void COpenPresetDlg::setPresets(QStringList names, QStringList numbers)
{
    // Lists of different lengths leave the current buttons as they are.
    if (names.size() != numbers.size())
        return;
    for (CPresetBtn* button : qAsConst(m_buttons))
        button->deleteLater();
    m_buttons.clear();
    for (int k = 0; k < names.size(); ++k) {
        // A number that is not an integer becomes id 0. Adding the button to the layout makes the
        // dialog its parent, and the fixed width of 130 replaces the button's own width of 100
        // while keeping its height of 25.
        auto* button = new CPresetBtn(names[k], numbers[k].toInt(), nullptr);
        button->setFixedWidth(130);
        connect(button, &CPresetBtn::sig_clicked, this, &COpenPresetDlg::sl_rewriteBtn_clicked);
        ui->gridLayoutBtn->addWidget(button, k, 0);
        m_buttons.append(button);
    }
}

void COpenPresetDlg::sl_newEdit_changed()
{
    for (CPresetBtn* button : qAsConst(m_buttons))
        button->setSelected(false);
    m_chosenName = ui->newNameEdit->text();
    m_chosenId = -1;
    m_isNew = true;
}

void COpenPresetDlg::sl_rewriteBtn_clicked()
{
    // Clearing a non-empty edit emits textChanged, so sl_newEdit_changed runs first: it deselects
    // every button and resets m_chosenId to -1. This lets the id check below pass even for a
    // button that was picked before. With an empty edit nothing is emitted, so a second click on
    // the picked button returns here and the button stays selected.
    ui->newNameEdit->clear();
    auto* picked = qobject_cast<CPresetBtn*>(sender());
    if (!picked || picked->m_id == m_chosenId)
        return;
    picked->setSelected(true);
    m_chosenId = picked->m_id;
    m_chosenName = picked->m_name;
    m_isNew = false;
    for (CPresetBtn* button : qAsConst(m_buttons))
        if (button != picked)
            button->setSelected(false);
}

void COpenPresetDlg::sl_okBtn_clicked()
{
    // Overwriting needs only a non-empty name; the id is the one of the picked button.
    if (!m_isNew) {
        if (m_chosenName.isEmpty()) {
            warn(QStringLiteral("预设名称不能为空!"));
            return;
        }
        Q_EMIT sig_okBtn_clicked(m_chosenName, m_chosenId, false);
        hide();
        return;
    }

    // The checks run in this order: full, then empty, then duplicate. For example, an empty name
    // in a full group reports that the group is full, and typing a name already stored under the
    // group, such as "A" beside a preset "A", reports a duplicate.
    const CConfigFile config;
    const QStringList names = config.presetNames(m_iniGroup);
    // Full exactly when presets 1 to 100 are all taken: names stored under numbers above 100
    // (older files have them) are never listed and do not count.
    if (config.newPresetNumber(m_iniGroup) < 0) {
        warn(QStringLiteral("预设个数满!"));
        return;
    }
    if (m_chosenName.isEmpty()) {
        warn(QStringLiteral("预设名称不能为空!"));
        return;
    }
    if (names.contains(m_chosenName)) {
        warn(QStringLiteral("预设名称不能重复!"));
        return;
    }
    // A new preset is reported with id -1; this dialog does not choose its number.
    Q_EMIT sig_okBtn_clicked(m_chosenName, -1, true);
    hide();
}

// The warning box is modal and centred on the dialog; the dialog stays open so the operator can
// change the choice.
void COpenPresetDlg::warn(const QString& text)
{
    CShowMessageDlg box(nullptr);
    box.setWarnMessage(text);
    centreOnOwner(&box, this);
    box.exec();
}
