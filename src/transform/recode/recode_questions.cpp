/*
 * Dialog-side checks before a recode, rank, dummy or quick transform runs. Each returns false as
 * soon as a fault is shown or a question is answered No. Prompts are built by joining catalogue
 * texts, fetched by number through Text, with the trimmed, upper-cased names. The Preferences
 * decide which questions are asked at all.
 */
#include "transform/recode/recode_questions.h"

#include <optional>
#include <string>

#include "core/datafile/data_file.h"
#include "core/dictionary/variable_names.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "transform/recode/recode_rules.h"

namespace vorlant {
namespace {

// Catalogue entry numbers of the prompt fragments; the functions below join them to names in a
// fixed order.
constexpr int kTextAndReplace = 581;
constexpr int kTextSureCreate = 582;
constexpr int kTextSureRecode = 584;
constexpr int kTextSureTransform = 585;
constexpr int kTextCreate = 590;
constexpr int kTextDummyVariables = 595;
constexpr int kTextInto = 605;
constexpr int kTextIntoRanks = 606;
constexpr int kTextReplaceExisting = 616;
constexpr int kTextReplaceValues = 619;
constexpr int kTextVariableQuestion = 630;

std::string Text(int number) {
    return CatalogueText(number);
}

}  // namespace

bool CheckRecodeDialog(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                       const RecodeRequest& request) {
    // The name is trimmed and upper-cased first, so the existence check and the question both use
    // the form the dictionary is searched with.
    std::string target = UpperCaseName(TrimView(request.target));
    if (!CheckVariableName(target, ui)) return false;
    // Only the character and parenthesis check runs here; no parsing is tried.
    if (std::optional<std::string> fault = CheckRulesText(request.rules)) {
        ui.ShowError(*fault);
        return false;
    }
    bool exists = file.dictionary().Find(target) >= 0;
    // Only one preference applies, chosen by whether the target exists. When it is off, the answer
    // is true without asking.
    if (exists && preferences.ConfirmTransformation()) {
        return ui.AskConfirmation(Text(kTextSureTransform) + target);
    }
    if (!exists && preferences.ConfirmNewVar()) {
        return ui.AskConfirmation(Text(kTextSureCreate) + target);
    }
    return true;
}

bool ConfirmRank(UserInterface& ui, const Preferences& preferences, std::string_view name) {
    return !preferences.ConfirmTransformation() ||
           ui.AskConfirmation(Text(kTextSureTransform) + std::string(name) + Text(kTextIntoRanks));
}

bool CheckDummyPrefix(std::string_view prefix, UserInterface& ui) {
    // The prefix is tested as generated names will use it: "age" is checked as "AGE01".
    return CheckVariableName(UpperCaseName(TrimView(prefix)) + "01", ui);
}

bool ConfirmDummyVariables(UserInterface& ui, const Preferences& preferences, int created,
                           int replaced) {
    // One question covers both cases. It is skipped only when both preferences are off.
    if (!preferences.ConfirmTransformation() && !preferences.ConfirmNewVar()) return true;
    return ui.AskConfirmation(Text(kTextCreate) + std::to_string(created) + Text(kTextAndReplace) +
                              std::to_string(replaced) + Text(kTextDummyVariables));
}

bool CheckNumRecodeDialog(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                          const NumRecodeRequest& request) {
    std::string target = UpperCaseName(TrimView(request.target));
    std::string source = UpperCaseName(TrimView(request.source));
    if (!CheckVariableName(target, ui)) return false;
    if (preferences.ConfirmTransformation() &&
        !ui.AskConfirmation(Text(kTextSureRecode) + source + Text(kTextInto) + target + "?")) {
        return false;
    }
    // No replace question is asked when the target is the source or does not exist yet.
    if (target == source || file.dictionary().Find(target) < 0) return true;
    std::string replace = Text(kTextReplaceExisting);
    // Only the first "%s" is filled with the target name; a text without one is used as it stands.
    if (std::size_t at = replace.find("%s"); at != std::string::npos) {
        replace.replace(at, 2, target);
    }
    return ui.AskConfirmation(replace + Text(kTextVariableQuestion));
}

bool ConfirmQuickTransform(UserInterface& ui, const Preferences& preferences,
                           std::string_view name) {
    return !preferences.ConfirmTransformation() ||
           ui.AskConfirmation(Text(kTextReplaceValues) + std::string(name) + "?");
}

}  // namespace vorlant
