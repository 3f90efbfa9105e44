#pragma once

#include "link/matrixtypes.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class CChnToolTip;

// The card image of one input or output channel: which kind of board card sits in the slot and
// whether the channel is selected. Hovering it shows the channel's overview window. Its mouse
// events are left to the enclosing channel frame.
class CIOCardLabel : public QLabel
{
    Q_OBJECT

public:
    // How the label's size follows the image.
    enum SizeRule {
        SizeFixed,     // fixed to the image size
        SizeUnchanged, // left as it is
        SizeMinWidth,  // only a minimum width (blank image, horizontal)
        SizeMinHeight, // only a minimum height (blank image, vertical)
    };
    // The image of one card type on one side, orientation and selection state.
    struct Image
    {
        QString path; // resource path of the border image
        SizeRule rule;
        QSize size;   // for SizeFixed; width or height for the minimum rules
        bool enabled; // the label takes selection changes
    };
    static Image imageFor(int cardType, MATRIX_IS_IO io, bool vertical, bool selected);
    // Models 1 and 2 stand their cards upright.
    static bool isVerticalModel(int model) { return model == MATRIX_MODEL_ZMX7200 || model == MATRIX_MODEL_ZMX3600; }
    // The border-image style sheet that draws an image the way the label draws it.
    static QString styleSheetFor(const QString& path);
    static QPixmap cardPixmap(const QString& path);

    // Without a shared overview window the label has one of its own; a switching widget gives
    // all its labels one window, filled for the label hovered, which it keeps as long as them.
    CIOCardLabel(const QString& name, int index, BAN_CARD_TYPE type, MATRIX_IS_IO io, MATRIX_MODEL model,
                 CChnToolTip* sharedTip = nullptr, QWidget* parent = nullptr);
    ~CIOCardLabel() override;

    void updateImage();
    // Selection changes count only while the label is enabled.
    void setSelected(bool on);
    void toggleSelected();
    void setSelectedNotify(bool on);
    // Shows the label and draws the type; not gated by m_enabled.
    void setCardType(BAN_CARD_TYPE type);

    // The image now shown (":/images/XXX.png", which does not exist, for none).
    QString imagePath() const { return m_imagePath; }
    QString imageStyleSheet() const { return styleSheetFor(m_imagePath); }
    CChnToolTip* toolTipWindow() const;
    // The two lines under the card type in the overview window.
    QString tipText() const;

    QString m_name;
    bool m_selected = false;
    int m_index;
    BAN_CARD_TYPE m_cardType;
    MATRIX_IS_IO m_io;
    MATRIX_MODEL m_model;
    QString m_modelName;
    QStringList m_tipLines;
    bool m_enabled = true;

Q_SIGNALS:
    void sig_clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imagePath;
    QPixmap m_pixmap;
    std::unique_ptr<CChnToolTip> m_ownTip; // top-level window of a label without a shared one
    QPointer<CChnToolTip> m_tip;           // the window this label shows
};
