#include "common/dialoger.h"

#include "common/fonster.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>

namespace Dialoger {

Testlage& test() {
    static Testlage t;
    return t;
}

namespace {
QWidget* forald() {
    return QApplication::activeWindow();
}
QString programnamn() {
    return QStringLiteral("Nutrava");
}

// A message box that fits its screen. Laid out for its whole text, a long
// message (many calculations repaired at start) is higher than a laptop's
// screen at 150 %, and its buttons lie below the screen's edge. Its text then
// scrolls in a field as large as the screen leaves room for, with the buttons
// below it; the box keeps its title, buttons, Enter and Escape. A box that
// fits is left as the message box lays it out.
class Meddelanderuta : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        // Here the box takes the size of its text and its place on the screen.
        QMessageBox::showEvent(e);
        if (!e->spontaneous() && rullaTexten()) adjustPosition(parentWidget());
    }
    bool event(QEvent* e) override {
        // The message box sizes itself for its whole text again at every
        // layout request, which would shrink the scroll area to nothing.
        if (m_rullad && e->type() == QEvent::LayoutRequest) return QDialog::event(e);
        return QMessageBox::event(e);
    }

private:
    bool m_rullad = false;

    // Puts the text in a scroll area when the box is larger than its
    // screen's free area; true when it did.
    bool rullaTexten() {
        auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* rutnat = qobject_cast<QGridLayout*>(layout());
        if (!text || !rutnat || findChild<QScrollArea*>()) return false;
        // The screen the box is centred on: its parent's, else the primary.
        const QWidget* f = parentWidget();
        const QScreen* s =
            f && f->window()->screen() ? f->window()->screen() : QGuiApplication::primaryScreen();
        if (!s) return false;
        const QSize plats = PlatsPaSkarmen(this, s);
        if (width() <= plats.width() && height() <= plats.height()) return false;
        // The scroll area takes the focus, so that the arrow keys and Page
        // Down scroll the text; the default button keeps Enter.
        auto* rulla = new QScrollArea(this);
        rulla->setObjectName(QStringLiteral("Meddelandetext"));
        rulla->setAccessibleName(QStringLiteral("Meddelandets text"));
        rulla->setFrameShape(QFrame::NoFrame);
        rulla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rulla->setWidgetResizable(true);
        delete rutnat->replaceWidget(text, rulla);
        text->setWordWrap(true);
        rulla->setWidget(text);
        // Made while the box is being shown, it is not shown with it.
        rulla->show();
        // The lines keep their length, a space apart from the scroll bar.
        const int marg = fontMetrics().averageCharWidth();
        text->setContentsMargins(0, 0, marg, 0);
        const int list = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rulla);
        setFixedSize(QSize(width() + list + marg, height()).boundedTo(plats));
        m_rullad = true;
        return true;
    }
};
} // namespace

void Meddelande(const QString& text) {
    if (test().aktiv) {
        test().visade << text;
        return;
    }
    Meddelanderuta box(QMessageBox::NoIcon, programnamn(), text, QMessageBox::Ok, forald());
    box.exec();
}

