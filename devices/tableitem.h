#pragma once

#include "matrix/elidedlabel.h"

#include <QFont>
#include <QLabel>
#include <QString>

// One cell of the device table: it cuts its text as the eliding label does (elideToWidth), inside
// its padding. A press with any button flips its selected look and reports its line; a double
// click reports the line too.
class CTableItem : public QLabel
{
    Q_OBJECT

public:
    static constexpr int TOOLTIP_LIMIT = CElidedLabel::MAX_TOOLTIP_CHARS;
    // Blank space at each side of the text, so the texts of neighbouring cells never touch.
    static constexpr int PADDING = 5;

    CTableItem(int line, int column, const QString& text, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    // The cell becomes at least as wide as the smaller of the text's width and `limit` pixels.
    void setFullTextLimited(const QString& text, int limit);
    void updateStyle();

    int line() const { return m_line; }
    int column() const { return m_column; }
    QString fullText() const { return m_fullText; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // The size the whole text asks for, whatever part of it the cell shows now: the layout
    // never shrinks a cell because it shows its text elided. At most `limit` pixels wide when a
    // limit is set (0: none), so a long text yields room to its neighbours when space is short.
    QSize sizeHint() const override;
    // The same: not the shown text's width, which would keep a cut text from ever growing back
    // and a long text from yielding.
    QSize minimumSizeHint() const override;
    void setWidthHintLimit(int limit);

    static QString selectedStyleSheet();
    static QString normalStyleSheet();

Q_SIGNALS:
    void sig_clickedLine(int line);
    void sig_doubleClkLine(int line);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitText();
    // The width of the whole text in the cell's font. The table is laid out and painted again
    // and again while replies come in: each text is measured once per font.
    int fullTextWidth() const;

    int m_line;
    int m_column;
    QString m_fullText;
    bool m_selected = false;
    int m_widthHintLimit = 0;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = -1;
};
