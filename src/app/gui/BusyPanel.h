#pragma once

#include "widgets/Panel.h"

class QLabel;

// The busy indicator over the window while a long command runs: a white
// framed panel with the animation centred on it.
class BusyPanel : public Panel {
    Q_OBJECT
public:
    explicit BusyPanel(QWidget *parent = nullptr);

    QLabel *animation() const { return animation_; }

private:
    QLabel *animation_ = nullptr;
};