QMessageBox::StandardButton Fraga(const QString& text, QMessageBox::StandardButtons knappar) {
    if (test().aktiv) {
        test().visade << text;
        if (test().svar.empty()) return QMessageBox::Cancel;
        const auto s = test().svar.front();
        test().svar.pop_front();
        return s;
    }
    Meddelanderuta box(QMessageBox::Information, programnamn(), text, knappar, forald());
    // The icon is a picture to a screen reader, which says what it is.
    if (auto* ikon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        ikon->setAccessibleName(QStringLiteral("Information"));
        ikon->setAccessibleDescription(QStringLiteral("Symbol för information"));
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> Inmatning(const QString& rubrik, const QString& prompt, bool dold) {
    if (test().aktiv) {
        test().visade << rubrik;
        if (test().inmatningar.empty()) return std::nullopt;
        auto s = test().inmatningar.front();
        test().inmatningar.pop_front();
        return s;
    }
    bool ok = false;
    const QString s = QInputDialog::getText(
        forald(), rubrik, prompt, dold ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return s;
}

bool Skrivardialog(QPrinter& skrivare, QWidget* f) {
    if (test().aktiv) {
        test().visade << QStringLiteral("[skrivare]");
        if (test().dialogOk.empty() || !test().dialogOk.front()) {
            if (!test().dialogOk.empty()) test().dialogOk.pop_front();
            return false;
        }
        test().dialogOk.pop_front();
        skrivare.setOutputFormat(QPrinter::PdfFormat);
        skrivare.setOutputFileName(test().pdfFil);
        return true;
    }
    QPrintDialog d(&skrivare, f ? f : forald());
    return d.exec() == QDialog::Accepted;
}

bool Teckensnittsdialog(QFont& font, QWidget* f) {
    if (test().aktiv) {
        test().visade << QStringLiteral("[teckensnitt]");
        test().startfont =
            font.family() + u' ' +
            (font.pointSizeF() > 0 ? QString::number(font.pointSizeF()) + QStringLiteral(" pt")
                                   : QString::number(font.pixelSize()) + QStringLiteral(" px"));
        if (test().dialogOk.empty()) return false;
        const bool ok = test().dialogOk.front();
        test().dialogOk.pop_front();
        return ok;
    }
    bool ok = false;
    const QFont valt =
        QFontDialog::getFont(&ok, font, f ? f : forald(), QString(), QFontDialog::MonospacedFonts);
    if (ok) font = valt;
    return ok;
}

// In test mode a file dialog records its caption and answers the next
// queued file name, or Cancel when none is left.
static QString testFil(const QString& rubrik) {
    test().visade << rubrik;
    if (test().filer.empty()) return {};
    const QString s = test().filer.front();
    test().filer.pop_front();
    return s;
}

QString OppnaFil(const QString& rubrik, const QString& katalog, const QString& filter) {
    if (test().aktiv) return testFil(rubrik);
    return QFileDialog::getOpenFileName(forald(), rubrik, katalog, filter);
}

QStringList OppnaFiler(const QString& rubrik, const QString& katalog, const QString& filter) {
    if (test().aktiv) {
        const QString s = testFil(rubrik);
        return s.isEmpty() ? QStringList() : s.split(u'\n');
    }
    return QFileDialog::getOpenFileNames(forald(), rubrik, katalog, filter);
}

QString ValjKatalog(const QString& rubrik, const QString& katalog) {
    if (test().aktiv) return testFil(rubrik);
    return QFileDialog::getExistingDirectory(forald(), rubrik, katalog);
}

namespace {
// The extension of the filter's first pattern: "vaxo (*.vaxo)" gives "vaxo".
QString standardtillagg(const QString& filter) {
    const qsizetype b = filter.indexOf(QStringLiteral("*."));
    if (b < 0) return {};
    qsizetype e = b + 2;
    while (e < filter.size() && (filter[e].isLetterOrNumber() || filter[e] == u'_')) ++e;
    return filter.mid(b + 2, e - b - 2);
}

// A name typed without an extension gets the filter's, as the dialog adds it.
QString medTillagg(const QString& fil, const QString& tillagg) {
    if (fil.isEmpty() || tillagg.isEmpty() || QFileInfo(fil).fileName().contains(u'.')) return fil;
    return fil + u'.' + tillagg;
}
} // namespace

QString SparaFil(const QString& rubrik, const QString& katalog, const QString& filter,
                 const QString& forslag) {
    // The extension is added before the dialog asks about an existing file,
    // so "vecka" where vecka.vaxo exists is asked about like "vecka.vaxo".
    const QString tillagg = standardtillagg(filter);
    if (test().aktiv) {
        const QString fil = medTillagg(testFil(rubrik), tillagg);
        if (fil.isEmpty() || !QFileInfo::exists(fil)) return fil;
        const QString fraga =
            QStringLiteral("%1 finns redan.\nVill du ersätta den?").arg(QFileInfo(fil).fileName());
        return Fraga(fraga, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes ? fil
                                                                                    : QString();
    }
    const QString start = forslag.isEmpty() ? katalog : QDir(katalog).filePath(forslag);
    QFileDialog d(forald(), rubrik, start, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(tillagg);
    // The platform's own dialog may ask about the name before the
    // extension is added; this one asks about the name that is written.
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

QString SparaFil(const QString& rubrik, const QString& katalog, const QString& filter,
                 const QString& forslag, const QString& tillagg) {
    if (test().aktiv) {
        // As the dialog does: a name without a suffix gets the default one.
        QString fil = testFil(rubrik);
        if (!fil.isEmpty() && !tillagg.isEmpty() && QFileInfo(fil).suffix().isEmpty())
            fil += u'.' + tillagg;
        return fil;
    }
    QFileDialog d(forald(), rubrik, katalog, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(tillagg);
    if (!forslag.isEmpty()) d.selectFile(QDir(katalog).filePath(forslag));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    QString fil = d.selectedFiles().constFirst();
    // A platform dialog may leave the suffix to the program; the question
    // it would have asked is then asked here.
    if (!tillagg.isEmpty() && QFileInfo(fil).suffix().isEmpty()) {
        fil += u'.' + tillagg;
        if (QFileInfo::exists(fil) && Fraga(QStringLiteral("%1 finns redan.\nVill du ersätta den?")
                                                .arg(QFileInfo(fil).fileName()),
                                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return {};
    }
    return fil;
}

Framstegsfonster::Framstegsfonster(const QString& text) {
    if (test().aktiv) {
        test().visade << text;
        if (!test().avbrytVid.empty()) {
            m_avbrytVid = test().avbrytVid.front();
            test().avbrytVid.pop_front();
        }
        return;
    }
    m_d = new QProgressDialog(text, QStringLiteral("Avbryt"), 0, 100, forald());
    m_d->setObjectName(QStringLiteral("Framstegsfonster"));
    // The bar is read with the work it measures.
    auto* stapel = new QProgressBar;
    stapel->setAccessibleName(text);
    m_d->setBar(stapel);
    m_d->setWindowTitle(programnamn());
    m_d->setWindowModality(Qt::ApplicationModal);
    m_d->setMinimumDuration(0);
    m_d->setAutoClose(false);
    m_d->setAutoReset(false);
    m_d->setMinimumWidth(m_d->fontMetrics().horizontalAdvance(u'x') * 60);
    m_d->setValue(0);
    m_d->show();
    QCoreApplication::processEvents();
}

Framstegsfonster::~Framstegsfonster() {
    delete m_d;
}

bool Framstegsfonster::satt(int procent) {
    if (m_avbruten) return false;
    if (test().aktiv) {
        test().framstegHogst = std::max(test().framstegHogst, procent);
        if (m_avbrytVid >= 0 && procent >= m_avbrytVid) m_avbruten = true;
        return !m_avbruten;
    }
    // The window answers clicks a few dozen times a second, not at every row.
    const qint64 nu = QDateTime::currentMSecsSinceEpoch();
    if (procent != m_d->value() || nu - m_senast > 40) {
        m_senast = nu;
        m_d->setValue(procent);
        QCoreApplication::processEvents();
    }
    m_avbruten = m_d->wasCanceled();
    return !m_avbruten;
}

void Framstegsfonster::byt(const QString& text) {
    if (test().aktiv) {
        test().visade << text;
        return;
    }
    m_d->setLabelText(text);
    if (auto* stapel = m_d->findChild<QProgressBar*>()) stapel->setAccessibleName(text);
    m_d->setValue(0);
    QCoreApplication::processEvents();
}

} // namespace Dialoger
