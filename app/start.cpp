#include "app/start.h"

#include "analysis/tformanalys.h"
#include "analysis/tformsammanstallning.h"
#include "app/tform1.h"
#include "app/uppstart.h"
#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/handelser.h"
#include "common/latikon.h"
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
    InstalleraLatIkonStil();
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
}

// How each secondary window is made when it is first needed, and where it
// opens: these centred on the screen, the others over the main window.
void registreraFonster(TForm1* f1) {
    RegistreraFonsterslag<TFormNorm>(Placering::MittPaSkarmen);
    RegistreraFonsterslag<Tformnvval>(Placering::MittPaSkarmen);
    RegistreraFonsterslag<TFormTab>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormAktskapa>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormAktiv>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormTips>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormInfotext>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormToppen>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormUt>(Placering::MittPaSkarmen);
    RegistreraFonsterslag<TFormUtskriftsval2>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag<TFormInst>(Placering::MittPaSkarmen);
    RegistreraFonsterslag<TFormSalt>(Placering::MittPaHuvudfonstret);
    RegistreraFonsterslag(
        TFormSammanstallning::staticMetaObject, [f1] { return f1->NySammanstallning(); },
        Placering::MittPaHuvudfonstret);
}
} // namespace

TForm1* Starta() {
    sprakOchTeckensnitt();
    Handelser().nollstall();
    // Every file of the working directory into the state first; the
    // windows show what it holds.
    const Laddning laddning = LasArbetskatalog(G);
    for (const QString& m : laddning.meddelanden) Dialoger::Meddelande(m);
    if (!laddning.ok) {
        Avsluta();
        return nullptr;
    }
    // Only the main window now; each other window when it is first needed.
    auto* f1 = new TForm1;
    SattPlacering(f1, Placering::MittPaSkarmen);
    registreraFonster(f1);
    // The food list starts with the vegetables, which ends the start-up phase.
    f1->VisaGrupp(QStringLiteral("Grönsaker"));
    G.Uppstart = false;
    // With the settings' meal shares read, the results are shown from the
    // start.
    if (laddning.installningarLasta) Omrakna();
    Handelser().startenKlar();
    return f1;
}

void Avsluta() {
    StangAllaFonster();
    Handelser().nollstall();
    StangArbetskatalog();
    G.aterstall();
}
