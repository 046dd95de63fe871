/*
 * Turns expression text into a typed ExpressionProgram by recursive descent. SplitTokens supplies
 * the tokens, then Disjunction, Conjunction, Negation, Relation, Sum, Product, Signed and Primary
 * each handle one precedence level, lowest first, and every operator checks its operands' types as
 * soon as it builds its node. Nodes are appended to program.nodes through Add, so each child
 * precedes its parent, and the parser keeps parallel vectors of source offsets and subtree depths
 * indexed by node number. Errors are thrown as ParseFailure with a byte offset and caught only in
 * ParseExpression, which converts the offset to a 1-based character position and clears the
 * program.
 */
#include "platform/xbase/expression_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"
#include "platform/xbase/expression_lexer.h"

namespace vorlant {
namespace {

using Op = ExpressionOp;
using Type = ExpressionType;

// What a function accepts in one argument place.
enum class Accepts : std::uint8_t {
    kNumeric,
    kString,
    kDate,
    kLogical,
    kAnything,  // EMPTY: every type, memo fields included
    kValue,     // IIF's results and DESCEND: logical, numeric, date or string
};

// One row of kFunctions. Call finds a row by name, checks the argument count against
// min_arguments..max_arguments, and checks argument i against accepts[i], so no function can take
// more than three arguments.
struct Signature {
    std::string_view name;
    Op op;
    int min_arguments;
    int max_arguments;
    // Places beyond max_arguments stay value-initialized and are never read, because Call rejects
    // a wrong count before it looks at any place.
    std::array<Accepts, 3> accepts;
    Type result;  // IIF and DESCEND work theirs out from the arguments
};

constexpr Accepts kN = Accepts::kNumeric;
constexpr Accepts kS = Accepts::kString;
constexpr Accepts kD = Accepts::kDate;

// The functions of the language. TRIM is RTRIM under its older name.
constexpr Signature kFunctions[] = {
    {"RECNO", Op::kRecno, 0, 0, {}, Type::kNumeric},
    {"DELETED", Op::kDeleted, 0, 0, {}, Type::kLogical},
    {"VAL", Op::kVal, 1, 1, {kS}, Type::kNumeric},
    {"EMPTY", Op::kEmpty, 1, 1, {Accepts::kAnything}, Type::kLogical},
    {"SUBSTR", Op::kSubstr, 2, 3, {kS, kN, kN}, Type::kString},
    {"STR", Op::kStr, 1, 3, {kN, kN, kN}, Type::kString},
    {"DTOS", Op::kDtos, 1, 1, {kD}, Type::kString},
    {"DTOC", Op::kDtoc, 1, 1, {kD}, Type::kString},
    {"CTOD", Op::kCtod, 1, 1, {kS}, Type::kDate},
    {"IIF", Op::kIif, 3, 3, {Accepts::kLogical, Accepts::kValue, Accepts::kValue}, Type::kOther},
    {"ALLTRIM", Op::kAlltrim, 1, 1, {kS}, Type::kString},
    {"TRIM", Op::kRtrim, 1, 1, {kS}, Type::kString},
    {"RTRIM", Op::kRtrim, 1, 1, {kS}, Type::kString},
    {"LTRIM", Op::kLtrim, 1, 1, {kS}, Type::kString},
    {"UPPER", Op::kUpper, 1, 1, {kS}, Type::kString},
    {"LOWER", Op::kLower, 1, 1, {kS}, Type::kString},
    {"LEFT", Op::kLeft, 2, 2, {kS, kN}, Type::kString},
    {"RIGHT", Op::kRight, 2, 2, {kS, kN}, Type::kString},
    {"SPACE", Op::kSpace, 1, 1, {kN}, Type::kString},
    {"AT", Op::kAt, 2, 2, {kS, kS}, Type::kNumeric},
    {"LEN", Op::kLen, 1, 1, {kS}, Type::kNumeric},
    {"DATE", Op::kToday, 0, 0, {}, Type::kDate},
    {"TIME", Op::kTime, 0, 0, {}, Type::kString},
    {"DAY", Op::kDay, 1, 1, {kD}, Type::kNumeric},
    {"MONTH", Op::kMonth, 1, 1, {kD}, Type::kNumeric},
    {"YEAR", Op::kYear, 1, 1, {kD}, Type::kNumeric},
    {"DESCEND", Op::kDescend, 1, 1, {Accepts::kValue}, Type::kOther},
};

// kAnything is the only choice that admits kOther, which is what lets EMPTY take memo fields;
// kValue admits every other type.
bool Admits(Accepts accepts, Type type) {
    switch (accepts) {
        case Accepts::kNumeric: return type == Type::kNumeric;
        case Accepts::kString: return type == Type::kString;
        case Accepts::kDate: return type == Type::kDate;
        case Accepts::kLogical: return type == Type::kLogical;
        case Accepts::kAnything: return true;
        case Accepts::kValue: return type != Type::kOther;
    }
    return false;
}

// The default covers kValue, and also kAnything, which Admits never rejects.
std::string_view AcceptedName(Accepts accepts) {
    switch (accepts) {
        case Accepts::kNumeric: return "numeric";
        case Accepts::kString: return "a string";
        case Accepts::kDate: return "a date";
        case Accepts::kLogical: return "logical";
        default: return "a value";
    }
}

// Examples: "RECNO takes no arguments", "VAL takes 1 argument", "SUBSTR takes 2 to 3 arguments".
std::string ArgumentCountText(const Signature& function) {
    if (function.max_arguments == 0) return fmt::format("{} takes no arguments", function.name);
    if (function.min_arguments == function.max_arguments) {
        return fmt::format("{} takes {} argument{}", function.name, function.min_arguments,
                           function.min_arguments == 1 ? "" : "s");
    }
    return fmt::format("{} takes {} to {} arguments", function.name, function.min_arguments,
                       function.max_arguments);
}

// Deeper nesting is refused: parsing and evaluating recurse once per level, and a text
// from outside must not be able to exhaust the stack.
constexpr int kMaxNesting = 500;

// Thrown inside the parser only; ParseExpression turns it into an ExpressionError.
struct ParseFailure {
    // Byte offset into the source text; ParseExpression turns it into a character position.
    std::size_t offset;
    std::string reason;
};

class Parser {
public:
    // Holds references only: text, fields and program must outlive the Parser, and program is
    // filled in place.
    Parser(std::string_view text, std::span<const FieldInfo> fields, ExpressionProgram& program)
        : text_(text), fields_(fields), program_(program) {}

