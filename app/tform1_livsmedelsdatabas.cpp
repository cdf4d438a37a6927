// The food database's edition from the "Livsmedelstabell" menu: a new export
// of the agency's taken in, or the table before the last update brought
// back; and everything that shows the table made to show the new one.
#include "app/tform1.h"

#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/livsmedelsindex.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "food/tformtab.h"
#include "food/uppdatering.h"
#include "food/uppdateringsdialog.h"
#include "meal/berakning.h"
#include "meal/livsmedelsmodell.h"
#include "results/omrakna.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QSqlTableModel>
#include <QUndoStack>

#include <algorithm>

namespace {

const QString& tabellnamn() {
    static const QString t = QStringLiteral("fodbas100");
    return t;
}

// A row being edited in the food table window is stored before its file is
// replaced; false when the table refuses it (the window has said why).
bool tabellfonstretSparat() {
    const auto* t = FonsterOmFinns<TFormTab>();
    return !t || !t->modell || t->modell->submit();
}

bool losenord() {
    return FragaLosenord(ReferensLosenord(Losenordsplats::Livsmedelstabell, G.RedigeringsLosenord));
}

} // namespace

void TForm1::UppdateraLivsmedelsdatabas1Click() {
    if (!losenord() || !tabellfonstretSparat()) return;
    const QString fil =
        Dialoger::OppnaFil(QStringLiteral("Välj Livsmedelsverkets Excel-export"), G.Dialogkatalog,
                           QStringLiteral("Excel-arbetsbok (*.xlsx);;Alla filer (*)"));
    if (fil.isEmpty()) return;
    Importregler regler;
    if (const QString fel = LasImportregler(QStringLiteral(":/importregler"), regler);
        !fel.isEmpty()) {
        Dialoger::Meddelande(fel);
        return;
    }
    Livsmedelsuppdatering u;
    QString fel;
    {
        Dialoger::Framstegsfonster f(QStringLiteral("Läser Livsmedelsverkets export…"));
        fel = u.las(fil, G.Databaskatalog, tabellnamn(), regler,
                    [&f](int procent) { return f.satt(procent); });
    }
    if (!fel.isEmpty()) {
        Dialoger::Meddelande(fel);
        return;
    }
    const Uppdateringssammanfattning& s = u.sammanfattning();
    if (s.aldreUtgava &&
        Dialoger::Fraga(QStringLiteral("Exporten är version %1 av Livsmedelsverkets "
                                       "livsmedelsdatabas, äldre än livsmedelstabellens version "
                                       "%2. Näringsvärdena blir då de äldre.\nVill du ändå "
                                       "fortsätta?")
                            .arg(s.nyUtgava, s.tabellensUtgava),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!FragaOmUppdatering(s, this)) return;
    // The summary was answered in a dialog of its own: a row edited in the
    // food table window since then is stored first.
    if (!tabellfonstretSparat()) return;
    {
        Dialoger::Framstegsfonster f(QStringLiteral("Skriver den nya livsmedelstabellen…"));
        fel = u.genomfor([&f](int procent) { return f.satt(procent); });
    }
    if (!fel.isEmpty()) {
        Dialoger::Meddelande(fel);
        return;
    }
    LivsmedelsdatabasenBytt(u.nyaKoder());
    Dialoger::Meddelande(QStringLiteral("Livsmedelstabellen har nu version %1 av "
                                        "Livsmedelsverkets livsmedelsdatabas. Den tidigare "
                                        "tabellen finns kvar som %2 och kan tas tillbaka med "
                                        "”Återställ föregående livsmedelsdatabas”.")
                             .arg(s.nyUtgava, u.foregaende()));
}

void TForm1::AterstallLivsmedelsdatabas1Click() {
    if (!losenord()) return;
    QString utgava;
    const QString foregaende = ForegaendeLivsmedelsdatabas(G.Databaskatalog, tabellnamn(), &utgava);
    if (foregaende.isEmpty()) {
        Dialoger::Meddelande(
            QStringLiteral("Det finns ingen tidigare livsmedelsdatabas att återställa."));
        return;
    }
    if (Dialoger::Fraga(QStringLiteral("Vill du ta tillbaka livsmedelstabellen med version %1 av "
                                       "Livsmedelsverkets livsmedelsdatabas (%2)? Den nuvarande, "
                                       "version %3, sparas som kopia.")
                            .arg(utgava, foregaende, Livsmedelsdatabasversion(TableLivs)),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!tabellfonstretSparat()) return;
    QHash<QString, QString> koder;
    if (const QString fel = AterstallLivsmedelsdatabas(G.Databaskatalog, tabellnamn(), &koder);
        !fel.isEmpty()) {
        Dialoger::Meddelande(fel);
        return;
    }
    LivsmedelsdatabasenBytt(koder);
    Dialoger::Meddelande(QStringLiteral("Livsmedelstabellen har nu version %1 av "
                                        "Livsmedelsverkets livsmedelsdatabas igen.")
                             .arg(Livsmedelsdatabasversion(TableLivs)));
}

void TForm1::LivsmedelsdatabasenBytt(const QHash<QString, QString>& nyaKoder) {
    if (const QString fel = TableLivs.oppna(G.Databaskatalog, tabellnamn()); !fel.isEmpty()) {
        Dialoger::Meddelande(fel);
        return;
    }
    if (!LasLivsmedelsindex(TableLivs, G.Livsmedelsindex))
        Dialoger::Meddelande(QStringLiteral("Kan ej läsa livsmedelstabellen %1.")
                                 .arg(QDir::toNativeSeparators(TableLivs.sokvag())));
    G.LivsmedelsAntal = static_cast<int>(G.Livsmedelsindex.antal());
    {
        const QString text = ComboBoxSLVgrupp->currentText();
        ComboBoxSLVgrupp->clear();
        ComboBoxSLVgrupp->addItems(SorteradeGrupper(G.Livsmedelsindex));
        ComboBoxSLVgrupp->setEditText(text);
        ComboBoxSLVgrupp->lineEdit()->setCursorPosition(0);
    }
    // The food list shows the same foods again, with their new names, in
    // the index's order; a food the table no longer has leaves the list.
    {
        QHash<QString, int> plats;
        for (std::size_t i = 0; i < G.Livsmedelsindex.antal(); ++i)
            plats.insert(G.Livsmedelsindex.post(i).kod.toString(), static_cast<int>(i));
        std::vector<int> poster;
        for (int r = 0; r < livsModellH->rowCount(); ++r) {
            QString kod = livsModellH->text(r);
            kod.chop(1); // the code's ';'
            kod = nyaKoder.value(kod, kod);
            if (const auto p = plats.constFind(kod); p != plats.constEnd()) poster.push_back(*p);
        }
        std::sort(poster.begin(), poster.end());
        fyllLista(poster);
    }
    if (auto* t = FonsterOmFinns<TFormTab>()) t->OppnaTabellenIgen();
    // The rows take their values from the new table. Earlier steps of the
    // history hold the old values, so they are let go; whether the
    // calculation differs from its file stays as it was, or becomes so when
    // a food's code changed.
    const bool andrad = LasRaderFranTabell(G, TableLivs, nyaKoder) > 0 || G.Andrad;
    Angrastack->clear();
    if (andrad) Angrastack->resetClean();
    G.Andrad = andrad;
    Omrakna();
    VisaMaltid();
}
