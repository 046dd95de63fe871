/*
 * Implements AGGREGATE: groups the visible cases of the open data file by their break values and
 * writes one record per group to a new table. Each record holds the group's break values, then the
 * chosen statistics of each numeric variable. CheckAggregateRequest validates the request first.
 * AggregateFields fixes the output layout: breaks, then each variable's selected statistics in
 * enumeration order. FillGroupRecord must fill the fields in exactly that order. Aggregate
 * collects the groups, writes them sorted by key and commits only when every record was added.
 */
#include "transform/fileops/aggregate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/datafile/data_file.h"
#include "core/dictionary/missing_rules.h"
#include "core/dictionary/variable_info.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/field_definition.h"
#include "platform/table/table_writer.h"
#include "transform/fileops/case_key.h"
#include "transform/fileops/output_file.h"

namespace vorlant {
namespace {

struct StatisticText {
    std::string_view suffix;  // of the output variable's name
    std::string_view word;    // of the recorded command
};

// Indexed by the statistic's enumeration value, so this order must follow AggregateStatistic.
constexpr std::array<StatisticText, kAggregateStatisticCount> kStatisticTexts{{
    {"SUM", "SUM"},
    {"MEA", "MEAN"},
    {"SD", "STDDEV"},
    {"N", "COUNT"},
    {"MIN", "MIN"},
    {"MAX", "MAX"},
    {"1ST", "FIRST"},
    {"LST", "LAST"},
}};

// An output name is a base of at most six characters, "_" and a suffix of up to three, e.g.
// INCOME_MEA.
constexpr std::size_t kBaseLength = 6;
constexpr std::size_t kRecordedLineLimit = 80;
constexpr int kCountFieldLength = 4;
// Mean and standard deviation show more decimals than the values they come from.
constexpr int kExtraDecimals = 2;
constexpr int kMaxDoubleDecimals = 15;

bool IsNumericVariable(FieldType type) {
    return InFilterClass(type, FilterClass::kNumeric);
}

// The bases of the aggregated variables' output names, in the request's order.
std::vector<std::string> OutputBases(const std::vector<std::string>& variables) {
    std::vector<std::string> bases;
    std::unordered_set<std::string> taken;
    for (const std::string& variable : variables) {
        std::string base = variable.substr(0, kBaseLength);
        // A base already taken has its tail replaced by the smallest number that frees it. E.g.
        // INCOME1 and INCOME2 both truncate to INCOME; the second becomes INCOM2, and a third,
        // INCOME3, becomes INCOM3.
        for (int number = 2; taken.contains(base); ++number) {
            std::string digits = std::to_string(number);
            base = variable.substr(0, kBaseLength - digits.size()) + digits;
        }
        taken.insert(base);
        bases.push_back(base);
    }
    return bases;
}

FieldDefinition StatisticField(const FieldDefinition& source, AggregateStatistic statistic,
                               std::string name) {
    switch (statistic) {
        case AggregateStatistic::kSum:
            // SUM keeps the source's decimals; MEAN and SD get two more, capped at 15, e.g. 2
            // decimals become 4.
            return {std::move(name), FieldKind::kDouble, 8, source.decimals};
        case AggregateStatistic::kMean:
        case AggregateStatistic::kSd:
            return {std::move(name), FieldKind::kDouble, 8,
                    std::min(source.decimals + kExtraDecimals, kMaxDoubleDecimals)};
        case AggregateStatistic::kCount:
            return {std::move(name), FieldKind::kInteger, kCountFieldLength, 0};
        // MIN, MAX, FIRST and LAST are values of the variable itself, so they take its definition
        // with only the name changed.
        default: {
            FieldDefinition same = source;
            same.name = std::move(name);
            return same;
        }
    }
}

// Integer fields take the nearest integer, halves to the even neighbour.
bool RoundsToInteger(const FieldInfo& field) {
    switch (field.Kind()) {
        case FieldKind::kInteger:
        case FieldKind::kSmallint: return true;
        case FieldKind::kNumeric:
        case FieldKind::kFloat: return field.Decimals() == 0;
        default: return false;
    }
}

// One variable's statistics within one group, by provisional means.
struct Accumulator {
    double count = 0;
    // Mean, squares and sum are held in long double, so the running updates carry more precision
    // than the doubles they are read back as.
    long double mean = 0;
    long double squares = 0;  // sum of squared deviations
    long double sum = 0;
    double minimum = 0;
    double maximum = 0;
    double first = 0;
    double last = 0;

    void Add(double value) {
        if (count == 0) {
            // first is set only by the first valid value and last by every one, so FIRST and LAST
            // follow record order.
            minimum = maximum = first = value;
        } else {
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
        }
        last = value;
        long double deviation = value - mean;
        // Provisional means: the squares use the old count and mean, so they must be updated
        // before the mean moves.
        squares += count * deviation * deviation / (count + 1);
        mean = (value + count * mean) / (count + 1);
        sum += value;
        ++count;
    }