    void Parse() {
        std::string error;
        std::size_t error_offset = 0;
        if (!SplitTokens(text_, tokens_, error, error_offset)) {
            throw ParseFailure{error_offset, std::move(error)};
        }
        // The text held only blanks or nothing, so the first token is already the end; this is
        // reported at offset 0.
        if (Peek().kind == TokenKind::kEnd) throw ParseFailure{0, "The expression is empty"};
        std::uint32_t root = Disjunction();
        // Disjunction stops at the first token it cannot continue with, so "A B" stops before B
        // and is reported as a missing operator there.
        if (Peek().kind != TokenKind::kEnd) {
            Fail(Peek(), fmt::format("An operator is missing before {}", Quoted(Peek())));
        }
        // root is set only once the whole text has been consumed, and the default root 0 is never
        // left standing for a failed parse.
        program_.root = root;
    }

private:
    // Parsing stops at the kEnd token that closes the token list, which keeps next_ within
    // tokens_.
    const Token& Peek() const { return tokens_[next_]; }
    const Token& Take() { return tokens_[next_++]; }
    bool TakeIf(TokenKind kind) {
        if (Peek().kind != kind) return false;
        ++next_;
        return true;
    }

    // Two overloads: this one reports a token's offset, the next one the offset stored for a node
    // in offsets_.
    [[noreturn]] void Fail(const Token& token, std::string reason) const {
        throw ParseFailure{token.offset, std::move(reason)};
    }
    [[noreturn]] void Fail(std::uint32_t node, std::string reason) const {
        throw ParseFailure{offsets_[node], std::move(reason)};
    }

    // Slices the source text by the token's offset and length, so the message shows the token as
    // it was written.
    std::string Quoted(const Token& token) const {
        if (token.kind == TokenKind::kEnd) return "the end";
        return fmt::format("\"{}\"", text_.substr(token.offset, token.length));
    }

    Type TypeOf(std::uint32_t node) const { return program_.nodes[node].type; }

