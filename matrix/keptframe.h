#pragma once

#include <QFrame>
#include <QString>

class QPixmap;

// A frame drawn by its style sheet's border image that keeps what its style drew: the frame
// around the four channels of each card. A state record moves or resizes the channels of every
// card, and the frames are then drawn again wherever something moved: scaling their pictures
// every time took a fifth of the record. What the style draws for a frame of a given size is kept
// (QPixmapCache) and shared by the frames of the same look and size. The matrix page's frame,
// drawn behind them all, is not kept: its picture would cost 2 MiB at rest for a tenth of a
// 144-port record.
class CKeptFrame : public QFrame
{
    Q_OBJECT

public:
    explicit CKeptFrame(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws for the frame at its size: background, border image and frame.
    QPixmap drawn();

    QString m_look; // every style sheet the frame's look comes from; empty until asked for
};
