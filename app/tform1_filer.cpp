// The main window's file commands: calculations and recipes.
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/senaste.h"
#include "files/sparning.h"
#include "food/tabellfil.h"
#include "meal/andring.h"
#include "meal/maltidsgrid.h"
#include "person/aktivitet.h"
#include "person/tformaktiv.h"
#include "results/omrakna.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUndoStack>

namespace {
void aktivitetslistanLast() {
    Fonster<TFormAktiv>()->ListanLast();
}

// The ".norm" and, for an activity-based requirement, the ".akt" companion.
// Failures are silent; what was read stays. A missing or damaged ".akt"
// leaves the activity list alone, so the requirement stays the one the
// ".norm" gave instead of being recomputed from an empty list. A companion
// that another save wrote is not read either; the text naming it comes back.
QString lasKompanjoner(const QString& fil, const QByteArray& vaxo) {
    QByteArray norm, akt;
    const bool harNorm = LasHelaFilen(BytFiltillagg(fil, QStringLiteral(".norm")), norm);
    const bool harAkt = LasHelaFilen(BytFiltillagg(fil, QStringLiteral(".akt")), akt);
    const Samhorighet hor = KontrolleraSamhorighet(vaxo, norm, akt);
    if (harNorm && hor.norm) {
        const NormfilData n = TolkaNormfil(norm);
        for (int p = 0; p < n.antal; ++p) G.AktuellNorm[p] = n.norm[p];
        if (n.typ) G.NormTyp = *n.typ;
        if (n.text) G.AktuellNormText = *n.text;
        Aktivitetslista lista = G.Aktivitetslistan;
        TomAktivitetslista(lista);
        if (n.typRad && *n.typRad == QLatin1String("aktivnorm") && hor.akt && harAkt &&
            LasAkt(akt, lista)) {
            G.Aktivitetslistan = lista;
            aktivitetslistanLast();
        }
    }
    return SamhorighetsText(fil, hor);
}

void meddela(const QStringList& texter) {
    QStringList t = texter;
    t.removeAll(QString());
    if (!t.isEmpty()) Dialoger::Meddelande(t.join(QStringLiteral("\n\n")));
}

// Only files this program could have written are opened: an empty file, or
// one in another encoding (with zero bytes, as UTF-16 has), is refused
// before anything of the current calculation is touched.
bool serUtSomBerakning(const QByteArray& innehall) {
    return !innehall.isEmpty() && !innehall.contains('\0');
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
    const QString kompanjoner = lasKompanjoner(fil, innehall);
    const VaxoFil vaxo = TolkaVaxo(innehall);
    if (!vaxo.aktuelltFormat) {
        // The older format starts anew once its companions are read.
        ::NyBerakning();
    }
    const Tabellfil& nu = TableLivs;
    const Tabellfil& aldre = TableFodbas2005;
    const QStringList saknas =
        FyllFranVaxo(G, vaxo, [&nu, &aldre](const QString& kod, bool aldreOcksa) {
            auto p = HittaLivsmedel(nu, kod);
            if (!p && aldreOcksa) p = HittaLivsmedel(aldre, kod);
            return p;
        });
    for (const QString& s : saknas) Dialoger::Meddelande(s);
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    setWindowTitle(vaxo.aktuelltFormat ? namn + QStringLiteral("   ") + G.AktuellNormText +
                                             QStringLiteral("  /") + vaxo.datum
                                       : namn + QStringLiteral("   ") + G.AktuellNormText);
    NoteraSenaste(fil);
    Omrakna();
    // A repair and a companion that does not belong are told in one message.
    meddela({lagning, kompanjoner});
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
    if (!fil.isEmpty() && (!LasHelaFilen(fil, innehall) || !serUtSomBerakning(innehall))) {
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
