/*
 * Parses a normalised formula text by recursive descent into a flat FormulaProgram. Nodes are
 * appended to a vector and refer to one another by index. The grammar covers chains of binary
 * operators at three precedence levels (sum, term, power), unary minus, parenthesised sums,
 * numbers, named values and function calls. A Parser runs once. It tracks the position, the
 * nesting depth, the column-cache entries used, a map from field position to program variable, and
 * the first fault, which it reports at a position mapped back to the user's text. The formula and
 * constant grammars differ only in identifiers and decimal points.
 */
#include "transform/expression/formula_parser.h"

#include <charconv>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dictionary/variable_info.h"
#include "platform/base/missing_values.h"
#include "transform/expression/case_access.h"
#include "transform/expression/math_functions.h"
#include "transform/expression/statistics.h"

namespace vorlant {
namespace {

// Counted in column-cache entries, as ColumnEntries reports them per function, not in function
// calls.
constexpr int kMaxColumnEntries = 10;
// As deep as the table engine's expressions may nest.
constexpr int kMaxNesting = 500;
constexpr std::string_view kYearMonthDayName = "YRMODA";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsIdentifierStart(char c) {
    // Only upper-case letters start a name, since the text reaches the parser already normalised.
    return c == '$' || c == '@' || (c >= 'A' && c <= 'Z');
}

bool IsIdentifierCharacter(char c) {
    return IsIdentifierStart(c) || IsDigit(c) || c == '_';
}

class Parser {
public:
    Parser(const NormalisedFormula& text, FormulaGrammar grammar, const CaseAccess* access,
           char decimal_separator)
        : normalised_(text),
          text_(text.text),
          grammar_(grammar),
          access_(access),
          decimal_separator_(decimal_separator) {}

    FormulaParse Run() {
        // A whole text is one sum.
        int root = ParseSum();
        if (root >= 0) {
            SkipBlanks();
            // Text left over after the sum is a plain syntax error at its first character. For
            // example, "2 3" stops at "3".
            if (pos_ < text_.size()) Fail(FormulaErrorCode::kNone, pos_);
        }
        // root is set only on success, so a failed program keeps its default root.
        if (outcome_.error.Ok()) outcome_.program.root = root;
        outcome_.program.column_entries = entries_;
        return std::move(outcome_);
    }

private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void SkipBlanks() {
        while (pos_ < text_.size() && IsFormulaBlank(text_[pos_])) ++pos_;
    }

    // Records the first fault; returns -1 so callers can pass it straight up.
    int Fail(FormulaErrorCode code, std::size_t at, std::string identifier = {}) {
        // Only the first fault is kept. The -1 it returns then travels up through every caller
        // without overwriting it.
        if (outcome_.error.Ok()) {
            outcome_.error.code = code;
            outcome_.error.position = normalised_.UserPosition(at);
            outcome_.error.identifier = std::move(identifier);
        }
        return -1;
    }

    int AddNode(const FormulaNode& node) {
        outcome_.program.nodes.push_back(node);
        return static_cast<int>(outcome_.program.nodes.size()) - 1;
    }

    int Number(double value) {
        FormulaNode node;
        node.kind = FormulaNodeKind::kNumber;
        node.value = value;
        return AddNode(node);
    }

    int Operation(FormulaNodeKind kind, std::size_t at, int a, int b = -1, int c = -1) {
        FormulaNode node;
        node.kind = kind;
        node.position = static_cast<int>(at);
        node.operand[0] = a;
        node.operand[1] = b;
        node.operand[2] = c;
        return AddNode(node);
    }

