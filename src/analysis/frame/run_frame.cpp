/*
 * Drives one procedure run from start to end. RunProcedure checks that a data file is open, gets
 * the options from a script command or from the user, starts the analysis context, applies the
 * row's checks and type guard, then hands over to a Run. Run::Loop walks the context's variable
 * lists in the shape the row names. Each step passes through Analyse, which writes the page header
 * and clears the string numbering, into Compute, which prepares the row, reads the cases, calls
 * the compute function and flushes the page. EndRun then resets the progress display and the
 * context, and an interactive run that was not aborted goes to the recorder. The context, the case
 * reader and the form are shared by every step of one run.
 */
#include "analysis/frame/run_frame.h"

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "analysis/context/analysis_context.h"
#include "analysis/context/command_error.h"
#include "analysis/frame/analysis_page.h"
#include "analysis/frame/type_guard.h"
#include "analysis/reading/case_reader.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_selection.h"
#include "core/options/form_options.h"
#include "core/options/option_readers.h"
#include "core/settings/form_ini.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"

namespace vorlant {

// Shorthands for compute functions: the listing is the analysis context's, and the dictionary is
// the open data file's.
Listing& ProcedureRun::listing() const {
    return services.context.listing;
}

const Dictionary& ProcedureRun::dictionary() const {
    return services.data_file.dictionary();
}

namespace {

// Catalogue number of the text appended to the cannot-calculate message when memory runs out.
constexpr int kTextNotEnoughMemory = 17;

// A row that records no variables needs none chosen before it runs.
bool NeedsVariables(const ProcedureRow& row) {
    return row.variables != RecordedVariables::kNone;
}

bool HasVariables(const VariableSelection& selection) {
    return !selection.x_names.empty() || !selection.y_names.empty();
}

// The row's own reader takes its options first, then the generic reader. Messages are reported
// even when leftovers were found. The form is shown only if the command asked for the panel, where
// Cancel stops the run. Returns whether the run may go on.
bool OptionsFromCommand(ProcedureServices& services, const ProcedureRow& row, OptionForm& form,
                        CommandText& command) {
    if (row.read_options != nullptr) row.read_options(form, command);
    bool panel = ReadFormOptions(form, command);
    bool understood = CheckLeftovers(command);
    if (!ReportCommandMessages(services.ui, services.context, command) || !understood) {
        return false;
    }
    return !panel || services.ui.ShowOptionForm(form);
}

// Without a form, the user is asked only for a missing variable choice.
bool OptionsFromUser(ProcedureServices& services, const ProcedureRow& row, OptionForm& form) {
    UserInterface& ui = services.ui;
    const Dictionary& dictionary = services.data_file.dictionary();
    if (row.make_form == nullptr) {
        return !NeedsVariables(row) || HasVariables(services.selection) ||
               ui.ChooseVariables(dictionary, services.selection);
    }
    // With a form, it is restored from settings and shown until OK comes with variables chosen.
    // Cancel in either dialog stops the run, and settings are saved only after acceptance.
    if (services.settings != nullptr) ReadFormIni(*services.settings, form);
    while (true) {
        if (!ui.ShowOptionForm(form)) return false;
        if (!NeedsVariables(row) || HasVariables(services.selection)) break;
        if (!ui.ChooseVariables(dictionary, services.selection)) return false;
    }
    // A settings file that cannot be written costs the remembered options, not the run.
    if (services.settings != nullptr) (void)SaveFormIni(*services.settings, form);
    return true;
}

// One run's analyses over the frame's parts.
class Run {
public:
    // The reader is built once per run over the data file's table and dictionary, so every
    // analysis of the run shares its state.
    Run(ProcedureServices& services, const ProcedureRow& row, const OptionForm& form)
        : services_(services),
          row_(row),
          form_(form),
          context_(services.context),
          reader_(services.data_file.table(), services.data_file.dictionary(), services.context,
                  services.ui) {}

    void Loop();
    bool Aborted() const { return aborted_; }

private:
    std::string Title() const {
        return CatalogueText(row_.choose_title != nullptr ? row_.choose_title(form_) : row_.title);
    }
    void Analyse(const EnteteRequest& header, ProcedureRun run);
    void Compute(ProcedureRun& run);

