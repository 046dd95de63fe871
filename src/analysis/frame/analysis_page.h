#pragma once

#include <functional>
#include <string>

namespace vorlant {

struct ProcedureServices;

// What the header of one analysis names.
struct EnteteRequest {
    std::string title;    // the procedure's title text
    std::string by_word;  // not empty: a Y-by-X header naming y_variable and x_variable
    int y_variable = -1;  // field positions
    int x_variable = -1;
    int list_position = -1;  // else, from 0: the header names that variable of the combined list
    int total = 1;           // else: the header is the title alone, one of `total` analyses

    static EnteteRequest Pair(std::string title, std::string by_word, int y_variable,
                              int x_variable);
    static EnteteRequest Listed(std::string title, int list_position);
    static EnteteRequest Titled(std::string title, int total = 1);
};

// `Entete`: starts one analysis. Shows the progress window; starts a new listing with its
// header (by request: "TITLE Y by X", or the title over the two variables with their
// descriptions when either has one; "TITLE NAME   description"; or the title alone),
// adds the active filter ("FILTER: " and the expression) behind an empty line, and moves
// the analysis counter, the " of " display and the main window's gauge on.
void Entete(ProcedureServices& services, const EnteteRequest& request);

// One analysis of a procedure that runs its own loop: `Entete`, then `read`, then
// `analyse` unless the run was interrupted or the reading found no valid case, then
// `FinAnal`.
void RunOwnAnalysis(ProcedureServices& services, const EnteteRequest& header,
                    const std::function<void()>& read, const std::function<void()>& analyse);

// `FinAnal`: ends one analysis. Adds "*** NO VALID CASES ***" when the last reading found
// none, frees the case matrix, zeroes the small result matrix, hands the listing to the
// notebook as a new page and hides the progress window.
void FinAnal(ProcedureServices& services);

}  // namespace vorlant