    // Without a valid value the count and the sum are 0 and the rest missing; a standard
    // deviation needs two values.
    double Value(AggregateStatistic statistic) const {
        if (statistic == AggregateStatistic::kCount) return count;
        if (statistic == AggregateStatistic::kSum) return static_cast<double>(sum);
        if (count == 0) return SYSMIS;
        switch (statistic) {
            case AggregateStatistic::kMean: return static_cast<double>(mean);
            case AggregateStatistic::kSd:
                if (count < 2) return SYSMIS;
                // E.g. {2, 4}: squares 2, divisor 1, so SD = sqrt(2) ≈ 1.414.
                return squares != 0 ? static_cast<double>(std::sqrt(squares / (count - 1))) : 0.0;
            case AggregateStatistic::kMin: return minimum;
            case AggregateStatistic::kMax: return maximum;
            case AggregateStatistic::kFirst: return first;
            case AggregateStatistic::kLast: return last;
            default: return SYSMIS;
        }
    }
};

struct Group {
    CaseKey key;
    // The group's break fields are copied from this record.
    std::uint32_t first_record = 0;  // gives the break values
    std::vector<Accumulator> accumulators;
};

std::vector<int> Positions(const DataFile& file, const std::vector<std::string>& names) {
    std::vector<int> positions;
    for (const std::string& name : names) positions.push_back(file.dictionary().Find(name));
    return positions;
}

// The groups of the visible cases, in ascending order of their keys.
std::vector<Group> CollectGroups(const DataFile& file, const AggregateRequest& request) {
    const Table& table = file.table();
    const CaseKeyReader reader(table.Fields(), Positions(file, request.breaks));
    std::vector<int> variables = Positions(file, request.variables);
    std::vector<MissingRule> rules;
    for (int variable : variables) {
        rules.push_back(
            MissingRule::From(file.dictionary().variables[static_cast<std::size_t>(variable)]));
    }
    std::vector<std::uint32_t> records = table.VisibleRecords();
    // Sorting makes FIRST, LAST and each group's first record follow record order, whatever order
    // VisibleRecords returns.
    std::sort(records.begin(), records.end());

    std::vector<Group> groups;
    std::unordered_map<CaseKey, std::size_t, CaseKeyHash> index;
    CaseKey key;
    for (std::uint32_t record : records) {
        const char* bytes = table.RecordBytes(record);
        // A record without bytes is skipped and counts in no group.
        if (bytes == nullptr) continue;
        reader.Read(bytes, key);
        // A new key is given the next group index; either way found points at the key's entry.
        auto [found, added] = index.try_emplace(key, groups.size());
        if (added) groups.push_back({key, record, std::vector<Accumulator>(variables.size())});
        Group& group = groups[found->second];
        for (std::size_t v = 0; v < variables.size(); ++v) {
            double value = FieldDouble(table.Field(variables[v]), bytes);
            // Values the variable's missing rules reject are not added, so they change no
            // statistic, COUNT included.
            if (!rules[v].IsMissing(value)) group.accumulators[v].Add(value);
        }
    }
    // Groups leave in ascending key order, not in order of first appearance.
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.key < b.key; });
    return groups;
}

