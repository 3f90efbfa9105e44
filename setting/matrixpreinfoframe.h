#pragma once

#include "app/configfile.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CElidedLabel;
class CPresetBtn;

namespace Ui {
class CMatrixPreInfoFrame;
}

// The preset frame of switching mode: the switch list (the outputs each input feeds, kept current
// by the switching widget) and the list of presets stored for the entered matrix, with show,
// rename, save and apply. It also carries out the configuration import and export.
//
// The switch list's 288 labels are built when the frame is first shown (or a row is asked for):
// an operator who stays in setting mode never needs them. Until then the frame keeps what the
// rows are to show and builds them with it.
class CMatrixPreInfoFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MAX_ROWS = 144;
    static constexpr int MAX_PRESETS = CConfigFile::MAX_PRESET_NUMBER;

    explicit CMatrixPreInfoFrame(QWidget* parent = nullptr);
    ~CMatrixPreInfoFrame() override;

    // A matrix of this model is entered: its rows are shown, emptied and scrolled to the top.
    void setMatrixModel(int model);
    void loadPresets(QString iniPath);
    bool importConfig(QString path);
    static bool exportConfig(QString path);

    // Where the switch list scrolls for a marked row, given the rows in use and the bar's maximum.
    static int scrollValueForRow(int row, int rowCount, int maximum);

    int rowCount() const { return m_rowCount; }
    int selectedId() const { return m_selectedId; }
    // The labels of a row of the switch list, built with all the rows on the first call.
    CElidedLabel* inputLabel(int row);
    CElidedLabel* outputsLabel(int row);
    void setVisible(bool visible) override;
    CPresetBtn* presetButton(int index) const { return m_presetBtn[index]; }
    QStringList presetNames() const { return m_presetNames; }
    QStringList presetNumbers() const { return m_presetNumbers; }

    QString m_iniGroup;

Q_SIGNALS:
    void sig_savePresetINI(QString path, QString setName, int setID, bool isNew);
    void sig_applySwitchInfoFromINI(int id, QString str);

public Q_SLOTS:
    void sl_updateLine(int nRow, QString inStr, QString outStr);
    void sl_updateLine2(int nRow, QString inStr, QString outStr);
    void sl_presetBtn_clicked();
    void sl_presetBtn_double_clicked();
    void on_savePresetBtn_clicked();
    void on_applyPresetBtn_clicked();
    void sl_presetChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a row shows while the labels are not built.
    struct Row
    {
        QString input;
        QString outputs;
        bool marked = false;
    };
    bool rowsBuilt() const { return m_inLab[0] != nullptr; }
    // Builds the rows of the switch list, all at once, unless they are built.
    void ensureRows();
    void setRowTexts(int row, const QString& input, const QString& outputs);
    void setOutputsText(int row, const QString& outputs);
    void setRowMarked(int row, bool marked);
    void resetRows();
    void clearPresetButtons();
    void showRouting(const QString& routing);
    QString presetRouting(int number) const;
    bool renameSelected(const QString& name);

    Ui::CMatrixPreInfoFrame* ui;
    int m_rowCount = MAX_ROWS;
    CElidedLabel* m_inLab[MAX_ROWS] = {};
    CElidedLabel* m_outLab[MAX_ROWS] = {};
    QVector<Row> m_rows;     // the rows' contents until they are built
    int m_shownRows = -1;    // rows the model shows; -1 before a model was set
    CPresetBtn* m_presetBtn[MAX_PRESETS] = {};
    int m_selectedId = -1;
    QString m_iniPath;
    QStringList m_presetNames;
    QStringList m_presetNumbers;
};
