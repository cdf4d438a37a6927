// The main window's file commands: calculations and recipes.
#include "analysis/tformsammanstallning.h"
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/oppnaberakning.h"
#include "files/senaste.h"
#include "files/sparning.h"
#include "food/tabellfil.h"
#include "meal/andring.h"
#include "meal/maltidsgrid.h"
#include "person/norm.h"
#include "person/tformaktiv.h"
#include "person/tformnorm.h"
#include "results/omrakna.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUndoStack>

namespace {
void meddela(const QStringList& texter) {
    QStringList t = texter;
    t.removeAll(QString());
    if (!t.isEmpty()) Dialoger::Meddelande(t.join(QStringLiteral("\n\n")));
}

} // namespace

bool TForm1::SparaBerakning() {
    const QString vald = Dialoger::SparaFil(QStringLiteral("Spara beräkning"), G.Dialogkatalog,
                                            QStringLiteral("vaxo (*.vaxo)"));
    if (vald.isEmpty()) return false;
    // The three files are one calculation: all are written before any is
    // replaced, so the disk never holds a ".vaxo" from one save beside a
    // ".norm" from another, and a failure leaves all three as they were.
    std::vector<SkrivDel> delar = Berakningsdelar(
        vald, G, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), NyttSparId());
    const QString vaxo = delar[0].fil;
    if (SkrivFilerSakert(delar)) {
        setWindowTitle(QDir::toNativeSeparators(QFileInfo(vaxo).absoluteFilePath()) +
                       QStringLiteral("   ") + G.AktuellNormText);
        G.Andrad = false;
        Angrastack->setClean();
        NoteraSenaste(vaxo);
        return true;
    }
    Dialoger::Meddelande(QStringLiteral("Kan ej spara beräkningen"));
    if (!delar[1].skriven) Dialoger::Meddelande(QStringLiteral("Kan ej spara aktuell norm"));
    if (!delar[2].skriven) Dialoger::Meddelande(QStringLiteral("Kan ej spara aktiviteterna."));
    return false;
}

void TForm1::oppna(const QString& fil, const QByteArray& innehall, const QString& lagning) {
    const Tabellfil& nu = TableLivs;
    const Tabellfil& aldre = TableFodbas2005;
    Oppningskallor kallor;
    kallor.uppslag = [&nu, &aldre](const QString& kod, bool aldreOcksa) {
        auto p = HittaLivsmedel(nu, kod);
        if (!p && aldreOcksa) p = HittaLivsmedel(aldre, kod);
        return p;
    };
    kallor.normrad = [](int nr, float norm[kNaring]) {
        return LasNormradNr(Normer().TableNorm, nr, norm);
    };
    kallor.borjaOm = [] { ::NyBerakning(); };
    const OppnadBerakning o = OppnaBerakning(G, fil, innehall, kallor);
    if (o.aktivitetslistaLast) Fonster<TFormAktiv>()->VisaBeraknadLista();
    for (const QString& s : o.saknadeLivsmedel) Dialoger::Meddelande(s);
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    setWindowTitle(o.aktuelltFormat ? namn + QStringLiteral("   ") + G.AktuellNormText +
                                          QStringLiteral("  /") + o.datum
                                    : namn + QStringLiteral("   ") + G.AktuellNormText);
    NoteraSenaste(fil);
    Omrakna();
    // A repair and a companion that does not belong are told in one message.
    meddela({lagning, o.kompanjoner});
}

void TForm1::HamtaBerakning1Click() {
    HamtaBerakningFran(Dialoger::OppnaFil(QStringLiteral("Öppna beräkning"), G.Dialogkatalog,
                                          QStringLiteral("nutrava (*.vaxo)")));
}

