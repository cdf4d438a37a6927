/*
 * Shows the activity table in a fixed-size window as a two-column grid filled from G.Aktiviteter,
 * read-only until Button1Click gets the password. The constructor builds the grid, a hidden
 * instruction memo and a hidden Spara button, wires the two buttons and fills the grid through
 * visaTabell. After the password, editing is turned on and Spara is shown. SparaClick copies every
 * grid row back into G.Aktiviteter, writes the whole list to aktiv.txt and reports either outcome.
 */
#include "person/tformaktskapa.h"

#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "person/aktivitet.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QPushButton>

TFormAktskapa::TFormAktskapa(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormAktskapa"));
    setWindowTitle(QStringLiteral("Aktiviteter med BMR-faktor."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(420, 520);
    // Two columns by kTabellrader rows, the same row count visaTabell and SparaClick walk, so rows
    // 0 to kTabellrader - 1 of the grid and of G.Aktiviteter match one to one.
    StringGrid1 = new Strangrutnat(2, kTabellrader, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Aktivitetstabell"));
    StringGrid1->setColumnWidth(0, 314);
    StringGrid1->setColumnWidth(1, 64);
    // No cell can be edited until Button1Click has the password.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setGeometry(8, 8, 404, 400);
    Memo1 = memo(this, "Memo1",
                 QStringLiteral("Gör ev ändringar och tillägg och klicka sedan på Spara."),
                 QColor(QStringLiteral("blue")), {8, 414, 404, 40});
    Memo1->hide();
    Spara = knapp(this, "Spara", QStringLiteral("Spara"), {8, 460, 100, 27});
    Spara->hide();
    Button1 =
        knapp(this, "Button1", QStringLiteral("Klicka här för att ändra i aktivitetstabellen"),
              {8, 488, 404, 27});
    connect(Button1, &QPushButton::clicked, this, &TFormAktskapa::Button1Click);
    connect(Spara, &QPushButton::clicked, this, &TFormAktskapa::SparaClick);
    visaTabell();
}

void TFormAktskapa::visaTabell() {
    for (int r = 0; r < kTabellrader; ++r) {
        StringGrid1->setCells(0, r, G.Aktiviteter[static_cast<std::size_t>(r)].first);
        StringGrid1->setCells(1, r, G.Aktiviteter[static_cast<std::size_t>(r)].second);
    }
}

void TFormAktskapa::Button1Click() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::Aktivitetstabell, G.RedigeringsLosenord)))
        return;
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Memo1->show();
    Spara->show();
    Button1->hide();
}

void TFormAktskapa::SparaClick() {
    // An open cell editor is ended first, so the text still being typed is in Cells when the rows
    // are read.
    StringGrid1->avslutaRedigering();
    // G.Aktiviteter is changed before the file is written, so a failed save still leaves the
    // edited list in use for this run.
    for (int r = 0; r < kTabellrader; ++r)
        G.Aktiviteter[static_cast<std::size_t>(r)] = {StringGrid1->Cells(0, r),
                                                      StringGrid1->Cells(1, r)};
    if (SkrivFilSakert(QStringLiteral("aktiv.txt"), SkrivAktivtxt(G.Aktiviteter)))
        Dialoger::Meddelande(QStringLiteral("Aktivitetslistan sparad"));
    else
        Dialoger::Meddelande(QStringLiteral("Kan ej spara aktiv.txt."));
}
