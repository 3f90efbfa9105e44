#pragma once

#include <QFrame>
#include <QString>

class QPixmap;

// The frame around the four channels of one card, drawn by its style sheet's border image. A
// state record moves or resizes the channels of every card, and each frame is then drawn again:
// scaling the card picture to the frame every time took a fifth of the record. What the style
// draws for a frame of a given size is kept and shared by the frames of the same look and size.
class CCardFrame : public QFrame
{
    Q_OBJECT

public:
    explicit CCardFrame(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws for the frame at its size: background, border image and frame.
    QPixmap drawn();

    QString m_look; // every style sheet the frame's look comes from; empty until asked for
};
