#pragma once
// The food picture: seven food groups laid out as a circle, and the
// transparent click regions over it, which the keyboard reaches too.
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QPainter;

// The picture, drawn in code in its design size of 212 x 196: drawn anew at
// whatever scale the painter has, so that it stays sharp on a scaled screen.
constexpr int kMatbildBredd = 212;
constexpr int kMatbildHojd = 196;
void RitaMatbild(QPainter& p);

// The picture as a widget, scaled to its size.
class Matbild : public QWidget {
    Q_OBJECT
public:
    explicit Matbild(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {kMatbildBredd, kMatbildHojd}; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A transparent region of the picture that reports clicks. The regions form
// a ring that Tab enters once, at the region last used; the arrow keys go
// round it and Enter or Space opens the group as a click does.
class Bildruta : public QLabel {
    Q_OBJECT
public:
    Bildruta(const QString& grupptext, QWidget* parent = nullptr);
    const QString& grupptext() const { return m_grupptext; }
    // The regions in the order the arrow keys take them, clockwise.
    static void kedja(const QList<Bildruta*>& medurs);
    // As a click on the region.
    void oppna();
Q_SIGNALS:
    void klick(const QString& grupptext);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_grupptext;
    QList<QPointer<Bildruta>> m_ring;
};
