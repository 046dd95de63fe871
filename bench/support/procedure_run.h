#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "shell/batch/batch_user_interface.h"
#include "shell/session/session.h"

namespace vorlant::bench {

// The whole run of one procedure from opening the file: a session, the file, the weight
// (when named), the variable choice and the procedure from its script options.
inline void RunProcedureOn(benchmark::State& state, const std::filesystem::path& file,
                           const char* weight, const char* dispatcher,
                           std::vector<std::string> variables, const char* options,
                           std::vector<std::string> x_variables = {}) {
    if (file.empty()) return state.SkipWithError("cannot make the data file");
    for (auto _ : state) {
        BatchUserInterface ui("bench");
        Session session(ui);
        if (!session.OpenDataFile(file, {.read_only = true}) ||
            (weight != nullptr && !session.Weight(weight))) {
            return state.SkipWithError("cannot open the data file");
        }
        session.selection().y_names = variables;
        session.selection().x_names = x_variables;
        CommandText command = CommandText::FromText(options);
        if (!session.Dispatch(dispatcher, &command)) return state.SkipWithError("the run failed");
        benchmark::DoNotOptimize(session.notebook().PageCount());
    }
}

}  // namespace vorlant::bench
