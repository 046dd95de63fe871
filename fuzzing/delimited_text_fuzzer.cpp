// Delimited text made into a data file, as the script's DATA block and the import do:
// every line split both ways, then the whole text imported and the file opened.

#include "core/datafile/data_file.h"
#include "exchange/delimited/delimited_import.h"
#include "fuzz_support.h"
#include "testing/recording_user_interface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::vector<std::string> lines;
    std::string_view text = InputText(data, size);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    for (const std::string& line : lines) {
        (void)IsDelimitedDataLine(line);
        (void)SplitDelimitedLine(line, true);
        (void)HeaderNames(SplitDelimitedLine(line, false));
    }
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
    auto open = [&file](const std::filesystem::path& path) { return file.Open(path); };
    if (ImportDelimitedLines(lines, false, PrivateFolder() / "IMPORT.DBF", file, open, ui)) {
        Table& table = file.table();
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            for (int field = 0; field < table.FieldCount(); ++field) (void)table.GetText(field);
        }
    }
    file.Close();
    return 0;
}