    // A chain of one precedence level: `operand` parses the operands, `op` tells which
    // characters continue the chain.
    template <typename ParseOperand, typename ReadOperator>
    int ParseChain(ParseOperand operand, ReadOperator op) {
        int first = operand();
        // Links are gathered locally and appended to program.links only after the whole chain is
        // parsed. Nested operands append their own links in the meantime, and this way each
        // chain's links stay contiguous for list_start and list_size.
        std::vector<FormulaLink> links;
        while (first >= 0) {
            std::optional<FormulaOperator> next = op(Peek());
            if (!next) break;
            // The operator's index in the normalised text becomes link.position, which the
            // evaluator reports as its stop.
            std::size_t at = pos_;
            ++pos_;
            SkipBlanks();
            int right = operand();
            // A failed right operand abandons the whole chain; its fault is already recorded.
            if (right < 0) return -1;
            links.push_back({*next, right, static_cast<int>(at)});
        }
        // A lone operand needs no chain node: "5" stays a single Number node.
        if (first < 0 || links.empty()) return first;
        FormulaProgram& program = outcome_.program;
        FormulaNode node;
        node.kind = FormulaNodeKind::kChain;
        node.operand[0] = first;
        node.list_start = static_cast<int>(program.links.size());
        node.list_size = static_cast<int>(links.size());
        program.links.insert(program.links.end(), links.begin(), links.end());
        return AddNode(node);
    }

    int ParseSum() {
        return ParseChain([this] { return ParseTerm(); },
                          [](char c) -> std::optional<FormulaOperator> {
                              if (c == '+') return FormulaOperator::kAdd;
                              if (c == '-') return FormulaOperator::kSubtract;
                              return std::nullopt;
                          });
    }

    int ParseTerm() {
        return ParseChain([this] { return ParsePower(); },
                          [](char c) -> std::optional<FormulaOperator> {
                              if (c == '*') return FormulaOperator::kMultiply;
                              if (c == '/') return FormulaOperator::kDivide;
                              return std::nullopt;
                          });
    }

    int ParsePower() {
        return ParseChain([this] { return ParseSigned(); },
                          [](char c) -> std::optional<FormulaOperator> {
                              if (c == '^') return FormulaOperator::kPower;
                              return std::nullopt;
                          });
    }

    int ParseSigned() {
        // Unary minus belongs to one factor, inside the power level. So "-2^2" parses as (-2)^2,
        // and "--2" fails because a factor cannot start with "-".
        if (Peek() != '-') return ParseFactor();
        std::size_t at = pos_;
        ++pos_;
        SkipBlanks();
        int factor = ParseFactor();
        return factor < 0 ? -1 : Operation(FormulaNodeKind::kNegate, at, factor);
    }

    // Parentheses and function arguments nest the parser (and the evaluator) one level
    // deeper each; a text from outside must not be able to exhaust the stack.
    int ParseFactor() {
        // Going past the depth limit is a plain syntax error at the current position.
        if (depth_ >= kMaxNesting) return Fail(FormulaErrorCode::kNone, pos_);
        ++depth_;
        int node = ParseNestedFactor();
        --depth_;
        return node;
    }

    int ParseNestedFactor() {
        char c = Peek();
        if (IsDigit(c)) return ParseNumber();
        if (c == '(') {
            ++pos_;
            SkipBlanks();
            int inner = ParseSum();
            if (inner < 0) return -1;
            if (Peek() != ')') return Fail(FormulaErrorCode::kParenthesisUnclosed, pos_);
            ++pos_;
            SkipBlanks();
            return inner;
        }
        if (IsIdentifierStart(c)) {
            return grammar_ == FormulaGrammar::kFormula ? ParseIdentifier()
                                                        : ParseConstantIdentifier();
        }
        // Anything else that cannot start a factor, such as ")" or the end of the text, is a plain
        // syntax error there.
        return Fail(FormulaErrorCode::kNone, pos_);
    }

    bool IsDecimalPoint(char c) const {
        if (c == '.') return true;
        if (grammar_ == FormulaGrammar::kConstant) return c == decimal_separator_;
        // In the formula grammar "," is also a decimal point, except inside YRMODA's arguments.
        // For example, "1,5" reads as 1.5.
        return c == ',' && !comma_separates_;
    }

