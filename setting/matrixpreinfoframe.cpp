/*
 * Shows a switch list of up to 144 input rows, each naming the outputs it feeds, beside a grid of
 * preset buttons read from the configuration file for the current matrix group. The row labels are
 * made lazily: until ensureRows runs, setRowTexts, setOutputsText and setRowMarked write into
 * m_rows, and ensureRows then copies those values into the new labels and empties m_rows.
 * rowsBuilt picks the path by whether the first label exists. setMatrixModel decides how many rows
 * show, and m_iniGroup must be set before loadPresets, which otherwise only clears the buttons.
 */
#include "setting/matrixpreinfoframe.h"

#include "app/configfile.h"
#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "link/matrixcatalogue.h"
#include "matrix/elidedlabel.h"
#include "matrix/scrollareastyle.h"
#include "setting/openpresetdlg.h"
#include "setting/presetbtn.h"
#include "setting/presetnameeditdlg.h"
#include "ui_matrixpreinfoframe.h"

#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>

namespace {

// Border of an ordinary row; the marked style below differs only in its red colour.
const char* const kRowStyle = "border-width: 1px;border-style: solid;border-color: rgb(0, 192, 238);";
const char* const kMarkedRowStyle = "border-width: 1px;border-style: solid;border-color: red;";

// Every click on an input passes here: only the rows whose look changes are re-polished.
void setRowStyle(QWidget* row, const char* style)
{
    const QLatin1String sheet(style);
    if (row->styleSheet() != sheet)
        row->setStyleSheet(sheet);
}

} // namespace

CMatrixPreInfoFrame::CMatrixPreInfoFrame(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixPreInfoFrame)
{
    ui->setupUi(this);
    for (QScrollArea* area : { ui->scrollArea, ui->scrollArea_2 }) {
        area->setFrameShape(QFrame::NoFrame);
        applyScrollAreaStyle(area);
    }
    ui->scrollAreaWidgetContents->setStyleSheet(scrollContentStyleSheet());
    ui->scrollAreaWidgetContents_2->setStyleSheet(scrollContentStyleSheet());

    // One entry per row, filled in advance with the default input text, so rows built later show
    // it even if no update came.
    m_rows.resize(MAX_ROWS);
    for (int k = 0; k < MAX_ROWS; ++k)
        m_rows[k].input = QStringLiteral("输入%1").arg(k + 1);
    ui->returnBtn->hide();
    ui->showPresetBtn->hide();
    // The path used until loadPresets accepts another one.
    m_iniPath = configFilePath();
}

CMatrixPreInfoFrame::~CMatrixPreInfoFrame()
{
    delete ui;
}

void CMatrixPreInfoFrame::setVisible(bool visible)
{
    // Built before the frame's layout is activated on showing, so the first frame shown is laid
    // out with its rows.
    if (visible)
        ensureRows();
    QWidget::setVisible(visible);
}

void CMatrixPreInfoFrame::showEvent(QShowEvent* event)
{
    // Shown with its parent rather than by itself: built now, laid out by the next layout pass.
    ensureRows();
    QWidget::showEvent(event);
}

CElidedLabel* CMatrixPreInfoFrame::inputLabel(int row)
{
    // Building the rows changes nothing the frame shows: they take what it kept for them.
    ensureRows();
    return m_inLab[row];
}

CElidedLabel* CMatrixPreInfoFrame::outputsLabel(int row)
{
    ensureRows();
    return m_outLab[row];
}

