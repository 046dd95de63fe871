// The settings file: read by the INI layer and the settings store as the program starts
// (preferences, a dialog's saved state, window placements, file histories), changed and
// written again.

#include "core/settings/form_ini.h"
#include "core/settings/ini_mem.h"
#include "core/settings/ini_values.h"
#include "core/settings/preferences.h"
#include "fuzz_support.h"
#include "platform/ini/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::filesystem::path path = WriteInputFile("VORLT32.INI", InputText(data, size));
    IniLoadResult loaded = LoadIniFile(path.string());
    if (loaded.error != 0) return 0;
    IniDocument& document = loaded.document;
    (void)ReadIniFont(document, "PREFERENCES", "Font", Font{});
    (void)ReadIniColour(document, "PREFERENCES", "Color", kColourBlack);
    (void)ReadIniReal(document, "OPTIONS", "Level", 0.05);
    (void)document.SetValue("PREFERENCES", "Largeur", "132");
    (void)document.EraseEntry("DESKTOP", "TDataForm");
    (void)IniDocument::Parse(document.Serialize());

    TIniMem store(PrivateFolder().string(), "VORLT32.INI");
    Preferences preferences;
    preferences.Load(store);
    (void)store.ReadFormPlace("TDataForm", "0,0,0,0,0");
    (void)store.ReadFileHistory("DATA FILES");
    (void)preferences.Save(store);
    return 0;
}
