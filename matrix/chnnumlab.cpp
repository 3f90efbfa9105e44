/*
 * Colours the label by its selection and turns a double click into a toggle plus sig_clicked,
 * unless disabled; releases are accepted so they go no further.
 */
#include "matrix/chnnumlab.h"

#include <QMouseEvent>

namespace {
const QString kNormalSheet = QStringLiteral("color: rgb(1, 194, 240);");
const QString kSelectedSheet = QStringLiteral("color: rgb(65, 255, 65);");
} // namespace

CChnNumLab::CChnNumLab(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(kNormalSheet);
}

void CChnNumLab::updateStyle()
{
    const QString& sheet = m_selected ? kSelectedSheet : kNormalSheet;
    // The sheet is set only when it differs, so an unchanged selection does no restyling.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

void CChnNumLab::setSelectedNotify(bool on)
{
    if (!m_enabled)
        return;
    m_selected = on;
    Q_EMIT sig_clicked();
    updateStyle();
}

void CChnNumLab::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CChnNumLab::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_enabled)
        return;
    m_selected = !m_selected;
    Q_EMIT sig_clicked();
    updateStyle();
}
