#include "app/start.h"

#include "analysis/tformanalys.h"
#include "app/tform1.h"
#include "app/uppstart.h"
#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/tformnvval.h"
#include "food/tformtab.h"
#include "person/tformaktiv.h"
#include "person/tformaktskapa.h"
#include "person/tforminst.h"
#include "person/tformnorm.h"
#include "reports/tformut.h"
#include "reports/tformutskriftsval2.h"
#include "results/omrakna.h"
#include "results/tformsalt.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace {
std::vector<QPointer<QWidget>>& skapade() {
    static std::vector<QPointer<QWidget>> v;
    return v;
}

void sprakOchTeckensnitt() {
    static bool klart = false;
    if (klart) return;
    klart = true;
    // Nothing chosen on the system: the program is Swedish, numbers included.
    const QString sys = QLocale::system().name();
    if (sys == QLatin1String("C") || sys == QLatin1String("POSIX") ||
        QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    // Qt's own texts in Swedish: the system's translation where there is
    // one, and above it the program's own, built with it, which covers the
    // buttons and dialogs that the system's translation lacks. The
    // translator installed last is asked first.
    const QString katalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& fil :
         {katalog + QStringLiteral("/qt_sv.qm"), katalog + QStringLiteral("/qtbase_sv.qm"),
          QStringLiteral(":/i18n/nutrava_qt_sv.qm")}) {
        auto* t = new QTranslator(qApp);
        if (t->load(fil))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
    // The windows are laid out in pixels for an 8 pt sans-serif at 96 dpi.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
}
// Where each window opens, and what the main window takes with it. The
// windows whose place is not given otherwise open over the main window.
void fonsterbeteende(TForm1* f1) {
    const QStringList paSkarmen = {QStringLiteral("TFormNorm"), QStringLiteral("Tformnvval"),
                                   QStringLiteral("TFormInst"), QStringLiteral("TFormUt")};
    SattPlacering(f1, Placering::MittPaSkarmen);
    for (const QPointer<QWidget>& w : skapade()) {
        if (!w || w == f1) continue;
        SattPlacering(w, paSkarmen.contains(w->objectName()) ? Placering::MittPaSkarmen
                                                             : Placering::MittPaHuvudfonstret);
        StangMedEscape(w);
        // Only the main window keeps the program running.
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }
}
} // namespace

TForm1* Starta() {
    sprakOchTeckensnitt();
    // Every file of the working directory into the state first; the
    // windows show what it holds.
    const Laddning laddning = LasArbetskatalog(G);
    for (const QString& m : laddning.meddelanden) Dialoger::Meddelande(m);
    if (!laddning.ok) {
        Avsluta();
        return nullptr;
    }
    auto* f1 = new TForm1;
    skapade().push_back(f1);
    auto* norm = new TFormNorm;
    skapade().push_back(norm);
    auto* nvval = new Tformnvval;
    skapade().push_back(nvval);
    auto* tab = new TFormTab;
    skapade().push_back(tab);
    // The food list starts with the vegetables, which ends the start-up phase.
    f1->VisaGrupp(QStringLiteral("Grönsaker"));
    G.Uppstart = false;
    skapade().push_back(new TFormAktskapa);
    skapade().push_back(new TFormAktiv);
    skapade().push_back(new TFormTips);
    skapade().push_back(new TFormInfotext);
    skapade().push_back(new TFormToppen);
    skapade().push_back(new TFormUt);
    skapade().push_back(new TFormUtskriftsval2);
    skapade().push_back(new TFormInst);
    // With the settings' meal shares read, the results are shown from the
    // start.
    if (laddning.installningarLasta) Omrakna();
    skapade().push_back(new TFormSalt);
    fonsterbeteende(f1);
    return f1;
}

void Avsluta() {
    auto& v = skapade();
    for (auto it = v.rbegin(); it != v.rend(); ++it) delete it->data();
    v.clear();
    OmraknaVisningar() = {};
    Tformnvval::AnpassaSidor() = nullptr;
    StangArbetskatalog();
    G.aterstall();
}