    // The only place nodes are created. The node's index is its position in program_.nodes, and
    // offsets_ and depths_ get an entry at the same index. A node's depth is one more than its
    // deepest child's.
    std::uint32_t Add(ExpressionNode node, std::size_t offset) {
        int depth = 1;
        for (std::uint8_t i = 0; i < node.argument_count; ++i) {
            depth = std::max(depth, depths_[node.arguments[i]] + 1);
        }
        // A constant has depth 1 and -(-5) has depth 3; a tree deeper than kMaxNesting is refused
        // here even when the recursion that built it stayed shallow, as in a long chain of
        // left-associative operators.
        if (depth > kMaxNesting) throw ParseFailure{offset, "The expression is nested too deeply"};
        program_.nodes.push_back(std::move(node));
        offsets_.push_back(offset);
        depths_.push_back(depth);
        return static_cast<std::uint32_t>(program_.nodes.size() - 1);
    }

    // Counts the levels the parser descends through (parentheses, signs, negations).
    class Nesting {
    public:
        // Raises the live recursion count on entry and lowers it in the destructor, also when a
        // ParseFailure unwinds through it. This bounds the call depth before any node exists,
        // which Add's depth check cannot do.
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.nesting_ > kMaxNesting) {
                parser_.Fail(parser_.Peek(), "The expression is nested too deeply");
            }
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    // operand_type keeps its numeric default unless a caller passes one, which Relation does; at
    // most three arguments fit a node.
    std::uint32_t AddOperation(Op op, Type type, std::initializer_list<std::uint32_t> arguments,
                               std::size_t offset, Type operand_type = Type::kNumeric) {
        ExpressionNode node;
        node.op = op;
        node.type = type;
        node.operand_type = operand_type;
        for (std::uint32_t argument : arguments) node.arguments[node.argument_count++] = argument;
        return Add(std::move(node), offset);
    }

    // Memo and binary fields are read by EMPTY() only.
    void RequireValue(std::uint32_t node, std::string_view where) const {
        // Only field nodes ever have type kOther: constants and operators never produce it, and
        // Call replaces the kOther result of IIF and DESCEND. That makes node.field a valid index
        // here.
        if (TypeOf(node) != Type::kOther) return;
        const FieldInfo& field = fields_[static_cast<std::size_t>(program_.nodes[node].field)];
        Fail(node, fmt::format("Memo field {} can be used only in EMPTY(), not in {}", field.Name(),
                               where));
    }

    // Returns the node unchanged so a check can wrap a parse call, as in Logical(Conjunction(),
    // ".OR.").
    std::uint32_t Logical(std::uint32_t node, std::string_view operator_name) const {
        RequireValue(node, operator_name);
        if (TypeOf(node) != Type::kLogical) {
            Fail(node, fmt::format("{} needs logical operands, not {}", operator_name,
                                   ExpressionTypeName(TypeOf(node))));
        }
        return node;
    }

    // The lowest level and the entry point for parentheses and function arguments, so its Nesting
    // counts each of those. The left operand is checked before the right one is parsed, so its
    // error is reported first.
    std::uint32_t Disjunction() {
        Nesting nesting(*this);
        std::uint32_t left = Conjunction();
        while (Peek().kind == TokenKind::kOr) {
            std::size_t offset = Take().offset;
            Logical(left, ".OR.");
            std::uint32_t right = Logical(Conjunction(), ".OR.");
            left = AddOperation(Op::kOr, Type::kLogical, {left, right}, offset);
        }
        return left;
    }

    // Left-associative: "A .AND. B .AND. C" builds AND(AND(A, B), C). .AND. binds tighter than
    // .OR.
    std::uint32_t Conjunction() {
        std::uint32_t left = Negation();
        while (Peek().kind == TokenKind::kAnd) {
            std::size_t offset = Take().offset;
            Logical(left, ".AND.");
            std::uint32_t right = Logical(Negation(), ".AND.");
            left = AddOperation(Op::kAnd, Type::kLogical, {left, right}, offset);
        }
        return left;
    }

    // The operand is another Negation, so ".NOT. .NOT. A" recurses. Because Negation sits above
    // Relation, ".NOT. A = B" negates the comparison.
    std::uint32_t Negation() {
        if (Peek().kind != TokenKind::kNot) return Relation();
        Nesting nesting(*this);
        std::size_t offset = Take().offset;
        std::uint32_t operand = Logical(Negation(), ".NOT.");
        return AddOperation(Op::kNot, Type::kLogical, {operand}, offset);
    }

