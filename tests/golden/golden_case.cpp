/*
 * Finds golden pages below a folder and runs one page through the real program in a fresh
 * temporary folder. RunGoldenCase makes work, home, config, data and tmp folders, and copies the
 * script and the fixtures named in its "* fixture:" comment lines into work. It then forks the
 * program with an environment pointed into that folder and stdin closed. Finally it reads the
 * listing, stdout and stderr, passing each through NormaliseLines with RunFacts. Those facts hold
 * the program's version, asked once per program and cached, the folder's spellings, and the clock
 * noted around the run.
 */
#include "golden_case.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <optional>

#include "listing_text.h"
#include "testing/temporary_folder.h"

// environ is the parent's environment, which RunEnvironment copies.
extern char** environ;

namespace vorlant::golden {
namespace {

namespace fs = std::filesystem;

// Only script lines that begin with exactly this text name fixtures.
constexpr std::string_view kFixtureComment = "* fixture:";

// Lower-cased stems let a fixture's companions match whatever the case of their names.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Settings, documents and temporary files of the run stay inside its folder.
std::vector<std::string> RunEnvironment(const fs::path& root) {
    // Every entry starting with one of these prefixes is dropped. HOME, XDG_CONFIG_HOME,
    // XDG_DATA_HOME and TMPDIR are then added again, pointing into the run's root, while
    // XDG_DOCUMENTS_DIR is only removed.
    const std::vector<std::string> replaced = {
        "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_DOCUMENTS_DIR=", "TMPDIR="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view text = *entry;
        bool keep = std::none_of(replaced.begin(), replaced.end(), [&](const std::string& name) {
            return text.substr(0, name.size()) == name;
        });
        if (keep) environment.emplace_back(text);
    }
    environment.push_back("HOME=" + (root / "home").string());
    environment.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (root / "data").string());
    environment.push_back("TMPDIR=" + (root / "tmp").string());
    return environment;
}

// Runs the program in the folder with standard input closed to it and both output
// streams captured in files; returns its exit status, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const fs::path& folder,
               const fs::path& output, const fs::path& errors) {
    // execve takes char* arrays ending in nullptr. The pointers point into the caller's strings,
    // so those vectors must outlive the call.
    auto pointers = [](const std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (const std::string& text : texts) list.push_back(const_cast<char*>(text.c_str()));
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    // The child uses only these texts, which are prepared before the fork.
    const std::string folder_text = folder.string();
    const std::string output_text = output.string();
    const std::string errors_text = errors.string();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Output files are created or truncated and readable only by the owner.
        const int flags = O_WRONLY | O_CREAT | O_TRUNC;
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(output_text.c_str(), flags, 0600);
        const int err = ::open(errors_text.c_str(), flags, 0600);
        // If any redirection or the change of folder fails, the child exits with 127. It uses
        // _exit so it does not run the parent's exit handlers or flush its copied stdio buffers.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::chdir(folder_text.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A child stopped by a signal, or a failed wait, gives -1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The program's version number, asked once per program.
const std::string& ProgramVersion(const fs::path& program) {
    // The cache is filled on first request, even when the run fails and leaves an empty version,
    // so the program is never asked twice.
    static std::map<fs::path, std::string> versions;
    auto [known, added] = versions.try_emplace(program);
    if (!added) return known->second;
    testing::TemporaryFolder folder;
    const fs::path output = folder / "version";
    RunProgram({program.string(), "--version"}, RunEnvironment(folder.path()), folder.path(),
               output, folder / "errors");
    std::vector<std::string> lines = SplitLines(ReadBytes(output).value_or(""));
    // The version is the text after the first line's last space. With no space, rfind's npos plus
    // one is 0, so the whole line is kept.
    if (!lines.empty()) known->second = lines.front().substr(lines.front().rfind(' ') + 1);
    return known->second;
}

// Copies the fixture and its companion files (the same name with any extension) into
// the folder; returns what went wrong, or an empty text.
std::string CopyFixture(const fs::path& fixtures, const std::string& name, const fs::path& folder) {
    const fs::path relative(name);
    // Absolute names and any ".." part are refused, so a copy never comes from outside the
    // fixtures folder.
    if (relative.is_absolute() || std::any_of(relative.begin(), relative.end(),
                                              [](const fs::path& p) { return p == ".."; })) {
        return "fixture " + name + " is not a path inside tests/fixtures";
    }
    const fs::path source = fixtures / relative;
    std::error_code error;
    if (!fs::is_regular_file(source, error)) return "fixture " + name + " not found";
    const std::string stem = Lower(source.stem().string());
    for (const fs::directory_entry& entry : fs::directory_iterator(source.parent_path(), error)) {
        // For fixture "x/Survey.sss", every regular file in x with the stem "survey", in any case,
        // is copied, such as survey.asc.
        if (!entry.is_regular_file() || Lower(entry.path().stem().string()) != stem) continue;
        // A companion may be named as a fixture too; its copy is there already.
        fs::copy_file(entry.path(), folder / entry.path().filename(),
                      fs::copy_options::skip_existing, error);
        if (error) return "cannot copy " + entry.path().string() + ": " + error.message();
    }
    // The error may come from the directory iteration, which sets it without throwing.
    return error ? "cannot read " + source.parent_path().string() + ": " + error.message() : "";
}

// Files with the extension in the topic folders below the root (the root itself holds
// the runner's sources), in name order.
std::vector<fs::path> PageFiles(const fs::path& root, std::string_view extension) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension &&
            entry.path().parent_path() != root) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> FileLines(const fs::path& path, const RunFacts& facts) {
    return NormaliseLines(SplitLines(ReadBytes(path).value_or("")), facts);
}

}  // namespace