void CMatrixPreInfoFrame::ensureRows()
{
    if (rowsBuilt())
        return;
    // Rows made inside a frame that is already visible stay hidden unless shown.
    const bool showNow = isVisible();
    // Before any model is set (m_shownRows is -1), all 144 rows count as shown.
    const int shown = m_shownRows >= 0 ? m_shownRows : MAX_ROWS;
    for (int k = 0; k < MAX_ROWS; ++k) {
        auto* in = new CElidedLabel(this);
        in->setFullTextLimited(QStringLiteral("输入%1").arg(k + 1), 50);
        in->setStyleSheet(QLatin1String(kRowStyle));
        in->setFixedWidth(55);
        auto* out = new CElidedLabel(this);
        out->setFullTextLimited(QString(), 200);
        out->setStyleSheet(QLatin1String(kRowStyle));
        out->setMinimumSize(100, 20);
        ui->gridLayout->addWidget(in, k, 0);
        ui->gridLayout->addWidget(out, k, 1);
        m_inLab[k] = in;
        m_outLab[k] = out;
        const Row& row = m_rows[k];
        in->setFullText(row.input);
        out->setFullText(row.outputs);
        if (row.marked) {
            setRowStyle(in, kMarkedRowStyle);
            setRowStyle(out, kMarkedRowStyle);
        }
        // With no model set and the frame hidden, visibility is left alone so the rows appear
        // together with the frame; otherwise only the first rows are visible, e.g. rows 0 to 15
        // when 16 are shown.
        if (m_shownRows >= 0 || showNow) {
            in->setVisible(k < shown);
            out->setVisible(k < shown);
        }
    }
    // From here on the setters use the labels, so the emptied vector is never indexed again.
    m_rows.clear();
}

// row must be 0 to MAX_ROWS-1; of the callers, only sl_updateLine checks this.
void CMatrixPreInfoFrame::setRowTexts(int row, const QString& input, const QString& outputs)
{
    if (rowsBuilt()) {
        m_inLab[row]->setFullText(input);
        m_outLab[row]->setFullText(outputs);
    } else {
        m_rows[row].input = input;
        m_rows[row].outputs = outputs;
    }
}

void CMatrixPreInfoFrame::setOutputsText(int row, const QString& outputs)
{
    if (rowsBuilt())
        m_outLab[row]->setFullText(outputs);
    else
        m_rows[row].outputs = outputs;
}

void CMatrixPreInfoFrame::setRowMarked(int row, bool marked)
{
    if (rowsBuilt()) {
        setRowStyle(m_inLab[row], marked ? kMarkedRowStyle : kRowStyle);
        setRowStyle(m_outLab[row], marked ? kMarkedRowStyle : kRowStyle);
    } else {
        m_rows[row].marked = marked;
    }
}

