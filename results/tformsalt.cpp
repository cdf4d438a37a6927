/*
 * Shows salt intake against the recommended ranges in a small window that stays on top. Coloured
 * read-only boxes are placed on a gram scale for women and men, with a progress bar for the user's
 * own value between the two rows. The constructor lays everything out at fixed pixel positions and
 * connects Uppdatera to every recomputation. Uppdatera takes the figures from BeraknaSalt on the
 * global state and writes the bar value and the advice text.
 */
#include "results/tformsalt.h"

#include "common/fonster.h"
#include "common/handelser.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "results/diagram.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {
constexpr int kSkalaX = 60;  // the bar's left end
constexpr int kPerGram = 25; // pixels per gram
// The right end of the scale, 500 pixels past its start: at 25 pixels per gram that is 20 grams,
// the same span as the progress bar's range.
constexpr int kSkalaSlut = kSkalaX + 500;

// Makes one coloured box that covers the scale from fran to till grams, where a negative till runs
// it to the scale's end. For example, fran 4 and till 6 give x from 60 + 100 = 160 to 60 + 150 =
// 210, a box 50 pixels wide.
QLineEdit* ruta(QWidget* p, const char* namn, const QString& text, const char* farg, double fran,
                double till, int y) {
    auto* e = new QLineEdit(text, p);
    e->setObjectName(QString::fromLatin1(namn));
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFocusPolicy(Qt::NoFocus);
    // The whole box in its colour, frame and all.
    QPalette fp = e->palette();
    fp.setColor(QPalette::Base, QColor(QLatin1String(farg)));
    fp.setColor(QPalette::Window, QColor(QLatin1String(farg)));
    e->setPalette(fp);
    e->setAutoFillBackground(true);
    const int x0 = kSkalaX + static_cast<int>(fran * kPerGram);
    const int x1 = till < 0 ? kSkalaSlut : kSkalaX + static_cast<int>(till * kPerGram);
    e->setGeometry(x0, y, x1 - x0, 20);
    // Keeps the start of the text in view, rather than its end, when the padded text is wider than
    // the box.
    e->setCursorPosition(0);
    // The padding blanks that place the text inside the box would be read aloud, so they are
    // collapsed for the name.
    e->setAccessibleName(text.simplified());
    return e;
}
} // namespace

TFormSalt::TFormSalt(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFormSalt"));
    setWindowTitle(QStringLiteral("Salt (NaCl) i förhållande till behovet"));
    setFixedSize(600, 220);
    // The text given here shows only until the first Uppdatera replaces it.
    Memo1 = memo(this, "Memo1",
                 QStringLiteral("Kvinnor bör äta högst 6 gram salt per dag och män högst 7 "
                                "gram.\nEn ytterligare sänkning till 5-6 gram salt per dag är "
                                "önskvärd."),
                 QColor(QStringLiteral("blue")), {8, 8, 584, 52});
    Memo1->setAccessibleName(QStringLiteral("Råd om salt"));
    Label1 = etikett(this, "Label1", QStringLiteral("Kvinna"), {8, 80, 50, 20});
    Label3 = etikett(this, "Label3", QStringLiteral("Du"), {8, 120, 50, 20});
    Label2 = etikett(this, "Label2", QStringLiteral("Man"), {8, 160, 50, 20});
    for (QLabel* l : {Label1, Label3, Label2}) SattTextfarg(l, QColor(QStringLiteral("blue")));
    // Each row's boxes share their edges, so red, lime, yellow and red make one unbroken band at y
    // 80 for women and y 160 for men, with the user's bar at y 120 between them.
    ruta(this, "EditKvinnaLite", QStringLiteral("     < 4 g  För lite"), "red", 0, 4, 80);
    ruta(this, "EditKvinnaBra", QStringLiteral("  5 - 6 g"), "lime", 4, 6, 80);
    ruta(this, "EditKvinnaGrans", QStringLiteral("  7 g"), "yellow", 6, 7, 80);
    ruta(this, "EditKvinnaMycket", QStringLiteral("                     > 7 gram   För mycket"),
         "red", 7, -1, 80);
    ruta(this, "EditManLite", QStringLiteral("        < 4 g För lite"), "red", 0, 4, 160);
    ruta(this, "EditManBra", QStringLiteral("       5 - 7 g"), "lime", 4, 7, 160);
    ruta(this, "EditManGrans", QStringLiteral("  8 g"), "yellow", 7, 8, 160);
    ruta(this, "EditManMycket", QStringLiteral("              > 8 gram   För mycket"), "red", 8, -1,
         160);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // The bar spans the same 500 pixels as the boxes with a range of 0 to 20, so each step of its
    // range covers 25 pixels, one gram of the boxes' scale.
    ProgressBar1->setGeometry(kSkalaX, 120, 500, 20);
    ProgressBar1->setAccessibleName(QStringLiteral("Ditt saltintag"));
    connect(&Handelser(), &Berakningshandelser::omraknad, this, &TFormSalt::Uppdatera);
    // Made after the start, it shows the last recomputation since then.
    if (Handelser().omrakningarEfterStart() > 0) Uppdatera();
}

void TFormSalt::Uppdatera() {
    const Saltvisning s = BeraknaSalt(G);
    // The bar's range limits what it shows.
    ProgressBar1->setValue(s.stapel < 0 ? 0 : (s.stapel > 20 ? 20 : s.stapel));
    ProgressBar1->setAccessibleDescription(s.rad);
    // The whole advice text is replaced on each update: the fixed advice followed by the computed
    // line.
    Memo1->setPlainText(
        QStringLiteral("Kvinnor bör minska intaget av salt till 6 gram per dag, män "
                       "till 7 gram.\n") +
        s.rad);
}
