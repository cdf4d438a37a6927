#pragma once
// Every message box, question and input box of the program goes through
// here, so that tests can answer them without a modal loop.
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class QWidget;
class QPrinter;
class QFont;
class QProgressDialog;

namespace Dialoger {

// An information message box with OK.
void Meddelande(const QString& text);

// An information message box with the given buttons; returns the button chosen.
// In both, a text too long for the screen scrolls, the buttons below it.
QMessageBox::StandardButton Fraga(const QString& text, QMessageBox::StandardButtons knappar);

// An input box; nullopt when cancelled. Masked input shows no typed characters.
std::optional<QString> Inmatning(const QString& rubrik, const QString& prompt, bool dold = false);

// The print dialog; false when cancelled. In test mode the printer writes
// the PDF file named by the test instead.
bool Skrivardialog(QPrinter& skrivare, QWidget* forald = nullptr);

// A font dialog, fixed-pitch fonts only; false when cancelled.
bool Teckensnittsdialog(QFont& font, QWidget* forald = nullptr);

// The file dialogs; an empty text when cancelled. The save dialog adds the
// filter's extension to a name typed without one before it asks whether an
// existing file may be replaced; in test mode that question is asked too.
QString OppnaFil(const QString& rubrik, const QString& katalog, const QString& filter);
// Several files at once (in test mode one queued answer names them, one a
// line), and a folder.
QStringList OppnaFiler(const QString& rubrik, const QString& katalog, const QString& filter);
QString ValjKatalog(const QString& rubrik, const QString& katalog);
QString SparaFil(const QString& rubrik, const QString& katalog, const QString& filter,
                 const QString& forslag = QString());
// The same with a default suffix ("pdf"): a name typed without one gets it
// before the dialog asks whether an existing file is to be replaced.
QString SparaFil(const QString& rubrik, const QString& katalog, const QString& filter,
                 const QString& forslag, const QString& tillagg);

// Test mode: every dialog is recorded and answered from the queues instead of
// being shown. An empty queue answers Cancel (or no input).
struct Testlage {
    bool aktiv = false;
    QStringList visade;                             // every text shown, in order
    std::deque<QMessageBox::StandardButton> svar;   // answers to questions
    std::deque<std::optional<QString>> inmatningar; // answers to input boxes
    std::deque<bool> dialogOk;                      // print and font dialogs
    QString pdfFil;                                 // where a "printer" writes
    QString startfont;         // family and size the last font dialog started at
    std::deque<QString> filer; // answers to file dialogs ("" cancels)
    // Progress windows in the order they open: "Avbryt" is pressed when the
    // work reaches this percentage (none left, or -1: never).
    std::deque<int> avbrytVid;
    int framstegHogst = -1; // the highest percentage a progress window has shown
};
Testlage& test();

// A progress window with "Avbryt" for work that runs on the user-interface
// thread: shown at once, modal, and kept answering while the work reports
// how far it has come. In test mode nothing is shown: the text is recorded,
// and "Avbryt" counts as pressed once the work reaches the window's
// percentage in test().avbrytVid.
class Framstegsfonster {
public:
    explicit Framstegsfonster(const QString& text);
    ~Framstegsfonster();
    Framstegsfonster(const Framstegsfonster&) = delete;
    Framstegsfonster& operator=(const Framstegsfonster&) = delete;
    // Shows the percentage; false once "Avbryt" has been pressed.
    bool satt(int procent);
    // A new step of the work: its text, from 0 %.
    void byt(const QString& text);

private:
    QProgressDialog* m_d = nullptr;
    bool m_avbruten = false;
    int m_avbrytVid = -1; // in test mode
    qint64 m_senast = 0;
};

} // namespace Dialoger