void CMatrixPreInfoFrame::setMatrixModel(int model)
{
    // For a count of zero or less, every label is hidden (m_shownRows becomes 0), while m_rowCount
    // stays MAX_ROWS for routing and scrolling.
    const int shown = matrixPortCount(model);
    const bool known = shown > 0;
    // Clamped so that -1 keeps meaning "no model set yet".
    m_shownRows = qMax(0, shown);
    if (rowsBuilt()) {
        for (int k = 0; k < MAX_ROWS; ++k) {
            m_inLab[k]->setVisible(k < shown);
            m_outLab[k]->setVisible(k < shown);
        }
    }
    m_rowCount = known ? shown : MAX_ROWS;
    resetRows();
    // A matrix is entered: its list starts at the top, not where the previous one was scrolled.
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void CMatrixPreInfoFrame::resetRows()
{
    // All 144 rows are reset, not just those in use, so no row keeps text or a mark from a larger
    // model.
    for (int k = 0; k < MAX_ROWS; ++k) {
        setRowMarked(k, false);
        setOutputsText(k, QString());
    }
}

void CMatrixPreInfoFrame::sl_updateLine(int nRow, QString inStr, QString outStr)
{
    // The unsigned cast rejects negative values and values of 144 or more in one comparison.
    if (unsigned(nRow) >= unsigned(MAX_ROWS))
        return;
    setRowTexts(nRow, inStr, outStr);
}

int CMatrixPreInfoFrame::scrollValueForRow(int row, int rowCount, int maximum)
{
    // Rows count in groups of four. With rowCount 64 and maximum 600: rows 0 to 3 give 0, rows 56
    // to 63 give 600, and row 20 gives 600/15*min(5,13) = 200.
    const int groups = rowCount / 4;
    if (row <= 3)
        return 0;
    if (row >= rowCount - 8 && row < rowCount)
        return maximum;
    // With fewer than 16 rows, a row that is not near the end keeps the list at the top.
    if (groups < 4)
        return 0;
    const int k = std::min(row / 4, groups - 3);
    return (maximum / (groups - 1)) * k;
}

void CMatrixPreInfoFrame::sl_updateLine2(int nRow, QString inStr, QString outStr)
{
    // Every row is emptied and unmarked first, so afterwards only the reported row shows text; an
    // out-of-range row just leaves the list cleared.
    resetRows();
    if (unsigned(nRow) >= unsigned(MAX_ROWS))
        return;
    sl_updateLine(nRow, inStr, outStr);
    setRowMarked(nRow, true);
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    // Uses m_rowCount, so for an unknown model the scroll position is worked out over 144 rows.
    bar->setValue(scrollValueForRow(nRow, m_rowCount, bar->maximum()));
}

void CMatrixPreInfoFrame::sl_presetChanged()
{
    ui->savePresetBtn->setEnabled(true);
}

void CMatrixPreInfoFrame::clearPresetButtons()
{
    m_presetNames.clear();
    m_presetNumbers.clear();
    // Deferred deletion, because loadPresets can run from a button's own double-click handler
    // while that button is still the sender.
    for (CPresetBtn*& button : m_presetBtn) {
        if (button)
            button->deleteLater();
        button = nullptr;
    }
}

void CMatrixPreInfoFrame::loadPresets(QString iniPath)
{
    // The selection is dropped even when the function returns early.
    m_selectedId = -1;
    if (iniPath.isEmpty())
        return;
    if (!QFileInfo::exists(iniPath) || m_iniGroup.isEmpty()) {
        // No configuration, or no matrix to read it for, means no presets: buttons of another
        // matrix must not stay behind.
        clearPresetButtons();
        return;
    }
    // m_iniPath changes only once the file is known to exist and a group is set.
    m_iniPath = iniPath;
    clearPresetButtons();

    // position counts the buttons placed: 0 goes to row 0 column 1, 1 to row 0 column 0, 2 to row
    // 1 column 1.
    int position = 0;
    for (const CConfigFile::Preset& preset : CConfigFile(m_iniPath).listedPresets(m_iniGroup)) {
        m_presetNames << preset.name;
        m_presetNumbers << preset.numberText;
        // The button id is the zero-based preset number; preset.number must be 1 to MAX_PRESETS
        // for the array store below.
        auto* button = new CPresetBtn(preset.name, preset.number - 1, nullptr);
        connect(button, &CPresetBtn::sig_double_clicked, this, &CMatrixPreInfoFrame::sl_presetBtn_double_clicked);
        connect(button, &CPresetBtn::sig_clicked, this, &CMatrixPreInfoFrame::sl_presetBtn_clicked);
        // The right column is filled first.
        ui->gridLayoutBtn->addWidget(button, position / 2, position % 2 == 0 ? 1 : 0);
        m_presetBtn[preset.number - 1] = button;
        ++position;
    }
}

QString CMatrixPreInfoFrame::presetRouting(int number) const
{
    return CConfigFile(m_iniPath).presetRouting(m_iniGroup, number);
}

void CMatrixPreInfoFrame::showRouting(const QString& routing)
{
    // The k-th item is the input that feeds output k. For example, "2 1 2" over 3 rows gives input
    // 1 "2", input 2 "1,3" and input 3 nothing; empty items from repeated spaces read as 0 and
    // match no input.
    QStringList parts = routing.trimmed().split(QLatin1Char(' '));
    // A routing of more outputs than any matrix has (only an imported file holds one) is not
    // shown: the list shows no outputs rather than those of the preset selected before.
    if (parts.size() > MAX_ROWS)
        parts.clear();
    // Outputs beyond the rows in use are ignored.
    const int outputs = std::min<int>(parts.size(), m_rowCount);
    for (int input = 1; input <= m_rowCount; ++input) {
        QStringList fed;
        for (int k = 1; k <= outputs; ++k)
            if (parts[k - 1].toInt() == input)
                fed << QString::number(k);
        setOutputsText(input - 1, fed.join(QLatin1Char(',')));
    }
}

void CMatrixPreInfoFrame::sl_presetBtn_clicked()
{
    auto* pressed = qobject_cast<CPresetBtn*>(sender());
    // Clicking the preset that is already selected does nothing and the routing is not read again.
    if (!pressed || pressed->m_id == m_selectedId)
        return;
    pressed->setSelected(true);
    m_selectedId = pressed->m_id;
    for (CPresetBtn* button : m_presetBtn)
        if (button && button != pressed)
            button->setSelected(false);
    // The id goes back to the one-based preset number.
    showRouting(presetRouting(m_selectedId + 1));
}

bool CMatrixPreInfoFrame::renameSelected(const QString& name)
{
    return CConfigFile(m_iniPath).renamePreset(m_iniGroup, m_selectedId + 1, name);
}

void CMatrixPreInfoFrame::sl_presetBtn_double_clicked()
{
    auto* button = qobject_cast<CPresetBtn*>(sender());
    if (!button)
        return;
    button->setSelected(true);

    QStringList others;
    // Every stored name except this button's own goes to the dialog.
    for (const QString& name : CConfigFile(m_iniPath).presetNames(m_iniGroup))
        if (name != button->m_name)
            others << name;

    CPresetNameEditDlg dlg(nullptr);
    dlg.setName(button->m_name);
    dlg.m_otherNames = others;
    connect(&dlg, &CPresetNameEditDlg::sig_presetEditClicked, this, [this, button](QString name) {
        // The button shows the new name only once it is stored.
        if (renameSelected(name))
            button->setName(name);
        else
            message_dlg::showLater(tr("配置保存失败!"), this);
    });
    centreOnOwner(&dlg, this);
    dlg.exec();
    // Rebuilds all buttons from the file once the dialog closes, even when nothing was renamed;
    // this clears m_selectedId and schedules deletion of the sending button.
    loadPresets(m_iniPath);
}

void CMatrixPreInfoFrame::on_savePresetBtn_clicked()
{
    COpenPresetDlg dlg(nullptr);
    dlg.setPresets(m_presetNames, m_presetNumbers);
    dlg.m_iniGroup = m_iniGroup;
    connect(&dlg, &COpenPresetDlg::sig_okBtn_clicked, this, [this](QString presetName, int presetId, bool isNew) {
        // Emitted before the reload, so a receiver connected directly on the same thread has
        // handled the save before the buttons are read again.
        Q_EMIT sig_savePresetINI(m_iniPath, presetName, presetId, isNew);
        loadPresets(m_iniPath);
    });
    centreOnOwner(&dlg, this);
    dlg.exec();
}

void CMatrixPreInfoFrame::on_applyPresetBtn_clicked()
{
    // Negative means no preset is selected, as loadPresets leaves it.
    if (m_selectedId < 0) {
        CShowMessageDlg box(nullptr);
        box.setWarnMessage(QStringLiteral("请先选择一个预设!"));
        centreOnOwner(&box, this);
        box.exec();
        return;
    }
    const QString routing = presetRouting(m_selectedId + 1);
    // A preset without routing would only send an empty command.
    if (routing.trimmed().isEmpty())
        return;
    // The one-based preset number and its routing text go to the page, which hands them to the
    // current switching widget.
    Q_EMIT sig_applySwitchInfoFromINI(m_selectedId + 1, routing);
}

bool CMatrixPreInfoFrame::importConfig(QString path)
{
    // Presets reload from the standard configuration path whether or not the import succeeded.
    const bool ok = importConfigFile(path);
    loadPresets(configFilePath());
    return ok;
}

bool CMatrixPreInfoFrame::exportConfig(QString path)
{
    return exportConfigFile(path);
}
