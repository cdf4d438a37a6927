#pragma once
// What the benchmarks share: every benchmark that reads a food table runs
// twice, on the table of the agency's size and on one ten times larger
// ("/26k"), and the tables can be made ten times larger in place.
#include <QString>

#include <benchmark/benchmark.h>

// Registers fn as `namn` (the usual table) and `namn/26k` (ten times the
// foods); the flag tells fn which.
benchmark::internal::Benchmark* RegistreraBada(const char* namn,
                                               void (*fn)(benchmark::State&, bool tiodubbel),
                                               benchmark::TimeUnit enhet);
#define BENCHMARK_OCH_26K(fn, enhet)                                                               \
    [[maybe_unused]] const bool fn##_registrerad = (RegistreraBada(#fn, fn, enhet), true)

// True when a prepared working directory ($NUTRAVA_KATALOG, else ~/Nutrava)
// holds the delivered food table.
bool PrepareradKatalogFinns();

// Copies every food of the table nine times more, each copy under a new code
// and name ("Äpple" becomes "Äpple 1" .. "Äpple 9"); the reserve records stay
// reserve records. False when the table cannot be written.
bool Tiodubbla(const QString& katalog, const QString& tabell);

// Programs started by a benchmark are started by a small process forked at
// the start of the benchmark program, before it has grown: a child's peak
// memory as the system counts it includes the memory of the process it was
// forked from. Call first thing in main.
void StartaStartare();

// Runs the program in the directory with the environment of the benchmark
// program and waits for it. True when it ended with code 0; toppKiB is then
// its peak resident memory.
bool KorProgram(const char* program, const QString& katalog, long& toppKiB);
