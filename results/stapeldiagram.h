#pragma once
// The result charts: horizontal stacked bars in percent of the requirement
// with paging and a line at 100 %, and the energy pies.
#include "results/diagram.h"

#include <QChartView>

#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QHorizontalStackedBarSeries;
class QPieSeries;
class QValueAxis;

class Stapeldiagram : public QChartView {
    Q_OBJECT
public:
    explicit Stapeldiagram(QWidget* parent = nullptr);

    void setRubrik(const QString& rubrik);
    // Shows the bars; the current page is kept.
    void visa(Stapeldata data);
    // Bars per page, 0 for all on one page.
    void setPerSida(int n);
    int perSida() const { return m_perSida; }
    int sida() const { return m_sida; }
    int sidor() const;
    void forraSida();
    void nastaSida();

    // What is drawn now, for tests.
    QStringList visadeEtiketter() const;
    float visatVarde(int serie, int stapel) const;
    QRectF referenslinje() const;
    struct Etikettplats {
        QRectF ruta;
        QString text;
    };
    // Where each label of the page is drawn, from the top.
    std::vector<Etikettplats> etikettplatser() const;
    QFont etikettFont() const;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void ritaSida();
    // The series of the index made, in its place among those made before.
    void sakerstallSerie(int s);
    // Every series up to the last that has a value in the data.
    void sakerstallSerier();
    // The value of a series at a place of the page, counting from the top.
    qreal varde(int serie, int plats) const;

    QHorizontalStackedBarSeries* m_serie = nullptr;
    QBarSet* m_set[kSerier] = {};
    QBarCategoryAxis* m_kategorier = nullptr;
    QValueAxis* m_varden = nullptr;
    Stapeldata m_data;
    int m_perSida = 8;
    int m_sida = 0;
    int m_forsta = 0;  // the page's first bar
    int m_platser = 0; // places on the page, empty ones included
};

class Tartdiagram : public QChartView {
    Q_OBJECT
public:
    Tartdiagram(const QString& rubrik, QWidget* parent = nullptr);
    void visa(const std::vector<Tartbit>& bitar);
    // The pie's series, made with the chart's title and slices on first use.
    QPieSeries* serie();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The slices of what visa was last given.
    void fyll();

    QString m_rubrik;
    QPieSeries* m_serie = nullptr;
    std::vector<Tartbit> m_visat;
};

// The up and down arrows that page the bar chart.
class Sidknapp : public QWidget {
    Q_OBJECT
public:
    explicit Sidknapp(QWidget* parent = nullptr);
Q_SIGNALS:
    void upp();
    void ner();
};
