/*
 * Times reading and running one script whose single statement nests `levels` IFs on one line, at
 * 1,000, 10,000 and 100,000 levels. The library then fits the times to the length. Each pass
 * builds a new silent session, so every run starts from the same state.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/silent_user_interface.h"
#include "script/document/script_document.h"
#include "script/interpreter/script_run.h"
#include "shell/session/session.h"

namespace {

using namespace vorlant;

// One statement of `levels` IFs nested on one line, all true, ending in LET: reading it
// should cost time in proportion to its length.
std::string NestedIfScript(int levels) {
    std::string line = "IF $A = 1 THEN ";
    std::string script = "DEFINE NUMERIC $A $B;\nLET $A = 1;\n";
    // Reserving the prefix, one `line` per level and room for the closing LET avoids reallocating
    // while the long script is built.
    script.reserve(script.size() + line.size() * static_cast<std::size_t>(levels) + 16);
    for (int i = 0; i < levels; ++i) script += line;
    script += "LET $B = 2;";
    return script;
}

void NestedIfChain(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const std::string text = NestedIfScript(levels);
    for (auto _ : state) {
        bench::SilentUserInterface ui;
        Session session(ui);
        session.script() = ScriptDocument::FromText(text);
        ScriptServices services = session.ScriptServicesFor();
        RunResult result = RunScript(services, session.script());
        // A script that stops early ends the benchmark with an error instead of timing a partial
        // run.
        if (!result.completed) return state.SkipWithError("the script stopped");
    }
    state.SetComplexityN(levels);
}
BENCHMARK(NestedIfChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
