/*
 * Builds the settings window: two grids of percentages, meal shares and ideal energy split, that
 * open for editing only after a password, and a JA/NEJ pair that sets the price lock. Both grids
 * start disabled and are filled from G.Installningstexter, whose first four entries go to
 * StringGrid1 and the next six to StringGrid2; celler reads them back in that same order.
 * Button1Click stores those ten texts, applies them through TillampaInstallningar, runs Omrakna
 * and writes nutrava.para. JA and NEJ each ask for their own password before changing G.PrisLas
 * and prisPassword.txt.
 */
#include "person/tforminst.h"

#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "person/installningar.h"
#include "results/omrakna.h"

#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A blue text over a part of the window, without a frame.
QPlainTextEdit* rubrik(QWidget* p, const char* namn, const QString& text, const QRect& plats) {
    auto* m = memo(p, namn, text, QColor(QStringLiteral("blue")), plats);
    m->setFrameShape(QFrame::NoFrame);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Centred lines, as the memo's text is laid out.
    QTextOption o = m->document()->defaultTextOption();
    o.setAlignment(Qt::AlignHCenter);
    m->document()->setDefaultTextOption(o);
    return m;
}

// Row 0 holds the heading in column 1 and rows 1 onward the labels in column 0, so the values sit
// in column 1, rows 1 up to the label count.
Strangrutnat* grid(QWidget* p, const char* namn, int rader, const QString& rubrik,
                   const QStringList& etiketter) {
    auto* g = new Strangrutnat(2, rader, p);
    g->setObjectName(QString::fromLatin1(namn));
    g->setCells(1, 0, rubrik);
    for (int r = 0; r < etiketter.size(); ++r) {
        g->setCells(0, r + 1, etiketter[r]);
        g->item(r, 0)->setFlags(Qt::ItemIsEnabled);
    }
    g->setColumnWidth(0, 130);
    g->setColumnWidth(1, 100);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Editing is already allowed on any trigger, but the whole grid stays disabled until
    // Button2Click has the password.
    g->setEnabled(false);
    return g;
}

} // namespace

TFormInst::TFormInst(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormInst"));
    setWindowTitle(QStringLiteral("Inställningar"));
    setFixedSize(300, 520);
    Memo1 = rubrik(this, "Memo1",
                   QStringLiteral("Önskad fördelning av näringsintag\nför dagens måltider i %."),
                   {20, 8, 260, 40});
    StringGrid1 = grid(this, "StringGrid1", 5, QStringLiteral("% av dagbehovet"),
                       {QStringLiteral("Frukost"), QStringLiteral("Lunch"),
                        QStringLiteral("Middag"), QStringLiteral("Mellanmål")});
    // The middle term follows the row count: 17 + 4 * 16 + 4 = 85 pixels for the four meal rows,
    // and StringGrid2 uses 6 * 16 for its six rows.
    StringGrid1->setGeometry(20, 52, 234, 17 + 4 * 16 + 4);
    Memo2 =
        rubrik(this, "Memo2", QStringLiteral("\nIdeal energifördelning i %"), {20, 140, 260, 40});
    StringGrid2 = grid(this, "StringGrid2", 7, QStringLiteral("Ideal energi%"),
                       {QStringLiteral("Protein"), QStringLiteral("Fett"),
                        QStringLiteral("Kolhydrat"), QStringLiteral("Enkelomättat fett"),
                        QStringLiteral("Fleromättat fett"), QStringLiteral("Mättat fett")});
    StringGrid2->setGeometry(20, 184, 234, 17 + 6 * 16 + 4);
    Button2 = knapp(this, "Button2", QStringLiteral("Ändra"), {20, 310, 100, 25});
    Button1 = knapp(this, "Button1", QStringLiteral("Verkställ"), {154, 310, 100, 25});
    // Verkställ is shown only once Button2Click has opened the grids.
    Button1->hide();
    Memo3 = rubrik(this, "Memo3", QStringLiteral("Vill du att det ska gå att ändra priser?"),
                   {20, 360, 260, 40});
    ButtonJa = knapp(this, "ButtonJa", QStringLiteral("JA"), {60, 404, 75, 25});
    ButtonNej = knapp(this, "ButtonNej", QStringLiteral("NEJ"), {160, 404, 75, 25});
    // The label starts from G.PrisLas as it stands when the window is built; the JA and NEJ
    // handlers change it afterwards.
    LabelPrisPassword = etikett(this, "LabelPrisPassword",
                                G.PrisLas ? QStringLiteral("Priser kan ej ändras")
                                          : QStringLiteral("Priser kan ändras."));
    // For a screen reader: each text is its own name, each grid named by the
    // text above it.
    for (QPlainTextEdit* m : {Memo1, Memo2, Memo3})
        m->setAccessibleName(m->toPlainText().simplified());
    StringGrid1->setAccessibleName(Memo1->accessibleName());
    StringGrid2->setAccessibleName(Memo2->accessibleName());
    SattTextfarg(LabelPrisPassword, QColor(QStringLiteral("red")));
    LabelPrisPassword->setAlignment(Qt::AlignCenter);
    LabelPrisPassword->setGeometry(20, 440, 260, 20);
    connect(Button2, &QPushButton::clicked, this, &TFormInst::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFormInst::Button1Click);
    connect(ButtonJa, &QPushButton::clicked, this, &TFormInst::ButtonJaClick);
    connect(ButtonNej, &QPushButton::clicked, this, &TFormInst::ButtonNejClick);
    // The settings as typed, as the start read them or the user applied them.
    const QStringList& c = G.Installningstexter;
    // Entries 0 to 3 go to rows 1 to 4; QStringList::value gives an empty text for an index past
    // the end, so a short list leaves blank cells.
    for (int r = 1; r <= 4; ++r) StringGrid1->setCells(1, r, c.value(r - 1));
    // Entries 4 to 9 go to rows 1 to 6 (3 + r for r from 1 to 6).
    for (int r = 1; r <= 6; ++r) StringGrid2->setCells(1, r, c.value(3 + r));
}

