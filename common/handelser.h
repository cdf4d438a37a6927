#pragma once
// What the calculation announces. Whatever changes the shared state says so
// here, and the windows that show it connect to these signals while they
// exist: the core calls no window, and a window that goes takes its
// connections with it. Everything runs on the user-interface thread, so a
// signal has reached every window before its emit returns, in the order the
// windows connected (the main window, made first, first).
#include <QObject>
#include <QString>

class Berakningshandelser : public QObject {
    Q_OBJECT
public:
    // Recomputations in this run, and those after the start had made its
    // windows. A window made when it is first needed shows what it would
    // have shown had the start made it: the displays that the start's own
    // recomputation would have refreshed, or only those after it.
    int omrakningar() const { return m_omrakningar; }
    int omrakningarEfterStart() const { return m_omrakningar - m_vidStart; }
    // Counted by the recomputation, just before it announces itself.
    void raknaOmrakning() { ++m_omrakningar; }
    // The start has made its windows (and run its recomputation, if any).
    void startenKlar() { m_vidStart = m_omrakningar; }
    // A new run in the same process (tests).
    void nollstall() { m_omrakningar = m_vidStart = 0; }

Q_SIGNALS:
    // Every result array has been rebuilt: the displays of the results
    // refresh (the meal grid, the bar chart's title, the bars, pies and
    // price line, the activity chart, the salt window).
    void omraknad();
    // After every display of omraknad: the day selector's and the meal
    // buttons' markers.
    void omraknadKlar();
    // The requirement was chosen anew (a requirement row, the activities);
    // huvudrubrik is the main window's caption that goes with it.
    void normAndrad(const QString& huvudrubrik);
    // The result scope (AktuellNiva) changed.
    void nivaAndrad();
    // The selection of shown nutrients changed; the recomputation follows.
    void naringsvalAndrat();

private:
    int m_omrakningar = 0;
    int m_vidStart = 0;
};

// The one instance.
Berakningshandelser& Handelser();
