// The benchmark programs' main: the game's component types are registered once, as the game's own
// main does, so components added in code find their methods by name.

#include <benchmark/benchmark.h>

#include "app/Components.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterComponents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
