#include "analysis/recording/procedure_recording.h"

#include <fmt/format.h>

#include <string_view>

#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr std::size_t kLineLimit = 80;

// Appends words after one blank each (the first one directly when `joined` says so),
// ending a line before it would reach the limit.
class LineWrapper {
public:
    explicit LineWrapper(std::string first) : line_(std::move(first)) {}

    void Add(std::string_view word, bool joined = false) {
        std::string candidate = line_ + (joined ? "" : " ") + std::string(word);
        if (Utf8Length(candidate) >= kLineLimit && !joined) {
            lines_.push_back(line_);
            line_ = fmt::format(" {}", word);
        } else {
            line_ = std::move(candidate);
        }
    }
    void NewLine(std::string start) {
        lines_.push_back(line_);
        line_ = std::move(start);
    }
    std::vector<std::string> Finish(std::string_view ending) {
        lines_.push_back(line_ + std::string(ending));
        return std::move(lines_);
    }

private:
    std::vector<std::string> lines_;
    std::string line_;
};

}  // namespace

std::vector<std::string> RecordedProcedureLines(const ProcedureCommand& command) {
    std::vector<std::string_view> options;
    for (const std::string& word : command.option_words) {
        if (!word.empty() && word.front() != '&') options.push_back(word);
    }
    bool full = !command.option_words.empty() &&
                command.option_words.front().find("SAMPLING") != std::string::npos;
    LineWrapper lines((full ? "FULL " : "") + command.command_word);

    if (command.variables == RecordedVariables::kNone) {
        if (options.empty()) return lines.Finish("");
        lines.Add("/");
        for (std::size_t i = 0; i < options.size(); ++i) lines.Add(options[i], i == 0);
        return lines.Finish("");
    }

    // "by" without Y variables (a square correlation matrix) would leave a line that does
    // not run again; "with" matters only when both lists hold names.
    const bool by = command.variables == RecordedVariables::kYByX && !command.y_names.empty();
    const bool with = command.variables == RecordedVariables::kYWithX && !command.y_names.empty() &&
                      !command.x_names.empty();
    if (by || with) {
        for (const std::string& name : command.y_names) lines.Add(name);
        lines.Add(by ? "by" : "with");
        for (const std::string& name : command.x_names) lines.Add(name);
    } else {
        for (const std::string& name : command.x_names) lines.Add(name);
        for (const std::string& name : command.y_names) lines.Add(name);
    }
    if (options.empty()) return lines.Finish(";");
    lines.NewLine("  /");
    for (std::size_t i = 0; i < options.size(); ++i) lines.Add(options[i], i == 0);
    return lines.Finish(";");
}

}  // namespace vorlant