// The output record of one group in `record` (a blank record of the output table).
TableStatus FillGroupRecord(const Table& source, const std::vector<int>& breaks,
                            const AggregateRequest& request, const TableLayout& layout,
                            const Group& group, std::string& record) {
    const char* first = source.RecordBytes(group.first_record);
    std::size_t field = 0;
    for (int position : breaks) {
        const FieldInfo& from = source.Field(position);
        const FieldInfo& to = layout.fields[field++];
        // Break bytes are copied raw, which relies on each output break field having the source's
        // definition, as AggregateFields gives it.
        std::memcpy(record.data() + to.offset, first + from.offset,
                    static_cast<std::size_t>(from.Length()));
    }
    for (const Accumulator& accumulator : group.accumulators) {
        // Same order and Has test as AggregateFields, so `field` advances in step with the layout.
        for (int s = 0; s < kAggregateStatisticCount; ++s) {
            auto statistic = static_cast<AggregateStatistic>(s);
            if (!request.Has(statistic)) continue;
            const FieldInfo& to = layout.fields[field++];
            double value = accumulator.Value(statistic);
            // SYSMIS is never rounded, so the missing marker reaches the encoder unchanged.
            if (value != SYSMIS && RoundsToInteger(to)) value = std::nearbyint(value);
            if (TableStatus status = EncodeDouble(to, record.data(), value); !status) {
                // The first failing field ends the record and its status is returned.
                return status;
            }
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> CheckAggregateRequest(const DataFile& file,
                                                 const AggregateRequest& request) {
    if (request.breaks.empty()) return "At least one break variable is required";
    if (request.variables.empty()) return "At least one new variable is required";
    auto chosen = std::count(request.statistics.begin(), request.statistics.end(), true);
    if (chosen == 0) return "No statistics selected";
    // Each variable yields one field per chosen statistic, plus one per break. E.g. 3 variables
    // with 2 statistics and 1 break make 7 fields.
    if (static_cast<long>(request.variables.size()) * chosen +
            static_cast<long>(request.breaks.size()) >
        kMaxAggregateVariables) {
        return "Too many variables";
    }
    const Dictionary& dictionary = file.dictionary();
    // Both lists share one loop; the pointer comparison tells which list a name came from. Only
    // variables must be numeric, and only breaks are refused as memo fields.
    for (const std::vector<std::string>* names : {&request.breaks, &request.variables}) {
        for (const std::string& name : *names) {
            int position = dictionary.Find(name);
            if (position < 0) return "Variable " + name + " not found";
            if (names == &request.variables &&
                !IsNumericVariable(dictionary.variables[static_cast<std::size_t>(position)].type)) {
                return name + " is not a numeric variable";
            }
            if (names == &request.breaks && IsMemoKind(file.Field(position).Kind())) {
                return "Variable " + name + " cannot be a break variable";
            }
        }
    }
    // No text means the request is accepted; any returned text is the message Aggregate shows.
    return std::nullopt;
}

std::vector<FieldDefinition> AggregateFields(const DataFile& file,
                                             const AggregateRequest& request) {
    std::vector<FieldDefinition> fields;
    for (int position : Positions(file, request.breaks)) {
        fields.push_back(file.Field(position).definition);
    }
    std::vector<std::string> bases = OutputBases(request.variables);
    std::vector<int> variables = Positions(file, request.variables);
    for (std::size_t v = 0; v < variables.size(); ++v) {
        const FieldDefinition& source = file.Field(variables[v]).definition;
        for (int s = 0; s < kAggregateStatisticCount; ++s) {
            auto statistic = static_cast<AggregateStatistic>(s);
            if (!request.Has(statistic)) continue;
            // E.g. base INCOME with MEAN gives INCOME_MEA.
            std::string name = bases[v] + "_" + std::string(kStatisticTexts[s].suffix);
            fields.push_back(StatisticField(source, statistic, std::move(name)));
        }
    }
    return fields;
}

std::vector<std::string> AggregateCommandLines(const AggregateRequest& request) {
    std::vector<std::string> lines{"AGGREGATE"};
    for (const std::string& variable : request.variables) {
        // A name that would bring the line to 80 characters or more starts a new, empty line, so
        // that line's first name is also preceded by a blank.
        if (lines.back().size() + 1 + variable.size() >= kRecordedLineLimit) lines.emplace_back();
        lines.back() += " " + variable;
    }
    lines.push_back("  /FILE=\"" + request.output.string() + "\"");
    lines.push_back("  /BREAK=\"" + JoinedNames(request.breaks) + "\"");
    std::string statistics = "  /";
    // Statistic words follow enumeration order, and the line ends the command with ";".
    for (int s = 0; s < kAggregateStatisticCount; ++s) {
        if (request.statistics[static_cast<std::size_t>(s)]) {
            statistics += ' ';
            statistics += kStatisticTexts[s].word;
        }
    }
    lines.push_back(statistics + ";");
    return lines;
}

bool Aggregate(DataFile& file, const AggregateRequest& request) {
    UserInterface& ui = file.services().ui;
    if (std::optional<std::string> refusal = CheckAggregateRequest(file, request)) {
        ui.ShowError(*refusal);
        return false;
    }
    std::filesystem::path output = TypedFileName(request.output);
    // An output that IsOpenDataFile reports as the open file is refused before anything is
    // written.
    if (IsOpenDataFile(file, output)) {
        ui.ShowError(IdenticalFileText());
        return false;
    }
    std::vector<FieldDefinition> fields = AggregateFields(file, request);
    TableStatus status = CheckTableDefinitions(fields);
    // A failed definition check is wrapped as the writer result, so one error path reports both
    // failures.
    auto writer = status ? TableWriter::Begin(output, fields, nullptr)
                         : TableResult<std::unique_ptr<TableWriter>>(status);
    if (!writer) {
        ui.ShowError(writer.ErrorText());
        return false;
    }
    std::vector<Group> groups = CollectGroups(file, request);
    std::vector<int> breaks = Positions(file, request.breaks);
    std::string record;
    for (const Group& group : groups) {
        // Each group starts from a fresh blank record, so nothing of the previous group carries
        // over.
        record = (*writer)->BlankRecord();
        status = FillGroupRecord(file.table(), breaks, request, (*writer)->Layout(), group, record);
        if (status) status = (*writer)->AddRecord(record.data());
        // The first failure stops the loop, and status stays failed, so nothing is committed.
        if (!status) break;
    }
    if (status) {
        // Companion files are removed and the table committed only after every record was added; a
        // failure here or earlier is shown below.
        RemoveCompanionFiles(output);
        status = (*writer)->Commit(ReplaceOrder::kMemoFirst);
    }
    if (!status) ui.ShowError(status.ErrorText());
    return status.Ok();
}

}  // namespace vorlant