std::string GoldenCase::Name() const {
    // For "golden/io/read.scr" the name is "io/read".
    return (script.parent_path().filename() / script.stem()).string();
}

void PrintTo(const GoldenCase& golden, std::ostream* stream) {
    *stream << golden.script.string();
}

fs::path GoldenCase::Beside(std::string_view extension) const {
    fs::path path = script;
    path.replace_extension(extension);
    return path;
}

std::vector<GoldenCase> FindGoldenCases(const fs::path& root) {
    std::vector<GoldenCase> cases;
    for (const fs::path& path : PageFiles(root, ".scr")) cases.push_back({path});
    return cases;
}

std::vector<fs::path> ListingsWithoutScript(const fs::path& root) {
    std::vector<fs::path> orphans;
    // Listings are matched to scripts by extension only. The path is copied before
    // replace_extension, which changes the path it is called on.
    for (fs::path path : PageFiles(root, ".txt")) {
        if (!fs::exists(fs::path(path).replace_extension(".scr"))) orphans.push_back(path);
    }
    return orphans;
}

std::vector<std::string> FixtureNames(std::string_view script_text) {
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(script_text)) {
        // For "* fixture: a.dbf  b.sss\r", the names are "a.dbf" and "b.sss": spaces, tabs and a
        // trailing CR separate them.
        if (line.compare(0, kFixtureComment.size(), kFixtureComment) != 0) continue;
        std::string_view rest = std::string_view(line).substr(kFixtureComment.size());
        while (!rest.empty()) {
            const std::size_t start = rest.find_first_not_of(" \t\r");
            if (start == std::string_view::npos) break;
            rest.remove_prefix(start);
            const std::size_t end = std::min(rest.find_first_of(" \t\r"), rest.size());
            names.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
    }
    return names;
}

RunOutcome RunGoldenCase(const GoldenCase& golden, const RunnerPaths& paths) {
    RunOutcome outcome;
    testing::TemporaryFolder root;
    const fs::path work = root / "work";
    std::error_code error;
    // An empty path means the temporary folder could not be made. create_directories then adds the
    // five folders, which RunEnvironment and the run expect.
    bool made = !root.path().empty();
    for (const char* folder : {"work", "home", "config", "data", "tmp"}) {
        made = made && fs::create_directories(root / folder, error);
    }
    std::optional<std::string> script = ReadBytes(golden.script);
    if (!made || !script) {
        outcome.problem = "cannot prepare a folder for " + golden.script.string();
        return outcome;
    }
    // The script is run by its file name from work, so its copy must be in work.
    const fs::path script_copy = work / golden.script.filename();
    if (!fs::copy_file(golden.script, script_copy, error)) {
        outcome.problem = "cannot copy the script: " + error.message();
        return outcome;
    }
    for (const std::string& name : FixtureNames(*script)) {
        // The first fixture that cannot be copied ends the run with its problem.
        outcome.problem = CopyFixture(paths.fixtures, name, work);
        if (!outcome.problem.empty()) return outcome;
    }

    const fs::path listing = root / "listing.txt";
    std::vector<std::string> arguments = {paths.program.string(), "run",
                                          golden.script.filename().string(), "--text",
                                          listing.string()};
    // The answers path is made absolute because the program runs with work as its current folder.
    if (fs::exists(golden.Answers())) {
        arguments.insert(arguments.end(), {"--answers", fs::absolute(golden.Answers()).string()});
    }
    RunFacts facts;
    facts.version = ProgramVersion(paths.program);
    // Both the folder as made and its canonical form are recorded, so either spelling in the
    // output can be normalised.
    facts.folders = {root.path().string(), fs::weakly_canonical(root.path(), error).string()};
    // The times before and after the run bound the clock values the program may print.
    const std::time_t start = std::time(nullptr);
    outcome.status =
        RunProgram(arguments, RunEnvironment(root.path()), work, root / "output", root / "errors");
    facts.NoteClock(start, std::time(nullptr));

    // Output and errors are read even when no listing was written, so the caller can show stderr.
    outcome.output = FileLines(root / "output", facts);
    outcome.errors = FileLines(root / "errors", facts);
    if (!fs::exists(listing)) {
        outcome.problem = "the run wrote no listing";
        return outcome;
    }
    ListingLines lines = ReadListingFile(listing);
    // A listing that reads badly sets the problem, but its lines are still returned.
    outcome.problem = lines.error;
    outcome.listing = NormaliseLines(std::move(lines.lines), facts);
    return outcome;
}

}  // namespace vorlant::golden
