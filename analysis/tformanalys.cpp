#include "analysis/tformanalys.h"

#include "analysis/tips.h"
#include "analysis/topplista.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "reports/textutskrift.h"

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

TFormToppen::TFormToppen(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormToppen"));
    setWindowTitle(QStringLiteral("Topplistan"));
    setFixedSize(720, 480);
    Label3 =
        etikett(this, "Label3", QStringLiteral("Klicka på det näringsämne du vill kontrollera"),
                {8, 6, 600, 18});
    Label1 = etikett(this, "Label1", QStringLiteral("Näringsämne"), {8, 34, 160, 18});
    ListBox1 = new QListWidget(this);
    ListBox1->setAccessibleName(Label1->text());
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 54, 160, 412);
    RadioGroup1 = radiogrupp(this, "RadioGroup1", QStringLiteral("Visning"),
                             {QStringLiteral("Per porttion"), QStringLiteral("Per 100 gram")},
                             visning, 1, {6, 2, 6, 2}, {180, 28, 300, 44});
    Label2 = etikett(this, "Label2", QStringLiteral("Mängd per portion"), {180, 78, 300, 18});
    ListBoxSynlig = new QListWidget(this);
    ListBoxSynlig->setAccessibleName(QStringLiteral("Topplista"));
    ListBoxSynlig->setObjectName(QStringLiteral("ListBoxSynlig"));
    ListBoxSynlig->setFont(FastBreddFont(12));
    ListBoxSynlig->setGeometry(180, 98, 532, 368);
    connect(ListBox1, &QListWidget::itemClicked, this, &TFormToppen::Uppdatera);
    EnterSomKlick(ListBox1, [this] { Uppdatera(); });
    connect(visning, &QButtonGroup::idClicked, this, &TFormToppen::Uppdatera);
    for (int i = 0; i < ToppAntal(); ++i)
        ListBox1->addItem(G.NvKatalog[static_cast<std::size_t>(ToppSlot(i))].nvEtikett);
}

void TFormToppen::Uppdatera() {
    const int i = ListBox1->currentRow();
    if (i < 0 || !ListBox1->currentItem()->isSelected()) return;
    const bool per100 = visning->checkedId() == 1;
    Label2->setText(per100 ? QStringLiteral("Mängd per 100 gram")
                           : QStringLiteral("Mängd per portion"));
    ListBoxSynlig->clear();
    const int slot = ToppSlot(i);
    ListBoxSynlig->addItems(
        Topplista(Tabeller().TableLivs, slot, per100, G.NvKatalog[static_cast<std::size_t>(slot)]));
}

TFormTips::TFormTips(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormTips"));
    setWindowTitle(QStringLiteral("Goda råd"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    resize(640, 520);
    MemoKommentar = new QPlainTextEdit(this);
    MemoKommentar->setAccessibleName(QStringLiteral("Goda råd"));
    MemoKommentar->setObjectName(QStringLiteral("MemoKommentar"));
    // Tab goes on to the button: the advice has no use for tab characters,
    // and a keyboard user would be caught in the text.
    MemoKommentar->setTabChangesFocus(true);
    SattStilVidVisning(MemoKommentar, QStringLiteral("background: #FFFFE0"));
    MemoKommentar->setGeometry(0, 0, 640, 480);
    Button1 = knapp(this, "Button1", QStringLiteral("Till skrivare"), {8, 486, 120, 27});
    connect(Button1, &QPushButton::clicked, this, &TFormTips::SkrivUtTips);
}

void TFormTips::GodaRad() {
    MemoKommentar->setPlainText(::GodaRad(G, G.Tipstexter).join(u'\n'));
    // Every line of the advice ends in a carriage return; the text area
    // cannot hold one, so its lines are marked instead. Lines the user adds
    // later are new, unmarked lines.
    for (QTextBlock b = MemoKommentar->document()->begin(); b.isValid(); b = b.next())
        b.setUserState(kRadMedVagnretur);
}

QStringList TFormTips::utskriftsrader() const {
    QStringList ut;
    for (QTextBlock b = MemoKommentar->document()->begin(); b.isValid(); b = b.next())
        ut << (b.userState() == kRadMedVagnretur ? b.text() + u'\r' : b.text());
    return ut;
}

void TFormTips::SkrivUtTips() {
    SkrivUtText(utskriftsrader(), this, FastBreddFontPunkter(10));
}

TFormInfotext::TFormInfotext(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormInfotext"));
    setWindowTitle(QStringLiteral("Klicka på SPARA INFOTEXTER när du ändrat texterna!"));
    setFixedSize(820, 520);
    QStringList rubrikerna;
    for (const char* r : kTipsRubriker) rubrikerna << QString::fromUtf8(r);
    RadioGroup1 = radiogrupp(this, "RadioGroup1", QString(), rubrikerna, rubriker, 16, {6, 4, 6, 4},
                             {8, 8, 330, 470});
    Button1 = knapp(this, "Button1", QStringLiteral("Spara infotexter"), {8, 486, 160, 27});
    connect(rubriker, &QButtonGroup::idClicked, this, &TFormInfotext::valj);
    connect(Button1, &QPushButton::clicked, this, &TFormInfotext::SparaTipstexter);
    rubriker->button(0)->setChecked(true);
    valj(0);
}

void TFormInfotext::valj(int k) {
    if (!Memo[0]) return; // the chosen text is shown when the editors are made
    for (int i = 0; i < 32; ++i) Memo[static_cast<std::size_t>(i)]->setVisible(i == k);
}

void TFormInfotext::showEvent(QShowEvent* e) {
    skapaMemon();
    QWidget::showEvent(e);
}

void TFormInfotext::skapaMemon() {
    // Made when the window is first shown (or the texts saved): the advice
    // needs only the texts, and few starts open this window.
    if (Memo[0]) return;
    const QStringList& tips = G.Tipstexter;
    // Beside the headings, in what holds them: on a small screen the window's
    // content has moved into a scroll area by now.
    for (int k = 0; k < 32; ++k) {
        auto* m = new QPlainTextEdit(RadioGroup1->parentWidget());
        m->setObjectName(QStringLiteral("Memo%1").arg(k + 1));
        m->setAccessibleName(rubriker->button(k)->text());
        m->setTabChangesFocus(true);
        m->setGeometry(346, 8, 466, 470);
        m->hide();
        m->setPlainText(TipsText(tips, k + 1).join(u'\n'));
        Memo[static_cast<std::size_t>(k)] = m;
    }
    valj(rubriker->checkedId());
    // The text is written before it is saved: Tab reaches it before the button.
    QWidget::setTabOrder(Memo[31], Button1);
}

void TFormInfotext::SparaTipstexter() {
    skapaMemon();
    std::array<QStringList, 32> memon;
    for (int k = 0; k < 32; ++k)
        memon[static_cast<std::size_t>(k)] =
            Memo[static_cast<std::size_t>(k)]->toPlainText().split(u'\n');
    // The advice uses the texts whether or not the file was written.
    G.Tipstexter = TipsFranMemon(memon);
    if (!SkrivFilSakert(QStringLiteral("info.txt"), SkrivTipsTexter(G.Tipstexter)))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara tips-texterna"));
}
