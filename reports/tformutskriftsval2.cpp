/*
 * A top-level window where the user picks what a report covers, how detailed it is, its extras and
 * whether it goes to a preview or to a file. The constructor builds three radio groups and the
 * check boxes at fixed positions and connects three click handlers. The file-type group and the
 * pie box start greyed out and follow "Utskrift till fil". ButtonSkrivClick gathers the choices
 * into a Rapportval and composes the report from the global state G. It then lays the report out
 * into senaste and either previews it or writes it in the chosen file format.
 */
#include "reports/tformutskriftsval2.h"

#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "reports/rapport.h"
#include "reports/rapportforhandsvisning.h"
#include "reports/rapportutdata.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

const QColor TFormUtskriftsval2::kGraText(0x4A, 0x4A, 0x4A);

namespace {
// The choices one under the other, the group as high as they need.
QGroupBox* valgrupp(QWidget* p, const char* namn, const QString& rubrik, const QStringList& val,
                    QButtonGroup*& grupp, int x, int y, int b) {
    const int n = static_cast<int>(val.size());
    // The group's height grows by 19 per choice from a base of 22. Three choices give 79, so the
    // first group ends at 87. Four give 98, so the group at 94 ends at 192 and the one at 314 ends
    // at 412, just above the widgets placed below each.
    return radiogrupp(p, namn, rubrik, val, grupp, n, {8, 4, 8, 4}, {x, y, b, 22 + 19 * n});
}
QCheckBox* ruta(QWidget* p, const char* namn, const QString& text, bool markerad, int x, int y) {
    auto* c = new QCheckBox(text, p);
    c->setObjectName(QString::fromLatin1(namn));
    c->setChecked(markerad);
    c->setGeometry(x, y, 200, 20);
    return c;
}
} // namespace

// Qt::Window makes the widget its own top-level window even when it has a parent.
TFormUtskriftsval2::TFormUtskriftsval2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormUtskriftsval2"));
    setWindowTitle(QStringLiteral("Välj typ av utskrift"));
    // The size is fixed because every child is placed at an absolute position within 371 by 500.
    setFixedSize(371, 500);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB));
    // Greyed-out texts dark enough to read on the sky blue (about 5:1).
    for (const auto roll : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, roll, kGraText);
    // The palette is set after the loop so the window gets both the background and the disabled
    // text colours at once.
    setPalette(pal);
    RadioGroup1 = valgrupp(this, "RadioGroup1", QStringLiteral("Vad ska skrivas ut?"),
                           {QStringLiteral("Aktuell måltid"), QStringLiteral("Aktuell dag"),
                            QStringLiteral("Alla dagar")},
                           vad, 8, 8, 355);
    RadioGroup2 =
        valgrupp(this, "RadioGroup2", QStringLiteral("Hur detaljerad ska utskriften vara?"),
                 {QStringLiteral("Alla livsmedel i detalj"), QStringLiteral("Endast måltidssummor"),
                  QStringLiteral("Endast dagsummor"), QStringLiteral("Endast periodsumma")},
                 detalj, 8, 94, 355);
    CheckBoxDiagram = ruta(this, "CheckBoxDiagram", QStringLiteral("Stapeldiagram"), true, 16, 200);
    CheckBoxFettsammansattning = ruta(this, "CheckBoxFettsammansattning",
                                      QStringLiteral("Skriv fettsammansättning"), true, 16, 222);
    CheckBoxPris = ruta(this, "CheckBoxPris", QStringLiteral("Skriv pris"), false, 16, 244);
    CheckBoxKomprimerad =
        ruta(this, "CheckBoxKomprimerad", QStringLiteral("Komprimerad utskrift"), false, 16, 266);
    CheckBox1 = ruta(this, "CheckBox1", QStringLiteral("Utskrift till fil"), false, 16, 292);
    RadioGroup3 =
        valgrupp(this, "RadioGroup3", QStringLiteral("Vilken typ av fil vill du skriva ut till?"),
                 {QStringLiteral("PDF-dokument (PDF)"), QStringLiteral("Ordbehandlare (RTF)"),
                  QStringLiteral("Excel"), QStringLiteral("Internet (HTML)")},
                 filtyp, 8, 314, 355);
    // The group starts greyed out to match CheckBox1, which starts unticked; CheckBox1Click keeps
    // the two in step.
    RadioGroup3->setEnabled(false);
    CheckBoxCirkeldiagram =
        ruta(this, "CheckBoxCirkeldiagram", QStringLiteral("Cirkeldiagram"), false, 16, 416);
    CheckBoxCirkeldiagram->setEnabled(false);
    Label1 = etikett(this, "Label1", QStringLiteral("Utskriftsrubrik"), {16, 442, 100, 20});
    EditRubrik = new QLineEdit(this);
    Label1->setBuddy(EditRubrik);
    EditRubrik->setObjectName(QStringLiteral("EditRubrik"));
    EditRubrik->setGeometry(116, 442, 245, 21);
    ButtonSkriv = knapp(this, "ButtonSkriv", QStringLiteral("Skriv"), {270, 470, 90, 25});
    // clicked, unlike toggled, fires on a user click but not on setChecked, so setting a box from
    // code does not run these handlers.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormUtskriftsval2::CheckBox1Click);
    connect(CheckBoxKomprimerad, &QCheckBox::clicked, this,
            &TFormUtskriftsval2::CheckBoxKomprimeradClick);
    connect(ButtonSkriv, &QPushButton::clicked, this, &TFormUtskriftsval2::ButtonSkrivClick);
}

