#include "common/handelser.h"

Berakningshandelser& Handelser() {
    // Never destroyed: windows may still disconnect from it at exit.
    static auto* h = new Berakningshandelser;
    return *h;
}
