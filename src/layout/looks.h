#pragma once
// Looks shared by the controls of every page.
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace tb::layout {

// Value labels and captions: black, single line, opaque, not selectable.
inline void plainLabel(QLabel* l)
{
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    // A disabled caption or value must look disabled, as its slider does.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0x9A, 0x9A));
    l->setPalette(p);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
}

// An image well without picture: the sunken frame around a value label.
inline void valueFrame(QFrame* f)
{
    f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    f->setLineWidth(1);
}

} // namespace tb::layout
