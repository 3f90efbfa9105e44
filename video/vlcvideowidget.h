#pragma once

#include <QWidget>

class CVlcMediaPlayer;

// A widget with a native window of its own, into which a media player draws.
class CVlcVideoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CVlcVideoWidget(QWidget* parent = nullptr);

    void setMediaPlayer(CVlcMediaPlayer* player);
    WId videoWindowId();
};