void TForm1::HamtaBerakningFran(const QString& fil) {
    QByteArray innehall;
    // A save of this calculation that was cut off is finished or undone
    // before anything of it is read.
    const QString lagning = fil.isEmpty() ? QString() : LagaBerakning(fil);
    if (!fil.isEmpty() && (!LasHelaFilen(fil, innehall) || !SerUtSomBerakning(innehall))) {
        // Nothing of the current calculation has changed.
        meddela({lagning});
        Dialoger::Meddelande(QStringLiteral("Kan ej öppna beräkningen"));
    } else if (!fil.isEmpty()) {
        // A save asked for first that was cancelled or failed stops the open,
        // so the unsaved week is not overwritten; a plain Cancel of the
        // question opens over the unchanged calculation.
        bool sparFel = false;
        ::NyBerakning(&sparFel);
        if (!sparFel) {
            // No step before an opened calculation can be taken back.
            GlomHistorik();
            oppna(fil, innehall, lagning);
        } else {
            meddela({lagning});
        }
    }
    // Also after a cancel or a failure: the price column is selected.
    StringGridMaltid->valjCell(4, StringGridMaltid->Row() < 1 ? 1 : StringGridMaltid->Row());
    G.AktuellKolumn = 4;
}

void TForm1::RaderaClick() {
    for (;;) {
        const QString fil = Dialoger::OppnaFil(QStringLiteral("Välj beräkning som du vill radera."),
                                               G.Dialogkatalog, QStringLiteral("nutrava (*.vaxo)"));
        if (fil.isEmpty()) return;
        // A file that could not be removed is said to be there still, not
        // "borttagen"; the activity list goes only with its calculation.
        const QString akt = BytFiltillagg(fil, QStringLiteral(".akt"));
        QString kvar;
        if (QFile::exists(fil) && !QFile::remove(fil))
            kvar = fil;
        else if (QFile::exists(akt) && !QFile::remove(akt))
            kvar = akt;
        if (!kvar.isEmpty())
            Dialoger::Meddelande(
                QStringLiteral("Kan ej radera filen %1.").arg(QDir::toNativeSeparators(kvar)));
        else
            Dialoger::Meddelande(
                QDir::toNativeSeparators(BytFiltillagg(fil, QStringLiteral(".vaxo"))) +
                QStringLiteral(" borttagen"));
    }
}

TFormSammanstallning* TForm1::NySammanstallning() {
    // What the files are read against: the tables the program has open, the
    // norm table and the settings as they are at each reading.
    auto* s = new TFormSammanstallning([] {
        Sammanstallningsunderlag u;
        u.livsmedel = &Tabeller().TableLivs;
        u.aldreLivsmedel = &Tabeller().TableFodbas2005;
        u.normer = Normer().TableNorm.arOppen() ? &Normer().TableNorm : nullptr;
        std::copy(std::begin(G.IdealEnergi), std::end(G.IdealEnergi), u.idealEnergi);
        u.alkoholfaktor = G.Alkoholfaktor;
        return u;
    });
    // A double-click opens the week here, with the save question first.
    connect(s, &TFormSammanstallning::oppnaBerakning, this, [this](const QString& fil) {
        raise();
        activateWindow();
        HamtaBerakningFran(fil);
    });
    return s;
}

void TForm1::SammanstallBerakningar1Click() {
    VisaFonster(Fonster<TFormSammanstallning>());
}

void TForm1::SparaRecept1Click() {
    const QString vald = Dialoger::SparaFil(QStringLiteral("Spara recept"), G.Dialogkatalog,
                                            QStringLiteral("recept (*.recept)"));
    if (vald.isEmpty()) return;
    if (SkrivFilSakert(BytFiltillagg(vald, QStringLiteral(".recept")),
                       SkrivRecept(G.Berakning[G.AktuellDag][G.AktuellMaltid])))
        Dialoger::Meddelande(QStringLiteral("Receptet är sparat."));
    else
        Dialoger::Meddelande(QStringLiteral("Kan ej spara beräkningen"));
}

void TForm1::HamtaRecept1Click() {
    const QString vald = Dialoger::OppnaFil(QStringLiteral("Hämta recept"), G.Dialogkatalog,
                                            QStringLiteral("recept (*.recept)"));
    if (vald.isEmpty()) return;
    const QString fil = BytFiltillagg(vald, QStringLiteral(".recept"));
    if (!QFile::exists(fil)) return;
    QByteArray innehall;
    if (!LasHelaFilen(fil, innehall)) return;
    const Steg steg(this, Andringsslag::HamtaRecept);
    if (!HamtaRecept(G.Berakning[G.AktuellDag][G.AktuellMaltid], innehall)) return;
    G.Andrad = true;
    Omrakna();
}