    static bool RelationOp(TokenKind kind, Op& op) {
        switch (kind) {
            case TokenKind::kEqual: op = Op::kEqual; return true;
            case TokenKind::kNotEqual: op = Op::kNotEqual; return true;
            case TokenKind::kLess: op = Op::kLess; return true;
            case TokenKind::kLessEqual: op = Op::kLessEqual; return true;
            case TokenKind::kGreater: op = Op::kGreater; return true;
            case TokenKind::kGreaterEqual: op = Op::kGreaterEqual; return true;
            case TokenKind::kContains: op = Op::kContains; return true;
            default: return false;
        }
    }

    // Both sides are sums, so "A + 1 > B" compares the whole sum. In a chain the left side is the
    // logical result of the previous relation, which means only = and <> with a logical right side
    // can follow.
    std::uint32_t Relation() {
        std::uint32_t left = Sum();
        Op op = Op::kEqual;
        while (RelationOp(Peek().kind, op)) {
            const Token& relation = Take();
            // The operator text as written, used in the messages below.
            std::string name(text_.substr(relation.offset, relation.length));
            std::uint32_t right = Sum();
            // Unlike .AND., .OR. and the products, both sides are parsed before either is checked,
            // so a memo field on the right is reported even when the left one is also invalid.
            RequireValue(left, "a comparison");
            RequireValue(right, "a comparison");
            Type type = TypeOf(left);
            if (op == Op::kContains) {
                if (type != Type::kString || TypeOf(right) != Type::kString) {
                    Fail(relation, "$ needs a string on both sides");
                }
            } else if (type != TypeOf(right)) {
                Fail(relation,
                     fmt::format("{} cannot compare {} with {}", name, ExpressionTypeName(type),
                                 ExpressionTypeName(TypeOf(right))));
            } else if (type == Type::kLogical && op != Op::kEqual && op != Op::kNotEqual) {
                Fail(relation, fmt::format("Logical values cannot be ordered with {}", name));
            }
            // The node records the operands' type in operand_type, because its own type is always
            // logical.
            left = AddOperation(op, Type::kLogical, {left, right}, relation.offset, type);
        }
        return left;
    }

    // Accepted pairs: number ± number, string + string (concatenation), date ± number, number +
    // date, and date − date, which yields a day count. Every other pair fails at the sign.
    std::uint32_t Sum() {
        std::uint32_t left = Product();
        while (Peek().kind == TokenKind::kPlus || Peek().kind == TokenKind::kMinus) {
            const Token& sign = Take();
            bool plus = sign.kind == TokenKind::kPlus;
            std::uint32_t right = Product();
            RequireValue(left, "a sum");
            RequireValue(right, "a sum");
            Type a = TypeOf(left);
            Type b = TypeOf(right);
            if (a == Type::kNumeric && b == Type::kNumeric) {
                left = AddOperation(plus ? Op::kAdd : Op::kSubtract, Type::kNumeric, {left, right},
                                    sign.offset);
            } else if (plus && a == Type::kString && b == Type::kString) {
                left = AddOperation(Op::kConcat, Type::kString, {left, right}, sign.offset);
            } else if (a == Type::kDate && b == Type::kNumeric) {
                left = AddOperation(plus ? Op::kDatePlus : Op::kDateMinus, Type::kDate,
                                    {left, right}, sign.offset);
            } else if (plus && a == Type::kNumeric && b == Type::kDate) {
                // The operands are swapped so that kDatePlus always has the date first; 5 + DATE()
                // becomes kDatePlus(DATE(), 5).
                left = AddOperation(Op::kDatePlus, Type::kDate, {right, left}, sign.offset);
            } else if (!plus && a == Type::kDate && b == Type::kDate) {
                left =
                    AddOperation(Op::kDateDifference, Type::kNumeric, {left, right}, sign.offset);
            } else {
                Fail(sign, fmt::format("{} cannot join {} and {}", plus ? '+' : '-',
                                       ExpressionTypeName(a), ExpressionTypeName(b)));
            }
        }
        return left;
    }

