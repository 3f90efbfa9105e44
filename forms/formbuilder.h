#pragma once

// Small builders for the forms written in C++ (the chassis views, whose hundreds of objects
// follow rules and tables). Each does what uic writes for one object: create it with its final
// parent, name it and set the properties a form gives most often. Sizes follow the forms' words:
// fixed w x h (minimum and maximum), fixed width (height free), fixed height (width free).

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace formbuild {

constexpr int kUnbounded = 16777215; // QWIDGETSIZE_MAX

inline QFrame* frame(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::StyledPanel,
                     QFrame::Shadow shadow = QFrame::Raised)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    return f;
}

inline QFrame* frame(QWidget* parent, const QString& name, QFrame::Shape shape = QFrame::StyledPanel,
                     QFrame::Shadow shadow = QFrame::Raised)
{
    QFrame* f = frame(parent, "", shape, shadow);
    f->setObjectName(name);
    return f;
}

inline QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A box layout on a widget (its top layout) or, with a null widget, one to nest in another.
template <class Box>
Box* box(QWidget* on, const QString& name, int spacing = -1)
{
    Box* b = on ? new Box(on) : new Box();
    b->setObjectName(name);
    if (spacing >= 0)
        b->setSpacing(spacing);
    return b;
}

inline QHBoxLayout* hbox(QWidget* on, const char* name, int spacing = -1)
{
    return box<QHBoxLayout>(on, QString::fromLatin1(name), spacing);
}

inline QVBoxLayout* vbox(QWidget* on, const char* name, int spacing = -1)
{
    return box<QVBoxLayout>(on, QString::fromLatin1(name), spacing);
}

inline QHBoxLayout* hbox(QWidget* on, const QString& name, int spacing = -1) { return box<QHBoxLayout>(on, name, spacing); }
inline QVBoxLayout* vbox(QWidget* on, const QString& name, int spacing = -1) { return box<QVBoxLayout>(on, name, spacing); }

// Margins left, top, right, bottom; -1 keeps the style's default for that side, as uic does.
inline void margins(QLayout* layout, int left, int top, int right, int bottom)
{
    layout->setContentsMargins(left, top, right, bottom);
}

inline QSpacerItem* hspacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }
inline QSpacerItem* vspacer() { return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding); }

inline void fixedSize(QWidget* w, int width, int height)
{
    w->setMinimumSize(QSize(width, height));
    w->setMaximumSize(QSize(width, height));
}

inline void fixedWidth(QWidget* w, int width)
{
    w->setMinimumSize(QSize(width, 0));
    w->setMaximumSize(QSize(width, kUnbounded));
}

inline void fixedHeight(QWidget* w, int height)
{
    w->setMinimumSize(QSize(0, height));
    w->setMaximumSize(QSize(kUnbounded, height));
}

inline void policy(QWidget* w, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy p(horizontal, vertical);
    p.setHorizontalStretch(0);
    p.setVerticalStretch(0);
    p.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
    w->setSizePolicy(p);
}

// The style sheet of a picture shown as a border image: "border-image: url(<path>);".
inline QString image(const char* path)
{
    return QStringLiteral("border-image: url(%1);").arg(QLatin1String(path));
}

} // namespace formbuild
