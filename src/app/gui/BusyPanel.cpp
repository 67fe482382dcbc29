#include "BusyPanel.h"

#include <QLabel>
#include <QVBoxLayout>

BusyPanel::BusyPanel(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("busyPanel"));
    resize(265, 110);
    setColor(Qt::white);
    // A frame, so that the panel stands apart from the white grids under it.
    setSingleBorder(true);
    setBorderWidth(1);
    setBevelInner(Panel::Bevel::Lowered);
    setBevelOuter(Panel::Bevel::None);
    hide();
    // Inside the frame; the animation's frame, larger than the panel, is
    // centred on it, so that its picture and its caption both show whole.
    animation_ = new QLabel(this);
    animation_->setObjectName(QStringLiteral("busyAnimation"));
    animation_->setAlignment(Qt::AlignCenter);
    animation_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(animation_);
}