    std::uint32_t Numeric(std::uint32_t node, char operator_sign) const {
        RequireValue(node, "a calculation");
        if (TypeOf(node) != Type::kNumeric) {
            Fail(node, fmt::format("{} needs numbers, not {}", operator_sign,
                                   ExpressionTypeName(TypeOf(node))));
        }
        return node;
    }

    // Binds tighter than + and −. Its operands come from Signed, so "2*-3" parses as 2 * (−3).
    std::uint32_t Product() {
        std::uint32_t left = Signed();
        while (Peek().kind == TokenKind::kStar || Peek().kind == TokenKind::kSlash) {
            const Token& sign = Take();
            bool times = sign.kind == TokenKind::kStar;
            char symbol = times ? '*' : '/';
            Numeric(left, symbol);
            std::uint32_t right = Numeric(Signed(), symbol);
            left = AddOperation(times ? Op::kMultiply : Op::kDivide, Type::kNumeric, {left, right},
                                sign.offset);
        }
        return left;
    }

    // Unary signs bind tighter than * and /, so "-2*3" is (−2) * 3. Each sign adds a level to
    // Nesting, which bounds inputs such as a long run of minus signs.
    std::uint32_t Signed() {
        Nesting nesting(*this);
        if (Peek().kind == TokenKind::kMinus) {
            std::size_t offset = Take().offset;
            std::uint32_t operand = Numeric(Signed(), '-');
            return AddOperation(Op::kNegate, Type::kNumeric, {operand}, offset);
        }
        if (Peek().kind == TokenKind::kPlus) {
            Take();
            // A unary plus only checks that its operand is numeric and adds no node.
            return Numeric(Signed(), '+');
        }
        return Primary();
    }

    // Shared by every literal: number holds numeric and logical values (1 for .T., 0 for .F.), and
    // text holds strings.
    std::uint32_t Constant(Type type, double number, std::string text, std::size_t offset) {
        ExpressionNode node;
        node.op = Op::kConstant;
        node.type = type;
        node.number = number;
        node.text = std::move(text);
        return Add(std::move(node), offset);
    }

    std::uint32_t Primary() {
        const Token& token = Take();
        switch (token.kind) {
            case TokenKind::kNumber:
                return Constant(Type::kNumeric, token.number, {}, token.offset);
            case TokenKind::kString: return Constant(Type::kString, 0, token.text, token.offset);
            case TokenKind::kTrue: return Constant(Type::kLogical, 1, {}, token.offset);
            case TokenKind::kFalse: return Constant(Type::kLogical, 0, {}, token.offset);
            case TokenKind::kLeftParenthesis: {
                // Parentheses add no node of their own; the inner node is returned as it is, with
                // the offset of the inner node.
                std::uint32_t inner = Disjunction();
                if (!TakeIf(TokenKind::kRightParenthesis)) {
                    Fail(Peek(), fmt::format("\")\" expected instead of {}", Quoted(Peek())));
                }
                return inner;
            }
            case TokenKind::kName:
                // A name followed by "(" is a call, anything else is a field, so a function name
                // without parentheses is looked up as a field.
                if (Peek().kind == TokenKind::kLeftParenthesis) return Call(token);
                return Field(token);
            case TokenKind::kEnd: Fail(token, "The expression ends too early");
            default: Fail(token, fmt::format("A value was expected instead of {}", Quoted(token)));
        }
    }

    // Linear search ignoring letter case; the first field whose name matches wins, and its index
    // goes into node.field.
    std::uint32_t Field(const Token& name) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (EqualsIgnoringCase(fields_[i].Name(), name.text)) {
                ExpressionNode node;
                node.op = Op::kField;
                node.type = FieldExpressionType(fields_[i]);
                node.field = static_cast<int>(i);
                return Add(std::move(node), name.offset);
            }
        }
        Fail(name, fmt::format("Unknown field {}", name.text));
    }