    // Digits, one optional decimal point with more digits, an optional exponent.
    int ParseNumber() {
        std::size_t start = pos_;
        auto skip_digits = [this] {
            while (IsDigit(Peek())) ++pos_;
        };
        skip_digits();
        if (IsDecimalPoint(Peek())) {
            ++pos_;
            skip_digits();
        }
        // "E" starts an exponent only when a sign or a digit follows it. For example, "2E+" takes
        // both characters, then fails in from_chars because "+" has no digits.
        if (Peek() == 'E' && pos_ + 1 < text_.size()) {
            char next = text_[pos_ + 1];
            if (next == '+' || next == '-' || IsDigit(next)) {
                pos_ += 2;
                skip_digits();
            }
        }
        // A second decimal point or a stray "E" right after the number is an illegal value at that
        // character. For example, "1.2.3" fails at the second ".".
        if (IsDecimalPoint(Peek()) || Peek() == 'E') {
            return Fail(FormulaErrorCode::kIllegalValue, pos_);
        }
        std::string digits(text_.substr(start, pos_ - start));
        for (char& c : digits) {
            // from_chars reads only ".", whatever the locale, so every accepted separator is
            // rewritten to it first.
            if (IsDecimalPoint(c)) c = '.';
        }
        double value = 0;
        const char* end = digits.data() + digits.size();
        auto [stop, failure] = std::from_chars(digits.data(), end, value);
        // This also catches out-of-range values and a text that from_chars cannot read to its end,
        // which are reported at the number's start.
        if (failure != std::errc() || stop != end) {
            return Fail(FormulaErrorCode::kIllegalValue, start);
        }
        SkipBlanks();
        return Number(value);
    }

    std::string_view IdentifierAt(std::size_t start) const {
        std::size_t end = start;
        while (end < text_.size() && IsIdentifierCharacter(text_[end])) ++end;
        return text_.substr(start, end - start);
    }

    int ParseIdentifier() {
        std::size_t start = pos_;
        std::string_view word = IdentifierAt(start);
        // Row functions and named values must match the whole word. Column functions, YRMODA and
        // math functions only need to start the rest of the text, so a word that is not a variable
        // but begins with a math function's name applies that function to what follows.
        for (std::size_t i = 0; i < kRowFunctionNames.size(); ++i) {
            if (word == kRowFunctionNames[i]) {
                pos_ = start + word.size();
                return ParseRowFunction(static_cast<RowFunction>(i));
            }
        }
        if (int node = ParseNamedValue(word); node >= 0) {
            pos_ = start + word.size();
            SkipBlanks();
            return node;
        }
        std::string_view rest = text_.substr(start);
        for (std::size_t i = 0; i < kColumnFunctionNames.size(); ++i) {
            if (rest.starts_with(kColumnFunctionNames[i])) {
                pos_ = start + kColumnFunctionNames[i].size();
                return ParseColumnFunction(static_cast<ColumnFunction>(i), start);
            }
        }
        if (rest.starts_with(kYearMonthDayName)) {
            pos_ = start + kYearMonthDayName.size();
            return ParseYearMonthDay(start);
        }
        for (std::size_t i = 0; i < kMathFunctionNames.size(); ++i) {
            if (rest.starts_with(kMathFunctionNames[i])) {
                pos_ = start + kMathFunctionNames[i].size();
                return ParseMathArgument(static_cast<MathFunction>(i), start);
            }
        }
        // An unknown word is a plain syntax error; its user spelling is kept in identifier.
        return Fail(FormulaErrorCode::kNone, start, UserSpelling(start, word.size()));
    }

    // PI, TODAY, SYSMIS or a variable; -1 when the word is none of them.
    int ParseNamedValue(std::string_view word) {
        if (word == "PI") return Number(std::numbers::pi);
        if (word == "SYSMIS") return Number(SYSMIS);
        if (word == "TODAY") return Operation(FormulaNodeKind::kToday, pos_, -1);
        // Without case access there are no variables, so every other word falls through to the
        // function names.
        int position = access_ == nullptr ? -1 : access_->FindVariable(word);
        if (position < 0) return -1;
        FormulaNode node;
        node.kind = FormulaNodeKind::kVariable;
        node.variable = VariableIndex(position);
        return AddNode(node);
    }

