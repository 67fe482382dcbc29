#pragma once

#include <QAbstractButton>
#include <QColor>

// A flat command button: a face colour, a one-pixel border, another face
// while pressed, and while it has the focus a frame colour and a dotted
// frame inside the border.
class FlatButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER color_)
    Q_PROPERTY(QColor colorBorder MEMBER colorBorder_)
    Q_PROPERTY(QColor colorDown MEMBER colorDown_)
    Q_PROPERTY(QColor colorFocused MEMBER colorFocused_)
public:
    explicit FlatButton(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    QColor colorBorder() const { return colorBorder_; }
    QColor colorDown() const { return colorDown_; }
    QColor colorFocused() const { return colorFocused_; }
    void setColor(const QColor &c)
    {
        color_ = c;
        update();
    }
    void setColorBorder(const QColor &c)
    {
        colorBorder_ = c;
        update();
    }
    void setColorDown(const QColor &c)
    {
        colorDown_ = c;
        update();
    }
    void setColorFocused(const QColor &c)
    {
        colorFocused_ = c;
        update();
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor color_{236, 233, 216};
    QColor colorBorder_{Qt::gray};
    QColor colorDown_{200, 200, 200};
    QColor colorFocused_{Qt::white};
    bool hovered_ = false;
};
