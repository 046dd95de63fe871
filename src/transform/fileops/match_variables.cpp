/*
 * Adds variables from another data file to the open one by matching key variables. CandidatesOf
 * splits the other file's names into keys, which the open file also has, and addable ones.
 * MatchVariables checks the request, then PairRecords links each visible open record to the first
 * visible record of the other file with an equal key. A filler then writes the paired values while
 * CloseAndRestructure adds the fields. On success the dictionary gets default entries for the new
 * variables. MatchCommandLines and MatchListing turn the request and report into the recorded
 * command and a listing.
 */
#include "transform/fileops/match_variables.h"

#include <memory>
#include <unordered_map>

#include "core/datafile/data_file.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_definition.h"
#include "platform/table/table.h"
#include "platform/text/letter_case.h"
#include "transform/fileops/case_key.h"
#include "transform/fileops/output_file.h"
#include "transform/fileops/value_copy.h"

namespace vorlant {
namespace {

constexpr int kTextNoIdenticalNames = 749;    // "No variable with identical names"
constexpr int kTextTooManyVariables = 750;    // "Too many variables"
constexpr int kTextCreateQuestion = 751;      // "Are you sure you want to create "
constexpr int kTextNewVariables = 752;        // " new variables"
constexpr int kTextAppendingVariables = 755;  // "Appending variables"
// A /KEEP line longer than this gets a new line before the next name.
constexpr std::size_t kKeepLineLimit = 74;
// Width of the count column in the listing.
constexpr int kCountWidth = 10;

// A name counts as shared when the open table finds a field by it; every other field of the other
// file can be added.
MatchCandidates CandidatesOf(const Table& data, const Table& other) {
    MatchCandidates candidates;
    for (const FieldInfo& field : other.Fields()) {
        (data.FieldIndex(field.Name()) >= 0 ? candidates.keys : candidates.addable)
            .push_back(field.Name());
    }
    return candidates;
}

// The variables to add: the kept ones the other file has and the open file has not, or
// every such variable without a /KEEP list.
std::vector<int> AddedFields(const Table& other, const MatchCandidates& candidates,
                             const std::vector<std::string>& keep) {
    std::vector<int> fields;
    for (const std::string& name : candidates.addable) {
        bool kept = keep.empty();
        // Wanted names are upper-cased before they are compared with the stored names; a wanted
        // name the other file lacks is ignored.
        for (const std::string& wanted : keep) kept = kept || AsciiUpper(wanted) == name;
        if (kept) fields.push_back(other.FieldIndex(name));
    }
    return fields;
}

// For each record number of the open table, the record of the other table it takes its
// values from (0 for none), with the counts of the report.
std::vector<std::uint32_t> PairRecords(const Table& data, const Table& other,
                                       const std::vector<std::string>& keys, MatchReport& report) {
    std::vector<int> data_fields;
    std::vector<int> other_fields;
    std::vector<bool> as_text;
    for (const std::string& key : keys) {
        data_fields.push_back(data.FieldIndex(key));
        other_fields.push_back(other.FieldIndex(key));
        // When one side is numeric and the other is not, both sides read that part as text so they
        // can still match.
        as_text.push_back(NumberKeyField(data.Field(data_fields.back())) !=
                          NumberKeyField(other.Field(other_fields.back())));
    }
    const CaseKeyReader data_keys(data.Fields(), data_fields, as_text);
    const CaseKeyReader other_keys(other.Fields(), other_fields, as_text);

    std::unordered_map<CaseKey, std::uint32_t, CaseKeyHash> lookup;
    CaseKey key;
    for (std::uint32_t record : other.VisibleRecords()) {
        const char* bytes = other.RecordBytes(record);
        // Records of the other file with an empty key part can never be matched, so they stay out
        // of the lookup.
        if (bytes == nullptr || other_keys.AnyEmpty(bytes)) continue;
        other_keys.Read(bytes, key);
        // Later records with the same key in the other file are ignored.
        lookup.try_emplace(key, record);  // the first record of a key wins
    }
    // Indexed by physical record number, so count + 1 entries leave index 0 unused; a 0 entry
    // means no pair.
    std::vector<std::uint32_t> pairs(static_cast<std::size_t>(data.PhysicalRecordCount()) + 1, 0);
    for (std::uint32_t record : data.VisibleRecords()) {
        const char* bytes = data.RecordBytes(record);
        if (bytes == nullptr) continue;
        // A record with an empty key part is counted as missing and is never looked up.
        if (data_keys.AnyEmpty(bytes)) {
            ++report.missing_key;
            continue;
        }
        data_keys.Read(bytes, key);
        auto found = lookup.find(key);
        if (found == lookup.end()) {
            ++report.unmatched;
        } else {
            ++report.matched;
            pairs[record] = found->second;
        }
    }
    return pairs;
}

// Writes the other record's values into the added fields of each paired record. A value
// a field cannot take is left empty, as a copy between files always did.
FieldValuesFiller PairedValuesFiller(const Table& other, std::vector<int> fields,
                                     std::vector<std::uint32_t> pairs) {
    // `other` is captured by reference, so the other table must stay open until the restructure
    // has run. Index `filled` matches the order of the added fields.
    return [&other, fields = std::move(fields), pairs = std::move(pairs)](
               std::uint32_t number, FilledRecord& record) -> TableStatus {
        // Records past the end or without a pair keep their new fields empty.
        if (number >= pairs.size() || pairs[number] == 0) return {};
        const char* bytes = other.RecordBytes(pairs[number]);
        if (bytes == nullptr) return {};
        double value = 0;
        std::string text;
        for (std::size_t filled = 0; filled < fields.size(); ++filled) {
            // The filled record takes memo contents as text only.
            const FieldInfo& from = other.Field(fields[filled]);
            // The route from a field to itself decides only how its value is read.
            CopyRoute route = RouteBetween(from, from);
            if (route == CopyRoute::kMemoBytes) {
                // A memo-bytes route on a field that is not a memo is skipped entirely.
                if (from.Kind() != FieldKind::kMemo) continue;
                route = CopyRoute::kMemoToText;
            }
            if (!ReadCopiedValue(other, fields[filled], bytes, route, value, text)) continue;
            // A failure other than a memo write is ignored, and the field stays empty.
            TableStatus status = route == CopyRoute::kNumber ? record.SetDouble(filled, value)
                                                             : record.SetText(filled, text);
            // A memo that cannot be written means the memo file failed: stop.
            if (!status && route == CopyRoute::kMemoToText) return status;
        }
        return {};
    };
}

}  // namespace

std::optional<MatchCandidates> FindMatchCandidates(DataFile& file,
                                                   const std::filesystem::path& other) {
    std::unique_ptr<Table> opened = OpenOtherDataFile(file, other, true);
    if (!opened) return std::nullopt;
    MatchCandidates candidates = CandidatesOf(file.table(), *opened);
    // Without a shared name no key can be chosen, so there is nothing to offer.
    if (candidates.keys.empty()) {
        file.services().ui.ShowError(CatalogueText(kTextNoIdenticalNames));
        return std::nullopt;
    }
    return candidates;
}

// For example, a count of 3 gives the question text, then "3", then the new-variables text and
// "?".
std::string MatchQuestion(std::size_t count) {
    return CatalogueText(kTextCreateQuestion) + std::to_string(count) +
           CatalogueText(kTextNewVariables) + "?";
}

std::optional<MatchReport> MatchVariables(DataFile& file, const MatchRequest& request) {
    UserInterface& ui = file.services().ui;
    std::unique_ptr<Table> other = OpenOtherDataFile(file, request.file, true);
    if (!other) return std::nullopt;
    const Table& from = *other;
    MatchCandidates candidates = CandidatesOf(file.table(), from);
    // The checks run in order: shared names, each key present in both files, something to add,
    // room for it, and the right last.
    if (candidates.keys.empty() || request.keys.empty()) {
        ui.ShowError(CatalogueText(kTextNoIdenticalNames));
        return std::nullopt;
    }
    for (const std::string& key : request.keys) {
        if (file.table().FieldIndex(key) < 0 || from.FieldIndex(key) < 0) {
            ui.ShowError(CatalogueText(catalogue::kVariableLead) + key +
                         CatalogueText(catalogue::kNotFound));
            return std::nullopt;
        }
    }
    std::vector<int> added = AddedFields(from, candidates, request.keep);
    if (added.empty()) {
        ui.ShowError(CatalogueText(catalogue::kVariableDefinitionMissing));
        return std::nullopt;
    }
    if (file.table().FieldCount() + static_cast<int>(added.size()) > kMaxVariables) {
        ui.ShowError(CatalogueText(kTextTooManyVariables));
        return std::nullopt;
    }
    // The right is asked for only after every other refusal has been ruled out.
    if (!file.Require(Right::kCreateVariables)) return std::nullopt;

    MatchReport report;
    RestructurePlan plan;
    // plan.added follows the order of `added`, which the filler's index relies on.
    for (int field : added) {
        plan.added.push_back(from.Field(field).definition);
        report.added.push_back(from.Field(field).Name());
    }
    // PairRecords runs now, while the open table can still be read, and fills the report's counts.
    plan.fill =
        PairedValuesFiller(from, added, PairRecords(file.table(), from, request.keys, report));
    // The saved view is restored whether or not the restructure succeeded.
    ViewState view = file.View();
    bool done = file.CloseAndRestructure(plan);
    if (done) {
        for (const FieldDefinition& definition : plan.added) {
            // Dictionary entries are appended in the same order as the new fields.
            file.dictionary().variables.push_back(DefaultVariableInfo(DescribeField(definition)));
        }
        file.SaveStructure();
    }
    file.Reopen(view);
    if (!done) return std::nullopt;
    file.SaveStructure();
    return report;
}

std::vector<std::string> MatchCommandLines(const MatchRequest& request) {
    std::string first =
        "MATCH FILE=\"" + request.file.string() + "\" KEY=\"" + JoinedNames(request.keys) + "\"";
    // Without /KEEP the command is a single line.
    if (request.keep.empty()) return {first + ";"};
    std::vector<std::string> lines{first, "/KEEP"};
    for (const std::string& name : request.keep) {
        // The length is checked before a name is added, so a line can pass the limit by one name;
        // a line of 74 characters still takes the next name.
        if (lines.back().size() > kKeepLineLimit) lines.emplace_back();
        lines.back() += " " + name;
    }
    lines.back() += ";";
    return lines;
}

std::vector<std::string> MatchListing(const MatchRequest& request, const MatchReport& report) {
    auto count_line = [](std::string_view text, std::uint64_t count) {
        // The label is padded to a 28-character column and followed by the count in a field 10
        // characters wide.
        return PadRight(text, 28) + IntText(static_cast<long long>(count), kCountWidth);
    };
    return {
        CatalogueText(kTextAppendingVariables),
        "",
        " File:      " + request.file.string(),
        " Key:       " + JoinedNames(request.keys),
        " Variables: " + JoinedNames(report.added),
        "",
        count_line(" Cases matched", report.matched),
        count_line(" Cases without a match", report.unmatched),
        count_line(" Cases with a missing key", report.missing_key),
    };
}

}  // namespace vorlant
