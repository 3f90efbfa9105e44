#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QString>

class QFontMetrics;
class QPainter;

// What a text cell `available` pixels wide shows of `full`: the whole text when it fits, else the
// text cut at the right with an ellipsis and the whole text (at most `tipLimit` characters, plain
// text) as the tool tip. The tip is empty when the whole text is shown. Shared by every eliding
// cell, so names and device entries cut alike.
struct SElidedText
{
    QString shown;
    QString toolTip;
};
SElidedText elideToWidth(const QFontMetrics& metrics, const QString& full, int available, int tipLimit);

// A label that shows its whole text when it fits and cuts it at the right with an ellipsis when
// it does not; the whole text then becomes the tool tip. Used for channel names in the switching
// view, the card information frame and the preset frame's switch list. Always plain text: names
// come from the matrix, the operator and imported files.
class CElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CElidedLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit CElidedLabel(const QString& text, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());

    void setFullText(const QString& text);
    // Also asks for a minimum width: the text's pixel width, but never more than `limit`.
    void setFullTextLimited(const QString& text, int limit);
    QString fullText() const { return m_fullText; }
    // On screen, cuts the text to the label's present width now, as its next paint would, so a
    // layout can follow before that paint; true when the text changed.
    bool cutIfShown();

    // Green on the content background for the selected input and the outputs it feeds.
    void setHighlighted(bool on);

    // Stands the name on end, reading from top to bottom, in a fixed box of `box` (the upright
    // names beside standing cards). The name is laid out as on a lying label one line high and as
    // wide as the widest minimum width it was given, and that label is centred along the box.
    void setUpright(QSize box);
    bool isUpright() const { return m_lying.isValid(); }
    // The lying label an upright name is laid out in; invalid for a lying name.
    QSize lyingSize() const { return m_lying; }
    // Where the lying label's corner lands in the upright box: it is turned a quarter clockwise
    // about that point.
    QPoint uprightOrigin() const;

    // The longest tool tip: a name pasted from elsewhere may be very long.
    static constexpr int MAX_TOOLTIP_CHARS = 1024;

    int m_index = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void elideText();
    // Visible and not clipped away by a parent (a scroll area's viewport).
    bool onScreen() const;
    void setSheet(const QString& sheet);
    void paintUpright();
    void drawLying(QPainter& painter, const QPoint& origin);

    QString m_fullText;
    QSize m_lying; // valid only for an upright name
    // What the text was last cut to, and for which text, width and font: measuring the text
    // shapes it, and every name is painted again with every record that moves it.
    SElidedText m_fit;
    QString m_fitText;
    int m_fitWidth = -1;
    QFont m_fitFont;
    // An upright name as last drawn, in the screen's format, and what it was drawn from.
    struct Kept
    {
        QImage image;
        QString text;
        QString sheet;
        qint64 palette = 0;
        QFont font;
        QSize lying;
        int alignment = 0;
        bool enabled = false;
        bool active = false;
    };
    Kept m_kept;
};
