/*
 * A push button for one stored preset. It keeps the preset's id and name, shows the name cut to
 * its width and uses one of two backgrounds for selected and unselected. A press only emits
 * sig_clicked, leaving selection to whoever handles it. A double-click marks the button selected
 * itself before emitting sig_double_clicked.
 */
#include "setting/presetbtn.h"

#include "app/tooltiptext.h"

#include <QFontMetrics>
#include <QMouseEvent>

CPresetBtn::CPresetBtn(QString name, int id, QWidget* parent) : QPushButton(parent), m_id(id), m_name(name)
{
    setText(name);
    updateStyle();
    setFixedSize(100, 25);
    setToolTip(plainToolTip(name));
    // Elides against the width that setFixedSize has just made 100.
    elideText();
    // A button inside a dialog must never take Return for itself.
    setAutoDefault(false);
    setDefault(false);
}

void CPresetBtn::setSelected(bool on)
{
    m_selected = on;
    updateStyle();
}

void CPresetBtn::setName(QString name)
{
    setText(name);
    setToolTip(plainToolTip(name));
    m_name = name;
}

void CPresetBtn::updateStyle()
{
    setStyleSheet(m_selected ? QStringLiteral("background-color:rgb(4,59,38); color:rgb(0,192,238)")
                             : QStringLiteral("background-color:rgb(5,50,89); color:rgb(0,192,238)"));
}

void CPresetBtn::elideText()
{
    const QFontMetrics metrics(font());
    const int available = width();
    if (metrics.horizontalAdvance(m_name) <= available) {
        setText(m_name);
        // A name that fits needs no tool tip, so this clears the one set above.
        setToolTip(QString());
        return;
    }
    const QString elided = metrics.elidedText(m_name, Qt::ElideRight, available);
    setText(elided);
    // The tool tip holds at most the first 1024 characters of the name.
    setToolTip(elided == m_name ? QString() : plainToolTip(m_name.left(1024)));
}

void CPresetBtn::mousePressEvent(QMouseEvent*)
{
    // Every press selects; the push button's own pressed and clicked handling is not wanted.
    Q_EMIT sig_clicked();
}

void CPresetBtn::mouseDoubleClickEvent(QMouseEvent*)
{
    m_selected = true;
    updateStyle();
    Q_EMIT sig_double_clicked();
}
