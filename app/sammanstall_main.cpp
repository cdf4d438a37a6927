// nutrava-sammanstall: many calculations summarised from the command line.
#include "app/sammanstallkommando.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    return KorSammanstall(QCoreApplication::arguments(), stdout, stderr);
}