    // The names in kFunctions are distinct, so at most one row matches the name exactly.
    std::uint32_t Call(const Token& name) {
        const Signature* function = nullptr;
        for (const Signature& candidate : kFunctions) {
            if (candidate.name == name.text) function = &candidate;
        }
        if (function == nullptr) Fail(name, fmt::format("Unknown function {}", name.text));
        // Primary has already seen this "(" through Peek before calling.
        Take();  // "("
        std::vector<std::uint32_t> arguments;
        // Empty parentheses give zero arguments; each argument is a full Disjunction, so it may
        // hold any operator.
        if (Peek().kind != TokenKind::kRightParenthesis) {
            do {
                arguments.push_back(Disjunction());
            } while (TakeIf(TokenKind::kComma));
        }
        if (!TakeIf(TokenKind::kRightParenthesis)) {
            Fail(Peek(), fmt::format("\")\" expected instead of {}", Quoted(Peek())));
        }
        int count = static_cast<int>(arguments.size());
        // This has to come before the type loop: accepts has three places, and a call with more
        // arguments would index past them.
        if (count < function->min_arguments || count > function->max_arguments) {
            Fail(name, ArgumentCountText(*function));
        }
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            Accepts accepts = function->accepts[i];
            Type type = TypeOf(arguments[i]);
            if (!Admits(accepts, type)) {
                // A memo field gets the memo-specific message from RequireValue instead of the
                // general one below.
                if (type == Type::kOther) RequireValue(arguments[i], function->name);
                Fail(arguments[i],
                     fmt::format("Argument {} of {} must be {}, not {}", i + 1, function->name,
                                 AcceptedName(accepts), ExpressionTypeName(type)));
            }
        }
        ExpressionNode node;
        node.op = function->op;
        node.type = function->result;
        node.argument_count = static_cast<std::uint8_t>(count);
        for (std::size_t i = 0; i < arguments.size(); ++i) node.arguments[i] = arguments[i];
        switch (function->op) {
            case Op::kIif:
                if (TypeOf(arguments[1]) != TypeOf(arguments[2])) {
                    Fail(arguments[2],
                         fmt::format("The results of IIF must have one type, not {} and {}",
                                     ExpressionTypeName(TypeOf(arguments[1])),
                                     ExpressionTypeName(TypeOf(arguments[2]))));
                }
                // IIF takes the common type of its two results, and that type is also recorded as
                // operand_type.
                node.type = node.operand_type = TypeOf(arguments[1]);
                break;
            case Op::kDescend:
                node.operand_type = TypeOf(arguments[0]);
                // DESCEND of a date is numeric; for any other operand type it keeps that type.
                node.type = node.operand_type == Type::kDate ? Type::kNumeric : node.operand_type;
                break;
            case Op::kEmpty:
                node.operand_type = TypeOf(arguments[0]);
                // EMPTY of a field asks about the cell, not the value it reads as.
                if (program_.nodes[arguments[0]].op == Op::kField) {
                    node.op = Op::kEmptyField;
                    node.field = program_.nodes[arguments[0]].field;
                }
                break;
            default: break;
        }
        // The call node is placed after its arguments, and errors about it point at the function
        // name.
        return Add(std::move(node), name.offset);
    }

    std::string_view text_;
    std::span<const FieldInfo> fields_;
    ExpressionProgram& program_;
    std::vector<Token> tokens_;
    // Index of the next token that has not been taken.
    std::size_t next_ = 0;
    std::vector<std::size_t> offsets_;  // byte offset of each node's text
    std::vector<int> depths_;           // levels of each node's subtree
    // Number of Nesting guards currently alive.
    int nesting_ = 0;
};

}  // namespace

// DateTime fields read as dates, and the memo-like kinds read as kOther. Every kind not listed
// reads as numeric.
ExpressionType FieldExpressionType(const FieldInfo& field) {
    switch (field.Kind()) {
        case FieldKind::kCharacter:
        case FieldKind::kRaw: return Type::kString;
        case FieldKind::kLogical: return Type::kLogical;
        case FieldKind::kDate:
        case FieldKind::kDateTime: return Type::kDate;
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral: return Type::kOther;
        default: return Type::kNumeric;
    }
}

// The program is reset before parsing and again on failure, so a caller never sees a partial tree;
// error is written only when the parse fails.
bool ParseExpression(std::string_view text, std::span<const FieldInfo> fields,
                     ExpressionProgram& program, ExpressionError& error) {
    program = {};
    try {
        Parser(text, fields, program).Parse();
        return true;
    } catch (const ParseFailure& failure) {
        // Converts a byte offset into a 1-based character count; a failure at byte 4 of an ASCII
        // text is reported at position 5.
        error.position = Utf8Length(text.substr(0, failure.offset)) + 1;
        error.reason = failure.reason;
        program = {};
        return false;
    }
}

}  // namespace vorlant
