#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"
#include "output/charts/chart_page.h"

namespace vorlant {

struct AnalysisContext;
class CaseReader;
class ChartBook;
class DataFile;
struct Dictionary;
struct Listing;
class ListingSink;
class Notebook;
class Preferences;
class RandomGenerator;
class TIniMem;
class UserInterface;
struct VariableSelection;

// The variable part a script command reads before it runs.
enum class VariablePart {
    kNone,         // no variable part
    kOneList,      // one list (its names may still be split by BY or WITH)
    kTwoLists,     // Y BY X
    kByProcedure,  // FULL and MRESPONSE: one or two lists as the named procedure takes
};

// How a procedure's variables are written when its command is recorded.
enum class RecordedVariables {
    kNone,       // no variable part (EXTRACT)
    kOneList,    // the combined list
    kYByX,       // the Y names, "by", the X names
    kYWithX,     // one list whose halves are analysed apart: the Y names, "with", the X names
    kOwnChoice,  // the procedure chooses its variables itself
};

// The analyses one run makes.
enum class LoopShape {
    kPerVariable,  // one per variable of the combined list; an interruption skips the rest
    kPerPair,      // X outer, Y inner; after an interruption the rest still get a page
    kPerY,         // one per Y variable, each with all the X variables
    kOnce,         // one analysis of all the variables, header without names
    kOwn,          // the compute function runs its own analyses (Entete and FinAnal)
};

// Which lists must hold only numbers before the run.
enum class TypeGuard {
    kNone,         // any type is accepted
    kBothLists,    // X list and Y list
    kYList,        // the Y list alone
    kRefreshOnly,  // no list is checked; the counts are refreshed
};

// What the frame reads before each analysis.
enum class CaseReading {
    kByProcedure,  // nothing: the compute function reads for itself
    kOneVariable,  // the analysis's variable into column 1
    kPair,         // the X variable into column 1, the Y variable into column 2
};

// What the recorder is handed when an interactive run ends: the command word, the names
// as the run used them and the option words (the run's own, then the form's).
struct ProcedureCommand {
    std::string command_word;
    RecordedVariables variables = RecordedVariables::kOneList;
    std::vector<std::string> x_names;
    std::vector<std::string> y_names;
    OptionWords option_words;
    friend bool operator==(const ProcedureCommand&, const ProcedureCommand&) = default;
};

// What a run is given: the session's parts it works with and reports to.
struct ProcedureServices {
    UserInterface& ui;
    AnalysisContext& context;
    VariableSelection& selection;
    DataFile& data_file;
    const Preferences& preferences;
    // Where finished listings become pages: the notebook.
    ListingSink& sink;
    // Where an options form is restored from and saved to; nullptr for neither.
    TIniMem* settings = nullptr;
    // The recorder's hand-off (see ProcedureCommand); empty while recording is off.
    std::function<void(const ProcedureCommand&)> record{};
    // The number of charts in the chart book; empty when there is none.
    std::function<int()> chart_count{};
    // Where chart requests become pages (fill the work area, then AddGpage); nullptr
    // when there is no chart book.
    ChartBook* charts = nullptr;
    // The program's one generator, for resampling and random draws; nullptr when the
    // caller gives none (the procedure then may not draw).
    RandomGenerator* random = nullptr;
    // The notebook's pages, for a procedure that reads earlier listings (EXTRACT);
    // nullptr when there is no notebook to read.
    const Notebook* notebook = nullptr;
};

struct ProcedureRow;

// One analysis as the compute function sees it.
struct ProcedureRun {
    ProcedureServices& services;
    const ProcedureRow& row;
    const OptionForm& options;
    CaseReader& reader;
    int variable = -1;    // the field position a per-variable analysis is about
    int x_variable = -1;  // the X and Y variables of a pair or per-Y analysis
    int y_variable = -1;

    AnalysisContext& context() const { return services.context; }
    UserInterface& ui() const { return services.ui; }
    Listing& listing() const;
    const Dictionary& dictionary() const;
};

using ComputeFunction = void (*)(ProcedureRun& run);

// Where a procedure's dispatcher sits in the desktop's Statistics menu.
struct MenuPlace {
    std::string_view submenu{};  // a Statistics submenu's name ("StatDescriptives"); empty: none
    std::string_view caption{};  // "&Frequencies..."
    std::string_view hint{};     // the status-bar line
    bool hidden = false;         // starts hidden; the custom menu file can show it
};

// One row of the procedure registry: everything known about a procedure, from which the
// script command table, help and completion, the desktop's menu, the recorder and the
// MRESPONSE and FULL word lists are derived. A procedure still to be built has a row
// without a compute function: its command and menu item say that it is not available.
struct ProcedureRow {
    int number = -1;                           // selects its options dialog; -1 for unnumbered ones
    std::string_view command_word{};           // "LIST", "MRESPONSE FREQUENCY"; empty: menu only
    VariablePart lists = VariablePart::kNone;  // what its script command reads
    std::string_view summary{};                // its line in the command help
    std::string_view full_word{};   // the word FULL names it by ("TTEST"); empty: not rerun
    std::string_view dispatcher{};  // "List2Click", "Frequency1click"
    MenuPlace menu{};
    int title = -1;    // catalogue number of the header's title
    int by_word = -1;  // catalogue number of the by-word of Y-by-X titles
    RecordedVariables variables = RecordedVariables::kOneList;
    LoopShape loop = LoopShape::kOnce;
    TypeGuard guard = TypeGuard::kNone;
    CaseReading reading = CaseReading::kByProcedure;
    // The kinds of chart page it may add.
    std::span<const ChartType> chart_types{};
    // The options dialog; nullptr for a procedure without one.
    OptionForm (*make_form)() = nullptr;
    // The analysis; nullptr while the procedure is not built.
    ComputeFunction compute = nullptr;
    // Optional hooks. Options of its own read from a script before the form's controls;
    // option words of its own written before the form's words when recording; reading
    // switches set before each analysis reads (collect strings). Controls that follow
    // others are the form's rule (OptionForm::SetRule).
    void (*read_options)(OptionForm& form, CommandText& command) = nullptr;
    void (*write_options)(const OptionForm& form, OptionWords& words) = nullptr;
    void (*prepare)(ProcedureRun& run) = nullptr;
    // The header's title when the options choose it (a design named by the form);
    // nullptr for `title`.
    int (*choose_title)(const OptionForm& form) = nullptr;
    // The most X variables it takes (0: no limit) and the catalogue number of the error
    // that refuses more before anything runs.
    int most_x_variables = 0;
    int too_many_x_message = -1;

    constexpr bool Available() const { return compute != nullptr; }
};

}  // namespace vorlant