    ProcedureServices& services_;
    const ProcedureRow& row_;
    const OptionForm& form_;
    AnalysisContext& context_;
    CaseReader reader_;
    bool aborted_ = false;
};

void Run::Loop() {
    // The lists are copied, so the loops walk them as they stood when the loop began.
    std::vector<int> x = context_.x_positions;
    std::vector<int> y = context_.y_positions;
    const Dictionary& dictionary = services_.data_file.dictionary();
    // Each analysis gets a fresh ProcedureRun over the same services, row, form and reader.
    auto base = [&] { return ProcedureRun{services_, row_, form_, reader_}; };
    switch (row_.loop) {
        case LoopShape::kPerVariable: {
            // One analysis per variable of the combined list, X first. With two X variables, index
            // 3 sets current_x to -1 and current_y to 1.
            std::vector<int> combined = context_.CombinedPositions();
            for (std::size_t i = 0; i < combined.size() && !context_.interrupted; ++i) {
                auto index = static_cast<int>(i);
                bool in_x = index < context_.XCount();
                context_.current_x = in_x ? index : -1;
                context_.current_y = in_x ? -1 : index - context_.XCount();
                ProcedureRun run = base();
                run.variable = combined[i];
                Analyse(EnteteRequest::Listed(Title(), index), run);
            }
            break;
        }
        case LoopShape::kPerPair:
            // Every X with every Y, X outermost. This loop stops on the aborted flag, where the
            // others stop on the interrupted flag.
            for (std::size_t i = 0; i < x.size() && !aborted_; ++i) {
                for (std::size_t j = 0; j < y.size() && !aborted_; ++j) {
                    context_.current_x = static_cast<int>(i);
                    context_.current_y = static_cast<int>(j);
                    ProcedureRun run = base();
                    run.x_variable = x[i];
                    run.y_variable = y[j];
                    Analyse(EnteteRequest::Pair(Title(), CatalogueText(row_.by_word), y[j], x[i]),
                            run);
                }
            }
            break;
        case LoopShape::kPerY:
            // One analysis per Y variable, with its name and description added to the title.
            for (std::size_t j = 0; j < y.size() && !context_.interrupted; ++j) {
                context_.current_y = static_cast<int>(j);
                const VariableInfo& variable = dictionary.variables[static_cast<std::size_t>(y[j])];
                ProcedureRun run = base();
                run.y_variable = y[j];
                Analyse(
                    EnteteRequest::Titled(Title() + variable.name + "   " + variable.description,
                                          static_cast<int>(y.size())),
                    run);
            }
            break;
        // A single analysis under the plain title.
        case LoopShape::kOnce: Analyse(EnteteRequest::Titled(Title()), base()); break;
        // The procedure runs its own analyses. No header is opened here, and Compute flushes
        // whatever page the procedure left open.
        case LoopShape::kOwn: {
            ProcedureRun run = base();
            Compute(run);
            break;
        }
    }
}

void Run::Analyse(const EnteteRequest& header, ProcedureRun run) {
    // Once the run is aborted, the remaining steps of the loop do nothing.
    if (aborted_) return;
    Entete(services_, header);
    // Strings are numbered afresh for each analysis, so codes from one analysis do not carry into
    // the next.
    context_.distinct_strings.Clear();
    Compute(run);
}

// Reads and computes one analysis (or, for procedures with loops of their own, all of
// them) and flushes whatever listing is still open, whatever happened. A fault stops
// the run: memory that ran out is said in the listing, anything else as a command error.
void Run::Compute(ProcedureRun& run) {
    bool out_of_memory = false;
    std::optional<std::string> fault;
    try {
        // The row's preparation runs inside the try, so its failures stop the run in the same way
        // as the compute function's.
        if (row_.prepare != nullptr) row_.prepare(run);
        switch (row_.reading) {
            case CaseReading::kOneVariable: reader_.ReadOneVariable(run.variable); break;
            case CaseReading::kPair: reader_.ReadPair(run.x_variable, run.y_variable); break;
            case CaseReading::kByProcedure: break;
        }
        // A procedure that reads the cases itself always computes. Any other needs at least one
        // valid case from the reading.
        bool has_cases = row_.reading == CaseReading::kByProcedure || context_.valid_cases > 0;
        if (!context_.interrupted && has_cases && row_.compute != nullptr) row_.compute(run);
    } catch (const std::bad_alloc&) {
        context_.listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                             CatalogueText(kTextNotEnoughMemory));
        out_of_memory = true;
    } catch (const std::exception& error) {
        fault = error.what();
    } catch (...) {
        // Any other throw flushes the page and propagates, leaving aborted_ unset.
        if (context_.analysis_open) FinAnal(services_);
        throw;
    }
    if (context_.analysis_open) FinAnal(services_);
    if (!out_of_memory && !fault) return;
    aborted_ = true;
    if (fault) {
        CommandError(services_.ui, context_, *fault);
    } else {
        // Running out of memory also sets the interrupted flag, which ends the per-variable and
        // per-Y loops.
        context_.interrupted = true;
    }
}

// After the analyses: the progress window and gauge reset, the chart window or the
// notebook brought forward as the preferences say (not in scripts).
void EndRun(ProcedureServices& services, bool from_script) {
    UserInterface& ui = services.ui;
    AnalysisContext& context = services.context;
    ui.HideProgress();
    ui.SetProgressCounter(CatalogueText(catalogue::kOneOfOne));
    // The results matrix is replaced by a fresh one, so no values survive into the next run.
    context.results = CaseMatrix(3, 8);
    ui.SetGauge(0);
    if (!from_script) {
        // The chart count is compared with the count at start. If it changed and the preference
        // asks for it, the chart window comes forward; otherwise the notebook may.
        int charts = services.chart_count ? services.chart_count() : 0;
        if (charts != context.charts_at_start && services.preferences.PopUpGraph()) {
            ui.BringToFront(DocumentWindow::kCharts);
        } else if (services.preferences.PopUpStat()) {
            ui.BringToFront(DocumentWindow::kNotebook);
        }
    }
    // Cleared so the next run starts with no valid cases.
    context.valid_cases = 0;
}

// Names come in the order of the positions, and each position must index the dictionary.
std::vector<std::string> Names(const Dictionary& dictionary, const std::vector<int>& positions) {
    std::vector<std::string> names;
    for (int position : positions) {
        names.push_back(dictionary.variables[static_cast<std::size_t>(position)].name);
    }
    return names;
}

void Record(ProcedureServices& services, const ProcedureRow& row, const OptionForm& form) {
    AnalysisContext& context = services.context;
    const Dictionary& dictionary = services.data_file.dictionary();
    // The command is built from the context's lists as they stand after the guard, so variables
    // the type guard removed are not recorded.
    ProcedureCommand command{std::string(row.command_word), row.variables,
                             Names(dictionary, context.x_positions),
                             Names(dictionary, context.y_positions), context.option_words};
    if (row.write_options != nullptr) row.write_options(form, command.option_words);
    ExtractOptions(form, command.option_words);
    services.record(command);
    // The option words are cleared so the next run does not inherit them.
    context.option_words.clear();
}

}  // namespace

