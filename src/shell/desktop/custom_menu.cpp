/*
 * Reads and writes the custom menu file through the shared settings store. Both directions point
 * the store at the menu file only for the scope of one call. Read keeps the loaded document, so
 * Shown answers for each item later without going back to the store, while Write updates one
 * boolean key per item.
 */
#include "shell/desktop/custom_menu.h"

#include <filesystem>

#include "core/settings/ini_mem.h"
#include "core/settings/ini_values.h"
#include "core/settings/settings_files.h"

namespace vorlant {
namespace {

constexpr std::string_view kCustomMenuSection = "CUSTOMMENU";

}  // namespace

CustomMenu CustomMenu::Read(TIniMem& store) {
    CustomMenu menu;
    IniFileSwitch switched(store, std::string(kCustomMenuFileName));
    // An empty path or a missing file gives a menu whose Exists() is false and whose empty
    // document answers nullopt for every item.
    if (store.FullPath().empty() || !std::filesystem::exists(store.FullPath())) return menu;
    menu.exists_ = true;
    menu.document_ = store.Load();
    return menu;
}

IoResult CustomMenu::Write(TIniMem& store, const std::vector<std::pair<std::string, bool>>& items) {
    IniFileSwitch switched(store, std::string(kCustomMenuFileName));
    return store.Update([&](IniDocument& document) {
        for (const auto& [name, shown] : items) {
            WriteIniBool(document, kCustomMenuSection, name, shown);
        }
    });
}

std::optional<bool> CustomMenu::Shown(std::string_view item) const {
    // A missing or empty key counts as unknown instead of taking the default True that ReadIniBool
    // would give.
    if (ReadIniString(document_, kCustomMenuSection, item, "").empty()) return std::nullopt;
    return ReadIniBool(document_, kCustomMenuSection, item, true);
}

}  // namespace vorlant