// The ten value cells in the order the constructor filled them, four meal shares then six energy
// shares, so the list lines up with G.Installningstexter.
QStringList TFormInst::celler() const {
    QStringList c;
    for (int r = 1; r <= 4; ++r) c << StringGrid1->Cells(1, r);
    for (int r = 1; r <= 6; ++r) c << StringGrid2->Cells(1, r);
    return c;
}

void TFormInst::Button2Click() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::InstallningarAndra, G.RedigeringsLosenord)))
        return;
    StringGrid1->setEnabled(true);
    StringGrid2->setEnabled(true);
    Button1->show();
}

void TFormInst::Button1Click() {
    // A cell still being edited counts with what it holds.
    for (Strangrutnat* g : {StringGrid1, StringGrid2}) g->avslutaRedigering();
    // The texts are stored and applied before the file is written, so Omrakna sees the new
    // G.Maltidsandel and G.IdealEnergi, and a failed write only brings a message while the new
    // settings stay in use.
    const QStringList c = celler();
    G.Installningstexter = c;
    TillampaInstallningar(c, G.Maltidsandel, G.IdealEnergi);
    Omrakna();
    if (!SkrivFilSakert(QStringLiteral("nutrava.para"), SkrivParafil(c)))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara inställningarna i nutrava.para."));
}

void TFormInst::ButtonJaClick() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::PrisJa, G.RedigeringsLosenord))) return;
    // Prices are unlocked in memory first; the file is rewritten only when prisPassword.txt
    // already exists, so with no file nothing is written.
    G.PrisLas = false;
    LabelPrisPassword->setText(QStringLiteral("Priser kan ändras"));
    if (QFile::exists(QStringLiteral("prisPassword.txt")) &&
        !SkrivFilSakert(QStringLiteral("prisPassword.txt"), "password=nej\r\n"))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara prisPassword.txt."));
}

void TFormInst::ButtonNejClick() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::PrisNej, G.RedigeringsLosenord))) return;
    G.PrisLas = true;
    LabelPrisPassword->setText(QStringLiteral("Priser kan ej ändras"));
    // Unlike ButtonJaClick, the lock is written whether or not the file exists.
    if (!SkrivFilSakert(QStringLiteral("prisPassword.txt"), "password=ja\r\n"))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara prisPassword.txt."));
}
