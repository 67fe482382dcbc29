#pragma once

#include <QColor>
#include <QFrame>

// A panel with the two bevels (inner and outer: none, lowered or raised), an
// optional single border of a given width, a background colour and a caption
// centred on it.
class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit Panel(QWidget *parent = nullptr);

    Bevel bevelInner() const { return bevelInner_; }
    Bevel bevelOuter() const { return bevelOuter_; }
    bool singleBorder() const { return singleBorder_; }
    int borderWidth() const { return borderWidth_; }
    QColor color() const { return color_; }
    QString caption() const { return caption_; }

    void setBevelInner(Bevel b)
    {
        bevelInner_ = b;
        update();
    }
    void setBevelOuter(Bevel b)
    {
        bevelOuter_ = b;
        update();
    }
    void setSingleBorder(bool on)
    {
        singleBorder_ = on;
        update();
    }
    void setBorderWidth(int w)
    {
        borderWidth_ = w;
        update();
    }
    void setColor(const QColor &c)
    {
        color_ = c;
        update();
    }
    void setCaption(const QString &text)
    {
        caption_ = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel bevelInner_ = Bevel::None;
    Bevel bevelOuter_ = Bevel::Raised;
    bool singleBorder_ = false;
    int borderWidth_ = 0;
    QColor color_{240, 240, 240};
    QString caption_;
};
