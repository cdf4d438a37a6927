#pragma once
// Helpers for window tests: find controls by object name, answer dialogs,
// start the program.
#include "app/start.h"
#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "tests/fixtur.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>

// A window by its name, or a control by its name in the windows. The
// program makes its windows when they are first needed: a window looked
// for is made, and a control not found in the windows made so far is
// looked for again once every window has been made.
template <typename T = QWidget> T* hitta(const char* namn, QWidget* i = nullptr) {
    const QString n = QString::fromLatin1(namn);
    if (i) return i->findChild<T*>(n);
    if (auto* t = qobject_cast<T*>(Fonster(n))) return t;
    auto leta = [&n]() -> T* {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == n) {
                if (auto* t = qobject_cast<T*>(w)) return t;
            }
            if (T* t = w->findChild<T*>(n)) return t;
        }
        return nullptr;
    };
    if (T* t = leta()) return t;
    GorAllaFonster();
    return leta();
}

// Dialogs are answered from queues while a test runs.
struct Dialogsvar {
    Dialogsvar() {
        Dialoger::test() = {};
        Dialoger::test().aktiv = true;
    }
    ~Dialogsvar() { Dialoger::test() = {}; }
    QStringList& visade() { return Dialoger::test().visade; }
};

// The program started in a working directory of its own made of the given
// foods, in the Swedish locale, its dialogs answered from queues. When it
// goes the program ends (its windows, its tables and the shared state),
// then the dialogs' queues and the directory, and the locale is put back.
// A test that puts files of its own in the directory first starts it later.
class StartatProgram {
public:
    enum class Start { Nu, Senare };
    explicit StartatProgram(const std::vector<FixLivsmedel>& livsmedel = StandardLivsmedel(),
                            Start nar = Start::Nu)
        : ak(livsmedel), f(nar == Start::Nu ? Starta() : nullptr) {}
    ~StartatProgram() {
        Avsluta();
        QLocale::setDefault(m_locale);
    }
    StartatProgram(const StartatProgram&) = delete;
    StartatProgram& operator=(const StartatProgram&) = delete;

    // Starts the program in the directory as it is now; the main window,
    // null when the start failed.
    TForm1* starta() { return f = Starta(); }
    // Ends the program and starts it anew in the same directory, as the
    // next run would: what it kept in its files stays, and what the dialogs
    // showed until then is forgotten (the answers still queued are not).
    TForm1* startaOm() {
        Avsluta();
        d.visade().clear();
        return starta();
    }

private:
    static QLocale svenskt() {
        const QLocale fore;
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        return fore;
    }
    // First, so that everything after it is made in the Swedish locale.
    const QLocale m_locale = svenskt();

public:
    Arbetskatalog ak;
    Dialogsvar d;
    TForm1* f = nullptr; // null when the start failed
};

// The food with the code, from the program's table, in row r of meal m on
// day d, with its gram; false when the table has no such food.
inline bool LaggLivsmedel(int d, int m, int r, const char* kod, float gram) {
    const auto post = HittaLivsmedel(Tabeller().TableLivs, QString::fromLatin1(kod));
    if (!post) return false;
    FyllRadFranLivsmedel(G.Berakning[d][m][r], QString::fromLatin1(kod), *post);
    G.Berakning[d][m][r].gram = gram;
    return true;
}
