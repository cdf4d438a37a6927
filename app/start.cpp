#include "app/start.h"

#include "analysis/tformanalys.h"
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "files/senaste.h"
#include "files/sparning.h"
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
#include <QDir>
#include <QFileInfo>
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
    // What cut-off saves left of the working files goes before any is read.
    StadaArbetskatalog(QDir::currentPath());
    auto* f1 = new TForm1;
    skapade().push_back(f1);
    if (!f1->FormCreate()) {
        Avsluta();
        return nullptr;
    }
    auto* norm = new TFormNorm;
    skapade().push_back(norm);
    norm->FormCreate();
    auto* nvval = new Tformnvval;
    skapade().push_back(nvval);
    nvval->FormCreate();
    // The food table window's creation fills the food list with the
    // vegetables and ends the start-up phase.
    auto* tab = new TFormTab;
    skapade().push_back(tab);
    tab->FormCreate();
    f1->VisaGrupp(QStringLiteral("Grönsaker"));
    G.Uppstart = false;
    auto* aktskapa = new TFormAktskapa;
    skapade().push_back(aktskapa);
    aktskapa->FormCreate();
    auto* aktiv = new TFormAktiv;
    skapade().push_back(aktiv);
    aktiv->FormCreate();
    auto* tips = new TFormTips;
    skapade().push_back(tips);
    auto* infotext = new TFormInfotext;
    skapade().push_back(infotext);
    infotext->LasTipstexter();
    auto* toppen = new TFormToppen;
    skapade().push_back(toppen);
    toppen->FormCreate();
    auto* ut = new TFormUt;
    skapade().push_back(ut);
    auto* utskrift = new TFormUtskriftsval2;
    skapade().push_back(utskrift);
    auto* inst = new TFormInst;
    skapade().push_back(inst);
    inst->FormCreate();
    auto* salt = new TFormSalt;
    skapade().push_back(salt);
    fonsterbeteende(f1);
    // Calculations whose save was cut off are put right where they are most
    // likely to be: the working directory, the dialogs' directory and the
    // folder of the calculation used last. Each is told once, here.
    QStringList kataloger{QDir::currentPath(), G.Dialogkatalog};
    const QStringList senaste = LasSenaste();
    if (!senaste.isEmpty()) kataloger << QFileInfo(senaste.first()).absolutePath();
    const QStringList lagade = LagaBerakningarI(kataloger);
    if (!lagade.isEmpty()) Dialoger::Meddelande(lagade.join(QStringLiteral("\n\n")));
    return f1;
}

void Avsluta() {
    auto& v = skapade();
    for (auto it = v.rbegin(); it != v.rend(); ++it) delete it->data();
    v.clear();
    OmraknaVisningar() = {};
    Tformnvval::AnpassaSidor() = nullptr;
    G.aterstall();
}
