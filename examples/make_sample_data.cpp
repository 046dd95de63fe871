// Writes the sample survey the demonstration script opens: SURVEY.DBF with its
// dictionary (descriptions, display widths, missing values, value labels shared between
// the rating items) and sets of variables. The cases are drawn from a fixed seed, so
// every run writes the same file.
//
// Usage: make_sample_data FOLDER [CASES]

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/dictionary/value_labels.h"
#include "platform/base/random_generator.h"
#include "platform/table/table_operations.h"
#include "platform/text/date_time.h"
#include "shell/batch/batch_user_interface.h"

namespace {

namespace fs = std::filesystem;
using vorlant::RandomGenerator;

// Number of cases written when the CASES argument is left out.
constexpr int kDefaultCases = 320;
// Fixed generator seed: with the same CASES, every run writes the same values.
constexpr std::uint32_t kSeed = 20240611;

// One entry per field, separated by semicolons, in the order MakeCase fills its values. main
// writes values by position, so field 0 gets the ID and field 15 the third news mention.
constexpr std::string_view kFields =
    "ID,INTEGER,4;SEX,INTEGER,4;AGE,N,3,0;REGION,INTEGER,4;CITY,C,16;EDUC,INTEGER,4;"
    "HOURS,N,5,1;INCOME,DOUBLE,10,2;INTERVIEW,DATE,8;SAT_JOB,INTEGER,4;SAT_PAY,INTEGER,4;"
    "SAT_TEAM,INTEGER,4;SAT_LIFE,INTEGER,4;NEWS1,INTEGER,4;NEWS2,INTEGER,4;NEWS3,INTEGER,4";

// A field's value in one case; empty for a missing cell.
struct Case {
    // One string per field of kFields, written through SetText, so numbers are held here as text.
    std::vector<std::string> values;
};

// Returns an index with probability proportional to its weight. A uniform draw scaled by the total
// is reduced by each weight until it falls inside one. Example: weights {30,25,25,20} and a draw
// of 0.6 give 60; 60-30=30, 30-25=5, and 5<25, so the index is 2. If rounding leaves the draw past
// every weight, the last index is returned.
int Pick(RandomGenerator& random, const std::vector<double>& weights) {
    double total = 0;
    for (double weight : weights) total += weight;
    double draw = random.Real() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (draw < weights[i]) return static_cast<int>(i);
        draw -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

// Formats with exactly `decimals` digits after the point; for example, Fixed(2450.5, 2) gives
// "2450.50". An empty string comes back if the 32-byte buffer is too small, and main would then
// leave that cell unset.
std::string Fixed(double value, int decimals) {
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

// A rating from 1 to 5 around a latent score.
int Rating(double latent) {
    // The cut points are symmetric around zero: a latent score of 0 gives 3, 1.0 gives 4 and -2
    // gives 1.
    if (latent < -1.3) return 1;
    if (latent < -0.4) return 2;
    if (latent < 0.4) return 3;
    if (latent < 1.3) return 4;
    return 5;
}

// The order of the random calls fixes which values a seed yields, so adding or moving any draw
// changes this case and every later one. Values are chained: age sets the education weights and
// retirement, education and hours set income, and income drives the satisfaction ratings.
Case MakeCase(RandomGenerator& random, int id) {
    static const std::vector<std::vector<std::string>> kCities = {
        {"Northfield", "Harbourtown", "Pine Ridge"},
        {"Southport", "Riverbend"},
        {"Eastwick", "Old Mill", "Greenvale"},
        {"Westford", "Lakeside"}};
    // Day number of the earliest interview; each interview date falls 0 to 60 days after it.
    const double start = *vorlant::DayNumberFromDate({2024, 3, 1});

    int sex = random.Real() < 0.52 ? 1 : 2;
    // Age is normal around 45 with spread 15, rounded to whole years and kept within 18..88.
    // Whether age is missing is drawn separately, so age still drives later values when its cell
    // is left empty.
    double age = std::clamp(std::round(45 + 15 * random.Normal()), 18.0, 88.0);
    bool age_missing = random.Real() < 0.02;
    int region = Pick(random, {30, 25, 25, 20});
    // `region` is a 0-based index into kCities; the stored code is region + 1.
    const std::vector<std::string>& cities = kCities[static_cast<std::size_t>(region)];
    const std::string& city = cities[random.Below(static_cast<std::uint32_t>(cities.size()))];
    // Respondents over 60 lean toward levels 1 and 2; the weights apply to levels 1 to 4.
    int educ = 1 + Pick(random, age > 60 ? std::vector<double>{35, 35, 20, 10}
                                         : std::vector<double>{10, 35, 25, 30});
    bool educ_refused = random.Real() < 0.03;

    // Everyone aged 66 or more is retired, and so are 30 percent of those aged 60 to 65. Retired
    // respondents get zero hours and no job, pay or team ratings.
    bool retired = age >= 66 || (age >= 60 && random.Real() < 0.3);
    double hours = 0;
    if (!retired) {
        // One in five works part time, around 18 hours; the others work around 39. Doubling,
        // rounding and halving gives half-hour steps; for example, 38.7 becomes 77.4, then 77,
        // then 38.5.
        hours = random.Real() < 0.2 ? 18 + 6 * random.Normal() : 39 + 5 * random.Normal();
        hours = std::clamp(std::round(hours * 2) / 2, 4.0, 65.0);
    }
    static const double kBasePay[] = {1900, 2450, 2700, 3700};
    // Workers get the base pay of their education level, scaled by hours over 39, plus 18 per year
    // of age above 18, capped at 40 years. Example: level 2, 39 hours, age 30 gives 2450 + 216 =
    // 2666 before the log-normal noise.
    double income = retired ? 1450 + 90 * educ
                            : kBasePay[educ - 1] * hours / 39 + 18 * std::min(age - 18, 40.0);
    income = std::round(income * std::exp(0.22 * random.Normal()) * 100) / 100;
    // Drawn here, although it is used only when the income text is formed below, so that it takes
    // its place in the random sequence before the ratings.
    double income_draw = random.Real();

    // Wellbeing rises with log income relative to 2600. The pay rating reacts more strongly to the
    // same ratio, with a factor of 1.6.
    double wellbeing = 0.5 * std::log(income / 2600) + 0.8 * random.Normal();
    // 0 means the question was not asked; rating_text turns it into an empty cell.
    int sat_job = retired ? 0 : Rating(wellbeing + 0.7 * random.Normal());
    int sat_pay = retired ? 0 : Rating(1.6 * std::log(income / 2600) + 0.7 * random.Normal());
    int sat_team = retired ? 0 : Rating(0.3 + random.Normal());
    int sat_life = Rating(wellbeing + 0.2 + 0.5 * random.Normal());

    // Up to three sources of news: the young read online, the old watch television.
    std::vector<double> source_weights = {age / 20, 2, age / 30, 120 / age, 1};
    std::vector<int> news;
    // One, two or three sources, weighted 45, 35 and 20.
    int sources = 1 + Pick(random, {45, 35, 20});
    // Duplicates are drawn again until `sources` distinct codes are held. Every weight is
    // positive, because age is at least 18, and there are five codes, so the loop ends.
    while (static_cast<int>(news.size()) < sources) {
        int source = 1 + Pick(random, source_weights);
        if (std::find(news.begin(), news.end(), source) == news.end()) news.push_back(source);
    }

    // An asked rating becomes "9", the code Describe declares missing, with probability 0.03.
    auto rating_text = [&](int rating) {
        if (rating == 0) return std::string();  // not asked: retired respondents
        return random.Real() < 0.03 ? std::string("9") : std::to_string(rating);
    };
    std::string income_text = Fixed(income, 2);
    // Below 0.04 the income becomes the refusal code -1, declared missing in Describe; above 0.98
    // the cell is left empty.
    if (income_draw < 0.04) income_text = "-1";  // refused
    if (income_draw > 0.98) income_text.clear();

    Case result;
    // A braced list is evaluated left to right, so the interview date's draw comes before the four
    // rating_text draws, in field order.
    result.values = {std::to_string(id),
                     std::to_string(sex),
                     age_missing ? std::string() : Fixed(age, 0),
                     std::to_string(region + 1),
                     city,
                     educ_refused ? "9" : std::to_string(educ),
                     Fixed(hours, 1),
                     income_text,
                     vorlant::FormatDayNumber(start + random.Below(61), "yyyy-mm-dd"),
                     rating_text(sat_job),
                     rating_text(sat_pay),
                     rating_text(sat_team),
                     rating_text(sat_life)};
    // Always three news slots; unused mentions are empty strings and stay unset.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        result.values.push_back(slot < news.size() ? std::to_string(news[slot]) : "");
    }
    return result;
}

// Dictionary settings for one variable; `missing` becomes its first missing-value code.
struct Definition {
    std::string_view name;
    std::string_view description;
    int width;
    int decimals;
    std::string_view missing;
};

// Each name here must be a field of kFields, because Find's result is used directly as an index
// into `variables`.
void Describe(vorlant::Dictionary& dictionary) {
    const Definition kDefinitions[] = {
        {"ID", "Respondent number", 4, 0, ""},
        {"SEX", "Sex of the respondent", 4, 0, ""},
        {"AGE", "Age in years", 5, 0, ""},
        {"REGION", "Region of residence", 4, 0, ""},
        {"CITY", "Town of residence", 16, 0, ""},
        {"EDUC", "Highest completed education", 4, 0, "9"},
        {"HOURS", "Hours worked per week", 6, 1, ""},
        {"INCOME", "Monthly net income (EUR)", 10, 2, "-1"},
        {"INTERVIEW", "Date of the interview", 10, 0, ""},
        {"SAT_JOB", "Satisfaction with the job", 4, 0, "9"},
        {"SAT_PAY", "Satisfaction with the pay", 4, 0, "9"},
        {"SAT_TEAM", "Satisfaction with colleagues", 4, 0, "9"},
        {"SAT_LIFE", "Satisfaction with life as a whole", 4, 0, "9"},
        {"NEWS1", "Source of news, first mention", 4, 0, ""},
        {"NEWS2", "Source of news, second mention", 4, 0, ""},
        {"NEWS3", "Source of news, third mention", 4, 0, ""},
    };
    for (const Definition& definition : kDefinitions) {
        vorlant::VariableInfo& variable =
            dictionary.variables[static_cast<std::size_t>(dictionary.Find(definition.name))];
        variable.description = definition.description;
        variable.display_width = definition.width;
        variable.decimals = definition.decimals;
        variable.missing1 = definition.missing;
    }
    // Appends one LabelEntry per (value, label) pair to the named variable's list of value labels.
    auto labels = [&](std::string_view name, std::vector<std::pair<int, const char*>> entries) {
        std::vector<std::string>& list =
            dictionary.variables[static_cast<std::size_t>(dictionary.Find(name))].value_labels;
        for (const auto& [value, label] : entries) {
            list.push_back(vorlant::LabelEntry(std::to_string(value), label));
        }
    };
    labels("SEX", {{1, "Female"}, {2, "Male"}});
    labels("REGION", {{1, "North"}, {2, "South"}, {3, "East"}, {4, "West"}});
    labels(
        "EDUC",
        {{1, "Primary"}, {2, "Secondary"}, {3, "Vocational"}, {4, "University"}, {9, "No answer"}});
    labels("SAT_JOB", {{1, "Very dissatisfied"},
                       {2, "Dissatisfied"},
                       {3, "Neither"},
                       {4, "Satisfied"},
                       {5, "Very satisfied"},
                       {9, "No answer"}});
    labels("NEWS1",
           {{1, "Television"}, {2, "Radio"}, {3, "Newspaper"}, {4, "Internet"}, {5, "Friends"}});
    // Only SAT_JOB and NEWS1 hold their own labels. The other ratings and mentions are linked to
    // them, so one list serves each group.
    for (std::string_view item : {"SAT_PAY", "SAT_TEAM", "SAT_LIFE"}) {
        dictionary.SetLabelLink(dictionary.Find(item), dictionary.Find("SAT_JOB"));
    }
    for (std::string_view mention : {"NEWS2", "NEWS3"}) {
        dictionary.SetLabelLink(dictionary.Find(mention), dictionary.Find("NEWS1"));
    }
    dictionary.sets = {{"Background", {"SEX", "AGE", "REGION", "EDUC"}},
                       {"Satisfaction", {"SAT_JOB", "SAT_PAY", "SAT_TEAM", "SAT_LIFE"}},
                       {"News sources", {"NEWS1", "NEWS2", "NEWS3"}}};
}

// Prints the message with the program name on the error stream and returns exit status 1, so main
// can return it directly.
int Fail(const std::string& text) {
    std::cerr << "make_sample_data: " << text << '\n';
    return 1;
}

}  // namespace

// Exits with status 2 for wrong usage, 1 for any later failure and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: make_sample_data FOLDER [CASES]\n";
        return 2;
    }
    int cases = kDefaultCases;
    if (argc == 3) {
        std::string_view text = argv[2];
        // The whole argument must be read as a number of at least 1, so "12x", "" and "0" are
        // rejected.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cases);
        if (error != std::errc{} || end != text.data() + text.size() || cases < 1) {
            return Fail("CASES must be a whole number from 1");
        }
    }
    fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Fail("cannot create " + folder.string() + ": " + error.message());
    fs::path path = folder / "SURVEY.DBF";
    // Removes any earlier SURVEY.DBF and its companion files, so a rerun starts from nothing.
    vorlant::DeleteDataFileWithCompanions(path);
    if (vorlant::TableStatus created = vorlant::CreateTable(path, kFields); !created) {
        return Fail(created.ErrorText());
    }

    vorlant::BatchUserInterface ui("make_sample_data");
    // The file is opened through DataFile so its dictionary can be described and saved after the
    // records.
    vorlant::DataFile file(vorlant::DataFileServices{ui, {}, nullptr, nullptr});
    if (!file.Open(path)) return 1;
    vorlant::Table& table = file.table();
    RandomGenerator random(kSeed);
    for (int id = 1; id <= cases; ++id) {
        Case values = MakeCase(random, id);
        vorlant::TableStatus status = table.Append();
        // `status` keeps the first failure: once a SetText fails, no more fields are set and Post
        // is skipped.
        for (std::size_t field = 0; status && field < values.values.size(); ++field) {
            // Empty values are skipped, so those cells are left unset.
            if (!values.values[field].empty()) {
                status = table.SetText(static_cast<int>(field), values.values[field]);
            }
        }
        if (status) status = table.Post();
        if (!status) return Fail(status.ErrorText());
    }
    // The dictionary is described only after every case is posted; then the structure, value
    // labels and variable sets are saved.
    Describe(file.dictionary());
    if (!file.SaveStructure() || !file.SaveValueLabels() || !file.SaveVariableSets()) return 1;
    file.Close();
    std::cout << path.string() << ": " << cases << " cases\n";
    return 0;
}
