/*
 * Turns an interaction text into lists of variable indexes, lays out the design columns of the
 * independent variables and their interaction terms, and fills design rows from case values. The
 * constructor must run first, because it fixes each variable's and term's first_column and
 * column_count. Codes, FillRowFromCodes, the column lists and HasEmptyCell all read those numbers.
 * A row is built by effect-coding every variable through Codes, then writing each term's products
 * of those codes after the main-effect columns.
 */
#include "stats/glm/glm_design.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vorlant {

std::vector<std::vector<int>> ParseInteractions(std::string_view text, int variables) {
    std::vector<std::vector<int>> terms;
    std::vector<std::string> written;
    std::string word;
    auto finish = [&] {
        std::vector<int> members;
        std::string kept;
        for (char letter : word) {
            const int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
            // Letters are read case-insensitively; any character outside A to the last available
            // variable (at most E) is skipped without ending the word.
            if (index < 0 || index >= std::min(variables, kMostIndependents)) continue;
            kept += static_cast<char>('A' + index);
            // A repeated letter adds its member once, so "ABA" gives members {0, 1}, while `kept`
            // still holds "ABA" for the duplicate check.
            if (std::find(members.begin(), members.end(), index) == members.end()) {
                members.push_back(index);
            }
        }
        // The word is cleared before the early returns, so the next word always starts empty.
        word.clear();
        if (members.size() < 2 || terms.size() >= static_cast<std::size_t>(kMostTerms)) return;
        // Duplicates are judged by the letters as written, so "ab" repeats "AB" but "BA" becomes a
        // separate term.
        if (std::find(written.begin(), written.end(), kept) != written.end()) return;
        written.push_back(kept);
        terms.push_back(std::move(members));
    };
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') {
            // Consecutive separators produce empty words, which finish drops because they have
            // fewer than two members.
            finish();
        } else {
            word += c;
        }
    }
    finish();
    return terms;
}

int LevelIndex(const std::vector<double>& levels, double value) {
    // This is a binary search, so `levels` must be ascending; only an exact match counts.
    const auto found = std::lower_bound(levels.begin(), levels.end(), value);
    if (found == levels.end() || *found != value) return -1;
    return static_cast<int>(found - levels.begin());
}

GlmDesign::GlmDesign(std::vector<GlmVariable> variables, const std::vector<std::vector<int>>& terms)
    : variables_(std::move(variables)) {
    int next = 1;
    for (GlmVariable& variable : variables_) {
        variable.first_column = next;
        variable.column_count =
            variable.nominal ? std::max(0, static_cast<int>(variable.levels.size()) - 1) : 1;
        next += variable.column_count;
    }
    for (const std::vector<int>& members : terms) {
        InteractionTerm term;
        term.members = members;
        term.first_column = next;
        term.column_count = 1;
        for (int member : members) {
            // Example: A is a 3-level factor (columns 1 and 2) and B a covariate (column 3); term
            // AB gets 2 × 1 = 2 columns, 4 and 5, columns_ becomes 5 and the response is column 6.
            term.column_count *= variables_.at(static_cast<std::size_t>(member)).column_count;
        }
        next += term.column_count;
        terms_.push_back(std::move(term));
    }
    columns_ = next - 1;
}

std::vector<long double> GlmDesign::Codes(int variable, double value) const {
    const GlmVariable& v = variables_.at(static_cast<std::size_t>(variable));
    if (!v.nominal) return {static_cast<long double>(value)};
    std::vector<long double> codes(static_cast<std::size_t>(v.column_count), 0);
    const int level = LevelIndex(v.levels, value);
    // Effect coding for 3 levels (2 columns): level 0 gives {1, 0}, level 1 gives {0, 1}, the last
    // level gives {-1, -1}, and a value matching no level gives {0, 0}.
    if (level == v.column_count) {
        std::fill(codes.begin(), codes.end(), -1);
    } else if (level >= 0) {
        codes[static_cast<std::size_t>(level)] = 1;
    }
    return codes;
}

void GlmDesign::FillRow(std::span<const double> values, std::span<long double> row) const {
    std::vector<std::vector<long double>> codes;
    codes.reserve(variables_.size());
    for (std::size_t v = 0; v < variables_.size(); ++v) {
        codes.push_back(Codes(static_cast<int>(v), values[v]));
    }
    FillRowFromCodes(codes, row);
}

void GlmDesign::FillRowFromCodes(const std::vector<std::vector<long double>>& codes,
                                 std::span<long double> row) const {
    for (std::size_t v = 0; v < variables_.size(); ++v) {
        const auto first = static_cast<std::size_t>(variables_[v].first_column - 1);
        // Column numbers are 1-based, hence the -1 when they become row positions; row must hold
        // at least columns() entries.
        std::copy(codes[v].begin(), codes[v].end(), row.begin() + static_cast<long>(first));
    }
    for (const InteractionTerm& term : terms_) {
        // Every combination of the members' columns, the first member varying slowest.
        for (int c = 0; c < term.column_count; ++c) {
            long double product = 1;
            int rest = c;
            // c is read as a mixed-radix number whose lowest digit is the last member's column;
            // for members of 2 and 3 columns, c = 4 picks column 1 of the last member and column 1
            // of the first (both 0-based).
            for (std::size_t m = term.members.size(); m-- > 0;) {
                const std::vector<long double>& member =
                    codes[static_cast<std::size_t>(term.members[m])];
                const int count = static_cast<int>(member.size());
                product *= member[static_cast<std::size_t>(rest % count)];
                rest /= count;
            }
            row[static_cast<std::size_t>(term.first_column - 1 + c)] = product;
        }
    }
}

std::vector<int> GlmDesign::VariableColumns(int variable) const {
    const GlmVariable& v = variables_.at(static_cast<std::size_t>(variable));
    std::vector<int> columns;
    for (int c = 0; c < v.column_count; ++c) columns.push_back(v.first_column + c);
    return columns;
}

std::vector<int> GlmDesign::TermColumns(int term) const {
    const InteractionTerm& t = terms_.at(static_cast<std::size_t>(term));
    std::vector<int> columns;
    for (int c = 0; c < t.column_count; ++c) columns.push_back(t.first_column + c);
    return columns;
}

bool GlmDesign::HasEmptyCell(const std::vector<std::vector<double>>& cases) const {
    for (const InteractionTerm& term : terms_) {
        std::size_t cells = 1;
        std::vector<int> factors;
        for (int member : term.members) {
            const GlmVariable& v = variables_[static_cast<std::size_t>(member)];
            // Covariates have no cells, so only factor members make up the cell grid.
            if (!v.nominal) continue;
            factors.push_back(member);
            cells *= v.levels.size();
        }
        // A term with fewer than two factors has no level combinations that could be missing.
        if (factors.size() < 2) continue;
        std::set<std::vector<int>> seen;
        for (const std::vector<double>& values : cases) {
            std::vector<int> cell;
            for (int f : factors) {
                cell.push_back(LevelIndex(variables_[static_cast<std::size_t>(f)].levels,
                                          values[static_cast<std::size_t>(f)]));
            }
            seen.insert(std::move(cell));
        }
        // Example: factors of 2 and 3 levels need 6 distinct level pairs; finding only 5 among the
        // cases reports an empty cell.
        if (seen.size() < cells) return true;
    }
    return false;
}

}  // namespace vorlant