// Ticking file output enables the file types and the pie box and ticks the pie. Unticking greys
// the pie box and clears it, so a preview never asks for pies.
void TFormUtskriftsval2::CheckBox1Click() {
    const bool fil = CheckBox1->isChecked();
    RadioGroup3->setEnabled(fil);
    CheckBoxCirkeldiagram->setEnabled(fil);
    CheckBoxCirkeldiagram->setChecked(fil);
}

void TFormUtskriftsval2::CheckBoxKomprimeradClick() {
    // Greyed out, but its state still counts.
    CheckBoxPris->setEnabled(!CheckBoxKomprimerad->isChecked());
}

// The options are read from the widgets at the moment of the click, and nothing is kept between
// clicks except senaste.
void TFormUtskriftsval2::ButtonSkrivClick() {
    Rapportval v;
    // The buttons' ids are the choices in their order.
    v.vad = static_cast<Rapportomfang>(vad->checkedId());
    v.detalj = static_cast<Rapportdetalj>(detalj->checkedId());
    v.komprimerad = CheckBoxKomprimerad->isChecked();
    v.pris = CheckBoxPris->isChecked();
    v.stapel = CheckBoxDiagram->isChecked();
    v.energi = CheckBoxFettsammansattning->isChecked();
    // Composes the report from the global state G and the choices.
    const Rapport r = KomponeraRapport(G, v);
    Layoutval lv;
    lv.rubrik = EditRubrik->text();
    lv.datum = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The pie box is enabled only while file output is ticked, so this is false for a preview even
    // if the box was left ticked.
    lv.tartor = CheckBoxCirkeldiagram->isEnabled() && CheckBoxCirkeldiagram->isChecked();
    // Copies the three ideal energy shares from the global state into the layout options.
    for (int i = 0; i < 3; ++i) lv.ideal[i] = G.IdealEnergi[i];
    lv.kalla = Kallhanvisning(Livsmedelsdatabasversion(Tabeller().TableLivs));
    // senaste is stored before either branch, so it is set even when the preview is skipped or the
    // file dialog is cancelled.
    senaste = LaggUtRapport(r, lv);
    if (!CheckBox1->isChecked()) {
        // In test mode, a marker is recorded in the list of shown dialogs instead of opening the
        // preview.
        if (Dialoger::test().aktiv) {
            Dialoger::test().visade << QStringLiteral("[förhandsvisning]");
            return;
        }
        // exec runs the preview modally and returns only when it is closed.
        Rapportforhandsvisning f(senaste, this);
        f.exec();
        return;
    }
    // Both tables are indexed by the id of the checked file type, in the order of RadioGroup3's
    // choices. For example, id 2 gives the filter "Excel (*.xlsx)" and a suggested name ending in
    // ".xlsx".
    static const char* const tillagg[4] = {"pdf", "rtf", "xlsx", "html"};
    static const char* const filter[4] = {"PDF (*.pdf)", "RTF (*.rtf)", "Excel (*.xlsx)",
                                          "HTML (*.html)"};
    const int typ = filtyp->checkedId();
    const QString fil = Dialoger::SparaFil(
        QStringLiteral("Skriv till fil"), G.Dialogkatalog, QString::fromLatin1(filter[typ]),
        QStringLiteral("Nutrava utskrift.") + QString::fromLatin1(tillagg[typ]),
        QString::fromLatin1(tillagg[typ]));
    // An empty name means the dialog was cancelled, so nothing is written and no message is shown.
    if (fil.isEmpty()) return;
    bool ok = false;
    QString fel;
    switch (typ) {
    case 0:
        ok = SkrivRapportPdf(senaste, fil);
        break;
    case 1:
        ok = SkrivRapportRtf(senaste, fil);
        break;
    case 2:
        // Only the Excel writer fills fel, for example with the reason LaddaXlsx gives when the
        // library cannot be loaded.
        ok = SkrivRapportExcel(senaste, fil, &fel);
        break;
    // The default case covers id 3, HTML.
    default:
        ok = SkrivRapportHtml(senaste, fil);
        break;
    }
    // The path is shown with the platform's separators in the messages below.
    const QString namn = QDir::toNativeSeparators(fil);
    // On failure, the writer's own reason takes precedence over the generic "cannot write"
    // message.
    if (ok)
        Dialoger::Meddelande(QStringLiteral("Utskriften är sparad i filen %1.").arg(namn));
    else if (!fel.isEmpty())
        Dialoger::Meddelande(fel);
    else
        Dialoger::Meddelande(QStringLiteral("Kan ej skriva filen %1.").arg(namn));
}