    int ParseConstantIdentifier() {
        std::size_t start = pos_;
        std::string_view word = IdentifierAt(start);
        // The end of the text counts as a blank. A name followed by anything other than "(" or a
        // blank, or an excluded name such as WEEKDAY, is error 1 with the user's spelling.
        char after = start + word.size() < text_.size() ? text_[start + word.size()] : ' ';
        if (after == '(' || IsFormulaBlank(after)) {
            for (std::size_t i = 0; i < kMathFunctionNames.size(); ++i) {
                auto function = static_cast<MathFunction>(i);
                if (function != MathFunction::kWeekday && word == kMathFunctionNames[i]) {
                    pos_ = start + word.size();
                    return ParseMathArgument(function, start);
                }
            }
        }
        return Fail(FormulaErrorCode::kUnknownIdentifier, start, UserSpelling(start, word.size()));
    }

    // The letters as the user typed them, before upper-casing.
    std::string UserSpelling(std::size_t start, std::size_t length) const {
        // Normalised positions are shifted by offset to index user_text. A position before the
        // offset falls back to the normalised letters.
        auto user = static_cast<long>(start) - normalised_.offset;
        if (user < 0) return std::string(text_.substr(start, length));
        return normalised_.user_text.substr(static_cast<std::size_t>(user), length);
    }

    int ParseMathArgument(MathFunction function, std::size_t name_start) {
        SkipBlanks();
        // The argument is a single factor, not a sum. "F X+1" applies F to X only, while "F(X+1)"
        // takes the parenthesised sum, and "F -1" is a syntax error.
        int argument = ParseFactor();
        if (argument < 0) return -1;
        int node = Operation(FormulaNodeKind::kMath, name_start, argument);
        outcome_.program.nodes[static_cast<std::size_t>(node)].function =
            static_cast<std::uint8_t>(function);
        return node;
    }

    // At "(" after a function name: error 7 without it, error 2 without any ")" after it.
    // Gives the index of the first ")" or npos after a fault.
    std::size_t OpenArguments() {
        SkipBlanks();
        if (Peek() != '(') {
            Fail(FormulaErrorCode::kOpeningExpected, pos_);
            return std::string_view::npos;
        }
        // This is the first ")" anywhere after "(", and parentheses inside the arguments are not
        // paired. Row and column functions take their arguments up to it; YRMODA only needs it to
        // exist.
        std::size_t close = text_.find(')', pos_ + 1);
        if (close == std::string_view::npos) Fail(FormulaErrorCode::kClosingMissing, pos_);
        return close;
    }

    int VariableIndex(int position) {
        auto [it, added] = variable_index_.try_emplace(
            position, static_cast<int>(outcome_.program.variables.size()));
        // A field gets one program variable, with its missing rule copied once; repeated mentions
        // share the index.
        if (added)
            outcome_.program.variables.push_back({position, access_->Variable(position).rule});
        return it->second;
    }

    bool IsText(int position) const {
        return InFilterClass(access_->Variable(position).type, FilterClass::kStrings);
    }

    // NAME ( names and first..last ranges separated by blanks ).
    int ParseRowFunction(RowFunction function) {
        std::size_t close = OpenArguments();
        if (close == std::string_view::npos) return -1;
        FormulaProgram& program = outcome_.program;
        FormulaNode node;
        node.kind = FormulaNodeKind::kRow;
        node.function = static_cast<std::uint8_t>(function);
        node.list_start = static_cast<int>(program.row_lists.size());
        // Items are runs of non-blank characters up to the close. A range like "A..C" must have no
        // blanks in it, and "A,B" is one item, which is error 6.
        std::size_t at = pos_ + 1;
        while (true) {
            while (at < close && IsFormulaBlank(text_[at])) ++at;
            if (at >= close) break;
            std::size_t end = at;
            while (end < close && !IsFormulaBlank(text_[end])) ++end;
            if (!AddListItem(text_.substr(at, end - at), at)) return -1;
            at = end;
        }
        node.list_size = static_cast<int>(program.row_lists.size()) - node.list_start;
        pos_ = close + 1;
        SkipBlanks();
        return AddNode(node);
    }

