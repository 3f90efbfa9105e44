#pragma once

#include "video/vlcvideowidget.h"

// The preview area of the setting page. A double click asks for the preview card's address.
class CVideoWidget : public CVlcVideoWidget
{
    Q_OBJECT

public:
    explicit CVideoWidget(QWidget* parent = nullptr);

Q_SIGNALS:
    void sig_double_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
