#include "common/dialoger.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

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
} // namespace

void Meddelande(const QString& text) {
    if (test().aktiv) {
        test().visade << text;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, programnamn(), text, QMessageBox::Ok, forald());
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
    QMessageBox box(QMessageBox::Information, programnamn(), text, knappar, forald());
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
    m_d->setValue(0);
    QCoreApplication::processEvents();
}

} // namespace Dialoger