    bool AddListItem(std::string_view item, std::size_t at) {
        std::size_t dots = item.find("..");
        int first = access_->FindVariable(item.substr(0, dots));
        int last =
            dots == std::string_view::npos ? first : access_->FindVariable(item.substr(dots + 2));
        bool range = dots != std::string_view::npos;
        // A range needs its last variable after its first by field position, so "C..A" and "A..A"
        // are error 6. A valid range takes every field between: with A at 2 and C at 4, it takes
        // positions 2, 3 and 4, each of which must be numeric.
        if (first < 0 || last < 0 || (range && last <= first)) {
            Fail(FormulaErrorCode::kVariableExpected, at);
            return false;
        }
        for (int position = first; position <= last; ++position) {
            if (IsText(position)) {
                Fail(FormulaErrorCode::kStringInRow, at);
                return false;
            }
            outcome_.program.row_lists.push_back(VariableIndex(position));
        }
        return true;
    }

    // NAME ( variable ).
    int ParseColumnFunction(ColumnFunction function, std::size_t name_start) {
        std::size_t close = OpenArguments();
        if (close == std::string_view::npos) return -1;
        std::size_t at = pos_ + 1;
        while (at < close && IsFormulaBlank(text_[at])) ++at;
        std::size_t end = close;
        while (end > at && IsFormulaBlank(text_[end - 1])) --end;
        // The argument, trimmed at both ends, must be exactly one variable name, so "A B" is error
        // 6.
        int position = access_->FindVariable(text_.substr(at, end - at));
        if (position < 0) return Fail(FormulaErrorCode::kVariableExpected, at);
        if (IsText(position)) return Fail(FormulaErrorCode::kStringInColumn, at);
        int needed = ColumnEntries(function);
        // For example, with 9 entries used, a function needing 2 fails with error 13 at the start
        // of its name.
        if (entries_ + needed > kMaxColumnEntries) {
            return Fail(FormulaErrorCode::kTooManyStatistics, name_start);
        }
        FormulaNode node;
        node.kind = FormulaNodeKind::kColumn;
        node.function = static_cast<std::uint8_t>(function);
        node.variable = VariableIndex(position);
        // Entries are handed out in parse order; this node's statistics live at this offset in the
        // column cache.
        node.entry = entries_;
        entries_ += needed;
        pos_ = close + 1;
        SkipBlanks();
        return AddNode(node);
    }

    // YRMODA ( sum , sum , sum ): inside, "," separates the arguments and is never a
    // decimal point.
    int ParseYearMonthDay(std::size_t name_start) {
        if (OpenArguments() == std::string_view::npos) return -1;
        // OpenArguments leaves pos_ on "(", so this steps over it.
        ++pos_;
        SkipBlanks();
        bool outer_separates = comma_separates_;
        // The outer setting is saved and restored, so a YRMODA nested inside another's argument
        // leaves commas as separators for the outer one.
        comma_separates_ = true;
        int arguments[3] = {-1, -1, -1};
        for (int i = 0; i < 3; ++i) {
            arguments[i] = ParseSum();
            if (arguments[i] < 0) return -1;
            // The first two arguments must end at ",", the third at ")". For example,
            // "YRMODA(2020,1)" fails at ")".
            if (Peek() != (i < 2 ? ',' : ')')) return Fail(FormulaErrorCode::kNone, pos_);
            ++pos_;
            SkipBlanks();
        }
        comma_separates_ = outer_separates;
        return Operation(FormulaNodeKind::kYearMonthDay, name_start, arguments[0], arguments[1],
                         arguments[2]);
    }

    const NormalisedFormula& normalised_;
    std::string_view text_;
    FormulaGrammar grammar_;
    const CaseAccess* access_;
    char decimal_separator_;
    std::size_t pos_ = 0;
    // True only while YRMODA's arguments are being parsed.
    bool comma_separates_ = false;
    int entries_ = 0;
    int depth_ = 0;
    // Maps a field position to its index in program.variables.
    std::unordered_map<int, int> variable_index_;
    FormulaParse outcome_;
};

}  // namespace

FormulaParse ParseFormula(const NormalisedFormula& text, FormulaGrammar grammar,
                          const CaseAccess* access, char decimal_separator) {
    // Each call gets a fresh Parser, whose outcome Run moves out.
    return Parser(text, grammar, access, decimal_separator).Run();
}

}  // namespace vorlant