bool RunProcedure(ProcedureServices& services, const ProcedureRow& row, CommandText* command) {
    AnalysisContext& context = services.context;
    // Without an open file, nothing else is asked for.
    if (!services.data_file.IsOpen()) {
        CommandError(services.ui, context, CatalogueText(catalogue::kNoOpenFile));
        return false;
    }
    bool from_script = command != nullptr;
    // A row without a form runs on an empty form.
    OptionForm form = row.make_form != nullptr ? row.make_form() : OptionForm({}, {});
    bool accepted = from_script ? OptionsFromCommand(services, row, form, *command)
                                : OptionsFromUser(services, row, form);
    if (!accepted) return false;
    // The form's rule is applied once the options are settled.
    form.ApplyRule();

    // The chart count taken here is what EndRun compares against.
    context.StartAnalysis(services.data_file.dictionary(), services.selection,
                          services.chart_count ? services.chart_count() : 0);
    // Both checks come before the type guard, so they see the lists before any variable is
    // removed.
    if (NeedsVariables(row) && context.VariableCount() == 0) {
        CommandError(services.ui, context, CatalogueText(catalogue::kVariableDefinitionMissing));
        return false;
    }
    if (row.most_x_variables > 0 &&
        context.x_positions.size() > static_cast<std::size_t>(row.most_x_variables)) {
        CommandError(services.ui, context, CatalogueText(row.too_many_x_message));
        return false;
    }
    if (!ApplyTypeGuard(services, row.guard, from_script)) {
        // A run cancelled at the guard still resets the progress display and the context. Passing
        // true keeps windows from being brought forward.
        EndRun(services, true);
        return false;
    }
    Run run(services, row, form);
    run.Loop();
    EndRun(services, from_script);
    // Only a run that was not aborted is recorded, and only when a recorder is set. The function
    // returns true even when the run was aborted.
    if (!from_script && !run.Aborted() && services.record) Record(services, row, form);
    return true;
}

}  // namespace vorlant
